// The host program's folder of a fuzz target or a benchmark: a fresh
// temporary folder, made once for the process and removed at its exit
// (kept, and named on standard error, with MAVRO_MANTEM_TEMP=1, to compare
// runs).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/test_hooks.h"

namespace comum {

inline std::string& PastaTemporaria() {
    static std::string pasta;
    return pasta;
}

// `modelo`: the folder's name with its XXXXXX; returns the POSIX path. The
// folder becomes the host program's folder of the library.
inline const std::string& PastaProgramaTemporaria(const char* modelo) {
    static const bool pronto = [modelo] {
        std::string caminho = (std::filesystem::temp_directory_path() / modelo).string();
        if (!::mkdtemp(caminho.data())) std::abort();
        PastaTemporaria() = caminho;
        std::atexit([] {
            const char* mantem = std::getenv("MAVRO_MANTEM_TEMP");
            if (mantem && std::string(mantem) == "1") {
                std::fprintf(stderr, "files kept in %s\n", PastaTemporaria().c_str());
                return;
            }
            std::error_code ec;
            std::filesystem::remove_all(PastaTemporaria(), ec);
        });
        plat::teste::DefinePastaPrograma(caminho + "/");
        return true;
    }();
    (void)pronto;
    return PastaTemporaria();
}

}  // namespace comum
