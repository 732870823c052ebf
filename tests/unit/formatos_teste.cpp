/*
 * These tests fix the exact results of the text helpers: fixed-width fields, amounts, dates,
 * aligned lines, trimming, line splitting and number parsing. Each helper is called on its own,
 * with no library loaded and no state shared between calls. Most of the tables are about the
 * edges: empty text, text too long for its field, and a width of zero or less.
 */
#include "frame/formatos.h"

#include <gtest/gtest.h>

namespace mavro {
namespace {

// The zero filler drops what is not a digit and keeps the right end, while the blank filler keeps
// each character and the left end: "12.345-6" in 6 gives "123456" and "12.345".
TEST(Formatos, CamposDeLarguraFixa) {
    struct Caso {
        std::string texto;
        int largura;
        std::string zeros, espacos;
    } casos[] = {
        {"", 6, "000000", "      "},
        {"12.345-6", 6, "123456", "12.345"},
        {"1234567", 6, "234567", "123456"},
        {"12-3", 6, "000123", "12-3  "},
        {"abc", 3, "000", "abc"},
        {"123456", 6, "123456", "123456"},
        {"ABCDEF", 4, "0000", "ABCD"},
        {"AB", 4, "0000", "AB  "},
        {"99", 0, "", ""},
        {"99", -1, "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(PreencheZerosEsquerda(c.texto, c.largura), c.zeros) << c.texto << "/" << c.largura;
        EXPECT_EQ(PreencheEspacosDireita(c.texto, c.largura), c.espacos) << c.texto << "/" << c.largura;
    }
}

TEST(Formatos, DigitosEPosicoes) {
    EXPECT_EQ(ExtraiDigitos("R$ 1.234,56-x"), "123456");
    // Empty text counts as numeric, so a caller that needs a digit must check for emptiness
    // itself.
    EXPECT_TRUE(VerificaNumerico(""));
    EXPECT_TRUE(VerificaNumerico("0123"));
    EXPECT_FALSE(VerificaNumerico("1 "));
    EXPECT_EQ(RemoveZerosEsquerda("00120"), "120");
    EXPECT_EQ(RemoveZerosEsquerda("000"), "");
    EXPECT_EQ(CopiaDireita("ABCDE", 2), "DE");
    EXPECT_EQ(CopiaDireita("AB", 5), "AB");
    // Positions count from 1; one outside the text gives an empty string.
    EXPECT_EQ(ExtraiCaractere("ABC", 1), "A");
    EXPECT_EQ(ExtraiCaractere("ABC", 3), "C");
    EXPECT_EQ(ExtraiCaractere("ABC", 4), "");
    EXPECT_EQ(ExtraiCaractere("ABC", 0), "");
}

TEST(Formatos, ValoresEDatas) {
    // The digits are read as one number whose last two or three are decimals, so "1.234,56" is
    // 1234,56 or 123,456. A minus sign is lost with the other marks.
    struct Caso {
        std::string entrada, duas, tres;
    } casos[] = {
        {"1234", "12,34", "1,234"}, {"5", "0,05", "0,005"},     {"", "0,00", "0,000"},
        {"1.234,56", "1234,56", "123,456"}, {"000", "0,00", "0,000"}, {"-12", "0,12", "0,012"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(FormataValor2Casas(c.entrada), c.duas) << c.entrada;
        EXPECT_EQ(FormataValor3Casas(c.entrada), c.tres) << c.entrada;
    }
    // Short dates are filled with zeros on the left: "123" becomes 000123, read as 00/01/23 and
    // given the century 20. The calendar is not checked, so day 00 passes.
    struct CasoData {
        std::string entrada, data;
    } datas[] = {
        {"31/12/09", "31/12/2009"}, {"31/12/2009", "31/12/2009"}, {"1122009", "01/12/2009"},
        {"", "00/00/2000"},         {"123", "00/01/2023"},
    };
    for (const CasoData& c : datas) EXPECT_EQ(FormataData(c.entrada), c.data) << c.entrada;
}

TEST(Formatos, CompletaCasasDecimaisNuncaCorta) {
    struct Caso {
        int casas;
        std::string entrada, saida;
    } casos[] = {
        {3, "1,2", "1,200"}, {3, "1,2345", "1,2345"}, {2, "12", "12,00"},
        {2, "1.5", "1.50"},  {2, "1,5.5", "1,5.5"},  {2, "3,", "3,00"},
    };
    for (const Caso& c : casos) {
        std::string t = c.entrada;
        // The text is changed in place; a separator already there is kept, and a comma is added
        // when there is none.
        CompletaCasasDecimais(c.casas, t);
        EXPECT_EQ(t, c.saida) << c.entrada;
    }
}

TEST(Formatos, AlinhaEsquerdaDireita) {
    std::string l = AlinhaEsquerdaDireita("VALOR TOTAL DE ICMS", "12,34", 48);
    // 19 characters, 24 blanks and 5 characters make the 48 columns.
    EXPECT_EQ(l, "VALOR TOTAL DE ICMS" + std::string(24, ' ') + "12,34");
    EXPECT_EQ(AlinhaEsquerdaDireita("ABC", "DE", 5), "ABCDE");
    // Too long together: the line keeps its width, the value loses its left.
    EXPECT_EQ(AlinhaEsquerdaDireita("ABC", "12345", 6), "ABC345");
    // The left text alone is over the width, so it is cut and nothing of the value is left.
    EXPECT_EQ(AlinhaEsquerdaDireita("ABCDEFG", "1", 4), "ABCD");
}

TEST(Formatos, CaixaBrancosELinhas) {
    // The literal is split because "a1" would otherwise be read as part of the hex escape.
    EXPECT_EQ(Maiusculas("rj \xE7" "a1"), "RJ \xE7" "A1") << "only a to z change";
    EXPECT_EQ(SemBrancos(" \t x y \r\n"), "x y");
    EXPECT_EQ(SemBrancos("\x01 \x1f"), "");
    EXPECT_EQ(DivideLinhas("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // A line end at the very end opens no further line, while one at the start does give an empty
    // first line.
    EXPECT_EQ(DivideLinhas("\r\nb\r\n"), (std::vector<std::string>{"", "b"}));
    EXPECT_TRUE(DivideLinhas("").empty());
}

TEST(Formatos, NumerosDeTextoEPortas) {
    int v = 0;
    EXPECT_TRUE(TextoParaInteiro("-12", v));
    EXPECT_EQ(v, -12);
    // The whole text must be a number that fits an int; the last entry is made of digits but
    // overflows.
    for (const char* ruim : {"", "-", "1.5", " 1", "12a", "99999999999"})
        EXPECT_FALSE(TextoParaInteiro(ruim, v)) << ruim;
    // The number comes from the two characters after the first three, whatever those three are.
    // "COM123" gives 12, and "COM3:" gives 1 because "3:" is not a number.
    struct Caso {
        const char* porta;
        int numero;
    } casos[] = {{"COM10", 10}, {"COM3:", 1}, {"AUX7", 7}, {"COM", 1}, {"COM12", 12}, {"", 1},
                 {"COM123", 12}, {"COM 5", 5}, {"COM  ", 1}};
    for (const Caso& c : casos) EXPECT_EQ(NumeroPorta(c.porta), c.numero) << c.porta;
}

}  // namespace
}  // namespace mavro
