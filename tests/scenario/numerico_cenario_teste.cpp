// The fiscal operations of the numeric-code printers through the exports, as
// a host calls them, against the simulated printer on a pseudo-terminal:
// what the printer receives, byte for byte, and what the host gets back.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mavro.h"
#include "tests/common/venda_numerica.h"
#include "tests/support/cenario_numerico.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;
using Numerico = suporte::CenarioNumerico;
using sim::RespostaConsultaNumerica;
using sim::RespostaOrdemNumerica;
using Status = std::pair<int32_t, std::string>;

// StatusImpressora gives code and text together. Comparing the whole pair means that a success
// which leaves an old message behind fails as well.
const Status kOk{0, ""};
// The answer to an argument refused without reaching the printer. In the tables below it goes with
// an empty command list, so such a row checks both the refusal and that nothing was received.
const Status kInvalido{-2, "Parametro invalido"};

// Frames each command and joins the frames with nothing between them, so the result can be
// compared with the raw bytes of the device. That comparison also covers the framing and the
// order, where Comandos() gives the command texts.
std::string Quadros(const std::vector<std::string>& comandos) {
    std::string r;
    for (const std::string& c : comandos) r += sim::PedidoNumerico(c);
    return r;
}

// Runs one sale from opening to closing on each model, then compares three views of it: what the
// host got back, the bytes on the line, and the state the simulated printer reached by itself from
// those bytes.
TEST_F(Numerico, CupomCompletoNosDoisModelos) {
    for (const char* modelo : {"MAVRO_720", "MAVRO_610"}) {
        SCOPED_TRACE(modelo);
        Carrega(modelo, {{"Sistema", "DINHEIRO", "1"}});
        char subtotal[64] = "";
        // The elements of a braced list are evaluated from left to right, so these calls reach the
        // printer in the order written. As arguments of a function they would have no fixed order,
        // and an item could be sold before the coupon is open.
        const int32_t resultados[] = {
            Mavro_AbreCupom("12345678909"),
            Mavro_VendeItem("7891000100103", "ARROZ 5KG", "II", "UN", "2000", 2, "18,90", "$", "0"),
            Mavro_VendeItem("2002", "QUEIJO MINAS", "18", "KG", "1500", 2, "39,90", "$", "1,00"),
            Mavro_VendeItem("3003", "PILHA", "FF", "UN", "1000", 2, "5,00", "$", "0"),
            Mavro_CancelaItemGenerico("3"),
            Mavro_SubTotal(subtotal),
            Mavro_IniciaFechamentoCupom("D", "$", "0,65"),
            Mavro_EfetuaFormaPagamento("1", "50,00"),
            Mavro_EfetuaFormaPagamento("2", "46,00"),
            Mavro_FechaCupom("1", "D", "$", "0", "0", "OBRIGADO PELA PREFERENCIA"),
        };
        for (int32_t r : resultados) EXPECT_EQ(r, 1);
        EXPECT_EQ(suporte::StatusImpressora(), kOk);
        EXPECT_STREQ(subtotal, comum::kSubtotalVendaNumerica);
        // The flag selects the 610's layout, because the two models encode the same sale
        // differently: the opening is a bare 10 on the 610 but carries the customer's number on
        // the 720, and the quantity field has six digits instead of seven.
        const std::vector<std::string> esperados = comum::ComandosVendaNumerica(std::string(modelo) == "MAVRO_610");
        EXPECT_EQ(Comandos(), esperados);
        EXPECT_EQ(dispositivo.Recebido(), Quadros(esperados)) << "frames byte for byte";
        EXPECT_EQ(impressora->CuponsFechados(), 1);
        // The total here is the printer's own sum of the items and the discount it was sent, so it
        // fails if a field is well formed but carries the wrong amount.
        EXPECT_EQ(impressora->Cupom().Total(), comum::kTotalVendaNumerica);
        EXPECT_EQ(impressora->Estado(), sim::EstadoNumerico::Livre);
        EXPECT_TRUE(impressora->Erros().empty());
        char coo[64] = "";
        // This query sends a command of its own, 34M41, so it has to stay after the comparisons of
        // Comandos() and Recebido() above. The number comes back filled with zeros to six digits.
        EXPECT_EQ(Mavro_NumeroCupom(coo), 1);
        EXPECT_STREQ(coo, "000001");
    }
}

// One export call with what must come of it. An empty command list means that the printer may
// receive nothing. The call is a std::function and not a plain pointer because the sale cases
// carry captured arguments.
struct CasoComando {
    const char* descricao;
    const char* modelo;
    std::function<int32_t()> chama;
    int32_t resultado;
    std::vector<std::string> comandos;  // what the printer must receive
    std::optional<Status> status = std::nullopt;  // when it must be checked
};

// Makes the call and compares the result, the commands and, where the case gives one, the status.
// It only reads the printer, so the caller must load the model and queue the replies first. The
// status is read after the call because it describes the last command.
void Confere(const sim::ImpressoraNumerica& impressora, const CasoComando& c) {
    SCOPED_TRACE(c.descricao);
    EXPECT_EQ(c.chama(), c.resultado);
    EXPECT_EQ(impressora.Comandos(), c.comandos);
    if (c.status) {
        EXPECT_EQ(suporte::StatusImpressora(), *c.status);
    }
}

// The sale travels in fixed-width fields, filled with zeros on the left. Quantity "1" and price
// "100" become 0000001 and 00000000100, seven and eleven digits, followed by the tax field, the
// discount, the unit and the code. Leading zeros do not count against a width: the
// sixteen-character price of 100 fits, while 100000000000, with twelve digits, is refused.
TEST_F(Numerico, VendaDeItem) {
    // Builds a sale from defaults so that a row names just the arguments it is about. The closure
    // copies the pointers and not the texts, and runs later from the table, so the arguments must
    // be string literals or something else that outlives the table.
    auto vende = [](const char* aliquota, const char* unidade, const char* quantidade, int casas = 2,
                    const char* preco = "100", const char* tipoDesconto = "$", const char* desconto = "0",
                    const char* descricao = "ARROZ", const char* codigo = "123") {
        return [=] {
            return Mavro_VendeItem(codigo, descricao, aliquota, unidade, quantidade, casas, preco, tipoDesconto,
                                   desconto);
        };
    };
    // What follows the tax field for unit UN: & and a fifteen-digit discount, the unit, the code
    // in thirteen digits, a 0, and the description filled to twenty columns. A fourteen-digit code
    // therefore has no room and is refused.
    const std::string cauda = "&000000000000000UN00000000001230ARROZ" + std::string(15, ' ');
    // For the units other than UN and un, the code is followed by a 2 and two texts of 38 columns:
    // the description, then a heading that names the unit. The kg heading has 33 characters and
    // gets five spaces, the one for an empty unit 29 and gets nine.
    const std::string legenda = "2ARROZ" + std::string(33, ' ');
    // The library's texts are Windows-1252, so the accented letter is a single byte. The escape
    // ends by itself here because the l after it is not a hexadecimal digit.
    const std::string q = "Quantidade inv\xE1lida";
    // On the 720 the letter before the quantity follows the number of decimals, G for two and H
    // for three. The quantity has seven digits there and six on the 610, so 1234567 passes on one
    // model and gives -6 on the other; "0,1234567" has eight digits once the comma is gone. A
    // percentage discount is refused unless its value is zero. STX or ETX in a text is refused
    // because those bytes mark the ends of a frame.
    const CasoComando casos[] = {
        {"aliquota 16", "MAVRO_720", vende("16", "UN", "1"), 1, {"11G000000100000000100T00" + cauda}},
        {"aliquota 5", "MAVRO_720", vende("5", "UN", "1"), 1, {"11G000000100000000100T05" + cauda}},
        {"aliquota II", "MAVRO_720", vende("II", "UN", "1"), 1, {"11G000000100000000100I00" + cauda}},
        {"aliquota NN", "MAVRO_720", vende("NN", "UN", "1"), 1, {"11G000000100000000100N00" + cauda}},
        {"aliquota FF", "MAVRO_720", vende("FF", "UN", "1"), 1, {"11G000000100000000100F00" + cauda}},
        {"aliquota ff", "MAVRO_720", vende("ff", "UN", "1"), 0, {}, kInvalido},
        {"aliquota 18,00", "MAVRO_720", vende("18,00", "UN", "1"), 0, {}, kInvalido},
        {"aliquota 100", "MAVRO_720", vende("100", "UN", "1"), 0, {}, kInvalido},
        {"tres casas", "MAVRO_720", vende("18", "UN", "1", 3), 1, {"11H000000100000000100T18" + cauda}},
        {"610", "MAVRO_610", vende("18", "UN", "1", 3), 1, {"11-00000100000000100T18" + cauda}},
        {"610 com sete digitos", "MAVRO_610", vende("18", "UN", "1234567"), 0, {}, Status{-6, q}},
        {"720 com sete digitos", "MAVRO_720", vende("18", "UN", "1234567"), 1, {"11G123456700000000100T18" + cauda}},
        {"720 com oito digitos", "MAVRO_720", vende("18", "UN", "0,1234567"), 0, {}, Status{-6, q}},
        {"un minusculo", "MAVRO_720", vende("18", "un", "1"), 1,
         {"11G000000100000000100T18&000000000000000un00000000001230ARROZ" + std::string(15, ' ')}},
        {"litro", "MAVRO_720", vende("18", "LT", "1"), 1,
         {"11G000000100000000100T18&000000000000000LT0000000000123" + legenda +
          "Litro(LT) X Preco(R$/LT)         Valor"}},
        {"metro", "MAVRO_610", vende("18", "M2", "1"), 1,
         {"11-00000100000000100T18&000000000000000M20000000000123" + legenda +
          "Metro(M2) X Preco(R$/M2)         Valor"}},
        {"kg minusculo sem prefixo", "MAVRO_720", vende("18", "kg", "1"), 1,
         {"11G000000100000000100T18&000000000000000kg0000000000123" + legenda + "(kg) X Preco(R$/kg)         Valor" +
          std::string(5, ' ')}},
        {"unidade vazia", "MAVRO_720", vende("18", "", "1"), 1,
         {"11G000000100000000100T18&000000000000000  0000000000123" + legenda + "() X Preco(R$/)         Valor" +
          std::string(9, ' ')}},
        {"zeros a esquerda cabem", "MAVRO_720", vende("18", "UN", "1", 2, "0000000000000100"), 1,
         {"11G000000100000000100T18" + cauda}},
        {"preco que nao cabe", "MAVRO_720", vende("18", "UN", "1", 2, "100000000000"), 0, {}, kInvalido},
        {"desconto que nao cabe", "MAVRO_720", vende("18", "UN", "1", 2, "100", "$", "1234567890123456"), 0, {},
         kInvalido},
        {"codigo que nao cabe", "MAVRO_720", vende("18", "UN", "1", 2, "100", "$", "0", "ARROZ", "12345678901234"),
         0, {}, kInvalido},
        {"desconto em percentual", "MAVRO_720", vende("18", "UN", "1", 2, "100", "%", "10"), 0, {}, kInvalido},
        {"percentual zero", "MAVRO_720", vende("18", "UN", "1", 2, "100", "%", "0,00"), 1,
         {"11G000000100000000100T18" + cauda}},
        {"ETX na descricao", "MAVRO_720", vende("18", "UN", "1", 2, "100", "$", "0", "AR\x03" "14"), 0, {},
         kInvalido},
        {"STX na unidade", "MAVRO_720", vende("18", "\x02U", "1"), 0, {}, kInvalido},
    };
    for (const CasoComando& c : casos) {
        // Every case starts from a fresh load of its model. One accepting reply is then queued per
        // expected command, so a case that must send nothing has none waiting.
        Carrega(c.modelo);
        impressora->DefineComportamento(sim::Comportamento::Normal());
        // The items are judged by their text, not by a coupon's state.
        for (std::size_t i = 0; i < c.comandos.size(); ++i) impressora->Forca(RespostaOrdemNumerica(0));
        // Taken after the load and before the call, so the comparison below counts just the
        // openings made by the call. A refused sale must not even open the port, which an empty
        // command list alone would not show.
        const int aberturas = dispositivo.Aberturas();
        Confere(*impressora, c);
        if (c.resultado == 0) {
            EXPECT_EQ(dispositivo.Aberturas(), aberturas) << c.descricao << ": nothing sent";
        }
    }
}

// Fixes the command text of the document exports. Numbers are filled to their field, so reductions
// 1 and 25 give 18, 0001, 0025, item 7 gives 12007, and 12345 or 1001 is one digit too long. Dates
// lose their slashes, 01/12/24 becoming 011224, and a four-digit year is refused. For the coupon
// adjustment only a capital A adds the @ of a surcharge; a small a goes out as a discount.
TEST_F(Numerico, ComandosDosDocumentos) {
    // Printed lines are filled to the paper width of the model: 40 columns on the 610, and 48 on
    // the 720, which is why its row adds eight spaces. A longer text is cut, as the row with fifty
    // x shows.
    const std::string linha40 = "LINHA" + std::string(35, ' ');
    const CasoComando casos[] = {
        {"abre cupom 610", "MAVRO_610", [] { return Mavro_AbreCupom("123"); }, 1, {"10"}},
        {"abre cupom 720", "MAVRO_720", [] { return Mavro_AbreCupom("123"); }, 1, {"10123" + std::string(25, ' ')}},
        {"abre cupom MFD", "MAVRO_720", [] { return Mavro_AbreCupomMFD("123", "NOME", "RUA"); }, 1,
         {"10123" + std::string(25, ' ')}},
        {"cpf com ETX", "MAVRO_720", [] { return Mavro_AbreCupom("1\x03"); }, 0, {}, kInvalido},
        {"leitura X", "MAVRO_720", [] { return Mavro_LeituraX(); }, 1, {"150"}},
        {"reducao Z", "MAVRO_720", [] { return Mavro_ReducaoZ("27/12/26", "10:00"); }, 1, {"160"}},
        {"gerencial", "MAVRO_720", [] { return Mavro_AbreRelatorioGerencial(); }, 1, {"151"}},
        {"gerencial MFD", "MAVRO_720", [] { return Mavro_AbreRelatorioGerencialMFD("02"); }, 1, {"151"}},
        {"linha 610", "MAVRO_610", [] { return Mavro_UsaComprovanteNaoFiscalVinculado("LINHA"); }, 1,
         {"260" + linha40}},
        {"linha 720", "MAVRO_720", [] { return Mavro_RelatorioGerencial("LINHA"); }, 1,
         {"260" + linha40 + std::string(8, ' ')}},
        {"linha MFD cortada", "MAVRO_610", [] { return Mavro_UsaRelatorioGerencialMFD(std::string(50, 'x').c_str()); },
         1, {"260" + std::string(40, 'x')}},
        {"linha com ETX", "MAVRO_720", [] { return Mavro_UsaComprovanteNaoFiscalVinculado("A\x03\x02\x1B$14"); }, 0,
         {}, kInvalido},
        {"fecha gerencial", "MAVRO_720", [] { return Mavro_FechaRelatorioGerencial(); }, 1, {"21"}},
        {"fecha vinculado", "MAVRO_720", [] { return Mavro_FechaComprovanteNaoFiscalVinculado(); }, 1, {"21"}},
        {"abre vinculado", "MAVRO_720", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("1", "10", "000001"); },
         1, {"20"}},
        {"memoria por data", "MAVRO_720", [] { return Mavro_LeituraMemoriaFiscalData("01/12/24", "31/12/24", "c"); },
         1, {"17011224311224"}},
        {"data de quatro digitos no ano", "MAVRO_720",
         [] { return Mavro_LeituraMemoriaFiscalData("01/12/2024", "31/12/2024", "c"); }, 0, {}, kInvalido},
        {"memoria por reducao", "MAVRO_720", [] { return Mavro_LeituraMemoriaFiscalReducao("1", "25", ""); }, 1,
         {"1800010025"}},
        {"reducao que nao cabe", "MAVRO_720", [] { return Mavro_LeituraMemoriaFiscalReducao("1", "12345", ""); }, 0,
         {}, kInvalido},
        {"cancela item", "MAVRO_720", [] { return Mavro_CancelaItemGenerico("7"); }, 1, {"12007"}},
        {"item que nao cabe", "MAVRO_720", [] { return Mavro_CancelaItemGenerico("1001"); }, 0, {}, kInvalido},
        {"cancela cupom", "MAVRO_720", [] { return Mavro_CancelaCupom(); }, 1, {"14"}},
        {"acrescimo", "MAVRO_720", [] { return Mavro_IniciaFechamentoCupom("A", "$", "500"); }, 1,
         {"06@&000000000000500"}},
        {"desconto", "MAVRO_720", [] { return Mavro_IniciaFechamentoCupom("D", "$", "5,00"); }, 1,
         {"06&000000000000500"}},
        {"a minusculo e desconto", "MAVRO_720", [] { return Mavro_IniciaFechamentoCupom("a", "$", "5"); }, 1,
         {"06&000000000000005"}},
        {"percentual", "MAVRO_720", [] { return Mavro_IniciaFechamentoCupom("D", "%", "10"); }, 0, {}, kInvalido},
        {"gaveta", "MAVRO_720", [] { return Mavro_AcionaGaveta(); }, 1, {"240\x14P"}},
    };
    for (const CasoComando& c : casos) {
        Carrega(c.modelo);
        for (std::size_t i = 0; i < c.comandos.size(); ++i) impressora->Forca(RespostaOrdemNumerica(0));
        Confere(*impressora, c);
    }
}

// The expected slot fits DINHEIRO plus the form minus one: 1 and 2 give 02, 3 and 2 give 04. A
// form that is not a number counts as the first one, so X gives 01. Form 0 with DINHEIRO 0 would
// fall below zero and 200 needs three digits, so both are refused, as is a value of more than
// fifteen digits.
TEST_F(Numerico, FormaDePagamento) {
    struct Caso {
        const char* dinheiro;
        const char* forma;
        const char* valor;
        int32_t resultado;
        std::vector<std::string> comandos;
    } casos[] = {
        {"1", "2", "1000", 1, {"0702000000000001000" "1"}},
        {"1", "X", "1000", 1, {"0701000000000001000" "1"}},
        {"3", "2", "10,00", 1, {"0704000000000001000" "1"}},
        {"0", "0", "1", 0, {}},
        {"1", "200", "1", 0, {}},
        {"1", "1", "1234567890123456", 0, {}},
    };
    for (const Caso& c : casos) {
        // DINHEIRO comes from the configuration, so each case needs its own load. A reply is
        // queued for the refused cases too; it stays unused because they send nothing.
        Carrega("MAVRO_720", {{"Sistema", "DINHEIRO", c.dinheiro}});
        impressora->Forca(RespostaOrdemNumerica(0));
        EXPECT_EQ(Mavro_EfetuaFormaPagamento(c.forma, c.valor), c.resultado) << c.forma;
        EXPECT_EQ(Comandos(), c.comandos) << c.forma;
    }
}

// Closing sends two commands: a payment of zero, then the message. Only the answer to the second
// decides the result, so a refused payment still ends in 1 with a clean status.
TEST_F(Numerico, FechamentoIgnoraOPrimeiroResultado) {
    Carrega("MAVRO_720", {{"Sistema", "DINHEIRO", "5"}});
    impressora->Recusa(51);
    impressora->Forca(RespostaOrdemNumerica(0));
    // The form goes out as given, 03, although DINHEIRO is 5. The shift that the payment export
    // applies has no part here.
    EXPECT_EQ(Mavro_FechaCupom("3", "A", "$", "1", "2", "OBRIGADO"), 1);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"0703000000000000000" "0", "08S008OBRIGADO"}));
    EXPECT_EQ(suporte::StatusImpressora(), kOk);

    impressora->LimpaPedidos();
    // The message travels behind its length in three digits, as in 08S008OBRIGADO, so 999
    // characters is the longest that can be announced.
    const std::string longa(999, 'm');
    // The reverse of the first half: the payment is accepted and the message refused. The call now
    // fails, and the status is that of the message.
    impressora->Forca(RespostaOrdemNumerica(0));
    impressora->Recusa(58);
    EXPECT_EQ(Mavro_FechaCupom("1", "", "", "", "", longa.c_str()), 0);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"0701000000000000000" "0", "08S999" + longa}));
    EXPECT_EQ(suporte::StatusImpressora(), Status(58, "Falta completar valor do pagamento"));

    impressora->LimpaPedidos();
    // A thousand characters need a fourth length digit, and an ETX would end the frame in the
    // middle of the text. Both are found before the payment is sent, so the coupon is not left
    // half closed.
    for (const std::string& m : {std::string(1000, 'm'), std::string("FIM\x03")}) {
        EXPECT_EQ(Mavro_FechaCupom("1", "", "", "", "", m.c_str()), 0);
        EXPECT_EQ(suporte::StatusImpressora(), kInvalido);
    }
    EXPECT_TRUE(Comandos().empty()) << "a message that cannot travel stops the closing before it starts";
}

// Each operation is three commands: 22 opens, 23 carries the form and the value, 21 closes. A
// refused opening skips the 23 but still sends the 21, and a refused value is followed by the 21
// too, so no document stays open on the printer.
TEST_F(Numerico, SangriaESuprimento) {
    // A withdrawal uses form 01. The value takes fifteen digits, here eleven zeros and 1000; the
    // pieces are written apart to keep the fields visible.
    const std::string sangria = "2301" "00000000000" "1000" "%0000";
    struct Caso {
        const char* descricao;
        std::function<int32_t()> chama;
        std::vector<int> recusas;  // per command in order, 0 accepts
        int32_t resultado;
        std::vector<std::string> comandos;
        Status status;
    } casos[] = {
        {"sangria", [] { return Mavro_Sangria("1000"); }, {0, 0, 0}, 1, {"22", sangria, "21"}, kOk},
        {"suprimento", [] { return Mavro_Suprimento("5,00", "3"); }, {0, 0, 0}, 1,
         {"22", "2303000000000000500%0000", "21"}, kOk},
        {"abertura recusada", [] { return Mavro_Sangria("1000"); }, {25, 0}, 0, {"22", "21"},
         Status(25, "Comando n\xE3o aceito durante Cupom N\xE3o Fiscal")},
        {"valor recusado", [] { return Mavro_Suprimento("1000", "1"); }, {0, 3, 0}, 0,
         {"22", "2301000000000001000%0000", "21"},
         Status(3, "Valor n\xE3o num\xE9rico em campo num\xE9rico")},
        {"fechamento recusado", [] { return Mavro_Sangria("1000"); }, {0, 0, 24}, 0, {"22", sangria, "21"},
         Status(24, "Necess\xE1rio abrir cupom n\xE3o Fiscal")},
        {"forma que nao cabe", [] { return Mavro_Suprimento("1000", "123"); }, {}, 0, {}, kInvalido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        Carrega();
        // Queues one reply per command the case expects, in sending order. For {25, 0} the opening
        // is refused with 25 and the closing accepted, and the host must still read 25, not the
        // later success.
        for (int r : c.recusas) {
            if (r)
                impressora->Recusa(r);
            else
                impressora->Forca(RespostaOrdemNumerica(0));
        }
        EXPECT_EQ(c.chama(), c.resultado);
        EXPECT_EQ(Comandos(), c.comandos);
        EXPECT_EQ(suporte::StatusImpressora(), c.status) << "the first failure is what the host reads";
    }
}

// Authentication sends 01000 and then 03. A refusal of the first with code 44 does not stop the
// second, and the call succeeds; a refusal with 22 ends it there.
TEST_F(Numerico, Autenticacao) {
    struct Caso {
        int primeira;
        int32_t resultado;
        std::vector<std::string> comandos;
    } casos[] = {{0, 1, {"01000", "03     "}}, {44, 1, {"01000", "03     "}}, {22, 0, {"01000"}}};
    for (const Caso& c : casos) {
        Carrega();
        // Only the first command gets a scripted refusal. Whatever follows is answered by the
        // simulated printer in its usual way.
        if (c.primeira) impressora->Recusa(c.primeira);
        EXPECT_EQ(Mavro_Autenticacao(), c.resultado) << c.primeira;
        EXPECT_EQ(Comandos(), c.comandos) << c.primeira;
    }
}

// Every reading is the query 34M with a register number. Counters and amounts are filled with
// zeros to a fixed width, so 7 becomes 0007, and a failure gives zeros of the same width. The
// texts, such as the serial number, pass unchanged and fail as an empty string.
TEST_F(Numerico, LeiturasDeRegistradores) {
    struct Caso {
        const char* nome;
        int32_t (*chama)(char*);
        int registro;
        const char* valor;
        std::string lido, falha;
    } casos[] = {
        {"NumeroCupom", Mavro_NumeroCupom, 41, "123", "000123", "000000"},
        {"SubTotal", Mavro_SubTotal, 96, nullptr, "00000000000000", std::string(14, '0')},
        {"VersaoFirmware", Mavro_VersaoFirmware, 47, "V01.02", "V01.02", ""},
        {"Acrescimos", Mavro_Acrescimos, 37, "0150", "0150", ""},
        {"NumeroCaixa", Mavro_NumeroCaixa, 48, "7", "0007", "0000"},
        {"NumeroSerie", Mavro_NumeroSerie, 49, "MV123", "MV123", ""},
        {"GrandeTotal", Mavro_GrandeTotal, 39, "123456", "000000000000123456", std::string(18, '0')},
        {"VendaBruta", Mavro_VendaBruta, 40, "1500", "00000000001500", std::string(14, '0')},
        {"Descontos", Mavro_Descontos, 36, "50", "00000000000050", std::string(14, '0')},
        {"Cancelamentos", Mavro_Cancelamentos, 38, "200", "00000000000200", std::string(14, '0')},
        {"NumeroIntervencoes", Mavro_NumeroIntervencoes, 43, "3", "0003", "0000"},
        {"NumeroReducoes", Mavro_NumeroReducoes, 42, "25", "0025", "0000"},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A null value leaves the register as the simulated printer serves it. The subtotal relies
        // on this and expects fourteen zeros, as no coupon is open.
        if (c.valor) impressora->DefineRegistro(c.registro, c.valor);
        char b[64] = "anterior";
        impressora->LimpaPedidos();
        EXPECT_EQ(c.chama(b), 1);
        EXPECT_EQ(std::string(b), c.lido);
        // Has to be checked before the refused call below, which sends the same query again and
        // would double the list.
        EXPECT_EQ(Comandos(), std::vector<std::string>{"34M" + std::to_string(c.registro)});
        impressora->Recusa(57);
        EXPECT_EQ(c.chama(b), 0);
        EXPECT_EQ(std::string(b), c.falha) << "a failed read hands on no stale value";
        // The return file gets the same failure value as the buffer, plus a line end, so a host
        // that reads the file sees no old value either.
        EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), c.falha + "\r\n");
    }
    char data[64] = "x", hora[64] = "x";
    impressora->DefineRegistro(83, "261226");
    // The register holds a date without a time. The six digits fill the date, and the time, which
    // still held x, must come back empty.
    EXPECT_EQ(Mavro_DataHoraReducao(data, hora), 1);
    EXPECT_STREQ(data, "261226");
    EXPECT_STREQ(hora, "");
}

// The separators of the clock's answer are dropped and the digits split after the sixth: 31/12/24
// 23:59:58 becomes 311224 and 235958. A short answer such as 3112 still succeeds, with all of it
// in the date and an empty time. A refused query empties both.
TEST_F(Numerico, RelogioDaImpressora) {
    Carrega();
    impressora->DefineRelogio("31/12/24 23:59:58");
    char data[64] = "x", hora[64] = "x";
    EXPECT_EQ(Mavro_DataHoraImpressora(data, hora), 1);
    EXPECT_STREQ(data, "311224");
    EXPECT_STREQ(hora, "235958");
    EXPECT_EQ(mavro::Estado().Resposta, "311224235958");
    EXPECT_EQ(Mavro_DataMovimento(data), 1);
    EXPECT_STREQ(data, "311224");
    impressora->DefineRelogio("3112");
    EXPECT_EQ(Mavro_DataHoraImpressora(data, hora), 1);
    EXPECT_STREQ(data, "3112");
    EXPECT_STREQ(hora, "");
    impressora->Recusa(40);
    EXPECT_EQ(Mavro_DataHoraImpressora(data, hora), 0);
    EXPECT_STREQ(data, "");
    EXPECT_STREQ(hora, "");
    // Four calls were made and four queries sent, so the movement date asks the printer again and
    // does not reuse the answer held from the call before.
    EXPECT_EQ(Comandos(), std::vector<std::string>(4, "33"));
}

// The reply is hexadecimal text, and its readers look at different places. With ZZ in the first
// two characters the flags and the mode fail while the drawer is still read; with ZZ in the fifth
// and sixth, or a reply that ends before them, the drawer fails and the others answer. The paper
// sensor never fails on bad data: it returns 1 and "0".
TEST_F(Numerico, BitsDoStatus) {
    struct Caso {
        std::string dados;
        int32_t flags;
        std::optional<int32_t> gaveta;  // nullopt: the reply cannot be read
        const char* modo;               // nullptr: the reply cannot be read
        const char* papel;
    } casos[] = {
        {"C5004200000", 45, 1, "1", "1"},
        {"3A000000", 0, 0, "0", "0"},
        {"0000FF00", 0, 1, "1", "1"},
        {"0000ZZ00", 0, std::nullopt, "1", "0"},
        {"ZZ00000000", -1, 0, nullptr, "0"},
        {"00", 0, std::nullopt, "1", "0"},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dados);
        impressora->DefineStatus(c.dados);
        // Both integers start at -1, the value the table uses for an unreadable reply, so the
        // comparisons below also prove that a failed reading does not write to them.
        int32_t flags = -1, gaveta = -1;
        char modo[64] = "x", papel[64] = "x";
        EXPECT_EQ(Mavro_FlagsFiscais(&flags), c.flags >= 0 ? 1 : 0);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(Mavro_VerificaEstadoGaveta(&gaveta), c.gaveta ? 1 : 0);
        EXPECT_EQ(gaveta, c.gaveta.value_or(-1));
        EXPECT_EQ(Mavro_VerificaModoOperacao(modo), c.modo ? 1 : 0);
        EXPECT_STREQ(modo, c.modo ? c.modo : "");
        EXPECT_EQ(Mavro_VerificaSensorPoucoPapelMFD(papel), 1);
        EXPECT_STREQ(papel, c.papel);
    }
    impressora->Recusa(2);
    int32_t flags = 77;
    EXPECT_EQ(Mavro_FlagsFiscais(&flags), 0);
    EXPECT_EQ(flags, 77) << "a failed query leaves the integer alone";
    impressora->Recusa(2);
    char modo[64] = "x";
    EXPECT_EQ(Mavro_VerificaModoOperacao(modo), 0);
    EXPECT_STREQ(modo, "") << "and hands on no stale text";
}

// The rates come in groups of four digits, and the bits of the mask, highest first, mark each
// group S or T. With 8000 only the first bit is set, so 1800 gets S and 1200 gets T; a group of
// 0000 shows a dash instead. An incomplete last group is dropped, and so is a seventeenth, since
// the mask has sixteen bits.
TEST_F(Numerico, Aliquotas) {
    struct Caso {
        const char* descricao;
        std::string grupos;
        std::optional<std::string> mascara;  // nullopt: the register read is refused
        int32_t resultado;
        std::string saida;
    } casos[] = {
        {"mascara 8000", "1800000000001200", "8000", 1, "S1800-0000-0000T1200"},
        {"mascara recusada", "1800000000001200", std::nullopt, 0, "T1800-0000-0000T1200"},
        {"mascara que nao e hexadecimal", "18001200", "80ZZ", 1, "T1800T1200"},
        {"grupo incompleto", "180012", "FFFF", 1, "S1800"},
        {"mais grupos que letras", std::string(17 * 4, '1'), "0001", 1,
         [] {
             std::string r;
             for (int i = 0; i < 15; ++i) r += "T1111";
             return r + "S1111";
         }()},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->DefineAliquotas(c.grupos);
        // A refused mask and a damaged one both leave the groups marked T, but only the refusal
        // turns the result into 0. The host then gets the rates together with the failure.
        if (c.mascara)
            impressora->DefineRegistro(86, *c.mascara);
        else
            impressora->RemoveRegistro(86);
        impressora->LimpaPedidos();
        char b[256] = "x";
        EXPECT_EQ(Mavro_RetornoAliquotas(b), c.resultado);
        EXPECT_EQ(std::string(b), c.saida);
        EXPECT_EQ(Comandos(), (std::vector<std::string>{"30", "34M86"}));
    }
    // Here the first query is the refused one. With no rates to mark, the buffer comes back empty.
    impressora->Recusa(2);
    char b[256] = "x";
    EXPECT_EQ(Mavro_RetornoAliquotas(b), 0);
    EXPECT_STREQ(b, "");
}

// The names sit in sixteen registers, 50 to 65, and each is cut to sixteen characters. "FORMA 50"
// with its twelve dots has twenty, so four dots are lost and the full answer has 256 characters.
TEST_F(Numerico, FormasDePagamento) {
    Carrega();
    std::string todas;
    for (int r = 50; r <= 65; ++r) {
        const std::string nome = "FORMA " + std::to_string(r) + std::string(12, '.');
        impressora->DefineRegistro(r, nome);
        todas += nome.substr(0, 16);
    }
    char b[512] = "";
    EXPECT_EQ(Mavro_VerificaFormasPagamento(b), 1);
    EXPECT_EQ(std::string(b), todas);
    EXPECT_EQ(Comandos().size(), 16u);
    EXPECT_EQ(Comandos().back(), "34M65");
    // With register 53 gone, the reading stops there. The host keeps the three names already read,
    // 48 characters, along with the result 0.
    impressora->RemoveRegistro(53);
    EXPECT_EQ(Mavro_VerificaFormasPagamento(b), 0);
    EXPECT_EQ(std::string(b), todas.substr(0, 48));
    // A refused query names the code held before it; 0 has no row of its own.
    EXPECT_EQ(suporte::StatusImpressora(), Status(0, "Erro retornado pelo ECF: 57"));
}

// Net sales are the gross minus cancellations minus discounts: 1500 - 200 - 50 = 1250, in fourteen
// digits. A longer result keeps its last fourteen, so eighteen nines minus one gives
// 99999999999998. A comma in a register makes it unreadable and the answer is zeros with result 0.
TEST_F(Numerico, VendaLiquida) {
    struct Caso {
        const char *bruta, *cancelamentos, *descontos;
        int32_t resultado;
        std::string saida;
    } casos[] = {
        {"1500", "200", "50", 1, "00000000001250"},
        {"00000000001500", "00000000000000", "00000000000000", 1, "00000000001500"},
        {"999999999999999999", "1", "0", 1, "99999999999998"},
        {"1500", "2,00", "0", 0, "00000000000000"},
        {"1500", nullptr, "0", 0, "00000000000000"},
    };
    Carrega();
    for (const Caso& c : casos) {
        impressora->DefineRegistro(40, c.bruta);
        if (c.cancelamentos)
            impressora->DefineRegistro(38, c.cancelamentos);
        else
            impressora->RemoveRegistro(38);
        impressora->DefineRegistro(36, c.descontos);
        impressora->LimpaPedidos();
        char b[64] = "x";
        EXPECT_EQ(Mavro_VendaLiquida(b), c.resultado) << c.bruta;
        EXPECT_EQ(std::string(b), c.saida) << c.bruta;
        EXPECT_EQ(Comandos().front(), "34M40");
    }
    // This looks at the commands of the last row alone, the one without register 38: 34M36 is
    // never asked. A row added at the end of the table would change what is compared here.
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"34M40", "34M38"})) << "stops at the first failed read";
}

// There are two kinds of refusal. Code -3 leaves ACK, ST1 and ST2 alone; code -2 sets them to 6, 4
// and 1 and hands the host the text held from before. Several messages spell the operation
// differently from the export called, and the -2 ones name the 720 even with the 610 loaded; hosts
// read these texts, so they are compared as they stand.
TEST_F(Numerico, OperacoesQueAFamiliaNaoTem) {
    struct Caso {
        std::function<int32_t(char*)> chama;
        int32_t codigo;
        std::string mensagem;
        std::optional<std::string> saida = std::nullopt;
    } casos[] = {
        {[](char*) { return Mavro_LeituraXSerial(); }, -3, "Nao Implementado:Mavro_LeituraXSerial"},
        {[](char* b) { return Mavro_CNPJMFD(b); }, -3, "Nao Implementado:Mavro_CNPJMFD", ""},
        {[](char*) { return Mavro_ProgramaAliquota("1800", 0); }, -3, "Nao Implementado:Mavro_ProgramaAliquota"},
        {[](char* b) { return Mavro_VerificaTotalizadoresParciaisMFD(b); }, -3,
         "Nao Implementado:Mavro_VerificaTotalizadoresParciais", ""},
        {[](char*) { return Mavro_LeituraMemoriaFiscalSerialData("1", "2", "c"); }, -3,
         "Nao Implementado:Mavro_LeituraMemoriaFiscalSerialDataMFD"},
        {[](char*) { return Mavro_LeituraMemoriaFiscalSerialReducao("1", "2", "c"); }, -3,
         "Nao Implementado:Mavro_LeituraMemoriaFiscalSerialReducaoMFD"},
        {[](char*) { return Mavro_NomeiaTotalizadorNaoSujeitoIcms(1, "X"); }, -3,
         "Nao Implementado:Mavro_NomeiaTotalizadorNaoSujeitoICMS"},
        {[](char*) { return Mavro_AcrescimoDescontoSubtotalMFD("A", "$", "1"); }, -3,
         "Nao Implementado:Mavro_AcrescimoDescontoSubTotalMFD"},
        {[](char*) { return Mavro_CancelaAcrescimoDescontoSubtotalMFD("A"); }, -3,
         "Nao Implementado:Mavro_CancelaAcrescimoDescontoSubTotalMFD"},
        {[](char* b) { return Mavro_DadosUltimaReducao(b); }, -3, "Nao Implementado:Dados Ultima Reducao",
         std::string(8, ' ')},
        {[](char* b) { return Mavro_TotalDocTroco(b); }, -2,
         "Comando Inexistente para este modelo:MAVRO720_TotalDocTroco", "anterior"},
        {[](char* b) { return Mavro_TotalDiaTroco(b); }, -2,
         "Comando Inexistente para este modelo:MAVRO720_TotalDiaTroco", "anterior"},
    };
    Carrega("MAVRO_610");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Plants known values in the shared state and a different text in the buffer. A result of
        // "anterior" can then only have come from Retorno, and a 9 shows a field that was not
        // written.
        mavro::EstadoUltimoComando& e = mavro::Estado();
        e.Retorno = "anterior";
        e.ACK = e.ST1 = e.ST2 = 9;
        char b[64] = "intocado";
        EXPECT_EQ(c.chama(b), 0);
        EXPECT_EQ(suporte::StatusImpressora(), Status(c.codigo, c.mensagem));
        if (c.saida) {
            EXPECT_EQ(std::string(b), *c.saida);
        }
        const bool inexistente = c.codigo == -2;
        EXPECT_EQ(e.ACK, inexistente ? 6 : 9);
        EXPECT_EQ(e.ST1, inexistente ? 4 : 9);
        EXPECT_EQ(e.ST2, inexistente ? 1 : 9);
    }
    EXPECT_EQ(dispositivo.Aberturas(), 0) << "nothing is sent";
}

}  // namespace
