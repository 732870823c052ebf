// Temporaries of a replacement that a killed process leaves beside the
// target: the next replacement of the same target removes them, and leaves
// those of running processes and of other targets alone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/ganchos_teste.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

class PlataformaTemporarios : public ::testing::Test {
protected:
    apoio::GanchosLimpos ganchos;
    apoio::PastaTemporaria tmp;
};

int RenomeiaEMorre(const char*, const char*) {
    ::raise(SIGKILL);
    return -1;
}

int Espera(pid_t filho) {
    int status = 0;
    while (::waitpid(filho, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A process killed just before its rename, its temporary written and flushed.
pid_t MorreNaSubstituicao(const std::string& alvo) {
    const pid_t filho = ::fork();
    if (filho == 0) {
        plat::posix::Sis().renomeia.store(&RenomeiaEMorre);
        plat::SubstituiArquivo(alvo, "meio feito");
        ::_exit(0);
    }
    const int status = Espera(filho);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return filho;
}

// The folder listing apoio::Conteudo gives for these names.
std::string Lista(std::set<std::string> nomes) {
    std::string r;
    for (const std::string& n : nomes) r += n + "|";
    return r;
}

std::string Temporario(const std::string& nome, pid_t pid, int n) {
    return "." + nome + ".~" + std::to_string(pid) + "." + std::to_string(n);
}

TEST_F(PlataformaTemporarios, ProximaSubstituicaoRemoveOsDeProcessosMortos) {
    const std::string alvo = tmp / "MAVRO.INI";
    apoio::Grava(alvo, "antigo");
    const pid_t morto = MorreNaSubstituicao(alvo);
    EXPECT_EQ(apoio::Le(alvo), "antigo");
    ASSERT_EQ(apoio::Conteudo(tmp.Caminho()).find(".MAVRO.INI.~" + std::to_string(morto) + "."), 0u)
        << apoio::Conteudo(tmp.Caminho());

    // A process still running (its temporary in the making), this process's
    // own (left by an earlier one of the same pid), one of another target and
    // names not ours.
    const pid_t vivo = ::fork();
    if (vivo == 0) {
        ::pause();
        ::_exit(0);
    }
    apoio::Grava(tmp / Temporario("MAVRO.INI", vivo, 3), "em curso");
    apoio::Grava(tmp / Temporario("MAVRO.INI", ::getpid(), 999), "de outra vida");
    apoio::Grava(tmp / Temporario("OUTRO.TXT", morto, 1), "outro alvo");
    apoio::Grava(tmp / ".MAVRO.INI.~abc.1", "nao e nosso");
    apoio::Grava(tmp / ".MAVRO.INI.~12", "nao e nosso");

    EXPECT_TRUE(plat::SubstituiArquivo(alvo, "novo"));
    EXPECT_EQ(apoio::Le(alvo), "novo");
    EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), Lista({Temporario("MAVRO.INI", vivo, 3), ".MAVRO.INI.~12",
                                                      ".MAVRO.INI.~abc.1", Temporario("OUTRO.TXT", morto, 1),
                                                      "MAVRO.INI"}));
    // Once that process is gone, its temporary goes at the next replacement.
    ::kill(vivo, SIGKILL);
    Espera(vivo);
    EXPECT_TRUE(plat::IniGrava(alvo, "S", "k", "1"));
    EXPECT_EQ(apoio::Conteudo(tmp.Caminho()),
              Lista({".MAVRO.INI.~12", ".MAVRO.INI.~abc.1", Temporario("OUTRO.TXT", morto, 1), "MAVRO.INI"}));
}

// A copy onto a destination (the RFD file in PathRFD, the Sintegra file)
// cleans up after a copy that was killed.
TEST_F(PlataformaTemporarios, CopiaMortaNaoDeixaTemporarioNaProxima) {
    const std::string origem = tmp / "ORIGEM.TXT", destino = tmp / "MV345678.E1R";
    apoio::Grava(origem, "novo");
    apoio::Grava(destino, "anterior");
    const pid_t filho = ::fork();
    if (filho == 0) {
        plat::posix::Sis().renomeia.store(&RenomeiaEMorre);
        plat::CopiaArquivoPlataforma(origem, destino);
        ::_exit(0);
    }
    Espera(filho);
    EXPECT_EQ(apoio::Le(destino), "anterior");
    EXPECT_NE(apoio::Conteudo(tmp.Caminho()), "MV345678.E1R|ORIGEM.TXT|");
    EXPECT_TRUE(plat::CopiaArquivoPlataforma(origem, destino));
    EXPECT_EQ(apoio::Le(destino), "novo");
    EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "MV345678.E1R|ORIGEM.TXT|");
}

}  // namespace
