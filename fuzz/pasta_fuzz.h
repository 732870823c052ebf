// The host program's folder of a fuzz target: a fresh temporary folder,
// made once for the process and removed at its exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/test_hooks.h"

namespace fuzz {

inline std::string& PastaFuzz() {
    static std::string pasta;
    return pasta;
}

// `modelo`: the folder's name with its XXXXXX; returns the POSIX path.
inline const std::string& PastaProgramaTemporaria(const char* modelo) {
    static const bool pronto = [modelo] {
        std::string caminho = (std::filesystem::temp_directory_path() / modelo).string();
        if (!::mkdtemp(caminho.data())) std::abort();
        PastaFuzz() = caminho;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(PastaFuzz(), ec);
        });
        plat::teste::DefinePastaPrograma(caminho + "/");
        return true;
    }();
    (void)pronto;
    return PastaFuzz();
}

}  // namespace fuzz
