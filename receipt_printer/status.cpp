#include "receipt_printer/status.h"

#include <string>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/porta.h"
#include "receipt_printer/transporte.h"

namespace mavro {

namespace {

std::int32_t LeSerial(TipoStatusTosk tipo) {
    // A request skipped because another exchange holds the line has no reply
    // of its own to wait for, and that exchange's port is not ours to close.
    if (Estado().Ocupado) return RegistraOfflineTosk();
    Portas().MantemPortaTosk = true;
    EnviaPacoteTosk(tipo == TipoStatusTosk::Gaveta ? std::string("\x10\x04\x01", 3) : std::string("\x10\x04\x04", 3),
                    false);
    Portas().MantemPortaTosk = false;
    std::string resposta;
    LePortaAte(1, 2000, resposta, [](std::string& lido) { return !lido.empty(); });
    FechaPorta(1);
    if (resposta.empty()) return RegistraOfflineTosk();  // the send's result is dropped
    GravaLog("Pacote Rec  ASCII:[ " + resposta + " ]");
    GravaLog("Pacote Rec  HEX:  [ " + ConverteTextoHex(resposta) + " ]");
    return EstadoRespostaSerial(tipo, static_cast<std::uint8_t>(resposta[0]));
}

}  // namespace

std::int32_t EstadoRespostaSerial(TipoStatusTosk tipo, std::uint8_t b) {
    switch (tipo) {
    case TipoStatusTosk::Gaveta: return (b & 0x04) ? 1 : 2;
    case TipoStatusTosk::PoucoPapel: return (b & 0x04) ? 2 : 1;
    default: return (b & 0x20) ? 2 : 1;
    }
}

std::int32_t EstadoRegistroParalelo(TipoStatusTosk tipo, std::uint8_t s) {
    switch (tipo) {
    case TipoStatusTosk::OnLine:
        return (s & kLptNaoOcupada) && !(s & kLptFimPapel) && (s & kLptSelecionada) ? 1 : 0;
    case TipoStatusTosk::FimPapel: return (s & kLptFimPapel) || !(s & kLptSelecionada) ? 2 : 1;
    default: return -1;  // no drawer or near-end signal on the parallel port
    }
}

std::int32_t VerificaStatusTosk(TipoStatusTosk tipo) {
    const std::uint8_t modelo = Configuracao().ModeloImpressora;
    if (modelo == 5) return LeSerial(tipo);
    // Only the parallel receipt printer has a port register to read; the
    // other families answer as a parallel port without its library would.
    std::uint8_t s = kLptNaoOcupada;
    if (modelo == 4) {
        s = LePortaLPT(Portas().PortaLPTStatus);
        GravaLog("LeituraPorta:" + std::to_string(s) + " " + HexByte(s));
    }
    const std::int32_t estado = EstadoRegistroParalelo(tipo, s);
    if (estado < 0) return 0;  // the status is left as it was
    return estado == 0 ? RegistraOfflineTosk() : estado;
}

std::int32_t VerificaOnLineTosk() {
    if (Configuracao().ModeloImpressora != 5) return VerificaStatusTosk(TipoStatusTosk::OnLine);
    const bool achouAberta = Portas().slot[1].HandlePorta != plat::HandleInvalido;
    if (!AbrePorta(1)) return RegistraErroAberturaPorta();
    ConfiguraPortaSerial(1);
    const std::int32_t r = VerificaCTS(1) ? 1 : RegistraOfflineTosk();
    if (!achouAberta) FechaPorta(1);
    return r;
}

}  // namespace mavro
