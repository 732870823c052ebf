// The line sorter of the fiscal files, in place of a sorted list box: lines
// kept in ascending order with letters compared without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mavro {

// The order of the sorted lists: byte by byte with a-z taken as A-Z, the
// shorter text first when one starts the other; texts that differ only in
// the case of their letters are then ordered by their bytes, so the order is
// total and the same on every system.
bool AntesNaLista(std::string_view a, std::string_view b);
// A byte as that order compares it: a-z taken as A-Z.
inline unsigned char DobraNaLista(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}
struct OrdemLista {
    bool operator()(const std::string& a, const std::string& b) const { return AntesNaLista(a, b); }
};

// Lines added in any order and read back in the order above, repeated lines
// included. Lines added since the last read are sorted once and merged in
// when the list is next read: a whole file sorts at the speed of std::sort,
// and a few lines added between reads cost a merge.
class ListaOrdenada {
public:
    void Adiciona(std::string linha) { novas_.push_back(std::move(linha)); }
    std::size_t Tamanho() const { return linhas_.size() + novas_.size(); }
    const std::vector<std::string>& Linhas();
    // The first line in list order whose first prefixo.size() characters
    // are prefixo (compared exactly); nullptr when there is none.
    const std::string* PrimeiraComInicio(const std::string& prefixo);

private:
    void Incorpora();
    std::vector<std::string> linhas_, novas_;
};

}  // namespace mavro
