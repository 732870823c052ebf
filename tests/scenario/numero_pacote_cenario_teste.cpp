// The packet number kept in "MAVRO.INI" [Flags] NumPkt, as processes that
// share one file see it: one open per packet, no number used twice when a
// process is killed at any moment, and no packet sent whose number the file
// would not take.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <thread>

#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/posix/chamadas.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;
using NumeroPacote = suporte::CenarioKOV;
const char kData[] = "NomeData=\"Data\"";

// Runs `corpo` in a child process, as a second till program would run on
// the same machine, and returns its wait status. `enquanto` runs in this
// process while the child lives (it may kill it).
int EmOutroProcesso(const std::function<void()>& corpo, const std::function<void(pid_t)>& enquanto = {}) {
    const pid_t filho = ::fork();
    if (filho == 0) {
        corpo();
        ::_exit(0);
    }
    if (filho < 0) return -1;
    if (enquanto) enquanto(filho);
    int status = 0;
    while (::waitpid(filho, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

bool Morto(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// The file without its NumPkt line: what no packet may change.
std::string SemNumPkt(std::string texto) {
    const std::size_t p = texto.find("NumPkt=");
    if (p != std::string::npos) texto.erase(p, texto.find('\n', p) + 1 - p);
    return texto;
}

// ---- the killing stand-ins of the raw file calls, armed in the child only

enum class Ponto { AntesDeEscrever, MeioDaEscrita, DepoisDeEscrever, AntesDaTroca, DepoisDaTroca };
Ponto g_ponto;

ssize_t EscreveEMorre(int fd, const void* dados, std::size_t n) {
    if (g_ponto == Ponto::MeioDaEscrita) {
        [[maybe_unused]] const ssize_t r = ::write(fd, dados, n > 1 ? n / 2 : 1);
    } else if (g_ponto == Ponto::DepoisDeEscrever) {
        [[maybe_unused]] const ssize_t r = ::write(fd, dados, n);
    }
    ::raise(SIGKILL);
    return -1;
}

int RenomeiaEMorre(const char* de, const char* para) {
    if (g_ponto == Ponto::DepoisDaTroca) ::rename(de, para);
    ::raise(SIGKILL);
    return -1;
}

void ArmaMorte(Ponto p) {
    g_ponto = p;
    if (p == Ponto::AntesDaTroca || p == Ponto::DepoisDaTroca)
        plat::posix::Sis().renomeia.store(&RenomeiaEMorre);
    else
        plat::posix::Sis().escreveArquivo.store(&EscreveEMorre);
}

// Number of opens of one file, through the raw call table.
std::atomic<int> g_aberturas{0};
std::string g_contado;
int AbreContando(const char* caminho, int flags, mode_t modo) {
    if (g_contado == caminho) ++g_aberturas;
    return ::open(caminho, flags, modo);
}

bool DescritorAbertoPara(const std::string& caminho) {
    char alvo[PATH_MAX];
    DIR* d = ::opendir("/proc/self/fd");
    bool achou = false;
    while (const dirent* e = d ? ::readdir(d) : nullptr) {
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = ::readlink(link.c_str(), alvo, sizeof alvo - 1);
        if (n > 0 && std::string(alvo, static_cast<std::size_t>(n)) == caminho) achou = true;
    }
    if (d) ::closedir(d);
    return achou;
}

TEST_F(NumeroPacote, UmaAberturaDoArquivoPorPacoteENenhumaFicaAberta) {
    for (const char* guardado : {"41", "9"}) {  // in place, and a longer number
        SCOPED_TRACE(guardado);
        Carrega({{"Flags", "NumPkt", guardado}});
        g_contado = amb.Caminho(kIni);
        g_aberturas = 0;
        plat::posix::Sis().abreArquivo.store(&AbreContando);
        EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1);
        plat::teste::LimpaFalhas();
        EXPECT_EQ(g_aberturas.load(), 1);
        EXPECT_FALSE(DescritorAbertoPara(g_contado));
        EXPECT_EQ(Flag("NumPkt"), std::to_string(std::stoi(guardado) + 1));
    }
}

// The number is in the file before the packet leaves: a process killed
// while its packet waits for an answer never lets the next one reuse it.
TEST_F(NumeroPacote, ProcessoMortoComPacoteNoArDeixaOProximoNumeroAoSeguinte) {
    Carrega({{"Flags", "NumPkt", "41"}});
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    const int status = EmOutroProcesso([] { Mavro_ExecutaComando("LeData", kData); },
                                       [&](pid_t filho) {
                                           // The printer's own record of the packet, not the raw
                                           // bytes, which it notes before it frames them.
                                           EXPECT_TRUE(impressora->AguardaPacotes(1));
                                           ::kill(filho, SIGKILL);
                                       });
    ASSERT_TRUE(Morto(status));
    ASSERT_EQ(Brutos(), std::vector<std::string>{sim::PacoteKOV(42, "LeData", kData)});
    EXPECT_EQ(Flag("NumPkt"), "42");

    impressora->DefineComportamento(sim::Comportamento());
    impressora->LimpaPacotes();
    const int proximo = EmOutroProcesso([] {
        mavro::InicializaBiblioteca();
        ::_exit(Mavro_ExecutaComando("LeData", kData) == 1 ? 0 : 1);
    });
    EXPECT_TRUE(WIFEXITED(proximo) && WEXITSTATUS(proximo) == 0);
    EXPECT_EQ(Brutos(), std::vector<std::string>{sim::PacoteKOV(43, "LeData", kData)});
    EXPECT_EQ(Flag("NumPkt"), "43");
}

// Killed at any step of writing the number, in place or by replacing the
// file: the file keeps every other byte and a number, and the next process
// sends one that differs from the last number sent.
TEST_F(NumeroPacote, ProcessoMortoEmQualquerPontoDaGravacaoNaoRepeteONumero) {
    // Written in place, then by replacing the file (another length, no key).
    const char* guardados[] = {"41", "49", "199", "9", "255", nullptr};
    const Ponto pontos[] = {Ponto::AntesDeEscrever, Ponto::MeioDaEscrita, Ponto::DepoisDeEscrever,
                            Ponto::AntesDaTroca, Ponto::DepoisDaTroca};
    for (const char* guardado : guardados) {
        for (Ponto ponto : pontos) {
            SCOPED_TRACE(std::string(guardado ? guardado : "(sem NumPkt)") + " ponto " +
                         std::to_string(static_cast<int>(ponto)));
            std::vector<ChaveIni> trocas;
            if (guardado) trocas.push_back({"Flags", "NumPkt", guardado});
            Carrega(trocas);
            impressora->LimpaPacotes();
            const std::string antes = amb.LeArquivo(kIni);
            const int status = EmOutroProcesso([ponto] {
                ArmaMorte(ponto);
                Mavro_ExecutaComando("LeData", kData);
            });
            // A number written in place renames nothing: that process lives on.
            const bool noLugar = guardado && std::string(guardado) != "9" && std::string(guardado) != "255";
            const bool troca = ponto == Ponto::AntesDaTroca || ponto == Ponto::DepoisDaTroca;
            EXPECT_EQ(Morto(status), !(noLugar && troca)) << status;
            // What the file means: the number of the last packet sent.
            std::string ultimo = guardado ? guardado : "1";
            if (impressora->NumeroPacotes() > 0) ultimo = impressora->Pacotes().back().numPkt;

            const std::string meio = amb.LeArquivo(kIni);
            EXPECT_EQ(SemNumPkt(meio), SemNumPkt(antes));
            const std::string numero = plat::IniLe(kIni, "Flags", "NumPkt", "");
            if (guardado) {
                EXPECT_TRUE(!numero.empty() && numero.find_first_not_of("0123456789") == std::string::npos)
                    << numero;
            }

            impressora->LimpaPacotes();
            const int proximo = EmOutroProcesso([] {
                mavro::InicializaBiblioteca();
                ::_exit(Mavro_ExecutaComando("LeData", kData) == 1 ? 0 : 1);
            });
            EXPECT_TRUE(WIFEXITED(proximo) && WEXITSTATUS(proximo) == 0);
            ASSERT_EQ(impressora->NumeroPacotes(), 1u);
            const std::string enviado = impressora->Pacotes()[0].numPkt;
            EXPECT_NE(enviado, ultimo);
            EXPECT_EQ(Flag("NumPkt"), enviado);
            EXPECT_EQ(SemNumPkt(amb.LeArquivo(kIni)), SemNumPkt(antes));
        }
    }
}

// A file that does not take the number: the packet does not go, and the
// call says why. A number sent without being stored would be sent again by
// the next process (or this one after a restart), and the printer takes a
// repeated number for a repeat of the earlier packet. A failure that passes
// within the retries costs nothing.
TEST_F(NumeroPacote, ArquivoQueNaoAceitaONumeroRecusaOPacote) {
    using plat::teste::Chamada;
    using plat::teste::Erro;
    Carrega({{"Flags", "NumPkt", "41"}});
    const std::string antes = amb.LeArquivo(kIni);
    struct Caso {
        const char* nome;
        Chamada chamada;
        Erro erro;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {"escrita sem espaco", Chamada::EscreveArquivo, Erro::SemEspaco, -24, "Erro na gravacao de MAVRO.INI"},
        {"escrita com erro de E/S", Chamada::EscreveArquivo, Erro::ES, -24, "Erro na gravacao de MAVRO.INI"},
        {"leitura com erro de E/S", Chamada::LeArquivo, Erro::ES, -23, "Erro na leitura de MAVRO.INI"},
        {"abertura negada", Chamada::AbreArquivo, Erro::AcessoNegado, -23, "Erro na leitura de MAVRO.INI"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        plat::teste::FalhaNaChamada(c.chamada, 1, c.erro, plat::teste::kSempre);
        EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 0);
        plat::teste::LimpaFalhas();
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(c.codigo, std::string(c.mensagem)));
        EXPECT_EQ(impressora->NumeroPacotes(), 0u);
        EXPECT_EQ(amb.LeArquivo(kIni), antes);
    }
    // One failure, or two, and the retry goes through.
    for (int vezes : {1, 2}) {
        plat::teste::FalhaNaChamada(Chamada::EscreveArquivo, 1, Erro::ES, vezes);
        EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1);
    }
    plat::teste::LimpaFalhas();
    // The next process goes on from the file: no number went out unstored.
    const int proximo = EmOutroProcesso([] {
        mavro::InicializaBiblioteca();
        ::_exit(Mavro_ExecutaComando("LeData", kData) == 1 ? 0 : 1);
    });
    EXPECT_TRUE(WIFEXITED(proximo) && WEXITSTATUS(proximo) == 0);
    std::vector<std::string> numeros;
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) numeros.push_back(p.numPkt);
    EXPECT_EQ(numeros, (std::vector<std::string>{"42", "43", "44"}));
    EXPECT_EQ(Flag("NumPkt"), "44");
}

// Another process holding the file's lock: the packet waits for it while it
// is held for a moment, and is refused when it is never let go.
TEST_F(NumeroPacote, TravaDeOutroProcessoEsperaOuRecusa) {
    Carrega({{"Flags", "NumPkt", "41"}});
    const std::string caminho = amb.Caminho(kIni);
    const int fd = ::open(caminho.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    std::thread solta([fd] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ::flock(fd, LOCK_UN);
    });
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 1);
    solta.join();
    EXPECT_EQ(Flag("NumPkt"), "42");

    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(Mavro_ExecutaComando("LeData", kData), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-24, std::string("Erro na gravacao de MAVRO.INI")));
    ::close(fd);
    EXPECT_EQ(impressora->NumeroPacotes(), 1u);
    EXPECT_EQ(Flag("NumPkt"), "42");
}

}  // namespace
