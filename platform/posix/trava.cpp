// The system's plain lock under the library's lock.
#include <pthread.h>
#include <unistd.h>

#include "platform/comum/trava_sistema.h"

namespace plat::comum {

namespace {
// Statically set up and never destroyed: valid from the loader's first call
// to the process's end.
pthread_mutex_t trava = PTHREAD_MUTEX_INITIALIZER;
}  // namespace

void TravaSistema() { ::pthread_mutex_lock(&trava); }
void SoltaSistema() { ::pthread_mutex_unlock(&trava); }
bool TentaTravaSistema() { return ::pthread_mutex_trylock(&trava) == 0; }
unsigned long NumeroDaThread() { return static_cast<unsigned long>(::gettid()); }

}  // namespace plat::comum
