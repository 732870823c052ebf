// The command-language transceiver through the exchange files of the Path
// folder, against the simulated printer serving them.
#include <gtest/gtest.h>

#include "frame/formatos.h"

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/support/status.h"
#include "platform/ganchos_teste.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/troca_arquivos_kov.h"
#include "tests/support/ambiente.h"

namespace {

using suporte::ChaveIni;

// Each test loads the library through Carrega, calls the exports as a host would, then compares
// what the host gets back with the files left in the folder and the packets the simulated printer
// recorded. The library and the clock are process-wide, so the destructor resets both for the next
// test.
class TrocaArquivos : public ::testing::Test {
protected:
    TrocaArquivos()
        : impressora(std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos())),
          troca(impressora, amb.Caminho("C:\\pdv\\")) {}
    ~TrocaArquivos() override {
        // Runs in the destructor body, before any member is destroyed, so the library closes while
        // its folder and the simulated printer still exist.
        mavro::FinalizaBiblioteca();
        // Done for every test, though only one installs the clock, so an early exit there cannot
        // leak it.
        plat::teste::RemoveRelogioFalso();
    }
    void Carrega(const std::vector<ChaveIni>& mais = {}) {
        std::vector<ChaveIni> trocas = {{"Sistema", "ConfigRede", "1"}, {"Sistema", "Homologar", "1"}};
        trocas.insert(trocas.end(), mais.begin(), mais.end());
        // The INI has to be on disk before the load below; the entries in `mais` come after the
        // two defaults.
        amb.EscreveIni(suporte::AmbienteTeste::IniPadraoCenario(trocas));
        mavro::InicializaBiblioteca();
    }
    std::vector<std::string> Log() { return amb.MensagensLog(); }
    // Declaration order matters: `impressora` and `amb` must be built before `troca`, whose
    // constructor uses both, and they outlive it on destruction.
    suporte::AmbienteTeste amb;
    std::shared_ptr<sim::ImpressoraKOV> impressora;
    sim::TrocaArquivosKOV troca;
};

TEST_F(TrocaArquivos, LeituraPelosArquivos) {
    Carrega();
    impressora->DefineInteiro("COO", 4321);
    char dados[128];
    EXPECT_EQ(Mavro_ExecutaLeitura("LeInteiro", "NomeInteiro=\"COO\"", dados), 1);
    EXPECT_STREQ(dados, "ValorInteiro=4321");
    EXPECT_EQ(mavro::Estado().Resposta, "4321");
    // The first packet after the load carries number 2 and the next one 3, while Comandos() counts
    // 2 commands: numbers and counts are not interchangeable.
    const std::string pacote = sim::PacoteKOV(2, "LeInteiro", "NomeInteiro=\"COO\"");
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\COMANDO.TXT"), pacote + "\r\n") << "the last packet stays";
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\STATUS.TXT").substr(0, 1), "{") << "and the last answer";
    std::vector<std::string> log = Log();
    // Stops the test here if the log is short, since the lines below index up to log[3].
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "---------------[1.0.0.2]------------");
    EXPECT_EQ(log[1], "ConfigRede=1 C:\\pdv\\\\COMANDO.TXT");
    EXPECT_EQ(log[2], pacote);
    // rfind with position 0 is a prefix test; the rest of the answer is left unchecked.
    EXPECT_EQ(log[3].rfind("{2;0;ValorInteiro=4321;", 0), 0u);

    EXPECT_EQ(Mavro_ExecutaComando("AbreGaveta", ""), 1);
    EXPECT_EQ(troca.Comandos(), 2);
    EXPECT_EQ(impressora->Pacotes().back().bruto, sim::PacoteKOV(3, "AbreGaveta", ""));
}

TEST_F(TrocaArquivos, RespostaSoQuandoCompleta) {
    Carrega();
    impressora->DefineTexto("Modelo", "MAVRO KOV");
    // The answer arrives in pieces, so taking the first bytes that appear would give a cut text
    // instead of the whole value.
    impressora->Forca(sim::NormalKOV(), sim::Comportamento::EmPedacos(1, 200));
    char dados[128];
    EXPECT_EQ(Mavro_ExecutaLeitura("LeTexto", "NomeTexto=\"Modelo\"", dados), 1);
    EXPECT_STREQ(dados, "ValorTexto=\"MAVRO KOV\"");
    impressora->Forca(sim::ErroKOV(8000, "ErroCMD", "Registrador inexistente"));
    EXPECT_EQ(Mavro_ExecutaLeitura("LeTexto", "NomeTexto=\"Nada\"", dados), 0);
    // The status text joins the error's name and its message with " - ", and the code is the
    // printer's own 8000.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(8000, std::string("ErroCMD - Registrador inexistente")));
}

TEST_F(TrocaArquivos, SemRespostaFalhaNoTempo) {
    Carrega();
    plat::DataHora inicio;
    inicio.ano = 2026;
    inicio.mes = inicio.dia = 1;
    plat::teste::InstalaRelogioFalso(inicio, 5);
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    // Read after the fake clock is installed, so both ends of the interval come from the same
    // clock.
    std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(Mavro_ExecutaComando("AbreGaveta", ""), 0);
    EXPECT_GE(plat::MonotonicoMs() - antes, 5000);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string("Falha de comunica\xE7\xE3o")));
}

TEST_F(TrocaArquivos, SoAPrimeiraLinhaDoStatusEDentroDeUmLimite) {
    Carrega();
    // Megabytes after the answer's line are never read.
    impressora->Forca(sim::OkKOV(), sim::Comportamento::Lixo(sim::RespostaKOV("2", "0", "") + "\r\n" +
                                                              std::string(8 << 20, 'x')));
    EXPECT_EQ(Mavro_ExecutaComando("AbreGaveta", ""), 1);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
    // A first line longer than any answer ends the wait.
    impressora->DefineTexto("Cliche", std::string(100 * 1024, 'a'));
    // The 102,400 letters alone make the line too long. The export answers 0 and the reason, -21,
    // is found only in the status.
    EXPECT_EQ(Mavro_ExecutaComando("LeTexto", "NomeTexto=\"Cliche\""), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-21, std::string("Resposta longa demais")));
}

TEST_F(TrocaArquivos, QuebrasDeLinhaDoHostNaoPartemOComando) {
    Carrega();
    EXPECT_EQ(Mavro_ProgramaIdAplicativoMFD("PDV\r\n1"), 1);
    EXPECT_EQ(mavro::Configuracao().IdAplicativo, "PDV\r\n1");
    EXPECT_EQ(Mavro_TerminaFechamentoCupom("OBRIGADO\r\nVOLTE"), 1);
    const auto pacotes = impressora->Pacotes();
    // Two packets for two calls, both from the closing: setting the application id only stores it.
    ASSERT_EQ(pacotes.size(), 2u);
    EXPECT_EQ(pacotes[0].comando, "ImprimeTexto");
    EXPECT_TRUE(pacotes[0].tamanhoCerto && pacotes[0].bemFormado) << pacotes[0].bruto;
    EXPECT_EQ(sim::TextoKOV(pacotes[0].Parametro("TextoLivre").value_or("")),
              "OBRIGADO\r\nVOLTE\nAplicativo:PDV\r\n1");
    EXPECT_EQ(pacotes[1].comando, "EncerraDocumento");
    EXPECT_TRUE(impressora->Erros().empty());
    // A raw CR LF from the host's text would have split the command file into several lines.
    EXPECT_EQ(mavro::DivideLinhas(amb.LeArquivo("C:\\pdv\\COMANDO.TXT")).size(), 1u);
}

TEST_F(TrocaArquivos, PastaQueNaoExiste) {
    Carrega({{"Sistema", "Path", "C:\\sem\\pasta\\"}});
    // Taken after the load, which may log too, so the later comparison covers the failed command
    // alone.
    const std::string log = amb.LeArquivo("C:\\pdv\\LOG.DAT");
    // Here the result itself is -8, unlike the failures above that answer 0.
    EXPECT_EQ(Mavro_ExecutaComando("AbreGaveta", ""), -8);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-8, std::string("Erro no Diretorio especificado em Path")));
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\LOG.DAT"), log) << "nothing is logged";
    EXPECT_EQ(troca.Comandos(), 0);
    // The early exit must also leave the busy flag clear.
    EXPECT_FALSE(mavro::Estado().Ocupado);
}

}  // namespace
