// The pure rules of the device queries and table readers, and the simulated
// printer's answers to its indexed registers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "command_language/consultas.h"
#include "command_language/listas.h"
#include "tests/simulators/tabelas_kov.h"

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

// What a printer holds in its tables decides the answer to an indexed read.
TEST(TabelasKOV, RegistradoresIndexadosSeguemAsTabelas) {
    sim::RegistrosKOV r = sim::RegistrosKOV::Tipicos();  // rate 0, cash and card 3, non-fiscal 3, report 0, department 0
    // Amounts are given in cents and answered with four decimals: 1234 becomes 12,3400.
    r.DefineMoeda("TotalDiaMeioPagamento[3]", 1234);
    r.DefineInteiro("CON[3]", 7);
    r.DefineInteiro("CRZ", 2);
    r.DefineMoeda("VendaBrutaReducao[2]", 99);
    // Names match in any case, and the index [03] is the same as [3]. An index that fits but has
    // no table entry gets a code depending on the table: 8014 for payments, 8005 for rates and
    // non-fiscal totals, 8031 for departments, 8018 for reports. An empty index, or one out of
    // range such as rate 16, gets 8000. A register that exists but was not set, like CON[5],
    // answers zero.
    struct Caso {
        const char* comando;
        const char* parametros;
        std::string status, dados;
    } casos[] = {
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDiaMeioPagamento[3]\"", "0", "ValorMoeda=12,3400"},
        {"LEMOEDA", "NomeDadoMonetario=\"totaldiameiopagamento[03]\"", "0", "ValorMoeda=12,3400"},
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDocMeioPagamento[3]\"", "0", "ValorMoeda=0,0000"},
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDiaMeioPagamento[2]\"", "8014", ""},
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDiaValorAliquota[0]\"", "0", "ValorMoeda=0,0000"},
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDiaValorAliquota[1]\"", "8005", ""},
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDiaValorAliquota[16]\"", "8000", ""},
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDiaNaoFiscal[4]\"", "8005", ""},
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDiaNaoFiscal[]\"", "8000", ""},
        {"LEMOEDA", "NomeDadoMonetario=\"TotalDiaQuantidadeVendasDepartamento[1]\"", "8031", ""},
        {"LEMOEDA", "NomeDadoMonetario=\"VendaBrutaReducao[2]\"", "0", "ValorMoeda=0,9900"},
        {"LEMOEDA", "NomeDadoMonetario=\"VendaBrutaReducao[3]\"", "8000", ""},
        {"LEINTEIRO", "NomeInteiro=\"CON[3]\"", "0", "ValorInteiro=7"},
        {"LEINTEIRO", "NomeInteiro=\"CON[5]\"", "0", "ValorInteiro=0"},
        {"LEINTEIRO", "NomeInteiro=\"CER[0]\"", "0", "ValorInteiro=0"},
        {"LEINTEIRO", "NomeInteiro=\"CER[1]\"", "8018", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametros);
        sim::PacoteRecebidoKOV p;
        p.comando = c.comando;
        p.parametros = c.parametros;
        const auto res = sim::AtendeTabelasKOV(c.comando, p, r);
        // An empty result means the table code declines the read, which differs from answering
        // with an error status. The assertion also guards the dereferences that follow.
        ASSERT_TRUE(res.has_value());
        EXPECT_EQ(res->status, c.status);
        // Data is compared only for accepted reads; a refusal is judged by its status alone.
        if (c.status == "0") {
            EXPECT_EQ(res->dados, c.dados);
        }
    }
    // Names without an index, and other reads, are the printer's own.
    sim::PacoteRecebidoKOV p;
    p.parametros = "NomeDadoMonetario=\"GT\"";
    EXPECT_FALSE(sim::AtendeTabelasKOV("LEMOEDA", p, r).has_value());
    p.parametros = "NomeInteiro=\"CON[1]\"";
    // An indexed name is not enough: CON[1] is passed as an integer name, so the currency read
    // declines it.
    EXPECT_FALSE(sim::AtendeTabelasKOV("LEMOEDA", p, r).has_value());
    EXPECT_FALSE(sim::AtendeTabelasKOV("LETEXTO", p, r).has_value());

    // Fresh from the factory: every register at zero or blank, only cash.
    r.Esvazia();
    EXPECT_EQ(r.Inteiro("COO"), 0);
    EXPECT_EQ(r.Texto("NumeroSerieECF"), "");
    EXPECT_TRUE(r.Aliquotas().empty());
    // Asserted rather than expected because the next line dereferences begin(), which an empty
    // table would not allow.
    ASSERT_EQ(r.MeiosPagamento().size(), 1u);
    EXPECT_EQ(r.MeiosPagamento().begin()->first, -2);
    // Each value is filled with zeros on the left to its field's width: "1" becomes "01" and "ABC"
    // gets fifteen zeros to reach 18 characters. The final "00" is the start of the third field,
    // which was not supplied.
    EXPECT_EQ(sim::DadosReducaoKOV({"1", "ABC"}).substr(0, 22), "01000000000000000ABC" "00");
    EXPECT_EQ(sim::DadosReducaoKOV().size(), 616u);
}

}  // namespace
