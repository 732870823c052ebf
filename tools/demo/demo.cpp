// The demo: the sample host in plain C (examples/venda.c) makes a whole sale
// on a simulated command-language printer. The demo plays the printer: it
// links the simulated device as a COM port, writes MAVRO.INI beside the
// host (the sample examples/MAVRO.INI with the demo's port), runs the host and shows, after each call the host prints, the
// packets the printer received and its answers. By default the host is the
// native one against libmavro.so; with --wine it is venda.exe, linked
// against libMAVRO.dll.a, running on the real MAVRO.DLL under Wine.
//
// Usage: demo <venda>
//        demo --wine <folder with MAVRO.DLL and venda.exe> <tools/wine-run.sh>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/simulators/cupom_kov.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"

namespace {

std::string PastaDoPrograma() {
    char caminho[4096];
    ssize_t n = readlink("/proc/self/exe", caminho, sizeof caminho - 1);
    if (n <= 0) return "./";
    std::string s(caminho, static_cast<std::size_t>(n));
    return s.substr(0, s.rfind('/') + 1);
}

void Grava(const std::string& caminho, const std::string& texto) {
    std::ofstream f(caminho, std::ios::binary);
    f << texto;
}

void Liga(const std::string& alvo, const std::string& link) {
    unlink(link.c_str());
    if (symlink(alvo.c_str(), link.c_str()) != 0) std::perror(link.c_str());
}

bool Copia(const std::string& de, const std::string& para) {
    std::ifstream a(de, std::ios::binary);
    std::ofstream b(para, std::ios::binary);
    b << a.rdbuf();
    return a.good() && b.good() && chmod(para.c_str(), 0755) == 0;
}

// The sample MAVRO.INI of examples/ with the defaults, but for two keys:
// the simulated printer's port, and ChecaCTS 0, since a pseudo-terminal has
// no CTS line to wait for.
std::string Ini(int porta) {
    std::ifstream f(MAVRO_INI_EXEMPLO, std::ios::binary);
    std::string texto, linha;
    while (std::getline(f, linha)) {
        if (linha.rfind("Porta=", 0) == 0) linha = "Porta=COM" + std::to_string(porta) + "\r";
        if (linha.rfind("ChecaCTS=", 0) == 0) linha = "ChecaCTS=0\r";
        texto += linha + "\n";
    }
    return texto;
}

void MostraPacotes(const sim::ImpressoraKOV& impressora, std::size_t& vistos) {
    std::vector<sim::PacoteRecebidoKOV> p = impressora.Pacotes();
    for (; vistos < p.size(); ++vistos)
        std::printf("      printer got  %s\n      and answered %s\n", p[vistos].bruto.c_str(),
                    p[vistos].resposta.c_str());
}

// Runs the host, echoing its lines; after each call it prints, the packets
// that call sent. The host's exit status.
int RodaHospede(const std::string& comando, const sim::ImpressoraKOV& impressora) {
    FILE* saida = popen((comando + " 2>&1").c_str(), "r");
    if (!saida) return 1;
    std::size_t vistos = 0;
    char linha[4096];
    while (std::fgets(linha, sizeof linha, saida)) {
        std::fputs(linha, stdout);
        if (std::string(linha).find(" -> ") != std::string::npos) MostraPacotes(impressora, vistos);
    }
    const int estado = pclose(saida);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool wine = argc >= 4 && std::string(argv[1]) == "--wine";
    if (argc < 2 || (std::string(argv[1]) == "--wine" && !wine)) {
        std::fprintf(stderr, "usage: %s <venda> | --wine <win32 build folder> <wine-run.sh>\n", argv[0]);
        return 2;
    }
    const std::string pasta = PastaDoPrograma();
    auto impressora = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
    impressora->AtivaCupom();
    sim::DispositivoSerial dispositivo(impressora);

    std::string comando, portaWine;
    if (wine) {
        // The port goes into the private Wine prefix's own dosdevices.
        const std::string win32 = argv[2], wineRun = argv[3];
        const char* prefixo = std::getenv("MAVRO_WINEPREFIX");
        const char* home = std::getenv("HOME");
        const std::string dosdevices =
            (prefixo ? std::string(prefixo) : std::string(home ? home : ".") + "/.mavro/wineprefix") + "/dosdevices";
        for (const char* f : {"MAVRO.DLL", "venda.exe"})
            if (!Copia(win32 + "/" + f, pasta + f)) {
                std::fprintf(stderr, "cannot copy %s/%s\n", win32.c_str(), f);
                return 1;
            }
        // The first run creates the prefix; then the port is linked in it.
        std::system(("cd '" + pasta + "' && '" + wineRun + "' cmd.exe /c exit >/dev/null 2>&1").c_str());
        portaWine = dosdevices + "/com77";
        Liga(dispositivo.CaminhoEscravo(), portaWine);
        Grava(pasta + "MAVRO.INI", Ini(77));
        comando = "cd '" + pasta + "' && '" + wineRun + "' venda.exe";
    } else {
        // Drive C: and COM5 of this host, as Wine's dosdevices maps them.
        mkdir((pasta + "dosdevices").c_str(), 0755);
        mkdir((pasta + "c").c_str(), 0755);
        Liga(pasta + "c", pasta + "dosdevices/c:");
        dispositivo.LigaComo(pasta + "dosdevices", 5);
        setenv("MAVRO_DOSDEVICES", (pasta + "dosdevices").c_str(), 1);
        // The library keeps MAVRO.INI in the host program's folder.
        if (!Copia(argv[1], pasta + "venda")) {
            std::fprintf(stderr, "cannot copy %s\n", argv[1]);
            return 1;
        }
        Grava(pasta + "MAVRO.INI", Ini(5));
        comando = "cd '" + pasta + "' && ./venda";
    }
    std::printf("A sale on the simulated printer (%s), by examples/venda.c%s\n\n",
                dispositivo.CaminhoEscravo().c_str(),
                wine ? " through MAVRO.DLL under Wine" : " through libmavro.so");

    int r = RodaHospede(comando, *impressora);
    if (!portaWine.empty()) unlink(portaWine.c_str());
    if (std::optional<sim::DadosCupomKOV> c = impressora->UltimoCupom()) {
        std::printf("\nThe printer closed coupon %lld: %zu items, total %s, paid %s, change %s, operator \"%s\"\n",
                    static_cast<long long>(c->coo), c->ItensVendidos(), sim::MoedaKOV(c->Total()).c_str(),
                    sim::MoedaKOV(c->Pago()).c_str(), sim::MoedaKOV(c->Troco()).c_str(), c->operador.c_str());
    } else {
        r = 1;
    }
    std::printf("\n%s\n", r == 0 ? "The sale went through." : "Some step failed.");
    return r;
}
