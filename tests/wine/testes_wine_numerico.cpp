// A whole coupon on the numeric-code printers through the real 32-bit DLL
// under Wine, on the same simulated printer as the native tests.
#include <memory>
#include <string>
#include <vector>

#include "tests/common/venda_numerica.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_numerica.h"
#include "tests/wine/ensaio_wine.h"

namespace ensaio {
namespace {

using NumericoNoWine = EnsaioWine;

// Plays the shared sale script against each of the two models, then adds a cancellation that the
// printer must refuse. Each pass builds its own printer, serial device and settings, so counts and
// received bytes start from nothing. The host's results, the printer's decoded commands and the
// raw bytes on the line are checked separately, so a framing error shows apart from a wrong
// command.
TEST_F(NumericoNoWine, CupomCompletoNosDoisModelos) {
    for (const char* modelo : {"MAVRO_720", "MAVRO_610"}) {
        SCOPED_TRACE(modelo);
        const bool m610 = std::string(modelo) == "MAVRO_610";
        auto impressora = std::make_shared<sim::ImpressoraNumerica>(m610);
        sim::DispositivoSerial dispositivo(impressora);
        const int n = LigaCom(dispositivo);
        ASSERT_GT(n, 0);
        EscreveIni(std::string("[Sistema]\nModeloImp=") + modelo + "\nChecaCTS=0\nLMFAutomatico=0\nDINHEIRO=1\nPorta=COM" +
                   std::to_string(n) + "\n");
        std::vector<std::string> script = comum::ScriptVendaNumerica();
        // Then a refusal of the printer's own, as the host reads it: the
        // coupon is closed already.
        script.push_back("call Mavro_CancelaCupom");
        script.push_back("call Mavro_RetornoImpressora &i &b");
        const std::vector<LinhaHospede> c = ExecutaChamadas(script);
        ASSERT_EQ(c.size(), script.size()) << ultimo_.saida;
        // The last two calls are left out because the cancellation is meant to return 0.
        for (std::size_t i = 0; i + 2 < c.size(); ++i) EXPECT_EQ(c[i].resultado, 1) << c[i].texto;
        EXPECT_EQ(c[5].buffers, std::vector<std::string>{comum::kSubtotalVendaNumerica});
        // The sale script ends with its own RetornoImpressora at index 10; the cancellation is 11
        // and the query about it 12.
        EXPECT_EQ(c[10].inteiros, std::vector<std::int32_t>{0});
        EXPECT_EQ(c[10].buffers, std::vector<std::string>{""});
        EXPECT_EQ(c[11].resultado, 0);
        EXPECT_EQ(c[12].inteiros, std::vector<std::int32_t>{32});
        EXPECT_EQ(c[12].buffers, std::vector<std::string>{"O  cupom anterior n\xE3o pode ser cancelado"});

        std::vector<std::string> esperados = comum::ComandosVendaNumerica(m610);
        // The refused cancellation still reaches the printer, as command 14.
        esperados.push_back("14");
        EXPECT_EQ(impressora->Comandos(), esperados);
        std::string quadros;
        // Joins the framed commands with nothing between them, so any extra byte on the line fails
        // the comparison.
        for (const std::string& e : esperados) quadros += sim::PedidoNumerico(e);
        EXPECT_EQ(dispositivo.Recebido(), quadros) << "frames byte for byte";
        EXPECT_EQ(impressora->CuponsFechados(), 1);
        EXPECT_EQ(impressora->Cupom().Total(), comum::kTotalVendaNumerica);
        EXPECT_TRUE(impressora->Erros().empty());
    }
}

}  // namespace
}  // namespace ensaio
