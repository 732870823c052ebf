// Libraries loaded by name with the system's own search, which starts in the
// host program's folder.
#include "platform/win32/interno.h"

namespace plat {

std::string NomeArquivoBiblioteca(const std::string& nome) { return nome; }

Modulo CarregaBiblioteca(const std::string& nome) {
    // A bare name only: a path given by the caller would load whatever it names.
    if (nome.empty() || nome.find_first_of("/\\:") != std::string::npos) return ModuloNenhum;
    return reinterpret_cast<Modulo>(win32::Sistema().LoadLibraryA(nome.c_str()));
}

void* EntradaBiblioteca(Modulo m, const std::string& nome) {
    if (m == ModuloNenhum) return nullptr;
    FARPROC f = win32::Sistema().GetProcAddress(reinterpret_cast<HMODULE>(m), nome.c_str());
    return reinterpret_cast<void*>(f);
}

void LiberaBiblioteca(Modulo m) {
    if (m != ModuloNenhum) win32::Sistema().FreeLibrary(reinterpret_cast<HMODULE>(m));
}

void ChamaOut32(void* entrada, std::int16_t porta, std::int16_t valor) {
    if (!entrada) return;
    reinterpret_cast<void(__stdcall*)(std::int16_t, std::int16_t)>(entrada)(porta, valor);
}

std::int16_t ChamaInp32(void* entrada, std::int16_t porta) {
    if (!entrada) return 0;
    return reinterpret_cast<std::int16_t(__stdcall*)(std::int16_t)>(entrada)(porta);
}

}  // namespace plat
