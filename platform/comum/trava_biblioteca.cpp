// The library's lock: the system's plain lock, taken once per thread however
// deep that thread's calls nest.
#include "platform/comum/trava_sistema.h"
#include "platform/platform.h"

namespace plat {

namespace {
// How many times this thread holds the lock.
thread_local unsigned profundidade = 0;
}  // namespace

void EntraTravaBiblioteca() {
    if (profundidade++ == 0) comum::TravaSistema();
}

void SaiTravaBiblioteca() {
    if (profundidade == 0) return;
    if (--profundidade == 0) comum::SoltaSistema();
}

bool TentaTravaBiblioteca() {
    if (profundidade == 0 && !comum::TentaTravaSistema()) return false;
    ++profundidade;
    return true;
}

}  // namespace plat
