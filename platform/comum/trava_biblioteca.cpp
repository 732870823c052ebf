// The library's lock: the system's plain lock, taken once per thread however
// deep that thread's calls nest. The holder is known by its thread's number,
// not by a thread-local counter: on Win32 a thread-local of a DLL lives in
// storage the runtime frees at unload, before the shutdown takes the lock.
#include <atomic>

#include "platform/comum/trava_sistema.h"
#include "platform/platform.h"

namespace plat {

namespace {
// The thread that holds the lock (0: none), and how deep its calls nest;
// only the holder changes the depth.
std::atomic<unsigned long> dono{0};
unsigned profundidade = 0;

bool EhDono() { return dono.load(std::memory_order_relaxed) == comum::NumeroDaThread(); }

void Toma() {
    dono.store(comum::NumeroDaThread(), std::memory_order_relaxed);
    profundidade = 1;
}
}  // namespace

void EntraTravaBiblioteca() {
    if (EhDono()) {
        ++profundidade;
        return;
    }
    comum::TravaSistema();
    Toma();
}

void SaiTravaBiblioteca() {
    if (!EhDono()) return;
    if (--profundidade == 0) {
        dono.store(0, std::memory_order_relaxed);
        comum::SoltaSistema();
    }
}

bool TentaTravaBiblioteca() {
    if (EhDono()) {
        ++profundidade;
        return true;
    }
    if (!comum::TentaTravaSistema()) return false;
    Toma();
    return true;
}

}  // namespace plat
