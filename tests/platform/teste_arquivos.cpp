/*
 * Drives the file calls of the platform layer with Windows paths and checks the outcome on the
 * disk itself. The fixture maps drive C: to the folder "c" of a temporary folder, so "C:\A.TXT"
 * and tmp / "c/A.TXT" name one file: the tests mostly prepare and inspect it by the second name,
 * around the layer. Armed faults make a chosen kind of call fail, to show what is left behind.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

using plat::teste::Chamada;

class PlataformaArquivos : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(tmp / "dd");
        std::filesystem::create_directories(tmp / "c");
        // The link's name is the drive letter in lower case and a colon; paths with "C:" and "c:"
        // both reach it.
        std::filesystem::create_directory_symlink(tmp / "c", tmp / "dd/c:");
        env = std::make_unique<apoio::VariavelAmbiente>("MAVRO_DOSDEVICES", (tmp / "dd").c_str());
    }
    // Members go in reverse order: the variable gets its old value back, then the folder is
    // removed, then the hooks are cleared, even when an ASSERT ends the test early.
    apoio::GanchosLimpos ganchos;
    apoio::PastaTemporaria tmp;
    std::unique_ptr<apoio::VariavelAmbiente> env;
};

TEST_F(PlataformaArquivos, CopiaSobreSiMesmaNaoFazNada) {
    apoio::Grava(tmp / "c/A.TXT", "conteudo");
    // Same mapped path, and the same file reached by another name.
    EXPECT_TRUE(plat::CopiaArquivoPlataforma("C:\\A.TXT", "C:\\A.TXT"));
    // A copy that emptied its destination before reading would lose the content here.
    EXPECT_TRUE(plat::CopiaArquivoPlataforma("C:\\A.TXT", tmp / "c/A.TXT"));
    EXPECT_EQ(apoio::Le(tmp / "c/A.TXT"), "conteudo");
    EXPECT_EQ(apoio::Conteudo(tmp / "c"), "A.TXT|");
}

TEST_F(PlataformaArquivos, CopiaSubstituiODestino) {
    // The length is given because the text holds a zero byte; without it the string would end
    // after "bin".
    const std::string dados("bin\0\xFF\r\nario", 11);
    apoio::Grava(tmp / "c/A.TXT", dados);
    apoio::Grava(tmp / "c/B.TXT", "antigo e mais comprido");
    EXPECT_TRUE(plat::CopiaArquivoPlataforma("C:\\A.TXT", "C:\\B.TXT"));
    EXPECT_EQ(apoio::Le(tmp / "c/B.TXT"), dados);
    EXPECT_FALSE(plat::CopiaArquivoPlataforma("C:\\FALTA.TXT", "C:\\C.TXT"));
    EXPECT_FALSE(plat::ArquivoExiste("C:\\C.TXT"));

    // A copy that fails half-way leaves the old destination whole.
    apoio::Grava(tmp / "c/B.TXT", "antigo");
    // Each armed fault is spent by the copy right after it. The listing at the end also shows that
    // no temporary file stays behind.
    plat::teste::FalhaNaChamada(Chamada::Renomeia, 1);
    EXPECT_FALSE(plat::CopiaArquivoPlataforma("C:\\A.TXT", "C:\\B.TXT"));
    plat::teste::FalhaNaChamada(Chamada::EscreveArquivo, 1);
    EXPECT_FALSE(plat::CopiaArquivoPlataforma("C:\\A.TXT", "C:\\B.TXT"));
    EXPECT_EQ(apoio::Le(tmp / "c/B.TXT"), "antigo");
    EXPECT_EQ(apoio::Conteudo(tmp / "c"), "A.TXT|B.TXT|");
}

TEST_F(PlataformaArquivos, AnexaCriaAcrescentaERecusaArquivoTravado) {
    EXPECT_TRUE(plat::AnexaArquivo("C:\\LOG.DAT", "um\r\n"));
    apoio::Grava(tmp / "c/LOG.DAT", apoio::Le(tmp / "c/LOG.DAT") + "sem quebra");
    // No line end is added before the new text: it joins the unfinished line as "sem quebradois".
    EXPECT_TRUE(plat::AnexaArquivo("C:\\LOG.DAT", "dois\r\n"));
    EXPECT_EQ(apoio::Le(tmp / "c/LOG.DAT"), "um\r\nsem quebradois\r\n");

    // Another holder: refused at once, nothing written.
    const int fd = ::open((tmp / "c/LOG.DAT").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, so it conflicts with the layer's own open
    // even inside one process. Closing fd frees it, which leaves the armed write fault as the
    // reason for the next refusal.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_FALSE(plat::AnexaArquivo("C:\\LOG.DAT", "tres\r\n"));
    ::close(fd);
    EXPECT_EQ(apoio::Le(tmp / "c/LOG.DAT"), "um\r\nsem quebradois\r\n");

    plat::teste::FalhaNaChamada(Chamada::EscreveArquivo, 1);
    EXPECT_FALSE(plat::AnexaArquivo("C:\\LOG.DAT", "quatro\r\n"));
    EXPECT_FALSE(plat::AnexaArquivo("C:\\SEM\\PASTA.DAT", "x"));
}

TEST_F(PlataformaArquivos, GravaLeApagaEPastas) {
    const std::string dados("a\0b\xE7", 4);
    EXPECT_TRUE(plat::GravaArquivo("C:\\RETORNO.TXT", "comprido demais"));
    EXPECT_TRUE(plat::GravaArquivo("C:\\RETORNO.TXT", dados));
    std::string lido = "lixo";
    EXPECT_TRUE(plat::LeArquivo("C:\\RETORNO.TXT", lido));
    EXPECT_EQ(lido, dados);
    EXPECT_FALSE(plat::LeArquivo("C:\\FALTA.TXT", lido));
    // The fault hits the open, before the file is emptied, so the old bytes survive.
    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1);
    EXPECT_FALSE(plat::GravaArquivo("C:\\RETORNO.TXT", "x"));
    EXPECT_EQ(apoio::Le(tmp / "c/RETORNO.TXT"), dados);

    EXPECT_TRUE(plat::ArquivoExiste("C:\\RETORNO.TXT"));
    EXPECT_FALSE(plat::PastaExiste("C:\\RETORNO.TXT"));
    EXPECT_TRUE(plat::CriaPasta("C:\\RFD"));
    EXPECT_FALSE(plat::CriaPasta("C:\\RFD"));  // true only when created
    EXPECT_FALSE(plat::CriaPasta("C:\\A\\B"));  // one level only
    EXPECT_TRUE(plat::PastaExiste("C:\\RFD\\"));
    EXPECT_FALSE(plat::ArquivoExiste("C:\\RFD"));
    EXPECT_TRUE(plat::ApagaArquivo("C:\\RETORNO.TXT"));
    EXPECT_FALSE(plat::ApagaArquivo("C:\\RETORNO.TXT"));
    EXPECT_FALSE(plat::ArquivoExiste("C:\\RETORNO.TXT"));
}

TEST_F(PlataformaArquivos, PrimeiraLinhaSemLerOResto) {
    struct Caso {
        const char* conteudo;
        // Upper limit in bytes for the line: with 5, "abcdefgh" comes back as "abcde".
        std::size_t maximo;
        const char* linha;
    } casos[] = {{"abc\r\ndef", 100, "abc"}, {"abc\ndef", 100, "abc"}, {"abc\rdef", 100, "abc"},
                 {"abc", 100, "abc"},       {"", 100, ""},             {"abcdefgh\r\n", 5, "abcde"}};
    for (const Caso& c : casos) {
        apoio::Grava(tmp / "c/STATUS.TXT", c.conteudo);
        std::string linha = "antes";
        EXPECT_TRUE(plat::LePrimeiraLinhaArquivo("C:\\STATUS.TXT", c.maximo, linha)) << c.conteudo;
        EXPECT_EQ(linha, c.linha) << c.conteudo;
    }
    // A missing file differs from an empty one: the call returns false and leaves the output as it
    // was.
    std::string linha = "antes";
    EXPECT_FALSE(plat::LePrimeiraLinhaArquivo("C:\\NADA.TXT", 100, linha));
    EXPECT_EQ(linha, "antes");

    // A file that never ends: the line is there, the rest never comes.
    const std::string fifo = tmp / "c/SEMFIM.TXT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> voltou{false}, esperouDemais{false};
    // Opening a FIFO for writing blocks until a reader opens it, hence the thread. It then keeps
    // the FIFO open, so a reader waiting for end of file is stuck; after 500 waits of 10 ms, about
    // 5 s, it gives up and sets esperouDemais, which fails the test instead of hanging it.
    std::thread escritor([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd < 0) return;
        (void)!::write(fd, "{2;0;;5}\r\nmais", 13);
        for (int i = 0; i < 500 && !voltou; ++i) ::usleep(10000);
        esperouDemais = !voltou;
        ::close(fd);
    });
    EXPECT_TRUE(plat::LePrimeiraLinhaArquivo("C:\\SEMFIM.TXT", 100, linha));
    // Set before the join, or the writer would sit out its whole wait.
    voltou = true;
    escritor.join();
    EXPECT_EQ(linha, "{2;0;;5}");
    EXPECT_FALSE(esperouDemais) << "read on past the first line";
}

TEST_F(PlataformaArquivos, ListaPorCuringaSemDiferencaDeCaixa) {
    for (const char* n : {"E2.dat", "E1.DAT", "E3.TXT", "X.DAT", "EX", "e10.Dat"}) apoio::Grava(tmp / (std::string("c/") + n), "");
    std::filesystem::create_directory(tmp / "c/E4.DAT");  // folders are not listed
    using V = std::vector<std::string>;
    // The order ignores case too: '.' sorts before '0', so E1 comes before e10, and '1' before '2'
    // puts e10 before E2.
    EXPECT_EQ(plat::ListaArquivos("C:\\E*.DAT"), (V{"E1.DAT", "e10.Dat", "E2.dat"}));
    EXPECT_EQ(plat::ListaArquivos("c:\\?.dat"), (V{"X.DAT"}));
    // "?" takes exactly one character here, which drops e10.Dat, and ".*" also accepts a name with
    // no dot, such as EX.
    EXPECT_EQ(plat::ListaArquivos("C:\\E?.*"), (V{"E1.DAT", "E2.dat", "E3.TXT", "EX"}));
    EXPECT_EQ(plat::ListaArquivos("C:\\*.*"), (V{"E1.DAT", "e10.Dat", "E2.dat", "E3.TXT", "EX", "X.DAT"}));
    EXPECT_EQ(plat::ListaArquivos("C:\\E1.DAT"), (V{"E1.DAT"}));
    EXPECT_EQ(plat::ListaArquivos("C:\\*.XYZ"), V{});
    EXPECT_EQ(plat::ListaArquivos("C:\\FALTA\\*.*"), V{});
}

TEST_F(PlataformaArquivos, PastasDoProgramaEDoWindows) {
    const std::string real = plat::PastaPrograma();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), '/');
    EXPECT_EQ(std::filesystem::path(real + "x").parent_path(),
              std::filesystem::read_symlink("/proc/self/exe").parent_path());

    // A missing separator is added in the path's own style, a backslash after a drive path and a
    // slash after a POSIX one; one already there is not doubled.
    plat::teste::DefinePastaPrograma("C:\\PDV");
    EXPECT_EQ(plat::PastaPrograma(), "C:\\PDV\\");
    plat::teste::DefinePastaPrograma("C:\\PDV\\");
    EXPECT_EQ(plat::PastaPrograma(), "C:\\PDV\\");
    plat::teste::DefinePastaPrograma("/opt/pdv");
    EXPECT_EQ(plat::PastaPrograma(), "/opt/pdv/");
    plat::teste::DefinePastaPrograma("");
    EXPECT_EQ(plat::PastaPrograma(), real);

    EXPECT_EQ(plat::PastaSistemaWindows(), "C:\\windows\\system32");
    EXPECT_EQ(plat::PastaWindows(), "C:\\windows");
    EXPECT_EQ(plat::CaminhoCurto("C:\\Arquivos de Programas\\PDV\\"), "C:\\Arquivos de Programas\\PDV\\");
}

}  // namespace
