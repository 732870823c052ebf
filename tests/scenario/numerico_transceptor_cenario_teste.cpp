// The numeric-code transceiver driven through the exports, as a host drives
// it, against the simulated numeric-code printer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "frame/estado.h"
#include "frame/porta.h"
#include "legacy/numeric_code/transceptor_720.h"
#include "mavro.h"
#include "tests/support/cenario_numerico.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;
using Transceptor720 = suporte::CenarioNumerico;
using sim::RespostaConsultaNumerica;
using sim::RespostaOrdemNumerica;

// Commands go out either through the public exports or straight through MAVRO720_EnviaComando,
// while the simulated printer is forced to a given reply or behaviour. The tests then compare the
// result, the pair of code and message, and the fields of Estado(). Many of them first plant
// marker values there, such as 77, 44 or "antes", to tell a field the exchange wrote from one it
// left alone. Cases of one table share a single Carrega, so a marker has to be planted again
// before each command.
const std::string kFalha = "Falha de comunica\xE7\xE3o";
// A reply is STX, a mark, a body and ETX. For an order the body is six characters whose last two
// are the code, so STX "-000033" ETX refuses with code 33.
const std::string STX = "\x02", ETX = "\x03";

TEST_F(Transceptor720, QuadroELinhaFixos) {
    Carrega("MAVRO_720", {{"Sistema", "BAUD", "115200"}});
    EXPECT_EQ(Mavro_LeituraX(), 1);
    // The request is STX, ESC, "$", the command and ETX, with 150 as the command of
    // Mavro_LeituraX. The escape \x1B ends at "$", which is no hex digit.
    EXPECT_EQ(dispositivo.Recebido(), std::string("\x02\x1B$150\x03"));
    plat::teste::ConfiguracaoGravada c;
    ASSERT_TRUE(plat::teste::UltimaConfiguracao("\\\\.\\COM5", c));
    EXPECT_EQ(c.estado.baud, 9600u) << "the numeric-code line ignores BAUD";
    EXPECT_EQ(c.estado.paridade, 'n');
    EXPECT_EQ(c.estado.bitsDados, 8);
    EXPECT_EQ(c.estado.bitsParada, 1);
    EXPECT_TRUE(c.estado.ctsSaida);
    EXPECT_EQ(c.estado.controleRts, 2);
    EXPECT_EQ(c.tempos.constanteLeitura, 5u);
    EXPECT_EQ(c.tempos.constanteEscrita, 1000u);
    EXPECT_EQ(c.filaEntrada, 4092u);
    EXPECT_EQ(c.filaSaida, 256u);
    EXPECT_TRUE(dispositivo.AguardaFechamentos(1)) << "the port is closed after the command";
}

// One order ("21") and one query ("34M41") against each kind of reply.
TEST_F(Transceptor720, RespostasEStatus) {
    // An order stores the reply's code in CodigoErro; a query leaves it alone, which is why query
    // rows expect the planted 77. The mark and the code are read from the last STX, so a refusal
    // with 33 followed by an acceptance gives 1 and code 0. A reply that does not end in ETX never
    // completes and becomes kFalha.
    struct Caso {
        const char* descricao;
        bool consulta;
        std::string resposta;
        std::optional<sim::Comportamento> comportamento;
        // An unreadable code fails the order even under a "+" mark: "+00004x" gives 0 and leaves
        // CodigoErro at 77, while "-0000-5" is read as the number -5.
        int32_t resultado, codigo;
        // A refused query with 57 gets the default text, because the message is looked up by the
        // stored 77, which has no row. "antes" survives only for an ETX without STX. Two stray
        // bytes before STX widen the data by two characters: "001234" is read as "00001234".
        std::string mensagem, dados;
    } casos[] = {
        {"ordem aceita", false, RespostaOrdemNumerica(0), {}, 1, 0, "", ""},
        {"ordem aceita com codigo", false, RespostaOrdemNumerica(12), {}, 1, 12, "", ""},
        {"ordem recusada", false, RespostaOrdemNumerica(33, '-'), {}, 0, 33, "Detectado falta de papel", ""},
        {"marca S numa ordem", false, RespostaOrdemNumerica(0, 'S'), {}, 0, 0, "Erro retornado pelo ECF: 00", ""},
        {"consulta aceita", true, RespostaConsultaNumerica("001234"), {}, 1, 77, "", "001234"},
        {"consulta aceita com S", true, RespostaConsultaNumerica("001234", 'S'), {}, 1, 77, "", "001234"},
        {"consulta recusada", true, RespostaOrdemNumerica(57, '-'), {}, 0, 77, "Erro retornado pelo ECF: 57", ""},
        {"em pedacos", true, RespostaConsultaNumerica("001234"), sim::Comportamento::EmPedacos(3, 2), 1, 77, "",
         "001234"},
        {"lixo antes do STX", true, "ab" + RespostaConsultaNumerica("001234"), {}, 1, 77, "", "00001234"},
        {"lixo antes do STX numa ordem", false, "ab" + RespostaOrdemNumerica(44, '-'), {}, 0, 44,
         "Est\xE1 em estado de impress\xE3o de cheque", ""},
        {"bytes depois do ETX", false, RespostaOrdemNumerica(0), sim::Comportamento::ComSobra("\r"), 0, 77, kFalha,
         ""},
        {"lixo", false, "", sim::Comportamento::Lixo("zz\x01"), 0, 77, kFalha, ""},
        {"silencio", false, RespostaOrdemNumerica(0), sim::Comportamento::Silencio(), 0, 77, kFalha, ""},
        {"ETX sem STX", false, "+000000" + ETX, {}, 0, 77, "antes", ""},
        {"dois STX, o ultimo decide", true, RespostaConsultaNumerica("9") + RespostaOrdemNumerica(0, '-'), {}, 0,
         77, "Erro retornado pelo ECF: 00", ""},
        {"dois STX, recusa e aceite", false, RespostaOrdemNumerica(33, '-') + RespostaOrdemNumerica(0), {}, 1, 0,
         "", ""},
        {"codigo danificado", false, STX + "+00004x" + ETX, {}, 0, 77, "Erro retornado pelo ECF: 4x", ""},
        {"codigo negativo", false, STX + "-0000-5" + ETX, {}, 0, -5, "Erro ao abrir a porta de comunica\xE7\xE3o", ""},
        {"resposta curta", false, STX + "+" + ETX, {}, 0, 77, "Erro retornado pelo ECF: ", ""},
        {"consulta sem dados", true, STX + "+" + ETX, {}, 1, 77, "", ""},
    };
    Carrega("MAVRO_720", {}, 200);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        mavro::EstadoUltimoComando& e = mavro::Estado();
        // 77 has no row in the message table, so a message looked up by it shows the default text
        // with the reply's own two characters.
        e.CodigoErro = 77;
        e.MensagemErro = "antes";
        e.Resposta = "velha";
        e.ACK = e.ST1 = e.ST2 = 9;
        impressora->Forca(c.resposta, c.comportamento);
        EXPECT_EQ(mavro::MAVRO720_EnviaComando(c.consulta ? "34M41" : "21"), c.resultado);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(c.codigo, c.mensagem));
        EXPECT_EQ(e.Resposta, c.dados);
        // The three bytes are set to 6, 0 and 0 whatever the outcome, timeouts included; the
        // planted 9 proves that they are written on each command.
        EXPECT_EQ(e.ACK, 6);
        EXPECT_EQ(e.ST1, 0);
        EXPECT_EQ(e.ST2, 0);
        EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido) << "the port is released";
        EXPECT_FALSE(e.Ocupado);
    }
}

TEST_F(Transceptor720, DadosDaConsultaDeStatus) {
    struct Caso {
        // Command "32" takes its data by a width of its own: fourteen characters are cut to ten,
        // and a reply with only three brings its ETX along as a fourth. The bare "+" still
        // succeeds with empty data.
        std::string resposta, dados;
    } casos[] = {
        {RespostaConsultaNumerica("0123456789ABCD"), "0123456789"},
        {RespostaConsultaNumerica("012"), "012\x03"},
        {STX + "+" + ETX, ""},
    };
    Carrega();
    for (const Caso& c : casos) {
        impressora->Forca(c.resposta);
        EXPECT_EQ(mavro::MAVRO720_EnviaComando("32"), 1) << sim::Visivel(c.resposta);
        EXPECT_EQ(mavro::Estado().Resposta, c.dados) << sim::Visivel(c.resposta);
    }
}

// A refused query keeps the code of the order before it and names it.
TEST_F(Transceptor720, ConsultaRecusadaFalaDoCodigoGuardado) {
    struct Caso {
        // This number selects the message, not the 12 in the reply: 33 has a row and gives its
        // text, while the others have none and fall back to the default with "12". The last case
        // is the smallest int32_t, written as a subtraction because 2147483648 does not fit an
        // int, so the lookup has to cope with the whole range.
        int32_t guardado;
        std::string mensagem;
    } casos[] = {
        {33, "Detectado falta de papel"},
        {-6, "Erro retornado pelo ECF: 12"},
        {9999, "Erro retornado pelo ECF: 12"},
        {-2147483647 - 1, "Erro retornado pelo ECF: 12"},
    };
    Carrega();
    for (const Caso& c : casos) {
        mavro::Estado().CodigoErro = c.guardado;
        impressora->Forca(RespostaOrdemNumerica(12, '-'));
        EXPECT_EQ(mavro::MAVRO720_EnviaComando("33"), 0);
        // The stored code must come out unchanged; a refused query never replaces it with 12.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(c.guardado, c.mensagem));
    }
}

TEST_F(Transceptor720, TempoLimitePorComandoNoRelogioFalso) {
    Carrega("MAVRO_720", {}, 1000);
    // Silence makes each command run to its full limit, so the time that passes is the limit
    // itself.
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    struct Caso {
        const char* comando;
        // The limit follows the command: 60 s for 150, 160 and 03, 20 s for 14 and 08, and 10 s
        // for the rest, including the unknown "x". Trailing blanks or parameters do not change it.
        int segundos;
    } casos[] = {{"150", 60}, {"160", 60}, {"03     ", 60}, {"14", 20}, {"08S000", 20},
                 {"34M41", 10}, {"30", 10}, {"10", 10}, {"x", 10}};
    for (const Caso& c : casos) {
        // 44 has a row of its own in the message table, yet kFalha is expected: a timeout keeps
        // the code and does not look its message up.
        mavro::Estado().CodigoErro = 44;
        const std::int64_t antes = plat::MonotonicoMs();
        EXPECT_EQ(mavro::MAVRO720_EnviaComando(c.comando), 0) << c.comando;
        const std::int64_t passou = plat::MonotonicoMs() - antes;
        EXPECT_GE(passou, c.segundos * 1000) << c.comando;
        // The lower bound is strict and the upper one leaves 3 s of slack, so "150" has to end
        // from 60000 ms up to, but not including, 63000 ms.
        EXPECT_LT(passou, c.segundos * 1000 + 3000) << c.comando;
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(44, kFalha)) << c.comando;
    }
}

// The reply sent once 15 s of the fake clock have passed since the request.
std::atomic<sim::DispositivoSerial*> g_dispositivo{nullptr};
// Zero means that no reply is due. Any other value is the moment on the fake clock from which the
// next pass of the hook sends it.
std::atomic<std::int64_t> g_enviarEm{0};
std::atomic<int> g_passagens{0};
// Installed as the message-processing hook, so it runs again and again inside the command's own
// wait and can answer while the test is blocked in the call.
void RespondeTarde() {
    ++g_passagens;
    if (g_enviarEm != 0 && plat::MonotonicoMs() >= g_enviarEm) {
        // Disarmed before sending, so later passes within the same wait do not send a second
        // reply.
        g_enviarEm = 0;
        g_dispositivo.load()->Envia(RespostaOrdemNumerica(0));
    }
}

TEST_F(Transceptor720, RespostaTardiaServeSoAoComandoLongo) {
    Carrega("MAVRO_720", {}, 200);
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    // Set before the hook is installed, since the hook dereferences this pointer.
    g_dispositivo = &dispositivo;
    plat::teste::DefineProcessaMensagens(&RespondeTarde);
    struct Caso {
        const char* comando;
        // The reply comes at 15 s. The 60 s and 20 s limits of 150, 160 and 14 outlast it; 12001
        // gives up at 10 s and gets 0.
        int32_t resultado;
    } casos[] = {{"150", 1}, {"160", 1}, {"14", 1}, {"12001", 0}};
    for (const Caso& c : casos) {
        g_enviarEm = plat::MonotonicoMs() + 15000;
        EXPECT_EQ(mavro::MAVRO720_EnviaComando(c.comando), c.resultado) << c.comando;
    }
    // The hook has to go before the test ends, because g_dispositivo keeps pointing at the
    // fixture's device.
    plat::teste::DefineProcessaMensagens(nullptr);
    EXPECT_GT(g_passagens.load(), 0) << "the host's messages run inside the wait";
}

// The host calls in again while the command waits for its reply.
std::atomic<int> g_aninhadas{0};
// Starts at -1 so that the 0 expected later can only come from the nested call having run.
std::atomic<int32_t> g_resultadoAninhado{-1};
void ChamaDeNovo() {
    // The wait may run the hook many times; only the first pass calls in, so the result kept is
    // that of a single nested call.
    if (g_aninhadas++ > 0) return;
    char b[64] = "intocado";
    g_resultadoAninhado = Mavro_NumeroCupom(b);
}

TEST_F(Transceptor720, ChamadaAninhadaNaoEnvia) {
    Carrega();
    // The delayed reply keeps the outer command waiting, which gives the hook a chance to run.
    impressora->Forca(RespostaOrdemNumerica(0), sim::Comportamento::Atraso(50));
    plat::teste::DefineProcessaMensagens(&ChamaDeNovo);
    mavro::Estado().CodigoErro = 42;
    EXPECT_EQ(Mavro_LeituraX(), 1);
    plat::teste::DefineProcessaMensagens(nullptr);
    EXPECT_EQ(g_resultadoAninhado.load(), 0) << "the nested call returns at once, saying the library is busy";
    EXPECT_EQ(Comandos(), std::vector<std::string>{"150"}) << "and sends nothing";
    // The outer command finishes last, so its accepted reply decides the status: code 0 replaces
    // the 42 and the message is empty, with no trace of the nested refusal.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));

    // Raising the flag by hand gives a busy refusal with no outer command to overwrite its status,
    // so the -20 and its text can be read. The flag must be lowered again, or later calls would be
    // refused too.
    mavro::Estado().Ocupado = true;
    EXPECT_EQ(Mavro_CancelaCupom(), 0);
    mavro::Estado().Ocupado = false;
    // Still the one command sent earlier: the refused cancellation never reached the printer.
    EXPECT_EQ(Comandos().size(), 1u);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-20, std::string("Biblioteca ocupada com outra chamada")));
}

TEST_F(Transceptor720, PortaQueNaoAbreNaoEspera) {
    Carrega("MAVRO_720", {{"Sistema", "Porta", "COM9"}});
    mavro::Estado().CodigoErro = 44;
    const std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(Mavro_LeituraX(), 0);
    // A port that does not open ends the call without the reply wait, which for this command would
    // last 60 s.
    EXPECT_LT(plat::MonotonicoMs() - antes, 1000);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(44, kFalha));
    // 6 is stored even though no printer answered, so ACK alone does not show that an exchange
    // took place.
    EXPECT_EQ(mavro::Estado().ACK, 6);
    EXPECT_FALSE(mavro::Estado().Ocupado);
}

// Past what any reply holds the exchange ends with the code every family
// gives it; up to that bound a reply is decoded as usual.
TEST_F(Transceptor720, RespostaAlemDoLimiteTemCodigoProprio) {
    const std::size_t limite = mavro::kLimiteResposta;
    const std::string consulta = RespostaConsultaNumerica("001234");
    struct Caso {
        const char* descricao;
        // The padding is sized around the valid reply at the end: the second row totals limite + 1
        // bytes and is refused although it ends in a good frame, while the third totals exactly
        // limite and is accepted.
        std::string resposta;
        int32_t resultado;
        // The accepted row keeps the planted 5, as a query does not store a code; the overlong
        // ones replace it with -21.
        std::pair<int32_t, std::string> status;
    } casos[] = {
        {"ruido sem fim", std::string(limite + 10, 'x'), 0, {-21, "Resposta longa demais"}},
        {"longa, terminada em ETX", std::string(limite + 1 - consulta.size(), 'x') + consulta, 0,
         {-21, "Resposta longa demais"}},
        {"no limite", std::string(limite - consulta.size(), 'x') + consulta, 1, {5, ""}},
    };
    Carrega("MAVRO_720", {}, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->Forca(c.resposta, sim::Comportamento::EmPedacos(1000, 0));
        mavro::Estado().CodigoErro = 5;
        mavro::Estado().Resposta = "velha";
        EXPECT_EQ(mavro::MAVRO720_EnviaComando("34M41"), c.resultado);
        EXPECT_EQ(suporte::StatusImpressora(), c.status);
        // Only a refused reply is checked for emptied data. In the accepted row the noise before
        // STX shifts what is taken as data, so its text is not compared.
        if (c.resultado == 0) {
            EXPECT_EQ(mavro::Estado().Resposta, "");
        }
        // Packs the three values into one comparison: 6 * 100 + 0 * 10 + 0 = 600.
        EXPECT_EQ(mavro::Estado().ACK * 100 + mavro::Estado().ST1 * 10 + mavro::Estado().ST2, 600);
        EXPECT_FALSE(mavro::Estado().Ocupado);
    }
}

TEST_F(Transceptor720, BytesDeQuadroNaoSaemDoHospede) {
    Carrega();
    // The first literal is split because a hex escape takes every hex digit that follows: "\x0314"
    // would be read as one oversized character instead of ETX and "14".
    for (const char* texto : {"A\x03" "14", "\x02\x1B$14"}) {
        EXPECT_EQ(mavro::MAVRO720_EnviaComando(std::string("260") + texto), 0);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
    }
    EXPECT_TRUE(Comandos().empty());
    // The text is refused before the port is touched, so there is no opening at all, not merely no
    // command.
    EXPECT_EQ(dispositivo.Aberturas(), 0);
}

// Every row of the printer's table, and codes without one, as the host reads
// them after a refused order.
std::string Cp1252(const std::string& utf8) {
    // Covers just what the table below uses: ASCII, two-byte sequences up to U+00FF and the two
    // curly quotes. Any other character in a new row would be converted wrongly.
    std::string r;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else if (c == 0xE2 && i + 2 < utf8.size()) {  // the typographic quotes U+201C, U+201D
            // The third byte tells the quotes apart: E2 80 9C becomes 93, and any other ending
            // becomes 94.
            r += utf8[i + 2] == '\x9C' ? '\x93' : '\x94';
            // Skips two bytes here and the third through the loop's own ++i.
            i += 2;
        } else {  // U+0080..U+00FF in two bytes
            // The low two bits of the lead byte become the top bits of the result: for C3 A9, 3 <<
            // 6 is C0, and C0 | 29 gives E9, the single byte for "é".
            r += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        }
    }
    return r;
}

TEST_F(Transceptor720, TabelaDeErrosPeloRetornoImpressora) {
    struct Caso {
        // Kept as the two characters sent in the reply, since the default text repeats them as
        // they came: "08" must show as 08, not 8.
        const char* codigo;
        const char* mensagem;  // UTF-8 here; the library's is Windows-1252
    } casos[] = {
        {"-5", "Erro ao abrir a porta de comunicação"},
        {"-4", "O arquivo de inicialização \"MAVRO.INI\" não foi encontrado no diretório do aplicativo"},
        {"01", "O cabeçalho contém caracteres invalidados"},
        {"02", "Comando inexistente"},
        {"03", "Valor não numérico em campo numérico"},
        {"04", "Valor fora da faixa entre 20h E 7Fh"},
        {"05", "Campo deve iniciar com @, & ou %"},
        {"06", "Campo deve iniciar com $,# ou ?"},
        {"07", "O intervalo é inconsistente."},
        {"09", "A string “TOTAL” não é aceita"},
        {"10", "A sintaxe do comando está errada"},
        {"11", "Excedeu o nº máximo de linhas permitidas pelo comando"},
        {"12", "O terminador enviado não está obedecendo o protocolo de comunicação"},
        {"13", "O checksum enviado está incorreto"},
        {"15", "A situação tributária deve iniciar com T, F,I ou N"},
        {"16", "Data inválida"},
        {"17", "Hora inválida"},
        {"18", "Alíquota não programada ou fora do intervalo"},
        {"19", "O campo de sinal está incorreto"},
        {"20", "Comando só aceito em Intervenção Fiscal"},
        {"21", "Comando só aceito em modo Normal"},
        {"22", "Necessário abrir cupom fiscal"},
        {"23", "Comando não aceito durante cupom fiscal"},
        {"24", "Necessário abrir cupom não Fiscal"},
        {"25", "Comando não aceito durante Cupom Não Fiscal"},
        {"26", "O  relógio já está em horário de verão"},
        {"27", "O  relógio não está em horário de verão"},
        {"28", "Necessário realizar Redução Z"},
        {"29", "Fechamento do dia (Redução Z ) já executado"},
        {"30", "Necessário programar legenda"},
        {"31", "Item inexistente ou já cancelado"},
        {"32", "O  cupom anterior não pode ser cancelado"},
        {"33", "Detectado falta de papel"},
        {"36", "Necessário programar os dados do estabelecimento"},
        {"37", "Necessário realizar Intervenção Fiscal"},
        {"38", "A MF não permite mais realizar vendas. Só é possível executar LX ou LMF"},
        {"40", "Necessário programar a data do relógio"},
        {"41", "Número máximo de itens por cupom ultrapassado"},
        {"42", "Já foi realizado o ajuste de hora diário"},
        {"43", "Comando válido ainda em execução"},
        {"44", "Está em estado de impressão de cheque"},
        {"45", "Não está em estado de impressão de cheque"},
        {"46", "Necessário inserir o cheque"},
        {"47", "Necessário inserir nova bobina"},
        {"48", "Necessário executar uma Leitura X"},
        {"49", "Detectado algum problema na impressora ( paper jam, sobretensão, etc)."},
        {"50", "Cupom já foi totalizado"},
        {"51", "Necessário totalizar cupom antes de fechar"},
        {"52", "Necessário finalizar cupom com comando correto"},
        {"53", "Ocorreu erro de gravação na memória fiscal"},
        {"54", "Excedeu número máximo de estabelecimentos"},
        {"55", "Memória Fiscal não inicializada"},
        {"56", "Ultrapassou valor do pagamento"},
        {"57", "Registrador não programado ou troco já realizado"},
        {"58", "Falta completar valor do pagamento"},
        {"59", "Campo somente de caracteres não númericos (Alfabéticos)"},
        {"60", "Excedeu campo máximo de caracteres"},
        {"61", "Troco não realizado"},
        {"62", "Cmd desabilitado"},
        // No row: the default text with the reply's two characters.
        {"-3", "Erro retornado pelo ECF: -3"},
        {"-1", "Erro retornado pelo ECF: -1"},
        {"00", "Erro retornado pelo ECF: 00"},
        {"08", "Erro retornado pelo ECF: 08"},
        {"14", "Erro retornado pelo ECF: 14"},
        {"34", "Erro retornado pelo ECF: 34"},
        {"35", "Erro retornado pelo ECF: 35"},
        {"39", "Erro retornado pelo ECF: 39"},
        {"63", "Erro retornado pelo ECF: 63"},
        {"99", "Erro retornado pelo ECF: 99"},
        {"-9", "Erro retornado pelo ECF: -9"},
    };
    Carrega();
    for (const Caso& c : casos) {
        // Mark and four zeros come first, then the code, so "33" is sent as "-000033" between STX
        // and ETX. Negative codes travel the same way: "-5" draws the port-opening text although
        // the port did open.
        impressora->Forca(STX + "-0000" + c.codigo + ETX);
        EXPECT_EQ(Mavro_LeituraX(), 0) << c.codigo;
        // stoi reads base 10, so "08" is expected as 8. Codes without a row are stored as well;
        // only their message falls back to the default.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(std::stoi(c.codigo), Cp1252(c.mensagem))) << c.codigo;
    }
}

}  // namespace
