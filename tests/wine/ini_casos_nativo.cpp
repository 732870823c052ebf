// ini_casos <folder>: the INI case table through our own reader and writer.
#include <cstdio>

#include "tests/common/casos_ini.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: ini_casos <pasta>\n");
        return 2;
    }
    const std::string r = casos_ini::Executa(argv[1]);
    std::fwrite(r.data(), 1, r.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
