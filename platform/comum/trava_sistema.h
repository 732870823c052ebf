// The system's plain lock under the library's lock: exclusive, not taken
// twice by one thread, statically set up and never destroyed. One
// implementation per system.
#pragma once

namespace plat::comum {

void TravaSistema();
void SoltaSistema();
bool TentaTravaSistema();

}  // namespace plat::comum
