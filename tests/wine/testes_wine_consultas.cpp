// The readers of the real 32-bit DLL under Wine, against the simulated
// command-language printer on a COM port of the prefix: the identification
// in one call, the printer state as numbers and as texts, and a list longer
// than the library's one-line answers.
#include <memory>
#include <string>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/support/leitores.h"
#include "tests/wine/ensaio_wine.h"

namespace ensaio {
namespace {

using suporte::S;

// Joins a printer with typical register values to a COM port and points the library at it. The
// tests then change only the registers they care about.
class LeitoresNoWine : public EnsaioWine {
protected:
    void SetUp() override {
        EnsaioWine::SetUp();
        // An assertion that failed in the base SetUp does not stop this one by itself.
        if (HasFatalFailure()) return;
        impressora_ = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
        dispositivo_ = std::make_unique<sim::DispositivoSerial>(impressora_);
        const int n = LigaCom(*dispositivo_);
        ASSERT_GT(n, 0);
        EscreveIni("[Sistema]\nPorta=COM" + std::to_string(n) +
                   "\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=0\nTimeOutComandos=5\nPath=" +
                   PastaWindowsTeste() + "\n[Flags]\nGerencial=0\n");
    }
    void TearDown() override {
        // Lets go of the port before the base class cleans up behind it.
        dispositivo_.reset();
        EnsaioWine::TearDown();
    }

    std::shared_ptr<sim::ImpressoraKOV> impressora_;
    std::unique_ptr<sim::DispositivoSerial> dispositivo_;
};

TEST_F(LeitoresNoWine, ParametrosPAFEstadoEListaDeMeiosDePagamento) {
    // These registers are set before the script runs, so the readers see them from the first call
    // on. The total has 19 digits but its field only 18, so the first digit is lost:
    // 1234567890123456789 is reported as 234567890123456789.
    impressora_->DefineMoeda("GT", 1234567890123456789);
    impressora_->DefineInteiro("ECF", 7);
    impressora_->DefineIndicador("SensorPoucoPapel", 11);
    impressora_->DefineMoeda("TotalDiaMeioPagamento[3]", 7000);

    auto c = ExecutaChamadas({
        "call Mavro_LeParametrosPAF &b &b &b &b &b &b",
        "call Mavro_VerificaEstadoImpressora &i &i &i",
        "call Mavro_VerificaEstadoImpressoraStr &b &b &b",
        "call Mavro_VerificaFormasPagamento &b",
        "call Mavro_RetornoImpressora &i &b",
    });
    ASSERT_EQ(c.size(), 5u) << ultimo_.saida;

    EXPECT_EQ(c[0].resultado, 1) << c[0].texto;
    EXPECT_EQ(c[0].buffers, (std::vector<std::string>{S("00000000000191", 18), "150110", "100230", "MV0000000000001",
                                                      "0007", "234567890123456789"}));

    EXPECT_EQ(c[1].resultado, 1) << c[1].texto;
    EXPECT_EQ(c[1].inteiros, (std::vector<std::int32_t>{6, 64, 0}));
    EXPECT_EQ(c[2].resultado, 1) << c[2].texto;
    // The same three state values as in the call before, now as texts without padding.
    EXPECT_EQ(c[2].buffers, (std::vector<std::string>{"6", "64", "0"}));

    EXPECT_EQ(c[3].resultado, 1) << c[3].texto;
    ASSERT_EQ(c[3].buffers.size(), 1u);
    const std::string& lista = c[3].buffers[0];
    // Each entry has 58 characters: a name of 16, two amounts of 20, one digit and a comma. 52
    // entries make 3016, and the last comma is left out, which gives 3015.
    EXPECT_EQ(lista.size(), 3015u);
    EXPECT_EQ(lista.substr(0, 58), S("Dinheiro", 16) + std::string(41, '0') + ",");
    // Entry 0 is Dinheiro, so the register with index 3 appears as entry 4, at offset 4 * 58 =
    // 232. Its 7000 is padded with zeros to 20 digits.
    EXPECT_EQ(lista.substr(4 * 58, 58), S("CARTAO", 16) + suporte::Z("7000", 20) + std::string(20, '0') + "1,");
    EXPECT_NE(lista.back(), ',');
    std::string retorno;
    ASSERT_TRUE(LeTudo(Arquivo("RETORNO.TXT"), retorno));
    // The file must hold the full list too, with a line end added that the host's buffer does not
    // have.
    EXPECT_EQ(retorno, lista + "\r\n");

    EXPECT_EQ(c[4].inteiros, std::vector<std::int32_t>{0});
    EXPECT_TRUE(impressora_->Erros().empty()) << impressora_->Erros().front();
    // Identification 7 reads, state 3 and 3, the list 16 methods and their totals.
    EXPECT_EQ(impressora_->NumeroPacotes(), 7u + 3u + 3u + 16u + 2u * 2u);
}

}  // namespace
}  // namespace ensaio
