// "MAVRO.INI" as processes that share it see it: one snapshot of the whole
// file that tells a file that cannot be read now from a missing one, and the
// lock our readers and writers take, so no change of one process is lost to
// another's.
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/comum/texto_ini.h"
#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

using plat::LeituraIni;
using plat::teste::Chamada;
using plat::teste::Erro;

class PlataformaIniTrava : public ::testing::Test {
protected:
    apoio::GanchosLimpos ganchos;
    apoio::PastaTemporaria tmp;
    const std::string ini = tmp / "MAVRO.INI";
};

// Another holder of the file's lock, with a descriptor of its own.
class Trava {
public:
    Trava(const std::string& caminho, int modo) : fd_(::open(caminho.c_str(), O_RDONLY)) {
        if (fd_ >= 0) ::flock(fd_, modo);
    }
    ~Trava() {
        if (fd_ >= 0) ::close(fd_);
    }
    void Solta() { ::flock(fd_, LOCK_UN); }
    bool Valida() const { return fd_ >= 0; }

private:
    int fd_;
};

TEST_F(PlataformaIniTrava, CopiaDoArquivoLidoAusenteOuIlegivel) {
    std::string texto = "lixo";
    EXPECT_EQ(plat::LeTextoIni(ini, texto), LeituraIni::Ausente);
    EXPECT_EQ(texto, "");
    apoio::Grava(ini, "[Sistema]\r\nPorta=COM5\r\n");
    EXPECT_EQ(plat::LeTextoIni(ini, texto), LeituraIni::Lido);
    EXPECT_EQ(texto, "[Sistema]\r\nPorta=COM5\r\n");

    // There, and not to be read now, whatever the reason: never "missing".
    struct Caso {
        const char* nome;
        Chamada chamada;
        Erro erro;
    } casos[] = {
        {"abertura negada", Chamada::AbreArquivo, Erro::AcessoNegado},
        {"abertura com erro de E/S", Chamada::AbreArquivo, Erro::ES},
        {"leitura com erro de E/S", Chamada::LeArquivo, Erro::ES},
        {"trava de outro", Chamada::TravaArquivo, Erro::EmUso},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        plat::teste::FalhaNaChamada(c.chamada, 1, c.erro, plat::teste::kSempre);
        texto = "lixo";
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_EQ(plat::LeTextoIni(ini, texto), LeituraIni::Ilegivel);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
        plat::teste::LimpaFalhas();
        EXPECT_EQ(texto, "");
        // Tried again for a while, not for long.
        EXPECT_GE(ms.count(), 200);
        EXPECT_LT(ms.count(), 2000);
        // A couple of failures pass within the retries.
        plat::teste::FalhaNaChamada(c.chamada, 1, c.erro, 2);
        EXPECT_EQ(plat::LeTextoIni(ini, texto), LeituraIni::Lido);
        plat::teste::LimpaFalhas();
        EXPECT_EQ(texto, "[Sistema]\r\nPorta=COM5\r\n");
    }
    // The profile-style read gives the default then, as the profile
    // functions would; the snapshot is what tells the two apart.
    plat::teste::FalhaNaChamada(Chamada::LeArquivo, 1, Erro::ES, plat::teste::kSempre);
    EXPECT_EQ(plat::IniLe(ini, "Sistema", "Porta", "COM1"), "COM1");
}

// A writer's lock held by another process: readers wait while it is held for
// a moment, and call the file unreadable when it is never let go.
TEST_F(PlataformaIniTrava, LeitorEsperaOEscritor) {
    apoio::Grava(ini, "[Sistema]\r\nPorta=COM5\r\n");
    Trava outro(ini, LOCK_EX);
    ASSERT_TRUE(outro.Valida());
    std::thread solta([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        outro.Solta();
    });
    std::string texto;
    EXPECT_EQ(plat::LeTextoIni(ini, texto), LeituraIni::Lido);
    solta.join();
    EXPECT_EQ(texto, "[Sistema]\r\nPorta=COM5\r\n");

    Trava preso(ini, LOCK_EX);
    EXPECT_EQ(plat::LeTextoIni(ini, texto), LeituraIni::Ilegivel);
    // Writers wait for it too, and give up without touching the file.
    EXPECT_FALSE(plat::IniGrava(ini, "Sistema", "Porta", "COM7"));
    EXPECT_EQ(plat::IniAtualiza(ini, "Flags", "NumPkt", "1", [](const std::string*) { return "2"; }),
              plat::ResultadoAtualizacaoIni::NaoGravado);
    EXPECT_EQ(apoio::Le(ini), "[Sistema]\r\nPorta=COM5\r\n");
}

// Readers share the lock among themselves.
TEST_F(PlataformaIniTrava, LeitoresNaoSeEsperam) {
    apoio::Grava(ini, "[S]\r\nk=1\r\n");
    Trava outro(ini, LOCK_SH);
    const auto inicio = std::chrono::steady_clock::now();
    std::string texto;
    EXPECT_EQ(plat::LeTextoIni(ini, texto), LeituraIni::Lido);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(100));
}

// A writer that replaces the file while another waits for its lock: the one
// that waited opens the new file, so its change goes over the new text.
TEST_F(PlataformaIniTrava, QuemEsperouATravaLeOArquivoNovo) {
    apoio::Grava(ini, "[Flags]\r\nNumPkt=9\r\n");
    Trava antigo(ini, LOCK_EX);
    std::thread outro([&] {
        EXPECT_TRUE(plat::IniGrava(ini, "Sistema", "Porta", "COM5"));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // What a holder does: a new file renamed over the old one, then the lock let go.
    apoio::Grava(tmp / "novo", "[Flags]\r\nNumPkt=10\r\n");
    ASSERT_EQ(::rename((tmp / "novo").c_str(), ini.c_str()), 0);
    antigo.Solta();
    outro.join();
    EXPECT_EQ(apoio::Le(ini), "[Flags]\r\nNumPkt=10\r\n[Sistema]\r\nPorta=COM5\r\n");
}

// Processes changing one file at once, each its own keys and all of them the
// one number: every change stays, and the number went up once per change.
TEST_F(PlataformaIniTrava, ProcessosAoMesmoTempoNaoPerdemMudancas) {
    apoio::Grava(ini, "[Flags]\r\nNumPkt=1\r\n");
    constexpr int kProcessos = 4, kVezes = 60;
    std::vector<pid_t> filhos;
    for (int p = 0; p < kProcessos; ++p) {
        const pid_t f = ::fork();
        if (f == 0) {
            bool ok = true;
            for (int i = 0; i < kVezes; ++i) {
                ok = ok && plat::IniAtualiza(ini, "Flags", "NumPkt", "1", [](const std::string* lido) {
                               return std::to_string(std::stoi(lido ? *lido : "0") + 1);
                           }) == plat::ResultadoAtualizacaoIni::Gravado;
                ok = ok && plat::IniGrava(ini, "P" + std::to_string(p), "k", std::to_string(i));
            }
            ::_exit(ok ? 0 : 1);
        }
        ASSERT_GT(f, 0);
        filhos.push_back(f);
    }
    for (pid_t f : filhos) {
        int status = 0;
        ASSERT_EQ(::waitpid(f, &status, 0), f);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(plat::IniLe(ini, "Flags", "NumPkt", ""), std::to_string(1 + kProcessos * kVezes));
    for (int p = 0; p < kProcessos; ++p)
        EXPECT_EQ(plat::IniLe(ini, "P" + std::to_string(p), "k", ""), std::to_string(kVezes - 1));
    EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "MAVRO.INI|");
}

}  // namespace
