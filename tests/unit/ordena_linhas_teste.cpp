/*
 * Checks the order given by AntesNaLista and the ListaOrdenada that has to follow it. Lines go in
 * one at a time through Adiciona and come back in order from Linhas, or by their beginning from
 * PrimeiraComInicio. Additions and reads may alternate, so the tests add lines after a read and
 * expect the next read to place them.
 */
#include "fiscal_files/ordena_linhas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace mavro {
namespace {

// Letters compare as upper case: "z" sorts before "[" (0x5B) as "Z" (0x5A) does, which folding to
// lower case (0x7A) would reverse. Where only case differs, the upper-case line goes first. Bytes
// count as unsigned, so 0xC7 comes after "Z".
TEST(OrdenaLinhas, OrdemSemCaixaDasLetras) {
    struct Caso {
        std::string a, b;
        bool antes;
    } casos[] = {
        {"abc", "ABD", true},   {"ABD", "abc", false}, {"E01", "E00", false}, {"e12", "E13", true},
        {"E1", "E12", true},    {"", "A", true},       {"A", "A", false},     {"ABC", "abc", true},
        {"abc", "ABC", false},  {"9", "A", true},      {"Z", "[", true},      {"z", "[", true},
        {"\xC7", "Z", false},   {"0201", "0202", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(AntesNaLista(c.a, c.b), c.antes) << c.a << " / " << c.b;
}

TEST(OrdenaLinhas, ListaComLinhasAcrescentadasEntreLeituras) {
    std::vector<std::string> todas;
    std::mt19937 aleatorio(7);
    for (int i = 0; i < 2000; ++i) {
        std::string l = std::to_string(aleatorio() % 500);
        if (i % 3 == 0) l += "abc";
        if (i % 3 == 1) l += "ABC";
        todas.push_back(l);
    }
    ListaOrdenada lista;
    std::vector<std::string> esperadas;
    for (std::size_t i = 0; i < todas.size(); ++i) {
        lista.Adiciona(todas[i]);
        esperadas.push_back(todas[i]);
        // Reading at every 97th line mixes reads with additions, so a list that sorted just once
        // would fail here.
        if (i % 97 == 0) {
            std::sort(esperadas.begin(), esperadas.end(), AntesNaLista);
            EXPECT_EQ(lista.Linhas(), esperadas);
        }
    }
    std::sort(esperadas.begin(), esperadas.end(), AntesNaLista);
    EXPECT_EQ(lista.Linhas(), esperadas);
    EXPECT_EQ(lista.Tamanho(), todas.size());
}

// The order ignores case but the prefix does not: "ABC1" sorts before "abc9", yet "abc" must skip
// it and find "abc9".
TEST(OrdenaLinhas, PrimeiraComInicio) {
    ListaOrdenada lista;
    for (const char* l : {"000012b", "000012A", "000013x", "abc9", "ABC1", "abd"}) lista.Adiciona(l);
    struct Caso {
        std::string prefixo;
        const char* primeira;
    } casos[] = {
        {"000012", "000012A"}, {"000013", "000013x"}, {"000014", nullptr}, {"abc", "abc9"},
        {"ABC", "ABC1"},       {"ab", "abc9"},        {"AB", "ABC1"},        {"", "000012A"},     {"abcd", nullptr},
    };
    for (const Caso& c : casos) {
        const std::string* l = lista.PrimeiraComInicio(c.prefixo);
        if (!c.primeira) {
            EXPECT_EQ(l, nullptr) << c.prefixo;
        } else {
            ASSERT_NE(l, nullptr) << c.prefixo;
            EXPECT_EQ(*l, c.primeira) << c.prefixo;
        }
    }
    lista.Adiciona("000012");
    ASSERT_NE(lista.PrimeiraComInicio("000012"), nullptr);
    EXPECT_EQ(*lista.PrimeiraComInicio("000012"), "000012");
}

}  // namespace
}  // namespace mavro
