// Libraries loaded by name: the shared object that plays the role of a
// Windows DLL, looked for in the host program's folder first.
#include <dlfcn.h>

#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/posix/mapeamento.h"

namespace plat {

std::string NomeArquivoBiblioteca(const std::string& nome) {
    std::string base = nome;
    const std::size_t ponto = base.rfind('.');
    if (ponto != std::string::npos) base.erase(ponto);
    for (char& c : base)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return "lib" + base + ".so";
}

Modulo CarregaBiblioteca(const std::string& nome) {
    // A bare name only: a path given by the caller would load whatever it names.
    if (nome.empty() || nome.find_first_of("/\\") != std::string::npos) return ModuloNenhum;
    const std::string arquivo = NomeArquivoBiblioteca(nome);
    posix::TabelaChamadas& t = posix::Sis();
    std::string pasta = posix::MapeiaCaminho(PastaPrograma());
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    void* h = t.carregaBiblioteca.load()((pasta + arquivo).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) h = t.carregaBiblioteca.load()(arquivo.c_str(), RTLD_NOW | RTLD_LOCAL);
    return reinterpret_cast<Modulo>(h);
}

void* EntradaBiblioteca(Modulo m, const std::string& nome) {
    if (m == ModuloNenhum) return nullptr;
    return posix::Sis().entradaBiblioteca.load()(reinterpret_cast<void*>(m), nome.c_str());
}

void LiberaBiblioteca(Modulo m) {
    if (m != ModuloNenhum) posix::Sis().liberaBiblioteca.load()(reinterpret_cast<void*>(m));
}

void ChamaOut32(void* entrada, std::int16_t porta, std::int16_t valor) {
    if (!entrada) return;
    reinterpret_cast<void (*)(std::int16_t, std::int16_t)>(entrada)(porta, valor);
}

std::int16_t ChamaInp32(void* entrada, std::int16_t porta) {
    if (!entrada) return 0;
    return reinterpret_cast<std::int16_t (*)(std::int16_t)>(entrada)(porta);
}

}  // namespace plat
