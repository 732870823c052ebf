/*
 * Orders names by lower-cased ASCII letters, then by length, and falls back to the raw bytes only
 * when the names differ in nothing but case.
 */
#include "platform/comum/nomes_arquivo.h"

#include <algorithm>
#include <cstddef>

namespace plat::comum {

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool AntesPorNome(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = Minuscula(a[i]), y = Minuscula(b[i]);
        // Compared unsigned, so accented bytes from 0x80 up sort after ASCII even where char is
        // signed.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace plat::comum
