// Example host: loads the library from its own folder, where the library
// creates "MAVRO.INI", and tests a port on a simulated serial device.
// Usage: demo <path of libmavro.so>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/simulators/dispositivo_serial.h"

namespace {

using FnRetorno = int32_t (*)(int32_t*, char*);
using FnTexto = int32_t (*)(const char*);

std::string PastaDoPrograma() {
    char caminho[4096];
    ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (n <= 0) return "./";
    std::string s(caminho, static_cast<std::size_t>(n));
    return s.substr(0, s.rfind('/') + 1);
}

std::string Conteudo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <libmavro.so>\n", argv[0]);
        return 2;
    }
    const std::string pasta = PastaDoPrograma();

    // Drive C: and the serial ports of this host, as Wine's dosdevices does.
    const std::string dosdevices = pasta + "dosdevices";
    mkdir(dosdevices.c_str(), 0755);
    mkdir((pasta + "c").c_str(), 0755);
    unlink((dosdevices + "/c:").c_str());
    if (symlink((pasta + "c").c_str(), (dosdevices + "/c:").c_str()) != 0) std::perror("symlink");
    setenv("MAVRO_DOSDEVICES", dosdevices.c_str(), 1);

    sim::DispositivoSerial impressora;
    impressora.LigaComo(dosdevices, 5);
    std::printf("Simulated printer on COM5 (%s)\n\n", impressora.CaminhoEscravo().c_str());

    void* biblioteca = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    auto retorno = reinterpret_cast<FnRetorno>(dlsym(biblioteca, "Mavro_RetornoImpressora"));
    auto iniciaPorta = reinterpret_cast<FnTexto>(dlsym(biblioteca, "Mavro_IniciaPorta"));
    if (!retorno || !iniciaPorta) {
        std::fprintf(stderr, "missing export\n");
        return 1;
    }
    std::printf("Loaded; the library wrote %sMAVRO.INI:\n%s\n", pasta.c_str(),
                Conteudo(pasta + "MAVRO.INI").c_str());

    auto mostraStatus = [&] {
        int32_t codigo = 0;
        char mensagem[512] = "";
        retorno(&codigo, mensagem);
        std::printf("   Mavro_RetornoImpressora: code %d, \"%s\"\n", codigo, mensagem);
    };

    int32_t r = iniciaPorta("COM5");
    impressora.AguardaFechamentos(1, 2000);
    std::printf("Mavro_IniciaPorta(\"COM5\") = %d; the printer saw %d open(s), %d close(s)\n", r,
                impressora.Aberturas(), impressora.Fechamentos());
    mostraStatus();

    r = iniciaPorta("COM97");
    std::printf("Mavro_IniciaPorta(\"COM97\") = %d (no such port)\n", r);
    mostraStatus();

    dlclose(biblioteca);
    return 0;
}
