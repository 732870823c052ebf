// A stand-in for the port-I/O library: the tests' parallel port. Every
// Out32 and Inp32 is appended to "INPOUT32.REG" in the current folder
// ("O 0378 41", "I 0379 90"); Inp32 answers from "INPOUT32.ROT" there:
// hexadecimal bytes, each optionally followed by "*N" for N reads in a row,
// the last one answering for ever ("00*3 90": busy three times, then ready
// and on-line). Without a script every read gives 90. A changed script
// starts again from its first value. Built as libinpout32.so and as a mingw
// INPOUT32.DLL.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(_WIN32)
#define FALSO_EXPORTA extern "C" __declspec(dllexport)
#define FALSO_CALL __stdcall
#else
#define FALSO_EXPORTA extern "C" __attribute__((visibility("default")))
#define FALSO_CALL
#endif

namespace {

struct Passo {
    unsigned valor;
    long vezes;  // 0: for ever
};

std::string g_roteiro;
std::vector<Passo> g_passos;
std::size_t g_passo = 0;
long g_usadas = 0;

bool LeArquivo(const char* nome, std::string& dados) {
    std::FILE* f = std::fopen(nome, "rb");
    if (!f) return false;
    dados.clear();
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) dados.append(buf, n);
    std::fclose(f);
    return true;
}

void Registra(char tipo, unsigned porta, unsigned valor) {
    if (std::FILE* f = std::fopen("INPOUT32.REG", "ab")) {
        std::fprintf(f, "%c %04X %02X\n", tipo, porta & 0xFFFF, valor & 0xFF);
        std::fclose(f);
    }
}

std::vector<Passo> Analisa(const std::string& texto) {
    std::vector<Passo> r;
    std::size_t i = 0;
    while (i < texto.size()) {
        while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\r' || texto[i] == '\n' || texto[i] == '\t')) ++i;
        if (i >= texto.size()) break;
        char* fim = nullptr;
        const unsigned long v = std::strtoul(texto.c_str() + i, &fim, 16);
        if (fim == texto.c_str() + i) break;
        i = static_cast<std::size_t>(fim - texto.c_str());
        long vezes = 0;
        if (i < texto.size() && texto[i] == '*') {
            vezes = std::strtol(texto.c_str() + i + 1, &fim, 10);
            i = static_cast<std::size_t>(fim - texto.c_str());
        }
        r.push_back({static_cast<unsigned>(v & 0xFF), vezes > 0 ? vezes : 0});
    }
    return r;
}

unsigned Proximo() {
    std::string texto;
    if (!LeArquivo("INPOUT32.ROT", texto)) texto.clear();
    if (texto != g_roteiro) {
        g_roteiro = texto;
        g_passos = Analisa(texto);
        g_passo = 0;
        g_usadas = 0;
    }
    if (g_passos.empty()) return 0x90;
    while (g_passo + 1 < g_passos.size() && g_passos[g_passo].vezes > 0 && g_usadas >= g_passos[g_passo].vezes) {
        ++g_passo;
        g_usadas = 0;
    }
    ++g_usadas;
    return g_passos[g_passo].valor;
}

}  // namespace

FALSO_EXPORTA void FALSO_CALL Out32(short porta, short valor) {
    Registra('O', static_cast<unsigned short>(porta), static_cast<unsigned short>(valor));
}

FALSO_EXPORTA short FALSO_CALL Inp32(short porta) {
    const unsigned v = Proximo();
    Registra('I', static_cast<unsigned short>(porta), v);
    return static_cast<short>(v);
}
