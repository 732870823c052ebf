// Clock, sleep and the host's message loop.
#include <atomic>

#include "platform/win32/interno.h"

namespace plat {

namespace {
std::atomic<teste::FuncaoProcessador> g_processador{nullptr};
}  // namespace

namespace win32 {

std::int64_t MonotonicoRealMs() {
    LARGE_INTEGER f, c;
    // With f = 10,000,000 and c = 25,000,000 the sum is 2 * 1000 + 5,000,000 * 1000 / 10,000,000 =
    // 2500 ms. Without a usable counter the tick count answers.
    if (QueryPerformanceFrequency(&f) && f.QuadPart > 0 && QueryPerformanceCounter(&c)) {
        // Split so that counter * 1000 cannot overflow after long uptimes.
        return c.QuadPart / f.QuadPart * 1000 + c.QuadPart % f.QuadPart * 1000 / f.QuadPart;
    }
    return static_cast<std::int64_t>(GetTickCount64());
}

}  // namespace win32

DataHora Agora() {
    DataHora d;
    // A fake clock that answers has filled d itself, so the system's local time is not read over
    // it.
    if (win32::RelogioFalsoAgora(d)) return d;
    SYSTEMTIME s;
    GetLocalTime(&s);
    d.ano = s.wYear;
    d.mes = s.wMonth;
    d.dia = s.wDay;
    d.hora = s.wHour;
    d.minuto = s.wMinute;
    d.segundo = s.wSecond;
    d.milissegundo = s.wMilliseconds;
    return d;
}

std::int64_t MonotonicoMs() {
    std::int64_t ms;
    if (win32::RelogioFalsoMs(ms)) return ms;
    return win32::MonotonicoRealMs();
}

std::int64_t ProcessadorDaThreadUs() {
    if (teste::FuncaoProcessador f = g_processador.load()) return f();
    FILETIME criada, fim, nucleo, usuario;
    if (!GetThreadTimes(GetCurrentThread(), &criada, &fim, &nucleo, &usuario)) return 0;
    auto us = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10;
    };
    return us(nucleo) + us(usuario);
}

void Dorme(std::uint32_t ms) {
    if (win32::RelogioFalsoDorme(ms)) return;
    Sleep(ms);
}

void ProcessaMensagens() {
    win32::MensagensDoTeste();
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has already taken WM_QUIT off the queue. Returning right after posting it
        // again keeps this loop from fetching it forever.
        if (m.message == WM_QUIT) {
            // Leave the quit request for the host's own loop.
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

}  // namespace plat

namespace plat::teste {

void DefineProcessadorDaThread(FuncaoProcessador funcao) { g_processador.store(funcao); }

}  // namespace plat::teste
