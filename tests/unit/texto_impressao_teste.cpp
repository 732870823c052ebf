#include "fiscal_files/texto_impressao.h"

#include <gtest/gtest.h>

namespace mavro {
namespace {

TEST(TextoImpressao, RotulosSemBrancosNemCaixa) {
    struct Caso {
        std::string texto, busca;
        bool comeca, contem;
    } casos[] = {
        {"cpf do adquirente: 123", "CPF do adquirente:", true, true},
        {"  REDUCAO   Z  ", "reducao z", true, true},
        {"LEITURA X", "x", false, true},
        // Accented letters are not folded: "\xC7\xC3" (ÇÃ) differs from "CA".
        {"REDUCAO Z", "REDU\xC7\xC3O  Z", false, false},
        {"REDU\xC7\xC3O Z", "redu\xC7\xC3o z", true, true},
        // Lower-case accented bytes stay lower case.
        {"REDU\xC7\xC3O", "redu\xE7\xE3o", false, false},
        {"qualquer", "", true, false},
        {"", "", true, false},
        {"", "A", false, false},
        {"SOFTWARE B\xC1SICO: 01.00", "SOFTWARE B\xC1SICO:", true, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ComecaComNormalizado(c.texto, c.busca), c.comeca) << c.texto << " / " << c.busca;
        EXPECT_EQ(ContemNormalizado(c.texto, c.busca), c.contem) << c.texto << " / " << c.busca;
    }
    EXPECT_EQ(NormalizaTexto(" a b\tc "), "AB\tC");
}

}  // namespace
}  // namespace mavro
