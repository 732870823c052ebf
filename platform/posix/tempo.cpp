// Clock, sleep, the fixed Brazilian locale formats and the message line.
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/platform.h"
#include "platform/posix/relogio.h"
#include "platform/test_hooks.h"

namespace plat {
namespace {

// Civil date <-> days since 1970-01-01 (proleptic Gregorian), so the fake
// clock can add milliseconds to a date without the time zone getting in.
std::int64_t DiasDesdeEpoca(std::int64_t a, int m, int d) {
    a -= m <= 2;
    const std::int64_t era = (a >= 0 ? a : a - 399) / 400;
    const std::int64_t aDaEra = a - era * 400;
    const std::int64_t diaDoAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t diaDaEra = aDaEra * 365 + aDaEra / 4 - aDaEra / 100 + diaDoAno;
    return era * 146097 + diaDaEra - 719468;
}

void DataDosDias(std::int64_t z, int& a, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t diaDaEra = z - era * 146097;
    const std::int64_t aDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const std::int64_t diaDoAno = diaDaEra - (365 * aDaEra + aDaEra / 4 - aDaEra / 100);
    const std::int64_t mp = (5 * diaDoAno + 2) / 153;
    d = static_cast<int>(diaDoAno - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    a = static_cast<int>(aDaEra + era * 400 + (m <= 2));
}

std::atomic<bool> g_falso{false};
std::atomic<std::int64_t> g_falsoMs{0};       // fake monotonic reading
std::atomic<std::int64_t> g_baseMs{0};        // fake monotonic reading at install
std::atomic<std::int64_t> g_inicioCivilMs{0}; // start date as ms since the epoch, zone-free
std::atomic<std::int64_t> g_passo{5};

}  // namespace

namespace posix {

std::int64_t MonotonicoRealMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::int64_t PassoLeituraVaziaMs() { return g_falso.load() ? g_passo.load() : 0; }

}  // namespace posix

DataHora Agora() {
    DataHora r;
    if (g_falso.load()) {
        std::int64_t ms = g_inicioCivilMs.load() + (g_falsoMs.load() - g_baseMs.load());
        std::int64_t dias = ms / 86400000;
        std::int64_t resto = ms % 86400000;
        if (resto < 0) {
            resto += 86400000;
            --dias;
        }
        DataDosDias(dias, r.ano, r.mes, r.dia);
        r.hora = static_cast<int>(resto / 3600000);
        r.minuto = static_cast<int>(resto / 60000 % 60);
        r.segundo = static_cast<int>(resto / 1000 % 60);
        r.milissegundo = static_cast<int>(resto % 1000);
        return r;
    }
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    const time_t s = ts.tv_sec;
    ::localtime_r(&s, &t);
    r.ano = t.tm_year + 1900;
    r.mes = t.tm_mon + 1;
    r.dia = t.tm_mday;
    r.hora = t.tm_hour;
    r.minuto = t.tm_min;
    r.segundo = t.tm_sec > 59 ? 59 : t.tm_sec;
    r.milissegundo = static_cast<int>(ts.tv_nsec / 1000000);
    return r;
}

std::int64_t MonotonicoMs() {
    if (g_falso.load()) return g_falsoMs.load();
    return posix::MonotonicoRealMs();
}

void Dorme(std::uint32_t ms) {
    if (g_falso.load()) {
        g_falsoMs += ms;
        ::sched_yield();  // lets a simulator thread run, as a real sleep would
        return;
    }
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void ProcessaMensagens() {}

std::string FormataDataCurta(const DataHora& d) {
    char b[32];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.dia, d.mes, d.ano);
    return b;
}

std::string FormataHoraLonga(const DataHora& d) {
    char b[32];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", d.hora, d.minuto, d.segundo);
    return b;
}

char SeparadorDecimal() { return ','; }

void MostraMensagem(const std::string& texto) {
    std::string linha = texto;
    for (char& c : linha)
        if (c == '\r' || c == '\n') c = ' ';
    linha += '\n';
    std::fwrite(linha.data(), 1, linha.size(), stderr);
    std::fflush(stderr);
}

namespace teste {

void InstalaRelogioFalso(const DataHora& inicio, std::int64_t passoLeituraVaziaMs) {
    const std::int64_t dias = DiasDesdeEpoca(inicio.ano, inicio.mes, inicio.dia);
    const std::int64_t ms = dias * 86400000 + inicio.hora * 3600000LL + inicio.minuto * 60000LL +
                            inicio.segundo * 1000LL + inicio.milissegundo;
    // Start from the real monotonic reading so that a wait already running
    // does not see the clock jump back.
    const std::int64_t agora = g_falso.load() ? g_falsoMs.load() : posix::MonotonicoRealMs();
    g_falsoMs.store(agora);
    g_baseMs.store(agora);
    g_inicioCivilMs.store(ms);
    g_passo.store(passoLeituraVaziaMs < 0 ? 0 : passoLeituraVaziaMs);
    g_falso.store(true);
}

void AvancaRelogio(std::int64_t ms) {
    if (g_falso.load() && ms > 0) g_falsoMs += ms;
}

void RemoveRelogioFalso() { g_falso.store(false); }

bool RelogioFalsoAtivo() { return g_falso.load(); }

}  // namespace teste
}  // namespace plat
