// Test hooks: fake clock, CTS stand-in, record of the line settings written,
// host-folder override. The library itself never calls the setters.
#include <map>

#include "platform/win32/interno.h"

namespace plat::win32 {

namespace {

SRWLOCK trava = SRWLOCK_INIT;

struct Relogio {
    bool ativo = false;
    std::int64_t inicioMs = 0;   // civil milliseconds of the start
    std::int64_t decorridoMs = 0;
    std::int64_t passoLeituraVaziaMs = 5;
} relogio;

teste::FuncaoCTS funcaoCTS = nullptr;
std::map<std::string, teste::ConfiguracaoGravada> configuracoes;
std::string pastaPrograma;

constexpr std::int64_t kMsPorDia = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DiasDeData(std::int64_t a, int m, int d) {
    a -= m <= 2;
    const std::int64_t era = (a >= 0 ? a : a - 399) / 400;
    const std::int64_t aa = a - era * 400;
    const std::int64_t dia = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t de = aa * 365 + aa / 4 - aa / 100 + dia;
    return era * 146097 + de - 719468;
}

void DataDeDias(std::int64_t z, int& a, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t de = z - era * 146097;
    const std::int64_t aa = (de - de / 1460 + de / 36524 - de / 146096) / 365;
    const std::int64_t dia = de - (365 * aa + aa / 4 - aa / 100);
    const std::int64_t mp = (5 * dia + 2) / 153;
    d = static_cast<int>(dia - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    a = static_cast<int>(aa + era * 400 + (m <= 2));
}

std::int64_t MsDeDataHora(const DataHora& d) {
    return DiasDeData(d.ano, d.mes, d.dia) * kMsPorDia +
           ((d.hora * 60LL + d.minuto) * 60LL + d.segundo) * 1000LL + d.milissegundo;
}

DataHora DataHoraDeMs(std::int64_t ms) {
    std::int64_t dias = ms / kMsPorDia;
    std::int64_t resto = ms % kMsPorDia;
    if (resto < 0) {
        resto += kMsPorDia;
        --dias;
    }
    DataHora r;
    DataDeDias(dias, r.ano, r.mes, r.dia);
    r.hora = static_cast<int>(resto / 3600000);
    r.minuto = static_cast<int>(resto / 60000 % 60);
    r.segundo = static_cast<int>(resto / 1000 % 60);
    r.milissegundo = static_cast<int>(resto % 1000);
    return r;
}

}  // namespace

bool RelogioFalsoAgora(DataHora& agora) {
    Trava t(trava);
    if (!relogio.ativo) return false;
    agora = DataHoraDeMs(relogio.inicioMs + relogio.decorridoMs);
    return true;
}

bool RelogioFalsoMs(std::int64_t& ms) {
    Trava t(trava);
    if (!relogio.ativo) return false;
    ms = relogio.decorridoMs;
    return true;
}

bool RelogioFalsoDorme(std::uint32_t ms) {
    Trava t(trava);
    if (!relogio.ativo) return false;
    relogio.decorridoMs += ms;
    return true;
}

void RelogioFalsoLeituraVazia() {
    Trava t(trava);
    if (relogio.ativo) relogio.decorridoMs += relogio.passoLeituraVaziaMs;
}

bool CTSDoTeste(const std::string& nomeDispositivo, bool& cts, bool& resultado) {
    teste::FuncaoCTS f;
    {
        Trava t(trava);
        f = funcaoCTS;
    }
    if (!f) return false;
    // Called outside the lock: the stand-in may drive other hooks.
    resultado = f(nomeDispositivo, cts);
    return true;
}

void GuardaEstado(const std::string& nomeDispositivo, const EstadoLinha& estado) {
    Trava t(trava);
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
    if (pastaPrograma.empty()) return false;
    pasta = pastaPrograma;
    return true;
}

}  // namespace plat::win32

namespace plat::teste {

void InstalaRelogioFalso(const DataHora& inicio, std::int64_t passoLeituraVaziaMs) {
    win32::Trava t(win32::trava);
    win32::relogio.ativo = true;
    win32::relogio.inicioMs = win32::MsDeDataHora(inicio);
    win32::relogio.decorridoMs = 0;
    win32::relogio.passoLeituraVaziaMs = passoLeituraVaziaMs;
}

void AvancaRelogio(std::int64_t ms) {
    win32::Trava t(win32::trava);
    if (win32::relogio.ativo) win32::relogio.decorridoMs += ms;
}

void RemoveRelogioFalso() {
    win32::Trava t(win32::trava);
    win32::relogio = win32::Relogio();
}

bool RelogioFalsoAtivo() {
    win32::Trava t(win32::trava);
    return win32::relogio.ativo;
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

void DefinePastaPrograma(const std::string& pasta) {
    win32::Trava t(win32::trava);
    win32::pastaPrograma = pasta;
}

}  // namespace plat::teste
