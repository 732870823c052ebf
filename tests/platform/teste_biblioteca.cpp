// Libraries loaded by name: the shared object of a Windows name's role,
// looked for in the host program's folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

namespace fs = std::filesystem;

TEST(Biblioteca, CarregaPeloNomeNaPastaDoPrograma) {
    EXPECT_EQ(plat::NomeArquivoBiblioteca("INPOUT32.DLL"), "libinpout32.so");
    apoio::PastaTemporaria pasta;
    plat::teste::DefinePastaPrograma(pasta.Caminho());
    EXPECT_EQ(plat::CarregaBiblioteca("INPOUT32.DLL"), plat::ModuloNenhum) << "not there yet";

    fs::copy_file(MAVRO_INPOUT_FALSO, pasta / "libinpout32.so");
    // The library is in place by now, so these refusals come from the name alone: empty, or
    // holding a folder part.
    for (const char* nome : {"", "../INPOUT32.DLL", "C:\\x\\INPOUT32.DLL", "/tmp/libinpout32.so"})
        EXPECT_EQ(plat::CarregaBiblioteca(nome), plat::ModuloNenhum) << "a path is refused: " << nome;
    // Lower case finds the same file as the upper-case name would.
    const plat::Modulo m = plat::CarregaBiblioteca("inpout32.dll");
    ASSERT_NE(m, plat::ModuloNenhum);
    EXPECT_NE(plat::EntradaBiblioteca(m, "Out32"), nullptr);
    EXPECT_NE(plat::EntradaBiblioteca(m, "Inp32"), nullptr);
    // A name the library does not export gives null, and so does a lookup without a module.
    EXPECT_EQ(plat::EntradaBiblioteca(m, "Out64"), nullptr);
    EXPECT_EQ(plat::EntradaBiblioteca(plat::ModuloNenhum, "Out32"), nullptr);
    plat::LiberaBiblioteca(m);
    // This test has no fixture to clear the override, so it is undone here, before the folder it
    // points to is removed.
    plat::teste::DefinePastaPrograma("");
}

}  // namespace
