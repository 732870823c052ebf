// bancada_win32.exe: the Windows side of the benchmark under Wine, run by
// bench_wine beside MAVRO.DLL and a "MAVRO.INI" that names the simulated
// printer. Prints one line of figures per measure, "nome chave=valor ...".
//
//   rodada N COMn   N commands through MAVRO.DLL's Mavro_ExecutaComando and
//                   N of a naive single-step design on COMn, in alternating
//                   blocks; then the cost of flushing "MAVRO.INI" to the disk
//   rodada N -      the DLL's commands only (the exchange-file mode)
//   atrasadas S,... after 3 commands that open and cache and 20 prompt ones,
//                   one command per silence S (ms) that the printer keeps
//                   before it answers: how long after its answer each
//                   returned, its call's time less S and the prompt median
//   mudo            one command to a silent printer, waited out
//   parado          eight seconds asleep, no call at all: what the Wine prefix
//                   costs by itself
//
// The naive design is built here only, from the steps a command takes: a
// profile write of [Flags] NumPkt, open, set-up, write, reads of 1024 bytes
// with the 5 ms time-outs until the answer ends with "}", close.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kComando[] = "LeInteiro";
const char kParametros[] = "NomeInteiro=\"COO\"";

using ExecutaComando = std::int32_t(__stdcall*)(const char*, const char*);

double AgoraUs() {
    static LARGE_INTEGER f = [] {
        LARGE_INTEGER v;
        QueryPerformanceFrequency(&v);
        return v;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) * 1e6 / static_cast<double>(f.QuadPart);
}

// User plus kernel time of this process, in microseconds.
double CpuUs() {
    FILETIME criacao, fim, kernel, usuario;
    if (!GetProcessTimes(GetCurrentProcess(), &criacao, &fim, &kernel, &usuario)) return 0;
    auto us = [](const FILETIME& t) {
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10.0;
    };
    return us(kernel) + us(usuario);
}

std::string PastaDoPrograma() {
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    std::string p(buf, n < sizeof buf ? n : 0);
    return p.substr(0, p.find_last_of("\\/") + 1);
}

struct Amostras {
    std::vector<double> us;
    double cpuUs = 0;
    void Imprime(const char* nome) const {
        std::vector<double> o = us;
        std::sort(o.begin(), o.end());
        double soma = 0;
        for (double v : o) soma += v;
        auto q = [&](double f) { return o.empty() ? 0 : o[static_cast<std::size_t>(f * (o.size() - 1) + 0.5)]; };
        std::printf("%s n=%u mediana_us=%.1f p90_us=%.1f media_us=%.1f cpu_us=%.1f\n", nome,
                    static_cast<unsigned>(o.size()), q(0.5), q(0.9), o.empty() ? 0 : soma / o.size(),
                    o.empty() ? 0 : cpuUs / o.size());
    }
};

std::string Pacote(int numero) {
    std::string corpo = std::to_string(numero) + ";" + kComando + ";" + kParametros + ";";
    return "{" + corpo + std::to_string(corpo.size()) + "}";
}

bool RodadaIngenua(const std::string& ini, const std::string& porta, int& numero) {
    numero = numero >= 255 ? 1 : numero + 1;
    WritePrivateProfileStringA("Flags", "NumPkt", std::to_string(numero).c_str(), ini.c_str());
    HANDLE h = CreateFileA(porta.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    SetupComm(h, 4092, 256);
    DCB d;
    ZeroMemory(&d, sizeof d);
    d.DCBlength = sizeof d;
    GetCommState(h, &d);
    BuildCommDCBA("baud=115200 parity=e data=8 stop=1", &d);
    d.fBinary = TRUE;
    d.fOutxCtsFlow = TRUE;
    d.fDtrControl = DTR_CONTROL_ENABLE;
    d.fRtsControl = RTS_CONTROL_HANDSHAKE;
    SetCommState(h, &d);
    COMMTIMEOUTS t = {0, 0, 5, 0, 1000};
    SetCommTimeouts(h, &t);
    const std::string p = Pacote(numero);
    DWORD n = 0;
    WriteFile(h, p.data(), static_cast<DWORD>(p.size()), &n, nullptr);
    std::string r;
    char buf[1024];
    const double limite = AgoraUs() + 5e6;
    while ((r.empty() || r.back() != '}') && AgoraUs() < limite) {
        DWORD lidos = 0;
        if (ReadFile(h, buf, sizeof buf, &lidos, nullptr) && lidos > 0 && lidos <= sizeof buf) r.append(buf, lidos);
    }
    CloseHandle(h);
    return !r.empty() && r.back() == '}';
}

// What flushing "MAVRO.INI" to the disk after each packet number would add.
void Descarga(const std::string& ini, int vezes) {
    Amostras a;
    const double cpu0 = CpuUs();
    for (int i = 0; i < vezes; ++i) {
        const double t0 = AgoraUs();
        HANDLE h = CreateFileA(ini.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return;
        FlushFileBuffers(h);
        CloseHandle(h);
        a.us.push_back(AgoraUs() - t0);
    }
    a.cpuUs = CpuUs() - cpu0;
    a.Imprime("descarga_ini");
}

int Rodada(ExecutaComando executa, int vezes, const std::string& com) {
    const std::string ini = PastaDoPrograma() + "MAVRO.INI";
    const std::string porta = "\\\\.\\" + com;
    const bool ingenua = com != "-";
    for (int i = 0; i < 3; ++i) executa(kComando, kParametros);  // first opens and caches
    Amostras dll, naive;
    int numero = 1;
    for (int feitos = 0; feitos < vezes;) {
        const int bloco = std::min(10, vezes - feitos);
        double cpu0 = CpuUs();
        for (int i = 0; i < bloco; ++i) {
            const double t0 = AgoraUs();
            if (executa(kComando, kParametros) != 1) {
                std::printf("ERRO: o comando pela DLL falhou\n");
                return 1;
            }
            dll.us.push_back(AgoraUs() - t0);
        }
        dll.cpuUs += CpuUs() - cpu0;
        if (ingenua) {
            cpu0 = CpuUs();
            for (int i = 0; i < bloco; ++i) {
                const double t0 = AgoraUs();
                if (!RodadaIngenua(ini, porta, numero)) {
                    std::printf("ERRO: o comando ingenuo ficou sem resposta\n");
                    return 1;
                }
                naive.us.push_back(AgoraUs() - t0);
            }
            naive.cpuUs += CpuUs() - cpu0;
        }
        feitos += bloco;
    }
    dll.Imprime("dll");
    if (ingenua) {
        naive.Imprime("ingenua");
        Descarga(ini, 50);
    }
    return 0;
}

// Late answers: the printer (bench_wine) answers the first 23 commands at
// once and each later one after the next silence of the list.
int Atrasadas(ExecutaComando executa, const std::string& lista) {
    std::vector<int> silencios;
    for (std::size_t i = 0; i < lista.size();) {
        const std::size_t fim = std::min(lista.find(',', i), lista.size());
        silencios.push_back(std::atoi(lista.substr(i, fim - i).c_str()));
        i = fim + 1;
    }
    for (int i = 0; i < 3; ++i) executa(kComando, kParametros);
    Amostras pronta;
    for (int i = 0; i < 20; ++i) {
        const double t0 = AgoraUs();
        if (executa(kComando, kParametros) != 1) {
            std::printf("ERRO: o comando pela DLL falhou\n");
            return 1;
        }
        pronta.us.push_back(AgoraUs() - t0);
    }
    std::sort(pronta.us.begin(), pronta.us.end());
    const double rodadaUs = pronta.us[pronta.us.size() / 2];
    std::vector<double> atrasosMs;
    int excessos = 0;
    for (const int silencio : silencios) {
        const double t0 = AgoraUs();
        if (executa(kComando, kParametros) != 1) {
            std::printf("ERRO: a resposta atrasada de %d ms nao veio\n", silencio);
            return 1;
        }
        const double atraso = (AgoraUs() - t0 - rodadaUs) / 1000.0 - silencio;
        const double limite = silencio / 10.0 + 5;
        if (atraso > limite) ++excessos;
        atrasosMs.push_back(atraso);
        std::printf("atrasada silencio_ms=%d atraso_ms=%.2f limite_ms=%.1f\n", silencio, atraso, limite);
    }
    std::sort(atrasosMs.begin(), atrasosMs.end());
    auto q = [&](double f) {
        return atrasosMs.empty() ? 0 : atrasosMs[static_cast<std::size_t>(f * (atrasosMs.size() - 1) + 0.5)];
    };
    std::printf("atrasadas n=%u pronta_us=%.1f min_ms=%.2f mediana_ms=%.2f p90_ms=%.2f max_ms=%.2f excessos=%d\n",
                static_cast<unsigned>(atrasosMs.size()), rodadaUs, q(0), q(0.5), q(0.9), q(1), excessos);
    return 0;
}

int Mudo(ExecutaComando executa) {
    const double t0 = AgoraUs(), cpu0 = CpuUs();
    const std::int32_t r = executa(kComando, kParametros);
    std::printf("mudo resultado=%d espera_ms=%.0f cpu_ms=%.1f\n", r, (AgoraUs() - t0) / 1000.0,
                (CpuUs() - cpu0) / 1000.0);
    return r == 0 ? 0 : 1;
}

int Parado() {
    const double cpu0 = CpuUs();
    Sleep(8000);
    std::printf("parado cpu_ms=%.1f\n", (CpuUs() - cpu0) / 1000.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string modo = argc > 1 ? argv[1] : "";
    HMODULE dll = LoadLibraryA("MAVRO.DLL");
    auto executa = dll ? reinterpret_cast<ExecutaComando>(
                             reinterpret_cast<void (*)(void)>(GetProcAddress(dll, "Mavro_ExecutaComando")))
                       : nullptr;
    if (!executa) {
        std::printf("ERRO: MAVRO.DLL ou Mavro_ExecutaComando ausente\n");
        return 2;
    }
    int r = 2;
    if (modo == "rodada" && argc > 3)
        r = Rodada(executa, std::atoi(argv[2]), argv[3]);
    else if (modo == "atrasadas" && argc > 2)
        r = Atrasadas(executa, argv[2]);
    else if (modo == "mudo")
        r = Mudo(executa);
    else if (modo == "parado")
        r = Parado();
    else
        std::printf("uso: bancada_win32.exe rodada N COMn|- | atrasadas S,... | mudo | parado\n");
    std::fflush(stdout);
    return r;
}
