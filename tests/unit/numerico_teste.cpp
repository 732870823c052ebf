// Pure rules of the numeric-code printers: the frame, the time-outs, the
// reply decoding, the error table and the field forms of the commands.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "frame/estado.h"
#include "library/membros.h"
#include "legacy/numeric_code/operacoes_720.h"
#include "legacy/numeric_code/transceptor_720.h"

namespace mavro::quadro {

// Every export whose dispatch reaches families 1 and 2 has a member there or
// a row of the family's absent operations, so none falls to the frame's
// fallback.
template <class L>
constexpr bool ServeNumerico() {
    return L::variante == Variante::Completo || L::variante == Variante::SemBinario;
}
#define MV_CONFERE_Despacho(nome, args, v, r, s)                                               \
    static_assert(!ServeNumerico<Linha_##nome>() || Membro<Linha_##nome, Familia::Numerico>::existe ||  \
                      Ausente<Linha_##nome, Familia::Numerico>::existe,                                \
                  "no numeric-code member or absent row: " #nome);
#define MV_CONFERE_Propria(nome, args, v, r, s)
#define MV_CONFERE_SegundoNome(nome, args, v, r, s)
#define MV_EXPORTA(nome, args, despacho, reserva, saidas) \
    MV_POR_CLASSE(MV_CONFERE_, despacho)(nome, args, despacho, reserva, saidas)
#include "frame/tabela_exportacoes.h"
#undef MV_EXPORTA
MV_CONFERE_Despacho(Mavro_RelatorioGerencial, (), , , )
MV_CONFERE_Despacho(Mavro_AbreCupom, (), , , )
MV_CONFERE_Despacho(Mavro_AbreCupomMFD, (), , , )

}  // namespace mavro::quadro

namespace mavro {
namespace {

const std::string STX = "\x02", ETX = "\x03";

// A command goes out as STX, ESC, $, its text and ETX. Its number is read from the first two
// characters, so "34M41" is 34, while a single digit or a letter gives -1. The number then picks
// the time-out, and -1 falls to the common 10 seconds and is no query.
TEST(Numerico720, QuadroENumeroDoComando) {
    EXPECT_EQ(QuadroMAVRO720("34M41"), std::string("\x02\x1B$34M41\x03"));
    EXPECT_EQ(QuadroMAVRO720(""), std::string("\x02\x1B$\x03"));
    struct Caso {
        const char* comando;
        int numero, segundos;
        bool consulta;
    } casos[] = {{"150", 15, 60, false}, {"160", 16, 60, false}, {"03     ", 3, 60, false},
                 {"14", 14, 20, false},  {"08S000", 8, 20, false}, {"29", 29, 10, false},
                 {"30", 30, 10, true},   {"34M41", 34, 10, true},  {"35", 35, 10, false},
                 {"1", -1, 10, false},   {"x5", -1, 10, false},    {"", -1, 10, false}};
    for (const Caso& c : casos) {
        const int n = NumeroComandoMAVRO720(c.comando);
        EXPECT_EQ(n, c.numero) << c.comando;
        EXPECT_EQ(TempoLimiteMAVRO720(n), c.segundos) << c.comando;
        EXPECT_EQ(EhConsultaMAVRO720(n), c.consulta) << c.comando;
    }
    EXPECT_TRUE(TemByteDeQuadro("a\x02"));
    EXPECT_TRUE(TemByteDeQuadro("a\x03"));
    // Other control bytes, ESC included, may stand inside a command; STX and ETX would break the
    // frame.
    EXPECT_FALSE(TemByteDeQuadro(std::string("240\x14P\x1B")));
}

// Codes beyond the table and gaps inside it, such as 0 and 8, both give nullptr. The limits of
// int32_t are tried because an index worked out from them could overflow.
TEST(Numerico720, TabelaDeErrosSoDentroDaFaixa) {
    for (int32_t c : {INT_MIN, -2147483647, -6, -3, -2, -1, 0, 8, 14, 34, 35, 39, 63, 67, 68, 9999, INT_MAX})
        EXPECT_EQ(TabelaErrosMAVRO720(c), nullptr) << c;
    EXPECT_STREQ(TabelaErrosMAVRO720(-5), "Erro ao abrir a porta de comunica\xE7\xE3o");
    EXPECT_STREQ(TabelaErrosMAVRO720(62), "Cmd desabilitado");
    // Without a table text the message ends with the code as the printer sent it, "08" and not 8.
    EXPECT_EQ(MensagemErroMAVRO720(8, "08"), "Erro retornado pelo ECF: 08");
    EXPECT_EQ(MensagemErroMAVRO720(INT_MIN, ""), "Erro retornado pelo ECF: ");
}

// For an order the two characters after the mark and four more are the error code: -000044 gives
// 44 and a refusal. For a query the data start at byte 6 of the whole reply and end before ETX, so
// two stray bytes in front turn 001234 into 00001234; number 32 keeps ten characters at most.
TEST(Numerico720, Decodificacao) {
    struct Caso {
        const char* descricao;
        std::string resposta;
        int numero;
        int32_t resultado;
        bool temSTX;
        int32_t codigo;
        std::string mensagem, dados;
    } casos[] = {
        {"ordem aceita", STX + "+000000" + ETX, 15, 1, true, 0, "", ""},
        {"ordem recusada", STX + "-000044" + ETX, 15, 0, true, 44,
         "Est\xE1 em estado de impress\xE3o de cheque", ""},
        {"consulta de registrador", STX + "+0000001234" + ETX, 34, 1, true, 7, "", "001234"},
        {"consulta 32 longa", STX + "S0000" + "0123456789XYZ" + ETX, 32, 1, true, 7, "", "0123456789"},
        {"dados contados do primeiro byte", "zz" + STX + "+0000001234" + ETX, 34, 1, true, 7, "", "00001234"},
        {"STX no fim", "ab" + STX, 15, 0, true, 7, "Erro retornado pelo ECF: ", ""},
        {"STX e marca no fim", STX + "+", 15, 0, true, 7, "Erro retornado pelo ECF: ", ""},
        {"um digito de codigo", STX + "+0000" + "4", 15, 0, true, 7, "Erro retornado pelo ECF: 4", ""},
        {"sem STX", "+000000" + ETX, 15, 0, false, 7, "", ""},
        {"vazio", "", 34, 0, false, 7, "", ""},
        {"sinal mais", STX + "-0000+9" + ETX, 15, 0, true, 9, "A string \x93TOTAL\x94 n\xE3o \xE9 aceita", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // The last argument is the error code held so far. A 7 in the result means the reply gave
        // no complete code, or was a query's, and the old one was kept.
        const DecodificacaoMAVRO720 d = DecodificaRespostaMAVRO720(c.resposta, c.numero, 7);
        EXPECT_EQ(d.resultado, c.resultado);
        EXPECT_EQ(d.temSTX, c.temSTX);
        EXPECT_EQ(d.CodigoErro, c.codigo);
        EXPECT_EQ(d.MensagemErro, c.mensagem);
        EXPECT_EQ(d.Resposta, c.dados);
    }
}

// CampoZeros keeps the digits, drops leading zeros and fills up again to the width. So 01/12/2024
// becomes 1122024, seven digits, and does not fit in six, while -5 loses its sign and gives 05.
TEST(Numerico720, CamposQueCabemOuNao) {
    struct Caso {
        const char* valor;
        int largura;
        bool cabe;
        const char* campo;
    } casos[] = {{"10,00", 15, true, "000000000001000"}, {"", 2, true, "00"},
                 {"1.234,56", 6, true, "123456"},        {"1.234,56", 5, false, ""},
                 {"01/12/24", 6, true, "011224"},        {"01/12/2024", 6, false, ""},
                 {"0000123", 3, true, "123"},            {"-5", 2, true, "05"}};
    for (const Caso& c : casos) {
        std::string campo;
        EXPECT_EQ(CampoZeros(c.valor, c.largura, campo), c.cabe) << c.valor;
        if (c.cabe) {
            EXPECT_EQ(campo, c.campo) << c.valor;
        }
    }
    // FF, II and NN must be in capitals. A number has one or two digits and becomes T with two
    // digits, except that 16 gives T00, as 0 does.
    struct Aliquota {
        const char* texto;
        const char* campo;  // nullptr: refused
    } aliquotas[] = {{"FF", "F00"}, {"II", "I00"}, {"NN", "N00"}, {"16", "T00"}, {"5", "T05"},
                     {"07", "T07"}, {"99", "T99"}, {"0", "T00"},  {"Ff", nullptr}, {"ii", nullptr},
                     {"-5", nullptr}, {"100", nullptr}, {"18,00", nullptr}, {"", nullptr}, {" 5", nullptr}};
    for (const Aliquota& a : aliquotas) {
        std::string campo;
        EXPECT_EQ(CampoAliquotaMAVRO720(a.texto, campo), a.campo != nullptr) << a.texto;
        if (a.campo) {
            EXPECT_EQ(campo, a.campo) << a.texto;
        }
    }
}

// Model 610 takes one character less in both forms, and KG in capitals adds 56 characters to
// either: 75 to 131 and 76 to 132.
TEST(Numerico720, LegendaEComprimentoDaVenda) {
    EXPECT_EQ(LegendaUnidadeMAVRO720("KG"), "Peso (KG) X Preco(R$/KG)         Valor");
    EXPECT_EQ(LegendaUnidadeMAVRO720("KG").size(), 38u);
    struct Caso {
        bool modelo610;
        const char* unidade;
        std::size_t comprimento;
    } casos[] = {{true, "UN", 75}, {false, "UN", 76}, {true, "KG", 131}, {false, "KG", 132}, {false, "Un", 76}};
    for (const Caso& c : casos) {
        std::string comando;
        // An ASSERT, because the length means nothing if the command was not built.
        ASSERT_EQ(ComandoVendaMAVRO720(c.modelo610, "1", "X", "FF", c.unidade, "1", 2, "1", "0", comando), 1);
        EXPECT_EQ(comando.size(), c.comprimento) << c.unidade;
    }
}

TEST(Numerico720, MascaraStatusEVendaLiquida) {
    // Bits are read from the highest of the first byte to the lowest of the second; a set bit is S
    // and a clear one T.
    EXPECT_EQ(BitsParaST(0x80, 0x01), "STTTTTTTTTTTTTTS");
    EXPECT_EQ(BitsParaST(0xFF, 0x00), "SSSSSSSSTTTTTTTT");
    // Rates come in groups of four digits, each matched with one bit of the hexadecimal mask. 8000
    // sets the first bit alone, so 1800 gets S and 1200 gets T, while a zero rate with a clear bit
    // gets a dash. An empty mask counts as all clear.
    EXPECT_EQ(ListaAliquotasMAVRO720("1800000000001200", "8000"), "S1800-0000-0000T1200");
    EXPECT_EQ(ListaAliquotasMAVRO720("1800", ""), "T1800");
    EXPECT_EQ(ListaAliquotasMAVRO720("", "FFFF"), "");
    std::uint8_t b = 0;
    // Positions count from 1, two hexadecimal digits each: the third byte of 0a00c5 is c5.
    // Position 0, a half byte and a letter beyond f are refused.
    EXPECT_TRUE(ByteStatusMAVRO720("0a00c5", 3, b));
    EXPECT_EQ(b, 0xC5);
    EXPECT_FALSE(ByteStatusMAVRO720("0a00c", 3, b));
    EXPECT_FALSE(ByteStatusMAVRO720("g000", 1, b));
    EXPECT_FALSE(ByteStatusMAVRO720("00", 0, b));
    std::string l;
    // The second and third amounts are both taken off the first: 1500 less 200 less 50 is 1250.
    // The result may be negative, but a signed input is refused.
    EXPECT_TRUE(VendaLiquidaMAVRO720("1500", "200", "50", l));
    EXPECT_EQ(l, "1250");
    EXPECT_TRUE(VendaLiquidaMAVRO720("1000000000000000", "0", "0", l));
    EXPECT_EQ(l, "1000000000000000") << "no exponent, no rounding";
    EXPECT_TRUE(VendaLiquidaMAVRO720("0", "200", "50", l));
    EXPECT_EQ(l, "-250");
    // Nothing but digits is accepted, and 19 of them are already too many.
    for (const char* ruim : {"", "12a", "1,5", "-1", "1234567890123456789"})
        EXPECT_FALSE(VendaLiquidaMAVRO720(ruim, "0", "0", l)) << ruim;
}

}  // namespace
}  // namespace mavro
