// carga_descarga <libmavro.so>: a host that loads the library, fills its texts,
// unloads it, loads it again and ends the process with the library still
// loaded, so both ways of unloading run the shutdown. Exit code 0 when every
// step ran; a sanitizer reports anything the shutdown did wrong.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using Texto = std::int32_t (*)(const char*);
using Retorno = std::int32_t (*)(std::int32_t*, char*);

bool Usa(void* biblioteca) {
    auto operador = reinterpret_cast<Texto>(dlsym(biblioteca, "Mavro_ProgramaOperador"));
    auto aplicativo = reinterpret_cast<Texto>(dlsym(biblioteca, "Mavro_ProgramaIdAplicativoMFD"));
    auto retorno = reinterpret_cast<Retorno>(dlsym(biblioteca, "Mavro_RetornoImpressora"));
    if (!operador || !aplicativo || !retorno) return false;
    // Texts long enough to live on the heap.
    const std::string longo(200, 'x');
    std::int32_t codigo = 0;
    char mensagem[1024];
    return operador(longo.c_str()) == 1 && aplicativo(longo.c_str()) == 1 && retorno(&codigo, mensagem) == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    for (int vez = 0; vez < 2; ++vez) {
        void* biblioteca = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        if (!biblioteca) {
            std::fprintf(stderr, "dlopen: %s\n", dlerror());
            return 1;
        }
        if (!Usa(biblioteca)) return 1;
        // The second load stays until the process ends.
        if (vez == 0 && dlclose(biblioteca) != 0) return 1;
    }
    return 0;
}
