// The pure rules of the binary-frame family: the CRC and the frame, the reply
// parser, the status table, the fields of its commands, and that every export
// the family serves has its member.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"
#include "library/membros.h"
#include "legacy/binary_frame/operacoes.h"
#include "legacy/binary_frame/tabela_status.h"
#include "legacy/binary_frame/transceptor.h"
#include "tests/simulators/impressora_binaria.h"
#include "tests/support/escpos.h"

namespace mavro {
namespace {

using suporte::escpos::DeHex;
using Situacao = RespostaMAVROR7::Situacao;

// The CRC starts at FF FF, which is what empty input returns, and is written high byte first. A
// frame is ESC, command, one length byte, data and CRC. The CRC covers command, length and data
// but not the ESC: in the second row it is taken over 89 00 and gives 20 66.
TEST(CrcBinario, ValorDeConferenciaEQuadros) {
    EXPECT_EQ(MAVROR7_CalculaCRC("123456789", 9), DeHex("4B 37")) << "the standard check value";
    EXPECT_EQ(MAVROR7_CalculaCRC("", 0), DeHex("FF FF"));
    EXPECT_EQ(MAVROR7_CalculaCRC("123456789xyz", 9), DeHex("4B 37")) << "only the first bytes count";
    EXPECT_EQ(MAVROR7_CalculaCRC("12", 9), MAVROR7_CalculaCRC("12", 2)) << "a count past the end stops there";

    struct Caso {
        char comando;
        std::string dados, quadro;
    } casos[] = {
        {'!', "S", DeHex("1B 21 01 53 67 60")},
        {'\x89', "", DeHex("1B 89 00 20 66")},
        {'R', "0", DeHex("1B 52 01 30 95 D1")},
        {'*', "003", DeHex("1B 2A 03") + "003" + DeHex("98 69")},
        {'\x87', "OBRIGADO", DeHex("1B 87 08") + "OBRIGADO" + DeHex("A9 61")},
    };
    // Library and simulator are both held against literal bytes, so a mistake they had in common
    // would still fail.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dados);
        EXPECT_EQ(QuadroMAVROR7(c.comando, c.dados), c.quadro);
        EXPECT_EQ(sim::ImpressoraBinaria::Quadro(c.comando, c.dados), c.quadro) << "the simulator agrees";
    }
    // High bytes must not go through a signed char: the library's loop and
    // the simulator's table agree on every byte value.
    std::string todos;
    // The counter is an int because a one-byte type would wrap before reaching 256 and the loop
    // would not end.
    for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
    // The simulator returns the CRC as a number, so it is split into high and low byte to compare
    // with the library's two-character string.
    const std::uint16_t c = sim::ImpressoraBinaria::Crc(todos);
    EXPECT_EQ(MAVROR7_CalculaCRC(todos, todos.size()),
              std::string({static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)}));
    // 255 is the most data the single length byte can announce, and it must go out as FF.
    EXPECT_EQ(QuadroMAVROR7('%', std::string(255, 'A')).substr(0, 3), DeHex("1B 25 FF"));
}

TEST(RespostaBinaria, MontaSeparaEConfere) {
    const std::string ok = sim::ImpressoraBinaria::Quadro('!', "000");
    const std::string lacre = sim::ImpressoraBinaria::Quadro('%', "111");
    std::string crcErrado = ok;
    crcErrado.back() = static_cast<char>(crcErrado.back() ^ 1);
    std::string crcBaixoPrimeiro = ok;
    std::swap(crcBaixoPrimeiro[ok.size() - 2], crcBaixoPrimeiro[ok.size() - 1]);
    const std::string zeros = ok.substr(0, ok.size() - 2) + std::string(2, '\0');
    struct Caso {
        const char* descricao;
        std::vector<std::string> pedacos;
        Situacao situacao;
        int status;
        std::string resta;
    } casos[] = {
        {"inteira", {ok}, Situacao::Completa, 0, ok},
        {"status listado", {lacre}, Situacao::Completa, 111, lacre},
        {"com dados depois do status", {sim::ImpressoraBinaria::Quadro('1', "000ABC")}, Situacao::Completa, 0,
         sim::ImpressoraBinaria::Quadro('1', "000ABC")},
        {"lixo antes do ESC", {DeHex("55 AA 00") + ok}, Situacao::Completa, 0, ok},
        {"partida depois do 1o byte", {ok.substr(0, 1), ok.substr(1)}, Situacao::Completa, 0, ok},
        {"partida depois do 2o byte", {ok.substr(0, 2), ok.substr(2)}, Situacao::Completa, 0, ok},
        {"partida depois do 3o byte", {ok.substr(0, 3), ok.substr(3)}, Situacao::Completa, 0, ok},
        {"byte a byte", {ok.substr(0, 1), ok.substr(1, 1), ok.substr(2, 1), ok.substr(3, 1), ok.substr(4, 1),
                         ok.substr(5, 1), ok.substr(6, 1), ok.substr(7)},
         Situacao::Completa, 0, ok},
        {"bytes a mais ignorados", {ok + DeHex("1B 1B 33")}, Situacao::Completa, 0, ok},
        {"falta o ultimo byte", {ok.substr(0, 7)}, Situacao::Incompleta, 0, ok.substr(0, 7)},
        {"sem ESC", {"000"}, Situacao::Incompleta, 0, ""},
        // The two bytes after the data are not examined.
        {"CRC errado", {crcErrado}, Situacao::Completa, 0, crcErrado},
        {"CRC baixo primeiro", {crcBaixoPrimeiro}, Situacao::Completa, 0, crcBaixoPrimeiro},
        {"zeros no lugar do CRC", {zeros}, Situacao::Completa, 0, zeros},
        {"CRC errado e depois outra resposta", {crcErrado + lacre}, Situacao::Completa, 0, crcErrado},
        // The reply starts at the first ESC, noise or not.
        {"ESC de ruido com LEN longo", {DeHex("1B 00 F0 41") + ok}, Situacao::Incompleta, 0, DeHex("1B 00 F0 41") + ok},
        {"LEN 0", {sim::ImpressoraBinaria::Quadro('!', "")}, Situacao::Danificada, 0,
         sim::ImpressoraBinaria::Quadro('!', "")},
        {"LEN 2", {sim::ImpressoraBinaria::Quadro('!', "00")}, Situacao::Danificada, 0,
         sim::ImpressoraBinaria::Quadro('!', "00")},
        {"status nao numerico", {sim::ImpressoraBinaria::Quadro('!', "0x0")}, Situacao::Danificada, 0,
         sim::ImpressoraBinaria::Quadro('!', "0x0")},
        {"status com sinal", {sim::ImpressoraBinaria::Quadro('!', "-01")}, Situacao::Danificada, 0,
         sim::ImpressoraBinaria::Quadro('!', "-01")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        std::string lido;
        RespostaMAVROR7 r;
        for (const std::string& p : c.pedacos) {
            ASSERT_EQ(r.situacao, Situacao::Incompleta) << "decided before the last piece";
            lido += p;
            r = ExaminaRespostaMAVROR7(lido);
        }
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(lido, c.resta);
    }
}

TEST(TabelaStatusBinaria, CodigosEMensagens) {
    // The nine groups, whole, and nothing else.
    const std::pair<int, int> grupos[] = {{1, 4},     {100, 111}, {200, 208}, {300, 301}, {400, 430},
                                          {500, 511}, {600, 638}, {700, 735}, {900, 900}};
    // Runs past both ends of the table, so the gaps are tested too. Status 0 is in no group and
    // must give nullptr, which a caller has to expect.
    for (int codigo = -1; codigo <= 1000; ++codigo) {
        bool listado = false;
        for (auto [de, ate] : grupos) listado = listado || (codigo >= de && codigo <= ate);
        const char* m = TabelaStatusMAVROR7(codigo);
        EXPECT_EQ(m != nullptr, listado) << codigo;
        if (m) {
            EXPECT_GT(std::strlen(m), 10u) << codigo;
        }
    }
    // The texts are compared byte for byte, with accents as single bytes and the spelling as it
    // stands, so rewording a message in the table fails here. The literal for 201 is split in two
    // because the e after the hex escape would otherwise be read as one more hex digit.
    struct Caso {
        int codigo;
        const char* mensagem;
    } casos[] = {
        {1, "Impressora com pouco papel"},
        {4, "Impressora fora de linha"},
        {106, "Falha generalizada (Falha em mais de um dispositivo de mem\xF3ria ou relogio)"},
        {111, "Lacre Eletr\xF4nico Violado"},
        {201, "Limite de redu\xE7\xF4" "es Z atingido"},
        {203, "N\xFAm.De solic.de gera\xE7\xE3o de vinculos excede o limite m\xE1ximo de registro"},
        {301, "Comando n\xE3o permitido nesta serial"},
        {401, "Erro do digito verificador"},
        {411, "Par\xE2metro 1,(TAM), do comando com dado inv\xE1lido"},
        {507, "Tipo de alicota n\xE3o permitida por falta de IE do usu\xE1rio"},
        {610, "N\xE3o houve abertura de documento"},
        {619, "Valor do desconto ou acr\xE9scimo maior ou iqual ao total dor espectivo item"},
        {634, "Cancelar primeiro os CCD\xB4s emitidos para o documento"},
        {636, "Cupom FIscal sem Registro de item"},
        {700, "Livre, per\xEDodo di\xE1rio ainda n\xE3o aberto o dia operacional"},
        {735, "Valor superior ao permitido para estorno"},
        {900, "Comando n\xE3o implementado"},
    };
    for (const Caso& c : casos) EXPECT_STREQ(TabelaStatusMAVROR7(c.codigo), c.mensagem) << c.codigo;
}

// CampoZerosMAVROR7 drops punctuation and fills with zeros on the left. What must fit is the
// number without its leading zeros: 00000000001000 has 14 digits and still fits 9, while
// 1000000000 has ten and is refused. Refusal is nullopt, not a cut value, so an amount cannot lose
// its high digits. Empty text counts as zero.
TEST(CamposBinarios, NumerosQueCabemOuSaoRecusados) {
    struct Caso {
        std::string texto;
        int largura;
        std::optional<std::string> campo;
    } casos[] = {
        {"1000", 9, "000001000"},
        {"10,00", 9, "000001000"},
        {"999999999", 9, "999999999"},
        {"1000000000", 9, std::nullopt},
        {"00000000001000", 9, "000001000"},
        {"", 6, "000000"},
        {"R$ 1.234,56", 8, "00123456"},
        {"1234", 3, std::nullopt},
        {"012", 3, "012"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CampoZerosMAVROR7(c.texto, c.largura), c.campo) << c.texto;

    // FF, II and NN become the codes 10, 11 and 12; one or two digits are taken as a number and
    // padded to two. The text must match exactly: lower case, a sign, a space, a comma or a third
    // digit is refused.
    struct CasoAliquota {
        std::string aliquota;
        std::optional<std::string> campo;
    } aliquotas[] = {
        {"FF", "10"}, {"II", "11"}, {"NN", "12"}, {"1", "01"},        {"16", "16"},         {"00", "00"},
        {"ff", std::nullopt}, {"T18", std::nullopt}, {"", std::nullopt}, {"100", std::nullopt},
        {"-1", std::nullopt}, {"1,5", std::nullopt}, {" 1", std::nullopt},
    };
    for (const CasoAliquota& c : aliquotas) EXPECT_EQ(CampoAliquotaMAVROR7(c.aliquota), c.campo) << c.aliquota;

    // The field has seven digits, the last three being decimals, so 1,5 becomes 0001500 and
    // 9999,999 is the largest value. Comma and point both work as the decimal mark. Places beyond
    // the third are accepted when they are zero, as in 1,5000; 1,2345 is refused because a digit
    // would be lost.
    struct CasoQuantidade {
        std::string quantidade;
        std::optional<std::string> campo;
    } quantidades[] = {
        {"2", "0002000"},        {"1,5", "0001500"},      {"1.5", "0001500"},      {"0,125", "0000125"},
        {"9999,999", "9999999"}, {"10000", std::nullopt}, {"1,2345", std::nullopt}, {"1,5000", "0001500"},
    };
    for (const CasoQuantidade& c : quantidades)
        EXPECT_EQ(CampoQuantidadeMAVROR7(c.quantidade), c.campo) << c.quantidade;

    // The count is sent as one digit, its last: 12 gives 2 and 30 gives 0, so it is not capped at
    // 9. A negative count gives 0 and no sign.
    struct CasoAvanco {
        std::int32_t linhas;
        std::string dados;
    } avancos[] = {{7, "7"}, {12, "2"}, {30, "0"}, {0, "0"}, {-3, "0"}};
    for (const CasoAvanco& c : avancos) EXPECT_EQ(DadosAvancoMAVROR7(c.linhas), c.dados) << c.linhas;
}

TEST(CamposBinarios, RegistroDoItem) {
    const std::optional<std::string> r = RegistroItemMAVROR7("123", "ARROZ", "II", "UN", "2", 2, "150");
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, "0000000000123" "ARROZ                         " "0002000" "UN" "00000150" "2" "11" "11");
    EXPECT_EQ(r->size(), 65u);
    // Texts are cut to their columns; the product code keeps its rightmost digits.
    EXPECT_EQ(RegistroItemMAVROR7("7891000123456789", std::string(40, 'D'), "16", "UNID", "1", 0, "1"),
              "1000123456789" + std::string(30, 'D') + "0001000" "UN" "00000001" "0" "16" "11");
    for (auto [descricao, registro] :
         {std::pair{"preco de 9 digitos", RegistroItemMAVROR7("1", "X", "FF", "UN", "1", 2, "100000000")},
          std::pair{"casas decimais 10", RegistroItemMAVROR7("1", "X", "FF", "UN", "1", 10, "100")},
          std::pair{"casas decimais -1", RegistroItemMAVROR7("1", "X", "FF", "UN", "1", -1, "100")},
          std::pair{"aliquota desconhecida", RegistroItemMAVROR7("1", "X", "T1", "UN", "1", 2, "100")},
          std::pair{"quantidade de 4 casas", RegistroItemMAVROR7("1", "X", "FF", "UN", "0,0015", 2, "100")}})
        EXPECT_FALSE(registro) << descricao;
}

// Every export whose dispatch serves the binary-frame family finds its
// member there or its row of absent operations: none falls to the fallback
// for want of one.
#define MV_SERVE_Completo true
#define MV_SERVE_SemNumerico true
#define MV_SERVE_SemBinario false
#define MV_SERVE_SoFamilia0 false
#define MV_SERVE_Portao0 false
#define MV_SERVE_SempreKOV false
#define MV_MEMBRO_Despacho(nome, despacho) {#nome, MV_SERVE_##despacho, TemMembro<quadro::Linha_##nome>()},
#define MV_MEMBRO_Propria(nome, despacho)
#define MV_MEMBRO_SegundoNome(nome, despacho)
#define MV_EXPORTA(nome, args, despacho, reserva, saidas) MV_POR_CLASSE(MV_MEMBRO_, despacho)(nome, despacho)

template <class Linha>
constexpr bool TemMembro() {
    return quadro::Membro<Linha, quadro::Familia::Binario>::existe ||
           quadro::Ausente<Linha, quadro::Familia::Binario>::existe;
}

TEST(MembrosBinarios, CadaExportacaoServidaTemSeuMembro) {
    struct Linha {
        const char* nome;
        bool servida, temMembro;
    } linhas[] = {
#include "frame/tabela_exportacoes.h"
        // The exports with steps of their own around a full dispatch.
        {"Mavro_AbreCupom", true, TemMembro<quadro::Linha_Mavro_AbreCupom>()},
        {"Mavro_AbreCupomMFD", true, TemMembro<quadro::Linha_Mavro_AbreCupomMFD>()},
        {"Mavro_RelatorioGerencial", true, TemMembro<quadro::Linha_Mavro_RelatorioGerencial>()},
    };
    for (const Linha& l : linhas) EXPECT_EQ(l.temMembro, l.servida) << l.nome;
}
#undef MV_EXPORTA

}  // namespace
}  // namespace mavro
