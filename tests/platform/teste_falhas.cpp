// The fault gate of the POSIX layer: every file call of each kind passes it
// (it counts them), the n-th can be made to fail with a chosen error, once,
// a few times or from then on, and the operation above sees the error.
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/ganchos_teste.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

using plat::teste::Chamada;
using plat::teste::Erro;

class PlataformaFalhas : public ::testing::Test {
protected:
    apoio::GanchosLimpos ganchos;
    apoio::PastaTemporaria tmp;
};

// Each operation of the layer and the kinds of call it makes: each is
// counted, and failing its first call of the kind fails the operation with
// the file left as it was.
TEST_F(PlataformaFalhas, CadaOperacaoPassaPeloPortaoDeCadaTipo) {
    const std::string a = tmp / "A.TXT", b = tmp / "B.TXT", ini = tmp / "MAVRO.INI";
    struct Caso {
        const char* nome;
        std::function<bool()> operacao;
        Chamada chamada;
        bool preserva = true;  // GravaArquivo empties the file first, by its contract
    } casos[] = {
        {"grava: abre", [&] { return plat::GravaArquivo(b, "novo"); }, Chamada::AbreArquivo},
        {"grava: escreve", [&] { return plat::GravaArquivo(b, "novo"); }, Chamada::EscreveArquivo, false},
        {"le: abre", [&] { std::string d; return plat::LeArquivo(a, d); }, Chamada::AbreArquivo},
        {"le: le", [&] { std::string d; return plat::LeArquivo(a, d); }, Chamada::LeArquivo},
        {"substitui: abre", [&] { return plat::SubstituiArquivo(b, "novo"); }, Chamada::AbreArquivo},
        {"substitui: escreve", [&] { return plat::SubstituiArquivo(b, "novo"); }, Chamada::EscreveArquivo},
        {"substitui: descarrega", [&] { return plat::SubstituiArquivo(b, "novo"); }, Chamada::DescarregaArquivo},
        {"substitui: renomeia", [&] { return plat::SubstituiArquivo(b, "novo"); }, Chamada::Renomeia},
        {"copia: le", [&] { return plat::CopiaArquivoPlataforma(a, b); }, Chamada::LeArquivo},
        {"copia: descarrega", [&] { return plat::CopiaArquivoPlataforma(a, b); }, Chamada::DescarregaArquivo},
        {"anexa: trava", [&] { return plat::AnexaArquivo(b, "mais"); }, Chamada::TravaArquivo},
        {"anexa: escreve", [&] { return plat::AnexaArquivo(b, "mais"); }, Chamada::EscreveArquivo},
        {"apaga", [&] { return plat::ApagaArquivo(b); }, Chamada::ApagaArquivo},
        {"ini grava: trava", [&] { return plat::IniGrava(ini, "S", "k", "2"); }, Chamada::TravaArquivo},
        {"ini grava: le", [&] { return plat::IniGrava(ini, "S", "k", "2"); }, Chamada::LeArquivo},
        {"ini grava: renomeia", [&] { return plat::IniGrava(ini, "S", "k", "2"); }, Chamada::Renomeia},
        {"trecho: escreve", [&] { return plat::GravaTrechoArquivo(b, 2, "xy"); }, Chamada::EscreveArquivo},
        {"trecho: le", [&] { std::string d; return plat::LeTrechoArquivo(a, 1, 2, d); }, Chamada::LeArquivo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::Grava(a, "origem");
        apoio::Grava(b, "antigo");
        apoio::Grava(ini, "[S]\r\nk=1\r\n");
        plat::teste::ZeraContagens();
        EXPECT_TRUE(c.operacao());
        EXPECT_GT(plat::teste::ContaChamadas(c.chamada), 0u);
        apoio::Grava(b, "antigo");
        apoio::Grava(ini, "[S]\r\nk=1\r\n");
        plat::teste::FalhaNaChamada(c.chamada, 1, Erro::ES);
        EXPECT_FALSE(c.operacao());
        plat::teste::LimpaFalhas();
        if (c.preserva) {
            EXPECT_EQ(apoio::Le(b), "antigo");
        }
        EXPECT_EQ(apoio::Le(ini), "[S]\r\nk=1\r\n");
        EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "A.TXT|B.TXT|MAVRO.INI|");
    }
}

// The error the system call reports is the one asked for.
TEST_F(PlataformaFalhas, ErroEscolhido) {
    const std::string a = tmp / "A.TXT";
    struct Caso {
        Erro erro;
        int errnoEsperado;
    } casos[] = {
        {Erro::Padrao, EIO}, {Erro::SemEspaco, ENOSPC}, {Erro::ES, EIO},
        {Erro::AcessoNegado, EACCES}, {Erro::EmUso, EWOULDBLOCK},
    };
    for (const Caso& c : casos) {
        plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1, c.erro);
        errno = 0;
        EXPECT_LT(plat::posix::AbreArquivo(a.c_str(), O_WRONLY | O_CREAT), 0);
        EXPECT_EQ(errno, c.errnoEsperado) << static_cast<int>(c.erro);
        plat::teste::FalhaNaChamada(Chamada::EscreveArquivo, 1, c.erro);
        errno = 0;
        EXPECT_FALSE(plat::posix::EscreveTudo(1, "", 1));
        EXPECT_EQ(errno, c.errnoEsperado);
    }
}

// The n-th call fails, then `vezes` calls in all, or every call until the
// hooks are cleared; the counts go on through it all.
TEST_F(PlataformaFalhas, QualChamadaEQuantasVezes) {
    const std::string a = tmp / "A.TXT";
    apoio::Grava(a, "x");
    auto le = [&] {
        std::string d;
        return plat::LeArquivo(a, d);
    };
    plat::teste::ZeraContagens();
    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 2, Erro::SemEspaco, 3);
    const bool resultados[] = {le(), le(), le(), le(), le(), le()};
    EXPECT_EQ(std::vector<bool>(std::begin(resultados), std::end(resultados)),
              (std::vector<bool>{true, false, false, false, true, true}));
    EXPECT_EQ(plat::teste::ContaChamadas(Chamada::AbreArquivo), 6u);

    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1, Erro::ES, plat::teste::kSempre);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(le());
    plat::teste::LimpaFalhas();
    EXPECT_TRUE(le());
    EXPECT_EQ(plat::teste::ContaChamadas(Chamada::AbreArquivo), 12u);
    plat::teste::ZeraContagens();
    EXPECT_EQ(plat::teste::ContaChamadas(Chamada::AbreArquivo), 0u);
    // The two-argument form keeps its meaning: the n-th call, once.
    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 2);
    EXPECT_TRUE(le());
    EXPECT_FALSE(le());
    EXPECT_TRUE(le());
}

}  // namespace
