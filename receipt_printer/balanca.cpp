/*
 * Asks a serial scale for its weight and turns the answer into a result for the host.
 * Mavro_LeBalanca sets up and opens the port slot, sends ENQ until TextoRespostaBalanca accepts an
 * answer or the tries run out, and lets ResultadoBalanca tell a weight from a status word. The
 * text and its message are left in the shared last-command state before the port is closed.
 */
#include "receipt_printer/balanca.h"

#include "frame/estado.h"
#include "frame/porta.h"
#include "frame/proprias.h"

namespace mavro {

namespace {

constexpr char kEnq = '\x05';
constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

bool Completa(const std::string& lido) { return !lido.empty() && lido.back() == kEtx; }

}  // namespace

// Only the first character counts: "2400" and "2" both give 2400, and an empty text or a first
// character other than 1, 2 or 4 gives 9600.
std::string VelocidadeBalanca(const std::string& baud) {
    switch (baud.empty() ? '\0' : baud[0]) {
    case '1': return "1200";
    case '2': return "2400";
    case '4': return "4800";
    default: return "9600";
    }
}

std::optional<std::string> TextoRespostaBalanca(const std::string& resposta) {
    if (!Completa(resposta)) return std::nullopt;
    const std::size_t stx = resposta.find(kStx);
    const std::size_t inicio = stx == std::string::npos ? 0 : stx + 1;
    // For STX 12345 ETX the size is 7 and inicio is 1, so 7 - 1 - 1 = 5 bytes are taken. Without
    // the STX, inicio is 0 and 6 - 1 - 0 = 5 remain.
    std::string texto = inicio < resposta.size() ? resposta.substr(inicio, resposta.size() - 1 - inicio) : std::string();
    // An empty text is no weight, and a long one is not a scale's.
    if (texto.empty() || texto.size() > kMaximoTextoBalanca) return std::nullopt;
    return texto;
}

std::int32_t ResultadoBalanca(const std::string& texto, std::string& mensagem) {
    struct Palavra {
        const char* texto;
        std::int32_t resultado;
        const char* mensagem;
    };
    static const Palavra palavras[] = {
        {"IIIII", -34, "Peso inst\xE1vel"},
        {"SSSSS", -35, "Peso excedido"},
        {"NNNNN", -33, "Peso negativo"},
    };
    for (const Palavra& p : palavras) {
        if (texto == p.texto) {
            mensagem = p.mensagem;
            return p.resultado;
        }
    }
    mensagem.clear();
    return 1;
}

namespace proprio {

std::int32_t Mavro_LeBalanca(const std::string& porta, const std::string& baud, const SaidaTexto& buffer) {
    SlotPorta& slot = Portas().slot[2];
    slot.NomePorta = MontaNomePortaCOM(porta);
    GravaLogVersao();
    slot.BaudPorta = VelocidadeBalanca(baud);
    if (!AbrePorta(2)) return RegistraErroAberturaPorta();
    ConfiguraPortaSerial(2);  // its result is not used
    EstadoUltimoComando& e = Estado();
    std::optional<std::string> texto;
    for (int tentativa = 0; tentativa < 3 && !texto; ++tentativa) {
        EnviaTextoPorta(2, std::string(1, kEnq));
        // Cleared on each try, so the bytes of a broken answer do not run into the next one.
        e.Retorno.clear();
        LePortaAte(2, 1000, e.Retorno, [](std::string& lido) { return Completa(lido); });
        GravaLog("Pacote Balanca ASCII:[ " + e.Retorno + " ]");
        GravaLog("Pacote Balanca HEX  :[ " + ConverteTextoHex(e.Retorno) + " ]");
        texto = TextoRespostaBalanca(e.Retorno);
    }
    std::int32_t r = 0;
    if (texto) {
        e.Retorno = *texto;
        r = ResultadoBalanca(e.Retorno, e.MensagemErro);  // the status words leave CodigoErro alone
        CopiaRetorno(buffer);
    } else {
        e.MensagemErro = "Falha de comunica\xE7\xE3o";
        e.CodigoErro = -1;
        GravaLog(e.MensagemErro);
    }
    FechaPorta(2);
    return r;
}

}  // namespace proprio
}  // namespace mavro
