// The lines of a text file, without their CR LF (or LF) ends.
#pragma once

#include <string>
#include <vector>

namespace suporte {

inline std::vector<std::string> Linhas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t f = texto.find('\n', i);
        std::size_t fim = f == std::string::npos ? texto.size() : f;
        std::size_t corte = fim > i && texto[fim - 1] == '\r' ? fim - 1 : fim;
        r.push_back(texto.substr(i, corte - i));
        i = f == std::string::npos ? texto.size() : f + 1;
    }
    return r;
}

}  // namespace suporte
