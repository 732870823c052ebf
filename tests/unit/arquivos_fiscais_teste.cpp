// The rules of the date-range conversion, the Sintegra month and the last
// reduction's text, and the generator's switches as the host sets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fiscal_files/intervalo_rfd.h"
#include "fiscal_files/relatorios_reducao.h"
#include "fiscal_files/sintegra_relatorios.h"
#include "frame/configuracao.h"
#include "fiscal_files/texto_impressao.h"
#include "mavro.h"
#include "platform/platform.h"
#include "tests/support/rfd_teste.h"

namespace mavro {
namespace {

// The literal is split because the E after \xD5 would otherwise be read as one more hexadecimal
// digit.
const char kSecao[] = "REDU\xC7\xD5" "ES DI\xC1RIAS";

TEST(IntervaloCRZ, LinhasQueContamNaLeituraSimplificada) {
    // With no line matched, primeiro stays 9999 and ultimo 0. In the case of reduction 0000 the
    // line does lower primeiro to 0, yet no range counts as found. Lines out of order give the
    // lowest and highest counters, not the first and last read.
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        bool achou;
        std::int32_t primeiro, ultimo;
    } casos[] = {
        {"tres reducoes", {"LEITURA DA MEMORIA FISCAL", kSecao, "0045 14/01/2010 ...", "0046 15/01/2010", "0047 16/01/2010"},
         true, 45, 47},
        {"fora de ordem e repetidas", {kSecao, "0047 x", "0045 x", "0046 x", "0045 x"}, true, 45, 47},
        {"antes da secao nao conta", {"0044 13/01/2010", kSecao, "0045 14/01/2010"}, true, 45, 45},
        {"tres digitos, cinco digitos, sem branco, curta",
         {kSecao, "045 14/01/2010", "00451 14/01/2010", "0045/14/01/2010", "0045", "00a5 x"}, false, 9999, 0},
        {"so reducao 0000", {kSecao, "0000 01/01/2010"}, false, 0, 0},
        // 9999 is a counter like another: the range search has a flag of its own.
        {"reducao 9999", {kSecao, "9999 31/12/2030"}, true, 9999, 9999},
        {"secao com brancos e minusculas", {"  Redu\xC7\xD5" "es  Di\xC1rias  ", "0012 x"}, true, 12, 12},
        {"sem secao", {"0045 14/01/2010", "0046 15/01/2010"}, false, 9999, 0},
        {"vazia", {}, false, 9999, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        IntervaloCRZ i;
        std::vector<std::string> lidas;
        // The callback gathers the lines it is handed, to be counted below.
        EXPECT_EQ(AnalisaLeituraCRZ(c.linhas, i, [&](const IntervaloCRZ&, const std::string& l) { lidas.push_back(l); }),
                  c.achou);
        // The limits are checked even where no range is found, so their values in that case are
        // part of the rule.
        EXPECT_EQ(i.primeiro, c.primeiro);
        EXPECT_EQ(i.ultimo, c.ultimo);
        // Every line from the section's on is examined, matched or not.
        std::size_t secao = 0;
        while (secao < c.linhas.size() && !ContemNormalizado(c.linhas[secao], kSecao)) ++secao;
        // With the section second of three lines, two are expected; without a section the search
        // ends at the size and none are.
        EXPECT_EQ(lidas.size(), c.linhas.size() - secao);
    }
}

// A month outside 1 to 12 gives 0 instead of a day.
TEST(SintegraMes, UltimoDiaDoMes) {
    struct Caso {
        int mes, ano, dia;
    } casos[] = {{2, 2008, 29}, {2, 2100, 29}, {2, 2009, 28}, {4, 2010, 30}, {1, 2010, 31}, {12, 2010, 31},
                 {9, 2010, 30}, {13, 2010, 0},  {0, 2010, 0},   {-1, 2010, 0}};
    for (const Caso& c : casos) EXPECT_EQ(UltimoDiaMes(c.mes, c.ano), c.dia) << c.mes << "/" << c.ano;
}

TEST(UltimaReducao, CamposDoTexto) {
    // 616 characters: the grand total at 3-20, totals at 21, 35 and nineteen
    // from 113, the date DDMMYY at 583.
    std::string d(616, '0');
    // Positions count from 1, as in the layout above, hence the - 1. The value replaces as many
    // characters as it has, so the text keeps its 616.
    auto poe = [&](int posicao, const std::string& v) { d.replace(static_cast<std::size_t>(posicao - 1), v.size(), v); };
    poe(3, "000000000001234567");
    poe(21, "00000000016000");
    poe(35, "00000000002300");
    poe(113, "00000000010000");
    // The last of the nineteen totals, at 365 to 378; one left out at the end of the run would
    // show in the sum.
    poe(113 + 14 * 18, "99999999999999");
    poe(583, "140110");
    EXPECT_EQ(DataUltimaReducao(d), "14/01/10");
    EXPECT_EQ(DataUltimaReducaoAAAAMMDD(d), "20100114");
    EXPECT_EQ(GrandeTotalUltimaReducao(d), "000000000001234567");
    // The sum is 100000000028299, beyond 32 bits, hence the LL. The totals not set above are zeros
    // and add nothing.
    EXPECT_EQ(SomaTotaisUltimaReducao(d), 16000 + 2300 + 10000 + 99999999999999LL);
    // A total that is not a number counts 0; a short text reads what it holds.
    poe(35, "0000000000230X");
    EXPECT_EQ(SomaTotaisUltimaReducao(d), 16000 + 10000 + 99999999999999LL);
    // Forty characters hold the total at 21 whole and only six zeros of the one at 35, so just
    // 16000 is left.
    EXPECT_EQ(SomaTotaisUltimaReducao(d.substr(0, 40)), 16000);
    // With no digits to take, only the two separators remain.
    EXPECT_EQ(DataUltimaReducao(""), "//");
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ChavesRfd : public suporte::TesteRfd {};

// Only the low byte of the host's value is kept: 256 is 0x100 and gives 0, 257 gives 1 and 0x1FF
// gives 255.
TEST_F(ChavesRfd, ChavesTomamOByteBaixoEAleituraSoSaiComZero) {
    struct Caso {
        int32_t valor;
        std::int32_t chave;
        bool apagaLeitura;
    } casos[] = {{0, 0, true}, {1, 1, false}, {256, 0, true}, {257, 1, false}, {0x1FF, 0xFF, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // Written again on each pass, since a pass whose low byte is 0 deletes it.
        ambiente_.EscreveArquivo(Temp("LEITMF.TXT"), "leitura");
        ::RFD_SetaStorage(c.valor);
        ::AtoCotepe_SetaTDMFlag(c.valor);
        // The answer is 1 whether or not the reading is deleted.
        EXPECT_EQ(::RFD_SetaEmiteLMF_RFD(c.valor), 1);
        EXPECT_EQ(Configuracao().Storage, c.chave);
        EXPECT_EQ(Configuracao().TDMFlag, c.chave);
        EXPECT_EQ(Configuracao().EmiteLMF_RFD, c.chave);
        // 256 deletes the reading as 0 does, so the decision follows the stored byte and not the
        // whole value.
        EXPECT_EQ(ambiente_.Existe(Temp("LEITMF.TXT")), !c.apagaLeitura);
    }
}

TEST_F(ChavesRfd, ApagaArquivosApagaTodosOsArquivosEDeixaAsPastas) {
    // The names differ in extension and one has none, so a deletion by chosen extensions would
    // leave some behind.
    for (const char* nome : {"SINT.TXT", "ALQ_0012.TXT", "DETALHE.TXT", "SEM_EXTENSAO", "RFD000123.E1A", "E12.DAT"})
        ambiente_.EscreveArquivo(Temp(nome), "x");
    ambiente_.EscreveArquivo(Temp("SUB\\DENTRO.TXT"), "x");
    ::RFD_ApagaArquivos();
    // SUB still stands at this point, so the empty list also relies on the listing giving files
    // and not folders.
    EXPECT_EQ(plat::ListaArquivos(Temp("*.*")), std::vector<std::string>{});
    EXPECT_TRUE(ambiente_.Existe(Temp("SUB\\DENTRO.TXT")));
    // A folder that is not there: nothing to do.
    std::filesystem::remove_all(ambiente_.Caminho(kRfdTemp));
    ::RFD_ApagaArquivos();
    // The call must not create the folder it failed to find.
    EXPECT_FALSE(plat::PastaExiste(kRfdTemp));
}

}  // namespace
}  // namespace mavro
