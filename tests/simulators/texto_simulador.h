// Small text rules the simulated printers share: ASCII letter case and
// whole-text decimal numbers.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace sim::texto {

inline char Maiuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string Maiusculas(std::string s) {
    for (char& c : s) c = Maiuscula(c);
    return s;
}

inline bool IguaisSemCaixa(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Maiuscula(a[i]) != Maiuscula(b[i])) return false;
    return true;
}

// The value of a text that is a whole number and nothing else.
template <class T>
std::optional<T> Inteiro(const std::string& s) {
    T v = 0;
    const char* fim = s.data() + s.size();
    const auto r = std::from_chars(s.data(), fim, v);
    if (s.empty() || r.ec != std::errc() || r.ptr != fim) return std::nullopt;
    return v;
}

}  // namespace sim::texto
