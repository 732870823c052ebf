// The binary-frame printers as a host drives them, through the exports, on
// the simulated printer at COM5. No configuration selects this family: the
// tests select it through the frame's test hook after the load.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/ganchos_teste.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/ganchos_teste.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_binaria.h"
#include "tests/support/ambiente.h"
#include "tests/support/escpos.h"
#include "tests/support/status.h"

namespace {

using sim::RespostaBinaria;
using suporte::escpos::DeHex;
using Defeito = RespostaBinaria::Defeito;
using Comandos = std::vector<std::pair<char, std::string>>;

using suporte::kFalha;
// The message of status 111. Accented letters are written as single-byte escapes, since the
// library's messages are compared byte by byte.
const char kLacre[] = "Lacre Eletr\xF4nico Violado";
const char kParametro[] = "Parametro invalido";
// Command bytes above 0x7F. They are held as char, like the first member of Comandos, so both
// sides of a comparison have the same sign.
const char kFecha = '\x89', kLinha = '\x87', kCancela = '\x8A', kCancelaDocumento = '\x88';

// A request frame as it must arrive: header and CRC in hex, the data as text.
std::string Quadro(const char* cabecalho, const std::string& dados, const char* crc) {
    // The header is ESC, the command and one byte with the length of the data: 1B 87 08 goes
    // before the eight bytes of OBRIGADO. Since the length has a single byte, 255 is the most a
    // frame can carry.
    return DeHex(cabecalho) + dados + DeHex(crc);
}

// Each test starts with the library loaded and the simulated printer attached. The device is built
// from the printer, so impressora must stay declared before dispositivo. Tests program replies on
// the printer, call an export, and then compare the frames received and the status left in
// mavro::Estado().
class CenarioBinario : public ::testing::Test {
protected:
    CenarioBinario() : impressora(std::make_shared<sim::ImpressoraBinaria>()), dispositivo(impressora) {
        amb.LigaPorta(dispositivo, 5);
        Carrega();
    }
    ~CenarioBinario() override {
        mavro::FinalizaBiblioteca();
        plat::teste::RemoveRelogioFalso();
    }
    // Can be called again by a test to change the configuration, so it first stops the library
    // that is running. The first call comes from the constructor, when nothing has been started
    // yet. The new configuration is written before the library starts again.
    void Carrega(const std::vector<suporte::ChaveIni>& trocas = {}) {
        mavro::FinalizaBiblioteca();
        amb.EscreveIni(suporte::AmbienteTeste::IniPadraoCenario(trocas));
        plat::DataHora inicio;
        inicio.ano = 2026;
        inicio.mes = 3;
        inicio.dia = 2;
        plat::teste::InstalaRelogioFalso(inicio, 20);
        mavro::InicializaBiblioteca();
        // Must follow every start of the library, or the test would run against the family that
        // the configuration selects.
        mavro::teste::SelecionaFamilia(3);
    }
    Comandos Recebidos() const {
        Comandos r;
        // Keeps only the command and the data. Length and CRC are covered by Brutos and Erros, so
        // tests that compare this list usually check Erros as well.
        for (const sim::PedidoBinario& p : impressora->Pedidos()) r.emplace_back(p.comando, p.dados);
        return r;
    }
    // The status fields as one number: ACK, ST1, ST2.
    static int Status641() {
        const mavro::EstadoUltimoComando& e = mavro::Estado();
        // ACK 6 with ST1 0 and ST2 1 gives 601. In these tests 600 is success, 601 a failed
        // exchange and 641 a command the family does not have.
        return e.ACK * 100 + e.ST1 * 10 + e.ST2;
    }
    // Leaves marks that a call must replace or keep. None of the expected outcomes has 9 in these
    // bytes, so 999 afterwards means that the call did not touch them.
    static void StatusAnterior(int codigo, const std::string& mensagem) {
        mavro::Estado().CodigoErro = codigo;
        mavro::Estado().MensagemErro = mensagem;
        mavro::Estado().ACK = mavro::Estado().ST1 = mavro::Estado().ST2 = 9;
    }

    suporte::AmbienteTeste amb;
    std::shared_ptr<sim::ImpressoraBinaria> impressora;
    sim::DispositivoSerial dispositivo;
};

// Five calls become seven frames, because closing with a message sends the text, the closing and
// the paper feed. The amounts follow the items: 2 x 4,50 + 1,5 x 12,90 = 28,35.
TEST_F(CenarioBinario, CupomQuadroAQuadro) {
    EXPECT_EQ(Mavro_AbreCupom(""), 1);
    EXPECT_EQ(Mavro_VendeItem("7891000", "ARROZ 5KG", "II", "UN", "2", 2, "450", "$", "0"), 1);
    EXPECT_EQ(Mavro_VendeItem("2002", "QUEIJO MINAS", "18", "KG", "1,5", 2, "1290", "%", "10"), 1);
    EXPECT_EQ(Mavro_EfetuaFormaPagamento("1", "28,35"), 1);
    EXPECT_EQ(Mavro_FechaCupom("", "", "", "", "", "OBRIGADO"), 1);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
    EXPECT_EQ(Status641(), 600);

    // An item is 65 bytes, the 41 hex in its header: code 13, description 30, quantity 7, unit 2,
    // price 8, decimal places 1, rate 2, and a closing 11. The quantity has three implied
    // decimals, so 1,5 goes as 0001500. The rate II goes as 11, while 18 goes as it is. The
    // payment 28,35 goes as 000002835, in cents.
    const std::vector<std::string> esperados = {
        Quadro("1B 21 01", "S", "67 60"),
        Quadro("1B 25 41", "0000007891000" "ARROZ 5KG                     " "0002000" "UN" "00000450" "2" "11" "11",
               "D0 B5"),
        Quadro("1B 25 41", "0000000002002" "QUEIJO MINAS                  " "0001500" "KG" "00001290" "2" "18" "11",
               "81 9F"),
        Quadro("1B 2B 0B", "1" "0" "000002835", "A8 01"),
        Quadro("1B 87 08", "OBRIGADO", "A9 61"),
        Quadro("1B 89 00", "", "20 66"),
        Quadro("1B 52 01", "0", "95 D1"),
    };
    // Whole frames in order, so an extra, missing or moved frame fails here, and so does a wrong
    // CRC.
    EXPECT_EQ(impressora->Brutos(), esperados);
    EXPECT_TRUE(impressora->Erros().empty());

    // The line of this family whatever BAUD says, and the port not kept.
    plat::teste::ConfiguracaoGravada g;
    ASSERT_TRUE(plat::teste::UltimaConfiguracao("\\\\.\\COM5", g));
    EXPECT_EQ(std::make_tuple(g.estado.baud, g.estado.paridade, g.estado.bitsDados, g.estado.bitsParada,
                              g.estado.ctsSaida, g.tempos.constanteLeitura),
              std::make_tuple(9600u, 'e', 8, 1, true, 5u));
    EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido);
    EXPECT_FALSE(mavro::Estado().Ocupado);
}

// Any status other than 0 is a refusal: the export returns 0 and the status becomes the error
// code. The message changes only when the table has the code. Thus 111 replaces the earlier text,
// while 112 replaces the code 77 but leaves "antes" in place.
TEST_F(CenarioBinario, StatusDaImpressoraPelaRetornoImpressora) {
    struct Caso {
        int status;
        std::string antes;
        int32_t resultado;
        std::string mensagem;
    } casos[] = {
        {0, "antes", 1, ""},
        {1, "antes", 0, "Impressora com pouco papel"},
        {111, "antes", 0, kLacre},
        {401, "antes", 0, "Erro do digito verificador"},
        {610, "antes", 0, "N\xE3o houve abertura de documento"},
        {634, "antes", 0, "Cancelar primeiro os CCD\xB4s emitidos para o documento"},
        {735, "antes", 0, "Valor superior ao permitido para estorno"},
        {900, "antes", 0, "Comando n\xE3o implementado"},
        // A code the table does not list leaves the message as it was.
        {999, kLacre, 0, kLacre},
        {5, "", 0, ""},
        {112, "antes", 0, "antes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        // Programs the reply to the '!' command, the one that AbreCupom sends.
        impressora->Programa('!', RespostaBinaria::Status(c.status));
        StatusAnterior(77, c.antes);
        EXPECT_EQ(Mavro_AbreCupom(""), c.resultado);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(c.status, c.mensagem));
        EXPECT_EQ(Status641(), c.resultado == 1 ? 600 : 601);
    }
}

// What counts is whether a complete frame with a numeric status can be read from the first ESC on.
// Bytes before it are skipped, pieces are joined, and bytes after the frame do no harm.
TEST_F(CenarioBinario, RespostasQueNaoServemEOutrasQueServem) {
    RespostaBinaria naoNumerico;
    // As long as a real status, but the x is not a digit.
    naoNumerico.dados = "0x0";
    RespostaBinaria comLixo = RespostaBinaria::Status(0);
    // Has no 1B in it, so the search for the ESC passes over all four bytes.
    comLixo.antes = DeHex("55 AA FF 00");
    // The reply starts at the first ESC, here one whose frame never comes.
    RespostaBinaria escNoLixo = RespostaBinaria::Status(0);
    escNoLixo.antes = DeHex("55 AA 1B FF 00");
    // However much comes before the ESC, none of it is kept: no reply of
    // this family can grow past the bound every family has.
    RespostaBinaria ruidoLongo = RespostaBinaria::Status(0);
    // Longer than the bound by itself, so this case would fail if the skipped bytes counted
    // towards the size of the reply.
    ruidoLongo.antes = std::string(mavro::kLimiteResposta + 4096, 'x');
    RespostaBinaria emPedacos = RespostaBinaria::Status(0, "DADOS");
    // Pieces of one byte: even the header arrives split, and the reader has to keep what it has
    // until the frame is whole.
    emPedacos.comportamento = sim::Comportamento::EmPedacos(1, 2);
    RespostaBinaria comSobra = RespostaBinaria::Status(0);
    // The extra bytes start with ESC like a new frame, yet reading ends with the first complete
    // one.
    comSobra.comportamento = sim::Comportamento::ComSobra(DeHex("1B 1B 00"));
    struct Caso {
        const char* descricao;
        RespostaBinaria resposta;
        int32_t resultado;
    } casos[] = {
        {"CRC errado: nao examinado", RespostaBinaria::Com(Defeito::CrcErrado), 1},
        {"curta demais para o status", RespostaBinaria::Com(Defeito::Curta), 0},
        {"cortada", RespostaBinaria::Com(Defeito::Cortada), 0},
        {"silencio", RespostaBinaria::Com(Defeito::Silencio), 0},
        {"status nao numerico", naoNumerico, 0},
        {"lixo antes", comLixo, 1},
        {"ESC no lixo antes", escNoLixo, 0},
        {"ruido longo antes", ruidoLongo, 1},
        {"byte a byte", emPedacos, 1},
        {"bytes depois", comSobra, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->Programa('S', c.resposta);
        // A failure keeps the code, even a listed one, and says the reply is missing.
        StatusAnterior(111, kLacre);
        EXPECT_EQ(Mavro_AcionaGaveta(), c.resultado);
        EXPECT_EQ(suporte::StatusImpressora(),
                  c.resultado == 1 ? std::make_pair(0, std::string()) : std::make_pair(111, std::string(kFalha)));
        EXPECT_EQ(Status641(), c.resultado == 1 ? 600 : 601);
        EXPECT_FALSE(mavro::Estado().Ocupado);
        EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido);
    }
    // The printer is not cleared between the cases, so an equal count means one request for each
    // of them, the silent and broken replies included.
    EXPECT_EQ(impressora->Pedidos().size(), std::size(casos)) << "nothing is retried";
}

// The two bytes after the data are not examined: a printer that fills them
// low byte first, or with zeros, is answered as promptly as one that sends
// the CRC high byte first.
TEST_F(CenarioBinario, BytesFinaisDaRespostaNaoSaoExaminados) {
    using Cauda = sim::ImpressoraBinaria::Cauda;
    for (const Cauda cauda : {Cauda::CrcAltoPrimeiro, Cauda::CrcBaixoPrimeiro, Cauda::Zeros}) {
        SCOPED_TRACE(static_cast<int>(cauda));
        // Restarts the count of requests that is checked at the end of each turn.
        impressora->Limpa();
        impressora->DefineCauda(cauda);
        const std::int64_t antes = plat::MonotonicoMs();
        EXPECT_EQ(Mavro_AbreCupom(""), 1);
        EXPECT_EQ(Mavro_VendeItem("7891000", "ARROZ 5KG", "II", "UN", "2", 2, "450", "$", "0"), 1);
        EXPECT_EQ(Mavro_EfetuaFormaPagamento("1", "9,00"), 1);
        EXPECT_EQ(Mavro_FechaCupom("", "", "", "", "", "OBRIGADO"), 1);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
        // The opening alone waits 2000 ms when nothing answers, so a single command left waiting
        // would already break this limit.
        EXPECT_LT(plat::MonotonicoMs() - antes, 2000) << "no command waited out its time-out";
        // A refusal must also be recognised with each ending: the outcome comes from the status
        // digits, not from the two bytes after them.
        impressora->Programa('S', RespostaBinaria::Status(111));
        EXPECT_EQ(Mavro_AcionaGaveta(), 0);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(111, std::string(kLacre)));
        // One request each for the opening, the item and the payment, three for the closing with
        // its message, and one for the drawer.
        EXPECT_EQ(impressora->Pedidos().size(), 7u);
    }
}

// With no reply to anything, the time a call takes is its time-out. Leitura X is given 5000 ms and
// the other two 2000 ms.
TEST_F(CenarioBinario, TempoDeEsperaPorComando) {
    impressora->DefinePadrao(RespostaBinaria::Com(Defeito::Silencio));
    struct Caso {
        const char* descricao;
        std::function<int32_t()> chama;
        std::int64_t limiteMs;
    } casos[] = {
        {"leitura X", [] { return Mavro_LeituraX(); }, 5000},
        {"reducao Z", [] { return Mavro_ReducaoZ("", ""); }, 2000},
        {"abertura", [] { return Mavro_AbreCupom(""); }, 2000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const std::int64_t antes = plat::MonotonicoMs();
        EXPECT_EQ(c.chama(), 0);
        const std::int64_t passou = plat::MonotonicoMs() - antes;
        EXPECT_GE(passou, c.limiteMs);
        // The margin is far below one more time-out, so this also shows that the command was not
        // sent and waited for a second time.
        EXPECT_LT(passou, c.limiteMs + 200);
    }
}

// Nothing is attached at COM97. The caller sees the same status as for a missing reply, with the
// earlier code kept, but without the 2000 ms wait.
TEST_F(CenarioBinario, PortaQueNaoAbreNaoEspera) {
    Carrega({{"Sistema", "Porta", "COM97"}});
    // Set after the reload, so that starting the library cannot replace these marks.
    StatusAnterior(111, kLacre);
    const std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(Mavro_AcionaGaveta(), 0);
    EXPECT_LT(plat::MonotonicoMs() - antes, 100);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(111, std::string(kFalha)));
    EXPECT_EQ(Status641(), 601);
    EXPECT_FALSE(mavro::Estado().Ocupado);
}

// Shows how arguments become data. An amount without a comma is already in cents, so 1000 goes as
// 000001000. The payment method 12 keeps only its last digit, but the linked receipt sends two, 3
// as 03. The customer's document in AbreCupom, the date and time of ReducaoZ and the extra MFD
// arguments are not sent. A message goes with its outer blanks.
TEST_F(CenarioBinario, CadaOperacaoEnviaSeusComandos) {
    struct Caso {
        const char* descricao;
        std::function<int32_t()> chama;
        Comandos comandos;
    } casos[] = {
        {"abre cupom", [] { return Mavro_AbreCupom("12345678909"); }, {{'!', "S"}}},
        {"vende item", [] { return Mavro_VendeItem("123", "ARROZ", "II", "UN", "2", 2, "150", "$", "0"); },
         {{'%', "0000000000123" "ARROZ                         " "0002000" "UN" "00000150" "2" "11" "11"}}},
        {"cancela item", [] { return Mavro_CancelaItemGenerico("7"); }, {{'*', "007"}}},
        {"pagamento", [] { return Mavro_EfetuaFormaPagamento("12", "1000"); }, {{'+', "2" "0" "000001000"}}},
        {"leitura X", [] { return Mavro_LeituraX(); }, {{'1', "OPERADOR"}}},
        {"reducao Z", [] { return Mavro_ReducaoZ("02/03/26", "10:00:00"); }, {{'2', "OPERADOR"}}},
        {"vinculado", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("3", "1000", "123"); },
         {{'$', "000123" "03" "000001000" "00"}}},
        {"vinculado MFD",
         [] { return Mavro_AbreComprovanteNaoFiscalVinculadoMFD("3", "1000", "123", "cpf", "nome", "rua"); },
         {{'$', "000123" "03" "000001000" "00"}}},
        {"linha do vinculado", [] { return Mavro_UsaComprovanteNaoFiscalVinculado("LINHA 1"); },
         {{kLinha, "LINHA 1"}}},
        {"linha do gerencial MFD", [] { return Mavro_UsaRelatorioGerencialMFD(" TEXTO "); }, {{kLinha, " TEXTO "}}},
        {"linha do gerencial", [] { return Mavro_RelatorioGerencial("TOTAL\x1B"); }, {{kLinha, "TOTAL\x1B"}}},
        {"gaveta", [] { return Mavro_AcionaGaveta(); }, {{'S', ""}}},
        {"abre gerencial", [] { return Mavro_AbreRelatorioGerencial(); }, {{'8', "1"}}},
        {"abre gerencial MFD", [] { return Mavro_AbreRelatorioGerencialMFD("05"); }, {{'8', "05"}}},
        {"fecha gerencial", [] { return Mavro_FechaRelatorioGerencial(); }, {{kFecha, ""}, {'R', "0"}}},
        {"fecha cupom sem mensagem", [] { return Mavro_FechaCupom("1", "A", "$", "0", "100", "   "); },
         {{kFecha, ""}, {'R', "0"}}},
        {"fecha cupom com mensagem", [] { return Mavro_FechaCupom("", "", "", "", "", " OBRIGADO "); },
         {{kLinha, " OBRIGADO "}, {kFecha, ""}, {'R', "0"}}},
        {"termina fechamento", [] { return Mavro_TerminaFechamentoCupom("VOLTE SEMPRE"); },
         {{kLinha, "VOLTE SEMPRE"}, {kFecha, ""}, {'R', "0"}}},
        {"cancela cupom", [] { return Mavro_CancelaCupom(); }, {{kCancela, ""}, {'R', "0"}}},
        {"cancela cupom MFD", [] { return Mavro_CancelaCupomMFD(1, 2, 3); }, {{kCancela, ""}, {'R', "0"}}},
        {"dados de 255 bytes", [] { return Mavro_RelatorioGerencial(std::string(255, 'L').c_str()); },
         {{kLinha, std::string(255, 'L')}}},
        {"mensagem de 255 bytes", [] { return Mavro_FechaCupom("", "", "", "", "", std::string(255, 'M').c_str()); },
         {{kLinha, std::string(255, 'M')}, {kFecha, ""}, {'R', "0"}}},
        // Blanks alone are no message, however many.
        {"mensagem de 300 brancos", [] { return Mavro_FechaCupom("", "", "", "", "", std::string(300, ' ').c_str()); },
         {{kFecha, ""}, {'R', "0"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Drops the frames of the previous case, so the list below holds this one's only.
        impressora->Limpa();
        EXPECT_EQ(c.chama(), 1);
        EXPECT_EQ(Recebidos(), c.comandos);
        EXPECT_TRUE(impressora->Erros().empty());
    }
}

// Cancelling tries 8A first and 88 only if that fails, and feeds paper only when one of them was
// accepted. Closing feeds paper either way, and its result is that of the closing command itself:
// a refused message line before it or a refused feed after it does not turn 1 into 0.
TEST_F(CenarioBinario, CancelamentoEFechamentoComRecusas) {
    struct Caso {
        const char* descricao;
        std::function<int32_t()> chama;
        // Replies for chosen commands, programmed before the call. A command not listed here gets
        // the simulator's normal reply.
        std::vector<std::pair<char, RespostaBinaria>> roteiro;
        int32_t resultado;
        Comandos comandos;
        // Not tied to the result: a coupon that closed but whose feed was refused returns 1 and
        // leaves status 2, "Impressora sem papel".
        std::pair<int32_t, std::string> status;
    } casos[] = {
        {"cancela: 8A recusado, 88 aceito",
         [] { return Mavro_CancelaCupom(); },
         {{kCancela, RespostaBinaria::Status(604)}},
         1,
         {{kCancela, ""}, {kCancelaDocumento, ""}, {'R', "0"}},
         {0, ""}},
        {"cancela: 8A sem resposta, 88 aceito",
         [] { return Mavro_CancelaCupom(); },
         {{kCancela, RespostaBinaria::Com(Defeito::Silencio)}},
         1,
         {{kCancela, ""}, {kCancelaDocumento, ""}, {'R', "0"}},
         {0, ""}},
        {"cancela: os dois recusados",
         [] { return Mavro_CancelaCupom(); },
         {{kCancela, RespostaBinaria::Status(604)}, {kCancelaDocumento, RespostaBinaria::Status(602)}},
         0,
         {{kCancela, ""}, {kCancelaDocumento, ""}},
         {602, "Este documento n\xE3o permite cancelamento"}},
        // A refused closing keeps its own status after the paper feed.
        {"fecha cupom recusado",
         [] { return Mavro_FechaCupom("", "", "", "", "", ""); },
         {{kFecha, RespostaBinaria::Status(610)}},
         0,
         {{kFecha, ""}, {'R', "0"}},
         {610, "N\xE3o houve abertura de documento"}},
        {"fecha gerencial recusado",
         [] { return Mavro_FechaRelatorioGerencial(); },
         {{kFecha, RespostaBinaria::Com(Defeito::Silencio)}},
         0,
         {{kFecha, ""}, {'R', "0"}},
         {-1, kFalha}},
        {"fecha cupom aceito, avanco recusado",
         [] { return Mavro_FechaCupom("", "", "", "", "", ""); },
         {{'R', RespostaBinaria::Status(2)}},
         1,
         {{kFecha, ""}, {'R', "0"}},
         {2, "Impressora sem papel"}},
        {"mensagem recusada, fecha aceito",
         [] { return Mavro_FechaCupom("", "", "", "", "", "OBRIGADO"); },
         {{kLinha, RespostaBinaria::Status(616)}},
         1,
         {{kLinha, "OBRIGADO"}, {kFecha, ""}, {'R', "0"}},
         {0, ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->Limpa();
        for (const auto& [comando, resposta] : c.roteiro) impressora->Programa(comando, resposta);
        // The -1 is what remains when a closing gets no reply, because a missing reply keeps the
        // earlier code.
        StatusAnterior(-1, "antes");
        EXPECT_EQ(c.chama(), c.resultado);
        EXPECT_EQ(Recebidos(), c.comandos);
        EXPECT_EQ(suporte::StatusImpressora(), c.status);
        // Chosen by the expected status and not by the result, because the refused feed gives 601
        // even though the call returns 1.
        EXPECT_EQ(Status641(), c.status.first == 0 ? 600 : 601);
    }
}

// Each value is just past what its field holds, and it is refused rather than cut. The quantity
// 10000 becomes 10000000 with its three decimals, eight digits for a field of seven. Prices have
// eight digits, the COO six, an item number three. In the last case the leading blank counts, and
// makes 256 bytes out of 255.
TEST_F(CenarioBinario, ValoresQueNaoCabemSaoRecusados) {
    struct Caso {
        const char* descricao;
        std::function<int32_t()> chama;
    } casos[] = {
        {"preco de 9 digitos", [] { return Mavro_VendeItem("1", "X", "FF", "UN", "1", 2, "123456789", "$", "0"); }},
        {"quantidade de 8 digitos", [] { return Mavro_VendeItem("1", "X", "FF", "UN", "10000", 2, "1", "$", "0"); }},
        {"quantidade com 4 casas", [] { return Mavro_VendeItem("1", "X", "FF", "UN", "1,2345", 2, "1", "$", "0"); }},
        {"casas decimais 10", [] { return Mavro_VendeItem("1", "X", "FF", "UN", "1", 10, "1", "$", "0"); }},
        {"aliquota sem numero", [] { return Mavro_VendeItem("1", "X", "T18", "UN", "1", 2, "1", "$", "0"); }},
        {"aliquota de 3 digitos", [] { return Mavro_VendeItem("1", "X", "118", "UN", "1", 2, "1", "$", "0"); }},
        {"pagamento de 10 digitos", [] { return Mavro_EfetuaFormaPagamento("1", "100000000,00"); }},
        {"meio de pagamento sem numero", [] { return Mavro_EfetuaFormaPagamento("Dinheiro", "100"); }},
        {"vinculado de 10 digitos", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("1", "1000000000", "1"); }},
        {"COO de 7 digitos", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("1", "100", "1234567"); }},
        {"meio do vinculado de 3 digitos", [] { return Mavro_AbreComprovanteNaoFiscalVinculado("100", "1", "1"); }},
        {"item de 4 digitos", [] { return Mavro_CancelaItemGenerico("1000"); }},
        {"linha de 256 bytes", [] { return Mavro_RelatorioGerencial(std::string(256, 'L').c_str()); }},
        {"indice de 256 bytes", [] { return Mavro_AbreRelatorioGerencialMFD(std::string(256, '1').c_str()); }},
        // The coupon does not close without the message it was given.
        {"mensagem de 256 bytes", [] { return Mavro_FechaCupom("", "", "", "", "", std::string(256, 'M').c_str()); }},
        {"mensagem final de 256 bytes", [] { return Mavro_TerminaFechamentoCupom((" " + std::string(255, 'M')).c_str()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        StatusAnterior(111, kLacre);
        EXPECT_EQ(c.chama(), 0);
        // Unlike a missing reply, a refused argument replaces the earlier code 111 with -2.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string(kParametro)));
        EXPECT_EQ(Status641(), 601);
    }
    // Checked once for all the cases. It also covers the calls that send several frames: a message
    // that is too long is refused before the first of them goes out.
    EXPECT_EQ(dispositivo.Aberturas(), 0) << "nothing reaches the port";
    EXPECT_TRUE(dispositivo.Recebido().empty());
}

// Ocupado is set by hand to stand for a call in progress.
TEST_F(CenarioBinario, ChamadaAninhadaNaoEnvia) {
    mavro::Estado().Ocupado = true;
    StatusAnterior(42, "antes");
    EXPECT_EQ(Mavro_AbreCupom(""), 0);
    // These 300 bytes would be refused with -2 for their length, but the status read below is -20:
    // the busy check comes first.
    EXPECT_EQ(Mavro_RelatorioGerencial(std::string(300, 'L').c_str()), 0);
    mavro::Estado().Ocupado = false;
    EXPECT_TRUE(dispositivo.Recebido().empty());
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-20, std::string("Biblioteca ocupada com outra chamada")));
    EXPECT_EQ(Status641(), 999) << "the exchange under way keeps its own";
}

// 7 goes as 7, 12 as 2 and 30 as 0. For 45 and -3 the expected data is 0, not 5 or 3.
TEST_F(CenarioBinario, AvancoEntreDocumentosUsaOUltimoDigito) {
    for (auto [linhas, dados] : {std::pair{7, "7"}, {12, "2"}, {30, "0"}, {45, "0"}, {-3, "0"}}) {
        SCOPED_TRACE(linhas);
        impressora->Limpa();
        // The number is kept by the library and is used by the feed that follows the closing
        // below.
        Mavro_LinhasEntreCupons(linhas);
        EXPECT_EQ(Mavro_FechaRelatorioGerencial(), 1);
        EXPECT_EQ(Recebidos(), (Comandos{{kFecha, ""}, {'R', dados}}));
    }
}

// A command this family does not have returns 0 without opening the port, yet the exports that
// return text still write their buffer. What they write is the Retorno of an earlier command, each
// in its own layout: 123 becomes 000123 for the coupon number and is filled with blanks up to 18
// characters for the CNPJ.
TEST_F(CenarioBinario, OperacoesQueAFamiliaNaoTem) {
    struct Caso {
        std::function<int32_t(char*, char*, char*)> chama;
        // Compared exactly as it appears in the message, blanks included: all names begin with one
        // and some also end with one.
        std::string nome;
        // The first buffer after the call. It stays "intocado" where the lambda passes no buffer
        // to the export.
        std::string b1;
    } casos[] = {
        {[](char* a, char* b, char*) { return Mavro_CNPJ_IE(a, b); }, " MAVROR7_CGC_IE", "123" + std::string(15, ' ')},
        {[](char* a, char* b, char*) { return Mavro_CGC_IE(a, b); }, " MAVROR7_CGC_IE", "123" + std::string(15, ' ')},
        {[](char*, char*, char*) { return Mavro_AcrescimoDescontoItemMFD("1", "A", "$", "100"); },
         " MAVROR7_AcrescimoDescontoItemMFD ", "intocado"},
        {[](char*, char*, char*) { return Mavro_NomeiaRelatorioGerencialMFD("1", "X"); },
         " MAVROR7_NomeiaRelatorioGerencialMFD ", "intocado"},
        {[](char* a, char*, char*) { return Mavro_ContadorRelatoriosGerenciaisMFD(a); },
         " MAVROR7_ContadorRelatoriosGerenciaisMFD ", "123"},
        {[](char*, char*, char*) { return Mavro_LeituraMemoriaFiscalData("010126", "310126", "c"); },
         " MAVROR7_LeituraMemoriaFiscalDataMFD", "intocado"},
        {[](char*, char*, char*) { return Mavro_LeituraMemoriaFiscalReducao("1", "2", "c"); },
         " MAVROR7_LeituraMemoriaFiscalReducaoMFD", "intocado"},
        {[](char*, char*, char*) { return Mavro_LeituraMemoriaFiscalSerialData("010126", "310126", "c"); },
         " MAVROR7_LeituraMemoriaFiscalSerialDataMFD", "intocado"},
        {[](char*, char*, char*) { return Mavro_LeituraMemoriaFiscalSerialReducao("1", "2", "c"); },
         " MAVROR7_LeituraMemoriaFiscalSerialReducaoMFD", "intocado"},
        {[](char* a, char*, char*) { return Mavro_NumeroCupom(a); }, " MAVROR7_NumeroCupom", "000123"},
        {[](char*, char*, char*) { return Mavro_AbreCupomMFD("1", "2", "3"); }, " MAVROR7_AbreCupomMFD", "intocado"},
        {[](char*, char*, char*) { return Mavro_FechaPortaSerial(); }, " MAVROR7_FechaPortaSerial", "intocado"},
        {[](char*, char*, char*) { return Mavro_VendeItemDepartamento("1", "X", "FF", "1", "1", "0", "0", "1", "UN"); },
         " MAVROR7_VendeItemDepartamento", "intocado"},
        {[](char* a, char*, char*) { return Mavro_ValorFormaPagamento("1", a); }, " MAVROR7_ValorFormaPagamento", "123"},
        {[](char* a, char*, char*) { return Mavro_SubTotalComprovanteNaoFiscalMFD(a); },
         " MAVROR7_SubTotalComprovanteNaoFiscalMFD", "123"},
        {[](char* a, char* b, char* c) { return Mavro_MarcaModeloTipoImpressoraMFD(a, b, c); },
         " MAVROR7_MarcaModeloTipoImpressoraMFD", "123"},
        {[](char*, char*, char*) { return Mavro_EspacoEntreLinhas(3); }, " MAVROR7_EspacoEntreLinhas", "intocado"},
        {[](char*, char*, char*) { return Mavro_DadosSintegra("a", "b"); }, " MAVROR7_DadosSintegra", "intocado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Stands for the answer of an earlier command, and is set again for each case.
        mavro::Estado().Retorno = "123";
        StatusAnterior(0, "");
        char b1[64] = "intocado", b2[64] = "intocado", b3[64] = "intocado";
        EXPECT_EQ(c.chama(b1, b2, b3), 0);
        EXPECT_EQ(suporte::StatusImpressora(),
                  std::make_pair(-2, "Comando Inexistente para este modelo:" + c.nome));
        EXPECT_EQ(Status641(), 641);
        EXPECT_EQ(b1, c.b1) << "the earlier Retorno, through the export's writer";
    }
    EXPECT_TRUE(dispositivo.Recebido().empty());
    EXPECT_EQ(dispositivo.Aberturas(), 0);
}

// A drawer command that succeeds adds only the opening of the port to the log, not the bytes
// exchanged, while a command the family lacks is logged by name. The 115200 in the opening line is
// not the speed in use: the port is set to 9600, as CupomQuadroAQuadro checks.
TEST_F(CenarioBinario, SoAAberturaDaPortaVaiAoLog) {
    Carrega({{"Sistema", "Homologar", "1"}});
    EXPECT_EQ(Mavro_AcionaGaveta(), 1);
    // With a null buffer the call still returns 0 and logs its line.
    EXPECT_EQ(Mavro_NumeroCupom(nullptr), 0);
    EXPECT_EQ(amb.MensagensLog(),
              (std::vector<std::string>{"---------------[1.0.0.2]------------",
                                        "<<Porta (\\\\.\\COM5)(115200) Aberta com sucesso>>",
                                        "---[Comando Inexistente para este modelo: MAVROR7_NumeroCupom]---"}));
}

}  // namespace
