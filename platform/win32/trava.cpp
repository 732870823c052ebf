// The system's plain lock under the library's lock.
#include "platform/comum/trava_sistema.h"
#include "platform/win32/interno.h"

namespace plat::comum {

namespace {
// Statically set up and never destroyed: valid from DllMain's attach to the
// process's end.
SRWLOCK trava = SRWLOCK_INIT;
}  // namespace

void TravaSistema() { AcquireSRWLockExclusive(&trava); }
void SoltaSistema() { ReleaseSRWLockExclusive(&trava); }
bool TentaTravaSistema() { return TryAcquireSRWLockExclusive(&trava) != FALSE; }
unsigned long NumeroDaThread() { return GetCurrentThreadId(); }

}  // namespace plat::comum
