// The programming exports on the command-language printer: what the printer
// receives, byte for byte, what it keeps of it, the payment-method search,
// the summer-time switch and the configuration report.
#include <gtest/gtest.h>

#include <functional>

#include "mavro.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/enviados.h"
#include "tests/support/status.h"

namespace {

using suporte::Enviado;

// Fixture for tests that drive the exports in this process against a simulated printer and then
// compare what it received or kept. A test calls Carrega before its first export. The helpers hold
// no state of their own: they read from `impressora` or install handlers in it.
class Programacao : public suporte::CenarioKOV {
protected:
    // Holds the packets received since the last LimpaPacotes, in order of arrival, so a test with
    // several rounds must clear between them or the earlier packets show up in the next
    // comparison.
    std::vector<Enviado> Enviados() const { return suporte::Enviados(*impressora); }
    // The raw answer of a read, as a host sees it through the raw-read export.
    std::string Le(const char* comando, const char* parametros) {
        // Starts empty so that a failed read returns an empty string and not stale memory. The
        // EXPECT records the failure without ending the helper, and the caller's own comparison
        // then fails too.
        char b[1024] = "";
        EXPECT_EQ(Mavro_ExecutaLeitura(comando, parametros, b), 1) << comando << " " << parametros;
        return b;
    }
    // A management report open is the document in emission, as on the printer.
    void RelatorioMarcaDocumento() {
        // With the register at 15 after the open, a later text print finds a document in emission
        // and prints straight into it. If it stayed at 0, that print would send a second
        // AbreGerencial, as the text row of ComandosDeCadaProgramacao shows. Closing puts it back
        // to 0.
        impressora->DefineTratador("AbreGerencial", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV& r) {
            r.DefineInteiro("TipoDocEmEmissao", 15);
            return sim::OkKOV();
        });
        impressora->DefineTratador("EncerraDocumento", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV& r) {
            r.DefineInteiro("TipoDocEmEmissao", 0);
            return sim::OkKOV();
        });
    }
};

// The close that ends the department and configuration reports. The operator parameter is sent
// even when it is empty.
const Enviado kEncerra{"EncerraDocumento", "Operador=\"\""};

// Table of exports against the exact packets each one sends. All rows run on one loaded printer,
// so an earlier row can change what a later one sees.
TEST_F(Programacao, ComandosDeCadaProgramacao) {
    // Values are converted on the way out: a quote inside a text goes as \x22, rate "1800" goes as
    // 18,00 just as "7,00" stays 7,00, and a cut type of 10 becomes 0 while 9 and -1 pass
    // unchanged. The two rate rows depend on their order: ISS is given slot 15, and the ICMS row
    // then gets slot 1. The unsupported reset stays last because the status checks after the table
    // read its result.
    const suporte::CasoEnviados casos[] = {
        {"simbolo da moeda", [] { return Mavro_AlteraSimboloMoeda("R$"); },
         {{"EscreveTexto", "NomeTexto=\"SimboloMoeda\" ValorTexto=\"R$\""}}},
        {"moeda no singular", [] { return Mavro_ProgramaMoedaSingular("Real"); },
         {{"EscreveTexto", "NomeTexto=\"NomeMoedaSingular\" ValorTexto=\"Real\""}}},
        {"moeda no plural com aspas", [] { return Mavro_ProgramaMoedaPlural("Re\"ais"); },
         {{"EscreveTexto", "NomeTexto=\"NomeMoedaPlural\" ValorTexto=\"Re\\x22ais\""}}},
        {"truncamento", [] { return Mavro_ProgramaTruncamento(); },
         {{"EscreveInteiro", "NomeInteiro=\"Arredondamento\" ValorInteiro=1"}}},
        {"arredondamento", [] { return Mavro_ProgramaArredondamento(); },
         {{"EscreveInteiro", "NomeInteiro=\"Arredondamento\" ValorInteiro=0"}}},
        {"espaco entre linhas negativo", [] { return Mavro_EspacoEntreLinhas(-3); },
         {{"EscreveInteiro", "NomeInteiro=\"EspacamentoLinhas\" ValorInteiro=-3"}}},
        {"venda em uma linha", [] { return Mavro_AtivaDesativaVendaUmaLinhaMFD(1); },
         {{"EscreveInteiro", "NomeInteiro=\"ImprimeItem1Linha\" ValorInteiro=1"}}},
        {"departamento", [] { return Mavro_NomeiaDepartamento(2, "Bebidas"); },
         {{"DefineDepartamento", "CodDepartamento=2 NomeDepartamento=\"Bebidas\""}}},
        {"totalizador nao fiscal", [] { return Mavro_NomeiaTotalizadorNaoSujeitoIcms(4, "Taxa"); },
         {{"DefineNaoFiscal", "CodNaoFiscal=4 NomeNaoFiscal=\"Taxa\""}}},
        {"relatorio gerencial com o indice como veio", [] { return Mavro_NomeiaRelatorioGerencialMFD("02", "Caixa"); },
         {{"DefineGerencial", "CodGerencial=02 NomeGerencial=\"Caixa\""}}},
        {"guilhotina acima de 9", [] { return Mavro_AcionaGuilhotinaMFD(10); }, {{"CortaPapel", "TipoCorte=0"}}},
        {"guilhotina 9", [] { return Mavro_AcionaGuilhotinaMFD(9); }, {{"CortaPapel", "TipoCorte=9"}}},
        {"guilhotina negativa", [] { return Mavro_AcionaGuilhotinaMFD(-1); }, {{"CortaPapel", "TipoCorte=-1"}}},
        {"gaveta", [] { return Mavro_AcionaGaveta(); }, {{"AbreGaveta", ""}}},
        {"abre relatorio", [] { return Mavro_AbreRelatorioGerencialMFD("1"); }, {{"AbreGerencial", "CodGerencial=1"}}},
        {"aliquota de ISS", [] { return Mavro_ProgramaAliquota("1800", 1); },
         {{"LeInteiro", "NomeInteiro=\"AliquotaDisponivel\""},
          {"DefineAliquota", "CodAliquotaProgramavel=15 PercentualAliquota=18,00 AliquotaICMS = false"}}},
        {"aliquota de ICMS", [] { return Mavro_ProgramaAliquota("7,00", 0); },
         {{"LeInteiro", "NomeInteiro=\"AliquotaDisponivel\""},
          {"DefineAliquota", "CodAliquotaProgramavel=1 PercentualAliquota=7,00"}}},
        {"texto em relatorio", [] { return Mavro_UsaRelatorioGerencialMFD("LINHA"); },
         {{"LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\""}, {"AbreGerencial", "CodGerencial=0"},
          {"ImprimeTexto", "TextoLivre=\"LINHA\""}}},
        {"relatorio de departamentos", [] { return Mavro_ImprimeDepartamentos(); },
         {{"AbreGerencial", "CodGerencial=0"}, {"ImprimeDadosDepartamento", ""}, kEncerra}},
        {"reset que o modelo nao tem", [] { return Mavro_ResetaImpressora(); }, {}, 0},
    };
    Carrega();
    // The text row needs this 0: with no document in emission the export opens report 0 before it
    // prints.
    impressora->DefineInteiro("TipoDocEmEmissao", 0);
    suporte::ConfereEnviados(*impressora, casos);
    // Left by the last row, which returned 0 without sending a packet. The message ends with a
    // blank, and the comparison includes it.
    EXPECT_EQ(suporte::StatusImpressora(),
              std::make_pair(-2, std::string("Comando Inexistente para este modelo:MavroKOV_ResetaImpressora ")));
    // The three status fields must agree with that same refusal, although no printer answer was
    // involved.
    EXPECT_EQ(mavro::Estado().ACK, 6);
    EXPECT_EQ(mavro::Estado().ST1, 4);
    EXPECT_EQ(mavro::Estado().ST2, 1);
    EXPECT_TRUE(impressora->Erros().empty());
}

// What the exports program, the printer keeps and answers back.
TEST_F(Programacao, ImpressoraGuardaOProgramado) {
    Carrega();
    EXPECT_EQ(Mavro_AlteraSimboloMoeda("US$"), 1);
    EXPECT_EQ(Mavro_ProgramaTruncamento(), 1);
    EXPECT_EQ(Mavro_NomeiaDepartamento(5, "LIMPEZA"), 1);
    // The quotes travel escaped and must come back as plain quotes in the printer's register.
    EXPECT_EQ(Mavro_NomeiaTotalizadorNaoSujeitoIcms(4, "TAXA \"A\""), 1);
    EXPECT_EQ(Mavro_NomeiaRelatorioGerencialMFD("7", "CAIXA"), 1);
    EXPECT_EQ(Mavro_ProgramaAliquota("1200", 1), 1);  // the free slot the printer names: 15
    EXPECT_EQ(Mavro_ProgramaAliquota("500", 0), 1);   // then the lowest free one
    // A name the printer does not have yet; it lands in entry 0.
    EXPECT_EQ(Mavro_ProgramaFormaPagamentoMFD("TICKET", "1"), 1);
    // Found by the search under the printer's own spelling, so entry 3 is redefined as CARTAO and
    // no second entry is made. The "0" leaves it without permission for linked documents.
    EXPECT_EQ(Mavro_ProgramaFormaPagamentoMFD("cartao", "0"), 1);

    // A copy of the registers, taken once everything above has been programmed; a later change in
    // the printer would not show in it.
    const sim::RegistrosKOV r = impressora->Registros();
    EXPECT_EQ(r.Texto("SimboloMoeda"), "US$");
    EXPECT_EQ(r.Inteiro("Arredondamento"), 1);
    EXPECT_EQ(r.Departamentos().at(5), "LIMPEZA");
    EXPECT_EQ(r.NaoFiscais().at(4), "TAXA \"A\"");
    EXPECT_EQ(r.Gerenciais().at(7), "CAIXA");
    // Ends the test here if the slot is missing, since at() would throw on an absent key.
    ASSERT_EQ(r.Aliquotas().count(15), 1u);
    // Kept in hundredths of a percent: 1200 is the 12,00 that the read below returns.
    EXPECT_EQ(r.Aliquotas().at(15).percentual, 1200);
    EXPECT_FALSE(r.Aliquotas().at(15).icms);
    ASSERT_EQ(r.Aliquotas().count(1), 1u);
    EXPECT_TRUE(r.Aliquotas().at(1).icms);
    // Slots 1 and 15 are now taken, so the lowest free one is 2.
    EXPECT_EQ(r.Inteiro("AliquotaDisponivel"), 2);
    ASSERT_EQ(r.MeiosPagamento().count(0), 1u);
    EXPECT_EQ(r.MeiosPagamento().at(0).nome, "TICKET");
    EXPECT_TRUE(r.MeiosPagamento().at(0).permiteVinculado);
    EXPECT_EQ(r.MeiosPagamento().at(3).nome, "CARTAO");
    EXPECT_FALSE(r.MeiosPagamento().at(3).permiteVinculado);

    // The printer's own answers to the matching reads.
    EXPECT_EQ(Le("LeTexto", "NomeTexto=\"SimboloMoeda\""), "ValorTexto=\"US$\"");
    // A flag written as false is read back as N, and the fields come in alphabetical order, not in
    // the order they were sent.
    EXPECT_EQ(Le("LeAliquota", "CodAliquotaProgramavel=15"),
              "AliquotaICMS=N CodAliquotaProgramavel=15 PercentualAliquota=12,00");
    EXPECT_EQ(Le("LeDepartamento", "CodDepartamento=5"), "CodDepartamento=5 NomeDepartamento=\"LIMPEZA\"");
    EXPECT_EQ(Le("LeGerencial", "CodGerencial=7"), "CodGerencial=7 NomeGerencial=\"CAIXA\"");
    EXPECT_EQ(Le("LeMeioPagamento", "CodMeioPagamentoProgram=3"),
              "CodMeioPagamento=3 CodMeioPagamentoProgram=3 NomeMeioPagamento=\"CARTAO\" PermiteVinculado=N");
}

TEST_F(Programacao, HorarioDeVeraoAlterna) {
    Carrega();
    // A known start, because the export takes no argument: it reads the indicator and sends the
    // opposite. From 0 it sends EntradaHV=1 and the indicator becomes 11; from 11 it sends
    // EntradaHV=0 and it returns to 0.
    impressora->DefineIndicador("HorarioVerao", 0);
    EXPECT_EQ(Mavro_ProgramaHorarioVerao(), 1);
    // The indicator shows 11 for summer time, not the 1 that was sent, so the switch cannot
    // compare it with 1.
    EXPECT_EQ(impressora->Indicador("HorarioVerao"), 11);
    EXPECT_EQ(Mavro_ProgramaHorarioVerao(), 1);
    EXPECT_EQ(impressora->Indicador("HorarioVerao"), 0);
    const Enviado leitura{"LeIndicador", "NomeIndicador=\"HorarioVerao\""};
    // Each call reads the printer again before it switches, so the direction does not rest on a
    // remembered state.
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{leitura, {"AcertaHorarioVerao", "EntradaHV=1"}, leitura,
                                                {"AcertaHorarioVerao", "EntradaHV=0"}}));

    // A refused read switches nothing; nor does a refused free-slot read
    // program a rate.
    impressora->LimpaPacotes();
    // Meets the first command of the next export, which is its read. It is set again for the
    // second export because each forced answer serves one command.
    impressora->Forca(sim::ErroKOV(8000, "ErroCMD", "Registrador inexistente"));
    EXPECT_EQ(Mavro_ProgramaHorarioVerao(), 0);
    impressora->Forca(sim::ErroKOV(8000, "ErroCMD", "Registrador inexistente"));
    EXPECT_EQ(Mavro_ProgramaAliquota("1800", 0), 0);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{leitura, {"LeInteiro", "NomeInteiro=\"AliquotaDisponivel\""}}));
    // The printer's code is kept as it came, and its two texts are joined with " - ".
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(8000, std::string("ErroCMD - Registrador inexistente")));
}

// The export reads entries 0 to 14 until one matches the name without regard to case, then sends
// one definition whatever the search found. A match supplies the printer's spelling; otherwise the
// caller's name goes as given.
TEST_F(Programacao, BuscaDoMeioDePagamento) {
    auto leitura = [](int n) { return Enviado{"LeMeioPagamento", "CodMeioPagamentoProgram=" + std::to_string(n)}; };
    // The bound is included: leituras(3) is four reads, 0 to 3, and leituras(14) is all fifteen.
    auto leituras = [&](int ate) {
        std::vector<Enviado> r;
        for (int n = 0; n <= ate; ++n) r.push_back(leitura(n));
        return r;
    };
    // Takes the list by value so that the definition can be appended to it and the whole returned
    // as one expected sequence.
    auto com = [](std::vector<Enviado> v, const Enviado& e) {
        v.push_back(e);
        return v;
    };
    // `nome` and `vinculado` go straight to the export, where only "1" gives
    // PermiteVinculado=true; "true" and an empty text both give false. A null `prepara` leaves the
    // printer answering normally.
    struct Caso {
        const char* descricao;
        const char *nome, *vinculado;
        std::function<void(sim::ImpressoraKOV&)> prepara;
        std::vector<Enviado> esperados;
    } casos[] = {
        {"achado sob o nome da impressora", "cartao", "1", nullptr,
         com(leituras(3), {"DefineMeioPagamento", "NomeMeioPagamento=\"CARTAO\" PermiteVinculado=true"})},
        {"vinculado que nao e 1", "CARTAO", "true", nullptr,
         com(leituras(3), {"DefineMeioPagamento", "NomeMeioPagamento=\"CARTAO\" PermiteVinculado=false"})},
        {"novo depois das quinze", "Pix \"QR\"", "", nullptr,
         com(leituras(14), {"DefineMeioPagamento", "NomeMeioPagamento=\"Pix \\x22QR\\x22\" PermiteVinculado=false"})},
        {"impressora calada no 2", "CARTAO", "1",
         [](sim::ImpressoraKOV& i) {
             // An empty pattern fits whichever command comes next. Two reads are answered normally
             // and the third, entry 2, gets silence, so the search stops there and the definition
             // still goes out.
             i.Roteiro({{"", sim::NormalKOV()}, {"", sim::NormalKOV()}, {"", sim::NormalKOV(), sim::Comportamento::Silencio()}});
         },
         com(leituras(2), {"DefineMeioPagamento", "NomeMeioPagamento=\"CARTAO\" PermiteVinculado=true"})},
        {"outro erro encerra a busca", "CARTAO", "1",
         [](sim::ImpressoraKOV& i) {
             // Entry 0 is answered normally and entry 1 with error 9999, so only two reads come
             // before the definition.
             i.Roteiro({{"", sim::NormalKOV()}, {"", sim::ErroKOV(9999, "ErroCMD", "Falha")}});
         },
         com(leituras(1), {"DefineMeioPagamento", "NomeMeioPagamento=\"CARTAO\" PermiteVinculado=true"})},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->LimpaPacotes();
        // Calling an empty std::function would throw, hence the test.
        if (c.prepara) c.prepara(*impressora);
        EXPECT_EQ(Mavro_ProgramaFormaPagamentoMFD(c.nome, c.vinculado), 1) << suporte::StatusImpressora().second;
        EXPECT_EQ(Enviados(), c.esperados);
        // A read that failed during the search must leave no trace: the final status is that of
        // the accepted definition.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
        // Script steps that were not used would otherwise answer the commands of the next case.
        impressora->LimpaRoteiro();
    }
}

// The report in three runs: complete, with a read refused, and with the print refused. The
// handlers installed here stay in force for all three.
TEST_F(Programacao, RelatorioDeConfiguracao) {
    Carrega();
    RelatorioMarcaDocumento();
    // Fixed values make the printed text fully predictable: ECF 12 prints as 012, Arredondamento 1
    // as Truncamento and HorarioVerao 11 as SIM.
    impressora->DefineData("Data", {5, 1, 2010});
    impressora->DefineHora("Hora", {9, 30, 0});
    impressora->DefineInteiro("ECF", 12);
    impressora->DefineInteiro("Arredondamento", 1);
    impressora->DefineInteiro("TipoDocEmEmissao", 0);
    impressora->DefineInteiro("TipoUltimoDocEmitido", 0);
    impressora->DefineIndicador("DiaFechado", 0);
    impressora->DefineIndicador("HorarioVerao", 11);
    impressora->DefineTexto("NomeEstadoFiscal", "ESTADO_LIVRE");

    // Everything sent before the print, in order. The last read of TipoDocEmEmissao belongs to the
    // text print, which checks for an open document; it finds 15 and opens no second report.
    const std::vector<Enviado> leituras = {
        {"AbreGerencial", "CodGerencial=0"},
        {"LeTexto", "NomeTexto=\"NumeroSerieECF\""},
        {"LeTexto", "NomeTexto=\"VersaoSW\""},
        {"LeData", "NomeData=\"Data\""},
        {"LeHora", "NomeHora=\"Hora\""},
        {"LeInteiro", "NomeInteiro=\"Loja\""},
        {"LeInteiro", "NomeInteiro=\"ECF\""},
        {"LeTexto", "NomeTexto=\"SimboloMoeda\""},
        {"LeInteiro", "NomeInteiro=\"Arredondamento\""},
        {"LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\""},
        {"LeIndicador", "NomeIndicador=\"DiaFechado\""},
        {"LeTexto", "NomeTexto=\"NomeEstadoFiscal\""},
        {"LeInteiro", "NomeInteiro=\"TipoUltimoDocEmitido\""},
        {"LeIndicador", "NomeIndicador=\"HorarioVerao\""},
        {"LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\""},
    };
    // Ten lines of 48 columns run together with no separator, each a label, blanks and a value.
    // The first is 12 + 21 + 15 = 48.
    const std::string texto = "NumeroSerie:" + std::string(21, ' ') + "MV0000000000001" + "Versao Software Basico:" +
                              std::string(17, ' ') + "01.00.08" + "Data ECF:" + std::string(29, ' ') + "05/01/2010" +
                              "Hora ECF:" + std::string(31, ' ') + "09:30:00" + "Loja:" + std::string(40, ' ') +
                              "001" + "ECF:" + std::string(41, ' ') + "012" + "Simbolo Moeda:" +
                              std::string(32, ' ') + "R$" + "Metodo Arredondamento:" + std::string(15, ' ') +
                              "Truncamento" + "Horario de Verao?" + std::string(28, ' ') + "SIM" +
                              "Houve Reducao Z?" + std::string(29, ' ') + "NAO";
    // Ten times 48. A miscounted run of blanks stops here and not in a long packet comparison.
    ASSERT_EQ(texto.size(), 480u);
    // A copy, since the second run compares against the start of `leituras` alone.
    std::vector<Enviado> tudo = leituras;
    tudo.push_back({"ImprimeTexto", "TextoLivre=\"" + texto + "\""});
    tudo.push_back(kEncerra);

    EXPECT_EQ(Mavro_ImprimeConfiguracoesImpressora(), 1) << suporte::StatusImpressora().second;
    EXPECT_EQ(Enviados(), tudo);
    EXPECT_TRUE(impressora->Erros().empty());
    EXPECT_EQ(Flag("Gerencial"), "0");

    // A refused read leaves the report open and prints nothing.
    impressora->LimpaPacotes();
    impressora->DefineInteiro("TipoDocEmEmissao", 0);
    // Six normal steps cover the open and the first five reads, so the error falls on the seventh
    // command, the read of ECF. The comparison below therefore takes the first seven entries of
    // `leituras`, with the refused read included and no close after it.
    std::vector<sim::PassoKOV> ate(6, sim::PassoKOV{"", sim::NormalKOV()});
    ate.push_back({"", sim::ErroKOV(8000, "ErroCMD", "Registrador inexistente")});
    impressora->Roteiro(ate);
    EXPECT_EQ(Mavro_ImprimeConfiguracoesImpressora(), 0);
    EXPECT_EQ(Enviados(), std::vector<Enviado>(leituras.begin(), leituras.begin() + 7));

    // A refused print is the result; the report is still closed.
    impressora->LimpaPacotes();
    // The run before left its report open with the register at 15, so the printer is put back to
    // having no document.
    impressora->DefineInteiro("TipoDocEmEmissao", 0);
    // One normal step for each of the fifteen commands before the print, so the refusal lands on
    // ImprimeTexto. The close that follows has no step and is answered normally.
    std::vector<sim::PassoKOV> impressao(leituras.size(), sim::PassoKOV{"", sim::NormalKOV()});
    impressao.push_back({"ImprimeTexto", sim::ErroKOV(1010, "ErroCMD", "Sem papel")});
    impressora->Roteiro(impressao);
    EXPECT_EQ(Mavro_ImprimeConfiguracoesImpressora(), 0);
    EXPECT_EQ(Enviados(), tudo);
    // The status is still that of the refused print, although the close after it succeeded.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(1010, std::string("ErroCMD - Sem papel")));
    EXPECT_TRUE(impressora->Erros().empty());
}

// The report's slots refused as undefined: the next is tried.
TEST_F(Programacao, DepartamentosNoPrimeiroRelatorioDefinido) {
    Carrega();
    // Error 8018 moves the export on to the next report number. Reports 0 and 1 are refused,
    // number 2 has no step and opens, and the departments print there.
    impressora->Roteiro({{"AbreGerencial CodGerencial=0", sim::ErroKOV(8018, "ErroCMD", "Relatorio nao definido")},
                         {"AbreGerencial CodGerencial=1", sim::ErroKOV(8018, "ErroCMD", "Relatorio nao definido")}});
    EXPECT_EQ(Mavro_ImprimeDepartamentos(), 1);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"AbreGerencial", "CodGerencial=0"},
                                                {"AbreGerencial", "CodGerencial=1"},
                                                {"AbreGerencial", "CodGerencial=2"},
                                                {"ImprimeDadosDepartamento", ""},
                                                kEncerra}));
    // A refused department print leaves the report open.
    impressora->LimpaPacotes();
    impressora->Roteiro({{"AbreGerencial", sim::NormalKOV()}, {"ImprimeDadosDepartamento", sim::ErroKOV(1011, "ErroCMD", "X")}});
    EXPECT_EQ(Mavro_ImprimeDepartamentos(), 0);
    // Just the open and the refused print. This differs from the configuration report, which sends
    // its close even when the print is refused.
    EXPECT_EQ(Enviados().size(), 2u);
}

TEST_F(Programacao, IndiceDeRelatorioSemAspasEConferido) {
    // The index goes into the packet without quotes, so a blank in it would begin another
    // parameter: "1 NomeGerencial=X" would bring a name of its own. Both calls must return 0 and
    // send nothing.
    const suporte::CasoEnviados casos[] = {
        {"nomeia com branco", [] { return Mavro_NomeiaRelatorioGerencialMFD("1 NomeGerencial=X", "A"); }, {}, 0},
        {"abre com ponto e virgula", [] { return Mavro_AbreRelatorioGerencialMFD("1;"); }, {}, 0},
    };
    Carrega();
    suporte::ConfereRecusas(*impressora, casos);
}

}  // namespace

namespace {

// Each programming shows in the reader a host would use, which did not show
// it before.
TEST_F(Programacao, OLeitorMostraOProgramado) {
    // One buffer for all the text readers. Being static, it needs no capture and outlives the
    // lambdas stored in the table.
    static char b[8192];
    auto texto = [](int32_t (*f)(char*)) {
        // Adapts a reader that fills a buffer to one that returns text. Clearing the first byte
        // keeps a failed read from returning the previous reader's text, and returning std::string
        // copies the result out, so `antes` survives the next read into the same buffer.
        return [f]() -> std::string {
            b[0] = '\0';
            EXPECT_EQ(f(b), 1) << suporte::StatusImpressora().second;
            return b;
        };
    };
    // Summer time is the bit of value 4 in the fiscal flags. It is turned into a word so that this
    // reader fits the same table as the text ones.
    auto flags = []() -> std::string {
        int32_t f = 0;
        EXPECT_EQ(Mavro_FlagsFiscais(&f), 1);
        return (f & 4) ? "verao" : "inverno";
    };
    // `mostra` is a piece of text the reader must contain after programming. The rows share one
    // printer and some need the one before: rounding shows a change only because truncation has
    // just set 1, and the second summer-time row switches back what the first switched on.
    struct Caso {
        const char* descricao;
        std::function<int32_t()> programa;
        std::function<std::string()> le;
        std::string mostra;
    } casos[] = {
        {"aliquota de ISS", [] { return Mavro_ProgramaAliquota("1250", 1); }, texto(Mavro_VerificaAliquotasIss), "1250"},
        {"simbolo da moeda", [] { return Mavro_AlteraSimboloMoeda("US$"); }, texto(Mavro_SimboloMoeda), "US$"},
        {"truncamento", [] { return Mavro_ProgramaTruncamento(); }, texto(Mavro_VerificaTruncamento), "1"},
        {"arredondamento", [] { return Mavro_ProgramaArredondamento(); }, texto(Mavro_VerificaTruncamento), "0"},
        {"totalizador", [] { return Mavro_NomeiaTotalizadorNaoSujeitoIcms(4, "TAXA ENTREGA"); },
         texto(Mavro_VerificaTotalizadoresNaoFiscais), "TAXA ENTREGA"},
        {"departamento", [] { return Mavro_NomeiaDepartamento(5, "LIMPEZA"); }, texto(Mavro_VerificaDepartamentos),
         "LIMPEZA"},
        {"relatorio", [] { return Mavro_NomeiaRelatorioGerencialMFD("7", "FECHAMENTO"); },
         texto(Mavro_VerificaRelatorioGerencialMFD), "FECHAMENTO"},
        {"meio de pagamento", [] { return Mavro_ProgramaFormaPagamentoMFD("TICKET", "1"); },
         texto(Mavro_VerificaFormasPagamento), "TICKET"},
        {"horario de verao", [] { return Mavro_ProgramaHorarioVerao(); }, flags, "verao"},
        {"e de volta", [] { return Mavro_ProgramaHorarioVerao(); }, flags, "inverno"},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const std::string antes = c.le();
        EXPECT_EQ(c.programa(), 1) << suporte::StatusImpressora().second;
        const std::string depois = c.le();
        // The piece of text alone would prove little, since a short one such as "0" could already
        // have been there.
        EXPECT_NE(antes, depois);
        // Searched for and not compared whole, because several of these readers return the full
        // list of names or rates.
        EXPECT_NE(depois.find(c.mostra), std::string::npos) << depois;
    }
}

}  // namespace
