// The example sale every end-to-end test makes, natively and under Wine:
// the calls a host makes and the packets the printer must receive.
#pragma once

#include <string>
#include <vector>

#include "tests/simulators/impressora_kov.h"

namespace comum {

// Two items (a tax code and a percentage), a discount on the first, the
// subtotal read, two payments and a closing with a message: 27,35 in all.
constexpr long long kTotalVendaExemplo = 2735;

// Packets from the opening on, numbered from `primeiro`.
inline std::vector<std::string> PacotesVendaExemplo(int primeiro, const std::string& operador) {
    const std::vector<std::pair<const char*, std::string>> comandos = {
        {"AbreCupomFiscal", ""},
        {"VendeItem",
         "CodAliquota=00 CodProduto=\"7891000\" NomeProduto=\"ARROZ 5KG\" PrecoUnitario=4,50 Quantidade=2,000 "
         "Unidade=\"Un\""},
        {"VendeItem",
         "AliquotaICMS=true PercentualAliquota=18,00 CodProduto=\"2002\" NomeProduto=\"QUEIJO \\x22MINAS\\x22\" "
         "PrecoUnitario=12,90 Quantidade=1,500 Unidade=\"KG\""},
        {"AcresceItemFiscal", "Cancelar=false NumItem=1 ValorAcrescimo=-1,00"},
        {"LeMoeda", "NomeDadoMonetario=\"TotalDocLiquido\""},
        {"PagaCupom", "CodMeioPagamento=-2 Valor=10,00"},
        {"PagaCupom", "NomeMeioPagamento=\"CARTAO\" Valor=17,35"},
        {"ImprimeTexto", "TextoLivre=\"OBRIGADO PELA PREFERENCIA\""},
        {"EncerraDocumento", "Operador=\"" + operador + "\""},
    };
    std::vector<std::string> r;
    for (const auto& c : comandos) r.push_back(sim::PacoteKOV(primeiro++, c.first, c.second));
    return r;
}

}  // namespace comum
