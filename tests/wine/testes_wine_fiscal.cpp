// The fiscal-file exports of the real 32-bit DLL under Wine, in the host
// program's own folder.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/wine/ensaio_wine.h"

namespace fs = std::filesystem;

namespace ensaio {
namespace {

using FiscalNoWine = EnsaioWine;

TEST_F(FiscalNoWine, ApagaOsArquivosDeTrabalhoDoSintegra) {
    const fs::path temp = fs::path(Pasta()) / "RFDTEMP";
    fs::create_directories(temp);
    for (const char* nome : {"SINT.TXT", "SINTEGRA.TXT", "E15.DAT"}) GravaTudo((temp / nome).string(), "x\r\n");
    auto chamadas = ExecutaChamadas({"call Sintegra_ApagaFiles", "call Sintegra_ApagaFiles"});
    ASSERT_EQ(chamadas.size(), 2u) << ultimo_.saida;
    EXPECT_FALSE(fs::exists(temp / "SINT.TXT"));
    EXPECT_FALSE(fs::exists(temp / "SINTEGRA.TXT"));
    EXPECT_TRUE(fs::exists(temp / "E15.DAT"));
}

}  // namespace
}  // namespace ensaio
