// The pure rules of the readings: the clock step of the Z reduction, when
// its time is sent, the reading's simplified flag and the basic-software
// lines of a fiscal-memory reading.
#include "command_language/leituras.h"

#include <gtest/gtest.h>

#include "tests/support/imagens_impressao.h"

namespace mavro {
namespace {

// CalculaAjusteHora writes the time to send over its second argument and returns the whole gap in
// seconds. A gap of up to 290 seconds is closed in one go; a larger one moves the printer's clock
// 300 seconds towards the target. From 100000 to 100451 is 291 seconds, so 100500 is sent, just
// past the target.
TEST(AjusteHora, PassoDeCincoMinutosAteCaberEm290Segundos) {
    struct Caso {
        // Fields out of range still count as seconds: 109930 is 41970, and 300 less is 41670, or
        // 113430. An empty clock counts as 0.
        const char *impressora, *alvo;
        int diferenca;
        const char* enviado;
    } casos[] = {
        {"100230", "095000", 750, "095730"},
        {"105810", "111000", 710, "110310"},
        {"100000", "100450", 290, "100450"},
        {"100000", "095510", 290, "095510"},
        {"100000", "100451", 291, "100500"},
        {"105930", "110500", 330, "110430"},  // the minutes carry into the hour
        {"110230", "105500", 450, "105730"},  // and borrow from it
        {"10:02:30", "9:50:00", 750, "095730"},
        // Never past midnight: the parameter has no date.
        {"235505", "235959", 294, "235959"},
        {"000459", "000000", 299, "000000"},
        {"235800", "000300", 86100, "235300"},  // the target is read within the same day
        // A printer clock that is no time of day still gives one.
        {"109930", "090000", 9570, "113430"},
        {"239999", "000000", 88839, "235959"},
        {"", "000600", 360, "000500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.impressora) + " -> " + c.alvo);
        std::string alvo = c.alvo;
        EXPECT_EQ(CalculaAjusteHora(c.impressora, alvo), c.diferenca);
        EXPECT_EQ(alvo, c.enviado);
    }
}

// With automatico false even 86000 seconds are sent. With it true the limit depends on the month:
// 2700 seconds pass in month 5 but not in months 2, 10 and 12. The limit itself is refused: 1859
// passes and 1860 fails in month 12.
TEST(AjusteHora, QuandoAHoraVaiNaReducao) {
    struct Caso {
        bool automatico;
        int diferenca, mes;
        bool envia;
    } casos[] = {
        {false, 86000, 12, true}, {true, 1859, 12, true}, {true, 1860, 12, false}, {true, 2700, 5, true},
        {true, 2700, 12, false},  {true, 3659, 3, true},  {true, 3660, 9, false},  {true, 2700, 2, false},
        {true, 2700, 10, false},  {true, 0, 1, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(EnviaHoraReducao(c.automatico, c.diferenca, c.mes), c.envia)
            << c.automatico << " " << c.diferenca << " " << c.mes;
}

// The result is six digits without separators, filled with zeros on the left, or empty when the
// text holds no digits or a field passes 23, 59 or 59.
TEST(AjusteHora, HoraDoHostSoQuandoEhUmaHoraDoDia) {
    const std::pair<const char*, const char*> casos[] = {
        {"10:04:50", "100450"}, {"235959", "235959"}, {"7", "000007"}, {"", ""},   {"  :  :  ", ""},
        {"N/A", ""},            {"24:00:00", ""},     {"10:60:00", ""}, {"10:00:60", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(HoraValida(c.first), c.second) << c.first;
}

// The default turns with capturada: without capture an empty type gives "true" and C in either
// case turns it off; with capture an empty type gives "false" and S turns it on.
TEST(LeiturasMemoriaFiscal, LeituraSimplificadaPeloTipo) {
    struct Caso {
        const char* tipo;
        bool capturada;
        const char* valor;
    } casos[] = {
        {"C", false, "false"}, {"c", false, "false"}, {"S", false, "true"}, {"", false, "true"},
        {"CC", false, "true"}, {"S", true, "true"},   {"s", true, "true"},  {"C", true, "false"},
        {"", true, "false"},
    };
    for (const Caso& c : casos) EXPECT_EQ(LeituraSimplificada(c.tipo, c.capturada), c.valor) << c.tipo;
}

TEST(LeiturasMemoriaFiscal, SoftwareBasicoDaUltimaLinhaDaSecao) {
    std::string data = "antes", hora = "antes";
    EXPECT_TRUE(DataHoraSoftwareBasico(suporte::ImagemDeTeste("leitura_mf").texto, data, hora));
    EXPECT_EQ(data, "151226");
    EXPECT_EQ(hora, "143000");

    // The heading is found despite its indent, doubled blank and lower case; \xC1 is the accented
    // capital A in Latin-1.
    const std::string kSecao = "  software  b\xC1sico:\r\n";
    struct Caso {
        const char* descricao;
        std::string texto;
        bool achou;
        const char *data, *hora;
    } casos[] = {
        {"sem secao", suporte::ImagemDeTeste("leitura_x").texto, false, "-", "-"},
        {"linhas curtas", kSecao + "01.00.08\r\n01.00.09 02/03\r\n", true, "0203", ""},
        {"brancos pulados, MFD: encerra", kSecao + "   \r\n01.00.01 05/06/2007   01:02:03\r\nMFD: 1\r\n"
                                          "01.00.02 06/06/2007   01:02:04\r\n", true, "050607", "010203"},
        {"MOEDA: encerra mesmo minusculo", kSecao + "01.00.01 05/06/2007   01:02:03\r\nmoeda: R$\r\n"
                                           "01.00.02 06/06/2007   01:02:04\r\n", true, "050607", "010203"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Reset for every row, so that a "-" left over shows the outputs were not touched when no
        // section was found.
        data = hora = "-";
        EXPECT_EQ(DataHoraSoftwareBasico(c.texto, data, hora), c.achou);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(hora, c.hora);
    }
}

}  // namespace
}  // namespace mavro
