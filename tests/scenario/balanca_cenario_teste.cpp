// The scale read as a host calls it, against the simulated scale on a
// pseudo-terminal at COM7, beside whatever printer the configuration names.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/ganchos_teste.h"
#include "tests/simulators/balanca.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/support/ambiente.h"
#include "tests/support/status.h"

namespace {

using sim::Balanca;

using suporte::kFalha;
// Put in the buffer before a call, so a call that writes nothing can be told from one that writes
// an empty text.
const char kSentinela[] = "sentinela";

// The device is built from the scale, so balanca must stay declared before dispositivo. The port,
// the configuration and the fake clock are in place before the library starts, and the destructor
// body stops the library while all of them still exist.
class BalancaCenario : public ::testing::Test {
protected:
    BalancaCenario() : balanca(std::make_shared<Balanca>()), dispositivo(balanca) {
        amb.LigaPorta(dispositivo, 7);
        amb.EscreveIni(suporte::AmbienteTeste::IniPadraoCenario({{"Sistema", "Homologar", "1"}}));
        plat::DataHora inicio;
        inicio.ano = 2026;
        inicio.mes = inicio.dia = 1;
        plat::teste::InstalaRelogioFalso(inicio, 20);
        mavro::InicializaBiblioteca();
        std::strcpy(buffer, kSentinela);
    }
    ~BalancaCenario() override {
        mavro::FinalizaBiblioteca();
        plat::teste::RemoveRelogioFalso();
    }
    int32_t Le(const char* baud = "9600") { return Mavro_LeBalanca("COM7", baud, buffer); }
    std::string Retorno() const { return amb.LeArquivo("C:\\pdv\\RETORNO.TXT"); }

    suporte::AmbienteTeste amb;
    std::shared_ptr<Balanca> balanca;
    sim::DispositivoSerial dispositivo;
    char buffer[256];
};

// Each case scripts the first reply only; a second request gets the weight set by DefinePeso. That
// is why a rejected first reply ends in 01500 with two requests. With two STX only the first is
// dropped, and the rest up to the ETX is the text. The literals are split after \x02 because a hex
// escape would also take in the digits that follow it.
TEST_F(BalancaCenario, RespostasDaBalanca) {
    const std::string peso = Balanca::Quadro("01500");
    struct Caso {
        const char* descricao;
        // Empty means the scale stays silent for that request.
        std::optional<std::string> primeira;
        std::optional<sim::Comportamento> comportamento;
        int32_t resultado;
        std::string texto, mensagem;
        int pedidos;
    } casos[] = {
        {"de uma vez", peso, std::nullopt, 1, "01500", "", 1},
        {"em dois pedacos", peso, sim::Comportamento::EmPedacos(4, 20), 1, "01500", "", 1},
        {"dois STX", std::string("\x02\x01\x02" "00150\x03"), std::nullopt, 1, "\x01\x02" "00150", "", 1},
        {"sem STX", std::string("00150\x03"), std::nullopt, 1, "00150", "", 1},
        {"um byte depois do ETX", peso + "\r", std::nullopt, 1, "01500", "", 2},
        {"instavel", Balanca::Quadro("IIIII"), std::nullopt, -34, "IIIII", "Peso inst\xE1vel", 1},
        {"excedido", Balanca::Quadro("SSSSS"), std::nullopt, -35, "SSSSS", "Peso excedido", 1},
        {"negativo", Balanca::Quadro("NNNNN"), std::nullopt, -33, "NNNNN", "Peso negativo", 1},
        {"palavra em minusculas e um peso", Balanca::Quadro("iiiii"), std::nullopt, 1, "iiiii", "", 1},
        {"mudo na primeira", std::nullopt, std::nullopt, 1, "01500", "", 2},
        // No weight in it: an empty text, or one longer than a scale sends.
        {"texto vazio", Balanca::Quadro(""), std::nullopt, 1, "01500", "", 2},
        {"texto longo", Balanca::Quadro(std::string(100, '7')), std::nullopt, 1, "01500", "", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        balanca->DefinePeso("01500");
        balanca->Proxima(c.primeira, c.comportamento);
        // The simulator's count runs on across the cases, so each one is measured as a difference.
        const int antes = balanca->Pedidos();
        // A read that returns a negative result, such as -34 for an unstable weight, changes the
        // message but must leave this code at -3.
        mavro::Estado().CodigoErro = -3;
        mavro::Estado().ACK = mavro::Estado().ST1 = mavro::Estado().ST2 = 9;
        EXPECT_EQ(Le(), c.resultado);
        EXPECT_EQ(balanca->Pedidos() - antes, c.pedidos);
        EXPECT_EQ(std::string(buffer), c.texto);
        EXPECT_EQ(Retorno(), c.texto + "\r\n");
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-3, c.mensagem)) << "the code is left as it was";
        // The three nines set above come back as 900 + 90 + 9: reading the scale does not touch
        // the printer's status bytes.
        EXPECT_EQ(mavro::Estado().ACK * 100 + mavro::Estado().ST1 * 10 + mavro::Estado().ST2, 999);
        // The scale uses slot 2, and its port is closed again after each read.
        EXPECT_EQ(mavro::Portas().slot[2].HandlePorta, plat::HandleInvalido);
    }
}

TEST_F(BalancaCenario, TresTentativasSemResposta) {
    amb.EscreveArquivo("C:\\pdv\\RETORNO.TXT", "anterior\r\n");
    for (int i = 0; i < 2; ++i) balanca->Proxima(std::nullopt);
    balanca->Proxima(Balanca::Quadro("00200"));
    EXPECT_EQ(Le(), 1) << "the third attempt still counts";
    EXPECT_STREQ(buffer, "00200");

    // The successful read above replaced both the buffer and the file, so both are set again
    // before the failing one.
    std::strcpy(buffer, kSentinela);
    amb.EscreveArquivo("C:\\pdv\\RETORNO.TXT", "anterior\r\n");
    dispositivo.DefineComportamento(sim::Comportamento::Silencio());
    const std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(Le(), 0);
    const std::int64_t passou = plat::MonotonicoMs() - antes;
    // Three silent attempts of about one second each, counted on the fake clock. A fourth would
    // pass the upper bound.
    EXPECT_GE(passou, 3000);
    EXPECT_LT(passou, 3500);
    // Three requests from the first read and three from this one.
    EXPECT_EQ(balanca->Pedidos(), 6);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string(kFalha)));
    EXPECT_STREQ(buffer, kSentinela) << "the buffer is not written";
    EXPECT_EQ(Retorno(), "anterior\r\n");
}

// An empty speed gives 9600, and 19200 opens at 1200 just as a plain 1 does. In the port name the
// case and a leading zero do not matter, and COM without a number means COM1.
TEST_F(BalancaCenario, PortaEVelocidade) {
    struct Caso {
        const char* porta;
        const char* baud;
        const char* nome;
        std::uint32_t velocidade;
    } casos[] = {
        {"COM7", "19200", "\\\\.\\COM7", 1200}, {"COM7", "", "\\\\.\\COM7", 9600}, {"COM7", "4800", "\\\\.\\COM7", 4800},
        {"COM7", "2", "\\\\.\\COM7", 2400},     {"COM", "9600", "\\\\.\\COM1", 9600}, {"com07", "1", "\\\\.\\COM7", 1200},
    };
    // The same scale also answers at COM1, which the case with the bare name COM opens.
    amb.LigaPorta(dispositivo, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.porta) + " " + c.baud);
        // Without this, a configuration recorded by an earlier case could satisfy the lookup
        // below.
        plat::teste::LimpaConfiguracoes();
        EXPECT_EQ(Mavro_LeBalanca(c.porta, c.baud, buffer), 1);
        EXPECT_EQ(mavro::Portas().slot[2].NomePorta, c.nome);
        plat::teste::ConfiguracaoGravada g;
        ASSERT_TRUE(plat::teste::UltimaConfiguracao(c.nome, g));
        EXPECT_EQ(g.estado.baud, c.velocidade);
        EXPECT_EQ(g.estado.paridade, 'n');
        EXPECT_FALSE(g.estado.ctsSaida);
    }
    EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido) << "the printer's slot is not touched";

    // Nothing is attached at COM97. The failed opening has its own result, -5, apart from the 0 of
    // a scale that does not answer.
    EXPECT_EQ(Mavro_LeBalanca("COM97", "9600", buffer), -5);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-5, std::string("Erro Abertura Porta Serial")));
}

// No weight was set, so the simulator sends 00000. The same seven bytes are logged twice, as text
// and in hex: 02, five times 30, and 03.
TEST_F(BalancaCenario, LogDaLeitura) {
    Le();
    EXPECT_EQ(amb.MensagensLog(), (std::vector<std::string>{"---------------[1.0.0.2]------------",
                                             "---------------[1.0.0.2]------------",
                                             "<<Porta (\\\\.\\COM7)(9600) Aberta com sucesso>>",
                                             "Pacote Balanca ASCII:[ \x02" "00000\x03 ]",
                                             "Pacote Balanca HEX  :[ 02 30 30 30 30 30 03  ]",
                                             "LenParm=9"}));
}

}  // namespace
