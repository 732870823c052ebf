#include "receipt_printer/transporte.h"

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/porta.h"

namespace mavro {

namespace {

std::uint8_t Modelo() { return Configuracao().ModeloImpressora; }

// The port keys again, so a change of the file counts from the next packet;
// false when the file is there but could not be read.
bool ReleConfiguracaoPorta() { return LeConfiguracaoPorta(ArquivoIni(LocalizaArquivoIni())); }

void LogPacote(const char* rotulo, const std::string& bytes) {
    GravaLogVersao();
    GravaLog(std::string("Pacote Tosk ASCII") + rotulo + ":[ " + bytes + " ]");
    GravaLog(std::string("Pacote Tosk HEX") + rotulo + ":  [ " + ConverteTextoHex(bytes) + " ]");
}

// Slot 1 for one serial send. A slot that was already open belongs to the
// exchange that opened it and is left to it.
class SessaoSerial {
public:
    explicit SessaoSerial(bool fecha) : fecha_(fecha) {}
    ~SessaoSerial() {
        if (fecha_ && !achouAberta_) FechaPorta(1);
    }
    SessaoSerial(const SessaoSerial&) = delete;
    SessaoSerial& operator=(const SessaoSerial&) = delete;
    bool Abre() {
        // Has to be read before AbrePorta: afterwards an open slot would look as if it had been
        // found open, and the destructor would leave it open.
        achouAberta_ = Portas().slot[1].HandlePorta != plat::HandleInvalido;
        if (!AbrePorta(1)) return false;
        ConfiguraPortaSerial(1);  // its result is not used
        return true;
    }

private:
    bool fecha_;
    bool achouAberta_ = false;
};

// The end of every packet send clears the busy flag.
struct LiberaOcupado {
    ~LiberaOcupado() { Estado().Ocupado = false; }
};

}  // namespace

std::string HexByte(std::uint8_t b) { return ConverteTextoHex(std::string(1, static_cast<char>(b))).substr(0, 2); }

EstadoInpout32& Inpout32() {
    static EstadoInpout32 instancia;
    return instancia;
}

std::int32_t LimpaErroTosk() {
    Estado().CodigoErro = 0;
    Estado().MensagemErro.clear();
    return 1;
}

std::int32_t RegistraOfflineTosk() {
    Estado().CodigoErro = -10;
    Estado().MensagemErro = "Impressora offline ou desligada";
    GravaLog("[ IMPRESSORA OFFLINE OU DESLIGADA ]");
    return 0;
}

std::int32_t RegistraFaltaInpout32() {
    Estado().CodigoErro = -11;
    Estado().MensagemErro = "N\xE3o foi poss\xEDvel carregar INPOUT32.DLL";
    GravaLog(Estado().MensagemErro);
    return 0;
}

bool FamiliaTosk() { return Modelo() == 4 || Modelo() == 5; }

bool CarregaInpout32() {
    EstadoInpout32& b = Inpout32();
    // Only a successful load is remembered; after a failed one the next parallel operation tries
    // again.
    if (b.HandleInpout32 != plat::ModuloNenhum) return true;
    b.HandleInpout32 = plat::CarregaBiblioteca("INPOUT32.DLL");
    if (b.HandleInpout32 == plat::ModuloNenhum) return false;
    try {
        b.EntradaOut32 = plat::EntradaBiblioteca(b.HandleInpout32, "Out32");
        b.EntradaInp32 = plat::EntradaBiblioteca(b.HandleInpout32, "Inp32");
    } catch (...) {
        // An exception while looking up the entries undoes the load, so no module stays behind
        // with half its entries set.
        plat::LiberaBiblioteca(b.HandleInpout32);
        b = EstadoInpout32();
        return false;
    }
    return true;
}

void EscrevePortaLPT(std::int32_t porta, std::uint8_t valor) {
    if (CarregaInpout32() && Inpout32().EntradaOut32)
        plat::ChamaOut32(Inpout32().EntradaOut32, static_cast<std::int16_t>(porta), valor);
}

std::uint8_t LePortaLPT(std::int32_t porta) {
    // Without the library the byte says "not busy" and nothing else. EnviaByteLPT then stops
    // waiting at once, while the on-line check still reads offline because the selected bit is
    // clear.
    if (!CarregaInpout32() || !Inpout32().EntradaInp32) return kLptNaoOcupada;
    return static_cast<std::uint8_t>(plat::ChamaInp32(Inpout32().EntradaInp32, static_cast<std::int16_t>(porta)) & 0xFF);
}

bool EnviaByteLPT(std::uint8_t b) {
    const EstadoPortas& p = Portas();
    // The data goes out before the strobe, so the byte is already on the lines when the pulse
    // comes. The two control values differ only in bit 0.
    EscrevePortaLPT(p.PortaLPTDados, b);
    EscrevePortaLPT(p.PortaLPTControle, 0xDF);  // the strobe pulse
    EscrevePortaLPT(p.PortaLPTControle, 0xDE);
    const std::int64_t inicio = plat::MonotonicoMs();
    std::uint8_t s = LePortaLPT(p.PortaLPTStatus);
    // Waits in 1 ms sleeps for the not-busy bit, for about one second per byte. The monotonic
    // clock keeps a change of the system time from stretching or cutting the wait.
    while (!(s & kLptNaoOcupada) && plat::MonotonicoMs() - inicio < 1000) {
        plat::Dorme(1);
        s = LePortaLPT(p.PortaLPTStatus);
    }
    return (s & kLptNaoOcupada) != 0;
}

std::int32_t EnviaPacoteTosk(const std::string& pacote, bool checaCTS) {
    if (!FamiliaTosk()) return ReportaComandoInexistente("Funcoes da Impressora Tosk");
    // A call from inside another finds the line taken: it says so.
    if (Estado().Ocupado) return ReportaOcupado();
    LiberaOcupado libera;
    SessaoSerial sessao(Modelo() == 5 && !Portas().MantemPortaTosk);
    if (!ReleConfiguracaoPorta()) return ReportaErroLeituraIni();
    if (Modelo() == 4) {
        GravaLog("<<Porta (" + Portas().slot[1].NomePorta + ") utilizada >>");
        if (!CarregaInpout32()) return RegistraFaltaInpout32();
        for (char c : pacote)
            if (!EnviaByteLPT(static_cast<std::uint8_t>(c))) return RegistraOfflineTosk();
        LogPacote("(LPT)", pacote);
        return 1;  // the status keeps what it had
    }
    if (!sessao.Abre()) return RegistraErroAberturaPorta();
    if (checaCTS && !AguardaCTSPorta(1, 2000)) return RegistraOfflineTosk();
    // A write that did not go out is no success.
    if (!EnviaTextoPorta(1, pacote)) return RegistraOfflineTosk();
    LogPacote("", pacote);
    return LimpaErroTosk();
}

std::int32_t EnviaComandoTosk(const char* dados, std::int32_t tamanho) {
    if (!FamiliaTosk()) return ReportaComandoInexistente("Funcoes da Impressora Tosk");
    // No size travels with the host's bytes: none are read without a pointer
    // and a positive count.
    const std::string bytes = dados && tamanho > 0 ? std::string(dados, static_cast<std::size_t>(tamanho)) : std::string();
    const std::string texto = bytes.substr(0, bytes.find('\0'));
    if (!ReleConfiguracaoPorta()) return ReportaErroLeituraIni();
    if (Modelo() == 4) {
        GravaLog("<<Porta (" + Portas().slot[1].NomePorta + ") utilizada >>");
        if (!CarregaInpout32()) return RegistraFaltaInpout32();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<std::uint8_t>(bytes[i]);
            const bool foi = EnviaByteLPT(b);
            GravaLog("[" + std::to_string(i) + "]=" + HexByte(b));
            if (!foi) return RegistraOfflineTosk();
        }
        LogPacote("(LPT)", texto);
        return 1;
    }
    bool foi = true;
    {
        SessaoSerial sessao(true);
        if (!sessao.Abre()) return RegistraErroAberturaPorta();
        if (!bytes.empty()) foi = EnviaBytesPorta(1, bytes, bytes.size());
    }
    if (!foi) return RegistraOfflineTosk();
    LimpaErroTosk();
    LogPacote("(LPT)", texto);
    return 1;
}

}  // namespace mavro
