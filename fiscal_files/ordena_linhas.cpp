#include "fiscal_files/ordena_linhas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace mavro {


bool AntesNaLista(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    const char* pa = a.data();
    const char* pb = b.data();
    std::size_t i = 0;
    for (;;) {
        // Equal bytes fold alike: the lines of a fiscal file share long
        // starts, skipped here a word at a time.
        while (i + 8 <= n) {
            std::uint64_t x, y;
            std::memcpy(&x, pa + i, 8);
            std::memcpy(&y, pb + i, 8);
            if (x != y) break;
            i += 8;
        }
        while (i < n && pa[i] == pb[i]) ++i;
        if (i == n) break;
        const unsigned char x = DobraNaLista(static_cast<unsigned char>(pa[i]));
        const unsigned char y = DobraNaLista(static_cast<unsigned char>(pb[i]));
        if (x != y) return x < y;
        ++i;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

void ListaOrdenada::Incorpora() {
    if (novas_.empty()) return;
    std::sort(novas_.begin(), novas_.end(), AntesNaLista);
    if (linhas_.empty()) {
        linhas_.swap(novas_);
        return;
    }
    const std::size_t meio = linhas_.size();
    linhas_.insert(linhas_.end(), std::make_move_iterator(novas_.begin()), std::make_move_iterator(novas_.end()));
    novas_.clear();
    // Both halves must already be sorted by the same order: linhas_ up to meio, the new lines
    // after it.
    std::inplace_merge(linhas_.begin(), linhas_.begin() + static_cast<std::ptrdiff_t>(meio), linhas_.end(),
                       AntesNaLista);
}

const std::vector<std::string>& ListaOrdenada::Linhas() {
    Incorpora();
    return linhas_;
}

const std::string* ListaOrdenada::PrimeiraComInicio(const std::string& prefixo) {
    Incorpora();
    // The lines whose start equals the prefix when letters are folded stand
    // together in the list; the first of them with the exact prefix wins.
    auto inicioDobrado = [&prefixo](const std::string& l) {
        const std::size_t n = std::min(l.size(), prefixo.size());
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char x = DobraNaLista(static_cast<unsigned char>(l[i]));
            const unsigned char y = DobraNaLista(static_cast<unsigned char>(prefixo[i]));
            if (x != y) return x < y ? -1 : 1;
        }
        return l.size() < prefixo.size() ? -1 : 0;
    };
    auto it = std::partition_point(linhas_.begin(), linhas_.end(),
                                   [&](const std::string& l) { return inicioDobrado(l) < 0; });
    for (; it != linhas_.end() && inicioDobrado(*it) == 0; ++it)
        if (it->compare(0, prefixo.size(), prefixo) == 0) return &*it;
    return nullptr;
}

}  // namespace mavro
