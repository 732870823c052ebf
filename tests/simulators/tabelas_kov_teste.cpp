// The simulated printer's answers to its indexed registers.
#include "tests/simulators/tabelas_kov.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What a printer holds in its tables decides the answer to an indexed read.
TEST(TabelasKOV, RegistradoresIndexadosSeguemAsTabelas) {
    sim::RegistrosKOV r = sim::RegistrosKOV::Tipicos();  // rate 0, cash and card 3, non-fiscal 3, report 0, department 0
    // Money is given in hundredths and answered with four decimals: 1234 reads back as 12,3400,
    // and the 99 below as 0,9900.
    r.DefineMoeda("TotalDiaMeioPagamento[3]", 1234);
    r.DefineInteiro("CON[3]", 7);
    // Sets the limit for the reduction reads: with CRZ at 2, index 2 is answered and index 3 gets
    // 8000.
    r.DefineInteiro("CRZ", 2);
    r.DefineMoeda("VendaBrutaReducao[2]", 99);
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
        // The rows share the same checks, so the trace tells which read failed.
        SCOPED_TRACE(c.parametros);
        sim::PacoteRecebidoKOV p;
        p.comando = c.comando;
        p.parametros = c.parametros;
        const auto res = sim::AtendeTabelasKOV(c.comando, p, r);
        // ASSERT, not EXPECT: the lines below dereference the optional, so an unanswered read has
        // to end the test here.
        ASSERT_TRUE(res.has_value());
        EXPECT_EQ(res->status, c.status);
        // An error row is judged by its status alone; its empty data is not compared.
        if (c.status == "0") {
            EXPECT_EQ(res->dados, c.dados);
        }
    }
    // Names without an index, and other reads, are the printer's own.
    sim::PacoteRecebidoKOV p;
    p.parametros = "NomeDadoMonetario=\"GT\"";
    EXPECT_FALSE(sim::AtendeTabelasKOV("LEMOEDA", p, r).has_value());
    // CON is an integer register, so asking for it as money gets no answer; the same packet then
    // goes out under LETEXTO.
    p.parametros = "NomeInteiro=\"CON[1]\"";
    EXPECT_FALSE(sim::AtendeTabelasKOV("LEMOEDA", p, r).has_value());
    EXPECT_FALSE(sim::AtendeTabelasKOV("LETEXTO", p, r).has_value());

    // Fresh from the factory: every register at zero or blank, only cash.
    r.Esvazia();
    EXPECT_EQ(r.Inteiro("COO"), 0);
    EXPECT_EQ(r.Texto("NumeroSerieECF"), "");
    EXPECT_TRUE(r.Aliquotas().empty());
    // The size is asserted first because begin() of an empty table could not be dereferenced.
    ASSERT_EQ(r.MeiosPagamento().size(), 1u);
    // Cash sits under key -2, outside the indexes 0-14.
    EXPECT_EQ(r.MeiosPagamento().begin()->first, -2);
    // "1" ends at character 2 and "ABC" at character 20, so the first two widths are 2 and 18; the
    // last "00" comes from the missing third field.
    EXPECT_EQ(sim::DadosReducaoKOV({"1", "ABC"}).substr(0, 22), "01000000000000000ABC" "00");
    EXPECT_EQ(sim::DadosReducaoKOV().size(), 616u);
}

}  // namespace
