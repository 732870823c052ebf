#include "legacy/numeric_code/transceptor_720.h"

#include "command_language/venda.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/porta.h"
#include "platform/platform.h"

namespace mavro {

namespace {

const char kFalha[] = "Falha de comunica\xE7\xE3o";
const char kPadrao[] = "Erro retornado pelo ECF: ";

// The end of one exchange, whatever happened: the port is closed after every
// command, held or not.
class FimDaTroca {
public:
    FimDaTroca() { Estado().Ocupado = true; }
    ~FimDaTroca() {
        FechaPorta(1);
        Estado().Ocupado = false;
    }
    FimDaTroca(const FimDaTroca&) = delete;
    FimDaTroca& operator=(const FimDaTroca&) = delete;
};

// Up to `n` characters of `t` from the 0-based index `i`; fewer near its end.
std::string Trecho(const std::string& t, std::size_t i, std::size_t n) {
    return i < t.size() ? t.substr(i, n) : std::string();
}

// The data of an accepted query, counted from the reply's first byte.
std::string DadosConsulta(const std::string& r, int numero) {
    if (numero == 32) return Trecho(r, 6, 10);
    return r.size() > 7 ? r.substr(6, r.size() - 7) : std::string();
}

enum class Espera { Completa, Longa, Falta };

// Reads until the reply ends with ETX, grows past what any reply holds, or
// the time runs out, letting the host's messages run once per pass.
Espera AguardaResposta(std::int64_t limiteMs, std::string& resposta) {
    bool longa = false;
    const bool completa = LePortaAte(
        1, limiteMs, resposta,
        [&longa](std::string& lido) {
            longa = lido.size() > kLimiteResposta;
            return longa || lido.back() == kETX;
        },
        &plat::ProcessaMensagens);
    return longa ? Espera::Longa : completa ? Espera::Completa : Espera::Falta;
}

}  // namespace

std::string QuadroMAVRO720(const std::string& comando) {
    return std::string{kSTX, '\x1B', '$'} + comando + kETX;
}

bool TemByteDeQuadro(const std::string& texto) {
    return texto.find_first_of(std::string{kSTX, kETX}) != std::string::npos;
}

int NumeroComandoMAVRO720(const std::string& comando) {
    if (comando.size() < 2) return -1;
    const std::string d = comando.substr(0, 2);
    return VerificaNumerico(d) ? (d[0] - '0') * 10 + (d[1] - '0') : -1;
}

bool EhConsultaMAVRO720(int numero) { return numero >= 30 && numero <= 34; }

int TempoLimiteMAVRO720(int numero) {
    switch (numero) {
    case 3:
    case 15:
    case 16: return 60;
    case 8:
    case 14: return 20;
    default: return 10;
    }
}

std::string MensagemErroMAVRO720(std::int32_t codigo, const std::string& textoCodigo) {
    const char* m = TabelaErrosMAVRO720(codigo);
    return m ? std::string(m) : kPadrao + textoCodigo;
}

DecodificacaoMAVRO720 DecodificaRespostaMAVRO720(const std::string& r, int numero,
                                                 std::int32_t codigoAtual) {
    DecodificacaoMAVRO720 d;
    d.CodigoErro = codigoAtual;
    const bool consulta = EhConsultaMAVRO720(numero);
    // Every STX is decoded in turn; the last one decides.
    for (std::size_t j = 0; j < r.size(); ++j) {
        if (r[j] != kSTX) continue;
        d.temSTX = true;
        const std::string textoCodigo = Trecho(r, j + 6, 2);
        bool codigoLido = true;
        if (!consulta) {
            int v = 0;
            codigoLido = textoCodigo.size() == 2 && TextoParaInteiro(textoCodigo, v);
            // A damaged code is no status of the printer's: the one held stays.
            if (codigoLido) d.CodigoErro = v;
        }
        const char marca = j + 1 < r.size() ? r[j + 1] : '\0';
        if (codigoLido && (marca == '+' || (consulta && marca == 'S'))) {
            d.resultado = 1;
            d.MensagemErro.clear();
            d.Resposta = consulta ? DadosConsulta(r, numero) : std::string();
        } else {
            d.resultado = 0;
            d.MensagemErro = codigoLido ? MensagemErroMAVRO720(d.CodigoErro, textoCodigo) : kPadrao + textoCodigo;
            d.Resposta.clear();
        }
    }
    return d;
}

std::int32_t MAVRO720_EnviaComando(const std::string& comando) {
    EstadoUltimoComando& e = Estado();
    // A call made while the host's messages run inside a pending exchange:
    // nothing is sent, and the status says why.
    if (e.Ocupado) return ReportaOcupado();
    if (TemByteDeQuadro(comando)) return RecusaParametro();

    FimDaTroca fim;
    e.ACK = 6;
    e.ST1 = 0;
    e.ST2 = 0;
    // A nested read during the wait must not find the last exchange's data.
    e.Resposta.clear();
    const int numero = NumeroComandoMAVRO720(comando);
    const std::int64_t limiteMs = static_cast<std::int64_t>(TempoLimiteMAVRO720(numero)) * 1000;

    std::string resposta;
    Espera espera = Espera::Falta;
    // A port that does not open could only end as a missing reply: it ends
    // so at once instead of after the whole time-out.
    if (AbrePorta(1)) {
        ConfiguraPortaSerial(1);
        DescartaEntradaPorta(1);
        EnviaTextoPorta(1, QuadroMAVRO720(comando));
        espera = AguardaResposta(limiteMs, resposta);
    }
    e.Resposta.clear();
    // More than any reply holds is no answer to decode, as in every family.
    if (espera == Espera::Longa) return ReportaRespostaLonga();
    if (espera != Espera::Completa) {
        e.MensagemErro = kFalha;
        return 0;
    }
    const DecodificacaoMAVRO720 d = DecodificaRespostaMAVRO720(resposta, numero, e.CodigoErro);
    if (!d.temSTX) return 0;
    e.CodigoErro = d.CodigoErro;
    e.MensagemErro = d.MensagemErro;
    e.Resposta = d.Resposta;
    return d.resultado;
}

}  // namespace mavro
