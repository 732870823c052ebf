// Clock internals shared by the POSIX files.
#pragma once

#include <cstdint>

namespace plat::posix {

std::int64_t MonotonicoRealMs();
// A real sleep, whatever the fake clock says: for waits on other processes.
void DormeReal(std::uint32_t ms);
// What an empty serial read advances the fake clock by; 0 when it is off.
std::int64_t PassoLeituraVaziaMs();

}  // namespace plat::posix
