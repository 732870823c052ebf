// The parameter texts of the non-fiscal documents, the programming, the
// cheque, the authentication and the barcodes, and the first-failure rule.
#include <gtest/gtest.h>

#include <vector>

#include "command_language/cheque.h"
#include "command_language/nao_fiscal.h"
#include "command_language/programacao.h"
#include "frame/estado.h"

namespace mavro {
namespace {

// 1 and -2 are sent as payment codes without quotes, while other texts, even "-3", are sent as
// quoted names. Empty parts are left out. The blank before Valor and COO is always written, so the
// text starts with one when there is no payment form. The value is in cents, 2500 giving 25,00,
// and a quote inside a name is sent as the four characters \x22.
TEST(Documentos, AberturaDoVinculado) {
    struct Caso {
        const char *forma, *valor, *coo, *parametros;
    } casos[] = {
        {"1", "2500", "", "CodMeioPagamento=1 Valor = 25,00"},
        {"-2", "", "", "CodMeioPagamento=-2"},
        {"Cartao", "1000", "45", "NomeMeioPagamento=\"Cartao\" Valor = 10,00 COO = 45"},
        {"DINHEIRO", "", "", "NomeMeioPagamento=\"DINHEIRO\""},
        {"-3", "", "", "NomeMeioPagamento=\"-3\""},
        {"", "500", "", " Valor = 5,00"},
        {"", "", "7", " COO = 7"},
        {"", "", "", ""},
        {"A\"B", "", "", "NomeMeioPagamento=\"A\\x22B\""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ParametrosCreditoDebito(c.forma, c.valor, c.coo), c.parametros) << c.forma << "|" << c.valor;
}

// Only a result other than 1 counts, and only the first; its code may be 0.
TEST(Documentos, PrimeiraFalha) {
    struct Passo {
        std::int32_t resultado, codigo;
        const char* mensagem;
    };
    // In the third case the first failure has code 0, so code 0 cannot be the sign that nothing
    // has failed yet. In the last one the step's -5 remains as the error code, but the overall
    // result becomes 0.
    struct Caso {
        const char* descricao;
        std::vector<Passo> passos;
        std::int32_t resultado, codigo;
        const char* mensagem;
    } casos[] = {
        {"nenhuma falha", {{1, 0, ""}, {1, 0, ""}}, 1, 0, ""},
        {"a primeira fica", {{1, 0, ""}, {0, 1001, "A - B"}, {0, 8014, "C - D"}, {1, 0, ""}}, 0, 1001, "A - B"},
        {"falha de codigo zero", {{0, 0, "E - F"}, {0, 8014, "C - D"}}, 0, 0, "E - F"},
        {"porta que nao abre", {{-5, -5, "Erro Abertura Porta Serial"}, {1, 0, ""}}, 0, -5,
         "Erro Abertura Porta Serial"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        ReiniciaEstado();
        IniciaPrimeiroErro();
        for (const Passo& p : c.passos) {
            // Imitates a command: the status is set first, because RegistraPrimeiroErro receives
            // only the result and takes code and message from the shared state.
            Estado().CodigoErro = p.codigo;
            Estado().MensagemErro = p.mensagem;
            RegistraPrimeiroErro(p.resultado);
        }
        // By now the state holds the last step's status, often a success. This call must put the
        // first failure back before returning, so the two checks on the state have to follow it.
        EXPECT_EQ(ResultadoPrimeiroErro(1), c.resultado);
        EXPECT_EQ(Estado().CodigoErro, c.codigo);
        EXPECT_EQ(Estado().MensagemErro, c.mensagem);
    }
    // The state is global, so the last case's error is wiped here instead of being carried into
    // later tests.
    ReiniciaEstado();
}

// Digits without a comma are hundredths, so "1800" gives 18,00 and "7" gives 0,07; a text with a
// comma passes unchanged. Any nonzero last argument, -1 included, adds the AliquotaICMS part, and
// 0 leaves it out.
TEST(Documentos, AliquotaProgramada) {
    EXPECT_EQ(ParametrosAliquota("5", "1800", 1), "CodAliquotaProgramavel=5 PercentualAliquota=18,00 AliquotaICMS = false");
    EXPECT_EQ(ParametrosAliquota("5", "18,00", -1), "CodAliquotaProgramavel=5 PercentualAliquota=18,00 AliquotaICMS = false");
    EXPECT_EQ(ParametrosAliquota("0", "7", 0), "CodAliquotaProgramavel=0 PercentualAliquota=0,07");
}

TEST(Documentos, RelatorioDeConfiguracao) {
    ConfiguracaoImpressa c;
    c.numeroSerie = "MV0000000000001";
    c.versao = "01.00.08";
    c.data = "50110";  // DDMMYY missing its leading zero
    // Padded on the left like the date, so it is printed as 09:30:00.
    c.hora = "93000";
    c.loja = "1";
    c.caixa = "12";
    c.simbolo = "R$";
    c.truncamento = "1";
    c.flags = 4 | 32;
    const std::string t = TextoConfiguracoes(c);
    // The report is ten lines of 48 characters with no line breaks between them, so each line is
    // found by its offset, i * 48.
    ASSERT_EQ(t.size(), 480u);
    // Labels stand at the left and values at the right edge. The first line has 12 characters of
    // label, 21 blanks and 15 of serial number, 48 in all.
    const std::string linhas[] = {
        "NumeroSerie:" + std::string(21, ' ') + "MV0000000000001",
        "Versao Software Basico:" + std::string(17, ' ') + "01.00.08",
        "Data ECF:" + std::string(29, ' ') + "05/01/2010",
        "Hora ECF:" + std::string(31, ' ') + "09:30:00",
        "Loja:" + std::string(40, ' ') + "001",
        "ECF:" + std::string(41, ' ') + "012",
        "Simbolo Moeda:" + std::string(32, ' ') + "R$",
        "Metodo Arredondamento:" + std::string(15, ' ') + "Truncamento",
        "Horario de Verao?" + std::string(28, ' ') + "SIM",
        "Houve Reducao Z?" + std::string(29, ' ') + "NAO",
    };
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(t.substr(i * 48, 48), linhas[i]) << i;

    // Rounding, the reduction flag, and a value too long for its line.
    c.truncamento = "0";
    c.flags = 8;
    c.numeroSerie = std::string(40, 'X') + "FIM";
    const std::string u = TextoConfiguracoes(c);
    ASSERT_EQ(u.size(), 480u);
    // The label takes 12 places and leaves 36 for a value of 43. The value loses its beginning and
    // keeps its end, "FIM".
    EXPECT_EQ(u.substr(0, 48), "NumeroSerie:" + std::string(33, 'X') + "FIM");
    EXPECT_EQ(u.substr(7 * 48, 48), "Metodo Arredondamento:" + std::string(12, ' ') + "Arredondamento");
    EXPECT_EQ(u.substr(8 * 48 + 45, 3), "NAO");
    EXPECT_EQ(u.substr(9 * 48 + 45, 3), "SIM");
}

TEST(Documentos, PecasDoCheque) {
    const std::string cem = std::string(80, 'a') + std::string(20, 'b');
    struct Caso {
        const char* descricao;
        std::string valor, favorecido, cidade, data, mensagem, parametros;
    } casos[] = {
        {"simples", "12345", "JOAO", "SAO PAULO", "311209", "Pagar",
         "Cidade=\"SAO PAULO\" Data=#31/12/2009# Favorecido=\"JOAO\" Valor=123,45 MensagemDocLinha1 =\"Pagar\""},
        {"cidade cortada em 27 e depois aparada", "1", "  ANA  ", std::string(26, 'C') + " RESTO", "31/12/2009", "",
         "Cidade=\"" + std::string(26, 'C') + "\" Data=#31/12/2009# Favorecido=\"ANA\" Valor=0,01"},
        {"favorecido cortado em 45", "100", std::string(50, 'F'), "X", "", " ",
         "Cidade=\"X\" Data=#00/00/2000# Favorecido=\"" + std::string(45, 'F') + "\" Valor=1,00"},
        {"aspas nos textos", "100", "A\"B", "C\"D", "010110", "E\"F",
         "Cidade=\"C\\x22D\" Data=#01/01/2010# Favorecido=\"A\\x22B\" Valor=1,00 MensagemDocLinha1 =\"E\\x22F\""},
        {"mensagem de cem", "100", "F", "C", "010110", cem,
         "Cidade=\"C\" Data=#01/01/2010# Favorecido=\"F\" Valor=1,00 MensagemDocLinha1 =\"" + std::string(80, 'a') +
             "\" MensagemDocLinha2 =\"" + std::string(20, 'b') + "\""},
        {"mensagem de oitenta", "100", "F", "C", "010110", std::string(80, 'm'),
         "Cidade=\"C\" Data=#01/01/2010# Favorecido=\"F\" Valor=1,00 MensagemDocLinha1 =\"" + std::string(80, 'm') + "\""},
        {"brancos na frente nao perdem o fim", "100", "F", "C", "010110", std::string(5, ' ') + std::string(78, 'z'),
         "Cidade=\"C\" Data=#01/01/2010# Favorecido=\"F\" Valor=1,00 MensagemDocLinha1 =\"" + std::string(5, ' ') +
             std::string(75, 'z') + "\" MensagemDocLinha2 =\"zzz\""},
        {"segunda linha so de brancos", "100", "F", "C", "010110", std::string(80, 'm') + "   ",
         "Cidade=\"C\" Data=#01/01/2010# Favorecido=\"F\" Valor=1,00 MensagemDocLinha1 =\"" + std::string(80, 'm') + "\""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ParametrosCheque(c.valor, c.favorecido, c.cidade, c.data, c.mensagem), c.parametros) << c.descricao;
}

// The fifteen values are matched to the keys by position, and an empty one adds nothing to the
// text.
TEST(Documentos, PosicoesDoCheque) {
    std::vector<std::string> v(15);
    std::string p;
    ASSERT_TRUE(ParametrosPosicao(v, p));
    EXPECT_EQ(p, "");
    // In the key table's order, whatever the file's; the year counts from 40.
    struct Ano {
        // Only a year position above 40 is reduced by 40: 45 becomes 5, while 40 itself, 0 and -3
        // go unchanged. A text that is no number is sent as 0.
        const char *valor, *enviado;
    } anos[] = {{"45", "5"}, {"40", "40"}, {"abc", "0"}, {"-3", "-3"}, {"0", "0"}};
    for (const Ano& a : anos) {
        v[0] = a.valor;
        ASSERT_TRUE(ParametrosPosicao(v, p));
        EXPECT_EQ(p, std::string(" HPosAno=") + a.enviado) << a.valor;
    }
    // Gives the slots 41 to 55, all different, so a swapped key would show. Only the first, the
    // year, is reduced, from 41 to 1.
    for (std::size_t i = 0; i < 15; ++i) v[i] = std::to_string(i + 41);
    ASSERT_TRUE(ParametrosPosicao(v, p));
    EXPECT_EQ(p, " HPosAno=1 HPosCidade=42 HPosDia=43 HPosExtensoLinha1=44 HPosExtensoLinha2=45 HPosFavorecido=46"
                 " HPosMes=47 HPosMsgLinha1=48 HPosValor=49 VPosCidade=50 VPosExtensoLinha1=51"
                 " VPosExtensoLinha2=52 VPosFavorecido=53 VPosMsgLinha1=54 VPosValor=55");
    // Any other value goes as it is, unless it would add parameters.
    v.assign(15, "");
    v[5] = "1,5";
    ASSERT_TRUE(ParametrosPosicao(v, p));
    EXPECT_EQ(p, " HPosFavorecido=1,5");
    // Each text holds a character that could end the value or begin another parameter: a blank, a
    // semicolon, a brace, a quote or a tab. The whole set is then refused.
    for (const char* ruim : {"10 Valor=999,99", "1;2", "3}", "4\"", "5\t"}) {
        std::vector<std::string> w(15);
        w[14] = ruim;
        EXPECT_FALSE(ParametrosPosicao(w, p)) << ruim;
    }
}

// The count is held between 0 and 9: "12" gives 9 and "-1" gives 0. An empty or non-numeric text
// gives the maximum, not zero.
TEST(Documentos, AvancosDaAutenticacao) {
    struct Caso {
        const char* linhas;
        int avancos;
    } casos[] = {{"3", 3}, {"9", 9}, {"12", 9}, {"", 9}, {"x", 9}, {"0", 0}, {"-1", 0}, {"+2", 2}};
    for (const Caso& c : casos) EXPECT_EQ(AvancosAutenticacao(c.linhas), c.avancos) << c.linhas;
}

TEST(Documentos, AparenciaDoCodigoDeBarras) {
    std::string t;
    // The arguments start with height and then width, but the text sends width first: 3 appears as
    // \x03 ahead of 162 as \xA2. The bytes are written out as escape text, not as raw characters.
    ASSERT_TRUE(ParametrosConfiguraCodigoBarras(162, 3, 2, 0, t));
    EXPECT_EQ(t, "\\x1Dw\\x03\\x1Dh\\xA2\\x1DH\\x02\\x1Df\\x00");
    ASSERT_TRUE(ParametrosConfiguraCodigoBarras(255, 0, 255, 1, t));
    EXPECT_EQ(t, "\\x1Dw\\x00\\x1Dh\\xFF\\x1DH\\xFF\\x1Df\\x01");
    struct Caso {
        // Each row has one value that does not fit in a byte, so all four arguments are checked.
        // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit
        // in an int.
        std::int32_t altura, largura, posicao, fonte;
    } foraDoByte[] = {{256, 3, 2, 0}, {162, -1, 2, 0}, {162, 3, 300, 0}, {162, 3, 2, -2147483647 - 1}};
    for (const Caso& c : foraDoByte) {
        // A refusal must leave the output text as it was, with no half-built sequence in it.
        t = "intocado";
        EXPECT_FALSE(ParametrosConfiguraCodigoBarras(c.altura, c.largura, c.posicao, c.fonte, t));
        EXPECT_EQ(t, "intocado");
    }
}

}  // namespace
}  // namespace mavro
