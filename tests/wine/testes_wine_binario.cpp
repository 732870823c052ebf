// A coupon on the binary-frame printer through the real 32-bit library under
// Wine. No configuration selects that family, so the test runs the test-only
// build MAVRO_TESTE.DLL, whose one extra export selects it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_binaria.h"
#include "tests/support/escpos.h"
#include "tests/wine/ensaio_wine.h"

namespace fs = std::filesystem;

namespace ensaio {
namespace {

using suporte::escpos::DeHex;

// Builds an expected frame from a header and a checksum given in hex, with the data between them
// as plain text. The checksum is written out, not calculated, so a change in the data also needs
// its new value. "1B 21 01", "S" and "67 60" make six bytes.
std::string Quadro(const char* cabecalho, const std::string& dados, const char* crc) {
    return DeHex(cabecalho) + dados + DeHex(crc);
}

using BinarioNoWine = EnsaioWine;

TEST_F(BinarioNoWine, CupomPeloGanchoDaFamilia) {
    const std::string teste = PastaWin32() + "/MAVRO_TESTE.DLL";
    ASSERT_TRUE(fs::exists(teste)) << "falta " << teste << " (ninja -C " << PastaWin32() << ")";
    // The test build takes the name the host loads, replacing a library already in the folder. It
    // must be in place before the first script runs.
    fs::copy_file(teste, Arquivo("MAVRO.DLL"), fs::copy_options::overwrite_existing);

    auto impressora = std::make_shared<sim::ImpressoraBinaria>();
    // The printer is told to refuse this one command with status 618. It is the 0x2A in the third
    // expected frame, the cancellation of item 2.
    impressora->Programa('*', sim::RespostaBinaria::Status(618));
    sim::DispositivoSerial dispositivo(impressora);
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);
    EscreveIni("[Sistema]\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=3\nPorta=COM" + std::to_string(n) +
               "\n[Flags]\nGerencial=0\n");
    auto chamadas = ExecutaChamadas({
        "call MavroTeste_SelecionaFamilia 3",
        "call Mavro_AbreCupom \"\"",
        "call Mavro_VendeItem \"7891000\" \"ARROZ 5KG\" \"II\" \"UN\" \"2\" 2 \"450\" \"$\" \"0\"",
        "call Mavro_CancelaItemGenerico \"2\"",
        "call Mavro_RetornoImpressora &i &b",
        "call Mavro_EfetuaFormaPagamento \"1\" \"900\"",
        "call Mavro_FechaCupom \"\" \"\" \"\" \"\" \"\" \"OBRIGADO\"",
        "call Mavro_NumeroCupom &b",
        "call Mavro_RetornoImpressora &i &b",
    });
    ASSERT_EQ(chamadas.size(), 9u) << ultimo_.saida;
    std::vector<std::int32_t> resultados;
    for (const LinhaHospede& c : chamadas) resultados.push_back(c.resultado);
    // The zeros are the refused cancellation and Mavro_NumeroCupom, which this model lacks. The
    // payment after the refusal returns 1, so a printer error does not end the coupon.
    EXPECT_EQ(resultados, (std::vector<std::int32_t>{1, 1, 1, 0, 1, 1, 1, 0, 1}));
    EXPECT_EQ(chamadas[4].inteiros, std::vector<std::int32_t>{618});
    EXPECT_EQ(chamadas[4].buffers, std::vector<std::string>{"Item inexistente no documento"});
    // The buffer is filled with six zeros although the command is not available, so the host does
    // not read old contents.
    EXPECT_EQ(chamadas[7].buffers, std::vector<std::string>{"000000"});
    EXPECT_EQ(chamadas[8].inteiros, std::vector<std::int32_t>{-2});
    EXPECT_EQ(chamadas[8].buffers,
              std::vector<std::string>{"Comando Inexistente para este modelo: MAVROR7_NumeroCupom"});

    // The third header byte is the data length. The item has 13 + 30 + 7 + 2 + 8 + 1 + 2 + 2 = 65
    // bytes, hence 41 in hex. Its code is padded to 13 digits, quantity "2" becomes 0002000 and
    // price "450" becomes 00000450. Closing the coupon accounts for the last three frames.
    EXPECT_EQ(impressora->Brutos(),
              (std::vector<std::string>{
                  Quadro("1B 21 01", "S", "67 60"),
                  Quadro("1B 25 41",
                         "0000007891000" "ARROZ 5KG                     " "0002000" "UN" "00000450" "2" "11" "11",
                         "D0 B5"),
                  Quadro("1B 2A 03", "002", "58 A8"),
                  Quadro("1B 2B 0B", "1" "0" "000000900", "23 91"),
                  Quadro("1B 87 08", "OBRIGADO", "A9 61"),
                  Quadro("1B 89 00", "", "20 66"),
                  Quadro("1B 52 01", "3", "94 91"),
              }));
    EXPECT_TRUE(impressora->Erros().empty());
}

}  // namespace
}  // namespace ensaio
