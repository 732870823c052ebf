#include "frame/estado.h"

#include <gtest/gtest.h>

#include "frame/formatos.h"

#include <cstring>
#include <functional>

#include "frame/configuracao.h"
#include "library/biblioteca.h"
#include "tests/support/ambiente.h"

namespace mavro {
namespace {

// A loaded library in a fresh host folder; the Path folder is C:\pdv\.
class Estado_ : public ::testing::Test {
protected:
    // The text given lands inside [Sistema], after Path, so it must be whole lines of that section
    // ending in CR LF. The INI is written first because the initialisation is what picks up its
    // settings.
    void Carrega(const std::string& sistema) {
        amb.EscreveIni("[Sistema]\r\nPath=C:\\pdv\\\r\n" + sistema);
        InicializaBiblioteca();
    }
    std::string Retorno() { return amb.LeArquivo("C:\\pdv\\RETORNO.TXT"); }
    suporte::AmbienteTeste amb;
};

TEST_F(Estado_, EscritoresDaPrimeiraSaidaReescrevemRetornoTxt) {
    Carrega("");
    // Zeros takes the digits and keeps the right end, so "1234567" in 6 gives "234567"; blanks
    // keeps the left end, so "ABCDEF" in 4 gives "ABCD".
    struct Caso {
        std::string retorno;
        int tipo;  // 0 as is, 1 zeros, 2 blanks
        int largura;
        std::string esperado;
    } casos[] = {
        {"", 1, 6, "000000"},      {"12.345-6", 1, 6, "123456"}, {"1234567", 1, 6, "234567"},
        {"ABCDEF", 2, 4, "ABCD"},  {"AB", 2, 4, "AB  "},         {"texto livre", 0, 0, "texto livre"},
        {"", 0, 0, ""},
    };
    for (const Caso& c : casos) {
        char buffer[64];
        // The buffer starts full of 'x', so a writer that left out the final zero byte would fail
        // the comparison.
        std::memset(buffer, 'x', sizeof buffer);
        Estado().Retorno = c.retorno;
        SaidaTexto saida(buffer);
        if (c.tipo == 0) CopiaRetorno(saida);
        if (c.tipo == 1) CopiaRetornoZeros(c.largura, saida);
        if (c.tipo == 2) CopiaRetornoEspacos(c.largura, saida);
        EXPECT_STREQ(buffer, c.esperado.c_str());
        EXPECT_EQ(Estado().Retorno, c.esperado) << "the filling writers change Retorno itself";
        // Equality with one line shows that the file is replaced by each call, not added to.
        EXPECT_EQ(Retorno(), c.esperado + "\r\n");
    }
}

TEST_F(Estado_, SegundaSaidaNaoTocaRetornoTxt) {
    Carrega("");
    Estado().Retorno = "primeira";
    char b1[32];
    CopiaRetorno(SaidaTexto(b1));
    char b2[32];
    // The digits of "12-3" are 123, filled to six as "000123".
    Estado().Retorno2 = "12-3";
    CopiaRetorno2Zeros(6, SaidaTexto(b2));
    EXPECT_STREQ(b2, "000123");
    Estado().Retorno2 = "AB";
    CopiaRetorno2Espacos(4, SaidaTexto(b2));
    EXPECT_STREQ(b2, "AB  ");
    Estado().Retorno2 = "como esta";
    CopiaRetorno2(SaidaTexto(b2));
    EXPECT_STREQ(b2, "como esta");
    EXPECT_EQ(Retorno(), "primeira\r\n");
}

TEST_F(Estado_, BufferNuloESemPastaNaoFalham) {
    amb.EscreveIni("[Sistema]\r\nPath=C:\\nao\\existe\r\n");
    InicializaBiblioteca();
    Estado().Retorno = "123";
    CopiaRetorno(SaidaTexto(nullptr));
    CopiaRetornoZeros(6, SaidaTexto(nullptr));
    CopiaRetorno2(SaidaTexto(nullptr));
    char b[16];
    // The call for six zeros had no buffer to fill, yet it turned Retorno from "123" into
    // "000123"; cut to five from the left, that gives "00012".
    CopiaRetornoEspacos(5, SaidaTexto(b));
    EXPECT_STREQ(b, "00012");
}

TEST_F(Estado_, Reportadores) {
    Carrega("Homologar=1\r\n");
    Estado().ACK = 7;
    Estado().ST1 = 8;
    Estado().ST2 = 9;
    Estado().Retorno = "antes";
    Estado().Retorno2 = "segundo";
    EXPECT_EQ(ReportaNaoImplementado(" Mavro_LeituraX"), 0);
    EXPECT_EQ(Estado().CodigoErro, -3);
    EXPECT_EQ(Estado().MensagemErro, "Nao Implementado: Mavro_LeituraX");
    // This report empties Retorno but leaves Retorno2 and the three status bytes alone: 7 + 8 + 9
    // is still 24.
    EXPECT_EQ(Estado().Retorno, "");
    EXPECT_EQ(Estado().Retorno2, "segundo");
    EXPECT_EQ(Estado().ACK + Estado().ST1 + Estado().ST2, 24);

    char b[16] = "";
    CopiaRetorno(SaidaTexto(b));
    // An empty Retorno still rewrites the file, as a bare line end.
    EXPECT_EQ(Retorno(), "\r\n");

    Estado().Retorno = "fica";
    EXPECT_EQ(ReportaComandoInexistente("Mavro_VerificaFormasPagamento"), 0);
    EXPECT_EQ(Estado().CodigoErro, -2);
    EXPECT_EQ(Estado().MensagemErro,
              "Comando Inexistente para este modelo:Mavro_VerificaFormasPagamento");
    // Unlike the report before it, this one sets the status bytes to 6, 4 and 1 and keeps Retorno.
    EXPECT_EQ(Estado().ACK, 6);
    EXPECT_EQ(Estado().ST1, 4);
    EXPECT_EQ(Estado().ST2, 1);
    EXPECT_EQ(Estado().Retorno, "fica");

    EXPECT_EQ(LimpaUltimoErro(), 1);
    EXPECT_EQ(Estado().CodigoErro, 0);
    EXPECT_EQ(Estado().MensagemErro, "");
    // Clearing resets the code, the message and ST2; ST1 keeps the 4 of the last report.
    EXPECT_EQ(Estado().ST2, 0);
    EXPECT_EQ(Estado().ST1, 4);

    std::string log = amb.LeArquivo("C:\\pdv\\LOG.DAT");
    EXPECT_NE(log.find("=>---[Nao Implementado: Mavro_LeituraX]---\r\n"), std::string::npos);
    EXPECT_NE(log.find("=>LenParm=0\r\n"), std::string::npos);
    EXPECT_NE(log.find("=>---[Comando Inexistente para este modelo:Mavro_VerificaFormasPagamento]---\r\n"),
              std::string::npos);
}

TEST_F(Estado_, LenParmContaOTextoJaNoBuffer) {
    Carrega("Homologar=1\r\n");
    char b[32] = "abcde";
    Estado().Retorno = "x";
    // The length logged is that of "abcde", read before the copy, not that of the one-byte
    // Retorno.
    CopiaRetorno(SaidaTexto(b));
    EXPECT_NE(amb.LeArquivo("C:\\pdv\\LOG.DAT").find("=>LenParm=5\r\n"), std::string::npos);
}

TEST_F(Estado_, LogDasDuasFormas) {
    Carrega("Homologar=1\r\n");
    // The length is given so that the string is built from exactly 30 bytes: 7 + 8 + 2 + 4 + 1 + 7
    // + 1. The line break in the middle matters for the count of lines below.
    const std::string linha = std::string("pacote {1;X;;3}\r\ncom \x01 bytes \xE7", 30);
    GravaLog(linha);
    GravaLogVersao();
    GravaLog("");
    std::string log = amb.LeArquivo("C:\\pdv\\LOG.DAT");
    // dd/mm/yyyy hh:mm:ss=>message
    ASSERT_GE(log.size(), 21u);
    EXPECT_EQ(log[2], '/');
    EXPECT_EQ(log[10], ' ');
    EXPECT_EQ(log.substr(19, 2), "=>");
    EXPECT_NE(log.find("=>" + linha + "\r\n"), std::string::npos);
    EXPECT_NE(log.find("=>---------------[1.0.0.2]------------\r\n"), std::string::npos);

    std::vector<std::string> homol = mavro::DivideLinhas(amb.LeArquivo("C:\\pdv\\HOMOL.DAT"));
    // Three calls give three lines although the first message holds a CR LF, because this file
    // stores each line encoded.
    ASSERT_EQ(homol.size(), 3u);
    std::string claro = suporte::DecodificaHomol(homol[0]).value_or("");
    std::size_t sep = claro.find("**");
    ASSERT_NE(sep, std::string::npos);
    EXPECT_EQ(claro.substr(sep + 2), linha);
    // What stands before "**" depends on the clock, so only the presence of a digit is checked.
    EXPECT_NE(claro.substr(0, sep).find_first_of("0123456789"), std::string::npos);
    claro = suporte::DecodificaHomol(homol[2]).value_or("?");
    EXPECT_EQ(claro.substr(claro.find("**")), "**");
}

TEST_F(Estado_, SemHomologarNenhumArquivoDeLog) {
    Carrega("Homologar=0\r\n");
    GravaLog("nada");
    ReportaNaoImplementado(" X");
    char b[8];
    CopiaRetorno(SaidaTexto(b));
    EXPECT_FALSE(amb.Existe("C:\\pdv\\LOG.DAT"));
    EXPECT_FALSE(amb.Existe("C:\\pdv\\HOMOL.DAT"));
}

TEST(Homologacao, EmbaralhaQuatroDigitosPorByteComMascaraImpar) {
    std::string linha;
    for (int c = 0; c < 256; ++c) linha += static_cast<char>(c);
    for (int volta = 0; volta < 20; ++volta) {
        // Each byte becomes four hex digits, the masked byte and then its mask: 0x41 under mask
        // 0x03 gives "4203", and 0x42 xor 0x03 is 0x41 again. An odd mask is not zero, so no byte
        // stays as it was. Checking these properties holds for whichever mask is used.
        std::string e = EmbaralhaLinhaHomol(linha);
        ASSERT_EQ(e.size(), 4 * linha.size());
        for (std::size_t i = 0; i < linha.size(); ++i) {
            unsigned a = std::stoul(e.substr(4 * i, 2), nullptr, 16);
            unsigned m = std::stoul(e.substr(4 * i + 2, 2), nullptr, 16);
            ASSERT_EQ(m % 2, 1u);
            ASSERT_EQ(static_cast<unsigned char>(a ^ m), static_cast<unsigned char>(linha[i]));
        }
        EXPECT_EQ(e.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    EXPECT_EQ(EmbaralhaLinhaHomol(""), "");
}

TEST(Homologacao, SegundosDoDiaEHex) {
    EXPECT_EQ(SegundosDoDia(0, 0, 0, 0, ','), "0");
    // 10 x 3600 + 30 x 60 + 45 = 37845. The separator and the milliseconds appear only when the
    // milliseconds are not zero.
    EXPECT_EQ(SegundosDoDia(10, 30, 45, 0, ','), "37845");
    EXPECT_EQ(SegundosDoDia(10, 30, 45, 125, ','), "37845,125");
    EXPECT_EQ(ConverteTextoHex("AB"), "41 42 ");
    // The length is needed because the literal begins with a zero byte.
    EXPECT_EQ(ConverteTextoHex(std::string("\x00\xff", 2)), "00 FF ");
    EXPECT_EQ(ConverteTextoHex(""), "");
}

// The output's maximum holds whatever the text: a message is cut to it, a
// datum emptied with the excess recorded.
TEST_F(Estado_, SaidaLimitadaNuncaPassaDoSeuTamanho) {
    Carrega("");
    struct Caso {
        Excesso excesso;
        std::string texto, esperado;
        bool excedeu;
    } casos[] = {
        {Excesso::Falha, "1234567", "1234567", false}, {Excesso::Falha, "12345678", "", true},
        {Excesso::Corta, "12345678", "1234567", false}, {Excesso::Corta, "", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        char b[16];
        std::memset(b, 'x', sizeof b);
        bool excedeu = false;
        Estado().Retorno = c.texto;
        CopiaRetorno(SaidaTexto(b, 8, c.excesso, &excedeu));
        EXPECT_STREQ(b, c.esperado.c_str());
        EXPECT_EQ(b[8], 'x');
        EXPECT_EQ(excedeu, c.excedeu);
        EXPECT_EQ(Retorno(), c.esperado + "\r\n") << "RETORNO.TXT holds what the buffer got";
    }
}

TEST(CaminhoParaMensagem, PosixComBarrasDoSistemaWindowsComoEscrito) {
    EXPECT_EQ(CaminhoParaMensagem("/home/pdv/RFDTEMP\\SINT.TXT"), "/home/pdv/RFDTEMP/SINT.TXT");
    EXPECT_EQ(CaminhoParaMensagem("C:\\sintt\\SINT.TXT"), "C:\\sintt\\SINT.TXT");
    EXPECT_EQ(CaminhoParaMensagem("RFD\\x.txt"), "RFD\\x.txt");
    EXPECT_EQ(CaminhoParaMensagem(""), "");
}

}  // namespace
}  // namespace mavro
