// The system's plain lock under the library's lock: exclusive, not taken
// twice by one thread, statically set up and never destroyed. One
// implementation per system.
#pragma once

namespace plat::comum {

void TravaSistema();
void SoltaSistema();
bool TentaTravaSistema();
// The calling thread's number in the system: never 0, and no two living
// threads share one.
unsigned long NumeroDaThread();

}  // namespace plat::comum
