// A host killed inside a replacement leaves its temporary beside the target
// ("MAVRO.INI" in the host's folder, the RFD file in PathRFD); the next run
// that replaces the same target, or the next load for "MAVRO.INI", removes
// it, so the folder a host hands to the tax office holds only its files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "fiscal_files/rfd/registros.h"
#include "frame/formatos.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/posix/chamadas.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/dia_rfd.h"
#include "tests/support/status.h"

namespace {

using Temporarios = suporte::CenarioKOV;

// Renames let through until the one that kills the process.
std::atomic<int> g_renomeiasAteMorrer{0};
int RenomeiaEMorre(const char* de, const char* para) {
    if (--g_renomeiasAteMorrer > 0) return ::rename(de, para);
    ::raise(SIGKILL);
    return -1;
}

// Runs `corpo` in a child killed at its n-th rename.
void MorreNaRenomeacao(int n, void (*corpo)()) {
    const pid_t filho = ::fork();
    if (filho == 0) {
        g_renomeiasAteMorrer = n;
        plat::posix::Sis().renomeia.store(&RenomeiaEMorre);
        corpo();
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(filho, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

TEST_F(Temporarios, MavroIniSemTemporarioNaProximaCarga) {
    // A number of another length replaces the file.
    Carrega({{"Flags", "NumPkt", "9"}});
    const std::string antes = amb.LeArquivo(kIni);
    MorreNaRenomeacao(1, [] { Mavro_ExecutaComando("LeData", "NomeData=\"Data\""); });
    EXPECT_EQ(amb.LeArquivo(kIni), antes);
    EXPECT_EQ(plat::ListaArquivos("C:\\pdv\\.MAVRO.INI.~*").size(), 1u);
    EXPECT_EQ(impressora->NumeroPacotes(), 0u);

    mavro::InicializaBiblioteca();
    EXPECT_EQ(plat::ListaArquivos("C:\\pdv\\.MAVRO.INI.~*"), std::vector<std::string>{});
    EXPECT_EQ(Mavro_ExecutaComando("LeData", "NomeData=\"Data\""), 1);
    EXPECT_EQ(Flag("NumPkt"), "10");
}

TEST_F(Temporarios, PathRFDSemTemporarioNaProximaConversao) {
    Carrega(suporte::ChavesRFDDia());
    auto poeDia = [&] {
        for (const char* nome : suporte::kArquivosDia)
            amb.EscreveArquivo(std::string("C:\\pdv\\RFDTEMP\\") + nome, suporte::ArquivoDia(nome));
    };
    poeDia();
    const std::string final = std::string("C:\\rfd\\") + suporte::kNomeArquivoDia;
    amb.EscreveArquivo(final, "ARQUIVO ANTERIOR\r\n");
    ASSERT_EQ(RFD_SetaStorage(1), 1);
    // The first rename gives the file in RFDTEMP; the second, the copy in PathRFD.
    MorreNaRenomeacao(2, [] { RFD_ConvertedaMFD("12"); });
    EXPECT_EQ(amb.LeArquivo(final), "ARQUIVO ANTERIOR\r\n");
    EXPECT_EQ(plat::ListaArquivos("C:\\rfd\\.*").size(), 1u);

    mavro::rfd::ReiniciaRfd();
    ASSERT_EQ(RFD_ApagaArquivos(), 1);
    poeDia();
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1) << suporte::StatusImpressora().second;
    EXPECT_TRUE(suporte::MesmasLinhas(suporte::ArquivoDia(suporte::kNomeArquivoDia), amb.LeArquivo(final)));
    EXPECT_EQ(plat::ListaArquivos("C:\\rfd\\*"), std::vector<std::string>{suporte::kNomeArquivoDia});
    RFD_SetaStorage(0);
    mavro::rfd::ReiniciaRfd();
}

}  // namespace
