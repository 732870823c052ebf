// One table of INI cases run through plat::IniLe / plat::IniGrava, built
// both natively and for Win32: the native run of our own reader and writer
// must print exactly what the real profile functions print under Wine.
#pragma once

#include <string>

namespace casos_ini {

// Runs every case with its files inside `pasta` (a Windows folder such as
// "Z:\tmp\x" on Win32, a POSIX folder natively; a final separator is
// optional) and returns the report, one observation a line. The report
// names no folder, so two runs in different folders compare equal.
std::string Executa(const std::string& pasta);

}  // namespace casos_ini
