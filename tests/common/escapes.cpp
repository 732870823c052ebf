/*
 * Turns bytes into printable literal text and reads hexadecimal digits.
 */
#include "tests/common/escapes.h"

#include <cstdio>

namespace escapes {

std::string Escapa(const std::string& bytes) {
    std::string r;
    // The unsigned type keeps 0xE7 at 231, printed as \xE7; a negative char would widen to int and
    // print FFFFFFE7.
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            r += static_cast<char>(c);
        } else {
            // Four characters and the terminator fit.
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            r += b;
        }
    }
    return r;
}

std::string EntreAspas(const std::string& bytes) { return "\"" + Escapa(bytes) + "\""; }

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace escapes
