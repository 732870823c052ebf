#include "legacy/binary_frame/transceptor.h"

#include "frame/estado.h"
#include "frame/porta.h"
#include "legacy/binary_frame/tabela_status.h"

namespace mavro {

namespace {

constexpr char kESC = '\x1B';
const char kFalha[] = "Falha de comunica\xE7\xE3o";

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }
bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// The exchange holds the busy flag and port slot 1; both go back whatever
// happens, and the port is not kept between commands.
class TrocaMAVROR7 {
public:
    TrocaMAVROR7() { Estado().Ocupado = true; }
    ~TrocaMAVROR7() {
        FechaPorta(1);
        Estado().Ocupado = false;
    }
    TrocaMAVROR7(const TrocaMAVROR7&) = delete;
    TrocaMAVROR7& operator=(const TrocaMAVROR7&) = delete;
};

std::int32_t Falha(const char* mensagem) {
    EstadoUltimoComando& e = Estado();
    e.ST2 |= 1;
    e.MensagemErro = mensagem;
    return 0;
}

}  // namespace

std::string MAVROR7_CalculaCRC(const std::string& bytes, std::size_t n) {
    if (n > bytes.size()) n = bytes.size();
    std::uint16_t r = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        r ^= Byte(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? static_cast<std::uint16_t>((r >> 1) ^ 0xA001) : r >> 1;
    }
    return {static_cast<char>(r >> 8), static_cast<char>(r & 0xFF)};
}

std::string QuadroMAVROR7(char comando, const std::string& dados) {
    std::string corpo;
    corpo += comando;
    corpo += static_cast<char>(dados.size() % 256);
    corpo += dados;
    return kESC + corpo + MAVROR7_CalculaCRC(corpo, corpo.size());
}

RespostaMAVROR7 ExaminaRespostaMAVROR7(std::string& lido) {
    using Situacao = RespostaMAVROR7::Situacao;
    const std::size_t esc = lido.find(kESC);
    if (esc == std::string::npos) {
        lido.clear();
        return {};
    }
    lido.erase(0, esc);
    if (lido.size() < 3) return {};
    const std::size_t len = Byte(lido[2]);
    if (lido.size() < len + 5) return {};
    lido.resize(len + 5);
    if (len < 3 || !EhDigito(lido[3]) || !EhDigito(lido[4]) || !EhDigito(lido[5])) return {Situacao::Danificada, 0};
    return {Situacao::Completa, (lido[3] - '0') * 100 + (lido[4] - '0') * 10 + (lido[5] - '0')};
}

std::int32_t RecusaMAVROR7() {
    EstadoUltimoComando& e = Estado();
    e.ACK = 6;
    e.ST1 = 0;
    e.ST2 = 1;
    return RecusaParametro();
}

std::int32_t MAVROR7_EnviaComando(char comando, const std::string& dados) {
    EstadoUltimoComando& e = Estado();
    // A nested exchange sends nothing; its status says the library is busy.
    if (e.Ocupado) return ReportaOcupado();
    // The length byte would wrap and the printer would read the rest of the
    // data as further frames.
    if (dados.size() > kMaiorDadoMAVROR7) return RecusaMAVROR7();
    e.ACK = 6;
    e.ST1 = 0;
    e.ST2 = 0;
    TrocaMAVROR7 troca;
    // Nothing can answer on a port that did not open: the missing reply is
    // reported at once.
    if (!AbrePorta(1)) return Falha(kFalha);
    ConfiguraPortaSerial(1);
    DescartaEntradaPorta(1);
    EnviaTextoPorta(1, QuadroMAVROR7(comando, dados));

    const std::int64_t limiteMs = comando == '1' ? 5000 : 2000;
    RespostaMAVROR7 resposta;
    std::string lido;
    LePortaAte(1, limiteMs, lido, [&resposta](std::string& l) {
        resposta = ExaminaRespostaMAVROR7(l);
        return resposta.situacao != RespostaMAVROR7::Situacao::Incompleta;
    });
    if (resposta.situacao != RespostaMAVROR7::Situacao::Completa) return Falha(kFalha);

    e.CodigoErro = resposta.status;
    if (resposta.status == 0) {
        e.MensagemErro.clear();
        return 1;
    }
    e.ST2 |= 1;
    // A code the table does not list leaves the last message as it was.
    if (const char* mensagem = TabelaStatusMAVROR7(resposta.status)) e.MensagemErro = mensagem;
    return 0;
}

}  // namespace mavro
