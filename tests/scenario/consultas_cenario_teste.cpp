// The device queries through the exports, on a simulated printer that holds
// its registers, flags and tables: what each sends, the width or layout it
// delivers on a programmed printer, on a printer fresh from the factory and
// on one that stops answering, and the rules that turn indicators into
// flags and status bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/estado.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/simulators/tabelas_kov.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/leitores.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;
using suporte::Leitor;
using suporte::S;
using suporte::Z;

using suporte::kFalha;

// Runs the query exports against the simulated printer's registers and compares return value,
// output, status and commands sent. Casos lists the readers with their expected results, and one
// test takes that list through three printer conditions in turn; the remaining tests each work out
// one rule with a small table of their own. Registers are set through ComRegistros, whose changes
// add up, so a test can program the printer and then remove single registers to have those reads
// refused. The library keeps its last text and status bytes between calls, so tests plant old
// values there, or in the host's buffers, to see what a call really writes.
class Consultas : public suporte::CenarioKOV {
protected:
    // Gives each packet as command, space, parameters, or as the bare command when it has no
    // parameters. The expected lists are written in that form.
    std::vector<std::string> Enviados() const {
        std::vector<std::string> r;
        for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes())
            r.push_back(p.parametros.empty() ? p.comando : p.comando + " " + p.parametros);
        return r;
    }
    // The text an earlier export left behind, which no reader may hand on.
    static void RetornoAnterior() {
        mavro::Estado().Retorno = "123456789012345678901234 RETORNO ANTERIOR";
        mavro::Estado().Retorno2 = "123456789012345678901234 RETORNO2 ANTERIOR";
    }
    // The file in which the library also leaves a reader's text for the host; Confere compares it
    // for the readers flagged textoEmRetorno.
    std::string RetornoTxt() const { return amb.LeArquivo("C:\\pdv\\RETORNO.TXT"); }
};

// Values chosen so that every width shows: more digits than the field keeps,
// texts longer than their field.
void Programa(sim::RegistrosKOV& r) {
    // COO 1234567 has seven digits and its reader keeps the last six, "234567"; Loja 12345 becomes
    // "2345" in four. CRZ is 12 because the last reduction's total is then looked up as
    // VendaBrutaReducao[12], and index 3 is the one the payment name "cartao" resolves to.
    const std::pair<const char*, std::int64_t> inteiros[] = {
        {"COO", 1234567}, {"CFC", 42},  {"TempoEmitindoDocFiscal", 321}, {"TempoOperacional", 4321},
        {"Loja", 12345},  {"ECF", 7},   {"ContadorDocUltimoItemVendido", 3}, {"ContadorProprietarios", 2},
        {"GNF", 11},      {"CRO", 2},   {"CRZ", 12},  {"NCN", 5},  {"CDC", 6},  {"CCF", 9},  {"CFD", 10},
        {"NFC", 123456},  {"GRG", 8},   {"CRZRestantes", 2988},  {"MFDLivre", 1048576},
        {"PercentualMFDUtilizada", 2500}, {"Indicadores", 64}, {"TipoUltimoDocEmitido", 3},
    };
    for (const auto& i : inteiros) r.DefineInteiro(i.first, i.second);
    // Amounts are whole cents: 1050 is 10,50. GT has 19 digits and its reader delivers 18, so the
    // leading 1 is lost.
    const std::pair<const char*, std::int64_t> moedas[] = {
        {"TotalDocLiquido", 1050},    {"GT", 1234567890123456789}, {"TotalDiaDescontos", 150},
        {"TotalDiaCancelamentosICMS", 99}, {"TotalDiaAcrescimos", 250}, {"TotalDiaVendaBruta", 100000},
        {"TotalDiaVendaLiquida", 99000}, {"TotalDocTroco", 50}, {"TotalDiaTroco", 500},
        {"TotalDocValorPago", 1100}, {"TotalDiaMeioPagamento[3]", 7000}, {"TotalDiaDinheiro", 3000},
        {"VendaBrutaReducao[12]", 500000},
    };
    for (const auto& m : moedas) r.DefineMoeda(m.first, m.second);
    // 20 characters for an output of 15, which leaves "MAVRO INDUSTRIA". TipoECF is cut in the
    // same way, to the seven characters "ECF-IF-".
    r.DefineTexto("Marca", "MAVRO INDUSTRIA LTDA");
    r.DefineTexto("TipoECF", "ECF-IF-LONG");
    // Fourteen fields, only the last one filled: it is the date that DataMovimentoUltimaReducaoMFD
    // has to pick out.
    r.DefineTexto("DadosUltimaReducaoZ", sim::DadosReducaoKOV({"", "", "", "", "", "", "", "", "", "", "", "", "", "140110"}));
}

// Money read as is keeps the digits of the device's value less the last two:
// 0,50 reads "050" and 0,00 reads "000".
struct Caso {
    const char* exportacao;
    Leitor leitor;
    // In the order sent. The silent run compares only the first enviadosSemResposta entries, so
    // that number must not exceed the length of this list.
    std::vector<std::string> enviados;  // on the programmed printer
    // Several outputs are joined by a bar in this and the next two texts.
    std::string programada;
    // Expected once the registers have been emptied. Amounts and counters then read as zero in the
    // width of their output.
    std::string vazia;
    std::string semResposta;
    // 0 for the readers that need a name or a value from a first read before they can go on, such
    // as ValorFormaPagamento, which finds no payment means on an emptied printer.
    int32_t resultadoVazia = 1;
    // VerificaImpressoraLigada is the exception in the table with -6.
    int32_t resultadoSemResposta = 0;
    // 2 for FlagsFiscais, FlagsFiscaisStr and VerificaEstadoImpressora: they take an unanswered
    // document type as no coupon and go on to a second read, whose failure ends the call.
    std::size_t enviadosSemResposta = 1;  // the first read unanswered, nothing after it
};

std::vector<Caso> Casos() {
    using namespace suporte;
    // Named after their width, for the outputs that are filled with zeros on the left.
    const std::string z4(4, '0'), z6(6, '0'), z14(14, '0'), z18(18, '0');
    // Split because the a after E7 is itself a hex digit and would be read as part of the escape.
    const std::string tipo = "Impressora fiscal, gaveta, autentica\xE7" "ao.";
    // These four build the command text as Enviados gives it, so a changed command or parameter
    // name needs changing in one place.
    auto inteiro = [](const char* n) { return std::string("LeInteiro NomeInteiro=\"") + n + "\""; };
    auto texto = [](const char* n) { return std::string("LeTexto NomeTexto=\"") + n + "\""; };
    auto moeda = [](const char* n) { return std::string("LeMoeda NomeDadoMonetario=\"") + n + "\""; };
    auto indicador = [](const char* n) { return std::string("LeIndicador NomeIndicador=\"") + n + "\""; };
    // Two kinds of output stand side by side. SubTotal has a fixed width: 1050 gives fourteen
    // digits, and an emptied or silent printer gives fourteen zeros. Acrescimos goes as read:
    // "250", then "000", then an empty text when nothing answers. PercentualLivreMFD takes the
    // used part from 99,99, so 2500, which is 25,00, leaves "74,99%" and 0 leaves "99,99%".
    return {
        {"ModeloImpressora", Texto1(Mavro_ModeloImpressora), {texto("Modelo")}, "MAVRO KOV", "", ""},
        {"SubTotal", Texto1(Mavro_SubTotal), {moeda("TotalDocLiquido")}, "00000000001050", z14, z14},
        {"SubTotalComprovanteNaoFiscalMFD", Texto1(Mavro_SubTotalComprovanteNaoFiscalMFD), {moeda("TotalDocLiquido")}, "1050", "000", ""},
        {"NumeroCupom", Texto1(Mavro_NumeroCupom), {inteiro("COO")}, "234567", z6, z6},
        {"VersaoFirmware", Texto1(Mavro_VersaoFirmware), {texto("VersaoSW")}, "01.00.08", "", ""},
        {"NumeroCuponsCancelados", Texto1(Mavro_NumeroCuponsCancelados), {inteiro("CFC")}, "42", "0", ""},
        {"MinutosImprimindo", Texto1(Mavro_MinutosImprimindo), {inteiro("TempoEmitindoDocFiscal")}, "321", "0", ""},
        {"MinutosLigada", Texto1(Mavro_MinutosLigada), {inteiro("TempoOperacional")}, "4321", "0", ""},
        {"NumeroLoja", Texto1(Mavro_NumeroLoja), {inteiro("Loja")}, "2345", z4, z4},
        {"NumeroCaixa", Texto1(Mavro_NumeroCaixa), {inteiro("ECF")}, "0007", z4, z4},
        {"NumeroSerie", Texto1(Mavro_NumeroSerie), {texto("NumeroSerieECF")}, "MV0000000000001", "", ""},
        {"GrandeTotal", Texto1(Mavro_GrandeTotal), {moeda("GT")}, "234567890123456789", z18, z18},
        {"Descontos", Texto1(Mavro_Descontos), {moeda("TotalDiaDescontos")}, "00000000000150", z14, z14},
        {"Cancelamentos", Texto1(Mavro_Cancelamentos), {moeda("TotalDiaCancelamentosICMS")}, "00000000000099", z14, z14},
        {"UltimoItemVendido", Texto1(Mavro_UltimoItemVendido), {inteiro("ContadorDocUltimoItemVendido")}, "3", "0", ""},
        {"NumeroSubstituicoesProprietario", Texto1(Mavro_NumeroSubstituicoesProprietario), {inteiro("ContadorProprietarios")}, "0002", z4, z4},
        {"SimboloMoeda", Texto1(Mavro_SimboloMoeda), {texto("SimboloMoeda")}, "R$", "", ""},
        {"NumeroOperacoesNaoFiscais", Texto1(Mavro_NumeroOperacoesNaoFiscais), {inteiro("GNF")}, "11", "0", ""},
        {"NumeroIntervencoes", Texto1(Mavro_NumeroIntervencoes), {inteiro("CRO")}, "0002", z4, z4},
        {"NumeroReducoes", Texto1(Mavro_NumeroReducoes), {inteiro("CRZ")}, "0012", z4, z4},
        {"CNPJMFD", Texto1(Mavro_CNPJMFD), {texto("CNPJ")}, "00000000000191", "", ""},
        {"ComprovantesNaoFiscaisNaoEmitidosMFD", Texto1(Mavro_ComprovantesNaoFiscaisNaoEmitidosMFD), {inteiro("NCN")}, "5", "0", ""},
        {"ContadorComprovantesCreditoMFD", Texto1(Mavro_ContadorComprovantesCreditoMFD), {inteiro("CDC")}, "6", "0", ""},
        {"ContadorCupomFiscalMFD", Texto1(Mavro_ContadorCupomFiscalMFD), {inteiro("CCF")}, "9", "0", ""},
        {"ContadorFitaDetalheMFD", Texto1(Mavro_ContadorFitaDetalheMFD), {inteiro("CFD")}, "10", "0", ""},
        {"ContadorOperacoesNaoFiscaisCanceladasMFD", Texto1(Mavro_ContadorOperacoesNaoFiscaisCanceladasMFD), {inteiro("NFC")}, "3456", z4, z4},
        {"ContadorRelatoriosGerenciaisMFD", Texto1(Mavro_ContadorRelatoriosGerenciaisMFD), {inteiro("GRG")}, "8", "0", ""},
        {"InscricaoEstadualMFD", Texto1(Mavro_InscricaoEstadualMFD), {texto("IE")}, "111111111111", "", ""},
        {"InscricaoMunicipalMFD", Texto1(Mavro_InscricaoMunicipalMFD), {texto("IM")}, "22222222", "", ""},
        {"MinutosEmitindoDocumentosFiscaisMFD", Texto1(Mavro_MinutosEmitindoDocumentosFiscaisMFD), {inteiro("TempoEmitindoDocFiscal")}, "321", "0", ""},
        {"NumeroSerieMemoriaMFD", Texto1(Mavro_NumeroSerieMemoriaMFD), {texto("NumeroSerieMFD")}, "MFD000000000001", "", ""},
        {"ReducoesRestantesMFD", Texto1(Mavro_ReducoesRestantesMFD), {inteiro("CRZRestantes")}, "2988", "0", ""},
        {"TempoOperacionalMFD", Texto1(Mavro_TempoOperacionalMFD), {inteiro("TempoOperacional")}, "4321", "0", ""},
        {"TotalLivreMFD", Texto1(Mavro_TotalLivreMFD), {inteiro("MFDLivre")}, "1048576", "0", ""},
        {"Acrescimos", Texto1(Mavro_Acrescimos), {moeda("TotalDiaAcrescimos")}, "250", "000", ""},
        {"VendaBruta", Texto1(Mavro_VendaBruta), {moeda("TotalDiaVendaBruta")}, "00000000100000", z14, z14},
        {"VendaLiquida", Texto1(Mavro_VendaLiquida), {moeda("TotalDiaVendaLiquida")}, "00000000099000", z14, z14},
        {"TotalDocTroco", Texto1(Mavro_TotalDocTroco), {moeda("TotalDocTroco")}, "050", "000", ""},
        {"TotalDiaTroco", Texto1(Mavro_TotalDiaTroco), {moeda("TotalDiaTroco")}, "500", "000", ""},
        {"ValorPagoUltimoCupom", Texto1(Mavro_ValorPagoUltimoCupom), {moeda("TotalDocValorPago")}, "1100", "000", ""},
        {"ClicheProprietario", Texto1(Mavro_ClicheProprietario), {texto("Cliche")}, "MAVRO COMERCIO LTDA", "", ""},
        {"DataMovimentoUltimaReducaoMFD", Texto1(Mavro_DataMovimentoUltimaReducaoMFD), {texto("DadosUltimaReducaoZ")}, "140110", "", ""},
        {"LeIndicadores", Inteiro(Mavro_LeIndicadores), {inteiro("Indicadores")}, "64", "0", "0"},
        {"VerificaZPendente", Inteiro(Mavro_VerificaZPendente), {inteiro("Indicadores")}, "0", "0", "0"},
        {"LeNomeRelatorioGerencial", ComTexto(Mavro_LeNomeRelatorioGerencial, "0"), {"LeGerencial CodGerencial=0"}, "RELATORIO", "", "", 0},
        {"ValorFormaPagamento", ComTexto(Mavro_ValorFormaPagamento, "cartao"),
         {"LeMeioPagamento NomeMeioPagamento=\"cartao\"", moeda("TotalDiaMeioPagamento[3]")}, "7000", "", "", 0},
        {"CNPJ_IE", Texto2(Mavro_CNPJ_IE), {texto("CNPJ"), texto("IE")}, S("00000000000191", 18) + "|" + S("111111111111", 15),
         S("", 18) + "|" + S("", 15), S("", 18) + "|" + S("", 15)},
        {"MarcaModeloTipoImpressoraMFD", Texto3(Mavro_MarcaModeloTipoImpressoraMFD), {texto("Marca"), texto("Modelo"), texto("TipoECF")},
         "MAVRO INDUSTRIA|" + S("MAVRO KOV", 20) + "|ECF-IF-", S("", 15) + "|" + S("", 20) + "|" + S("", 7), "||"},
        {"DataHoraImpressora", Texto2(Mavro_DataHoraImpressora), {"LeData NomeData=\"Data\"", "LeHora NomeHora=\"Hora\""},
         "150110|100230", "150110|100230", "|"},
        {"DataHoraUltimoDocumentoMFD", Texto1(Mavro_DataHoraUltimoDocumentoMFD),
         {"LeData NomeData=\"DataUltimoDoc\"", "LeHora NomeHora=\"HoraUltimoDoc\""}, "140110183005", "140110183005", ""},
        {"DataMovimento", Texto1(Mavro_DataMovimento), {inteiro("Indicadores"), "LeData NomeData=\"DataAbertura\""}, "150110", z6, ""},
        {"GrandeTotalUltimaReducaoMFD", Texto1(Mavro_GrandeTotalUltimaReducaoMFD), {inteiro("CRZ"), moeda("VendaBrutaReducao[12]")},
         "500000", "", "", 0},
        {"VerificaModoOperacao", Texto1(Mavro_VerificaModoOperacao), {indicador("IntervencaoTecnica")}, "1", "1", ""},
        {"VerificaTruncamento", Texto1(Mavro_VerificaTruncamento), {inteiro("Arredondamento")}, "0", "0", ""},
        {"VerificaSensorPoucoPapelMFD", Texto1(Mavro_VerificaSensorPoucoPapelMFD), {indicador("SensorPoucoPapel")}, "0", "0", "0"},
        {"FlagsFiscais", Inteiro(Mavro_FlagsFiscais),
         {inteiro("TipoDocEmEmissao"), indicador("DiaFechado"), texto("NomeEstadoFiscal"), inteiro("TipoUltimoDocEmitido"), indicador("HorarioVerao")},
         "32", "0", "0", 1, 0, 2},
        {"FlagsFiscaisStr", Texto1(Mavro_FlagsFiscaisStr),
         {inteiro("TipoDocEmEmissao"), indicador("DiaFechado"), texto("NomeEstadoFiscal"), inteiro("TipoUltimoDocEmitido"), indicador("HorarioVerao")},
         "032", "000", "", 1, 0, 2},
        {"VerificaEstadoImpressora", Inteiros3(Mavro_VerificaEstadoImpressora),
         {inteiro("TipoDocEmEmissao"), indicador("SemPapel"), indicador("SensorPoucoPapel")}, "6|0|0", "6|0|0", "77|77|77", 1, 0, 2},
        {"VerificaEstadoGaveta", Inteiro(Mavro_VerificaEstadoGaveta), {indicador("SensorGaveta")}, "0", "0", "0"},
        {"VerificaEstadoGavetaStr", Texto1(Mavro_VerificaEstadoGavetaStr), {indicador("SensorGaveta")}, "0", "0", ""},
        {"VerificaImpressoraLigada", Nenhuma(Mavro_VerificaImpressoraLigada), {indicador("SensorGaveta")}, "", "", "", 1, -6},
        {"VerificaTipoImpressora", Inteiro(Mavro_VerificaTipoImpressora), {texto("TipoECF")}, "1", "1", "0"},
        {"VerificaTipoImpressoraStr", Texto1(Mavro_VerificaTipoImpressoraStr), {texto("TipoECF")}, tipo, tipo, ""},
        {"PercentualLivreMFD", Texto1(Mavro_PercentualLivreMFD), {inteiro("PercentualMFDUtilizada")}, "74,99%", "99,99%", ""},
        {"TamanhoTotalMFD", Texto1(Mavro_TamanhoTotalMFD), {inteiro("MFDLivre"), inteiro("PercentualMFDUtilizada")}, "8388608", "0", ""},
        {"HabilitaDesabilitaRetornoEstendidoMFD", Nenhuma([] { return Mavro_HabilitaDesabilitaRetornoEstendidoMFD("1"); }),
         {texto("NumeroSerieECF")}, "", "", ""},
    };
}

// The expected values come as arguments because the three runs compare different columns of the
// same case; from the case itself only the reader's flag is used.
void Confere(const Caso& c, int32_t resultado, const std::string& esperado, const std::string& obtido,
             int32_t r, const std::string& retornoTxt) {
    EXPECT_EQ(r, resultado);
    EXPECT_EQ(obtido, esperado);
    if (c.leitor.textoEmRetorno) {
        // Only the text before the first bar is expected in the file, so "150110|100230" would ask
        // for "150110". Without a bar, find gives npos and substr returns the whole text.
        EXPECT_EQ(retornoTxt, esperado.substr(0, esperado.find('|')) + "\r\n");
    }
}

TEST_F(Consultas, CadaLeitorNaLarguraDaSuaSaida) {
    // Programmed once for the whole first run; the readers only read, so the order of the cases
    // does not matter.
    impressora->ComRegistros(Programa);
    Carrega();
    const std::vector<Caso> casos = Casos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("programada: ") + c.exportacao);
        // Without this the list of commands would still hold those of the cases before.
        impressora->LimpaPacotes();
        RetornoAnterior();
        std::string saida;
        const int32_t r = c.leitor.chama(saida);
        Confere(c, 1, c.programada, saida, r, RetornoTxt());
        // Success must also clear the status, both the code and the text.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
        EXPECT_EQ(Enviados(), c.enviados);
    }

    // The library stays loaded from here on: only the printer's contents change, as for a host
    // that meets a fresh device.
    impressora->ComRegistros([](sim::RegistrosKOV& r) { r.Esvazia(); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("vazia: ") + c.exportacao);
        RetornoAnterior();
        std::string saida;
        const int32_t r = c.leitor.chama(saida);
        Confere(c, c.resultadoVazia, c.vazia, saida, r, RetornoTxt());
    }

    // Nothing answers: each time-out costs a few reads of the fake clock.
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    Relogio(1000);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("sem resposta: ") + c.exportacao);
        impressora->LimpaPacotes();
        RetornoAnterior();
        std::string saida;
        const int32_t r = c.leitor.chama(saida);
        Confere(c, c.resultadoSemResposta, c.semResposta, saida, r, RetornoTxt());
        // The status is -1 for each reader, even for VerificaImpressoraLigada, which itself
        // returns -6.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string(kFalha)));
        // The packets are waited for before they are counted, since the call can be back before
        // the simulated printer has registered them.
        impressora->AguardaPacotes(c.enviadosSemResposta);
        // Fatal on purpose: the next line cuts the expected list at this count, and going on with
        // another number would only blur the message.
        ASSERT_EQ(impressora->NumeroPacotes(), c.enviadosSemResposta);
        EXPECT_EQ(Enviados(), std::vector<std::string>(c.enviados.begin(), c.enviados.begin() + c.enviadosSemResposta));
    }
}

TEST_F(Consultas, LeiturasRecusadasNoMeioGuardamOQueFoiLido) {
    impressora->ComRegistros(Programa);
    // Comes on top of Programa: the removed registers are refused, while the reads before them
    // still find their values.
    impressora->ComRegistros([](sim::RegistrosKOV& r) {
        r.Remove("Hora");
        r.Remove("IE");
        r.Remove("TipoECF");
        r.Remove("HoraUltimoDoc");
    });
    Carrega();
    // What survives a failed second read depends on the reader. With two outputs the first one
    // stays: the date is delivered with an empty time, and the CNPJ with the registration as 15
    // blanks. DataHoraUltimoDocumentoMFD has a single output for both parts and gives nothing,
    // although its date was read.
    struct Parcial {
        const char* descricao;
        Leitor leitor;
        std::string saida;
    } casos[] = {
        {"only the time refused", suporte::Texto2(Mavro_DataHoraImpressora), "150110|"},
        {"only the registration refused", suporte::Texto2(Mavro_CNPJ_IE), S("00000000000191", 18) + "|" + S("", 15)},
        // Cut and filled to their widths only after all three reads: the
        // make as read, 20 characters, is longer than its output, so the
        // failed call hands back nothing.
        {"the type refused", suporte::Texto3(Mavro_MarcaModeloTipoImpressoraMFD), "||"},
        {"the time of the last document refused", suporte::Texto1(Mavro_DataHoraUltimoDocumentoMFD), ""},
    };
    for (const Parcial& c : casos) {
        SCOPED_TRACE(c.descricao);
        RetornoAnterior();
        std::string saida;
        EXPECT_EQ(c.leitor.chama(saida), 0);
        EXPECT_EQ(saida, c.saida);
        // The printer's refusal has its own code here, unlike a silent printer, which leaves -1.
        EXPECT_EQ(suporte::StatusImpressora().first, 8000);
    }
}

// The make read, the model refused: the make goes as read, no wider.
TEST_F(Consultas, MarcaSemModeloNaoGanhaLargura) {
    impressora->ComRegistros(Programa);
    impressora->ComRegistros([](sim::RegistrosKOV& r) {
        // Five characters, so the make fits its output of 15 even without being cut, unlike the 20
        // characters Programa sets.
        r.DefineTexto("Marca", "MAVRO");
        r.Remove("Modelo");
    });
    Carrega();
    RetornoAnterior();
    std::string saida;
    EXPECT_EQ(suporte::Texto3(Mavro_MarcaModeloTipoImpressoraMFD).chama(saida), 0);
    // No blanks after MAVRO: filling to 15 would come only after all three reads, and the second
    // one failed.
    EXPECT_EQ(saida, "MAVRO||");
    EXPECT_EQ(suporte::StatusImpressora().first, 8000);
}

// ACK, ST1 and ST2 from the values the last operation left and three reads.
TEST_F(Consultas, EstadoDaImpressoraBitABit) {
    // ST1 carries 2 for an open coupon, 64 for low paper and 128 for no paper; its other bits are
    // kept from before. With 4 left over, document type 3 and low paper, 4 + 2 + 64 gives 70. From
    // 0x1FF only the low byte 0xFF is kept, and without 2, 64 and 128 it is 0x3D. In ST2 0x107
    // becomes 0x07 and, without the bit worth 4, 0x03. Only document type 3 counts as a coupon; 15
    // does not.
    struct Caso {
        const char* descricao;
        int32_t st1Antes, st2Antes;
        std::optional<int> documento;  // TipoDocEmEmissao; none: the read is refused
        int semPapel, poucoPapel;
        int32_t st1, st2;
        bool leSensor;
    } casos[] = {
        {"all clear", 0, 0, 0, 0, 0, 0, 0, true},
        {"coupon in issue", 0, 0, 3, 0, 0, 2, 0, true},
        {"another document is no coupon", 0, 0, 15, 0, 0, 0, 0, true},
        {"low paper", 0, 0, 0, 0, 11, 64, 0, true},
        {"no paper: low paper is off and not read", 64, 0, 0, 11, 11, 128, 0, false},
        {"after a refused command the kept bits stay", 4, 1, 0, 11, 0, 132, 1, false},
        {"kept bits with coupon and low paper", 4, 1, 3, 0, 11, 70, 1, true},
        {"bits of the three indicators are set or cleared", 2 + 64 + 128, 0, 0, 0, 0, 0, 0, true},
        {"only the low byte is kept and ST2 bit 2 is cleared", 0x1FF, 0x107, 0, 0, 0, 0x3D, 0x03, true},
        {"a refused document read counts as no coupon", 2, 0, std::nullopt, 0, 0, 0, 0, true},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->ComRegistros([&](sim::RegistrosKOV& r) {
            // Set or removed anew in each turn, because the register would otherwise keep the
            // value of the case before.
            if (c.documento)
                r.DefineInteiro("TipoDocEmEmissao", *c.documento);
            else
                r.Remove("TipoDocEmEmissao");
            r.DefineIndicador("SemPapel", c.semPapel);
            r.DefineIndicador("SensorPoucoPapel", c.poucoPapel);
        });
        impressora->LimpaPacotes();
        // Part of the input: the bits to be kept come from the library's state, not from the
        // printer.
        mavro::Estado().ST1 = c.st1Antes;
        mavro::Estado().ST2 = c.st2Antes;
        int32_t ack = 0, st1 = 0, st2 = 0;
        ASSERT_EQ(Mavro_VerificaEstadoImpressora(&ack, &st1, &st2), 1);
        EXPECT_EQ(ack, 6);
        EXPECT_EQ(st1, c.st1);
        EXPECT_EQ(st2, c.st2);
        // The result is also written back to the state, so a second call starts from it.
        EXPECT_EQ(mavro::Estado().ST1, c.st1);
        EXPECT_EQ(mavro::Estado().ST2, c.st2);
        // With no paper the low-paper sensor is not read, which saves the third exchange.
        EXPECT_EQ(impressora->NumeroPacotes(), c.leSensor ? 3u : 2u);

        // The same as texts; the MFD name takes a fourth argument it ignores.
        mavro::Estado().ST1 = c.st1Antes;
        // Both bytes are put back before each of the two further calls; otherwise these would
        // start from the result of the call before instead of the case's own values.
        mavro::Estado().ST2 = c.st2Antes;
        char a[16] = "x", b1[16] = "x", b2[16] = "x";
        ASSERT_EQ(Mavro_VerificaEstadoImpressoraStr(a, b1, b2), 1);
        EXPECT_EQ(std::string(a) + "|" + b1 + "|" + b2,
                  "6|" + std::to_string(c.st1) + "|" + std::to_string(c.st2));
        mavro::Estado().ST1 = c.st1Antes;
        mavro::Estado().ST2 = c.st2Antes;
        // The 99 must have no effect: the result has to equal that of the call with three
        // arguments.
        ASSERT_EQ(Mavro_VerificaEstadoImpressoraMFD(&ack, &st1, &st2, 99), 1);
        EXPECT_EQ(st1, c.st1);
    }
}

TEST_F(Consultas, EstadoDaImpressoraQueFalhaNaoEscreveNada) {
    Carrega();
    // The third and last read is the one refused. The first two succeed, so a call that wrote its
    // outputs as it went along would be caught.
    impressora->ComRegistros([](sim::RegistrosKOV& r) { r.Remove("SensorPoucoPapel"); });
    int32_t ack = 1, st1 = 2, st2 = 3;
    EXPECT_EQ(Mavro_VerificaEstadoImpressora(&ack, &st1, &st2), 0);
    // One digit for each output, so 123 means that none of the three has changed.
    EXPECT_EQ(ack * 100 + st1 * 10 + st2, 123);
    char a[16] = "a", b1[16] = "b", b2[16] = "c";
    EXPECT_EQ(Mavro_VerificaEstadoImpressoraStr(a, b1, b2), 0);
    EXPECT_EQ(std::string(a) + b1 + b2, "abc");
    EXPECT_EQ(suporte::StatusImpressora().first, 8000);
}

// No dispatch: a receipt-printer model asks the command-language printer all
// the same, and a port that does not open leaves the host's texts alone.
TEST_F(Consultas, EstadoDaImpressoraEmQualquerModelo) {
    Carrega({{"Sistema", "ModeloImp", "MAVRO_TOSK_SERIAL"}});
    char a[16] = "a", b1[16] = "b", b2[16] = "c";
    EXPECT_EQ(Mavro_VerificaEstadoImpressoraStr(a, b1, b2), 1);
    EXPECT_EQ(std::string(a) + "|" + b1 + "|" + b2, "6|0|0");
    // The document type and the two paper sensors, just as on the other models.
    EXPECT_EQ(Enviados().size(), 3u);

    mavro::FinalizaBiblioteca();
    // COM97 does not open in this test environment, so the call ends before any exchange.
    Carrega({{"Sistema", "ModeloImp", "MAVRO_TOSK_SERIAL"}, {"Sistema", "Porta", "COM97"}});
    std::strcpy(a, "a");
    std::strcpy(b1, "b");
    std::strcpy(b2, "c");
    // An unopened port comes back as -5 directly, where a refused read gives 0.
    EXPECT_EQ(Mavro_VerificaEstadoImpressoraStr(a, b1, b2), -5);
    EXPECT_EQ(std::string(a) + b1 + b2, "abc");
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-5, std::string("Erro Abertura Porta Serial")));
}

TEST_F(Consultas, FlagsFiscaisDosIndicadores) {
    // The flags add up: 1 open coupon, 2 subtotal or payment, 4 summer time, 8 day closed, 32
    // coupon that can be cancelled. The first case has them all, 1 + 2 + 4 + 8 + 32 = 47. Blanks
    // around the state name are ignored, its letter case is not. Summer time needs exactly 11,
    // while the closed day takes 1 as well as 11. The last document counts for 32 only when its
    // type is 3.
    struct Caso {
        const char* descricao;
        int documento, diaFechado;
        const char* estado;
        int ultimo, verao;
        int32_t flags;
        bool leUltimo;
    } casos[] = {
        {"coupon, day closed, paying, summer time", 3, 1, " ESTADO_PAGAMENTO ", 2, 11, 47, false},
        {"nothing set", 0, 0, "ESTADO_VENDA", 2, 0, 0, true},
        {"subtotal, last coupon cancellable", 0, 0, "ESTADO_TOTALIZANDO", 3, 0, 34, true},
        {"a state in small letters is another state", 0, 0, "estado_pagamento", 0, 0, 0, true},
        {"summer time only as 11", 0, 0, "ESTADO_LIVRE", 0, 1, 0, true},
        {"day closed whatever the digit", 0, 11, "ESTADO_LIVRE", 0, 0, 8, true},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->ComRegistros([&](sim::RegistrosKOV& r) {
            r.DefineInteiro("TipoDocEmEmissao", c.documento);
            r.DefineIndicador("DiaFechado", c.diaFechado);
            r.DefineTexto("NomeEstadoFiscal", c.estado);
            r.DefineInteiro("TipoUltimoDocEmitido", c.ultimo);
            r.DefineIndicador("HorarioVerao", c.verao);
        });
        impressora->LimpaPacotes();
        int32_t flags = 77;
        ASSERT_EQ(Mavro_FlagsFiscais(&flags), 1);
        EXPECT_EQ(flags, c.flags);
        // With a coupon open the 32 is already settled, and the last document's type is not read.
        EXPECT_EQ(impressora->NumeroPacotes(), c.leUltimo ? 5u : 4u);
        char texto[16];
        ASSERT_EQ(Mavro_FlagsFiscaisStr(texto), 1);
        // The text is the same number filled to three digits, 8 as "008" and 47 as "047".
        EXPECT_EQ(std::string(texto), Z(std::to_string(c.flags), 3));
    }

    // A refused read ends it: 0 through the pointer, "" in the text.
    impressora->ComRegistros([](sim::RegistrosKOV& r) { r.Remove("DiaFechado"); });
    int32_t flags = 77;
    EXPECT_EQ(Mavro_FlagsFiscais(&flags), 0);
    // The 77 is overwritten although the call failed, so the value alone does not tell failure
    // from a printer with no flag set; the return value does.
    EXPECT_EQ(flags, 0);
    char texto[16] = "anterior";
    EXPECT_EQ(Mavro_FlagsFiscaisStr(texto), 0);
    EXPECT_STREQ(texto, "");
}

// The flags follow the coupon as the printer keeps it.
TEST_F(Consultas, FlagsEEstadoAcompanhamOCupom) {
    // From here the simulated printer answers the state queries from the coupon it is keeping,
    // instead of from values a test has set.
    impressora->AtivaCupom();
    Carrega();
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one.
    auto flags = [] {
        int32_t f = 77;
        EXPECT_EQ(Mavro_FlagsFiscais(&f), 1);
        return f;
    };
    auto st1 = [] {
        int32_t a = 0, s1 = 0, s2 = 0;
        EXPECT_EQ(Mavro_VerificaEstadoImpressora(&a, &s1, &s2), 1);
        return s1;
    };
    EXPECT_EQ(flags(), 0);
    ASSERT_EQ(Mavro_AbreCupom(""), 1);
    // One item of 10,00. The 100 taken off at the start of closing leaves 9,00, which the two
    // payments of 500 and 400 cover exactly, so the coupon can be closed.
    ASSERT_EQ(Mavro_VendeItem("1", "ARROZ", "00", "I", "1", 2, "1000", "$", "0"), 1);
    EXPECT_EQ(flags(), 1 + 32);
    // The open coupon is worth 2 in ST1 but 1 in the fiscal flags.
    EXPECT_EQ(st1(), 2);
    ASSERT_EQ(Mavro_IniciaFechamentoCupom("D", "$", "100"), 1);
    // Starting to close adds the 2, and it stays until the coupon is closed.
    EXPECT_EQ(flags(), 1 + 2 + 32);
    ASSERT_EQ(Mavro_EfetuaFormaPagamento("Dinheiro", "500"), 1);
    EXPECT_EQ(flags(), 1 + 2 + 32);
    ASSERT_EQ(Mavro_FechaCupom("Dinheiro", "A", "$", "0", "400", "OBRIGADO"), 1);
    EXPECT_EQ(flags(), 32) << "the last coupon can still be cancelled";
    // Closing clears the coupon bit in ST1, while the flags above still hold the 32.
    EXPECT_EQ(st1(), 0);
    ASSERT_EQ(Mavro_AbreCupom(""), 1);
    EXPECT_EQ(flags(), 1 + 32);
    ASSERT_EQ(Mavro_CancelaCupom(), 1);
    EXPECT_EQ(flags(), 0) << "a cancelled coupon is not cancelled again";
}

TEST_F(Consultas, GavetaEImpressoraLigada) {
    // Mode "1" turns the reading round: sensor 11 gives 0 and sensor 0 gives 1. Only the exact
    // text counts, so "01" behaves like "0". A refused read counts as sensor 0 for the number,
    // which therefore becomes 1 in mode "1" and 0 in mode "0", while the text is left empty and
    // the call returns 0.
    struct Caso {
        const char* modoGaveta;
        std::optional<int> sensor;  // none: the read is refused
        int32_t resultado, estado;
        const char* texto;
        int32_t ligada;
    } casos[] = {
        {"0", 0, 1, 0, "0", 1},  {"0", 11, 1, 1, "1", 1},   {"1", 11, 1, 0, "0", 1},
        {"1", 0, 1, 1, "1", 1},  {"1", std::nullopt, 0, 1, "", -6}, {"0", std::nullopt, 0, 0, "", -6},
        {"01", 11, 1, 1, "1", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("ModoGaveta ") + c.modoGaveta);
        // The mode is a key of MAVRO.INI, so each case loads the library again and ends it at the
        // bottom of the loop.
        Carrega({{"Sistema", "ModoGaveta", c.modoGaveta}});
        impressora->ComRegistros([&](sim::RegistrosKOV& r) {
            if (c.sensor)
                r.DefineIndicador("SensorGaveta", *c.sensor);
            else
                r.Remove("SensorGaveta");
        });
        int32_t estado = 77;
        EXPECT_EQ(Mavro_VerificaEstadoGaveta(&estado), c.resultado);
        EXPECT_EQ(estado, c.estado);
        char texto[16] = "anterior";
        EXPECT_EQ(Mavro_VerificaEstadoGavetaStr(texto), c.resultado);
        EXPECT_STREQ(texto, c.texto);
        // Reads the same sensor, but its value has no influence: an answer gives 1, a refusal -6.
        EXPECT_EQ(Mavro_VerificaImpressoraLigada(), c.ligada);
        if (!c.sensor) {
            EXPECT_EQ(suporte::StatusImpressora().first, 8000) << "the drawer read's status stays";
        }
        mavro::FinalizaBiblioteca();
    }
}

TEST_F(Consultas, VerificaImpressoraLigadaSemImpressora) {
    Carrega({{"Sistema", "Porta", "COM97"}});
    // The call has its own -6 for any failure; the cause, here -5, is found only in the status.
    EXPECT_EQ(Mavro_VerificaImpressoraLigada(), -6);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-5, std::string("Erro Abertura Porta Serial")));
    int32_t estado = 77;
    // The drawer query passes the port's -5 on to the host and still writes 0 through the pointer.
    EXPECT_EQ(Mavro_VerificaEstadoGaveta(&estado), -5);
    EXPECT_EQ(estado, 0);
}

TEST_F(Consultas, IndicadoresDataDoMovimentoEZPendente) {
    // The bit worth 64 decides whether there is a movement date and the one worth 128 whether a Z
    // is pending. 192 has both; 127 has the first but not the second. Without the 64 the date is
    // "000000" and no second read is made. 99999999999 does not fit 32 bits and counts as 0.
    struct Caso {
        std::int64_t indicadores;
        int32_t valor, pendente;
        const char* data;
        std::size_t leiturasData;
    } casos[] = {
        {0, 0, 0, "000000", 1},   {64, 64, 0, "150110", 2},  {128, 128, 1, "000000", 1},
        {192, 192, 1, "150110", 2}, {127, 127, 0, "150110", 2}, {99999999999, 0, 0, "000000", 1},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indicadores);
        impressora->DefineInteiro("Indicadores", c.indicadores);
        // Both start at 77, so that an expected 0 has to be written by the call.
        int32_t valor = 77, pendente = 77;
        EXPECT_EQ(Mavro_LeIndicadores(&valor), 1);
        EXPECT_EQ(valor, c.valor);
        EXPECT_EQ(Mavro_VerificaZPendente(&pendente), 1);
        EXPECT_EQ(pendente, c.pendente);
        impressora->LimpaPacotes();
        char data[16];
        EXPECT_EQ(Mavro_DataMovimento(data), 1);
        EXPECT_STREQ(data, c.data);
        // One read for the indicators, and a second for the date only if they call for it.
        EXPECT_EQ(impressora->NumeroPacotes(), c.leiturasData);
    }
}

TEST_F(Consultas, FormaDePagamentoEntreCodigoNomeEDinheiro) {
    // "dinheiro " is recognised as cash despite the blank at the end, and so is "-2". A number
    // goes straight into the index as typed, "03" included. Any other name is first looked up on
    // the printer, and the index found, 3 for CARTAO, is used for the second read. A name the
    // printer refuses ends the call with 8014 after that one command, and an empty one is refused
    // before anything is sent.
    struct Caso {
        const char* forma;
        std::vector<std::string> enviados;
        int32_t resultado;
        const char* valor;
        int32_t codigo;
    } casos[] = {
        {"dinheiro ", {"LeMoeda NomeDadoMonetario=\"TotalDiaDinheiro\""}, 1, "3000", 0},
        {"-2", {"LeMoeda NomeDadoMonetario=\"TotalDiaDinheiro\""}, 1, "3000", 0},
        {"3", {"LeMoeda NomeDadoMonetario=\"TotalDiaMeioPagamento[3]\""}, 1, "7000", 0},
        {"03", {"LeMoeda NomeDadoMonetario=\"TotalDiaMeioPagamento[03]\""}, 1, "7000", 0},
        {"CARTAO", {"LeMeioPagamento NomeMeioPagamento=\"CARTAO\"", "LeMoeda NomeDadoMonetario=\"TotalDiaMeioPagamento[3]\""}, 1, "7000", 0},
        {"VALE \"X\"", {"LeMeioPagamento NomeMeioPagamento=\"VALE \\x22X\\x22\""}, 0, "", 8014},
        {"", {}, 0, "", -2},
    };
    impressora->ComRegistros(Programa);
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        impressora->LimpaPacotes();
        RetornoAnterior();
        // The old text shows that a failed call empties the buffer instead of leaving it as it
        // was.
        char valor[64] = "anterior";
        EXPECT_EQ(Mavro_ValorFormaPagamento(c.forma, valor), c.resultado);
        EXPECT_STREQ(valor, c.valor);
        EXPECT_EQ(Enviados(), c.enviados);
        EXPECT_EQ(suporte::StatusImpressora().first, c.codigo);
        char segundo[64];
        // The MFD name has to give the same result. Its buffer is not initialised, so the call
        // must write at least the terminator, even when it fails.
        EXPECT_EQ(Mavro_ValorFormaPagamentoMFD(c.forma, segundo), c.resultado);
        EXPECT_STREQ(segundo, c.valor);
    }
}

TEST_F(Consultas, ValoresSemAspasDoHospedeSaoConferidos) {
    Carrega();
    // An index the printer is to judge goes out as given.
    for (const char* indice : {"", "x"}) {
        impressora->LimpaPacotes();
        char nome[32];
        // The return value is not looked at, because only the command that reaches the printer
        // matters here.
        Mavro_LeNomeRelatorioGerencial(indice, nome);
        EXPECT_EQ(Enviados(), std::vector<std::string>{std::string("LeGerencial CodGerencial=") + indice});
    }
    // The index is sent without quotes, so nothing would mark where it ends: "1 CodGerencial=2"
    // would become two parameters. A blank, a semicolon, a closing brace or a quote gets the whole
    // value refused, not trimmed, and nothing goes out.
    for (const char* indice : {"1 CodGerencial=2", "1;2", "1}", "1\""}) {
        SCOPED_TRACE(indice);
        impressora->LimpaPacotes();
        char nome[32] = "anterior";
        EXPECT_EQ(Mavro_LeNomeRelatorioGerencial(indice, nome), 0);
        EXPECT_STREQ(nome, "");
        EXPECT_TRUE(Enviados().empty());
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
    }
}

TEST_F(Consultas, TotalIcmsDoCupomSemFalarComAImpressora) {
    // The total comes from this INI key: "5,00" loses its comma and is filled to fourteen digits.
    Carrega({{"Flags", "CupomManiaTotalImp", "5,00"}});
    char valor[32];
    EXPECT_EQ(Mavro_TotalIcmsCupom(valor), 1);
    EXPECT_STREQ(valor, "00000000000500");
    EXPECT_EQ(RetornoTxt(), "00000000000500\r\n");
    EXPECT_TRUE(Enviados().empty());
}

TEST_F(Consultas, RetornoEstendidoSoLeONumeroDeSerie) {
    Carrega();
    // The table of readers passes "1" and sends the same command: the argument changes nothing in
    // what reaches the printer.
    EXPECT_EQ(Mavro_HabilitaDesabilitaRetornoEstendidoMFD("0"), 1);
    EXPECT_EQ(Enviados(), std::vector<std::string>{"LeTexto NomeTexto=\"NumeroSerieECF\""});
    // The serial number stays in the library's own text, since this export has no output for it.
    EXPECT_EQ(mavro::Estado().Retorno, "MV0000000000001");
}

TEST_F(Consultas, LeParametrosPAFEmUmaChamada) {
    impressora->ComRegistros(Programa);
    Carrega();
    char b[6][64];
    // The six buffers start with old text, so a delivered, an emptied and an untouched one can be
    // told apart.
    for (auto& x : b) std::strcpy(x, "anterior");
    EXPECT_EQ(Mavro_LeParametrosPAF(b[0], b[1], b[2], b[3], b[4], b[5]), 1);
    EXPECT_EQ(std::string(b[0]), S("00000000000191", 18));
    EXPECT_STREQ(b[1], "150110");
    EXPECT_STREQ(b[2], "100230");
    EXPECT_STREQ(b[3], "MV0000000000001") << "the serial number takes the registration's place";
    EXPECT_STREQ(b[4], "0007");
    EXPECT_STREQ(b[5], "234567890123456789");
    // The file keeps only the last value read, the grand total, although six were delivered.
    EXPECT_EQ(RetornoTxt(), "234567890123456789\r\n");
    // One command more than there are outputs.
    EXPECT_EQ(Comandos().size(), 7u);

    // The first refused read ends it; what came before it is delivered.
    impressora->ComRegistros([](sim::RegistrosKOV& r) { r.Remove("Hora"); });
    for (auto& x : b) std::strcpy(x, "anterior");
    EXPECT_EQ(Mavro_LeParametrosPAF(b[0], b[1], b[2], b[3], b[4], b[5]), 0);
    EXPECT_STREQ(b[1], "150110");
    // The buffer of the refused read is emptied, while those meant for later reads keep their old
    // text. The host can rely on the outputs only if the call returned 1.
    EXPECT_STREQ(b[2], "");
    EXPECT_STREQ(b[4], "anterior");
    EXPECT_STREQ(b[5], "anterior");
}

}  // namespace
