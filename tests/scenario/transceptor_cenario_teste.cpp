// The command-language transceiver driven through the exports, as a host
// drives it, against the simulated printer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <cstring>

#include "command_language/documento.h"
#include "command_language/registradores.h"
#include "command_language/transceptor.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/support/status.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/cts.h"

namespace {

using suporte::ChaveIni;
using Transceptor = suporte::CenarioKOV;
using sim::PacoteKOV;
// Serves both as the argument and inside the expected packets, so those comparisons also prove
// that the parameter text goes out unchanged.
const char kData[] = "NomeData=\"Data\"";

// Each case loads the library with another stored number and sends one command. With no override,
// or with text that is not a number, the packet is number 2; 41 gives 42, and 255 wraps to 1, not
// to 0 or 256.
TEST_F(Transceptor, NumeroDoPacoteVemDoArquivoEFicaNele) {
    struct Caso {
        const char* guardado;
        const char* esperado;
    } casos[] = {{nullptr, "2"}, {"255", "1"}, {"abc", "2"}, {"41", "42"}};
    for (const Caso& c : casos) {
        std::vector<ChaveIni> trocas;
        if (c.guardado) trocas.push_back({"Flags", "NumPkt", c.guardado});
        Carrega(trocas);
        // The next check compares the whole packet list, so packets from the previous case must go
        // first.
        impressora->LimpaPacotes();
        EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1);
        ASSERT_EQ(Brutos(), std::vector<std::string>{PacoteKOV(std::stoi(c.esperado), "LeData", kData)});
        // The file keeps the number just used, not the next one to use: after packet 42 it reads
        // 42.
        EXPECT_EQ(Flag("NumPkt"), c.esperado);
    }
}

// Runs one command against each kind of answer. An error reported by the printer sets ST2 to 1 and
// joins its two values with " - " as the message; a broken or absent answer gives code -1 and
// leaves ST2 at 0.
TEST_F(Transceptor, RespostasEStatus) {
    struct Caso {
        const char* descricao;
        sim::RespostaRoteiroKOV resposta;
        std::optional<sim::Comportamento> comportamento;
        int32_t resultado, codigo;
        std::string mensagem;
        int st2;
    } casos[] = {
        {"sucesso", sim::OkKOV(), std::nullopt, 1, 0, "", 0},
        {"erro com dois valores", sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada"), std::nullopt, 0,
         8005, "ErroCMD - Aliquota nao programada", 1},
        {"status que nao e numero", sim::ResultadoKOV{"E1", "NomeErro=\"A\" Circunstancia=\"B\""}, std::nullopt,
         0, 9999, "A - B", 1},
        {"status vazio", sim::ResultadoKOV{"", ""}, std::nullopt, 0, 9999, " - ", 1},
        {"em pedacos", sim::OkKOV(), sim::Comportamento::EmPedacos(2, 3), 1, 0, "", 0},
        {"com bytes depois da chave", sim::OkKOV(), sim::Comportamento::ComSobra("xx"), 0, -1,
         "Falha de comunica\xE7\xE3o", 0},
        {"lixo", sim::OkKOV(), sim::Comportamento::Lixo("\x01\x02zz"), 0, -1, "Falha de comunica\xE7\xE3o", 0},
        {"silencio", sim::OkKOV(), sim::Comportamento::Silencio(), 0, -1, "Falha de comunica\xE7\xE3o", 0},
    };
    // Loaded once for the whole table, so every case also starts from what the previous one left
    // behind, failures included.
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // No case expects 9 in these fields, so one that the call failed to write would show up
        // below.
        mavro::Estado().ST1 = mavro::Estado().ST2 = mavro::Estado().ACK = 9;
        impressora->Forca(c.resposta, c.comportamento);
        EXPECT_EQ(Mavro_ExecutaComando("ImprimeTexto", "TextoLivre=\"x\""), c.resultado);
        // A status that is not a number becomes 9999: "E1" with the values A and B gives 9999 and
        // "A - B". An empty status with no data gives 9999 too, and only the separator is left of
        // the message.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(c.codigo, c.mensagem));
        // ACK is 6 even when the printer stayed silent, so it can't be used to tell whether an
        // answer came. The result and the error code do that.
        EXPECT_EQ(mavro::Estado().ACK, 6);
        EXPECT_EQ(mavro::Estado().ST1, 0);
        EXPECT_EQ(mavro::Estado().ST2, c.st2);
        EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido) << "the port is released";
        EXPECT_FALSE(mavro::Estado().Ocupado);
    }
}

// Readings by register number: 6 reads COO, 3 reads GT and 102 reads Modelo. The caller gets the
// bare value, without the field name or quotes, and money comes as plain digits with no separator.
TEST_F(Transceptor, LeiturasDecodificadas) {
    Carrega();
    impressora->DefineInteiro("COO", 1234);
    impressora->DefineMoeda("GT", 123456);
    impressora->DefineTexto("Modelo", "MAVRO KOV");
    std::string saida;
    EXPECT_EQ(mavro::LeRegistrador(saida, 6), 1);
    EXPECT_EQ(saida, "1234");
    EXPECT_EQ(mavro::LeRegistrador(saida, 3), 1);
    EXPECT_EQ(saida, "123456");
    EXPECT_EQ(mavro::LeRegistrador(saida, 102), 1);
    EXPECT_EQ(saida, "MAVRO KOV");
    // The third reading of a fresh load is packet 4, as numbering starts at 2. The closing 29 is
    // the length of what stands between the opening brace and that number: 2 for "4;", 8 for
    // "LeTexto;" and 19 for the parameter with its semicolon.
    EXPECT_EQ(Brutos().back(), "{4;LeTexto;NomeTexto=\"Modelo\";29}");
    // A forced answer takes the place of the register's value for the next command. The string
    // still holds "MAVRO KOV" here, so the empty result proves that it was cleared.
    impressora->Forca(sim::ErroKOV(8000, "ErroCMD", "Registrador inexistente"));
    EXPECT_EQ(mavro::LeRegistrador(saida, 6), 0);
    EXPECT_EQ(saida, "") << "a failed read leaves no stale value";

    char dados[256];
    impressora->Forca(sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada"));
    EXPECT_EQ(Mavro_ExecutaLeitura("LeAliquota", "CodAliquotaProgramavel=9", dados), 0);
    // This export hands back the data part as the printer sent it, names and quotes included,
    // unlike the status message, which joins only the two values.
    EXPECT_STREQ(dados, "NomeErro=\"ErroCMD\" Circunstancia=\"Aliquota nao programada\"")
        << "the data part comes back even after an error";
    // The return file is written after a failed reading as well, with the same text as the buffer
    // plus a line end.
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), std::string(dados) + "\r\n");
    impressora->Forca(sim::OkKOV());
    EXPECT_EQ(Mavro_ExecutaLeitura("LeData", "NomeData=\"Data\"", dados), 1);
    // The buffer held the error text until now, so a successful answer without data must overwrite
    // it with an empty string.
    EXPECT_STREQ(dados, "");
    EXPECT_EQ(mavro::Estado().Resposta, "") << "an empty reading decodes to nothing";
}

// A packet longer than 255 bytes is written in two parts, and the printer must still receive it as
// one packet with the right length.
TEST_F(Transceptor, PacoteLongoVaiEmDuasEscritas) {
    Carrega();
    const std::string texto(300, 'a');
    EXPECT_EQ(Mavro_ExecutaComando("ImprimeTexto", ("TextoLivre=\"" + texto + "\"").c_str()), 1);
    ASSERT_EQ(impressora->NumeroPacotes(), 1u);
    EXPECT_TRUE(impressora->Pacotes()[0].tamanhoCerto);
    // The second write failing shows where the first one ended.
    dispositivo.LimpaRecebido();
    // Only the second write of the next command fails, so the device keeps just the first part and
    // no complete packet.
    plat::teste::FalhaNaChamada(plat::teste::Chamada::EscreveSerial, 2);
    EXPECT_EQ(Mavro_ExecutaComando("ImprimeTexto", ("TextoLivre=\"" + texto + "\"").c_str()), 0);
    ASSERT_TRUE(dispositivo.AguardaRecebido(255, 2000));
    // The wait above can show only that at least 255 bytes came; this check rules out any beyond
    // them.
    EXPECT_EQ(dispositivo.Recebido().size(), 255u);
    EXPECT_EQ(suporte::StatusImpressora().first, -1);
}

// The wait depends on the command and, for LeTexto, on the text asked for. The configured 40
// seconds apply to EmiteReducaoZ, EmiteLeituraMF, LeImpressao and the CMC7 text, while LeData
// keeps 5 and EmiteLeituraFitaDetalhe keeps 60.
TEST_F(Transceptor, TempoLimitePorComandoNoRelogioFalso) {
    // The limits in the table add up to 225 seconds, which the fake clock lets pass without a real
    // wait of that length.
    Carrega({{"Sistema", "TimeOutRedZ", "40"}}, 1000);
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    struct Caso {
        const char* comando;
        const char* parametros;
        int segundos;
    } casos[] = {{"LeData", "", 5},
                 {"EmiteReducaoZ", "", 40},
                 {"EmiteLeituraMF", "", 40},
                 {"EmiteLeituraFitaDetalhe", "", 60},
                 {"LeImpressao", "", 40},
                 {"LeTexto", "NomeTexto=\"CMC7Documento\"", 40}};
    for (const Caso& c : casos) {
        std::int64_t antes = plat::MonotonicoMs();
        EXPECT_EQ(Mavro_ExecutaComando(c.comando, c.parametros), 0) << c.comando;
        std::int64_t passou = plat::MonotonicoMs() - antes;
        EXPECT_GE(passou, c.segundos * 1000) << c.comando;
        // The three seconds of slack allow for clock steps yet keep the limits apart: LeData must
        // end from 5000 to 7999 ms, and a 40 second command can't pass as a 60 second one.
        EXPECT_LT(passou, c.segundos * 1000 + 3000) << c.comando;
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string("Falha de comunica\xE7\xE3o")));
    }
}

TEST_F(Transceptor, PortaQueNaoAbre) {
    Carrega({{"Sistema", "Porta", "COM97"}, {"Sistema", "Homologar", "1"}});
    // A port that can't be opened returns its own code, -5, where the other failures of this
    // export return 0.
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), -5);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-5, std::string("Erro Abertura Porta Serial")));
    EXPECT_EQ(Flag("NumPkt"), "2") << "the number is used up before the open";
    // Packs three fields into one number: 600 means ACK 6, ST1 0 and ST2 0, the same values as
    // after a communication failure.
    EXPECT_EQ(mavro::Estado().ACK * 100 + mavro::Estado().ST1 * 10 + mavro::Estado().ST2, 600);
    EXPECT_FALSE(mavro::Estado().Ocupado);
}

TEST_F(Transceptor, CtsAusenteEPresente) {
    Carrega({{"Sistema", "ChecaCTS", "1"}});
    suporte::LinhasModemSimuladas linhas;
    // Only the last argument changes between the two calls: false holds the command back, true
    // lets it through.
    linhas.Define("\\\\.\\COM5", true, false);
    std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 0);
    // The line is given at least two seconds to come up before the call fails.
    EXPECT_GE(plat::MonotonicoMs() - antes, 2000);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string("Falha de comunica\xE7\xE3o(CTS)")));
    // The check comes before the write, so the printer has seen nothing and the command can't have
    // been carried out.
    EXPECT_EQ(impressora->NumeroPacotes(), 0u);
    linhas.Define("\\\\.\\COM5", true, true);
    // Sent without a new load, which shows that the earlier failure leaves nothing that blocks the
    // next command.
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1);
}

TEST_F(Transceptor, RespostaAtrasadaNaoServeAoProximoComando) {
    Carrega({}, 1000);
    // The port held open, so the late answer does reach the library.
    mavro::Estado().PortaMantida = true;
    ASSERT_TRUE(mavro::AbrePorta(1));
    // The delay outlasts the time-out on the fast clock, so this call fails while its answer, 111,
    // is still on the way.
    impressora->Forca(sim::OkKOV("ValorInteiro=111"), sim::Comportamento::Atraso(300));
    EXPECT_EQ(Mavro_ExecutaComando("LeInteiro", "NomeInteiro=\"COO\""), 0);
    EXPECT_EQ(suporte::StatusImpressora().first, -1);
    // Now a clock that runs about as fast as the real one, so the late answer
    // arrives while the next command waits.
    Relogio(5);
    // A value other than 111 makes a mix-up visible: if the late answer were accepted here, the
    // reading would be 111, not 222.
    impressora->DefineInteiro("CRZ", 222);
    EXPECT_EQ(Mavro_ExecutaComando("LeInteiro", "NomeInteiro=\"CRZ\""), 1);
    EXPECT_EQ(mavro::Estado().Resposta, "222");
    mavro::Estado().PortaMantida = false;
    mavro::FechaPorta(1);
}

// The two pieces of the late answer would form a complete one, "{2;0;;5}", if joined. The retry is
// packet 3, so it must pass over the rest of answer 2 and take the one that carries its own
// number.
TEST_F(Transceptor, RestoDeRespostaAtrasadaNaoEhTomadoPeloProximoComando) {
    Carrega({}, 1000);
    // The first sale's answer stops short: the time-out ends it.
    impressora->Forca(sim::BrutaKOV("{2;0;"));
    EXPECT_EQ(Mavro_VendeItem("1", "ARROZ", "T1", "I", "1", 2, "100", "$", "0"), 0);
    EXPECT_EQ(suporte::StatusImpressora().first, -1);
    // Its rest comes only during the retry, after the input was flushed, and
    // before the retry's own answer.
    Relogio(20);
    // The piece size of 3 matches the length of ";5}", so the old rest arrives alone and the
    // retry's own answer follows after a pause.
    impressora->Forca(sim::BrutaKOV(";5}" + sim::RespostaKOV("3", "0", "")), sim::Comportamento::EmPedacos(3, 30));
    EXPECT_EQ(Mavro_VendeItem("1", "ARROZ", "T1", "I", "1", 2, "100", "$", "0"), 1);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
    // One packet per call: the library doesn't repeat a sale by itself after a time-out, which
    // might register the item twice.
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"VendeItem", "VendeItem"}));
}

// The bound on an answer lies between the two sizes tried: 100 KiB is refused with code -21, 60
// KiB is read in full.
TEST_F(Transceptor, RespostaLongaDemaisTemStatusProprio) {
    Carrega();
    // Far above any answer, yet taken whole it would be "complete".
    const std::string texto(100 * 1024, 'a');
    impressora->DefineTexto("Cliche", texto);
    EXPECT_EQ(Mavro_ExecutaComando("LeTexto", "NomeTexto=\"Cliche\""), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-21, std::string("Resposta longa demais")));
    // This early end must also clear the busy flag and release the port, or later calls would be
    // turned away.
    EXPECT_FALSE(mavro::Estado().Ocupado);
    EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido);

    // A long piece within the bound is taken whole, and the next command works.
    impressora->DefineTexto("Cliche", texto.substr(0, 60 * 1024));
    EXPECT_EQ(Mavro_ExecutaComando("LeTexto", "NomeTexto=\"Cliche\""), 1);
    EXPECT_EQ(mavro::Estado().Resposta, texto.substr(0, 60 * 1024));
}

TEST_F(Transceptor, DesligamentoNoMeioDaResposta) {
    Carrega();
    // The device goes away after the first 4 bytes of the answer, so the library has a beginning
    // but no end.
    impressora->Forca(sim::OkKOV("ValorInteiro=1234"), sim::Comportamento::DesligaApos(4));
    EXPECT_EQ(Mavro_ExecutaComando("LeInteiro", "NomeInteiro=\"COO\""), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string("Falha de comunica\xE7\xE3o")));
    // The handle is given up even though the device behind it is gone; the next call depends on
    // that to open the port anew.
    EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido);
    dispositivo.Recupera();
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1) << "the next call works";
}

TEST_F(Transceptor, PortaMantidaFicaAberta) {
    Carrega();
    mavro::Estado().PortaMantida = true;
    ASSERT_TRUE(mavro::AbrePorta(1));
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1);
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1);
    EXPECT_NE(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido);
    // The single opening is the explicit one above: neither command opens the port again, nor
    // closes it afterwards.
    EXPECT_EQ(dispositivo.Aberturas(), 1);
    mavro::Estado().PortaMantida = false;
    mavro::FechaPorta(1);
}

// Setting the busy flag by hand stands for a call made while another is running. A pending report
// close and the monthly reading are both switched on, to show that the refusal comes before either
// of them.
TEST_F(Transceptor, ChamadaAninhadaNaoEnviaNemGrava) {
    Carrega({{"Flags", "Gerencial", "1"}, {"Sistema", "LMFAutomatico", "1"}});
    // Comparing the whole file covers the packet number as well, so a refused call doesn't use one
    // up.
    const std::string antes = amb.LeArquivo(kIni);
    mavro::Estado().Ocupado = true;
    // A code left from before must be replaced by -20, so that the caller learns why this call
    // failed.
    mavro::Estado().CodigoErro = 42;
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 0);
    mavro::Estado().Ocupado = false;
    EXPECT_EQ(impressora->NumeroPacotes(), 0u);
    EXPECT_EQ(amb.LeArquivo(kIni), antes);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-20, std::string("Biblioteca ocupada com outra chamada")));
}

// With a management report marked open, the first command that isn't a reading closes it before
// being sent itself.
TEST_F(Transceptor, FechamentoAutomaticoDoGerencial) {
    Carrega({{"Flags", "Gerencial", "1"}});
    EXPECT_EQ(Mavro_ExecutaComando("LeData", "NomeData=\"Data\""), 1);
    EXPECT_EQ(Comandos(), std::vector<std::string>{"LeData"}) << "readings pass without the close";
    Mavro_ProgramaOperador("Jo\"ao");
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 1);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"LeData", "EncerraDocumento", "AbreCupomFiscal"}));
    // A quote inside a value would end it early, so it travels as the four characters \x22.
    EXPECT_EQ(impressora->Pacotes()[1].parametros, "Operador=\"Jo\\x22ao\"");
    EXPECT_EQ(Flag("Gerencial"), "0");

    // Without an answer the caller's command is not sent and the file keeps
    // the flag for the next load.
    Carrega({{"Flags", "Gerencial", "1"}, {"Sistema", "EspacamentoDocumentos", "7"}});
    impressora->LimpaPacotes();
    // Two silent answers are queued, one for the close and one for the paper feed that is still
    // tried after it.
    impressora->Forca(sim::OkKOV(), sim::Comportamento::Silencio());
    impressora->Forca(sim::OkKOV(), sim::Comportamento::Silencio());
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 0);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"EncerraDocumento", "AvancaPapel"}));
    // Each line of spacing is 30 units of feed, so 7 lines give 210.
    EXPECT_EQ(impressora->Pacotes()[1].parametros, "Avanco=210");
    EXPECT_EQ(Flag("Gerencial"), "1");
    // The copy in memory is already cleared while the file still says 1, so the two differ until
    // the next load.
    EXPECT_EQ(mavro::Configuracao().Gerencial, 0);
}

// The first command of a load that isn't a reading triggers last month's report. The printer is
// asked for its date, then for an open document, then for the report, and only then gets the
// caller's command.
TEST_F(Transceptor, LeituraMensalAutomatica) {
    Carrega({{"Sistema", "LMFAutomatico", "1"}});
    impressora->DefineData("Data", {15, 1, 2010});
    impressora->DefineInteiro("TipoDocEmEmissao", 0);
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1);
    EXPECT_EQ(Comandos(), std::vector<std::string>{"LeData"}) << "not before readings";
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 1);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"LeData", "LeInteiro", "EmiteLeituraMF", "AbreCupomFiscal"}));
    // January is the telling case: from 15/01/2010 the previous month is December of the year
    // before, with its full range of days.
    EXPECT_EQ(impressora->Pacotes()[2].parametros,
              "LeituraSimplificada=false DataInicial=#01/12/2009# DataFinal=#31/12/2009#");
    EXPECT_EQ(Flag("LMFAUT_UltimaData"), "12/2009");
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 1);
    EXPECT_EQ(Comandos(), std::vector<std::string>{"AbreCupomFiscal"}) << "once per load";

    // The month survives a reload: only the date is read again.
    mavro::FinalizaBiblioteca();
    Carrega({{"Sistema", "LMFAutomatico", "1"}, {"Flags", "LMFAUT_UltimaData", "12/2009"}});
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 1);
    // The stored 12/2009 equals the month due, so the check stops after the date and doesn't ask
    // about an open document.
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"LeData", "AbreCupomFiscal"}));
}

// An open document puts the report off without blocking the command, and the next call checks
// again. A failed report does block the command, but it counts as this load's attempt, so the call
// after it goes straight through.
TEST_F(Transceptor, LeituraMensalComDocumentoAbertoOuFalha) {
    Carrega({{"Sistema", "LMFAutomatico", "1"}});
    impressora->DefineData("Data", {15, 6, 2026});
    impressora->DefineInteiro("TipoDocEmEmissao", 1);
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 1);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"LeData", "LeInteiro", "AbreCupomFiscal"}));
    impressora->LimpaPacotes();
    impressora->DefineInteiro("TipoDocEmEmissao", 0);
    // A handler tied to the command is needed because a forced answer would go to the next command
    // sent, here LeData.
    impressora->DefineTratador("EmiteLeituraMF", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) {
        return sim::ErroKOV(8089, "ErroCMD", "Sem dados no periodo");
    });
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 0);
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"LeData", "LeInteiro", "EmiteLeituraMF"}));
    EXPECT_EQ(Flag("LMFAUT_UltimaData"), "<ausente>") << "8089 does not store the month";
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 1);
    EXPECT_EQ(Comandos(), std::vector<std::string>{"AbreCupomFiscal"});
}

TEST_F(Transceptor, FechamentoDeDocumento) {
    Carrega({{"Sistema", "ModeloImp", "MAVRO_TR4100KV"},
             {"Sistema", "HabilitaCorte", "1"},
             {"Sistema", "EspacamentoDocumentos", "2"},
             {"Sistema", "IdAplicativo", "PDV \"X\""}});
    Mavro_ProgramaOperador("ANA");
    // The first line is the consumer's id and the second the name; the blank lines after them add
    // nothing to the packet.
    amb.EscreveArquivo("C:\\pdv\\ID.TXT", "123\r\nMARIA \"M\"\r\n\r\n");
    std::int64_t antes = plat::MonotonicoMs();
    // The closing text and the application name share one packet, joined by a line break written
    // as \n, with quotes as \x22. The spacing of 2 lines becomes a feed of 60.
    EXPECT_EQ(mavro::FechaDocumento(true, "OBRIGADO"), 1);
    EXPECT_GE(plat::MonotonicoMs() - antes, 500) << "the cutter waits half a second";
    EXPECT_EQ(Brutos(),
              (std::vector<std::string>{
                  PacoteKOV(2, "ImprimeTexto", "TextoLivre=\"OBRIGADO\\nAplicativo:PDV \\x22X\\x22\""),
                  PacoteKOV(3, "IdentificaConsumidor", "IdConsumidor=\"123\" NomeConsumidor=\"MARIA \\x22M\\x22\""),
                  PacoteKOV(4, "EncerraDocumento", "Operador=\"ANA\""),
                  PacoteKOV(5, "AvancaPapel", "Avanco=60"),
                  PacoteKOV(6, "CortaPapel", "TipoCorte=0"),
              }));
    // The file is used up by the document, so the next one doesn't carry the same consumer.
    EXPECT_FALSE(amb.Existe("C:\\pdv\\ID.TXT"));
}

TEST_F(Transceptor, ExportacoesDaLinguagem) {
    Carrega({{"Sistema", "ModeloImp", "MAVRO_720"}});
    EXPECT_EQ(Mavro_ExecutaComando("AbreGaveta", ""), 1) << "whatever the family";
    EXPECT_EQ(Comandos(), std::vector<std::string>{"AbreGaveta"});

    // Zero lines sends no feed and 9 sends no cut, so the first case sends nothing and still
    // returns 1. Both cases with a cut must take at least 500 ms.
    struct Caso {
        int linhas, corte;
        std::vector<std::string> enviados;
        int esperaMs;
    } casos[] = {{0, 9, {}, 0},
                 {3, 9, {"AvancaPapel Avanco=90"}, 0},
                 {0, 1, {"CortaPapel TipoCorte=1"}, 500},
                 {2, 0, {"AvancaPapel Avanco=60", "CortaPapel TipoCorte=0"}, 500}};
    for (const Caso& c : casos) {
        impressora->LimpaPacotes();
        std::int64_t antes = plat::MonotonicoMs();
        EXPECT_EQ(Mavro_AvancaCorta(c.linhas, c.corte), 1);
        EXPECT_GE(plat::MonotonicoMs() - antes, c.esperaMs);
        std::vector<std::string> enviados;
        for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes())
            enviados.push_back(p.comando + " " + p.parametros);
        EXPECT_EQ(enviados, c.enviados) << c.linhas << "/" << c.corte;
    }
    // The error answers only the feed; the cut then succeeds, and the call returns 1.
    impressora->Forca(sim::ErroKOV(1, "a", "b"));
    EXPECT_EQ(Mavro_AvancaCorta(2, 0), 1) << "the cut is sent after a failed feed and its result counts";

    // A feed beyond a signed 32-bit count is refused, and nothing is sent.
    for (int32_t linhas : {71582789, 100000000, 2147483647}) {
        impressora->LimpaPacotes();
        // Cleared on each pass so that the -2 can only come from the call under test.
        mavro::Estado().CodigoErro = 0;
        EXPECT_EQ(Mavro_AvancaCorta(linhas, 0), 0) << linhas;
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido"))) << linhas;
        EXPECT_TRUE(Comandos().empty()) << linhas;
    }
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_AvancaCorta(71582788, 9), 1) << "the largest feed that fits";
    EXPECT_EQ(impressora->Pacotes().at(0).parametros, "Avanco=2147483640");

    int32_t estado = 9;
    // Spaces around the name are ignored but letter case is not: the lower-case name counts as
    // unknown and gives 0, as an empty one does.
    for (auto [texto, numero] : {std::pair{"  ESTADO_PAGAMENTO  ", 8}, {"ESTADO_TOTALIZANDO", 8},
                                 {"ESTADO_GERENCIAL", 4}, {"ESTADO_VINCULADO", 2}, {"ESTADO_VENDA_NFISCAL", 1},
                                 {"estado_gerencial", 0}, {"", 0}}) {
        impressora->DefineTexto("NomeEstadoFiscal", texto);
        EXPECT_EQ(Mavro_StatusEstendidoMFD(&estado), 1);
        EXPECT_EQ(estado, numero) << texto;
    }
    EXPECT_EQ(mavro::Estado().Resposta, "");
    impressora->DefineTexto("NomeEstadoFiscal", " ESTADO_PAGAMENTO ");
    Mavro_StatusEstendidoMFD(&estado);
    EXPECT_EQ(mavro::Estado().Resposta, "ESTADO_PAGAMENTO");
    impressora->Forca(sim::OkKOV(), sim::Comportamento::Silencio());
    EXPECT_EQ(Mavro_StatusEstendidoMFD(&estado), 0);
    // The last good reading left 8 here, so a failed call does write the output and doesn't leave
    // the old state in it.
    EXPECT_EQ(estado, 0);
}

TEST_F(Transceptor, CodigoNacionalDeIdentificacao) {
    Carrega();
    char codigo[32] = "intocado";
    impressora->DefineTexto("VersaoSW", "01.00.08");
    // The model is given in lower case and its code is still found.
    impressora->DefineTexto("Modelo", "mavro kov");
    EXPECT_EQ(Mavro_LeCodigoNacionalIdentificacaoECF(codigo), 1);
    EXPECT_STREQ(codigo, "900101");
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), "900101\r\n");

    impressora->DefineTexto("Modelo", "R7");
    EXPECT_EQ(Mavro_LeCodigoNacionalIdentificacaoECF(codigo), 0);
    // An unknown model empties the buffer, whereas the failed communication below leaves it
    // untouched. Callers can't treat the two failures alike.
    EXPECT_STREQ(codigo, "");
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-12, std::string("Modelo nao cadastrado")));

    std::strcpy(codigo, "intocado");
    impressora->Forca(sim::OkKOV(), sim::Comportamento::Silencio());
    EXPECT_EQ(Mavro_LeCodigoNacionalIdentificacaoECF(codigo), 0);
    EXPECT_STREQ(codigo, "intocado");
    // The return file is written in this case too, holding just an empty line.
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), "\r\n");
}

// The transformed number must differ from the original and turn back into it through the second
// export, which works on the text alone.
TEST_F(Transceptor, NumeroDeSerieTransformado) {
    Carrega();
    impressora->DefineTexto("NumeroSerieECF", "BE091234567890");
    char cifrado[64] = "", claro[64] = "";
    EXPECT_EQ(Mavro_NumeroSerieCriptografado(cifrado), 1);
    EXPECT_STRNE(cifrado, "BE091234567890");
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), std::string(cifrado) + "\r\n");
    EXPECT_EQ(Mavro_NumeroSerieDescriptografado(cifrado, claro), 1);
    EXPECT_STREQ(claro, "BE091234567890");

    std::strcpy(cifrado, "intocado");
    mavro::Estado().Retorno = "anterior";
    impressora->Forca(sim::OkKOV(), sim::Comportamento::Silencio());
    EXPECT_EQ(Mavro_NumeroSerieCriptografado(cifrado), 0);
    EXPECT_STREQ(cifrado, "intocado");
    // Here a failed reading leaves both the caller's buffer and the library's last return value as
    // they were.
    EXPECT_EQ(mavro::Estado().Retorno, "anterior");
}

TEST_F(Transceptor, VelocidadeEGerencialPelaExportacao) {
    Carrega();
    EXPECT_EQ(Mavro_ProgramaBaudRate("38400"), 1);
    EXPECT_EQ(Brutos().back(), PacoteKOV(2, "EscreveInteiro", "NomeInteiro=\"BaudRate\" ValorInteiro=38400"));
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "BAUD", ""), "38400");
    EXPECT_EQ(mavro::Portas().slot[1].BaudPorta, "115200") << "the slot keeps its speed until the keys are read";
    impressora->Forca(sim::ErroKOV(8000, "a", "b"));
    EXPECT_EQ(Mavro_ProgramaBaudRate("9600"), 0);
    // A speed the printer refused isn't stored; otherwise the next load would open the port at a
    // speed the printer doesn't use.
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "BAUD", ""), "38400");

    EXPECT_EQ(Mavro_RelatorioGerencial("linha"), 1);
    EXPECT_EQ(Flag("Gerencial"), "1") << "the report stays open";
    // The flag is 1 from the report before, so the 0 below shows that a failure clears it and
    // doesn't merely leave it unset.
    impressora->Forca(sim::ErroKOV(8000, "ErroCMD", "Registrador inexistente: TipoDocEmEmissao"));
    EXPECT_EQ(Mavro_RelatorioGerencial("linha"), 0);
    EXPECT_EQ(Flag("Gerencial"), "0") << "a report that did not open is not marked open";
    EXPECT_EQ(suporte::StatusImpressora().second, "ErroCMD - Registrador inexistente: TipoDocEmEmissao");
}

}  // namespace
