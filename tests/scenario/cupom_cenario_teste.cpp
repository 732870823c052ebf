// A whole fiscal coupon through the exports, as a host makes it, on the
// simulated printer that keeps the coupon's state.
#include <gtest/gtest.h>

#include "mavro.h"
#include "tests/support/status.h"
#include "tests/common/venda_exemplo.h"
#include "tests/support/cenario_kov.h"

namespace {

using sim::PacoteKOV;

// Fixture shared by the coupon tests. A test starts with the printer activated and the library
// loaded but no coupon open; it calls AbreEVende itself when it needs a sale in progress.
class Cupom : public suporte::CenarioKOV {
protected:
    void SetUp() override {
        impressora->AtivaCupom();
        Carrega();
    }
    // The sale up to the payments, each step checked.
    void AbreEVende() {
        // An ASSERT that fails here returns from this helper only, and the calling test runs on,
        // so the first failure reported is the one to read.
        ASSERT_EQ(Mavro_ProgramaOperador("MARIA \"CAIXA 1\""), 1);
        ASSERT_EQ(Mavro_AbreCupom(""), 1);
        // Two units at 4.50 make 900, and the discount of 100 on item 1 below brings that to 800.
        ASSERT_EQ(Mavro_VendeItem("7891000", "ARROZ 5KG", "00", "I", "2", 2, "450", "$", "0"), 1);
        // 1,5 KG at 12.90 makes 1935, so the sale stands at 800 + 1935 = 2735. The expected
        // subtotal and payments in the tests rest on these figures and must change with them.
        ASSERT_EQ(Mavro_VendeItem("2002", "QUEIJO \"MINAS\"", "1800", "KG", "1,5", 2, "1290", "$", "0"), 1);
        ASSERT_EQ(Mavro_AcrescimoDescontoItemMFD("1", "D", "$", "100"), 1);
    }
};

TEST_F(Cupom, CupomCompletoDePontaAPonta) {
    AbreEVende();
    char subtotal[32];
    EXPECT_EQ(Mavro_SubTotal(subtotal), 1);
    EXPECT_STREQ(subtotal, "00000000002735");
    // The two payments, 1000 and 1735, add up to exactly 2735, so Total and Pago are compared with
    // the same constant below.
    EXPECT_EQ(Mavro_EfetuaFormaPagamento("Dinheiro", "1000"), 1);
    EXPECT_EQ(Mavro_EfetuaFormaPagamento("CARTAO", "1735"), 1);
    EXPECT_EQ(Mavro_TerminaFechamentoCupom("OBRIGADO PELA PREFERENCIA"), 1);

    // In the packets the quotes of the operator's name travel as the four characters \x22; the
    // checks on the stored coupon below expect plain quotes again.
    EXPECT_EQ(Brutos(), comum::PacotesVendaExemplo(2, "MARIA \\x22CAIXA 1\\x22"));
    EXPECT_EQ(impressora->EstadoCupom(), sim::EstadoCupomKOV::Fechado);
    ASSERT_TRUE(impressora->UltimoCupom().has_value());
    const sim::DadosCupomKOV c = *impressora->UltimoCupom();
    EXPECT_EQ(c.Total(), comum::kTotalVendaExemplo);
    EXPECT_EQ(c.Pago(), comum::kTotalVendaExemplo);
    EXPECT_EQ(c.ItensVendidos(), 2u);
    EXPECT_EQ(c.itens[1].nomeProduto, "QUEIJO \"MINAS\"");
    EXPECT_EQ(c.operador, "MARIA \"CAIXA 1\"");
    EXPECT_EQ(impressora->CuponsFechados(), 1);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
    EXPECT_TRUE(impressora->Erros().empty());
}

TEST_F(Cupom, ItemRecusadoDeixaOCupomAberto) {
    AbreEVende();
    EXPECT_EQ(Mavro_VendeItem("3", "SEM ALIQUOTA", "T9", "I", "1", 2, "100", "$", "0"), 0);
    std::pair<int32_t, std::string> s = suporte::StatusImpressora();
    EXPECT_EQ(s.first, 8005);
    EXPECT_NE(s.second.find("ErroCMD - "), std::string::npos);
    EXPECT_EQ(impressora->EstadoCupom(), sim::EstadoCupomKOV::Aberto);
    // A valid item after the refusal shows that the coupon can still be used. The count is 3, two
    // from AbreEVende and this one, so the refused item left no trace.
    EXPECT_EQ(Mavro_VendeItem("4", "PAO", "FF", "I", "1", 2, "100", "$", "0"), 1);
    EXPECT_EQ(impressora->CupomAtual().ItensVendidos(), 3u);
}

// AbreEVende is left out on purpose: the coupon is still closed when the item is sent.
TEST_F(Cupom, ItemComCupomFechadoERecusado) {
    EXPECT_EQ(Mavro_VendeItem("4", "PAO", "FF", "I", "1", 2, "100", "$", "0"), 0);
    EXPECT_EQ(suporte::StatusImpressora().first, sim::kErroCupomFechadoKOV);
    EXPECT_EQ(impressora->EstadoCupom(), sim::EstadoCupomKOV::Fechado);
}

TEST_F(Cupom, ImpressoraQueParaDeResponderNoMeioDaVenda) {
    AbreEVende();
    // The forced silence hits the next exchange only; the cancellation further down gets its
    // answer again.
    impressora->Forca(sim::NormalKOV(), sim::Comportamento::Silencio());
    EXPECT_EQ(Mavro_VendeItem("4", "PAO", "FF", "I", "1", 2, "100", "$", "0"), 0);
    // The message is expected in a single-byte encoding: \xE7 and \xE3 are one byte per accented
    // letter, not UTF-8.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string("Falha de comunica\xE7\xE3o")));
    EXPECT_EQ(Mavro_CancelaItemGenerico("2"), 1) << "the next call works";
    EXPECT_EQ(Mavro_FechaCupomResumido("Dinheiro", ""), 1);
    ASSERT_TRUE(impressora->UltimoCupom().has_value());
    // Cancelling item 2 takes the 1935 away. What remains is item 1 at 800 and the unanswered item
    // at 100, so a failed return does not prove that the printer sold nothing.
    EXPECT_EQ(impressora->UltimoCupom()->Total(), 800 + 100) << "the silent item was sold all the same";
}

TEST_F(Cupom, FechamentoComPagamentoRecusadoAindaEnviaOFechamento) {
    AbreEVende();
    EXPECT_EQ(Mavro_FechaCupom("VALE REFEICAO", "A", "$", "0", "2735", "VOLTE"), 0);
    std::vector<std::string> c = Comandos();
    // Must come before the next check, which steps back three places from the end of the list.
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(c.end() - 3, c.end()),
              (std::vector<std::string>{"PagaCupom", "ImprimeTexto", "EncerraDocumento"}));
    EXPECT_EQ(suporte::StatusImpressora().first, sim::kErroPagamentoIncompletoKOV) << "the closing's own answer counts";
    // The failed closing leaves the coupon unfinished, and the cancellation is what ends it.
    EXPECT_NE(impressora->EstadoCupom(), sim::EstadoCupomKOV::Fechado);
    EXPECT_EQ(Mavro_CancelaCupom(), 1);
    EXPECT_EQ(impressora->CuponsCancelados(), 1);
}

}  // namespace
