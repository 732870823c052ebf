// A month through Mavro_RelatorioSintegraMFD on the simulated printer, with
// the real generator: one RFD file per reduction of the month, a Sintegra
// file whose 60M, 60A and 60I records are those files' E12, E13 and E15
// lines, and the same Sintegra file again from those files through
// Mavro_RelatorioSintegraMFDBinario.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/sintegra.h"
#include "frame/formatos.h"
#include "mavro.h"
#include "platform/platform.h"
#include "tests/support/ato_cotepe_mes.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/leitores.h"
#include "tests/support/mes_rfd.h"
#include "tests/support/status.h"

namespace {

using namespace mavro::rfd;
using suporte::Z;

// Generates one month's report and rebuilds the expected Sintegra records from the RFD files
// written along the way, then compares the two. The loop over kReducoesMes reads each file, turns
// its E lines into 60M, 60A and 60I data and gathers the raw text in one string. That string
// becomes the input of the second export, whose output must have the same lines as the first. The
// packets are cleared between the two runs, so the last check sees only what the second one asked
// the printer.
constexpr const char* kPathRfd = "C:\\rfd\\";

class MesSintegra : public suporte::CenarioKOV {
protected:
    // The simulated printer is given its month before Carrega, and the state UF is added to the
    // month's own keys.
    void SetUp() override {
        suporte::PreparaMes(*impressora);
        std::vector<suporte::ChaveIni> chaves = suporte::ChavesMes(kPathRfd);
        chaves.push_back({"ECF", "UF", "SP"});
        Carrega(chaves);
    }
    // Month and year are fixed at 01 and 2027, and the establishment data must stay equal to that
    // in Binario, or the two Sintegra files would differ.
    int32_t Relatorio(const char* destino) {
        return Mavro_RelatorioSintegraMFD(0x1C, destino, "01", "2027", "MERCADO BOM PRECO LTDA", "PRACA DA SE", "100",
                                          "", "SE", "SAO PAULO", "01001000", "1133334444", "", "MARIA");
    }
    int32_t Binario(const char* origem, const char* destino) {
        return Mavro_RelatorioSintegraMFDBinario(0x1C, origem, destino, "MERCADO BOM PRECO LTDA", "PRACA DA SE",
                                                 "100", "", "SE", "SAO PAULO", "01001000", "1133334444", "", "MARIA");
    }
};

TEST_F(MesSintegra, UmArquivoPorReducaoESintegraQueBateComEles) {
    ASSERT_EQ(Relatorio("C:\\pdv\\SINTEGRA_JAN.TXT"), 1) << suporte::StatusImpressora().second;
    const std::string sintegra = amb.LeArquivo("C:\\pdv\\SINTEGRA_JAN.TXT");

    std::vector<std::string> nomes;
    for (const suporte::ReducaoMes& m : suporte::kReducoesMes) nomes.push_back(m.nomeArquivo);
    // Comparing the whole listing also catches an extra file or a missing one, not just wrong
    // names.
    EXPECT_EQ(plat::ListaArquivos(std::string(kPathRfd) + "*.*"), nomes);

    std::vector<std::string> m60, a60, i60;
    std::string todos;
    for (const suporte::ReducaoMes& m : suporte::kReducoesMes) {
        SCOPED_TRACE(m.nomeArquivo);
        const std::string rfd = amb.LeArquivo(std::string(kPathRfd) + m.nomeArquivo);
        todos += rfd;
        const std::vector<std::string> e12 = suporte::LinhasDoTipo(rfd, "E12");
        // An assert, since e12[0] is read next and would be out of bounds on an empty list.
        ASSERT_EQ(e12.size(), 1u);
        TRegistroE12 z;
        CarregaLinha(LeiauteE12(), e12[0], z);
        EXPECT_EQ(std::string(z.CRZ), Z(std::to_string(m.crz), 6));
        EXPECT_EQ(std::string(z.COO), Z(std::to_string(suporte::UltimoCOOMes(m)), 6));
        TRegistro60M r;
        r.Data = z.DataMovimento;
        r.NumeroFabricacao = z.NumeroFabricacao;
        r.NumeroOrdem = "1";
        // The first COO is derived from the last: a reduction ending at COO 120 would start at
        // 111. Reduction 45 is the exception and starts at 101.
        r.COOInicial = std::to_string(m.crz == 45 ? 101 : suporte::UltimoCOOMes(m) - 9);
        r.COOFinal = z.COO;
        r.CRZ = z.CRZ;
        r.CRO = z.CRO;
        r.VendaBruta = z.VendaBruta;
        const std::vector<std::string> e02 = suporte::LinhasDoTipo(rfd, "E02");
        ASSERT_EQ(e02.size(), 1u);
        TRegistroE02 u;
        CarregaLinha(LeiauteE02(), e02[0], u);
        // The grand total is the one 60M field taken from the E02 line; the others come from E12
        // or are set here.
        r.GT = u.GT;
        m60.push_back(LinhaRegistro60M(r));
        for (const std::string& l : suporte::LinhasDoTipo(rfd, "E13")) {
            TRegistroE13 t;
            CarregaLinha(LeiauteE13(), l, t);
            TRegistro60A a;
            // A totalizer for which the conversion returns false has no 60A record and is left out
            // of the expected list.
            if (Registro60ADoTotalizador(t, z, a)) a60.push_back(LinhaRegistro60A(a));
        }
        // Six characters of COO and three of item make a nine-character key, matching the nine
        // taken from position 33 of each 60I line below.
        for (const std::string& l : suporte::LinhasDoTipo(rfd, "E15")) i60.push_back(l.substr(46, 6) + l.substr(58, 3));  // COO, item
    }
    // Sorting removes the order of the records from the comparison, while a missing or repeated
    // record still fails it.
    auto ordenadas = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(ordenadas(suporte::LinhasDoTipo(sintegra, "60M")), ordenadas(m60));
    EXPECT_EQ(ordenadas(suporte::LinhasDoTipo(sintegra, "60A")), ordenadas(a60));
    std::vector<std::string> itens;
    for (const std::string& l : suporte::LinhasDoTipo(sintegra, "60I")) itens.push_back(l.substr(33, 9));
    EXPECT_EQ(ordenadas(itens), ordenadas(i60));
    EXPECT_FALSE(suporte::LinhasDoTipo(sintegra, "60D").empty());
    EXPECT_FALSE(suporte::LinhasDoTipo(sintegra, "60R").empty());
    EXPECT_FALSE(suporte::LinhasDoTipo(sintegra, "75").empty());
    EXPECT_EQ(sintegra.substr(0, 2), "10");

    // The month's RFD files as one Ato COTEPE file give the same Sintegra file.
    amb.EscreveArquivo("C:\\pdv\\MES.TXT", todos);
    // Drops the packets of the first report, so the list read below belongs to Binario alone.
    impressora->LimpaPacotes();
    ASSERT_EQ(Binario("C:\\pdv\\MES.TXT", "C:\\pdv\\SINTEGRA_BIN.TXT"), 1) << suporte::StatusImpressora().second;
    EXPECT_TRUE(suporte::MesmasLinhas(sintegra, amb.LeArquivo("C:\\pdv\\SINTEGRA_BIN.TXT")));
    std::vector<std::string> lidos;
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) lidos.push_back(p.parametros);
    // The second export still asks the printer for the COO of reductions 44, 45 and 46, in that
    // order, and sends nothing else.
    EXPECT_EQ(lidos, (std::vector<std::string>{"NomeInteiro=\"COOReducao[44]\"", "NomeInteiro=\"COOReducao[45]\"",
                                               "NomeInteiro=\"COOReducao[46]\""}));
}

}  // namespace
