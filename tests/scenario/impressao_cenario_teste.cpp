// The print image fetched from the simulated printer piece by piece, as a
// host and the fiscal files get it: the captured readings, the detail tape,
// the format conversion, and how every failure leaves the files.
#include <gtest/gtest.h>

#include <functional>

#include "command_language/impressao.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/ganchos_teste.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/enviados.h"
#include "tests/support/imagens_impressao.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;

const char kImpressao[] = "C:\\pdv\\IMPRESSAO.TXT";
// Receives the raw image, the pieces joined byte for byte; the conversions below also read it by
// its bare name.
const char kImpr[] = "C:\\pdv\\IMPR.TXT";
// Receives the plain text of a conversion, also when the conversion asked for rich text.
const char kImpr2[] = "C:\\pdv\\IMPR2.TXT";
using suporte::kFalha;

class Captura : public suporte::CenarioKOV {
protected:
    // Reports are switched on after the load. Tests that sit through a timeout call Carrega
    // themselves with a step of 1000 instead of 20.
    void CarregaComRelatorios(const std::vector<ChaveIni>& trocas = {}, std::int64_t passoMs = 20) {
        Carrega(trocas, passoMs);
        impressora->AtivaRelatorios();
    }
    // Sets the bytes of one kind of image and the size of the pieces it is handed out in. Both are
    // set in one callback, so no reading sees the new image with the old size.
    void Imagem(sim::ImagemKOV tipo, const std::string& bytes, std::size_t pedaco) {
        impressora->ComRelatorios([&](sim::RelatoriosKOV& r) {
            r.DefineImagem(tipo, bytes);
            r.DefineTamanhoPedaco(pedaco);
        });
    }
    // Keeps what follows the first => of each line of LOG.DAT, which drops the varying prefix and
    // lets tests compare whole messages.
    std::vector<std::string> Log() const {
        std::vector<std::string> r;
        for (const std::string& l : mavro::DivideLinhas(amb.LeArquivo("C:\\pdv\\LOG.DAT")))
            r.push_back(l.substr(l.find("=>") + 2));
        return r;
    }
    bool NoLog(const std::string& linha) const {
        for (const std::string& l : Log())
            if (l == linha) return true;
        return false;
    }
    // Each comparison adds 0 or 1. Tests that need the count of one call clear the packets just
    // before it.
    std::size_t Quantos(const std::string& comando) const {
        std::size_t n = 0;
        for (const std::string& c : Comandos()) n += c == comando;
        return n;
    }
};

// The same image in pieces of every size becomes the text and the rich text
// of a conversion of the whole image.
TEST_F(Captura, PedacosViramOMesmoTextoEOMesmoRTFQueAImagemInteira) {
    CarregaComRelatorios();
    // The call is kept as a function, so that both captures run through the same checks although
    // their exports take different arguments.
    struct Caso {
        const char* imagem;
        sim::ImagemKOV tipo;
        std::function<int32_t()> captura;
    } casos[] = {
        {"leitura_x", sim::ImagemKOV::LeituraX, [] { return Mavro_LeituraXSerial(); }},
        {"leitura_mf", sim::ImagemKOV::MemoriaFiscal,
         [] { return Mavro_LeituraMemoriaFiscalSerialReducao("1", "1", "C"); }},
    };
    for (const Caso& c : casos) {
        const suporte::ImagemImpressao f = suporte::ImagemDeTeste(c.imagem);
        // Converted in one go from the whole image, it gives the rich text that each piece size
        // must reproduce.
        const mavro::ImpressaoConvertida referencia = mavro::ConverteImagemImpressao(f.imagem, true);
        // From pieces far shorter than a line to large ones, so line ends and control sequences
        // get cut at many different places.
        for (std::size_t pedaco : {7u, 200u, 1000u, 3000u}) {
            SCOPED_TRACE(std::string(c.imagem) + " em pedacos de " + std::to_string(pedaco));
            Imagem(c.tipo, f.imagem, pedaco);
            impressora->LimpaPacotes();
            ASSERT_EQ(c.captura(), 1) << suporte::StatusImpressora().second;
            // The division rounds up, and the 2 are the short answers that end the image. An image
            // of 1001 bytes in pieces of 200 takes 6 + 2 = 8 reads. The formula needs a last piece
            // of at least two characters: a single one would itself be the first of the two short
            // answers.
            EXPECT_EQ(Quantos("LeImpressao"), (f.imagem.size() + pedaco - 1) / pedaco + 2);
            EXPECT_EQ(amb.LeArquivo(kImpr), f.imagem);
            EXPECT_EQ(amb.LeArquivo(kImpressao), f.texto);
            EXPECT_EQ(amb.LeArquivo(kImpr2), f.texto);

            // The source is given by its bare name and is found in the host's folder. Format "1"
            // asks for rich text, "0" for plain text.
            EXPECT_EQ(Mavro_FormatoDadosMFD("IMPR.TXT", "C:\\pdv\\LEITURA.RTF", "1", "", "", "", ""), 1);
            EXPECT_EQ(amb.LeArquivo("C:\\pdv\\LEITURA.RTF"), referencia.rtf);
            EXPECT_EQ(Mavro_FormatoDadosMFD("IMPR.TXT", "C:\\pdv\\LEITURA.TXT", "0", "", "", "", ""), 1);
            EXPECT_EQ(amb.LeArquivo("C:\\pdv\\LEITURA.TXT"), f.texto);
        }
    }
    EXPECT_TRUE(impressora->Erros().empty());
}

// What the fiscal files do: the detail tape of a COO range kept raw, then
// turned into lines.
TEST_F(Captura, FitaDetalhePorCOOCopiadaCruaEDepoisEmLinhas) {
    CarregaComRelatorios();
    const suporte::ImagemImpressao f = suporte::ImagemDeTeste("fita_detalhe");
    Imagem(sim::ImagemKOV::FitaDetalhe, f.imagem, 240);
    EXPECT_EQ(mavro::BaixaFitaDetalhePorCOO("C:\\pdv\\DETORG.TXT", "000033", "000036"), 1);
    // The first packet is the order to emit the tape; the reads of its pieces follow. The COO
    // limits go out with the zeros they were given.
    EXPECT_EQ(impressora->Pacotes().front().parametros, "COOInicial=000033 COOFinal=000036 Destino=\"S\"");
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\DETORG.TXT"), f.imagem);
    EXPECT_EQ(amb.LeArquivo(kImpr), f.imagem) << "the working copy stays for the conversion";
    // The port is held open between pieces only; a flag left set would outlast the download.
    EXPECT_FALSE(mavro::Estado().PortaMantida);
    // Here the limits are written 33 and 36, without the zeros used for the download, and the
    // conversion still yields the whole expected text.
    EXPECT_EQ(mavro::MavroKOV_FormatoDadosMFD("C:\\pdv\\DETORG.TXT", "C:\\pdv\\DETALHE.TXT", "0", "33", "", "", "36"),
              1);
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\DETALHE.TXT"), f.texto);

    // Without this, front() below would still be the order of the download by COO.
    impressora->LimpaPacotes();
    // The two limits name the same day in two spellings, six digits and with slashes, and both
    // must go out as #27/12/2026#.
    EXPECT_EQ(mavro::BaixaFitaDetalhePorData("C:\\pdv\\DIA.TXT", "271226", "27/12/2026"), 1);
    EXPECT_EQ(impressora->Pacotes().front().parametros,
              "DataInicial=#27/12/2026# DataFinal=#27/12/2026# Destino=\"S\"");
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\DIA.TXT"), f.imagem);
}

TEST_F(Captura, ParametrosDaFitaDetalhe) {
    Carrega();
    // Type 0 ignores the limits given and asks for 1 to 999999, type 1 turns them into dates, and
    // type 2 sends them as typed, so 000010 keeps its zeros. Type 3 or an empty one sends no
    // range, which leaves the space before Destino. In "2x" the leading digit decides. A user,
    // when given, is added last as Proprietario.
    struct Caso {
        const char *tipo, *inicio, *fim, *usuario, *parametros;
    } casos[] = {
        {"0", "5", "6", "", "COOInicial=1 COOFinal=999999 Destino=\"S\""},
        {"1", "01012010", "310110", "", "DataInicial=#01/01/2010# DataFinal=#31/01/2010# Destino=\"S\""},
        {"2", "000010", "20", "7", "COOInicial=000010 COOFinal=20 Destino=\"S\" Proprietario=7"},
        {"3", "1", "2", "", " Destino=\"S\""},
        {"", "1", "2", "2", " Destino=\"S\" Proprietario=2"},
        {"2x", "1", "2", "", "COOInicial=1 COOFinal=2 Destino=\"S\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("tipo ") + c.tipo);
        impressora->LimpaPacotes();
        EXPECT_EQ(mavro::MavroKOV_DownloadMFD("C:\\pdv\\MFD.TXT", c.tipo, c.inicio, c.fim, c.usuario), 1);
        // No image was set, so the two reads are the two short answers that end an empty one.
        ASSERT_EQ(Comandos(), (std::vector<std::string>{"EmiteLeituraFitaDetalhe", "LeImpressao", "LeImpressao"}));
        EXPECT_EQ(impressora->Pacotes()[0].parametros, c.parametros);
    }
    // What travels without quotes must not add parameters.
    for (const auto& a : {std::vector<std::string>{"2", "1 Destino=\"N\"", "2", ""},
                          std::vector<std::string>{"2", "1", "2}", ""}, std::vector<std::string>{"0", "", "", "1;2"}}) {
        impressora->LimpaPacotes();
        // The arguments are type, start, end and user. The last case shows that the user is
        // checked even for type 0, and a refusal comes before anything is sent.
        EXPECT_EQ(mavro::MavroKOV_DownloadMFD("C:\\pdv\\MFD.TXT", a[0], a[1], a[2], a[3]), 0);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
        EXPECT_EQ(impressora->NumeroPacotes(), 0u);
    }
}

// Two answers of fewer than two characters in a row end the image; one
// such answer is no piece and does not count as text.
TEST_F(Captura, FimDaImagemEmDuasRespostasCurtasSeguidas) {
    // Homologar=1 turns on LOG.DAT, from which the byte counts below are read.
    Carrega({{"Sistema", "Homologar", "1"}});
    const std::string a(100, 'a'), b(100, 'b');
    // In the first case "1" and "" come together, so the reading stops after 3 answers and b is
    // never fetched. In the second, b follows the "1" and starts the count again: the end comes
    // with the two empty answers, after 5 reads, and the 200 bytes leave out the "1". The third
    // has no pieces, only the 2 closing reads.
    struct Caso {
        std::vector<std::string> pedacos;
        std::string imagem;
        std::size_t leituras;
        const char* log;
    } casos[] = {
        {{a, "1", "", b}, a, 3, "cntBytes1(OK):100"},
        {{a, "1", b, "", ""}, a + b, 5, "cntBytes1(OK):200"},
        {{}, "", 2, "cntBytes1(OK):0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.log);
        impressora->DefineImpressao(c.pedacos);
        impressora->LimpaPacotes();
        EXPECT_EQ(Mavro_LeituraXSerial(), 1);
        EXPECT_EQ(Quantos("LeImpressao"), c.leituras);
        EXPECT_EQ(amb.LeArquivo(kImpr), c.imagem);
        EXPECT_TRUE(NoLog(c.log));
    }
    EXPECT_EQ(amb.LeArquivo(kImpressao), "\r\n") << "an empty image is one empty line";
}

TEST_F(Captura, UmaAberturaDaPortaPorDownload) {
    CarregaComRelatorios();
    // Pieces of 50 bytes make the download long enough to show an opening per piece, if there were
    // one.
    Imagem(sim::ImagemKOV::LeituraX, suporte::ImagemDeTeste("leitura_x").imagem, 50);
    EXPECT_EQ(Mavro_LeituraXSerial(), 1);
    // One for "EmiteLeituraX", one for all the pieces.
    ASSERT_TRUE(dispositivo.AguardaFechamentos(2, 3000));
    // Counted after the wait for both closings, so that the session of the pieces is over by then.
    EXPECT_EQ(dispositivo.Aberturas(), 2);
    // Shows that more than ten reads shared the second opening.
    EXPECT_GT(Quantos("LeImpressao"), 10u);
    EXPECT_FALSE(mavro::Estado().PortaMantida);
}

TEST_F(Captura, FalhaNoMeioGuardaOQueVeioEApagaODestino) {
    Carrega({{"Sistema", "Homologar", "1"}});
    // A text from an earlier capture must be gone after the failure, or the host could take it for
    // the new reading.
    amb.EscreveArquivo(kImpressao, "velha");
    impressora->DefineImpressao({std::string(100, 'a'), std::string(100, 'b'), "c"});
    // The order and two pieces are answered normally, and the third read is refused. The "c" left
    // in the image therefore never arrives.
    impressora->Roteiro({{"EmiteLeituraX", sim::NormalKOV()}, {"LeImpressao", sim::NormalKOV()}, {"LeImpressao", sim::NormalKOV()},
                         {"LeImpressao", sim::ErroKOV(8050, "ErroCMD", "Falha de leitura")}});
    EXPECT_EQ(Mavro_LeituraXSerial(), 0);
    // The message joins the error's name and its detail with a dash.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(8050, std::string("ErroCMD - Falha de leitura")));
    EXPECT_EQ(Comandos().size(), 4u) << "nothing after the failed piece";
    // The working file keeps the two pieces received before the refusal, 200 bytes, the same
    // number the log gives with FALHA.
    EXPECT_EQ(amb.LeArquivo(kImpr), std::string(100, 'a') + std::string(100, 'b'));
    EXPECT_FALSE(amb.Existe(kImpressao));
    EXPECT_TRUE(NoLog("cntBytes1(FALHA):200"));
    EXPECT_FALSE(mavro::Estado().PortaMantida);
    ASSERT_TRUE(dispositivo.AguardaFechamentos(2, 3000));
    EXPECT_FALSE(dispositivo.Aberto());
}

TEST_F(Captura, PortaQueNaoAbreNaoTocaNaImagem) {
    for (const char* rede : {"0", "1"}) {
        SCOPED_TRACE(std::string("ConfigRede=") + rede);
        // No simulated device is linked to COM97, so the opening fails with either value of
        // ConfigRede.
        Carrega({{"Sistema", "Porta", "COM97"}, {"Sistema", "ConfigRede", rede}});
        amb.EscreveArquivo(kImpr, "imagem anterior");
        // The download returns the code itself here, not 0. The earlier image survives because the
        // port is opened before the working file is emptied.
        EXPECT_EQ(mavro::BaixaImpressao(), -5);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-5, std::string("Erro Abertura Porta Serial")));
        EXPECT_EQ(amb.LeArquivo(kImpr), "imagem anterior");
        EXPECT_FALSE(amb.Existe("C:\\pdv\\COMANDO.TXT")) << "nothing was sent";
        EXPECT_FALSE(mavro::Estado().PortaMantida);
        // Unloads the library, so that the next value of ConfigRede is met by a fresh load.
        mavro::FinalizaBiblioteca();
    }
}

// Called while another exchange is under way (from the host's message
// queue), the reads send nothing: the last answer is no piece to append
// again and again, and the download ends saying the library is busy.
TEST_F(Captura, DownloadAninhadoNaoRepeteARespostaAnterior) {
    Carrega();
    // Long enough to pass for a piece. A loop that trusted the last answer without noticing that
    // nothing was sent would append this text and never meet two short answers.
    mavro::Estado().Resposta = "pedaco de uma leitura anterior";
    // Stands in for the exchange under way: with it set, a send is turned down with -20 before it
    // reaches the port.
    mavro::Estado().Ocupado = true;
    EXPECT_EQ(mavro::BaixaImpressao(), 0);
    mavro::Estado().Ocupado = false;
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-20, std::string("Biblioteca ocupada com outra chamada")));
    EXPECT_EQ(amb.LeArquivo(kImpr), "");
    EXPECT_EQ(impressora->NumeroPacotes(), 0u);
    EXPECT_FALSE(mavro::Estado().PortaMantida);
}

// A working file or the destination that cannot be written is the
// capture's failure, and the host's earlier file stays as it was: only a
// capture the printer failed deletes it.
TEST_F(Captura, ArquivoQueNaoSeGravaEhFalha) {
    // Packet numbers of one length, written in place: no rename of MAVRO.INI.
    Carrega({{"Flags", "NumPkt", "41"}});
    // n says which call of that kind fails, counted from the moment the failure is set. An extra
    // file opened or renamed earlier in the download would shift the failure to another file.
    const struct {
        const char* descricao;
        plat::teste::Chamada chamada;
        int n;
        const char* mensagem;
    } casos[] = {
        // The first file opened by the download is "IMPR.TXT".
        {"IMPR.TXT", plat::teste::Chamada::AbreArquivo, 1, "Erro na gravacao de IMPR.TXT"},
        // The one rename puts the text over the destination.
        {"destino", plat::teste::Chamada::Renomeia, 1, "Erro na gravacao de C:\\pdv\\IMPRESSAO.TXT"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        amb.EscreveArquivo(kImpressao, "velha");
        // The new text differs from the old one, so a destination written in spite of the failure
        // would show.
        impressora->DefineImpressao({"nova\n"});
        impressora->LimpaPacotes();
        plat::teste::FalhaNaChamada(c.chamada, c.n);
        EXPECT_EQ(mavro::BaixaImpressaoParaArquivo(kImpressao), 0);
        // Removed at once, so that a failure that never fired can't hit the next case.
        plat::teste::LimpaFalhas();
        // The code is -8 for both, and the message tells which file failed.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-8, std::string(c.mensagem)));
        EXPECT_EQ(amb.LeArquivo(kImpressao), "velha");
    }
}

TEST_F(Captura, FitaDetalheQueFalhaNaoDeixaArquivo) {
    Carrega({}, 1000);
    const std::string arquivo = "C:\\pdv\\MFD.TXT";
    // impressoes is the number of times the tape is ordered. A refusal, an order left unanswered
    // or an error in a piece ends the download after one order. Only a silent piece starts again
    // from the order, and after three such passes the download gives up.
    struct Caso {
        const char* descricao;
        std::vector<sim::PassoKOV> roteiro;
        int32_t resultado;
        std::size_t impressoes;
    } casos[] = {
        {"impressora recusa", {{"EmiteLeituraFitaDetalhe", sim::ErroKOV(8060, "ErroCMD", "Sem documentos")}}, 0, 1},
        {"emissao sem resposta", {{"EmiteLeituraFitaDetalhe", sim::NormalKOV(), sim::Comportamento::Silencio()}}, 0,
         1},
        {"peca com erro nao repete", {{"EmiteLeituraFitaDetalhe", sim::NormalKOV()}, {"LeImpressao", sim::ErroKOV(8050, "a", "b")}}, 0, 1},
        {"tres passos mudos",
         {{"EmiteLeituraFitaDetalhe", sim::NormalKOV()},
          {"LeImpressao", sim::NormalKOV(), sim::Comportamento::Silencio()},
          {"EmiteLeituraFitaDetalhe", sim::NormalKOV()},
          {"LeImpressao", sim::NormalKOV(), sim::Comportamento::Silencio()},
          {"EmiteLeituraFitaDetalhe", sim::NormalKOV()},
          {"LeImpressao", sim::NormalKOV(), sim::Comportamento::Silencio()}},
         0, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Written anew for each case, since each failure must delete the earlier tape.
        amb.EscreveArquivo(arquivo, "fita velha");
        impressora->LimpaPacotes();
        impressora->Roteiro(c.roteiro);
        EXPECT_EQ(mavro::MavroKOV_DownloadMFD(arquivo, "0", "", "", ""), c.resultado);
        EXPECT_EQ(Quantos("EmiteLeituraFitaDetalhe"), c.impressoes);
        // With the whole script used up, the counts above come from the planned answers and not
        // from the simulator's own.
        EXPECT_EQ(impressora->PassosRestantes(), 0u);
        EXPECT_FALSE(amb.Existe(arquivo));
        impressora->LimpaRoteiro();
    }
    // The state after the last case, the three silent passes: the general failure with -1, not an
    // error sent by the printer.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string(kFalha)));
}

TEST_F(Captura, FitaDetalheRepeteQuandoAImpressoraCala) {
    Carrega({}, 1000);
    impressora->DefineImpressao({"linha\n"});
    // The lost answer is a scripted one: the image stays whole for the next pass.
    impressora->Roteiro({{"EmiteLeituraFitaDetalhe", sim::NormalKOV()},
                         {"LeImpressao", sim::OkKOV("TextoImpressao=\"perdida\""), sim::Comportamento::Silencio()},
                         {"EmiteLeituraFitaDetalhe", sim::NormalKOV()}});
    // Measured on the library's own monotonic clock, the one its waits go by in the test.
    const std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(mavro::MavroKOV_DownloadMFD("C:\\pdv\\MFD.TXT", "0", "", "", ""), 1);
    const std::int64_t passou = plat::MonotonicoMs() - antes;
    EXPECT_GE(passou, 40000) << "one silent piece waits its 40 s";
    // The ceiling leaves 3 s for both passes, so a second silent wait of 40 s would be noticed.
    EXPECT_LT(passou, 43000);
    EXPECT_EQ(Quantos("EmiteLeituraFitaDetalhe"), 2u);
    // The text of the lost answer is absent: the second pass starts the file over instead of
    // adding to the first.
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\MFD.TXT"), "linha\n");
}

TEST_F(Captura, TemposLimiteDaFitaEDasPecas) {
    Carrega({}, 1000);
    // The printer answers nothing at all, so each call stops at its first unanswered command: the
    // order of the tape waits 60 s and a piece 40 s.
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    struct Caso {
        const char* descricao;
        std::function<int32_t()> chama;
        int segundos;
    } casos[] = {
        {"emissao da fita", [] { return mavro::MavroKOV_DownloadMFD("C:\\pdv\\MFD.TXT", "0", "", "", ""); }, 60},
        {"uma peca", [] { return mavro::BaixaImpressao(); }, 40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        suporte::FalhaNoTempoLimite(c.chama, c.segundos);
    }
}

// A destination naming a working file, under any spelling, is never lost.
TEST_F(Captura, DestinoQueNomeiaArquivoDeTrabalho) {
    Carrega();
    impressora->DefineImpressao({"imagem\n"});
    // Source and destination of the final copy are one file here; opening it for writing first
    // would empty the image before it was read.
    EXPECT_EQ(mavro::MavroKOV_DownloadMFD("C:\\pdv\\IMPR.TXT", "0", "", "", ""), 1);
    EXPECT_EQ(amb.LeArquivo(kImpr), "imagem\n");
    impressora->DefineImpressao({"outra\n"});
    // The bare name leads to the same file, so comparing the names as text would not be enough.
    EXPECT_EQ(mavro::MavroKOV_DownloadMFD("IMPR.TXT", "0", "", "", ""), 1);
    EXPECT_EQ(amb.LeArquivo(kImpr), "outra\n");
    EXPECT_EQ(mavro::MavroKOV_FormatoDadosMFD("IMPR.TXT", "IMPR2.TXT", "0", "", "", "", ""), 1);
    // The conversion writes each line end as CR LF, while the raw image in IMPR.TXT keeps its
    // single LF.
    EXPECT_EQ(amb.LeArquivo(kImpr2), "outra\r\n");

    // A failed capture deletes its destination, but not a working file.
    impressora->Forca(sim::NormalKOV());
    // Forced answers are used in order: the first packet is handled normally and the second is
    // refused.
    impressora->Forca(sim::ErroKOV(8050, "a", "b"));
    EXPECT_EQ(mavro::BaixaImpressaoParaArquivo(".\\IMPR2.TXT"), 0);
    EXPECT_EQ(amb.LeArquivo(kImpr2), "outra\r\n");
}

TEST_F(Captura, FormatoDosDados) {
    Carrega();
    const suporte::ImagemImpressao cupom = suporte::ImagemDeTeste("cupom_fiscal");
    const suporte::ImagemImpressao x = suporte::ImagemDeTeste("leitura_x");
    // A decoy: a conversion that took the last download instead of the file named would give the
    // text of the reading X.
    amb.EscreveArquivo(kImpr, x.imagem);
    amb.EscreveArquivo("C:\\pdv\\CUPOM.MFD", cupom.imagem);
    const std::string rtf = mavro::ConverteImagemImpressao(cupom.imagem, true).rtf;
    struct Caso {
        const char* formato;
        std::string conteudo;
    } casos[] = {{"1", rtf}, {"0", cupom.texto}, {"", cupom.texto}, {"2", cupom.texto}};
    // Only "1" gives rich text; "0", an empty format and an unknown one such as "2" all give plain
    // text.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("formato ") + c.formato);
        EXPECT_EQ(Mavro_FormatoDadosMFD("C:\\pdv\\CUPOM.MFD", "C:\\pdv\\SAIDA", c.formato, "", "", "", ""), 1);
        // The image named is the one converted, whatever was downloaded last.
        EXPECT_EQ(amb.LeArquivo("C:\\pdv\\SAIDA"), c.conteudo);
        // The plain text goes to the working file for each format, the rich one included.
        EXPECT_EQ(amb.LeArquivo(kImpr2), cupom.texto);
    }
    // A source that isn't there returns -8, not 0, and must not leave an empty destination behind.
    EXPECT_EQ(Mavro_FormatoDadosMFD("C:\\pdv\\NADA.MFD", "C:\\pdv\\NOVO", "1", "", "", "", ""), -8);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-8, std::string("Erro no Arquivo Origem")));
    EXPECT_FALSE(amb.Existe("C:\\pdv\\NOVO"));
    EXPECT_EQ(impressora->NumeroPacotes(), 0u) << "a conversion speaks to no printer";

    // Kept last, since the other family stays selected and every later call in the test would go
    // to it.
    mavro::teste::SelecionaFamilia(3);
    EXPECT_EQ(Mavro_FormatoDadosMFD("C:\\pdv\\CUPOM.MFD", "C:\\pdv\\SAIDA", "1", "", "", "", ""), 0);
    EXPECT_EQ(suporte::StatusImpressora().second, "Nao Implementado:Mavro_FormatoDadosMFD");
}

}  // namespace
