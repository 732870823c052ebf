// The pure rules of the device queries and table readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "command_language/consultas.h"
#include "command_language/listas.h"

namespace {

// The input is the used share in hundredths of a percent, subtracted from 9999: 2500 leaves 7499,
// shown as 74,99%, and 9600 leaves 399, padded to 03,99%. An empty text counts as nothing used.
TEST(RegrasDasConsultas, PercentualLivreDaMemoria) {
    const std::pair<const char*, const char*> casos[] = {
        {"2500", "74,99%"}, {"0", "99,99%"},    {"9600", "03,99%"},  {"9999", "00,00%"},
        // A full memory shows as full, not as the last four digits of its share.
        {"10000", "00,00%"}, {"123456789012345678901234", "00,00%"}, {"", "99,99%"}, {"0025", "99,74%"},
    };
    for (const auto& c : casos) EXPECT_EQ(mavro::PercentualLivre(c.first), c.second) << c.first;
}

// The total is estimated as free space over free share, then matched to a nominal size: 3145728 at
// 10% is 31457280, giving 33554432, and 1048576 at 50% is 2097152, giving the smallest size,
// 8388608. An empty memory overshoots slightly, 8388608 / 0.9999 being about 8389447, and must not
// jump to the next size. Larger totals stop at 268435456. A zero share, which could not divide,
// and an empty, zero or overlong free count give "0".
TEST(RegrasDasConsultas, TamanhoNominalDaMemoria) {
    struct Caso {
        const char* livre;
        const char* percentual;
        const char* tamanho;
    } casos[] = {
        {"1048576", "50,00%", "8388608"},     {"3145728", "10,00%", "33554432"},
        // Empty memories of each size: the free share is at most 99,99%.
        {"8388608", "99,99%", "8388608"},     {"16777216", "99,99%", "16777216"},
        {"33554432", "99,99%", "33554432"},   {"67108864", "99,99%", "67108864"},
        {"134217728", "99,99%", "134217728"}, {"268435456", "99,99%", "268435456"},
        {"536870912", "99,99%", "268435456"},
        {"0", "50,00%", "0"},                 {"1048576", "00,00%", "0"},
        {"", "50,00%", "0"},                  {"1234567890123456789012", "50,00%", "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(mavro::TamanhoNominalMFD(c.livre, c.percentual), c.tamanho) << c.livre << " " << c.percentual;
}

TEST(RegrasDasConsultas, PedacosDeTextosDoDispositivo) {
    // Only the full eight digits lose their century; a shorter text comes back unchanged.
    EXPECT_EQ(mavro::DataCurta("15012010"), "150110");
    EXPECT_EQ(mavro::DataCurta("1501"), "1501");
    EXPECT_EQ(mavro::DataCurta(""), "");
    // Positions count from 1 and both ends are included, so 2 to 4 of "abcdef" is "bcd". An end
    // past the text is clipped, and a start past the text or past the end gives an empty text.
    EXPECT_EQ(mavro::Trecho("abcdef", 2, 4), "bcd");
    EXPECT_EQ(mavro::Trecho("abcdef", 5, 99), "ef");
    EXPECT_EQ(mavro::Trecho("abcdef", 7, 9), "");
    EXPECT_EQ(mavro::Trecho("abcdef", 4, 3), "");

    std::int64_t v = 5;
    EXPECT_TRUE(mavro::DigitosParaInteiro("00123", v));
    EXPECT_EQ(v, 123);
    EXPECT_TRUE(mavro::DigitosParaInteiro("999999999999999999", v));
    EXPECT_EQ(v, 999999999999999999);
    // Nineteen nines exceed the largest 64-bit integer, 9223372036854775807, so the text is
    // refused, while eighteen nines fit. A refusal also sets the output to 0, as the last check on
    // v shows.
    EXPECT_FALSE(mavro::DigitosParaInteiro("9999999999999999999", v));
    EXPECT_FALSE(mavro::DigitosParaInteiro("", v));
    EXPECT_EQ(v, 0);

    std::string d;
    // Fills each field with its own letter, A for field 1 up to P for field 16. A wrong offset
    // shows as a wrong letter and a wrong width as a wrong length.
    for (int c = 0; c < mavro::kCamposDadosUltimaReducao; ++c)
        d += std::string(static_cast<std::size_t>(mavro::LargurasDadosUltimaReducao[c]), static_cast<char>('A' + c));
    ASSERT_EQ(d.size(), 616u);
    EXPECT_EQ(mavro::CampoDadosUltimaReducao(d, 1), "AA");
    EXPECT_EQ(mavro::CampoDadosUltimaReducao(d, 14), "NNNNNN");
    EXPECT_EQ(mavro::CampoDadosUltimaReducao(d, 16), std::string(14, 'P'));
    // Fields are numbered from 1 to 16; numbers on either side give an empty text.
    EXPECT_EQ(mavro::CampoDadosUltimaReducao(d, 0), "");
    EXPECT_EQ(mavro::CampoDadosUltimaReducao(d, 17), "");
    // A reply cut short still yields what arrived: field 1 takes its two characters and field 2
    // the remaining "B". The separated form below keeps the commas of the missing fields, so the
    // columns stay in place.
    EXPECT_EQ(mavro::CampoDadosUltimaReducao("AAB", 2), "B");
    EXPECT_EQ(mavro::SeparaDadosUltimaReducao("AAB"), "AA,B,,,,,,,,,,,,,,");
}

}  // namespace
