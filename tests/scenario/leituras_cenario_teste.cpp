// The reading and report exports on the simulated command-language printer:
// what the printer receives, byte for byte, the time-outs, the clock
// correction of the Z reduction, the management report and its flag, and
// the outputs and files each delivers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/ganchos_teste.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/enviados.h"
#include "tests/support/imagens_impressao.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;

using suporte::Enviado;

// Each captured reading (those sent with Destino="S") expects this packet twice, right after the
// command that emits the reading.
const Enviado kLeImpressao{"LeImpressao", ""};
// Mavro_RelatorioGerencial sends this before its text on every line, whether or not a report is
// already open.
const Enviado kTipoDoc{"LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\""};
// The Z reduction sends this first when it has a time to compare the printer's clock with; without
// one it goes straight to EmiteReducaoZ.
const Enviado kLeHora{"LeHora", "NomeHora=\"Hora\""};

class Leituras : public suporte::CenarioKOV {
protected:
    // passoMs goes on to Carrega as the step of the fake clock. Tests of time limits use a large
    // step so that the wait passes in few readings; the others keep 20.
    void CarregaComRelatorios(const std::vector<ChaveIni>& trocas = {}, std::int64_t passoMs = 20) {
        Carrega(trocas, passoMs);
        impressora->AtivaRelatorios();
    }
    // The call must name the suporte namespace, because inside the class a plain Enviados would
    // find this member and not the helper.
    std::vector<Enviado> Enviados() const { return suporte::Enviados(*impressora); }
    // The computer's clock at 10:00:00 of a day of the month given.
    void RelogioDoComputador(int mes) {
        // Minute and second are not set here, so the 10:00:00 that the automatic rows count on
        // comes from the defaults of DataHora. The month matters because the same 45 minutes of
        // difference are corrected in May and left alone in December.
        plat::DataHora d;
        d.ano = 2026;
        d.mes = mes;
        d.dia = 10;
        d.hora = 10;
        plat::teste::InstalaRelogioFalso(d, 20);
    }
};

struct Caso {
    const char* descricao;
    std::function<int32_t()> chama;
    std::vector<Enviado> esperados;
    // Rows state a result only when the call must fail; such a row also leaves `esperados` empty,
    // since bad input is turned away before anything is sent.
    int32_t resultado = 1;
};

// Runs every row on one loaded library and compares the exact packets. CorrigeRelogioZ is "0" so
// that the reduction row, which gives no time, shows EmiteReducaoZ alone with no clock read before
// it.
TEST_F(Leituras, CadaLeituraEnviaSeusComandos) {
    CarregaComRelatorios({{"Sistema", "CorrigeRelogioZ", "0"}});
    // The rows pin how arguments become parameters. "311209" and "31/12/2009" both turn into
    // #31/12/2009#. The type counts in either case: "c" or "C" gives LeituraSimplificada=false,
    // "s" or "S" gives true, and an empty type also gives true. Reduction numbers travel as typed,
    // so "0012" keeps its zeros. The last row's text is not a number and would put a second
    // ReducaoFinal in the command, so nothing may be sent.
    const Caso casos[] = {
        {"leitura X", [] { return Mavro_LeituraX(); }, {{"EmiteLeituraX", "Operador=\"\""}}},
        {"leitura X com operador",
         [] {
             // Each quote is sent as \x22, so "1" in quotes becomes \x221\x22. The operator stays
             // programmed between calls, so the row clears it again before returning; otherwise
             // the later reduction row would carry an Operador and no longer match its empty
             // parameters.
             Mavro_ProgramaOperador("ANA \"1\"");
             int32_t r = Mavro_LeituraX();
             Mavro_ProgramaOperador("");
             return r;
         },
         {{"EmiteLeituraX", "Operador=\"ANA \\x221\\x22\""}}},
        {"leitura X capturada", [] { return Mavro_LeituraXSerial(); },
         {{"EmiteLeituraX", "Destino=\"S\""}, kLeImpressao, kLeImpressao}},
        {"memoria fiscal por datas completa", [] { return Mavro_LeituraMemoriaFiscalData("311209", "31/12/2009", "c"); },
         {{"EmiteLeituraMF", "LeituraSimplificada=false DataInicial=#31/12/2009# DataFinal=#31/12/2009#"}}},
        {"memoria fiscal por datas simplificada", [] { return Mavro_LeituraMemoriaFiscalData("010110", "310110", "S"); },
         {{"EmiteLeituraMF", "LeituraSimplificada=true DataInicial=#01/01/2010# DataFinal=#31/01/2010#"}}},
        {"memoria fiscal por reducoes, tipo vazio", [] { return Mavro_LeituraMemoriaFiscalReducao("1", "0012", ""); },
         {{"EmiteLeituraMF", "LeituraSimplificada=true ReducaoInicial=1 ReducaoFinal=0012"}}},
        {"memoria fiscal por datas capturada", [] { return Mavro_LeituraMemoriaFiscalSerialData("010110", "310110", "s"); },
         {{"EmiteLeituraMF",
           "Destino=\"S\" LeituraSimplificada=true DataInicial=#01/01/2010# DataFinal=#31/01/2010#"},
          kLeImpressao,
          kLeImpressao}},
        {"memoria fiscal por reducoes capturada",
         [] { return Mavro_LeituraMemoriaFiscalSerialReducao("0001", "0002", "C"); },
         {{"EmiteLeituraMF", "Destino=\"S\" LeituraSimplificada=false ReducaoInicial=0001 ReducaoFinal=0002"},
          kLeImpressao,
          kLeImpressao}},
        {"software basico",
         [] {
             // The buffers only receive the outputs here; their contents are checked in
             // DataEHoraDoSoftwareBasico.
             char d[64], h[64];
             return Mavro_DataHoraSoftwareBasico(d, h);
         },
         {{"EmiteLeituraMF", "Destino=\"S\" LeituraSimplificada=false ReducaoInicial=1 ReducaoFinal=1"},
          kLeImpressao,
          kLeImpressao}},
        {"reducao sem parametro algum", [] { return Mavro_ReducaoZ("", ""); }, {{"EmiteReducaoZ", ""}}},
        {"reducoes que nao sao numeros", [] { return Mavro_LeituraMemoriaFiscalReducao("1 ReducaoFinal=9", "2", ""); },
         {},
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // The packet list grows across calls, so it is emptied before each row to leave only that
        // row's commands for the comparison.
        impressora->LimpaPacotes();
        EXPECT_EQ(c.chama(), c.resultado) << suporte::StatusImpressora().second;
        EXPECT_EQ(Enviados(), c.esperados);
    }
    // This reads the status left by the last row, so the row with the invalid reductions must stay
    // at the end of the table.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
    EXPECT_TRUE(impressora->Erros().empty());
}

// With no hour given and the correction off, the reduction's first packet is EmiteReducaoZ itself,
// so the wait measured is the reduction's own and not that of a clock read. TimeOutRedZ=25 also
// rules the fiscal memory reading, while the X reading and the opening of a report keep 5 seconds.
TEST_F(Leituras, TemposLimiteNoRelogioFalso) {
    Carrega({{"Sistema", "TimeOutRedZ", "25"}, {"Sistema", "CorrigeRelogioZ", "0"}}, 1000);
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    const struct {
        const char* descricao;
        std::function<int32_t()> chama;
        int segundos;
    } casos[] = {
        {"reducao Z", [] { return Mavro_ReducaoZ("", ""); }, 25},
        {"memoria fiscal", [] { return Mavro_LeituraMemoriaFiscalData("1", "2", ""); }, 25},
        {"leitura X", [] { return Mavro_LeituraX(); }, 5},
        {"relatorio gerencial", [] { return Mavro_AbreRelatorioGerencial(); }, 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        suporte::FalhaNoTempoLimite(c.chama, c.segundos);
    }
}

// The printer's clock and the time the host gives or the computer's own.
TEST_F(Leituras, ReducaoZCorrigeORelogio) {
    // One correction moves the clock by at most 300 s towards the target. From 10:02:30 to
    // 09:50:00 there are 750 s, so it goes back 300 s to 09:57:30; from 10:00:00 to 10:04:50 there
    // are only 290 s, so it lands on the target. With the computer at 10:00:00, a printer at
    // 09:15:00 goes to 09:20:00 in May but stays put in December, where a 10-minute difference is
    // still corrected.
    struct CasoZ {
        const char* descricao;
        sim::HoraKOV impressora;
        const char* hora;
        // Rules only the automatic correction by the computer's clock. A valid `hora` from the
        // host is applied even when this is false, as the two midnight rows show.
        bool corrige;
        int mes;
        // True whenever there is a time to compare with, even if nothing is then changed: the
        // 45-minute December row reads the clock and sends no Hora.
        bool leHora;
        const char* parametros;
        // What the simulated printer's clock must show after the reduction; it equals `impressora`
        // in the rows whose `parametros` are empty.
        sim::HoraKOV depois;
    } casos[] = {
        {"atrasada 750 s", {10, 2, 30}, "09:50:00", true, 12, true, "Hora=#09:57:30#", {9, 57, 30}},
        {"seis digitos", {10, 58, 10}, "111000", true, 12, true, "Hora=#11:03:10#", {11, 3, 10}},
        {"290 s: o alvo", {10, 0, 0}, "10:04:50", true, 12, true, "Hora=#10:04:50#", {10, 4, 50}},
        {"antes da meia-noite", {23, 55, 5}, "23:59:59", false, 12, true, "Hora=#23:59:59#", {23, 59, 59}},
        {"depois da meia-noite", {0, 4, 59}, "00:00:00", false, 12, true, "Hora=#00:00:00#", {0, 0, 0}},
        {"hora sem digitos e sem correcao", {10, 0, 0}, " : : ", false, 12, false, "", {10, 0, 0}},
        {"hora que nao existe", {10, 0, 0}, "25:00:00", false, 12, false, "", {10, 0, 0}},
        {"automatica, 45 min em maio", {9, 15, 0}, "", true, 5, true, "Hora=#09:20:00#", {9, 20, 0}},
        {"automatica, 45 min em dezembro", {9, 15, 0}, "", true, 12, true, "", {9, 15, 0}},
        {"automatica, 10 min em dezembro", {9, 50, 0}, "", true, 12, true, "Hora=#09:55:00#", {9, 55, 0}},
        {"automatica, 2 min", {9, 58, 0}, "", true, 1, true, "Hora=#10:00:00#", {10, 0, 0}},
        {"sem hora nem correcao", {9, 0, 0}, "  ", false, 1, false, "", {9, 0, 0}},
    };
    for (const CasoZ& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Every row loads the library anew, since CorrigeRelogioZ changes from row to row.
        CarregaComRelatorios({{"Sistema", "CorrigeRelogioZ", c.corrige ? "1" : "0"}});
        RelogioDoComputador(c.mes);
        impressora->DefineHora("Hora", c.impressora);
        impressora->LimpaPacotes();
        // The first argument has no effect on what is sent: "ignorada" appears in none of the
        // expected parameters.
        EXPECT_EQ(Mavro_ReducaoZ("ignorada", c.hora), 1) << suporte::StatusImpressora().second;
        std::vector<Enviado> esperados;
        if (c.leHora) esperados.push_back(kLeHora);
        esperados.push_back({"EmiteReducaoZ", c.parametros});
        EXPECT_EQ(Enviados(), esperados);
        const sim::HoraKOV h = impressora->Hora("Hora").value();
        // Both times are folded into one number, so 09:57:30 compares as 95730 and a failure
        // prints the whole time at once.
        EXPECT_EQ(h.hora * 10000 + h.minuto * 100 + h.segundo, c.depois.hora * 10000 + c.depois.minuto * 100 + c.depois.segundo);
        EXPECT_TRUE(impressora->Erros().empty());
        // Ends this row's library so that the next Carrega starts from its own configuration.
        mavro::FinalizaBiblioteca();
    }
}

// The operator programmed at the start stays in force for the whole test. Its parameter is
// expected with a leading space even though no Hora stands before it.
TEST_F(Leituras, ReducaoZOperadorEFalhas) {
    CarregaComRelatorios({{"Sistema", "CorrigeRelogioZ", "0"}});
    Mavro_ProgramaOperador("ANA");
    EXPECT_EQ(Mavro_ReducaoZ("", ""), 1);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"EmiteReducaoZ", " Operador=\"ANA\""}}));
    EXPECT_EQ(impressora->Relatorios().Reducoes().back().operador, "ANA");
    EXPECT_EQ(impressora->Inteiro("CRZ"), 1);

    // The clock read fails: no reduction.
    impressora->LimpaPacotes();
    impressora->Forca(sim::ErroKOV(8000, "ErroCMD", "Relogio"));
    // Giving an hour makes the clock read come first, and that is the command the forced error
    // hits. EmiteReducaoZ must then never go out.
    EXPECT_EQ(Mavro_ReducaoZ("", "10:00:00"), 0);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{kLeHora}));
    // The printer refuses the reduction: its failure, and no feed or file.
    impressora->LimpaPacotes();
    impressora->Forca(sim::ErroKOV(8012, "ErroCMD", "Documento em emissao"));
    EXPECT_EQ(Mavro_ReducaoZ("", ""), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(8012, std::string("ErroCMD - Documento em emissao")));
    EXPECT_EQ(impressora->NumeroPacotes(), 1u);
    // The counter still shows the single reduction made at the start of the test, so neither
    // failure above counted as one.
    EXPECT_EQ(impressora->Inteiro("CRZ"), 1);
}

// With GERA_RFD_REDZ on, a successful reduction is followed by a read of CRZ, and the number found
// picks the registers for the file: CRZ is 1, so COOReducao[1] comes next. A failure inside the
// generator leaves the return value at 1 but does show in the status, so the two can disagree.
TEST_F(Leituras, ReducaoZComArquivoRFD) {
    CarregaComRelatorios({{"Sistema", "CorrigeRelogioZ", "0"}, {"Sistema", "GERA_RFD_REDZ", "1"}});
    EXPECT_EQ(Mavro_ReducaoZ("", ""), 1) << "the reduction's result stands";
    // The generator starts on the new reduction; this printer has no
    // reduction registers, so it stops at its first read.
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"EmiteReducaoZ", ""},
                                                {"LeInteiro", "NomeInteiro=\"CRZ\""},
                                                {"LeInteiro", "NomeInteiro=\"COOReducao[1]\""}}));
    EXPECT_EQ(suporte::StatusImpressora(),
              std::make_pair(8000, std::string("ErroCMD - Registrador inexistente: COOReducao[1]")));

    // The counter read fails after the reduction was done: its failure is
    // the result, and no file is asked for.
    impressora->LimpaPacotes();
    // Only the counter read is refused; the reduction step is answered as the printer normally
    // would, which is why two reductions are on record below although this call returns 0.
    impressora->Roteiro({{"EmiteReducaoZ", sim::NormalKOV()}, {"LeInteiro", sim::ErroKOV(8000, "ErroCMD", "CRZ")}});
    EXPECT_EQ(Mavro_ReducaoZ("", ""), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(8000, std::string("ErroCMD - CRZ")));
    EXPECT_EQ(impressora->Relatorios().Reducoes().size(), 2u);
}

// Slots are tried in order from 0 until one opens. Only the refusal for an undefined slot moves
// the search on, and after slot 19 it gives up with that last refusal as the status.
TEST_F(Leituras, AberturaDoRelatorioProcuraOPrimeiroSlotDefinido) {
    CarregaComRelatorios();
    auto abre = [](int n) { return Enviado{"AbreGerencial", "CodGerencial=" + std::to_string(n)}; };
    // With slot 0 removed and slot 1 not defined by the simulator, slot 2 is the first that can
    // open, hence three tries.
    impressora->DefineGerencial(0, std::nullopt);
    impressora->DefineGerencial(2, std::string("CONFERENCIA"));
    EXPECT_EQ(Mavro_AbreRelatorioGerencial(), 1);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{abre(0), abre(1), abre(2)}));
    EXPECT_EQ(impressora->Relatorios().GerencialAberto()->slot, 2);
    EXPECT_EQ(Mavro_FechaRelatorioGerencial(), 1);

    impressora->LimpaPacotes();
    // Now no slot is defined, so all twenty, 0 to 19, are tried and the call returns 0.
    impressora->DefineGerencial(2, std::nullopt);
    EXPECT_EQ(Mavro_AbreRelatorioGerencial(), 0);
    EXPECT_EQ(impressora->NumeroPacotes(), 20u);
    EXPECT_EQ(Enviados().back(), abre(19));
    EXPECT_EQ(suporte::StatusImpressora().first, 8018);

    // Any other refusal ends the search at once.
    impressora->LimpaPacotes();
    impressora->Forca(sim::ErroKOV(8012, "ErroCMD", "Documento em emissao"));
    EXPECT_EQ(Mavro_AbreRelatorioGerencial(), 0);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{abre(0)}));
}

// Lines into one report across calls; the flag tells the next command that
// is not a read to close it.
TEST_F(Leituras, RelatorioGerencialComAMarcaDeAberto) {
    CarregaComRelatorios();
    EXPECT_EQ(Mavro_RelatorioGerencial("LINHA 1"), 1);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{kTipoDoc,
                                                {"AbreGerencial", "CodGerencial=0"},
                                                {"ImprimeTexto", "TextoLivre=\"LINHA 1\""}}));
    EXPECT_EQ(Flag("Gerencial"), "1");

    impressora->LimpaPacotes();
    // The two characters backslash and n pass through as they are and the printer turns them into
    // a line break, while quotes go out as \x22. The text recorded by the simulator, checked
    // further down, holds the real quotes and the real break.
    EXPECT_EQ(Mavro_RelatorioGerencial("LINHA \"2\"\\nFIM"), 1);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{kTipoDoc, {"ImprimeTexto", "TextoLivre=\"LINHA \\x222\\x22\\nFIM\""}}))
        << "already open: neither closed nor opened again";
    EXPECT_EQ(Flag("Gerencial"), "1");

    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_FechaRelatorioGerencial(), 1);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"EncerraDocumento", "Operador=\"\""}}));
    EXPECT_EQ(Flag("Gerencial"), "0");
    // A copy taken at this moment; the reports printed later do not appear in it, so the later
    // check asks the simulator again.
    const sim::RelatoriosKOV r = impressora->Relatorios();
    ASSERT_EQ(r.GerenciaisFechados().size(), 1u);
    EXPECT_EQ(r.GerenciaisFechados()[0].textos, (std::vector<std::string>{"LINHA 1", "LINHA \"2\"\nFIM"}));

    // A report left open is closed before the next command that is not a read.
    EXPECT_EQ(Mavro_RelatorioGerencial("ESQUECIDO"), 1);
    // Drops the packets that opened and printed the forgotten report, leaving only what the X
    // reading causes.
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_LeituraX(), 1);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"EncerraDocumento", "EmiteLeituraX"}));
    EXPECT_EQ(Flag("Gerencial"), "0");
    EXPECT_EQ(impressora->Relatorios().GerenciaisFechados().size(), 2u);

    // A report that cannot open is not marked open.
    impressora->DefineGerencial(0, std::nullopt);
    EXPECT_EQ(Mavro_RelatorioGerencial("SEM SLOT"), 0);
    // The flag was already "0" after the X reading, and a failed opening must leave it so;
    // otherwise the next command would try to close a report that does not exist.
    EXPECT_EQ(Flag("Gerencial"), "0");
    EXPECT_TRUE(impressora->Erros().empty());
}

// The last reduction is found through CRZ, so a counter of 12 leads to DataReducao[12] and
// HoraReducao[12]. The buffers start as "x" to tell an emptied output from one never written.
TEST_F(Leituras, DataEHoraDaUltimaReducao) {
    CarregaComRelatorios();
    impressora->DefineInteiro("CRZ", 12);
    impressora->DefineData("DataReducao[12]", {15, 1, 2010});
    char data[64] = "x", hora[64] = "x";
    // The time of that reduction is missing: the date is there already.
    EXPECT_EQ(Mavro_DataHoraReducao(data, hora), 0);
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"LeInteiro", "NomeInteiro=\"CRZ\""},
                                                {"LeData", "NomeData=\"DataReducao[12]\""},
                                                {"LeHora", "NomeHora=\"HoraReducao[12]\""}}));
    EXPECT_STREQ(data, "150110");
    EXPECT_STREQ(hora, "");
    // RETORNO.TXT also holds just the part that was read, the date, with no separator for the
    // missing time.
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), "150110\r\n");

    impressora->DefineHora("HoraReducao[12]", {22, 0, 4});
    EXPECT_EQ(Mavro_DataHoraReducao(data, hora), 1);
    EXPECT_STREQ(data, "150110");
    EXPECT_STREQ(hora, "220004");

    // After another export's output, a failed counter read hands on nothing.
    char anterior[64];
    // Leaves another export's text behind as its answer, which the failing call below must not
    // hand on.
    EXPECT_EQ(Mavro_ExecutaLeitura("LeInteiro", "NomeInteiro=\"COO\"", anterior), 1);
    impressora->Forca(sim::ErroKOV(8000, "ErroCMD", "CRZ"));
    EXPECT_EQ(Mavro_DataHoraReducao(data, hora), 0);
    EXPECT_STREQ(data, "");
    EXPECT_STREQ(hora, "");
}

// Date and time are cut from the captured fiscal memory reading, whose full text is also kept in
// LEITMF.TXT. A reading without them still counts as success with empty outputs; a failed capture
// does not.
TEST_F(Leituras, DataEHoraDoSoftwareBasico) {
    CarregaComRelatorios();
    const suporte::ImagemImpressao mf = suporte::ImagemDeTeste("leitura_mf");
    impressora->ComRelatorios([&](sim::RelatoriosKOV& r) { r.DefineImagem(sim::ImagemKOV::MemoriaFiscal, mf.imagem); });
    char data[64] = "x", hora[64] = "x";
    EXPECT_EQ(Mavro_DataHoraSoftwareBasico(data, hora), 1);
    EXPECT_STREQ(data, "151226");
    EXPECT_STREQ(hora, "143000");
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\LEITMF.TXT"), mf.texto);

    // A reading without the section: empty outputs, not an earlier export's.
    impressora->ComRelatorios([&](sim::RelatoriosKOV& r) {
        r.DefineImagem(sim::ImagemKOV::MemoriaFiscal, suporte::ImagemDeTeste("leitura_x").imagem);
    });
    char anterior[64];
    EXPECT_EQ(Mavro_ExecutaLeitura("LeInteiro", "NomeInteiro=\"COO\"", anterior), 1);
    EXPECT_EQ(Mavro_DataHoraSoftwareBasico(data, hora), 1);
    EXPECT_STREQ(data, "");
    EXPECT_STREQ(hora, "");

    // A capture that fails leaves the host's buffers alone, and no file.
    std::strcpy(data, "intacta");
    impressora->Roteiro({{"EmiteLeituraMF", sim::NormalKOV()}, {"LeImpressao", sim::ErroKOV(8050, "a", "b")}});
    EXPECT_EQ(Mavro_DataHoraSoftwareBasico(data, hora), 0);
    EXPECT_STREQ(data, "intacta");
    // The first call wrote this file, so its absence shows that an older reading does not survive
    // a failed capture.
    EXPECT_FALSE(amb.Existe("C:\\pdv\\LEITMF.TXT"));

    // In this other printer family the export is not implemented: it returns 0, puts its own name
    // in the status and leaves the buffers as they were.
    mavro::teste::SelecionaFamilia(1);
    EXPECT_EQ(Mavro_DataHoraSoftwareBasico(data, hora), 0);
    EXPECT_EQ(suporte::StatusImpressora().second, "Nao Implementado: Mavro_DataHoraSoftwareBasico");
    EXPECT_STREQ(data, "intacta");
}

// Every reading and report of the command-language printers has its member.
TEST_F(Leituras, NenhumaLeituraOuRelatorioSemMembro) {
    CarregaComRelatorios({{"Sistema", "CorrigeRelogioZ", "0"}});
    amb.EscreveArquivo("C:\\pdv\\IMPR.TXT", "x");
    char a[64], b[64];
    // Order matters, as all rows share one printer: the report is opened, written and closed in
    // turn, and the closing of the port comes last because the others need it open.
    const std::pair<const char*, std::function<int32_t()>> exportacoes[] = {
        {"Mavro_LeituraX", [] { return Mavro_LeituraX(); }},
        {"Mavro_LeituraXSerial", [] { return Mavro_LeituraXSerial(); }},
        {"Mavro_ReducaoZ", [] { return Mavro_ReducaoZ("", ""); }},
        {"Mavro_AbreRelatorioGerencial", [] { return Mavro_AbreRelatorioGerencial(); }},
        {"Mavro_RelatorioGerencial", [] { return Mavro_RelatorioGerencial("x"); }},
        {"Mavro_FechaRelatorioGerencial", [] { return Mavro_FechaRelatorioGerencial(); }},
        {"Mavro_LeituraMemoriaFiscalData", [] { return Mavro_LeituraMemoriaFiscalData("1", "2", ""); }},
        {"Mavro_LeituraMemoriaFiscalReducao", [] { return Mavro_LeituraMemoriaFiscalReducao("1", "2", ""); }},
        {"Mavro_LeituraMemoriaFiscalSerialData", [] { return Mavro_LeituraMemoriaFiscalSerialData("1", "2", ""); }},
        {"Mavro_LeituraMemoriaFiscalSerialReducao",
         [] { return Mavro_LeituraMemoriaFiscalSerialReducao("1", "2", ""); }},
        {"Mavro_DataHoraSoftwareBasico", [&] { return Mavro_DataHoraSoftwareBasico(a, b); }},
        {"Mavro_DataHoraReducao", [&] { return Mavro_DataHoraReducao(a, b); }},
        {"Mavro_FormatoDadosMFD", [] { return Mavro_FormatoDadosMFD("IMPR.TXT", "X.TXT", "0", "", "", "", ""); }},
        {"Mavro_FechaPortaSerial", [] { return Mavro_FechaPortaSerial(); }},
    };
    for (const auto& e : exportacoes) {
        SCOPED_TRACE(e.first);
        EXPECT_EQ(e.second(), 1) << suporte::StatusImpressora().second;
    }
}

}  // namespace
