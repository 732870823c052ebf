// A whole coupon through the real 32-bit DLL under Wine, on the same
// simulated printer as the native tests.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/common/venda_exemplo.h"
#include "tests/simulators/cupom_kov.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/wine/ensaio_wine.h"

namespace ensaio {
namespace {

// The simulated printer with a coupon's state on a COM port of the prefix,
// and the scenario settings in MAVRO.INI.
class VendaNoWine : public EnsaioWine {
protected:
    // The base fixture goes first and the INI last, because the text of MAVRO.INI needs the COM
    // number that LigaCom returns.
    void SetUp() override {
        EnsaioWine::SetUp();
        impressora->AtivaCupom();
        const int n = LigaCom(dispositivo);
        // A fatal failure here makes gtest skip the test body, so no call runs against a port that
        // was never linked.
        ASSERT_GT(n, 0);
        EscreveIni("[Sistema]\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=0\nTimeOutComandos=5\nPorta=COM" +
                   std::to_string(n) + "\n[Flags]\nGerencial=0\n");
    }
    // Declared before dispositivo because members are initialised in declaration order and the
    // device takes this pointer. The tests inspect the same object that answers the DLL.
    std::shared_ptr<sim::ImpressoraKOV> impressora =
        std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
    sim::DispositivoSerial dispositivo{impressora};
};

TEST_F(VendaNoWine, CupomCompletoDePontaAPonta) {
    // The calls follow the order of a sale, and the results keep that order, so a result's index
    // is its call's position. &i and &b are outputs, which come back in inteiros and buffers.
    auto chamadas = ExecutaChamadas({
        "call Mavro_ProgramaOperador \"MARIA \\\"CAIXA 1\\\"\"",
        "call Mavro_AbreCupom \"\"",
        "call Mavro_VendeItem \"7891000\" \"ARROZ 5KG\" \"00\" \"I\" \"2\" 2 \"450\" \"$\" \"0\"",
        "call Mavro_VendeItem \"2002\" \"QUEIJO \\\"MINAS\\\"\" \"1800\" \"KG\" \"1,5\" 2 \"1290\" \"$\" \"0\"",
        "call Mavro_AcrescimoDescontoItemMFD \"1\" \"D\" \"$\" \"100\"",
        "call Mavro_SubTotal &b",
        "call Mavro_EfetuaFormaPagamento \"Dinheiro\" \"1000\"",
        "call Mavro_EfetuaFormaPagamento \"CARTAO\" \"1735\"",
        "call Mavro_TerminaFechamentoCupom \"OBRIGADO PELA PREFERENCIA\"",
        "call Mavro_RetornoImpressora &i &b",
    });
    // Fatal, since indexes 5 and 9 are read below.
    ASSERT_EQ(chamadas.size(), 10u) << ultimo_.saida;
    for (const LinhaHospede& c : chamadas) EXPECT_EQ(c.resultado, 1) << c.texto;
    // 2 x 4.50 = 9.00 and 1.5 x 12.90 = 19.35 make 28.35; the 1.00 discount leaves 27.35, here as
    // 14 zero-padded digits in cents. The payments, 10.00 + 17.35, match it exactly.
    EXPECT_EQ(chamadas[5].buffers, std::vector<std::string>{"00000000002735"});
    EXPECT_EQ(chamadas[9].inteiros, std::vector<std::int32_t>{0});
    EXPECT_EQ(chamadas[9].buffers, std::vector<std::string>{""});

    std::vector<std::string> brutos;
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) brutos.push_back(p.bruto);
    // Compares the raw packets in order, so an extra, missing or reordered one fails. Each quote
    // in the operator's name travels as the four characters \x22.
    EXPECT_EQ(brutos, comum::PacotesVendaExemplo(2, "MARIA \\x22CAIXA 1\\x22"));
    // Guards the optional that the next lines dereference.
    ASSERT_TRUE(impressora->UltimoCupom().has_value());
    EXPECT_EQ(impressora->UltimoCupom()->Total(), comum::kTotalVendaExemplo);
    EXPECT_EQ(impressora->UltimoCupom()->Pago(), comum::kTotalVendaExemplo);
    EXPECT_EQ(impressora->CuponsFechados(), 1);
    EXPECT_TRUE(impressora->Erros().empty());
}

// Braces in host texts travel as escapes: a product name and a closing
// message that hold whole packets add none.
TEST_F(VendaNoWine, ChavesNoTextoDoHostNaoAcrescentamPacotes) {
    // Each text closes a frame early and then spells a complete command, so an unescaped brace
    // would show up as another packet.
    const std::string cancela = "X}{99;CancelaCupom;;17}", gaveta = "OBRIGADO}{9;AbreGaveta;;12}";
    auto chamadas = ExecutaChamadas({
        "call Mavro_AbreCupom \"\"",
        "call Mavro_VendeItem \"1\" " + Literal(cancela) + " \"00\" \"I\" \"1\" 2 \"100\" \"$\" \"0\"",
        "call Mavro_EfetuaFormaPagamento \"Dinheiro\" \"100\"",
        "call Mavro_TerminaFechamentoCupom " + Literal(gaveta),
    });
    ASSERT_EQ(chamadas.size(), 4u) << ultimo_.saida;
    for (const LinhaHospede& c : chamadas) EXPECT_EQ(c.resultado, 1) << c.texto;
    const auto pacotes = impressora->Pacotes();
    // Four calls give five packets: the closing call sends two, the first carrying its text.
    ASSERT_EQ(pacotes.size(), 5u);
    // The search starts at 1 to skip the opening brace; the next brace found must be the last
    // character.
    for (const sim::PacoteRecebidoKOV& p : pacotes)
        EXPECT_EQ(p.bruto.find_first_of("{}", 1), p.bruto.size() - 1) << "one frame only: " << p.bruto;
    // Decoding must give back the exact host text, so escaping loses nothing. A missing parameter
    // becomes an empty string and fails the comparison.
    EXPECT_EQ(sim::TextoKOV(pacotes[1].Parametro("NomeProduto").value_or("")), cancela);
    EXPECT_EQ(sim::TextoKOV(pacotes[3].Parametro("TextoLivre").value_or("")), gaveta);
    EXPECT_EQ(impressora->CuponsFechados(), 1);
    EXPECT_TRUE(impressora->Erros().empty());
}

// The sample host in plain C, linked by mingw against libMAVRO.dll.a, makes
// the same sale through MAVRO.DLL.
TEST_F(VendaNoWine, HospedeEmCVendeComABibliotecaDeImportacao) {
    // With no options, copy_file throws if the target already exists, so the test needs a folder
    // without venda.exe.
    std::filesystem::copy_file(PastaWin32() + "/venda.exe", Arquivo("venda.exe"));
    Resultado r = ExecutaNoWine({"venda.exe"}, Pasta());
    EXPECT_EQ(r.codigo, 0) << r.saida << r.erros;
    // The host's own printout must show the 27.35 subtotal and a zero status with empty text on
    // one line.
    EXPECT_NE(r.saida.find("-> 1  [00000000002735]   status 0 \"\""), std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find("sale complete"), std::string::npos) << r.saida;

    std::vector<std::string> brutos;
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) brutos.push_back(p.bruto);
    // The same expected list as in the scripted sale, so both hosts must produce identical
    // packets.
    EXPECT_EQ(brutos, comum::PacotesVendaExemplo(2, "MARIA \\x22CAIXA 1\\x22"));
    ASSERT_TRUE(impressora->UltimoCupom().has_value());
    EXPECT_EQ(impressora->UltimoCupom()->Pago(), comum::kTotalVendaExemplo);
}

}  // namespace
}  // namespace ensaio
