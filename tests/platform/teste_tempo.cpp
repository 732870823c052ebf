/*
 * Checks the platform clock, first faked and then real, and the Brazilian text forms of dates and
 * times. Data builds a moment, the test installs it as the fake clock and advances it, and Texto
 * turns what Agora reads back into one string to compare. The fake clock stays in force until it
 * is removed, so the real clock is measured only after that.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

plat::DataHora Data(int a, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    plat::DataHora r;
    r.ano = a, r.mes = m, r.dia = d, r.hora = h, r.minuto = mi, r.segundo = s, r.milissegundo = ms;
    return r;
}

// Milliseconds are not padded: 23:59:59.990 plus 20 ms reads back as 00:00:00.10, meaning 10 ms.
std::string Texto(const plat::DataHora& d) {
    return plat::FormataDataCurta(d) + " " + plat::FormataHoraLonga(d) + "." + std::to_string(d.milissegundo);
}

TEST(PlataformaTempo, RelogioFalsoAvancaSemEsperar) {
    apoio::GanchosLimpos ganchos;
    struct Caso {
        plat::DataHora inicio;
        std::int64_t avanco;
        const char* esperado;
    } casos[] = {
        {Data(2023, 12, 31, 23, 59, 59, 990), 20, "01/01/2024 00:00:00.10"},
        {Data(2024, 2, 28, 12), 86400000, "29/02/2024 12:00:00.0"},
        {Data(2023, 2, 28, 12), 86400000, "01/03/2023 12:00:00.0"},
        {Data(2009, 12, 31, 7, 5, 9), 0, "31/12/2009 07:05:09.0"},
    };
    for (const auto& c : casos) {
        plat::teste::InstalaRelogioFalso(c.inicio);
        EXPECT_TRUE(plat::teste::RelogioFalsoAtivo());
        plat::teste::AvancaRelogio(c.avanco);
        EXPECT_EQ(Texto(plat::Agora()), c.esperado);
    }

    plat::teste::InstalaRelogioFalso(Data(2024, 1, 1));
    const std::int64_t m0 = plat::MonotonicoMs();
    const auto t0 = std::chrono::steady_clock::now();
    plat::Dorme(10000);
    // steady_clock is real time, so this proves that Dorme moved the fake clock 10 seconds without
    // blocking.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    EXPECT_EQ(plat::MonotonicoMs() - m0, 10000);
    EXPECT_EQ(Texto(plat::Agora()), "01/01/2024 00:00:10.0");

    plat::teste::RemoveRelogioFalso();
    EXPECT_FALSE(plat::teste::RelogioFalsoAtivo());
    EXPECT_GE(plat::Agora().ano, 2024);
    const std::int64_t r0 = plat::MonotonicoMs();
    plat::Dorme(20);
    // One less than the 20 asked, which leaves room for readings cut to whole milliseconds.
    EXPECT_GE(plat::MonotonicoMs() - r0, 19);
}

TEST(PlataformaTempo, FormatosBrasileiros) {
    EXPECT_EQ(plat::FormataDataCurta(Data(2009, 1, 2)), "02/01/2009");
    EXPECT_EQ(plat::FormataHoraLonga(Data(2009, 1, 2, 7, 5, 9)), "07:05:09");
    EXPECT_EQ(plat::FormataHoraLonga(Data(2009, 1, 2, 23, 59, 59)), "23:59:59");
    EXPECT_EQ(plat::SeparadorDecimal(), ',');
}

}  // namespace
