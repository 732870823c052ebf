// The non-fiscal document exports on the command-language printer: what the
// printer receives, byte for byte, the first-failure rule of the cash
// movements and the one-call receipt, and the values refused before sending.
#include <gtest/gtest.h>

#include <functional>

#include "mavro.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/enviados.h"
#include "tests/support/status.h"

namespace {

using suporte::Enviado;

// Drives the non-fiscal exports against a simulated printer and compares the packets it received,
// as pairs of command and parameter text, with expected lists. Tables of cases cover the plain
// commands and the refused values, while a scripted printer answers step by step to show which
// failures reach the host. The remaining tests force single answers to see where a sequence stops,
// and follow customer data from its identification to the closing of a document. Packets pile up
// in the simulator, so a test clears them before it looks at the next call.
class NaoFiscal : public suporte::CenarioKOV {
protected:
    std::vector<Enviado> Enviados() const { return suporte::Enviados(*impressora); }
};

using Caso = suporte::CasoEnviados;

// Shared by the tests because cash movements, receipts and linked documents all end with this same
// packet.
const Enviado kEncerra{"EncerraDocumento", "Operador=\"\""};

// The four packets of a complete cash movement. The same amount goes into the item and the
// payment, and meio arrives already written as a parameter: Movimento("7", "5,00",
// "CodMeioPagamento=-2") is what a withdrawal of "500" must send.
std::vector<Enviado> Movimento(const std::string& codigo, const std::string& valor, const std::string& meio) {
    return {{"AbreCupomNaoFiscal", ""},
            {"EmiteItemNaoFiscal", "CodNaoFiscal=" + codigo + " Valor=" + valor},
            {"PagaCupom", meio + " Valor=" + valor},
            kEncerra};
}

// Takes the first list by value, so appending changes only the copy that is returned.
std::vector<Enviado> Mais(std::vector<Enviado> a, const std::vector<Enviado>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The comparison is textual, so uneven spacing such as "Valor = 25,00" against "Valor=10,00" is
// part of what is checked.
TEST_F(NaoFiscal, ComandosDeCadaDocumento) {
    // Opening the day sends this reading first. With an amount of zero, none at all or one of
    // thirteen digits it is the only packet; otherwise the cash-in follows it.
    const Enviado leituraX{"EmiteLeituraX", "Operador=\"\""};
    // Amounts without a comma carry two implied decimals: "2500" becomes 25,00, and "10,00" is
    // accepted as it stands. A payment method such as "1" travels as a code, while "Cartao"
    // travels as a quoted name. A blank method means code -2 for a cash-in but an empty code for
    // the one-call receipt. A discount "D" of "250" percent units becomes -2,50. Quotes inside
    // quoted text are sent as \x22, and the arguments of the reversal and cancel exports do not
    // show up in the packets.
    const Caso casos[] = {
        {"vinculado por codigo", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("1", "2500", ""); },
         {{"AbreCreditoDebito", "CodMeioPagamento=1 Valor = 25,00"}}},
        {"vinculado por nome com coo", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("Cartao", "1000", "45"); },
         {{"AbreCreditoDebito", "NomeMeioPagamento=\"Cartao\" Valor = 10,00 COO = 45"}}},
        {"vinculado sem nada", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("", "", ""); },
         {{"AbreCreditoDebito", ""}}},
        {"vinculado MFD sem o consumidor",
         [] { return Mavro_AbreComprovanteNaoFiscalVinculadoMFD("-2", "100", "", "123", "ANA", "RUA"); },
         {{"AbreCreditoDebito", "CodMeioPagamento=-2 Valor = 1,00"}}},
        {"texto do vinculado", [] { return Mavro_UsaComprovanteNaoFiscalVinculado("Linha \"1\"\\nLinha 2"); },
         {{"ImprimeTexto", "TextoLivre=\"Linha \\x221\\x22\\nLinha 2\""}}},
        {"fecha o vinculado", [] { return Mavro_FechaComprovanteNaoFiscalVinculado(); },
         {{"ImprimeTexto", "TextoLivre=\"\""}, kEncerra}},
        {"estorno do vinculado", [] { return Mavro_EstornoNaoFiscalVinculadoMFD("a", "b", "c"); },
         {{"LeInteiro", "NomeInteiro=\"COO\""}, {"EstornaCreditoDebito", "COO=1234"}}},
        {"reimpressao", [] { return Mavro_ReimpressaoNaoFiscalVinculadoMFD(); }, {{"ReimprimeViaCreditoDebito", ""}}},
        {"segunda via", [] { return Mavro_SegundaViaNaoFiscalVinculadoMFD(); }, {{"EmiteViaCreditoDebito", ""}}},
        {"suprimento em dinheiro", [] { return Mavro_Suprimento("1000", ""); },
         Movimento("3", "10,00", "CodMeioPagamento=-2")},
        {"suprimento com forma em branco", [] { return Mavro_Suprimento("10,00", " \t"); },
         Movimento("3", "10,00", "CodMeioPagamento=-2")},
        {"suprimento em cheque", [] { return Mavro_Suprimento("1000", "Cheque"); },
         Movimento("3", "10,00", "NomeMeioPagamento=\"Cheque\"")},
        {"sangria", [] { return Mavro_Sangria("500"); }, Movimento("7", "5,00", "CodMeioPagamento=-2")},
        {"abertura do dia com suprimento", [] { return Mavro_AberturaDoDia("1000", "2"); },
         Mais({leituraX}, Movimento("3", "10,00", "CodMeioPagamento=2"))},
        {"abertura do dia com zero", [] { return Mavro_AberturaDoDia("0,00", ""); }, {leituraX}},
        {"abertura do dia sem valor", [] { return Mavro_AberturaDoDia("", ""); }, {leituraX}},
        {"abertura do dia com treze digitos", [] { return Mavro_AberturaDoDia("1000000000000", ""); }, {leituraX}},
        {"recebimento em uma chamada", [] { return Mavro_RecebimentoNaoFiscal("05", "1234", ""); },
         Movimento("05", "12,34", "CodMeioPagamento=")},
        {"abre recebimento", [] { return Mavro_AbreRecebimentoNaoFiscalMFD("123", "Ana \"A\"", "Rua A"); },
         {{"AbreCupomNaoFiscal", "IdConsumidor=\"123\" EnderecoConsumidor=\"Rua A\" NomeConsumidor=\"Ana \\x22A\\x22\""}}},
        {"abre recebimento vazio", [] { return Mavro_AbreRecebimentoNaoFiscalMFD("", "", ""); },
         {{"AbreCupomNaoFiscal", "IdConsumidor=\"\" EnderecoConsumidor=\"\" NomeConsumidor=\"\""}}},
        {"item do recebimento", [] { return Mavro_EfetuaRecebimentoNaoFiscalMFD("3", "1000"); },
         {{"EmiteItemNaoFiscal", "CodNaoFiscal=3 Valor=10,00"}}},
        {"desconto percentual no item", [] { return Mavro_AcrescimoItemNaoFiscalMFD("1", "D", "%", "250"); },
         {{"AcresceItemNaoFiscal", "Cancelar=false NumItem=1 ValorPercentual=-2,50"}}},
        {"acrescimo em valor no item", [] { return Mavro_AcrescimoItemNaoFiscalMFD("2", "A", "$", "100"); },
         {{"AcresceItemNaoFiscal", "Cancelar=false NumItem=2 ValorAcrescimo= 1,00"}}},
        {"acrescimo zero no item", [] { return Mavro_AcrescimoItemNaoFiscalMFD("2", "a", "$", "0"); },
         {{"AcresceItemNaoFiscal", "Cancelar=false NumItem=2 ValorAcrescimo=-0,00"}}},
        {"cancela acrescimo do item", [] { return Mavro_CancelaAcrescimoNaoFiscalMFD("2", "x"); },
         {{"AcresceItemNaoFiscal", "Cancelar=true NumItem=2"}}},
        {"cancela item", [] { return Mavro_CancelaItemNaoFiscalMFD("3"); }, {{"CancelaItemNaoFiscal", "NumItem=3"}}},
        {"desconto no subtotal", [] { return Mavro_AcrescimoDescontoSubtotalRecebimentoMFD("D", "$", "150"); },
         {{"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-1,50"}}},
        {"cancela o do subtotal", [] { return Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD("x"); },
         {{"AcresceSubtotal", "Cancelar=true"}}},
        {"inicia fechamento", [] { return Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD("A", "%", "500", "0"); },
         {{"AcresceSubtotal", "Cancelar=false ValorPercentual=5,00"}}},
        {"fecha recebimento", [] { return Mavro_FechaRecebimentoNaoFiscalMFD("Obrigado"); },
         {{"ImprimeTexto", "TextoLivre=\"Obrigado\""}, kEncerra}},
        {"fecha recebimento sem mensagem", [] { return Mavro_FechaRecebimentoNaoFiscalMFD(""); },
         {{"ImprimeTexto", "TextoLivre=\"\""}, kEncerra}},
        {"cancela recebimento", [] { return Mavro_CancelaRecebimentoNaoFiscalMFD("a", "b", "c"); },
         {{"CancelaCupom", ""}}},
    };
    // These codes come back as CodNaoFiscal in the cash movements: 3 for Mavro_Suprimento and for
    // the cash-in of the day's opening, 7 for Mavro_Sangria.
    Carrega({{"Sistema", "SUPRIMENTO", "3"}, {"Sistema", "SANGRIA", "7"}});
    // The reversal reads this value from the printer and sends it on as COO=1234, whatever
    // document data the host passes.
    impressora->DefineInteiro("COO", 1234);
    suporte::ConfereEnviados(*impressora, casos);
    EXPECT_TRUE(impressora->Erros().empty());
}

// Every step is sent; the host sees the first failure, by result.
TEST_F(NaoFiscal, PrimeiraFalhaDoMovimentoEDoRecebimento) {
    // The usual answer for steps that are meant to succeed.
    const sim::RespostaRoteiroKOV ok = sim::NormalKOV();
    // The explicit return type gives refusals the same type as ok, so both can stand in one list
    // of steps.
    const auto recusa = [](int n, const char* a, const char* b) -> sim::RespostaRoteiroKOV {
        return sim::ErroKOV(n, a, b);
    };
    // One scripted run: the answers the printer gives, then the return value and the status the
    // host must find afterwards.
    struct CasoFalha {
        const char* descricao;
        std::function<int32_t()> chama;
        std::vector<sim::PassoKOV> passos;  // one per command, in order
        // The two are checked apart because a failure may carry code 0: in the zero-code case the
        // export returns 0 although codigo is also 0, so the code alone cannot tell success from
        // failure.
        int32_t resultado, codigo;
        std::string mensagem;
    };
    // The escapes give the accented letters as single bytes, so the comparison does not depend on
    // the encoding of this source file.
    const std::string falha = "Falha de comunica\xE7\xE3o";
    // A refused payment counts for Mavro_Suprimento, which then returns 0 with code 8014, but
    // Mavro_Sangria and the one-call receipt ignore it and return 1 with an empty status. When two
    // counted steps fail, the earlier one stays: 1001 from the opening wins over 8014 from the
    // payment. Silence counts as a failure too, so -1 from the opening wins over the 1002 given at
    // the closing.
    const CasoFalha casos[] = {
        {"suprimento: a abertura recusada vale, nao o pagamento", [] { return Mavro_Suprimento("1000", ""); },
         {{"AbreCupomNaoFiscal", recusa(1001, "ErroCMD", "Documento aberto")}, {"EmiteItemNaoFiscal", ok},
          {"PagaCupom", recusa(8014, "ErroCMD", "Meio de pagamento nao programado")}, {"EncerraDocumento", ok}},
         0, 1001, "ErroCMD - Documento aberto"},
        {"suprimento: o pagamento recusado conta", [] { return Mavro_Suprimento("1000", "9"); },
         {{"AbreCupomNaoFiscal", ok}, {"EmiteItemNaoFiscal", ok},
          {"PagaCupom", recusa(8014, "ErroCMD", "Meio de pagamento nao programado")}, {"EncerraDocumento", ok}},
         0, 8014, "ErroCMD - Meio de pagamento nao programado"},
        {"sangria: o pagamento recusado nao conta", [] { return Mavro_Sangria("500"); },
         {{"AbreCupomNaoFiscal", ok}, {"EmiteItemNaoFiscal", ok},
          {"PagaCupom", recusa(8014, "ErroCMD", "Meio de pagamento nao programado")}, {"EncerraDocumento", ok}},
         1, 0, ""},
        {"sangria: uma falha de codigo zero conta", [] { return Mavro_Sangria("500"); },
         {{"AbreCupomNaoFiscal", ok}, {"EmiteItemNaoFiscal", sim::ResultadoKOV{"00", sim::DadosErroKOV("ErroCMD", "Zero")}},
          {"PagaCupom", ok}, {"EncerraDocumento", ok}},
         0, 0, "ErroCMD - Zero"},
        {"sangria: a impressora calada na abertura",
         [] { return Mavro_Sangria("500"); },
         {{"AbreCupomNaoFiscal", ok, sim::Comportamento::Silencio()}, {"EmiteItemNaoFiscal", ok}, {"PagaCupom", ok},
          {"EncerraDocumento", recusa(1002, "ErroCMD", "Outra")}},
         0, -1, falha},
        {"recebimento: o pagamento recusado nao conta", [] { return Mavro_RecebimentoNaoFiscal("3", "100", "X"); },
         {{"AbreCupomNaoFiscal", ok}, {"EmiteItemNaoFiscal", ok},
          {"PagaCupom", recusa(8014, "ErroCMD", "Meio de pagamento nao programado")}, {"EncerraDocumento", ok}},
         1, 0, ""},
        {"recebimento: o item recusado, depois o fechamento", [] { return Mavro_RecebimentoNaoFiscal("3", "100", ""); },
         {{"AbreCupomNaoFiscal", ok}, {"EmiteItemNaoFiscal", recusa(8005, "ErroCMD", "Totalizador nao programado")},
          {"PagaCupom", ok}, {"EncerraDocumento", recusa(1002, "ErroCMD", "Outra")}},
         0, 8005, "ErroCMD - Totalizador nao programado"},
        {"recebimento: so o fechamento", [] { return Mavro_RecebimentoNaoFiscal("3", "100", ""); },
         {{"AbreCupomNaoFiscal", ok}, {"EmiteItemNaoFiscal", ok}, {"PagaCupom", ok},
          {"EncerraDocumento", recusa(1002, "ErroCMD", "Outra")}},
         0, 1002, "ErroCMD - Outra"},
    };
    // No totalizers are configured here, unlike in the table test, so the movements after the loop
    // run on the defaults.
    Carrega();
    for (const CasoFalha& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Packets and errors are cleared per case, so a failure is reported under the case that
        // caused it.
        impressora->LimpaPacotes();
        impressora->LimpaErros();
        impressora->Roteiro(c.passos);
        EXPECT_EQ(c.chama(), c.resultado);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(c.codigo, c.mensagem));
        // Steps left over would mean that the export stopped at a failure instead of going on to
        // close the document.
        EXPECT_EQ(impressora->PassosRestantes(), 0u) << "every step is sent";
        EXPECT_TRUE(impressora->Erros().empty()) << impressora->Erros().front();
        // If a case ended early, its unused answers would otherwise be given to the next one.
        impressora->LimpaRoteiro();
    }
    // The cash movements use the configured totalizers, 0 and 1 by default.
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_Suprimento("100", ""), 1);
    EXPECT_EQ(Mavro_Sangria("1"), 1);
    const std::vector<Enviado> enviados = Enviados();
    // Two movements of four packets each. The item is the second packet of each, hence the indexes
    // 1 and 5 below, which this assert keeps within bounds.
    ASSERT_EQ(enviados.size(), 8u);
    EXPECT_EQ(enviados[1], (Enviado{"EmiteItemNaoFiscal", "CodNaoFiscal=0 Valor=1,00"}));
    // A single digit is still cents: "1" becomes 0,01.
    EXPECT_EQ(enviados[5], (Enviado{"EmiteItemNaoFiscal", "CodNaoFiscal=1 Valor=0,01"}));
}

// Unlike the cash movements, these exports make some steps depend on the one before; each block
// forces one answer and checks what was still sent.
TEST_F(NaoFiscal, PassosQueParamNaFalha) {
    // With this setting at 2, the paper feed expected after a document is Avanco=60.
    Carrega({{"Sistema", "EspacamentoDocumentos", "2"}});
    const Enviado avanco{"AvancaPapel", "Avanco=60"};

    // The reprint feeds the paper after a success only.
    EXPECT_EQ(Mavro_ReimpressaoNaoFiscalVinculadoMFD(), 1);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"ReimprimeViaCreditoDebito", ""}, avanco}));
    impressora->LimpaPacotes();
    // The forced answer is for the command that follows. Being refused, the second copy returns 0
    // and no paper feed is sent.
    impressora->Forca(sim::ErroKOV(1003, "ErroCMD", "Sem vinculado"));
    EXPECT_EQ(Mavro_SegundaViaNaoFiscalVinculadoMFD(), 0);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"EmiteViaCreditoDebito", ""}}));

    // A refused X reading makes no cash-in.
    impressora->LimpaPacotes();
    impressora->Forca(sim::ErroKOV(1004, "ErroCMD", "Dia fechado"));
    EXPECT_EQ(Mavro_AberturaDoDia("1000", ""), 0);
    // The amount "1000" would otherwise have added the four packets of a movement, so a single
    // packet proves that the opening stopped at the reading.
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"EmiteLeituraX", "Operador=\"\""}}));
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(1004, std::string("ErroCMD - Dia fechado")));

    // No reversal without the COO.
    impressora->LimpaPacotes();
    // A normal answer is set but the printer stays silent, so the failure is one of communication,
    // seen as status -1, and not a refusal with a code.
    impressora->Forca(sim::NormalKOV(), sim::Comportamento::Silencio());
    EXPECT_EQ(Mavro_EstornoNaoFiscalVinculadoMFD("", "", ""), 0);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"LeInteiro", "NomeInteiro=\"COO\""}}));
    EXPECT_EQ(suporte::StatusImpressora().first, -1);

    // The receipt's message does not stop its closing.
    impressora->LimpaPacotes();
    impressora->Forca(sim::ErroKOV(1005, "ErroCMD", "Texto"));
    // The text is refused with 1005, yet the export returns 1, and the closing and the paper feed
    // still follow.
    EXPECT_EQ(Mavro_FechaRecebimentoNaoFiscalMFD(""), 1);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"ImprimeTexto", "TextoLivre=\"\""}, kEncerra, avanco}));
}

// Customer data given before the document opens is kept in a file and reaches the printer only
// when the document closes.
TEST_F(NaoFiscal, VinculadoComConsumidorDoIdTxt) {
    Carrega();
    // Returns 1 without sending anything: the full list below starts with the opening of the
    // linked document.
    EXPECT_EQ(Mavro_IdentificaConsumidor("123", "ANA", "RUA B"), 1);
    EXPECT_EQ(Mavro_AbreComprovanteNaoFiscalVinculado("CARTAO", "2500", ""), 1);
    EXPECT_EQ(Mavro_UsaComprovanteNaoFiscalVinculado("VIA DO CLIENTE"), 1);
    EXPECT_EQ(Mavro_FechaComprovanteNaoFiscalVinculado(), 1);
    // The order matters: the identification comes after the empty text that ends the free printing
    // and before the closing command, while the document is still open.
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{
                              {"AbreCreditoDebito", "NomeMeioPagamento=\"CARTAO\" Valor = 25,00"},
                              {"ImprimeTexto", "TextoLivre=\"VIA DO CLIENTE\""},
                              {"ImprimeTexto", "TextoLivre=\"\""},
                              {"IdentificaConsumidor", "IdConsumidor=\"123\" NomeConsumidor=\"ANA\" EnderecoConsumidor=\"RUA B\""},
                              kEncerra,
                          }));
    // The file must be gone after the closing, or the same customer could be carried into a later
    // document.
    EXPECT_FALSE(amb.Existe("C:\\pdv\\ID.TXT"));
}

// A host value that travels without quotes cannot add parameters or frames.
TEST_F(NaoFiscal, ValoresSemAspasSaoConferidosAntesDeEnviar) {
    // Each value holds a character with a meaning in the command syntax: a blank, a semicolon, a
    // brace, an equals sign or a quote. Placed as it is after "COO = ", the text "45 COO=46" would
    // give the command a second COO parameter. The empty list says that nothing may reach the
    // printer, not even the opening packet of the one-call receipt.
    const Caso casos[] = {
        {"coo com parametro a mais", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("1", "100", "45 COO=46"); }, {}, 0},
        {"totalizador com branco", [] { return Mavro_RecebimentoNaoFiscal("1 2", "100", ""); }, {}, 0},
        {"totalizador com ponto e virgula", [] { return Mavro_EfetuaRecebimentoNaoFiscalMFD("3;", "100"); }, {}, 0},
        {"item com chave", [] { return Mavro_AcrescimoItemNaoFiscalMFD("1}", "A", "$", "1"); }, {}, 0},
        {"item com igual", [] { return Mavro_CancelaAcrescimoNaoFiscalMFD("x=1", ""); }, {}, 0},
        {"item com aspas", [] { return Mavro_CancelaItemNaoFiscalMFD("1\""); }, {}, 0},
    };
    // Default settings are enough here, since the refusals come from the values and not from the
    // configuration.
    Carrega();
    suporte::ConfereRecusas(*impressora, casos);
}

}  // namespace
