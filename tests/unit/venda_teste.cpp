// The parameter rules of the sale on the command-language printers.
#include "command_language/venda.h"

#include <gtest/gtest.h>

#include "command_language/valor_sem_aspas.h"

namespace mavro {
namespace {

// Runs each parameter rule against a small table and compares exact text, since the piece goes
// into the command as it stands. Failures print the input, so a broken row can be found without a
// debugger. The tests share no state and can run in any order.
TEST(Venda, PecaDaAliquota) {
    struct Caso {
        const char* aliquota;
        const char* peca;
        // Digits count as hundredths wherever the comma stands: 1800 and 18,00 both give 18,00,
        // but 5,5 is read as 55 and gives 0,55.
        bool percentual;
    } casos[] = {
        {"FF", "CodAliquota=-2", false},  {"ff", "CodAliquota=-2", false},  {"II", "CodAliquota=-3", false},
        {"NN", "CodAliquota=-4", false},  {"FS", "CodAliquota=-11", false}, {"NS", "CodAliquota=-13", false},
        {"is", "CodAliquota=-12", false}, {"T1", "CodAliquota=T1", false},  {"t1", "CodAliquota=t1", false},
        {"", "CodAliquota=", false},      {"1800", "PercentualAliquota=18,00", true},
        {"18,00", "PercentualAliquota=18,00", true}, {"5,5", "PercentualAliquota=0,55", true},
    };
    for (const Caso& c : casos) {
        // Starts at the opposite of the expected answer, so a PecaAliquota that forgot to write
        // the flag would fail in both directions.
        bool p = !c.percentual;
        EXPECT_EQ(PecaAliquota(c.aliquota, p), c.peca) << c.aliquota;
        EXPECT_EQ(p, c.percentual) << c.aliquota;
    }
}

TEST(Venda, FormasDosNumeros) {
    struct Caso {
        const char* entrada;
        const char* tres;
        const char* duas;
    } casos[] = {{"2", "2,000", "2,00"}, {"1,5", "1,500", "1,50"}, {"1.5", "1,500", "1,50"},
                 {"10", "10,000", "10,00"}, {"0,5", "0,500", "0,50"}, {"3", "3,000", "3,00"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(Decimal3(c.entrada), c.tres) << c.entrada;
        EXPECT_EQ(Decimal2(c.entrada), c.duas) << c.entrada;
    }
    // Zero here also covers text with no number in it and the thirteen-digit 1000000000000, so a
    // true result does not prove that the text was a written zero.
    for (const char* zero : {"0", "0,00", "", "abc", "000000000000", "1000000000000"})
        EXPECT_TRUE(ValorZero(zero)) << zero;
    for (const char* naoZero : {"1", "0,01", "1,5"}) EXPECT_FALSE(ValorZero(naoZero)) << naoZero;
}

TEST(Venda, LinhaDaUnidade) {
    EXPECT_EQ(LinhaUnidade("KG"), "Peso (KG)    X    Preco(R$/KG)            Valor");
    // 9 + 4 + 1 + 4 + 12 + 12 + 5 = 47 characters; the blank after Peso gives it the width of
    // Litro and Metro.
    EXPECT_EQ(LinhaUnidade("KG").size(), 47u);
    EXPECT_EQ(LinhaUnidade("LT"), "Litro(LT)    X    Preco(R$/LT)            Valor");
    EXPECT_EQ(LinhaUnidade("M2"), "Metro(M2)    X    Preco(R$/M2)            Valor");
    // The unit is matched by case: kg gets no name in front, and the text is still used as given.
    EXPECT_EQ(LinhaUnidade("kg"), "(kg)    X    Preco(R$/kg)            Valor");
    EXPECT_EQ(LinhaUnidade(""), "()    X    Preco(R$/)            Valor");
}

TEST(Venda, MeioDePagamento) {
    struct Caso {
        const char* forma;
        const char* peca;
    } casos[] = {{"dinheiro", "CodMeioPagamento=-2"}, {"  Dinheiro ", "CodMeioPagamento=-2"},
                 {"-2", "CodMeioPagamento=-2"},       {"3", "CodMeioPagamento=3"},
                 {"", "CodMeioPagamento="},           {"Cartao", "NomeMeioPagamento=\"Cartao\""},
                 {" 3", "NomeMeioPagamento=\" 3\""},  {"Vale \"X\"", "NomeMeioPagamento=\"Vale \\x22X\\x22\""}};
    // Blanks and case are forgiven for the word dinheiro only: " 3" is no longer a number and
    // becomes a name with its blank kept. A quote inside a name turns into \x22, which keeps it
    // from closing the quoted value.
    for (const Caso& c : casos) EXPECT_EQ(PecaMeioPagamento(c.forma), c.peca) << c.forma;
}

TEST(Venda, ValorSemAspasSoRecusaOQueMudaOComando) {
    // As given: the printer judges them.
    for (const char* vai : {"", "T1", "t1", "01", "ff", "-1", "007", "R$5", "10,00", "1.5", "A1", ",", "x",
                            "\xE7\xE3o", "#01/12/2026#", "1\\n"})
        EXPECT_TRUE(ValorSemAspasAceito(vai)) << vai;
    // A character that changes the command's structure.
    for (const char* recusado : {"T ", " 1", "1 2", "1;", ";", "{1", "1}", "1\"", "Cancelar=true", "1\t", "1\r",
                                 "1\n", "\x01", "1\x7F"})
        EXPECT_FALSE(ValorSemAspasAceito(recusado)) << recusado;
    // One refused value is enough to refuse the whole set.
    EXPECT_TRUE(ValoresSemAspasAceitos(std::string("T1"), std::string("3")));
    EXPECT_FALSE(ValoresSemAspasAceitos(std::string("T1"), std::string("3;X")));
}

}  // namespace
}  // namespace mavro
