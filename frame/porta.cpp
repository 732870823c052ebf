#include "frame/porta.h"

#include <algorithm>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/perene.h"

namespace mavro {

namespace {

bool SlotValido(int slot) { return slot == 1 || slot == 2; }

// The slot test must come first: it keeps an out-of-range number from indexing the three-element
// array.
bool Aberta(int slot) {
    return SlotValido(slot) && Portas().slot[slot].HandlePorta != plat::HandleInvalido;
}

// What reads that come back empty cost the processor, over one wait. A read
// of a port hung up or gone may keep the processor busy before it comes back
// empty (Wine spins some 16 ms in each); a quiet port's read sleeps in the
// system. The processor clock is read only around reads that follow an empty
// pass, never on the pass that brings the answer, and judged over the whole
// wait: it moves in steps (10 ms under Wine, 15.6 ms on Windows), so a quiet
// read may be charged a whole step. No read can use more of the processor
// than it lasted, so each is charged at most its own length on the monotonic
// clock, and no quiet line gathers tens of milliseconds at a few a read.
class GiroDasLeituras {
public:
    // After the pause of an empty pass: the next read is measured.
    void AntesDaLeitura() {
        antesUs_ = plat::ProcessadorDaThreadUs();
        medindo_ = true;
    }
    void Leu(bool vazia, std::int64_t duracaoMs) {
        if (medindo_ && vazia) {
            gastoUs_ += std::min(plat::ProcessadorDaThreadUs() - antesUs_, std::max<std::int64_t>(duracaoMs, 0) * 1000);
            ++leituras_;
        }
        medindo_ = false;
    }
    // What an empty read costs on average once the reads are seen to spin;
    // 0 while they look like a quiet line's.
    std::int64_t GiroUs() const {
        if (gastoUs_ < kGiroMinimoUs || gastoUs_ < leituras_ * kGiroPorLeituraUs) return 0;
        return gastoUs_ / leituras_;
    }

private:
    static constexpr std::int64_t kGiroMinimoUs = 20000;
    static constexpr std::int64_t kGiroPorLeituraUs = 2000;
    std::int64_t antesUs_ = 0;
    std::int64_t gastoUs_ = 0;
    std::int64_t leituras_ = 0;
    bool medindo_ = false;
};

// The pause after a pass that got nothing: that of the silence so far, or on
// a line whose reads spin kFatorPausaGiro times what a read costs, never past
// the end of the wait.
std::int64_t PausaAposLeituraVazia(std::int64_t silencioMs, std::int64_t giroUs, std::int64_t restanteMs) {
    std::int64_t ms = PausaDoSilencio(silencioMs);
    if (giroUs > 0) ms = std::max(ms, std::min(giroUs * kFatorPausaGiro / 1000, kPausaMaximaGiroMs));
    return std::min(ms, restanteMs);
}

// The host's messages keep running through a long pause.
void Pausa(std::int64_t ms, void (*aCadaLeitura)()) {
    constexpr std::int64_t kFatiaMs = 100;
    while (ms > 0) {
        const std::int64_t fatia = aCadaLeitura ? std::min(ms, kFatiaMs) : ms;
        plat::Dorme(static_cast<std::uint32_t>(fatia));
        ms -= fatia;
        if (ms > 0) aCadaLeitura();
    }
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Integer division makes silences under 20 ms give 1; 250 gives 25, and 300 or more gives 30. The
// result is never 0, so a waiting loop always yields.
std::uint32_t PausaDoSilencio(std::int64_t silencioMs) {
    const std::int64_t ms = silencioMs / 10;
    return ms < 1 ? 1 : ms > kPausaMaximaSilencioMs ? kPausaMaximaSilencioMs : static_cast<std::uint32_t>(ms);
}

EstadoPortas& Portas() {
    // Built on first use (the loader may run the start-up before this file's
    // static objects are constructed) and never destroyed (perene.h).
    static Perene<EstadoPortas> instancia;
    return instancia.valor;
}

void ReiniciaPortas() {
    for (int s = 1; s <= 2; ++s) FechaPorta(s);
}

// Only the fourth character is kept, and only when it is a digit: "LPT2" stays, while "LPT2:" has
// five characters and becomes "LPT1". The prefix must be in upper case.
std::string NormalizaPortaLPT(const std::string& porta) {
    if (porta.size() == 3 || porta.size() == 5) return "LPT1";
    if (porta.compare(0, 3, "LPT") != 0 || porta.size() < 4) return "LPT1";
    char c = porta[3];
    return std::string("LPT") + (c >= '0' && c <= '9' ? c : '1');
}

// Reads a hexadecimal address, falling back to 0x378 for an empty text, a character that is not a
// hex digit or more than eight significant digits. "0378" loses its zero and gives 3*256 + 7*16 +
// 8 = 888; a text of zeros alone gives 0.
std::int32_t EnderecoLPT(const std::string& enderecoLido) {
    std::size_t inicio = enderecoLido.find_first_not_of('0');
    const std::string endereco =
        inicio == std::string::npos ? (enderecoLido.empty() ? "" : "0") : enderecoLido.substr(inicio);
    // Counted after the leading zeros are gone, so a padded address still passes; eight hex digits
    // are the most that 32 bits hold.
    if (endereco.empty() || endereco.size() > 8) return 0x378;
    std::uint32_t v = 0;
    for (char c : endereco) {
        int d = ValorHex(c);
        if (d < 0) return 0x378;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(v);
}

// Family 5 keeps whatever text the key holds. For the others a speed outside the list, such as
// "4800", becomes "115200".
std::string NormalizaBaud(std::uint8_t modelo, const std::string& baud) {
    if (modelo == 5) return baud;
    for (const char* v : {"9600", "19200", "38400", "57600"})
        if (baud == v) return baud;
    return "115200";
}

bool LeConfiguracaoPorta(const ArquivoIni& ini) { return AplicaChavesCarga(ini, true); }

bool AbrePorta(int slot) {
    if (!SlotValido(slot)) return false;
    SlotPorta& s = Portas().slot[slot];
    // An open slot is kept even if its name has changed since, so a new port takes effect only
    // after FechaPorta.
    if (s.HandlePorta != plat::HandleInvalido) return true;
    s.HandlePorta = plat::SerialAbre(s.NomePorta);
    GravaLogVersao();
    if (s.HandlePorta == plat::HandleInvalido) {
        GravaLog("<<Falha na Abertura da Porta (" + s.NomePorta + ") a " + s.BaudPorta + ">>");
        return false;
    }
    // Whatever a device sent before this opening answers nothing of ours.
    plat::SerialDescartaEntrada(s.HandlePorta);
    GravaLog("<<Porta (" + s.NomePorta + ")(" + s.BaudPorta + ") Aberta com sucesso>>");
    return true;
}

// Slot 2 is decided before the family, so the scale's line never depends on the printer. Families
// 1, 2 and 3 run at a fixed 9600 and ignore `baud`; a family without a case, such as the parallel
// one (4), gets an empty text.
ModoSerial ModoDaPorta(int slot, std::uint8_t modelo, const std::string& baud) {
    if (slot == 2) return {"baud=" + baud + " parity=n data=8 stop=1", false};
    switch (modelo) {
    case 0: return {"baud=" + baud + " parity=e data=8 stop=1", true};
    case 1:
    case 2: return {"baud=9600 parity=n data=8 stop=1", true};
    case 3: return {"baud=9600 parity=e data=8 stop=1", true};
    case 5: return {"baud=" + baud + " parity=n data=8 stop=1", false};
    default: return {"", true};
    }
}

void AplicaControleFixo(plat::EstadoLinha& e) {
    e.binario = true;
    // Parity checking stays off even for the families whose line text asks for even parity.
    e.checaParidade = false;
    e.ctsSaida = true;
    e.dsrSaida = false;
    e.controleDtr = 1;
    e.sensivelDsr = false;
    e.continuaXoff = false;
    e.xonXoffSaida = false;
    e.xonXoffEntrada = false;
    e.trocaErro = false;
    e.descartaNulos = false;
    e.controleRts = 2;
    e.abortaErro = false;
}

void AplicaControleRelaxado(plat::EstadoLinha& e) {
    e.ctsSaida = false;
    // Handshake and toggle lose their handshake part: plain RTS control.
    if (e.controleRts == 2 || e.controleRts == 3) e.controleRts = 1;
}

// Expects a slot already opened by AbrePorta. Each step stands to the left of `&& ok`, so a
// failure does not skip the later ones; it only makes the final result false.
bool ConfiguraPortaSerial(int slot) {
    if (!SlotValido(slot)) return false;
    plat::Handle h = Portas().slot[slot].HandlePorta;
    bool ok = plat::SerialFilas(h, 4092, 256);
    plat::EstadoLinha e;
    ok = plat::SerialLeEstado(h, e) && ok;
    ModoSerial modo = ModoDaPorta(slot, Configuracao().ModeloImpressora, Portas().slot[slot].BaudPorta);
    // The flow-control preset comes after the line text, so its fields have the last word, and
    // both must precede the write of the state.
    ok = plat::SerialAplicaModo(modo.linha, e) && ok;
    if (modo.controleFixo)
        AplicaControleFixo(e);
    else
        AplicaControleRelaxado(e);
    ok = plat::SerialGravaEstado(h, e) && ok;
    plat::TemposSerial t;
    // With interval and multipliers at 0 the limits do not grow with the byte count. The short
    // read limit leaves the real waiting to AguardaPedacos.
    t.intervaloLeitura = 0;
    t.multiplicadorLeitura = 0;
    t.constanteLeitura = 5;
    t.multiplicadorEscrita = 0;
    t.constanteEscrita = 1000;
    ok = plat::SerialDefineTempos(h, t) && ok;
    return ok;
}

bool VerificaCTS(int slot) {
    bool cts = false;
    return Aberta(slot) && plat::SerialLeCTS(Portas().slot[slot].HandlePorta, cts) && cts;
}

// CTS is asked at least once, even with a limit of 0. A closed slot reads as CTS off and so uses
// up the whole limit.
bool AguardaCTSPorta(int slot, std::int64_t limiteMs) {
    const std::int64_t inicio = plat::MonotonicoMs();
    while (true) {
        if (VerificaCTS(slot)) return true;
        if (plat::MonotonicoMs() - inicio >= limiteMs) return false;
        plat::Dorme(1);
    }
}

bool EnviaTextoPorta(int slot, const std::string& texto) {
    return EnviaBytesPorta(slot, texto, texto.size());
}

bool EnviaBytesPorta(int slot, const std::string& texto, std::size_t n) {
    // A count beyond the text is cut to its size, so asking for 10 bytes of a 6-byte text sends 6
    // and still succeeds.
    if (n > texto.size()) n = texto.size();
    if (!Aberta(slot)) return false;
    const long escritos = plat::SerialEscreve(Portas().slot[slot].HandlePorta, texto.data(), n);
    // The sign is tested before the cast, which would turn a negative result into a huge count.
    return escritos >= 0 && static_cast<std::size_t>(escritos) == n;
}

// A closed slot gives the same empty text as a silent one, so callers waiting for an answer simply
// time out.
std::string LePorta(int slot) {
    if (!Aberta(slot)) return std::string();
    return plat::SerialLe(Portas().slot[slot].HandlePorta, 1024);
}

// `lido` is not cleared first: text already in it counts towards completeness, and a partial
// answer stays there after a time-out.
bool LePortaAte(int slot, std::int64_t limiteMs, std::string& lido,
                const std::function<bool(std::string&)>& completo, void (*aCadaLeitura)()) {
    return AguardaPedacos(
        limiteMs, [slot] { return LePorta(slot); },
        [&](std::string& pedaco) {
            lido += pedaco;
            return completo(lido);
        },
        aCadaLeitura);
}

bool AguardaPedacos(std::int64_t limiteMs, const std::function<std::string()>& le,
                    const std::function<bool(std::string&)>& completo, void (*aCadaLeitura)()) {
    const std::int64_t inicio = plat::MonotonicoMs();
    std::int64_t ultimoPedaco = inicio;
    GiroDasLeituras giro;
    for (std::int64_t antes = inicio; antes - inicio < limiteMs; antes = plat::MonotonicoMs()) {
        std::string pedaco = le();
        const std::int64_t agora = plat::MonotonicoMs();
        giro.Leu(pedaco.empty(), agora - antes);
        if (aCadaLeitura) aCadaLeitura();
        if (pedaco.empty()) {
            Pausa(PausaAposLeituraVazia(agora - ultimoPedaco, giro.GiroUs(), limiteMs - (agora - inicio)),
                  aCadaLeitura);
            giro.AntesDaLeitura();
            continue;
        }
        ultimoPedaco = agora;
        if (completo(pedaco)) return true;
    }
    return false;
}

void DescartaEntradaPorta(int slot) {
    if (Aberta(slot)) plat::SerialDescartaEntrada(Portas().slot[slot].HandlePorta);
}

void FechaPorta(int slot) {
    if (!SlotValido(slot)) return;
    SlotPorta& s = Portas().slot[slot];
    if (s.HandlePorta != plat::HandleInvalido) plat::SerialFecha(s.HandlePorta);
    // Marking the handle invalid makes a second close do nothing and lets AbrePorta open the slot
    // anew.
    s.HandlePorta = plat::HandleInvalido;
}

std::string MontaNomePortaCOM(const std::string& texto) {
    return "\\\\.\\COM" + std::to_string(NumeroPorta(texto));
}

std::int32_t TestaAberturaPorta() {
    if (!LeConfiguracaoPorta(ArquivoIni(LocalizaArquivoIni()))) return ReportaErroLeituraIni();
    if (AbrePorta(1)) {
        LimpaUltimoErro();
        FechaPorta(1);
        return 1;
    }
    return RegistraErroAberturaPorta();
}

std::int32_t RegistraErroAberturaPorta() {
    Estado().MensagemErro = "Erro Abertura Porta Serial";
    Estado().CodigoErro = -5;
    return -5;
}

// Clears the message but leaves CodigoErro as it was, and returns 1 even when the port was already
// closed.
std::int32_t MavroKOV_FechaPortaSerial() {
    FechaPorta(1);
    Estado().MensagemErro.clear();
    return 1;
}

}  // namespace mavro
