// Helpers of the POSIX platform tests: a private temporary folder (the tests'
// one helper), an environment variable set for one test, and plain file
// access that does not go through the layer under test.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/ganchos_teste.h"
#include "tests/common/pasta_temporaria.h"

namespace apoio {

using comum::PastaTemporaria;

class VariavelAmbiente {
public:
    VariavelAmbiente(const char* nome, const char* valor) : nome_(nome) {
        if (const char* v = ::getenv(nome)) antigo_ = v;
        if (valor) ::setenv(nome, valor, 1);
        else ::unsetenv(nome);
    }
    ~VariavelAmbiente() {
        if (antigo_) ::setenv(nome_.c_str(), antigo_->c_str(), 1);
        else ::unsetenv(nome_.c_str());
    }
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

private:
    std::string nome_;
    std::optional<std::string> antigo_;
};

// Undoes every hook a test may have set, whatever way it ends.
struct GanchosLimpos {
    ~GanchosLimpos() {
        plat::teste::LimpaFalhas();
        plat::teste::RemoveRelogioFalso();
        plat::teste::DefineCTS(nullptr);
        plat::teste::DefinePastaPrograma("");
        plat::teste::LimpaConfiguracoes();
    }
};

inline std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void Grava(const std::string& caminho, const std::string& dados) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(dados.data(), static_cast<std::streamsize>(dados.size()));
}

// Names in a folder, sorted; shows leftovers such as temporary files.
inline std::string Conteudo(const std::string& pasta) {
    std::string r;
    std::set<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) nomes.insert(e.path().filename().string());
    for (const auto& n : nomes) r += n + "|";
    return r;
}

}  // namespace apoio
