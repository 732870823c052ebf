// The foundation exports driven as a host drives them, against a simulated
// serial device.
#include <gtest/gtest.h>

#include "frame/formatos.h"

#include <cstring>
#include <functional>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/support/status.h"
#include "platform/platform.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/support/ambiente.h"

namespace {

const char kIni[] = "C:\\pdv\\MAVRO.INI";

class Fundacao : public ::testing::Test {
protected:
    // The INI has to be written before the library is initialised. The text in sistema is appended
    // to the [Sistema] section, so each setting in it ends with its own \r\n.
    void Carrega(const std::string& sistema) {
        amb.EscreveIni("[Sistema]\r\nPath=C:\\pdv\\\r\n" + sistema);
        mavro::InicializaBiblioteca();
    }
    // Runs before the members are destroyed, so amb still exists while the library shuts down.
    void TearDown() override { mavro::FinalizaBiblioteca(); }
    std::vector<std::string> Log() { return amb.MensagensLog(); }
    // Decodes HOMOL.DAT line by line and keeps what follows the first "**", so the result can be
    // compared directly with Log().
    std::vector<std::string> Homol() {
        std::vector<std::string> r;
        for (const std::string& l : mavro::DivideLinhas(amb.LeArquivo("C:\\pdv\\HOMOL.DAT"))) {
            std::optional<std::string> d = suporte::DecodificaHomol(l);
            EXPECT_TRUE(d.has_value()) << l;
            // A line that fails to decode is reported above and becomes an empty entry, which
            // keeps the later lines in their places.
            std::string claro = d.value_or("**");
            r.push_back(claro.substr(claro.find("**") + 2));
        }
        return r;
    }
    suporte::AmbienteTeste amb;
};

TEST_F(Fundacao, StatusAntesDeQualquerChamada) {
    Carrega("");
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
    // Asked twice, because reading the status must not change it.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
}

TEST_F(Fundacao, IniciaPortaNumaPortaSimulada) {
    sim::DispositivoSerial dispositivo;
    amb.LigaPorta(dispositivo, 5);
    // The INI names COM1 while the device sits on port 5, so success shows that the argument wins
    // over the configured port, and the next check that it is written back.
    Carrega("Homologar=1\r\nPorta=COM1\r\n");
    EXPECT_EQ(Mavro_IniciaPorta("COM5"), 1);
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "Porta", ""), "COM5");
    // The device's view of the closing may lag behind the call, hence a wait instead of a plain
    // comparison.
    ASSERT_TRUE(dispositivo.AguardaFechamentos(1, 3000));
    EXPECT_EQ(dispositivo.Aberturas(), 1);
    EXPECT_EQ(dispositivo.Recebido(), "") << "the port test sends nothing";
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
    const std::vector<std::string> esperado = {"---------------[1.0.0.2]------------",
                                               "<<Porta (\\\\.\\COM5)(115200) Aberta com sucesso>>"};
    EXPECT_EQ(Log(), esperado);
    EXPECT_EQ(Homol(), esperado);

    EXPECT_EQ(Mavro_AbrePortaSerial(), 1);
    // The count is cumulative: 2 means that this second call closed the port once more.
    ASSERT_TRUE(dispositivo.AguardaFechamentos(2, 3000));
}

TEST_F(Fundacao, IniciaPortaQueNaoExiste) {
    Carrega("Homologar=1\r\n");
    // Set to a nonzero value beforehand, so that a reset by the failed port test would show.
    mavro::Estado().ST2 = 1;
    EXPECT_EQ(Mavro_IniciaPorta("COM97"), -5);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-5, std::string("Erro Abertura Porta Serial")));
    // The port name is saved even though opening it failed.
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "Porta", ""), "COM97");
    const std::vector<std::string> esperado = {"---------------[1.0.0.2]------------",
                                               "<<Falha na Abertura da Porta (\\\\.\\COM97) a 115200>>"};
    EXPECT_EQ(Log(), esperado);
    EXPECT_EQ(mavro::Estado().ST2, 1) << "a failed test leaves the exchange status alone";
}

// With this model the COM5 asked for is not kept: the call fails with -5 and the INI ends up with
// LPT1.
TEST_F(Fundacao, IniciaPortaNaImpressoraParalelaVoltaParaLpt1) {
    Carrega("ModeloImp=MAVRO_TOSK_LPT\r\n");
    EXPECT_EQ(Mavro_IniciaPorta("COM5"), -5);
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "Porta", ""), "LPT1");
}

TEST_F(Fundacao, OperadorGuardadoSemVerificacao) {
    Carrega("");
    EXPECT_EQ(Mavro_ProgramaOperador("Jos\xE9 \"caixa\" 1"), 1);
    // The name is stored byte for byte, quotes and accented letter included; the escaping seen in
    // the coupon packets is not applied here.
    EXPECT_EQ(mavro::Estado().Operador, "Jos\xE9 \"caixa\" 1");
}

TEST_F(Fundacao, PonteirosNulosEmTodaExportacao) {
    sim::DispositivoSerial dispositivo;
    amb.LigaPorta(dispositivo, 1);
    // COM7 is configured but only port 1 has a device, so a null name that fell back on the INI
    // would not pass for COM1.
    Carrega("Porta=COM7\r\n");
    // A pending error gives the status call something to report while it has nowhere to write it.
    mavro::Estado().CodigoErro = -5;
    EXPECT_EQ(Mavro_RetornoImpressora(nullptr, nullptr), 1);
    EXPECT_EQ(Mavro_ProgramaOperador(nullptr), 1);
    EXPECT_EQ(mavro::Estado().Operador, "");
    EXPECT_EQ(Mavro_IniciaPorta(nullptr), 1) << "no text is COM1";
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "Porta", ""), "COM1");
    EXPECT_EQ(Mavro_AbrePortaSerial(), 1);
}

}  // namespace
