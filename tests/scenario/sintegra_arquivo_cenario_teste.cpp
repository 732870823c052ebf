// The Sintegra file from an Ato COTEPE file through
// Mavro_RelatorioSintegraMFDBinario: the keyed lines each record gives, the
// dates the E13 and E15 lines take from their reduction and coupon, the first
// COO the printer answers for, the lines that give nothing, the switches of
// the flags, a missing file or destination that leave the host's file, and
// a month and a half of one printer against the files of tests/dados/sintegra.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal_files/sintegra.h"
#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "mavro.h"
#include "platform/ganchos_teste.h"
#include "tests/support/ato_cotepe_mes.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/dia_rfd.h"
#include "tests/support/imagens_impressao.h"
#include "tests/support/leitores.h"
#include "tests/support/status.h"

namespace {

using suporte::S;
using suporte::Z;

const std::string& kFab = suporte::kFabAto;
constexpr const char* kOrigem = "C:\\pdv\\ATO.TXT";
constexpr const char* kDestino = "C:\\pdv\\SINTEGRA_JAN.TXT";
constexpr const char* kTemp = "C:\\pdv\\RFDTEMP\\";
using suporte::AtoCotepe;

// The key that stands before each line of SINT.TXT: two digits, the eight-digit date and two more
// digits, 12 characters in all, as in 022010011402. Sorted as text, such keys put the 02 lines
// before the 04 ones, and within 02 go by date and then by the last two digits.
std::string Chave(const char* grupo, const char* data, const char* ordem) {
    return std::string(grupo) + data + ordem;
}
// Without its key a line adds up to 126 characters, here 3 + 8 + 20 + 3 + 2 + 18 + 3 + 32 + 37.
// The second amount is the same for both reductions expected, so it is written in here and only
// vendaBruta varies.
std::string R60M(const char* data, const char* cooInicial, const char* cooFinal, const char* crz,
                 const char* vendaBruta) {
    return "60M" + std::string(data) + S(kFab, 20) + "001" + "2D" + Z(cooInicial, 6) + Z(cooFinal, 6) + Z(crz, 6) +
           "001" + Z(vendaBruta, 16) + Z("1234567", 16) + std::string(37, ' ');
}
// S fills the code to four characters, so "I" and "1800" take the same room and the line keeps its
// 126 characters.
std::string R60A(const char* data, const char* codigo, const char* valor) {
    return "60A" + std::string(data) + S(kFab, 20) + S(codigo, 4) + Z(valor, 12) + std::string(79, ' ');
}
// situacao goes in as it is, with no padding, so a caller must give exactly four characters, as in
// "F   "; a shorter one would shift the fields after it. The 2000, 450 and 900 are shared by the
// four items expected.
std::string R60I(const char* data, const char* coo, const char* codigo, const char* situacao) {
    return "60I" + std::string(data) + S(kFab, 20) + "2D" + Z(coo, 6) + "001" + S(codigo, 14) + Z("2000", 13) +
           Z("450", 13) + Z("900", 12) + situacao + std::string(12, '0') + std::string(16, ' ');
}
// The date is written twice, since the line covers a period that here is a single day. aliquota
// must be four digits: 0000 for the cancelled item and for the one marked F.
std::string R75(const char* data, const char* codigo, const char* aliquota) {
    return "75" + std::string(data) + data + S(codigo, 14) + std::string(8, ' ') + S("ARROZ 5KG", 53) + S("UN", 6) +
           "00000" + aliquota + "00000" + std::string(13, '0');
}

// The whole text expected in SINT.TXT, in the order the lines are written and not in key order:
// each 60I is followed at once by the 75 of its product. Only the first COO of reduction 120
// depends on the printer, so it is the parameter.
std::string SintEsperado(const char* primeiroCOO120) {
    const std::vector<std::string> l = {
        Chave("02", "20100114", "02") + R60M("20100114", "1", "10", "1", "12345"),
        Chave("02", "20100115", "02") + R60M("20100115", primeiroCOO120, "4600", "120", "5000"),
        Chave("02", "20100114", "03") + R60A("20100114", "1800", "10000"),
        Chave("02", "20100114", "03") + R60A("20100114", "CANC", "150"),
        Chave("02", "20100114", "03") + R60A("20100114", "ISS ", "700"),
        Chave("02", "20100115", "03") + R60A("20100115", "1800", "2000"),
        Chave("02", "20100115", "03") + R60A("20100115", "I", "400"),
        Chave("02", "20100114", "06") + R60I("20100114", "5", "7891000", "1800"),
        Chave("04", "20100114", "07") + R75("20100114", "7891000", "1800"),
        Chave("02", "20100114", "06") + R60I("20100114", "6", "7891002", "CANC"),
        Chave("04", "20100114", "07") + R75("20100114", "7891002", "0000"),
        Chave("02", "20100115", "06") + R60I("20100115", "4550", "7891003", "F   "),
        Chave("04", "20100115", "07") + R75("20100115", "7891003", "0000"),
        Chave("02", "20100115", "06") + R60I("20100115", "7777", "7891004", "0700"),
        Chave("04", "20100115", "07") + R75("20100115", "7891004", "0700"),
    };
    std::string t;
    for (const std::string& s : l) t += s + "\r\n";
    return t;
}

class SintegraDeArquivo : public suporte::CenarioKOV {
protected:
    void SetUp() override {
        impressora->DefineInteiro("CRZ", 120);
        // Reduction 119 closed at COO 4520, so the line of reduction 120 has to open at 4521.
        impressora->DefineInteiro("COOReducao[119]", 4520);
        // The blanks around SP must be gone in record 10, where the state takes two characters
        // right before a phone number.
        Carrega({{"ECF", "UF", " SP "}});
        amb.EscreveArquivo(kOrigem, AtoCotepe());
    }
    // The company data is fixed so that the header lines can be compared in full; a test varies
    // only the flags and the two paths. The second phone number ends up in record 10, the first,
    // filled to 12 digits, in record 11.
    int32_t Chama(int32_t flags, const char* origem = kOrigem, const char* destino = kDestino) {
        return Mavro_RelatorioSintegraMFDBinario(flags, origem, destino, "MAVRO COMERCIO LTDA", "RUA DAS FLORES", "123",
                                                 "SALA 2", "CENTRO", "SAO PAULO", "01001000", "1133334444",
                                                 "1133335555", "JOSE");
    }
    std::string Temp(const char* nome) const { return amb.LeArquivo(std::string(kTemp) + nome); }
};

TEST_F(SintegraDeArquivo, LinhasDeCadaRegistroEArquivoEntregue) {
    ASSERT_EQ(Chama(0), 1);
    EXPECT_EQ(suporte::StatusImpressora().first, 0);
    EXPECT_EQ(Temp("SINT.TXT"), SintEsperado("4521"));
    // Only reduction 120 has one before it to ask for.
    std::vector<std::string> enviados;
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) enviados.push_back(p.comando + " " + p.parametros);
    EXPECT_EQ(enviados, std::vector<std::string>{"LeInteiro NomeInteiro=\"COOReducao[119]\""});

    const std::string sintegra = Temp("SINTEGRA.TXT");
    // The host gets an exact copy of the working SINTEGRA.TXT, whose lines begin at the record
    // type, without the keys of SINT.TXT.
    EXPECT_EQ(amb.LeArquivo(kDestino), sintegra);
    const std::vector<std::string> l = mavro::DivideLinhas(sintegra);
    ASSERT_FALSE(l.empty());
    // The period covers the whole month, 20100101 to 20100131, though the reductions are of the
    // 14th and 15th.
    EXPECT_EQ(l[0], "10" + std::string("00000000000191") + S("111111111111", 14) + S("MAVRO COMERCIO LTDA", 35) +
                        S("SAO PAULO", 30) + "SP" + "1133335555" + "2010010120100131" + "331");
    EXPECT_EQ(l[1], "11" + S("RUA DAS FLORES", 34) + "00123" + S("SALA 2", 22) + S("CENTRO", 15) + "01001000" +
                        S("JOSE", 28) + "001133334444");
    // With flags 0 the counts follow from SINT.TXT: two 60M, five 60A, four 75. Its four 60I lines
    // are left out of the delivered file, yet the 75 lines of their products stay.
    EXPECT_EQ(suporte::LinhasDoTipo(sintegra, "60M").size(), 2u);
    EXPECT_EQ(suporte::LinhasDoTipo(sintegra, "60A").size(), 5u);
    EXPECT_EQ(suporte::LinhasDoTipo(sintegra, "75").size(), 4u);
    for (const char* ausente : {"60I", "60D", "60R"}) EXPECT_TRUE(suporte::LinhasDoTipo(sintegra, ausente).empty()) << ausente;
    // Must be back at 0 when the call returns, after a success as here and after a failure as in
    // the last test.
    EXPECT_EQ(mavro::Configuracao().SintegraAtivo, 0);
}

TEST_F(SintegraDeArquivo, PrimeiroCOOQuandoAImpressoraNaoResponde) {
    // Without this register the run still succeeds, and the line of reduction 120 opens at 4600,
    // the same number as its last COO.
    impressora->ComRegistros([](sim::RegistrosKOV& r) { r.Remove("COOReducao[119]"); });
    ASSERT_EQ(Chama(0), 1);
    EXPECT_EQ(Temp("SINT.TXT"), SintEsperado("4600"));
}

// The switches of the flags stay on for the calls after them. The product
// sold only on a cancelled coupon gives no summary.
TEST_F(SintegraDeArquivo, ChavesDasFlagsFicamLigadas) {
    // The order of the rows matters, as each call starts from the switches left by those before
    // it. 0x04 turns on the 60D, and the 0x00 after it still gives three. 0x18 adds the 60I and
    // the 60R, so the next 0x00 gives all three kinds. Item 7891002, marked CANC, is the fourth
    // 60I that has no summary.
    const struct {
        int32_t flags;
        std::size_t i, d, r;
    } chamadas[] = {{0x04, 0, 3, 0}, {0x00, 0, 3, 0}, {0x18, 4, 3, 3}, {0x00, 4, 3, 3}, {0x1C, 4, 3, 3}};
    for (const auto& c : chamadas) {
        SCOPED_TRACE(c.flags);
        ASSERT_EQ(Chama(c.flags), 1);
        const std::string s = amb.LeArquivo(kDestino);
        EXPECT_EQ(suporte::LinhasDoTipo(s, "60I").size(), c.i);
        EXPECT_EQ(suporte::LinhasDoTipo(s, "60D").size(), c.d);
        EXPECT_EQ(suporte::LinhasDoTipo(s, "60R").size(), c.r);
    }
}

TEST_F(SintegraDeArquivo, SemArquivoOuSemDestinoNadaSeEntrega) {
    // Only the first two lines of the month's file: the source exists and has text but nothing to
    // convert, and must end with the same message as an absent one.
    const std::string semRegistros = mavro::DivideLinhas(AtoCotepe())[0] + "\r\n" +
                                     mavro::DivideLinhas(AtoCotepe())[1] + "\r\n";
    amb.EscreveArquivo("C:\\pdv\\VAZIO.TXT", semRegistros);
    struct Caso {
        const char* nome;
        const char* origem;
        const char* destino;
        std::string mensagem;
    } casos[] = {
        {"origem ausente", "C:\\pdv\\NAO_HA.TXT", kDestino, "Erro no Arquivo Origem"},
        {"origem sem registros", "C:\\pdv\\VAZIO.TXT", kDestino, "Erro no Arquivo Origem"},
        {"destino numa pasta que nao existe", kOrigem, "C:\\pdv\\nao\\ha\\S.TXT",
         "Erro na gravacao de C:\\pdv\\nao\\ha\\S.TXT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Written again for each case, so that the comparison below shows what this call did to
        // the file and not an earlier one.
        amb.EscreveArquivo(kDestino, "ARQUIVO DO HOSPEDE\r\n");
        EXPECT_EQ(Chama(0, c.origem, c.destino), 0);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(int32_t{-8}, c.mensagem));
        EXPECT_EQ(amb.LeArquivo(kDestino), "ARQUIVO DO HOSPEDE\r\n");
        EXPECT_EQ(mavro::Configuracao().SintegraAtivo, 0);
    }
}

// Each write of the run made to fail in turn: a result of 1 only with the
// whole file at the destination; otherwise 0 with -8 and the host's file as
// it was. Without reduction 120 the run asks the printer nothing.
TEST_F(SintegraDeArquivo, CadaGravacaoQueFalhaDeixaODestino) {
    std::string ato;
    for (const std::string& l : mavro::DivideLinhas(AtoCotepe()))
        if (l != suporte::AtoE12("120", "4600", "20100115", "5000")) ato += l + "\r\n";
    amb.EscreveArquivo(kOrigem, ato);
    ASSERT_EQ(Chama(0x1C), 1);
    const std::string inteiro = amb.LeArquivo(kDestino);
    int falhas = 0, ultimo = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        amb.EscreveArquivo(kDestino, "ARQUIVO DO HOSPEDE\r\n");
        plat::teste::FalhaNaChamada(plat::teste::Chamada::EscreveArquivo, n);
        ultimo = Chama(0x1C);
        plat::teste::LimpaFalhas();
        if (ultimo == 1) {
            EXPECT_EQ(amb.LeArquivo(kDestino), inteiro);
            continue;
        }
        ++falhas;
        EXPECT_EQ(ultimo, 0);
        EXPECT_EQ(suporte::StatusImpressora().first, -8);
        EXPECT_EQ(amb.LeArquivo(kDestino), "ARQUIVO DO HOSPEDE\r\n");
    }
    // The working file, the assembled file and the copy.
    EXPECT_GE(falhas, 3);
    EXPECT_EQ(ultimo, 1) << "every write of the run was reached";
}

// Byte for byte; the first line that differs in the message.
::testing::AssertionResult MesmosBytes(const std::string& esperado, const std::string& obtido) {
    if (esperado == obtido) return ::testing::AssertionSuccess();
    ::testing::AssertionResult linhas = suporte::MesmasLinhas(esperado, obtido);
    if (!linhas) return linhas;
    return ::testing::AssertionFailure() << "the same lines, other bytes: " << esperado.size() << " bytes expected, "
                                         << obtido.size() << " obtained";
}

// The month of tests/dados/sintegra (ATO_MES.TXT, written by gera_mes.py
// there) gives its working file and its Sintegra file to the byte; the
// printer answers for the reductions before all but the 7th. The same
// working file assembled as the printer's month assembles it (its
// summaries made again from its items) gives the same two files.
TEST_F(SintegraDeArquivo, MesDeUmaImpressoraIgualAosArquivosDoMes) {
    for (int crz = 1; crz <= 13; ++crz)
        if (crz != 6) impressora->DefineInteiro("COOReducao[" + std::to_string(crz) + "]", 100 * crz + 7);
    amb.EscreveArquivo(kOrigem, suporte::LeDados("sintegra/ATO_MES.TXT"));
    ASSERT_EQ(Chama(0x1C), 1);
    const std::string sint = suporte::LeDados("sintegra/SINT.TXT"), sintegra = suporte::LeDados("sintegra/SINTEGRA.TXT");
    EXPECT_TRUE(MesmosBytes(sint, Temp("SINT.TXT")));
    EXPECT_TRUE(MesmosBytes(sintegra, amb.LeArquivo(kDestino)));

    std::string itens;
    for (const std::string& l : mavro::DivideLinhas(sint))
        if (l.compare(12, 3, "60D") != 0 && l.compare(12, 3, "60R") != 0) itens += l + "\r\n";
    amb.EscreveArquivo(std::string(kTemp) + "SINT.TXT", itens);
    mavro::Configuracao().SintegraAtivo = 1;
    mavro::rfd::GeraRegistros60D60R(false);
    mavro::rfd::GeraRegistros60D60R(true);
    mavro::rfd::GeraArquivoSintegra();
    mavro::Configuracao().SintegraAtivo = 0;
    EXPECT_TRUE(MesmosBytes(sint, Temp("SINT.TXT")));
    EXPECT_TRUE(MesmosBytes(sintegra, Temp("SINTEGRA.TXT")));
}

}  // namespace
