// The readings and a management report through the real 32-bit DLL under
// Wine, on the same simulated printer as the native tests: the X and Z
// readings, a report of two lines, a captured X reading in the files a
// Windows host reads, and its conversion to rich text.
#include <memory>
#include <string>
#include <vector>

#include "command_language/impressao.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/support/imagens_impressao.h"
#include "tests/wine/ensaio_wine.h"

namespace ensaio {
namespace {

using LeiturasNoWine = EnsaioWine;

// Runs one fiscal day's reports in a single host run and checks them from three sides: the results
// the host gets, the commands the printer received and the files left on disk. The calls depend on
// their order: the operator is set before the documents that name it, the report is closed before
// the capture, and the capture writes the file that the conversion reads. The printer must hold
// its image before the host starts.
TEST_F(LeiturasNoWine, LeituraXReducaoZRelatorioECaptura) {
    auto impressora = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
    impressora->AtivaRelatorios();
    // Holds both forms of one reading: the raw image the printer serves and the plain text
    // expected from it.
    const suporte::ImagemImpressao x = suporte::ImagemDeTeste("leitura_x");
    impressora->ComRelatorios([&](sim::RelatoriosKOV& r) {
        r.DefineImagem(sim::ImagemKOV::LeituraX, x.imagem);
        // Small pieces make the library put the image together from several answers.
        r.DefineTamanhoPedaco(120);
    });
    sim::DispositivoSerial dispositivo(impressora);
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);
    EscreveIni("[Sistema]\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=0\nTimeOutComandos=5\n"
               "CorrigeRelogioZ=0\nPorta=COM" + std::to_string(n) + "\nPath=" + PastaWindowsTeste() +
               "\n[Flags]\nGerencial=0\n");
    // The two RelatorioGerencial calls differ only in their text: the first opens the report, the
    // second finds it open and just prints.
    auto chamadas = ExecutaChamadas({
        "call Mavro_ProgramaOperador \"MARIA\"",
        "call Mavro_LeituraX",
        // The printer's clock is 10:02:30: 140 s from the time given.
        "call Mavro_ReducaoZ \"\" \"10:04:50\"",
        "call Mavro_RelatorioGerencial \"CONFERENCIA DE CAIXA\"",
        "call Mavro_RelatorioGerencial \"TOTAL \\\"R$\\\" 147,00\"",
        "call Mavro_FechaRelatorioGerencial",
        "call Mavro_LeituraXSerial",
        "call Mavro_FormatoDadosMFD \"IMPR.TXT\" \"LEITURA.RTF\" \"1\" \"\" \"\" \"\" \"\"",
        "call Mavro_DataHoraReducao &b &b",
        "call Mavro_RetornoImpressora &i &b",
    });
    // Stops the test on a short run, since the checks below index up to chamadas[9].
    ASSERT_EQ(chamadas.size(), 10u) << ultimo_.saida;
    for (const LinhaHospede& c : chamadas) EXPECT_EQ(c.resultado, 1) << c.texto;
    // The time is the one handed to ReducaoZ, 10:04:50, returned without separators.
    EXPECT_EQ(chamadas[8].buffers, (std::vector<std::string>{"150110", "100450"}));
    EXPECT_EQ(chamadas[9].inteiros, std::vector<std::int32_t>{0});

    std::vector<std::string> enviados;
    // The number of LeImpressao packets follows the image and piece sizes, so they are left out to
    // keep the list below fixed.
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes())
        if (p.comando != "LeImpressao") enviados.push_back(p.comando + " " + p.parametros);
    EXPECT_EQ(enviados, (std::vector<std::string>{
                            "EmiteLeituraX Operador=\"MARIA\"",
                            "LeHora NomeHora=\"Hora\"",
                            "EmiteReducaoZ Hora=#10:04:50# Operador=\"MARIA\"",
                            "LeInteiro NomeInteiro=\"TipoDocEmEmissao\"",
                            "AbreGerencial CodGerencial=0",
                            "ImprimeTexto TextoLivre=\"CONFERENCIA DE CAIXA\"",
                            "LeInteiro NomeInteiro=\"TipoDocEmEmissao\"",
                            "ImprimeTexto TextoLivre=\"TOTAL \\x22R$\\x22 147,00\"",
                            "EncerraDocumento Operador=\"MARIA\"",
                            "EmiteLeituraX Destino=\"S\"",
                            "LeInteiro NomeInteiro=\"CRZ\"",
                            "LeData NomeData=\"DataReducao[1]\"",
                            "LeHora NomeHora=\"HoraReducao[1]\"",
                        }));
    // The quotes travelled as \x22 in the packet and are plain again in the text the printer
    // keeps.
    const sim::RelatoriosKOV r = impressora->Relatorios();
    ASSERT_EQ(r.GerenciaisFechados().size(), 1u);
    EXPECT_EQ(r.GerenciaisFechados()[0].textos,
              (std::vector<std::string>{"CONFERENCIA DE CAIXA", "TOTAL \"R$\" 147,00"}));

    // The files a Windows host reads: bytes as the native build writes them.
    std::string dados;
    ASSERT_TRUE(LeTudo(Arquivo("IMPR.TXT"), dados));
    EXPECT_EQ(dados, x.imagem);
    ASSERT_TRUE(LeTudo(Arquivo("IMPRESSAO.TXT"), dados));
    EXPECT_EQ(dados, x.texto);
    ASSERT_TRUE(LeTudo(Arquivo("LEITURA.RTF"), dados));
    // The expected rich text comes from the native converter, so this proves that both builds
    // agree, not that the RTF itself is right.
    EXPECT_EQ(dados, mavro::ConverteImagemImpressao(x.imagem, true).rtf);
    std::string gerencial;
    // The report opened and closed during the run has to leave the flag at 0.
    EXPECT_TRUE(ValorIni(LeIni(Arquivo("MAVRO.INI")), "Flags", "Gerencial", gerencial));
    EXPECT_EQ(gerencial, "0");
    EXPECT_TRUE(impressora->Erros().empty()) << impressora->Erros().front();
}

}  // namespace
}  // namespace ensaio
