// The RFD file of a Z reduction through the exports, as a host gets it, on
// the simulated printer: the detail tape and the fiscal-memory reading
// captured piece by piece, the registers of the reduction and the counters.
// The same day from the host's files (Storage mode) gives the same file, and
// both are the file expected of the day's documents, line for line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal_files/rfd/registros.h"
#include "frame/configuracao.h"
#include "mavro.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/dia_rfd.h"
#include "tests/support/enviados.h"
#include "tests/support/status.h"

namespace {

using suporte::Enviado;

constexpr const char* kRfdTemp = "C:\\pdv\\RFDTEMP\\";
constexpr const char* kFinal = "C:\\rfd\\MV345678.E1R";

class ArquivoRFD : public suporte::CenarioKOV {
protected:
    void SetUp() override { mavro::rfd::ReiniciaRfd(); }
    // The scenario settings, PathRFD, the day's [SoftwareHouse] key by key,
    // and `mais`.
    void CarregaDia(std::vector<suporte::ChaveIni> mais = {}) {
        mais.push_back({"Sistema", "PathRFD", "C:\\rfd\\"});
        mais.push_back({"Sistema", "CorrigeRelogioZ", "0"});
        for (const std::string& l : mavro::DivideLinhas(suporte::SoftwareHouseDia())) {
            const std::size_t igual = l.find('=');
            if (igual != std::string::npos) mais.push_back({"SoftwareHouse", l.substr(0, igual), l.substr(igual + 1)});
        }
        Carrega(mais);
        suporte::ImpressoraDoDia(*impressora);
    }
    void TearDown() override {
        RFD_SetaStorage(0);
        mavro::rfd::ReiniciaRfd();
    }

    std::vector<Enviado> SemPedacos() const { return suporte::SemPedacos(*impressora); }
    std::string Temp(const std::string& nome) const { return kRfdTemp + nome; }
};

TEST_F(ArquivoRFD, DaImpressoraEDosArquivosDoHospedeOMesmoArquivoDoDia) {
    CarregaDia();
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1) << suporte::StatusImpressora().second;
    EXPECT_EQ(SemPedacos(), suporte::ConversaoDoDia());
    EXPECT_TRUE(impressora->Erros().empty()) << impressora->Erros().front();
    const std::string daImpressora = amb.LeArquivo(kFinal);
    EXPECT_TRUE(suporte::MesmasLinhas(suporte::ArquivoDia(suporte::kNomeArquivoDia), daImpressora));
    // The captures converted are the host's files of the same day.
    EXPECT_EQ(amb.LeArquivo(Temp("DETORG.TXT")), suporte::FitaDetalheDia().imagem);
    EXPECT_EQ(amb.LeArquivo(Temp("DETALHE.TXT")), suporte::ArquivoDia("DETALHE.TXT"));
    EXPECT_EQ(amb.LeArquivo(Temp("DET_12.TXT")), suporte::ArquivoDia("DETALHE.TXT"));
    EXPECT_EQ(amb.LeArquivo(Temp("LEITMF.TXT")), suporte::ArquivoDia("LEITMF.TXT"));

    // The same day from the host's files, in a working folder it emptied:
    // not a word to the printer.
    ASSERT_EQ(RFD_ApagaArquivos(), 1);
    ASSERT_FALSE(amb.Existe(Temp(suporte::kNomeArquivoDia)));
    plat::ApagaArquivo(kFinal);
    for (const char* nome : suporte::kArquivosDia) amb.EscreveArquivo(Temp(nome), suporte::ArquivoDia(nome));
    impressora->LimpaPacotes();
    ASSERT_EQ(RFD_SetaStorage(1), 1);
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1) << suporte::StatusImpressora().second;
    EXPECT_EQ(impressora->NumeroPacotes(), 0u);
    EXPECT_TRUE(suporte::MesmasLinhas(daImpressora, amb.LeArquivo(kFinal)));
}

// The Z reduction with [Sistema] GERA_RFD_REDZ=1 leaves the new reduction's
// file in PathRFD.
TEST_F(ArquivoRFD, AReducaoZDeixaOArquivoDaReducaoEmPathRFD) {
    CarregaDia({{"Sistema", "GERA_RFD_REDZ", "1"}});
    // Before the reduction: its own COO and counter are the next ones.
    impressora->DefineInteiro("CRZ", 11);
    impressora->DefineInteiro("COO", 108);
    ASSERT_EQ(Mavro_ReducaoZ("", ""), 1);
    std::vector<Enviado> esperados = {{"EmiteReducaoZ", ""}, {"LeInteiro", "NomeInteiro=\"CRZ\""}};
    for (const Enviado& e : suporte::ConversaoDoDia()) esperados.push_back(e);
    EXPECT_EQ(SemPedacos(), esperados);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
    EXPECT_TRUE(suporte::MesmasLinhas(suporte::ArquivoDia(suporte::kNomeArquivoDia), amb.LeArquivo(kFinal)));
}

// A step the printer refuses: the run's result is its failure and the host
// reads its status; the host's earlier file in PathRFD stays as it was. Only
// a failed capture of the fiscal-memory reading lets the run go on, to a
// file in RFDTEMP without the reading's records.
TEST_F(ArquivoRFD, UmPassoRecusadoEOResultadoDaConversao) {
    CarregaDia();
    const sim::ResultadoKOV recusa = sim::ErroKOV(8000, "ErroCMD", "Recusado");
    const struct {
        const char* descricao;
        std::vector<sim::PassoKOV> roteiro;
        bool capturouFita, converteuFita, arquivoTemp;
    } casos[] = {
        {"COO da reducao", {{"LeInteiro NomeInteiro=\"COOReducao[12]\"", recusa}}, false, false, false},
        {"captura da fita", {{"EmiteLeituraFitaDetalhe", recusa}}, false, false, false},
        {"aliquota 5", {{"LeIndicador NomeIndicador=\"Aliquota05ICMSReducao[12]\"", recusa}}, true, false, false},
        {"leitura da memoria fiscal", {{"EmiteLeituraMF", recusa}}, true, true, false},
        {"captura da leitura", {{"EmiteLeituraMF", sim::NormalKOV()}, {"LeImpressao", recusa}}, true, true, true},
        {"contador GNF", {{"LeInteiro NomeInteiro=\"GNF\"", recusa}}, true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        for (const char* nome : {"DETORG.TXT", "DETALHE.TXT", "LEITMF.TXT", suporte::kNomeArquivoDia})
            plat::ApagaArquivo(Temp(nome));
        amb.EscreveArquivo(kFinal, "ARQUIVO ANTERIOR\r\n");
        impressora->LimpaPacotes();
        impressora->Roteiro(c.roteiro);
        EXPECT_EQ(RFD_ConvertedaMFD("12"), 0);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(8000, std::string("ErroCMD - Recusado")));
        EXPECT_EQ(impressora->PassosRestantes(), 0u);
        impressora->LimpaRoteiro();
        impressora->LimpaErros();
        EXPECT_EQ(amb.Existe(Temp("DETORG.TXT")), c.capturouFita);
        EXPECT_EQ(amb.Existe(Temp("DETALHE.TXT")), c.converteuFita);
        EXPECT_EQ(amb.LeArquivo(kFinal), "ARQUIVO ANTERIOR\r\n");
        EXPECT_EQ(amb.Existe(Temp(suporte::kNomeArquivoDia)), c.arquivoTemp);
        if (!c.arquivoTemp) continue;
        // The file the run could make: no records of the reading.
        std::string tipos;
        for (const std::string& l : mavro::DivideLinhas(amb.LeArquivo(Temp(suporte::kNomeArquivoDia))))
            if (tipos.empty() || tipos.substr(tipos.size() - 3) != l.substr(0, 3)) tipos += l.substr(0, 3);
        EXPECT_EQ(tipos, "E00E01E11E12E13E14E15E16E17E18E21");
    }
}

// The detail tape captured but not turned into lines (its text file cannot
// be written): no file without the reduction's documents, and the failure.
TEST_F(ArquivoRFD, FitaQueNaoViraLinhasNaoDaArquivo) {
    CarregaDia();
    plat::CriaPasta("C:\\pdv\\IMPR2.TXT");
    EXPECT_EQ(RFD_ConvertedaMFD("12"), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-8, std::string("Erro na gravacao de IMPR2.TXT")));
    EXPECT_FALSE(amb.Existe(Temp("DETALHE.TXT")));
    EXPECT_FALSE(amb.Existe(kFinal));
    EXPECT_EQ(suporte::SemPedacos(*impressora).back().comando, "LeMoeda") << "the tax table read, then nothing";
}

}  // namespace
