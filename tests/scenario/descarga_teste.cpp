// The shutdown of libmavro.so as a host meets it: unloaded while the process
// goes on, and still loaded when the process ends.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ambiente.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kComSanitizador = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kComSanitizador = true;
#else
constexpr bool kComSanitizador = false;
#endif
#else
constexpr bool kComSanitizador = false;
#endif

// Under AddressSanitizer the host and the library watch themselves; otherwise
// valgrind watches them, when the machine has it.
std::string Vigia() {
    if (kComSanitizador || std::system("command -v valgrind >/dev/null 2>&1") != 0) return "";
    return "valgrind -q --error-exitcode=99 --leak-check=no ";
}

TEST(Descarga, FinalizacaoNaoTocaMemoriaLiberada) {
    suporte::AmbienteTeste amb;
    // The host runs from a folder of its own: the library's MAVRO.INI goes there.
    const fs::path host = fs::path(amb.Raiz()) / "carga_descarga";
    fs::copy_file(MAVRO_CARGA_DESCARGA, host);
    const std::string erros = amb.Raiz() + "/erros.txt";
    const std::string cmd = Vigia() + "'" + host.string() + "' '" MAVRO_SO "' 2>'" + erros + "'";
    const int estado = std::system(cmd.c_str());
    std::ifstream f(erros);
    std::stringstream texto;
    texto << f.rdbuf();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << texto.str();
    EXPECT_EQ(texto.str(), "");
}

}  // namespace
