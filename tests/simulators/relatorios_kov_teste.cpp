// The readings and reports of the simulated printer, word by word.
#include "tests/simulators/relatorios_kov.h"

#include <gtest/gtest.h>

#include "tests/simulators/impressora_kov.h"

namespace {

using sim::DadosErroKOV;

std::string Envia(sim::ImpressoraKOV& imp, int n, const std::string& comando, const std::string& parametros) {
    std::string pendente = sim::PacoteKOV(n, comando, parametros);
    sim::Saida saida;
    imp.Recebe(pendente, saida);
    return saida.Respostas().empty() ? std::string() : saida.Respostas()[0].bytes;
}

TEST(RelatoriosKOV, DocumentosEmOrdemImagensEmPedacos) {
    sim::ImpressoraKOV imp(sim::RegistrosKOV::Tipicos());
    imp.AtivaRelatorios();
    imp.ComRelatorios([](sim::RelatoriosKOV& r) {
        r.DefineImagem(sim::ImagemKOV::MemoriaFiscal, "abc");
        r.DefineTamanhoPedaco(2);
    });
    const std::string ok = "0";
    auto erro = [](int n, const char* c) { return std::make_pair(std::to_string(n), DadosErroKOV("ErroCMD", c)); };
    struct Caso {
        std::string comando, parametros;
        std::pair<std::string, std::string> esperado;
    } casos[] = {
        {"ImprimeTexto", "TextoLivre=\"solto\"", {ok, ""}},
        {"AbreGerencial", "CodGerencial=1", erro(8018, "Relatorio gerencial nao definido")},
        {"AbreGerencial", "CodGerencial=0", {ok, ""}},
        {"LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\"", {ok, "ValorInteiro=15"}},
        {"EmiteLeituraX", "Operador=\"\"", erro(8012, "Documento em emissao")},
        {"AbreGerencial", "CodGerencial=0", erro(8012, "Documento em emissao")},
        {"ImprimeTexto", "TextoLivre=\"um \\x22dois\\x22\\ntres\"", {ok, ""}},
        {"EncerraDocumento", "Operador=\"ANA\"", {ok, ""}},
        {"LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\"", {ok, "ValorInteiro=0"}},
        {"EmiteReducaoZ", "Hora=#24:00:05#", erro(8013, "Hora invalida")},
        {"EmiteReducaoZ", "Hora=#09:00:00# Operador=\"ANA\"", {ok, ""}},
        {"LeHora", "NomeHora=\"Hora\"", {ok, "ValorHora=#09:00:00#"}},
        {"LeHora", "NomeHora=\"HoraReducao[1]\"", {ok, "ValorHora=#09:00:00#"}},
        {"LeData", "NomeData=\"DataReducao[1]\"", {ok, "ValorData=#15/01/2010#"}},
        {"LeInteiro", "NomeInteiro=\"CRZ\"", {ok, "ValorInteiro=1"}},
        {"EmiteLeituraMF", "Destino=\"S\" LeituraSimplificada=true ReducaoInicial=1 ReducaoFinal=1", {ok, ""}},
        {"LeImpressao", "", {ok, "TextoImpressao=\"ab\""}},
        {"LeImpressao", "", {ok, "TextoImpressao=\"c\""}},
        {"LeImpressao", "", {ok, "TextoImpressao=\"\""}},
        // A reading without an image of its own hands out nothing.
        {"EmiteLeituraX", "Destino=\"S\"", {ok, ""}},
        {"LeImpressao", "", {ok, "TextoImpressao=\"\""}},
        {"LeInteiro", "NomeInteiro=\"COO\"", {ok, "ValorInteiro=5"}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comando + " " + c.parametros);
        ++n;
        EXPECT_EQ(Envia(imp, n, c.comando, c.parametros),
                  sim::RespostaKOV(std::to_string(n), c.esperado.first, c.esperado.second));
    }
    const sim::RelatoriosKOV r = imp.Relatorios();
    ASSERT_EQ(r.GerenciaisFechados().size(), 1u);
    EXPECT_EQ(r.GerenciaisFechados()[0].textos, std::vector<std::string>{"um \"dois\"\ntres"});
    EXPECT_EQ(r.GerenciaisFechados()[0].operador, "ANA");
    ASSERT_EQ(r.Reducoes().size(), 1u);
    EXPECT_EQ(r.Reducoes()[0].horaPedida, "#09:00:00#");
    EXPECT_EQ(r.Leituras().size(), 2u);
    EXPECT_TRUE(r.Leituras()[0].capturada);

    // Off, the words answer "0" as any other.
    imp.AtivaRelatorios(false);
    EXPECT_EQ(Envia(imp, 1, "AbreGerencial", "CodGerencial=7"), sim::RespostaKOV("1", "0", ""));
    EXPECT_EQ(Envia(imp, 2, "EmiteReducaoZ", "Hora=#99:00:00#"), sim::RespostaKOV("2", "0", ""));
}

TEST(RelatoriosKOV, CupomAbertoImpedeLeituras) {
    sim::ImpressoraKOV imp(sim::RegistrosKOV::Tipicos());
    imp.AtivaRelatorios();
    imp.AtivaCupom();
    EXPECT_EQ(Envia(imp, 1, "AbreCupomFiscal", ""), sim::RespostaKOV("1", "0", ""));
    EXPECT_EQ(Envia(imp, 2, "EmiteReducaoZ", ""),
              sim::RespostaKOV("2", "8012", DadosErroKOV("ErroCMD", "Documento em emissao")));
    // The detail tape is read from memory whatever is being printed.
    EXPECT_EQ(Envia(imp, 3, "EmiteLeituraFitaDetalhe", "COOInicial=1 COOFinal=2 Destino=\"S\""),
              sim::RespostaKOV("3", "0", ""));
}

}  // namespace
