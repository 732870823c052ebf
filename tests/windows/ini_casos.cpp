// ini_casos.exe <folder>: the INI case table through the real profile
// functions; the native build of the same table must print the same.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tests/common/casos_ini.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: ini_casos.exe <pasta>\n");
        return 2;
    }
    // Byte for byte: no CR added to the report's line ends.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string r = casos_ini::Executa(argv[1]);
    std::fwrite(r.data(), 1, r.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
