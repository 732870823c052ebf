// The fiscal-file exports of the real 32-bit DLL under Wine on the
// simulated printer: the generator's switches, the reports of a fixture day
// and its close against tests/dados/relatorios, and the Sintegra file of an
// Ato COTEPE file in the host's folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/support/ato_cotepe_mes.h"
#include "tests/support/dia_reducao.h"
#include "tests/support/imagens_impressao.h"
#include "tests/support/leitores.h"
#include "tests/support/mes_rfd.h"
#include "tests/wine/ensaio_wine.h"

namespace fs = std::filesystem;

namespace ensaio {
namespace {

// Gives each test a simulated printer with the fixture day in its registers, joined to a COM port
// of the prefix, and an INI that points the library at that port and at the test folder.
class ArquivosFiscaisNoWine : public EnsaioWine {
protected:
    void SetUp() override {
        EnsaioWine::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // set-up would go on with no working environment.
        if (HasFatalFailure()) return;
        impressora_ = std::make_shared<sim::ImpressoraKOV>();
        // The registers are filled before the device is attached, so the library cannot meet a
        // half-prepared printer.
        impressora_->ComRegistros([](sim::RegistrosKOV& r) {
            suporte::PreparaDia(r);
            r.DefineInteiro("COOReducao[119]", 4520);
        });
        dispositivo_ = std::make_unique<sim::DispositivoSerial>(impressora_);
        // The port number is known only after the device is attached, which is why the INI that
        // names it is written last.
        com_ = LigaCom(*dispositivo_);
        ASSERT_GT(com_, 0);
        EscreveIni("[Sistema]\nPorta=COM" + std::to_string(com_) +
                   "\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=0\nTimeOutComandos=5\nCorrigeRelogioZ=0\n"
                   "Path=" + PastaWindowsTeste() + "\n[Flags]\nGerencial=0\n[ECF]\nUF=SP\n");
    }
    void TearDown() override {
        // The device is released before the base class tears down its environment, so it is not
        // left serving a port that is already gone.
        dispositivo_.reset();
        EnsaioWine::TearDown();
    }
    // The result of LeTudo is dropped, so a missing file shows up as a text that differs from the
    // expected one, not as a separate error.
    std::string Le(const std::string& caminho) const {
        std::string d;
        LeTudo(caminho, d);
        return d;
    }

    // Shared with the device, so the tests can change registers and read results through it while
    // the device is serving it.
    std::shared_ptr<sim::ImpressoraKOV> impressora_;
    std::unique_ptr<sim::DispositivoSerial> dispositivo_;
    int com_ = 0;
};

TEST_F(ArquivosFiscaisNoWine, ChavesFechamentoSintegraDeArquivoERelatorio) {
    fs::create_directories(fs::path(Pasta()) / "RFDTEMP");
    GravaTudo(Arquivo("ATO.TXT"), suporte::AtoCotepe());
    GravaTudo(Arquivo("RFDTEMP/LEITMF.TXT"), "leitura");
    GravaTudo(Arquivo("RFDTEMP/ALQ_0012.TXT"), "T1800");
    // Stands for a file the host already had under the output name of the call that will fail; its
    // text must come through unchanged.
    GravaTudo(Arquivo("SINTEGRA_FEV.TXT"), "DO HOSPEDE\r\n");
    const std::string informante =
        " \"MAVRO COMERCIO LTDA\" \"RUA DAS FLORES\" \"123\" \"\" \"CENTRO\" \"SAO PAULO\" \"01001000\" "
        "\"1133334444\" \"\" \"JOSE\"";
    auto chamadas = ExecutaChamadas({
        "call RFD_SetaStorage 256",
        "call AtoCotepe_SetaTDMFlag 1",
        "call RFD_SetaEmiteLMF_RFD 0",
        "call Mavro_InicioFimCOOsMFD &b &b",
        "call Mavro_FechamentoDoDia",
        "call Mavro_RelatorioSintegraMFDBinario 8 \"ATO.TXT\" \"SINTEGRA_JAN.TXT\"" + informante,
        "call Mavro_RelatorioSintegraMFDBinario 0 \"NAO_HA.TXT\" \"SINTEGRA_FEV.TXT\"" + informante,
        "call Mavro_RetornoImpressora &i &b",
        "call RFD_ApagaArquivos",
        "call Mavro_RelatorioTipo60Mestre",
    });
    ASSERT_EQ(chamadas.size(), 10u) << ultimo_.saida;
    // Only these positions must return 1. Position 6 is the call without a source file, checked
    // below for 0, and the results of the other switches are left unchecked.
    for (std::size_t i : {2u, 3u, 4u, 5u, 9u}) EXPECT_EQ(chamadas[i].resultado, 1) << chamadas[i].texto;
    EXPECT_EQ(chamadas[3].buffers, (std::vector<std::string>{"000231", "000356"}));
    EXPECT_EQ(Le(Arquivo("60M.TXT")), suporte::LeDados("relatorios/60M.TXT"));

    const std::string sintegra = Le(Arquivo("SINTEGRA_JAN.TXT"));
    // The fixed offsets below need a complete first record; substr throws when its start lies past
    // the end of the text.
    ASSERT_GT(sintegra.size(), 128u);
    EXPECT_EQ(sintegra.substr(0, 2), "10");
    // In the Sintegra layout the type 10 record puts fields of 2, 14, 14, 35 and 30 characters
    // before the state, so it starts at 95. The expected SP is the UF key that SetUp writes.
    EXPECT_EQ(sintegra.substr(95, 2), "SP");
    // The 004521 in this record is one more than the 4520 that SetUp stores in COOReducao[119];
    // changing one means changing the other.
    EXPECT_NE(sintegra.find("60M20100115MV0000000000001     0012D004521004600"), std::string::npos) << sintegra;
    EXPECT_NE(sintegra.find("60I20100114"), std::string::npos);
    // Without its Ato COTEPE file nothing is built and the host's file stays.
    EXPECT_EQ(chamadas[6].resultado, 0);
    EXPECT_EQ(chamadas[7].inteiros, std::vector<std::int32_t>{-8});
    EXPECT_EQ(chamadas[7].buffers, std::vector<std::string>{"Erro no Arquivo Origem"});
    EXPECT_EQ(Le(Arquivo("SINTEGRA_FEV.TXT")), "DO HOSPEDE\r\n");
    // The reading went with the switch, every other file of RFDTEMP after it.
    for (const char* nome : {"LEITMF.TXT", "ALQ_0012.TXT", "SINT.TXT", "SINTEGRA.TXT"})
        EXPECT_FALSE(fs::exists(fs::path(Pasta()) / "RFDTEMP" / nome)) << nome;

    // RETORNO.TXT is compared after the whole script, so it holds the report of the last call that
    // wrote it. A further report call after Mavro_RelatorioTipo60Mestre would break this check.
    EXPECT_EQ(Le(Arquivo("RETORNO.TXT")), suporte::LeDados("relatorios/tipo60_mestre.txt"));
}

// The month of three reductions on the printer, through the real DLL: the
// date-range run, the generator of each reduction and the Sintegra file.
TEST_F(ArquivosFiscaisNoWine, RelatorioSintegraDoMesPelaImpressora) {
    suporte::PreparaMes(*impressora_);
    // Writes the settings again for this test, now with PathRFD and the software house keys. This
    // has to happen before the script loads the library.
    EscreveIni("[Sistema]\nPorta=COM" + std::to_string(com_) +
               "\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=0\nTimeOutComandos=5\nPath=" +
               PastaWindowsTeste() + "\nPathRFD=" + PastaWindowsTeste() + "\\RFD\n[Flags]\nGerencial=0\n[ECF]\nUF=SP\n" +
               suporte::SoftwareHouseDia());
    auto chamadas = ExecutaChamadas({
        "call Mavro_RelatorioSintegraMFD 28 \"SINTEGRA_JAN.TXT\" \"01\" \"2027\" \"MERCADO BOM PRECO LTDA\" "
        "\"PRACA DA SE\" \"100\" \"\" \"SE\" \"SAO PAULO\" \"01001000\" \"1133334444\" \"\" \"MARIA\"",
        "call Mavro_RetornoImpressora &i &b",
    });
    ASSERT_EQ(chamadas.size(), 2u) << ultimo_.saida;
    EXPECT_EQ(chamadas[0].resultado, 1) << chamadas[1].texto;

    for (const suporte::ReducaoMes& m : suporte::kReducoesMes) {
        const std::string rfd = Le(Arquivo(std::string("RFD/") + m.nomeArquivo));
        // The line break in the pattern makes sure E12 opens a record and is not merely found
        // inside another field.
        EXPECT_NE(rfd.find("\r\nE12"), std::string::npos) << m.nomeArquivo;
    }
    const std::vector<std::string> linhas = Linhas(Le(Arquivo("SINTEGRA_JAN.TXT")));
    std::vector<std::string> crz;
    // A 60M record has 48 characters before its reduction counter: 2 + 1 + 8 + 20 + 3 + 2 + 6 + 6.
    // The six digits there must run over the three reductions in order, with none missing or
    // repeated.
    for (const std::string& l : linhas)
        if (l.compare(0, 3, "60M") == 0) crz.push_back(l.substr(48, 6));
    EXPECT_EQ(crz, (std::vector<std::string>{"000045", "000046", "000047"}));
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.back().substr(0, 2), "90");
    // The closing type 90 record has 30 characters of type and registrations, then totals of 10
    // characters each, so offset 50 is the third one. Code 99 counts every line, this one
    // included: 120 lines give "9900000120".
    EXPECT_EQ(linhas.back().substr(50, 10), "99" + suporte::Z(std::to_string(linhas.size()), 8));
}

}  // namespace
}  // namespace ensaio
