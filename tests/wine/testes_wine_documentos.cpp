// A linked voucher, a cash-in and a cheque through the real 32-bit DLL under
// Wine, on the same simulated printer as the native tests: the cheque model,
// with the bank's layout in "CHEQUES.INI" beside the host program.
#include <memory>
#include <string>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/wine/ensaio_wine.h"

namespace ensaio {
namespace {

using DocumentosNoWine = EnsaioWine;

// Runs six exports in one host run and compares every packet the simulated printer received with
// its expected text, number included. The voucher is opened, filled and closed before the cash-in
// and the cheque, and packet numbers run on across the calls, so moving or adding a call shifts
// the numbers after it. Both INI files must be on disk before the calls run, because the packets
// take values from them.
TEST_F(DocumentosNoWine, VinculadoSuprimentoECheque) {
    auto impressora = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
    sim::DispositivoSerial dispositivo(impressora);
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);
    // SUPRIMENTO=3 comes out as CodNaoFiscal=3, and Cidade and Favorecido fill the two texts the
    // cheque call passes empty. The port number is known only after LigaCom, so the text is built
    // here.
    EscreveIni("[Sistema]\nModeloImp=MAVRO_TR4100KV\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=0\n"
               "TimeOutComandos=5\nSUPRIMENTO=3\nPorta=COM" +
               std::to_string(n) + "\n[Flags]\nGerencial=0\n[Opcional]\nCidade=SAO PAULO\nFavorecido=JOAO\n");
    // Only the two positions given here appear in the cheque packet; Observacao does not. The same
    // bytes, CRLF included, are compared again at the end.
    GravaTudo(Arquivo("CHEQUES.INI"), "[001]\r\nObservacao=Banco do Brasil\r\nVPosValor=3\r\nHPosAno=45\r\n");
    auto chamadas = ExecutaChamadas({
        "call Mavro_AbreComprovanteNaoFiscalVinculado \"CARTAO\" \"2500\" \"\"",
        "call Mavro_UsaComprovanteNaoFiscalVinculado " + Literal("VIA \"CLIENTE\""),
        "call Mavro_FechaComprovanteNaoFiscalVinculado",
        "call Mavro_Suprimento \"1000\" \"\"",
        "call Mavro_ImprimeCheque \"001\" \"12345\" \"\" \"\" \"311209\" \"PAGAR\"",
        "call Mavro_RetornoImpressora &i &b",
    });
    ASSERT_EQ(chamadas.size(), 6u) << ultimo_.saida;
    for (const LinhaHospede& c : chamadas) EXPECT_EQ(c.resultado, 1) << c.texto;
    EXPECT_EQ(chamadas[5].inteiros, std::vector<std::int32_t>{0});

    std::vector<std::string> brutos;
    // Packets 2 to 5 are the voucher, 6 to 9 the cash-in and 10 the cheque; RetornoImpressora
    // sends none. Amounts have two implied decimals: "2500" goes out as 25,00 and "12345" as
    // 123,45.
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) brutos.push_back(p.bruto);
    // A fresh MAVRO.INI: the first packet is number 2.
    EXPECT_EQ(brutos, (std::vector<std::string>{
                          sim::PacoteKOV(2, "AbreCreditoDebito", "NomeMeioPagamento=\"CARTAO\" Valor = 25,00"),
                          sim::PacoteKOV(3, "ImprimeTexto", "TextoLivre=\"VIA \\x22CLIENTE\\x22\""),
                          sim::PacoteKOV(4, "ImprimeTexto", "TextoLivre=\"\""),
                          sim::PacoteKOV(5, "EncerraDocumento", "Operador=\"\""),
                          sim::PacoteKOV(6, "AbreCupomNaoFiscal", ""),
                          sim::PacoteKOV(7, "EmiteItemNaoFiscal", "CodNaoFiscal=3 Valor=10,00"),
                          sim::PacoteKOV(8, "PagaCupom", "CodMeioPagamento=-2 Valor=10,00"),
                          sim::PacoteKOV(9, "EncerraDocumento", "Operador=\"\""),
                          sim::PacoteKOV(10, "ImprimeCheque",
                                         "Cidade=\"SAO PAULO\" Data=#31/12/2009# Favorecido=\"JOAO\" Valor=123,45"
                                         " MensagemDocLinha1 =\"PAGAR\" HPosAno=5 VPosValor=3"),
                      }));
    EXPECT_TRUE(impressora->Erros().empty());
    std::string cheques;
    ASSERT_TRUE(LeTudo(Arquivo("CHEQUES.INI"), cheques));
    EXPECT_EQ(cheques, "[001]\r\nObservacao=Banco do Brasil\r\nVPosValor=3\r\nHPosAno=45\r\n") << "never written";
}

}  // namespace
}  // namespace ensaio
