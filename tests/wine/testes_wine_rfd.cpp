// The RFD file of a Z reduction through the real 32-bit DLL under Wine, on
// the simulated printer of the native tests: the captures and reads of the
// conversion, and the file arriving in PathRFD (by default the host's "RFD"
// folder) as the day's documents expect it.
#include <memory>
#include <string>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/support/dia_rfd.h"
#include "tests/wine/ensaio_wine.h"

namespace ensaio {
namespace {

using RFDNoWine = EnsaioWine;

TEST_F(RFDNoWine, ConversaoDaReducaoChegaAPathRFD) {
    auto impressora = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
    suporte::ImpressoraDoDia(*impressora);
    sim::DispositivoSerial dispositivo(impressora);
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);
    std::string ini = "[Sistema]\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=0\nTimeOutComandos=5\n"
                      "Porta=COM" + std::to_string(n) + "\nPath=" + PastaWindowsTeste() + "\n[Flags]\nGerencial=0\n";
    for (const std::string& l : Linhas(suporte::SoftwareHouseDia())) ini += l + "\n";
    EscreveIni(ini);
    auto chamadas = ExecutaChamadas({"call RFD_ConvertedaMFD \"12\"", "call Mavro_RetornoImpressora &i &b"});
    ASSERT_EQ(chamadas.size(), 2u) << ultimo_.saida;
    EXPECT_EQ(chamadas[0].resultado, 1) << chamadas[1].texto;
    EXPECT_EQ(chamadas[1].inteiros, std::vector<std::int32_t>{0});

    EXPECT_EQ(suporte::SemPedacos(*impressora), suporte::ConversaoDoDia());
    std::string arquivo;
    ASSERT_TRUE(LeTudo(Arquivo("RFD/" + std::string(suporte::kNomeArquivoDia)), arquivo));
    EXPECT_TRUE(suporte::MesmasLinhas(suporte::ArquivoDia(suporte::kNomeArquivoDia), arquivo));
    EXPECT_TRUE(impressora->Erros().empty()) << impressora->Erros().front();
}

}  // namespace
}  // namespace ensaio
