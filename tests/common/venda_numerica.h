// The sale every end-to-end test of the numeric-code printers makes,
// natively and under Wine: the calls a host makes and the command texts the
// printer must receive, for MAVRO_610 and MAVRO_720.
#pragma once

#include <string>
#include <vector>

namespace comum {

// Three items (one by weight, one cancelled), the subtotal read, a discount
// on the subtotal, two payments and the closing: 96,00 with [Sistema]
// DINHEIRO=1.
constexpr long long kTotalVendaNumerica = 9600;
constexpr const char* kSubtotalVendaNumerica = "00000000009665";

// The host's calls, as lines of the Windows test host's script.
inline std::vector<std::string> ScriptVendaNumerica() {
    return {
        "call Mavro_AbreCupom \"12345678909\"",
        "call Mavro_VendeItem \"7891000100103\" \"ARROZ 5KG\" \"II\" \"UN\" \"2000\" 2 \"18,90\" \"$\" \"0\"",
        "call Mavro_VendeItem \"2002\" \"QUEIJO MINAS\" \"18\" \"KG\" \"1500\" 2 \"39,90\" \"$\" \"1,00\"",
        "call Mavro_VendeItem \"3003\" \"PILHA\" \"FF\" \"UN\" \"1000\" 2 \"5,00\" \"$\" \"0\"",
        "call Mavro_CancelaItemGenerico \"3\"",
        "call Mavro_SubTotal &b",
        "call Mavro_IniciaFechamentoCupom \"D\" \"$\" \"0,65\"",
        "call Mavro_EfetuaFormaPagamento \"1\" \"50,00\"",
        "call Mavro_EfetuaFormaPagamento \"2\" \"46,00\"",
        "call Mavro_FechaCupom \"1\" \"D\" \"$\" \"0\" \"0\" \"OBRIGADO PELA PREFERENCIA\"",
        "call Mavro_RetornoImpressora &i &b",
    };
}

// The command texts, in order, written out field by field.
inline std::vector<std::string> ComandosVendaNumerica(bool modelo610) {
    const std::string item = modelo610 ? "11-00" : "11G000";
    return {
        modelo610 ? std::string("10") : "10" "12345678909" + std::string(17, ' '),
        item + "2000" "00000001890" "I00" "&000000000000000" "UN" "7891000100103" "0" "ARROZ 5KG" +
            std::string(11, ' '),
        item + "1500" "00000003990" "T18" "&000000000000100" "KG" "0000000002002" "2" "QUEIJO MINAS" +
            std::string(26, ' ') + "Peso (KG) X Preco(R$/KG)         Valor",
        item + "1000" "00000000500" "F00" "&000000000000000" "UN" "0000000003003" "0" "PILHA" +
            std::string(15, ' '),
        "12003",
        "34M96",
        "06&000000000000065",
        "0701000000000005000" "1",
        "0702000000000004600" "1",
        "0701000000000000000" "0",
        "08S025OBRIGADO PELA PREFERENCIA",
    };
}

}  // namespace comum
