// The sale exports on the command-language printer: what the printer
// receives, byte for byte, and how failures come back.
#include <gtest/gtest.h>

#include <functional>

#include "mavro.h"
#include "tests/support/status.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/enviados.h"

namespace {

using suporte::ChaveIni;
using Venda = suporte::CenarioKOV;

using suporte::Enviado;

// Adds to the shared scenario a view of the received packets as pairs of command and parameter
// text, which the tests compare whole. The view follows the simulator's list, so LimpaPacotes
// starts it afresh.
class VendaTabela : public Venda {
protected:
    std::vector<Enviado> Enviados() const { return suporte::Enviados(*impressora); }
};

using Caso = suporte::CasoEnviados;

// Numbers come as digits with implied decimals or with a comma. Price "1234" becomes 12,34 with
// two decimals and 1,234 with three; fractional quantity "1500" becomes 1,500 and "0,5" becomes
// 0,500. An integer quantity keeps its leading digits, so "2 un" gives 2,000. A tax of "1800"
// travels as PercentualAliquota=18,00, while "T1" travels as a code and "ff" as -2.
TEST_F(VendaTabela, TextosDosParametros) {
    // The name is padded to 30 columns (5 letters and 25 blanks) before the weighing heading. The
    // department sale sends this for unit "KG"; the row with unit "un" sends the plain name.
    const std::string kg = "ARROZ" + std::string(25, ' ') + "Peso (KG)    X    Preco(R$/KG)            Valor";
    // A row holds a description, the call and the packets expected in order; an empty list means
    // that the call sends nothing. Discounts follow the item in a packet of their own with a minus
    // sign, so "1,5" with "%" gives -1,50. When a department sale gets both an increase of 1 and a
    // discount of 2, just the discount goes out. Blanks and zeros such as " 10,00" and "-0,00" are
    // part of the expected bytes. "dinheiro" is sent as code -2, a numeric form as its code and
    // another name as text, whose extra text is cut from 100 to 80 characters.
    const Caso casos[] = {
        {"abre sem cpf", [] { return Mavro_AbreCupom("   "); }, {{"AbreCupomFiscal", ""}}},
        {"abre com cpf entre brancos", [] { return Mavro_AbreCupom(" 123 "); },
         {{"AbreCupomFiscal", "IdConsumidor=\" 123 \""}}},
        {"abre com aspas no cpf", [] { return Mavro_AbreCupom("1\"2"); }, {{"AbreCupomFiscal", "IdConsumidor=\"1\\x222\""}}},
        {"abre MFD so com nome", [] { return Mavro_AbreCupomMFD("", "JOSE", " "); },
         {{"AbreCupomFiscal", " NomeConsumidor=\"JOSE\""}}},
        {"abre MFD completo", [] { return Mavro_AbreCupomMFD("1", "JOSE", "RUA"); },
         {{"AbreCupomFiscal", "IdConsumidor=\"1\" NomeConsumidor=\"JOSE\" EnderecoConsumidor=\"RUA\""}}},
        {"item por codigo", [] { return Mavro_VendeItem("789", "ARROZ", "ff", "I", "3", 2, "1234", "$", "0"); },
         {{"VendeItem", "CodAliquota=-2 CodProduto=\"789\" NomeProduto=\"ARROZ\" PrecoUnitario=12,34 Quantidade=3,000 Unidade=\"Un\""}}},
        {"item fracionario com tres casas", [] { return Mavro_VendeItem("1", "QUEIJO", "T1", "F", "1500", 3, "1234", "$", ""); },
         {{"VendeItem", "CodAliquota=T1 CodProduto=\"1\" NomeProduto=\"QUEIJO\" PrecoUnitario=1,234 Quantidade=1,500 Unidade=\"F\""}}},
        {"item em quilos", [] { return Mavro_VendeItem("2", "CAFE", "", "KG", "0,5", 2, "1000", "$", "0,00"); },
         {{"VendeItem", "CodAliquota= CodProduto=\"2\" NomeProduto=\"CAFE\" PrecoUnitario=10,00 Quantidade=0,500 Unidade=\"KG\""}}},
        {"item com digitos na quantidade inteira", [] { return Mavro_VendeItem("3", "X", "T1", "i", "2 un", 2, "100", "$", "0"); },
         {{"VendeItem", "CodAliquota=T1 CodProduto=\"3\" NomeProduto=\"X\" PrecoUnitario=1,00 Quantidade=2,000 Unidade=\"Un\""}}},
        {"item por percentual com desconto percentual", [] { return Mavro_VendeItem("4", "SUCO \"BOM\"", "1800", "I", "1", 2, "500", "%", "1,5"); },
         {{"VendeItem", "AliquotaICMS=true PercentualAliquota=18,00 CodProduto=\"4\" NomeProduto=\"SUCO \\x22BOM\\x22\" PrecoUnitario=5,00 Quantidade=1,000 Unidade=\"Un\""},
          {"AcresceItemFiscal", "Cancelar=false ValorPercentual=-1,50"}}},
        {"item com desconto em valor", [] { return Mavro_VendeItem("5", "P", "T1", "I", "1", 2, "500", "$", "1"); },
         {{"VendeItem", "CodAliquota=T1 CodProduto=\"5\" NomeProduto=\"P\" PrecoUnitario=5,00 Quantidade=1,000 Unidade=\"Un\""},
          {"AcresceItemFiscal", "Cancelar=false ValorAcrescimo=-1,00"}}},
        {"item por departamento em quilos", [] { return Mavro_VendeItemDepartamento("6", "ARROZ", "T1", "10", "1,5", "1", "0", "3", "KG"); },
         {{"VendeItem", "CodAliquota=T1 CodProduto=\"6\" NomeProduto=\"" + kg + "\" PrecoUnitario=10,000 Quantidade=1,500 Unidade=\"KG\" CodDepartamento=3"},
          {"AcresceItemFiscal", "Cancelar=false ValorAcrescimo=1,00"}}},
        {"item por departamento em unidades, so o desconto", [] { return Mavro_VendeItemDepartamento("7", "PAO", "T1", "1.5", "2", "1", "2", "3", "un"); },
         {{"VendeItem", "CodAliquota=T1 CodProduto=\"7\" NomeProduto=\"PAO\" PrecoUnitario=1.500 Quantidade=2,000 Unidade=\"un\" CodDepartamento=3"},
          {"AcresceItemFiscal", "Cancelar=false ValorAcrescimo=-2,00"}}},
        {"acrescimo percentual no item", [] { return Mavro_AcrescimoDescontoItemMFD("2", "A", "%", "1000"); },
         {{"AcresceItemFiscal", "Cancelar=false NumItem=2 ValorPercentual= 10,00"}}},
        {"desconto em valor no item", [] { return Mavro_AcrescimoDescontoItemMFD("2", "D", "$", "0"); },
         {{"AcresceItemFiscal", "Cancelar=false NumItem=2 ValorAcrescimo=-0,00"}}},
        {"cancela acrescimo do item", [] { return Mavro_CancelaAcrescimoDescontoItemMFD("x", "3"); },
         {{"AcresceItemFiscal", "Cancelar=true NumItem=3"}}},
        {"cancela item anterior", [] { return Mavro_CancelaItemAnterior(); }, {{"CancelaItemFiscal", ""}}},
        {"cancela item", [] { return Mavro_CancelaItemGenerico("12"); }, {{"CancelaItemFiscal", "NumItem=12"}}},
        {"desconto no subtotal", [] { return Mavro_IniciaFechamentoCupom("D", "%", "500"); },
         {{"AcresceSubtotal", "Cancelar=false ValorPercentual=-5,00"}}},
        {"acrescimo no subtotal", [] { return Mavro_IniciaFechamentoCupom("A", "%", "500"); },
         {{"AcresceSubtotal", "Cancelar=false ValorPercentual= 5,00"}}},
        {"subtotal zero", [] { return Mavro_IniciaFechamentoCupom("A", "$", "0"); }, {}},
        {"subtotal MFD modo V", [] { return Mavro_AcrescimoDescontoSubtotalMFD("A", "V", "0"); },
         {{"AcresceSubtotal", "Cancelar=false ValorPercentual= 0,00"}}},
        {"subtotal MFD em valor", [] { return Mavro_AcrescimoDescontoSubtotalMFD("D", "$", "150"); },
         {{"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-1,50"}}},
        {"fechamento MFD so desconto", [] { return Mavro_IniciaFechamentoCupomMFD("D", "$", "100", "200"); },
         {{"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-2,00"}}},
        {"fechamento MFD os dois", [] { return Mavro_IniciaFechamentoCupomMFD("", "%", "0", "0"); },
         {{"AcresceSubtotal", "Cancelar=false ValorPercentual=0,00"}, {"AcresceSubtotal", "Cancelar=false ValorPercentual=-0,00"}}},
        {"cancela acrescimo do subtotal", [] { return Mavro_CancelaAcrescimoDescontoSubtotalMFD("x"); },
         {{"AcresceSubtotal", "Cancelar=true"}}},
        {"pagamento em dinheiro", [] { return Mavro_EfetuaFormaPagamento(" dinheiro", "1000"); },
         {{"PagaCupom", "CodMeioPagamento=-2 Valor=10,00"}}},
        {"pagamento com texto", [] { return Mavro_EfetuaFormaPagamentoDescricaoForma("Cartao", "1550", std::string(100, 't').c_str()); },
         {{"PagaCupom", "NomeMeioPagamento=\"Cartao\" Valor=15,50 TextoAdicional=\"" + std::string(80, 't') + "\""}}},
        {"pagamento MFD sem texto", [] { return Mavro_EfetuaFormaPagamentoMFD("3", "1550", "2", "PARCELAS"); },
         {{"PagaCupom", "CodMeioPagamento=3 Valor=15,50"}}},
        {"cupom adicional", [] { return Mavro_CupomAdicionalMFD(); }, {{"ImprimeCupomAdicional", ""}}},
        {"cancela cupom", [] { return Mavro_CancelaCupom(); }, {{"CancelaCupom", ""}}},
        {"estorno", [] { return Mavro_EstornoFormasPagamento("dinheiro", "2", "10,00"); },
         {{"EstornaMeioPagamento", "CodMeioPagamentoOrigem=-2 CodMeioPagamentoDestino=2 Valor=10,00"}}},
        {"fechamento sem forma", [] { return Mavro_FechaCupom("", "A", "$", "0", "0", "VOLTE"); },
         {{"ImprimeTexto", "TextoLivre=\"VOLTE\""}, {"EncerraDocumento", "Operador=\"\""}}},
        {"mensagem com aspas", [] { return Mavro_TerminaFechamentoCupom("VOLTE \"SEMPRE\"\\nFIM"); },
         {{"ImprimeTexto", "TextoLivre=\"VOLTE \\x22SEMPRE\\x22\\nFIM\""}, {"EncerraDocumento", "Operador=\"\""}}},
    };
    // The rows hold lambdas, so building the table calls no export; the library only has to be
    // loaded before the check below.
    Carrega();
    suporte::ConfereEnviados(*impressora, casos);
}

// Values that travel without quotes: refused only when they hold a character
// that changes the command's structure; otherwise sent as the caller gave
// them, for the printer to judge.
TEST_F(VendaTabela, ValoresSemAspasVaoComoDadosOuSaoRecusados) {
    // The refused rows cover a blank, "=", "}", ";", a line break and a quote. The last row
    // differs from the others: its code comes from the printer's answer, so the lookup has already
    // gone out when the value is refused, and one packet is expected along with result 0. Among
    // the accepted rows, "1" as a percentage means one hundredth and gives 0,01, and the price
    // "R$5" still receives its three decimals.
    const Caso casos[] = {
        // Sent as given.
        {"codigo de aliquota vazio", [] { return Mavro_VendeItem("1", "A", "", "I", "1", 2, "100", "$", "0"); },
         {{"VendeItem", "CodAliquota= CodProduto=\"1\" NomeProduto=\"A\" PrecoUnitario=1,00 Quantidade=1,000 Unidade=\"Un\""}}},
        {"departamento vazio e preco com simbolo",
         [] { return Mavro_VendeItemDepartamento("1", "A", "t1", "R$5", "1", "0", "0", "", "UN"); },
         {{"VendeItem", "CodAliquota=t1 CodProduto=\"1\" NomeProduto=\"A\" PrecoUnitario=R$5,000 Quantidade=1,000 Unidade=\"UN\" CodDepartamento="}}},
        {"item vazio", [] { return Mavro_AcrescimoDescontoItemMFD("", "A", "%", "1"); },
         {{"AcresceItemFiscal", "Cancelar=false NumItem= ValorPercentual= 0,01"}}},
        {"item com letra", [] { return Mavro_CancelaAcrescimoDescontoItemMFD("", "x"); },
         {{"AcresceItemFiscal", "Cancelar=true NumItem=x"}}},
        {"item negativo", [] { return Mavro_CancelaItemGenerico("-1"); }, {{"CancelaItemFiscal", "NumItem=-1"}}},
        {"estorno em reais", [] { return Mavro_EstornoFormasPagamento("dinheiro", "2", "R$5"); },
         {{"EstornaMeioPagamento", "CodMeioPagamentoOrigem=-2 CodMeioPagamentoDestino=2 Valor=R$5"}}},
        {"codigo lido da impressora com letra", [] { return Mavro_EstornoFormasPagamento("Vale", "2", "5,00"); },
         {{"LeMeioPagamento", "NomeMeioPagamento=\"Vale\""},
          {"EstornaMeioPagamento", "CodMeioPagamentoOrigem=A1 CodMeioPagamentoDestino=2 Valor=5,00"}}},
        // Refused, nothing sent: -2 "Parametro invalido".
        {"codigo de aliquota com branco", [] { return Mavro_VendeItem("1", "A", "T ", "I", "1", 2, "1", "$", "0"); }, {}, 0},
        {"item com branco", [] { return Mavro_CancelaItemGenerico("1 2"); }, {}, 0},
        {"item com parametro a mais", [] { return Mavro_CancelaItemGenerico("1 Cancelar=true"); }, {}, 0},
        {"item com igual", [] { return Mavro_AcrescimoDescontoItemMFD("1=", "A", "%", "1"); }, {}, 0},
        {"item com chave", [] { return Mavro_CancelaAcrescimoDescontoItemMFD("", "1}"); }, {}, 0},
        {"item com quebra de linha", [] { return Mavro_CancelaItemGenerico("1\n"); }, {}, 0},
        {"preco do departamento com parametro a mais",
         [] { return Mavro_VendeItemDepartamento("1", "A", "T1", "10 CodDepartamento=99", "1", "0", "0", "3", "UN"); }, {}, 0},
        {"departamento com ponto e virgula",
         [] { return Mavro_VendeItemDepartamento("1", "A", "T1", "1", "1", "0", "0", "3;X", "UN"); }, {}, 0},
        {"estorno com valor e parametro", [] { return Mavro_EstornoFormasPagamento("dinheiro", "2", "10 X=1"); }, {}, 0},
        {"codigo lido da impressora com aspas", [] { return Mavro_EstornoFormasPagamento("Ruim", "2", "5,00"); },
         {{"LeMeioPagamento", "NomeMeioPagamento=\"Ruim\""}}, 0},
    };
    Carrega();
    // Answers the lookup with a quote inside the code for "Ruim" and with A1 for other names. The
    // answer carries two codes, and the expected packet shows that CodMeioPagamentoProgram is the
    // one used, not the 3 in CodMeioPagamento.
    impressora->DefineTratador("LeMeioPagamento", [](const sim::PacoteRecebidoKOV& p, sim::RegistrosKOV&) {
        const std::string codigo = p.parametros.find("Ruim") != std::string::npos ? "A\"1" : "A1";
        return sim::OkKOV("CodMeioPagamento=3 CodMeioPagamentoProgram=" + codigo +
                          " NomeMeioPagamento=\"VALE\" PermiteVinculado=S");
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Keeps packets of the previous row out of this row's comparison.
        impressora->LimpaPacotes();
        // A leftover error code must not stop the call, and a refused row has to replace 77 with
        // its own -2.
        mavro::Estado().CodigoErro = 77;
        EXPECT_EQ(c.chama(), c.resultado) << suporte::StatusImpressora().second;
        EXPECT_EQ(Enviados(), c.esperados);
        // Only the refused rows say what status they must leave; for the others the result and the
        // packets are enough.
        if (c.resultado == 0) {
            EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
        }
    }
}

TEST_F(VendaTabela, TextoDoHostNaoAcrescentaPacotes) {
    // Each text closes a frame and opens another complete one, with a command the sale never asked
    // for.
    const std::string cancela = "X}{99;CancelaCupom;;17}", gaveta = "OBRIGADO}{9;AbreGaveta;;12}";
    Carrega();
    impressora->AtivaCupom();
    // An assertion, since the sale, payment and closing below all build on this open coupon.
    ASSERT_EQ(Mavro_AbreCupom(""), 1) << suporte::StatusImpressora().second;
    EXPECT_EQ(Mavro_VendeItem("1", cancela.c_str(), "00", "I", "1", 2, "100", "$", "0"), 1)
        << suporte::StatusImpressora().second;
    EXPECT_EQ(Mavro_EfetuaFormaPagamento("dinheiro", "100"), 1) << suporte::StatusImpressora().second;
    EXPECT_EQ(Mavro_TerminaFechamentoCupom(gaveta.c_str()), 1) << suporte::StatusImpressora().second;
    // Four calls give five packets, because the closing sends the message and the end of the
    // document separately.
    EXPECT_EQ(Enviados().size(), 5u);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"AbreCupomFiscal", "VendeItem", "PagaCupom", "ImprimeTexto",
                                                    "EncerraDocumento"}));
    // The search starts at 1 to skip the opening brace. The next brace found must be the packet's
    // last character, so neither kind may appear inside.
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes())
        EXPECT_EQ(p.bruto.find_first_of("{}", 1), p.bruto.size() - 1) << "one frame only: " << p.bruto;
    // Index 1 is the sale and 3 the message, in the order checked above. Decoding must give back
    // the host's text unchanged: the braces are escaped, not dropped.
    EXPECT_EQ(sim::TextoKOV(*impressora->Pacotes()[1].Parametro("NomeProduto")), cancela);
    EXPECT_EQ(sim::TextoKOV(*impressora->Pacotes()[3].Parametro("TextoLivre")), gaveta);
    // The coupon ends by being closed, so the CancelaCupom inside the product name was not carried
    // out.
    EXPECT_EQ(impressora->CuponsFechados(), 1);
}

TEST_F(VendaTabela, RepeticaoEm8005SoParaPercentual) {
    Carrega();
    // The forced answer serves one packet. The retry therefore gets the simulator's normal answer,
    // and the sale returns 1.
    impressora->Forca(sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada"));
    EXPECT_EQ(Mavro_VendeItem("1", "A", "1800", "I", "1", 2, "100", "$", "0"), 1);
    ASSERT_EQ(Enviados().size(), 2u);
    // The retry repeats the same 18,00 and changes AliquotaICMS from true to false. Only the start
    // of the parameters is compared.
    EXPECT_EQ(Enviados()[1].parametros.rfind("AliquotaICMS=false PercentualAliquota=18,00 ", 0), 0u);

    impressora->LimpaPacotes();
    // Same percentage sale, different error: the retry depends on code 8005, not on any refusal.
    impressora->Forca(sim::ErroKOV(8001, "ErroCMD", "Outro"));
    EXPECT_EQ(Mavro_VendeItem("1", "A", "1800", "I", "1", 2, "100", "$", "0"), 0);
    EXPECT_EQ(Enviados().size(), 1u) << "another error is not retried";

    impressora->LimpaPacotes();
    // Same error, but the tax is the code "T9". With no percentage there is no AliquotaICMS flag
    // to change, so the error goes back to the caller.
    impressora->Forca(sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada"));
    EXPECT_EQ(Mavro_VendeItem("1", "A", "T9", "I", "1", 2, "100", "$", "0"), 0);
    EXPECT_EQ(Enviados().size(), 1u) << "a tax code is not retried";
    int32_t codigo = 0;
    char texto[128];
    // With no second attempt, the printer's own code and text must still be there for the caller
    // to read.
    Mavro_RetornoImpressora(&codigo, texto);
    EXPECT_EQ(codigo, 8005);
    EXPECT_STREQ(texto, "ErroCMD - Aliquota nao programada");
}

TEST_F(VendaTabela, DescricaoLongaDeAumentaTxt) {
    Carrega();
    // The long description is only stored in AUMENTA.TXT, with a line break added, until the next
    // item sale picks it up.
    EXPECT_EQ(Mavro_AumentaDescricaoItem("PRIMEIRA"), 1);
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\AUMENTA.TXT"), "PRIMEIRA\r\n");
    // Replaces the stored text with two lines, to cover a line break and quotes inside the name.
    amb.EscreveArquivo("C:\\pdv\\AUMENTA.TXT", "LINHA 1\r\nLINHA \"2\"\r\n");
    EXPECT_EQ(Mavro_VendeItem("1", "CURTA", "T1", "I", "1", 2, "100", "$", "0"), 1);
    // The file's text takes the place of "CURTA". The break between the lines goes out as a bare
    // LF, the quotes as \x22, and the break at the end of the file is dropped.
    EXPECT_NE(Enviados()[0].parametros.find("NomeProduto=\"LINHA 1\nLINHA \\x222\\x22\""), std::string::npos)
        << Enviados()[0].parametros;
    // Used once: if the file stayed, the next item would be sold under this description.
    EXPECT_FALSE(amb.Existe("C:\\pdv\\AUMENTA.TXT"));

    // Deleted also when the sale fails; an empty file gives an empty name.
    amb.EscreveArquivo("C:\\pdv\\AUMENTA.TXT", "");
    impressora->LimpaPacotes();
    // Makes the printer refuse the sale after the file has been read, so the deletion cannot
    // depend on success.
    impressora->Forca(sim::ErroKOV(8001, "ErroCMD", "Cupom fechado"));
    EXPECT_EQ(Mavro_VendeItem("1", "CURTA", "T1", "I", "1", 2, "100", "$", "0"), 0);
    // It is the file's presence that counts, not its content: an empty one still replaces "CURTA".
    EXPECT_NE(Enviados()[0].parametros.find("NomeProduto=\"\""), std::string::npos);
    EXPECT_FALSE(amb.Existe("C:\\pdv\\AUMENTA.TXT"));

    // The department sale leaves it in place.
    amb.EscreveArquivo("C:\\pdv\\AUMENTA.TXT", "X\r\n");
    // AUMENTA.TXT belongs to the item sale alone, so a description waiting there survives a
    // department sale.
    EXPECT_EQ(Mavro_VendeItemDepartamento("1", "A", "T1", "1", "1", "0", "0", "3", "UN"), 1);
    EXPECT_TRUE(amb.Existe("C:\\pdv\\AUMENTA.TXT"));
}

TEST_F(VendaTabela, ConsumidorEmIdTxtVaiNoFechamento) {
    Carrega();
    // Nothing reaches the printer at this point. The three values are kept one per line in ID.TXT,
    // quotes unescaped, until the coupon is closed.
    EXPECT_EQ(Mavro_IdentificaConsumidor("123", "ANA \"A\"", "RUA B"), 1);
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\ID.TXT"), "123\r\nANA \"A\"\r\nRUA B\r\n");
    EXPECT_TRUE(Enviados().empty());
    EXPECT_EQ(Mavro_FechaCupom("dinheiro", "A", "$", "0", "1000", "OBRIGADO"), 1);
    // The identification has to go after the message and before EncerraDocumento, which ends the
    // document. Quotes are escaped at this point, when the stored lines become parameters.
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{
                              {"PagaCupom", "CodMeioPagamento=-2 Valor=10,00"},
                              {"ImprimeTexto", "TextoLivre=\"OBRIGADO\""},
                              {"IdentificaConsumidor", "IdConsumidor=\"123\" NomeConsumidor=\"ANA \\x22A\\x22\" EnderecoConsumidor=\"RUA B\""},
                              {"EncerraDocumento", "Operador=\"\""},
                          }));
    // Removed once sent, so the next coupon does not carry this consumer.
    EXPECT_FALSE(amb.Existe("C:\\pdv\\ID.TXT"));

    // Opening a coupon drops an identification left for an earlier one.
    Mavro_IdentificaConsumidor("9", "", "");
    EXPECT_EQ(Mavro_AbreCupom(""), 1);
    EXPECT_FALSE(amb.Existe("C:\\pdv\\ID.TXT"));
}

TEST_F(VendaTabela, FechamentoResumidoPagaOSubtotal) {
    Carrega();
    // The amount is in cents: 2550 is paid as 25,50.
    impressora->DefineMoeda("TotalDocLiquido", 2550);
    EXPECT_EQ(Mavro_FechaCupomResumido("Cartao", "VOLTE"), 1);
    // The subtotal must be read first, since its value becomes the payment's Valor; the caller
    // passes no amount.
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{
                              {"LeMoeda", "NomeDadoMonetario=\"TotalDocLiquido\""},
                              {"PagaCupom", "NomeMeioPagamento=\"Cartao\" Valor=25,50"},
                              {"ImprimeTexto", "TextoLivre=\"VOLTE\""},
                              {"EncerraDocumento", "Operador=\"\""},
                          }));
    char total[32];
    EXPECT_EQ(Mavro_SubTotal(total), 1);
    // The same 2550 cents, returned as digits without a comma and filled with zeros to 14 places.
    EXPECT_STREQ(total, "00000000002550");
    impressora->LimpaPacotes();
    // The silence falls on the subtotal read, the first packet of the closing. With no amount to
    // pay, neither payment nor message may follow.
    impressora->Forca(sim::OkKOV(), sim::Comportamento::Silencio());
    EXPECT_EQ(Mavro_FechaCupomResumido("Cartao", "VOLTE"), 0);
    EXPECT_EQ(Enviados().size(), 1u) << "a failed subtotal read stops the closing";
}

TEST_F(VendaTabela, EstornoComNomesDosMeios) {
    Carrega();
    // "CARTAO" needs a lookup to find its code, while "dinheiro" has the fixed code -2 and needs
    // none. That makes two packets, not three.
    EXPECT_EQ(Mavro_EstornoFormasPagamento("CARTAO", "dinheiro", "5,00"), 1);
    ASSERT_EQ(Enviados().size(), 2u);
    EXPECT_EQ(Enviados()[0], (Enviado{"LeMeioPagamento", "NomeMeioPagamento=\"CARTAO\""}));
    EXPECT_EQ(Enviados()[1].comando, "EstornaMeioPagamento");
    impressora->LimpaPacotes();
    // An empty origin is turned down before any lookup, so not even LeMeioPagamento is sent.
    EXPECT_EQ(Mavro_EstornoFormasPagamento("", "2", "5,00"), 0);
    EXPECT_TRUE(Enviados().empty()) << "an empty code ends it before sending";
}

TEST_F(VendaTabela, FechamentoComPagamentoRecusadoAindaFecha) {
    Carrega();
    // One refused step must not leave the coupon open: the closing goes on to EncerraDocumento and
    // still returns 1.
    impressora->Forca(sim::ErroKOV(8014, "ErroCMD", "Meio nao programado"));
    EXPECT_EQ(Mavro_FechaCupom("9", "D", "$", "100", "1000", ""), 1);
    // An empty message is still sent as an empty TextoLivre, and "9" goes as a code because it is
    // numeric. The discount of "100" becomes -1,00.
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{
                              {"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-1,00"},
                              {"PagaCupom", "CodMeioPagamento=9 Valor=10,00"},
                              {"ImprimeTexto", "TextoLivre=\"\""},
                              {"EncerraDocumento", "Operador=\"\""},
                          }));
    // The mode "X" is refused, unlike the empty mode in the table above, which sends both the
    // increase and the discount.
    EXPECT_EQ(Mavro_IniciaFechamentoCupomMFD("X", "$", "1", "1"), 0);
    int32_t codigo = 0;
    char texto[128];
    Mavro_RetornoImpressora(&codigo, texto);
    // This refusal shares -2 with "Parametro invalido", so only the text tells the two apart.
    EXPECT_EQ(codigo, -2);
    EXPECT_STREQ(texto, "Comando Inexistente para este modelo:IniciaFechamentoCupomMFD com Desconto e Acrescimo");
}

}  // namespace
