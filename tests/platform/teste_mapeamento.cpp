/*
 * Checks that Windows drive, share and port names become POSIX paths under the dosdevices folder,
 * which is named by an environment variable or else found below HOME.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/posix/mapeamento.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

using plat::posix::MapeiaCaminho;

TEST(PlataformaMapeamento, NomesWindowsViramCaminhosDosdevices) {
    apoio::PastaTemporaria tmp;
    const std::string dd = tmp / "dosdevices";
    std::filesystem::create_directories(dd);
    // COM5 has a link here and maps to it, while COM12 has none and falls back to /dev/ttyS11, the
    // port number less one.
    std::filesystem::create_symlink(tmp / "ninguem", dd + "/com5");  // dangling still counts
    // The slash added at the end must not show up twice in the results.
    apoio::VariavelAmbiente env("MAVRO_DOSDEVICES", (dd + "/").c_str());

    // Drive letters and port names are lower-cased, while the rest of a path keeps its case and
    // only has its backslashes turned.
    struct Caso {
        const char* windows;
        std::string posix;
    } casos[] = {
        {"C:\\PDV\\MAVRO.INI", dd + "/c:/PDV/MAVRO.INI"},
        {"c:\\", dd + "/c:/"},
        {"D:", dd + "/d:"},
        {"Z:/Dados\\Rfd\\", dd + "/z:/Dados/Rfd/"},
        {"E:arq.txt", dd + "/e:/arq.txt"},
        {"/var/lib/pdv\\MAVRO.INI", "/var/lib/pdv/MAVRO.INI"},
        {"\\var\\lib", "/var/lib"},
        {"RFD\\Arq.TXT", "RFD/Arq.TXT"},
        {"LOG.DAT", "LOG.DAT"},
        {"\\\\.\\COM5", dd + "/com5"},
        {"\\\\.\\com5", dd + "/com5"},
        {"COM5", dd + "/com5"},
        {"\\\\.\\COM12", "/dev/ttyS11"},
        {"\\\\.\\COM1", "/dev/ttyS0"},
        {"\\\\?\\C:\\x", dd + "/c:/x"},
        {"\\\\servidor\\pasta\\a", dd + "/unc/servidor/pasta/a"},
        {"COMANDO.TXT", "COMANDO.TXT"},
    };
    for (const auto& c : casos) EXPECT_EQ(MapeiaCaminho(c.windows), c.posix) << c.windows;
}

TEST(PlataformaMapeamento, DosdevicesPadraoFicaNaPastaDoUsuario) {
    apoio::VariavelAmbiente env("MAVRO_DOSDEVICES", nullptr);
    apoio::VariavelAmbiente home("HOME", "/home/caixa");
    EXPECT_EQ(MapeiaCaminho("C:\\MAVRO.INI"), "/home/caixa/.mavro/dosdevices/c:/MAVRO.INI");
    apoio::VariavelAmbiente vazio("MAVRO_DOSDEVICES", "");
    EXPECT_EQ(plat::posix::PastaDosdevices(), "/home/caixa/.mavro/dosdevices");
}

}  // namespace
