// A "MAVRO.INI" that is there but cannot be read, as a host sees it through
// the exports: while another program holds it, every call that needs a
// setting returns 0 with -23 "Erro na leitura de MAVRO.INI" and sends and
// writes nothing; the status query and the switches kept in memory still
// work; once it can be read, the next call loads the settings and runs. The
// keys read at a call (the port keys, [SoftwareHouse] for the RFD file, [ECF]
// UF for the Sintegra file) make no file from a default either.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fiscal_files/rfd/registros.h"
#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/support/ato_cotepe_mes.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/dia_rfd.h"
#include "tests/support/status.h"

namespace {

const std::pair<int32_t, std::string> kIlegivel{-23, "Erro na leitura de MAVRO.INI"};

// Another program holding the file (natively, its lock), as long as it lives.
class OutroPrograma {
public:
    explicit OutroPrograma(const std::string& caminho) : fd_(::open(caminho.c_str(), O_RDONLY)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) Solta();
    }
    ~OutroPrograma() { Solta(); }
    void Solta() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool Segurando() const { return fd_ >= 0; }

private:
    int fd_;
};

class IniIlegivel : public suporte::CenarioKOV {
protected:
    void TearDown() override {
        RFD_SetaStorage(0);
        mavro::rfd::ReiniciaRfd();
    }
};

TEST_F(IniIlegivel, CargaSemLeituraRecusaOQuePrecisaDaConfiguracaoAteOArquivoSerLido) {
    amb.EscreveIni(suporte::AmbienteTeste::IniPadraoCenario({{"Sistema", "Homologar", "1"}}));
    Relogio(20);
    impressora->DefineInteiro("COO", 4321);
    const std::string antes = amb.LeArquivo(kIni);
    OutroPrograma outro(amb.Caminho(kIni));
    ASSERT_TRUE(outro.Segurando());
    mavro::InicializaBiblioteca();

    char buffer[64];
    std::strcpy(buffer, "intocado");
    EXPECT_EQ(Mavro_NumeroCupom(buffer), 0);
    EXPECT_STREQ(buffer, "intocado");
    EXPECT_EQ(suporte::StatusImpressora(), kIlegivel);
    EXPECT_EQ(Mavro_AbrePortaSerial(), 0);
    EXPECT_EQ(Mavro_ExecutaComando("LeData", "NomeData=\"Data\""), 0);
    EXPECT_EQ(suporte::StatusImpressora(), kIlegivel);
    // What needs no setting still works.
    EXPECT_EQ(Mavro_ProgramaOperador("MARIA"), 1);
    EXPECT_EQ(RFD_SetaStorage(1), 1);
    int32_t flag = 7;
    EXPECT_EQ(Mavro_VerificaReducaoZAutomatica(&flag), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(impressora->NumeroPacotes(), 0u);
    EXPECT_EQ(amb.LeArquivo(kIni), antes);
    // With the defaults in memory logging is off: no log of the refusals.
    EXPECT_FALSE(amb.Existe("C:\\pdv\\LOG.DAT"));

    outro.Solta();
    ASSERT_EQ(RFD_SetaStorage(0), 1);
    EXPECT_EQ(Mavro_NumeroCupom(buffer), 1);
    EXPECT_STREQ(buffer, "004321");
    EXPECT_EQ(impressora->NumeroPacotes(), 1u);
    EXPECT_EQ(mavro::Estado().Operador, "MARIA");
    // The settings came with the call: the host's port, folder and logging.
    EXPECT_TRUE(amb.Existe("C:\\pdv\\LOG.DAT"));
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), "004321\r\n");
    EXPECT_EQ(Flag("NumPkt"), "2");
}

// Read once per load, not key by key: one program holding the file for a
// moment at the load changes nothing of what the load reads.
TEST_F(IniIlegivel, ProgramaQueSeguraPorUmInstanteNaoMudaAConfiguracao) {
    amb.EscreveIni(suporte::AmbienteTeste::IniPadraoCenario({{"Sistema", "TimeOutComandos", "6"}}));
    mavro::InicializaBiblioteca();
    const std::string normalizado = amb.LeArquivo(kIni);
    for (int i = 0; i < 5; ++i) {
        OutroPrograma outro(amb.Caminho(kIni));
        std::thread solta([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * i));
            outro.Solta();
        });
        mavro::InicializaBiblioteca();
        solta.join();
        EXPECT_TRUE(mavro::ConfiguracaoLida());
        EXPECT_EQ(mavro::Configuracao().TimeOutComandos, 6);
        EXPECT_EQ(mavro::Portas().slot[1].NomePorta, "\\\\.\\COM5");
        EXPECT_EQ(amb.LeArquivo(kIni), normalizado);
    }
}

// The RFD file of a reduction from the host's files: with the file held when
// [SoftwareHouse] is read, the run fails and the earlier file in PathRFD
// stays as it was.
TEST_F(IniIlegivel, ArquivoRFDNaoSaiComSoftwareHouseNaoLida) {
    Carrega(suporte::ChavesRFDDia());
    for (const char* nome : suporte::kArquivosDia)
        amb.EscreveArquivo(std::string("C:\\pdv\\RFDTEMP\\") + nome, suporte::ArquivoDia(nome));
    const std::string final = std::string("C:\\rfd\\") + suporte::kNomeArquivoDia;
    amb.EscreveArquivo(final, "ARQUIVO ANTERIOR\r\n");
    ASSERT_EQ(RFD_SetaStorage(1), 1);
    {
        OutroPrograma outro(amb.Caminho(kIni));
        EXPECT_EQ(RFD_ConvertedaMFD("12"), 0);
    }
    EXPECT_EQ(suporte::StatusImpressora(), kIlegivel);
    EXPECT_EQ(amb.LeArquivo(final), "ARQUIVO ANTERIOR\r\n");
    EXPECT_EQ(plat::ListaArquivos("C:\\rfd\\*"), std::vector<std::string>{suporte::kNomeArquivoDia});
    EXPECT_EQ(plat::ListaArquivos("C:\\rfd\\.*"), std::vector<std::string>{});
    EXPECT_EQ(impressora->NumeroPacotes(), 0u);
}

// The Sintegra file of an Ato COTEPE file: its records 10 and 11 carry [ECF]
// UF, so with the file held nothing reaches the destination.
TEST_F(IniIlegivel, SintegraNaoSaiComUFNaoLida) {
    Carrega({{"ECF", "UF", "SP"}});
    amb.EscreveArquivo("C:\\pdv\\ATO.TXT", suporte::AtoCotepe());
    amb.EscreveArquivo("C:\\pdv\\SINTEGRA.TXT", "ANTERIOR\r\n");
    {
        OutroPrograma outro(amb.Caminho(kIni));
        EXPECT_EQ(Mavro_RelatorioSintegraMFDBinario(0, "C:\\pdv\\ATO.TXT", "C:\\pdv\\SINTEGRA.TXT", "MAVRO LTDA",
                                                    "RUA", "1", "", "CENTRO", "SAO PAULO", "01001000", "", "", "JOSE"),
                  0);
    }
    EXPECT_EQ(suporte::StatusImpressora(), kIlegivel);
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\SINTEGRA.TXT"), "ANTERIOR\r\n");
    EXPECT_EQ(mavro::Configuracao().SintegraAtivo, 0);
}

// The receipt printer reads its port keys at every send.
TEST_F(IniIlegivel, ImpressoraDeCupomReleAsChavesDaPorta) {
    Carrega({{"Sistema", "ModeloImp", "MAVRO_TOSK_SERIAL"}});
    const std::string antes = amb.LeArquivo(kIni);
    OutroPrograma outro(amb.Caminho(kIni));
    EXPECT_EQ(Tosk_AcionaGaveta(), 0);
    EXPECT_EQ(suporte::StatusImpressora(), kIlegivel);
    EXPECT_EQ(dispositivo.Recebido(), "");
    outro.Solta();
    EXPECT_EQ(amb.LeArquivo(kIni), antes);
}

}  // namespace
