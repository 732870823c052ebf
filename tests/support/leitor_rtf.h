// A real RTF reader from the system's packages (unrtf) reading back the rich
// text the library writes, and the text it should then show.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace suporte {

// The paragraphs unrtf reads in the document, as its text output prints
// them; nullopt when unrtf cannot be run (tools/install-deps.sh installs it).
std::optional<std::vector<std::string>> LeRTF(const std::string& rtf);

// What that output shows of code page 1252 lines: each character as the low
// byte of its Unicode value (its text output has one byte a character) and
// every run of blanks as one, none at the ends of a line.
std::vector<std::string> ComoUnrtfMostra(const std::vector<std::string>& linhas);
// The same reduction of unrtf's own lines, for comparing.
std::vector<std::string> SemBrancosRepetidos(const std::vector<std::string>& linhas);

}  // namespace suporte
