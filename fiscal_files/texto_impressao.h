// Small pure helpers that read the printer's print images turned into text
// lines: label tests that ignore blanks and the case of a to z. Texts are
// 8-bit; accented letters compare as they are.
#pragma once

#include <string>

namespace mavro {

// Every blank removed, every letter a-z turned to A-Z, other bytes unchanged.
std::string NormalizaTexto(const std::string& texto);
// Whether the normalised texto starts with the normalised prefixo (an empty
// prefixo always does).
bool ComecaComNormalizado(const std::string& texto, const std::string& prefixo);
// Whether the normalised busca occurs in the normalised texto (an empty busca
// never does).
bool ContemNormalizado(const std::string& texto, const std::string& busca);

}  // namespace mavro
