// Windows names to POSIX paths, as Wine's dosdevices folder does it.
#pragma once

#include <string>

namespace plat::posix {

// Folder of the drive and port links: $MAVRO_DOSDEVICES, else
// $HOME/.mavro/dosdevices. No final "/".
std::string PastaDosdevices();

// "X:\a\b" -> <dosdevices>/x:/a/b; "/a\b" -> /a/b; "a\b" -> a/b;
// "\\.\COM5" -> <dosdevices>/com5 when that entry exists, else /dev/ttyS4.
std::string MapeiaCaminho(const std::string& caminho);

}  // namespace plat::posix
