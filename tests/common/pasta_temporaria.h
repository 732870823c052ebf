// The temporary folders of the tests, fuzz targets and benchmarks: one
// helper, so each folder is made, found and removed the same way.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/ganchos_teste.h"

namespace comum {

// A fresh folder of its own under the system's temporary folder ($TMPDIR,
// else /tmp), removed with all it holds when the object goes; kept, and
// named on standard error, with MAVRO_MANTEM_TEMP=1, to look at what a run
// left. Throws std::runtime_error when it cannot be made.
class PastaTemporaria {
public:
    // `prefixo`: the start of the folder's name; six random characters follow.
    explicit PastaTemporaria(const std::string& prefixo = "mavro_") {
        std::string modelo = (std::filesystem::temp_directory_path() / (prefixo + "XXXXXX")).string();
        if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp: " + modelo);
        caminho_ = modelo;
    }
    ~PastaTemporaria() {
        const char* mantem = std::getenv("MAVRO_MANTEM_TEMP");
        if (mantem && std::string(mantem) == "1") {
            std::fprintf(stderr, "temporary folder kept: %s\n", caminho_.c_str());
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    // The POSIX path, without a "/" at the end.
    const std::string& Caminho() const { return caminho_; }
    std::string operator/(const std::string& nome) const { return caminho_ + "/" + nome; }

private:
    std::string caminho_;
};

// The host program's folder of a fuzz target or a benchmark: one temporary
// folder for the whole process, made at the first call (with that call's
// prefix), removed at its exit, and made the library's host program folder.
// Returns its POSIX path.
inline const std::string& PastaProgramaTemporaria(const char* prefixo) {
    static const PastaTemporaria pasta(prefixo);
    static const bool definida = (plat::teste::DefinePastaPrograma(pasta.Caminho() + "/"), true);
    (void)definida;
    return pasta.Caminho();
}

}  // namespace comum
