// Clock, sleep, the fixed Brazilian locale formats and the message line.
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "platform/comum/relogio_falso.h"
#include "platform/platform.h"
#include "platform/posix/relogio.h"
#include "platform/ganchos_teste.h"

namespace plat {
namespace {

std::mutex g_mutexRelogio;
comum::RelogioFalso g_relogio;  // under g_mutexRelogio
std::atomic<teste::FuncaoMensagens> g_mensagens{nullptr};
std::atomic<teste::FuncaoProcessador> g_processador{nullptr};

}  // namespace

namespace posix {

// Ignores the fake clock, for waits that really happen. A reading of 12 s and 345678901 ns gives
// 12345.
std::int64_t MonotonicoRealMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void DormeReal(std::uint32_t ms) {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

std::int64_t PassoLeituraVaziaMs() {
    std::lock_guard<std::mutex> l(g_mutexRelogio);
    return g_relogio.PassoLeituraVaziaMs();
}

}  // namespace posix

// The fake clock answers first when it is on; otherwise this is the system's local time.
DataHora Agora() {
    DataHora r;
    {
        std::lock_guard<std::mutex> l(g_mutexRelogio);
        if (g_relogio.Agora(r)) return r;
    }
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    const time_t s = ts.tv_sec;
    ::localtime_r(&s, &t);
    // tm counts years from 1900 and months from 0.
    r.ano = t.tm_year + 1900;
    r.mes = t.tm_mon + 1;
    r.dia = t.tm_mday;
    r.hora = t.tm_hour;
    r.minuto = t.tm_min;
    // A leap second can show as 60; it is held at 59 so that the field stays within 0 to 59.
    r.segundo = t.tm_sec > 59 ? 59 : t.tm_sec;
    r.milissegundo = static_cast<int>(ts.tv_nsec / 1000000);
    return r;
}

// Follows the fake clock when it is on, unlike posix::MonotonicoRealMs.
std::int64_t MonotonicoMs() {
    {
        std::lock_guard<std::mutex> l(g_mutexRelogio);
        std::int64_t ms;
        if (g_relogio.Ms(ms)) return ms;
    }
    return posix::MonotonicoRealMs();
}

std::int64_t ProcessadorDaThreadUs() {
    if (teste::FuncaoProcessador f = g_processador.load()) return f();
    timespec ts{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 0;
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void Dorme(std::uint32_t ms) {
    bool falso;
    {
        std::lock_guard<std::mutex> l(g_mutexRelogio);
        falso = g_relogio.Avanca(ms);
    }
    if (falso) {
        ::sched_yield();  // lets a simulator thread run, as a real sleep would
        return;
    }
    posix::DormeReal(ms);
}

void ProcessaMensagens() {
    // No message queue here; only a test's stand-in, when one is set.
    if (teste::FuncaoMensagens f = g_mensagens.load()) f();
}

// Zero-padded, day first: 5 March 2024 gives "05/03/2024".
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

// Line breaks become blanks, so one message stays one line; "\r\n" leaves two blanks.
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
    std::lock_guard<std::mutex> l(g_mutexRelogio);
    // Start from the real monotonic reading so that a wait already running
    // does not see the clock jump back.
    std::int64_t agora;
    // When a fake clock is already on, the new one continues from its reading.
    if (!g_relogio.Ms(agora)) agora = posix::MonotonicoRealMs();
    // A negative step is taken as 0, so empty reads cannot move the clock back.
    g_relogio.Instala(inicio, agora, passoLeituraVaziaMs < 0 ? 0 : passoLeituraVaziaMs);
}

void AvancaRelogio(std::int64_t ms) {
    std::lock_guard<std::mutex> l(g_mutexRelogio);
    // Zero and negative values are ignored: the clock only moves forward.
    if (ms > 0) g_relogio.Avanca(ms);
}

void RemoveRelogioFalso() {
    std::lock_guard<std::mutex> l(g_mutexRelogio);
    g_relogio.Remove();
}

bool RelogioFalsoAtivo() {
    std::lock_guard<std::mutex> l(g_mutexRelogio);
    return g_relogio.Ativo();
}

void DefineProcessaMensagens(FuncaoMensagens funcao) { g_mensagens.store(funcao); }

void DefineProcessadorDaThread(FuncaoProcessador funcao) { g_processador.store(funcao); }

}  // namespace teste
}  // namespace plat
