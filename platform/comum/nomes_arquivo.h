// How file names compare, the same on every system.
#pragma once

#include <string>

namespace plat::comum {

// ASCII letters only: the names are Windows-1252 bytes, not the C locale's.
char Minuscula(char c);

// Names compare as the Windows file system does, without regard to letter
// case; the byte order only breaks ties, so a listing comes out in the same
// order on every system.
bool AntesPorNome(const std::string& a, const std::string& b);

}  // namespace plat::comum
