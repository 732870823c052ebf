#include "fiscal_files/texto_impressao.h"

namespace mavro {

std::string NormalizaTexto(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        if (c == ' ') continue;
        r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return r;
}

bool ComecaComNormalizado(const std::string& texto, const std::string& prefixo) {
    const std::string p = NormalizaTexto(prefixo);
    return NormalizaTexto(texto).compare(0, p.size(), p) == 0;
}

bool ContemNormalizado(const std::string& texto, const std::string& busca) {
    const std::string b = NormalizaTexto(busca);
    return !b.empty() && NormalizaTexto(texto).find(b) != std::string::npos;
}

}  // namespace mavro
