// Test hooks: fake clock, CTS stand-in, record of the line settings written,
// host-folder override. The library itself never calls the setters.
#include <map>

#include "platform/comum/relogio_falso.h"
#include "platform/win32/interno.h"

namespace plat::win32 {

namespace {

SRWLOCK trava = SRWLOCK_INIT;

comum::RelogioFalso relogio;

teste::FuncaoCTS funcaoCTS = nullptr;
teste::FuncaoMensagens funcaoMensagens = nullptr;
// Keyed by device name, not handle, so a record outlives SerialFecha and lasts until
// LimpaConfiguracoes.
std::map<std::string, teste::ConfiguracaoGravada> configuracoes;
std::string pastaPrograma;

}  // namespace

bool RelogioFalsoAgora(DataHora& agora) {
    Trava t(trava);
    return relogio.Agora(agora);
}

bool RelogioFalsoMs(std::int64_t& ms) {
    Trava t(trava);
    return relogio.Ms(ms);
}

bool RelogioFalsoDorme(std::uint32_t ms) {
    Trava t(trava);
    return relogio.Avanca(ms);
}

void RelogioFalsoLeituraVazia() {
    Trava t(trava);
    // SerialLe calls this after an empty read, so a loop waiting on a silent device still sees
    // fake time pass.
    relogio.Avanca(relogio.PassoLeituraVaziaMs());
}

void MensagensDoTeste() {
    teste::FuncaoMensagens f;
    {
        Trava t(trava);
        f = funcaoMensagens;
    }
    // Outside the lock: the stand-in may call into the library again.
    if (f) f();
}

bool CTSDoTeste(const std::string& nomeDispositivo, bool& cts, bool& resultado) {
    teste::FuncaoCTS f;
    {
        Trava t(trava);
        f = funcaoCTS;
    }
    // Both outputs stay untouched here, and SerialLeCTS goes on to ask the driver.
    if (!f) return false;
    // Called outside the lock: the stand-in may drive other hooks.
    resultado = f(nomeDispositivo, cts);
    return true;
}

// SerialGravaEstado calls this before SetCommState, so the record shows what was asked for even
// when the driver refuses it.
void GuardaEstado(const std::string& nomeDispositivo, const EstadoLinha& estado) {
    Trava t(trava);
    // The first write for a device creates its entry. State, timeouts and queues arrive
    // separately, and each sets its own flag to show that it was recorded.
    auto& c = configuracoes[nomeDispositivo];
    c.estado = estado;
    c.temEstado = true;
}

void GuardaTempos(const std::string& nomeDispositivo, const TemposSerial& tempos) {
    Trava t(trava);
    auto& c = configuracoes[nomeDispositivo];
    c.tempos = tempos;
    c.temTempos = true;
}

void GuardaFilas(const std::string& nomeDispositivo, std::uint32_t entrada, std::uint32_t saida) {
    Trava t(trava);
    auto& c = configuracoes[nomeDispositivo];
    c.filaEntrada = entrada;
    c.filaSaida = saida;
    c.temFilas = true;
}

bool PastaProgramaDoTeste(std::string& pasta) {
    Trava t(trava);
    // Empty means no override, so DefinePastaPrograma with an empty string removes one.
    if (pastaPrograma.empty()) return false;
    pasta = pastaPrograma;
    return true;
}

}  // namespace plat::win32

namespace plat::teste {

void InstalaRelogioFalso(const DataHora& inicio, std::int64_t passoLeituraVaziaMs) {
    win32::Trava t(win32::trava);
    // The fake monotonic reading starts at 0 on each install.
    win32::relogio.Instala(inicio, 0, passoLeituraVaziaMs);
}

void AvancaRelogio(std::int64_t ms) {
    win32::Trava t(win32::trava);
    win32::relogio.Avanca(ms);
}

void RemoveRelogioFalso() {
    win32::Trava t(win32::trava);
    win32::relogio.Remove();
}

bool RelogioFalsoAtivo() {
    win32::Trava t(win32::trava);
    return win32::relogio.Ativo();
}

void DefineCTS(FuncaoCTS funcao) {
    win32::Trava t(win32::trava);
    win32::funcaoCTS = funcao;
}

bool UltimaConfiguracao(const std::string& nomeDispositivo, ConfiguracaoGravada& c) {
    win32::Trava t(win32::trava);
    auto it = win32::configuracoes.find(nomeDispositivo);
    if (it == win32::configuracoes.end()) return false;
    c = it->second;
    return true;
}

void LimpaConfiguracoes() {
    win32::Trava t(win32::trava);
    win32::configuracoes.clear();
}

void DefineProcessaMensagens(FuncaoMensagens funcao) {
    win32::Trava t(win32::trava);
    win32::funcaoMensagens = funcao;
}

void DefinePastaPrograma(const std::string& pasta) {
    win32::Trava t(win32::trava);
    win32::pastaPrograma = pasta;
}

}  // namespace plat::teste
