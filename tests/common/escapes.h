// Bytes as C-style literal text, the one form the INI case report, the
// Windows test host and the Wine suite all print and read.
#pragma once

#include <string>

namespace escapes {

// The literal body: printable ASCII as is, '"' and '\' escaped, every other
// byte as \xHH.
std::string Escapa(const std::string& bytes);
// The same between double quotes.
std::string EntreAspas(const std::string& bytes);

// The value of one hexadecimal digit; -1 for any other character.
int ValorHex(char c);

}  // namespace escapes
