// Example host: a whole sale as a point-of-sale program makes it, on a
// simulated command-language printer. By default it loads libmavro.so; with
// --wine it drives the real MAVRO.DLL under Wine through the test host.
//
// Usage: demo <libmavro.so>
//        demo --wine <folder with MAVRO.DLL and hospede.exe> <tools/wine-run.sh>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/cupom_kov.h"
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

const char kIni[] =
    "[Sistema]\r\nModeloImp=MAVRO_KOV\r\nPorta=COM%d\r\nChecaCTS=0\r\nLMFAutomatico=0\r\n"
    "EspacamentoDocumentos=0\r\nTimeOutComandos=5\r\n[Flags]\r\nGerencial=0\r\n";

std::string Ini(int porta) {
    char texto[512];
    std::snprintf(texto, sizeof texto, kIni, porta);
    return texto;
}

// One step of the sale: what a native host calls, and the same call as a
// line of the Windows test host's script.
struct Api {
    int32_t (*RetornoImpressora)(int32_t*, char*);
    int32_t (*ProgramaOperador)(const char*);
    int32_t (*AbreCupom)(const char*);
    int32_t (*VendeItem)(const char*, const char*, const char*, const char*, const char*, int32_t, const char*,
                         const char*, const char*);
    int32_t (*AcrescimoDescontoItemMFD)(const char*, const char*, const char*, const char*);
    int32_t (*SubTotal)(char*);
    int32_t (*EfetuaFormaPagamento)(const char*, const char*);
    int32_t (*TerminaFechamentoCupom)(const char*);
};

struct Passo {
    const char* descricao;
    std::function<int32_t(const Api&, char* buffer)> nativo;
    std::string script;
};

const std::vector<Passo>& Venda() {
    static const std::vector<Passo> passos = {
        {"operator", [](const Api& a, char*) { return a.ProgramaOperador("MARIA"); },
         "call Mavro_ProgramaOperador \"MARIA\""},
        {"open the coupon", [](const Api& a, char*) { return a.AbreCupom(""); }, "call Mavro_AbreCupom \"\""},
        {"item 1 by tax code 00: 2 x 4,50",
         [](const Api& a, char*) { return a.VendeItem("7891000", "ARROZ 5KG", "00", "I", "2", 2, "450", "$", "0"); },
         "call Mavro_VendeItem \"7891000\" \"ARROZ 5KG\" \"00\" \"I\" \"2\" 2 \"450\" \"$\" \"0\""},
        {"item 2 at 18%: 1,5 kg x 12,90",
         [](const Api& a, char*) { return a.VendeItem("2002", "QUEIJO", "1800", "KG", "1,5", 2, "1290", "$", "0"); },
         "call Mavro_VendeItem \"2002\" \"QUEIJO\" \"1800\" \"KG\" \"1,5\" 2 \"1290\" \"$\" \"0\""},
        {"discount of 1,00 on item 1", [](const Api& a, char*) { return a.AcrescimoDescontoItemMFD("1", "D", "$", "100"); },
         "call Mavro_AcrescimoDescontoItemMFD \"1\" \"D\" \"$\" \"100\""},
        {"subtotal", [](const Api& a, char* b) { return a.SubTotal(b); }, "call Mavro_SubTotal &b"},
        {"pay 10,00 in cash", [](const Api& a, char*) { return a.EfetuaFormaPagamento("Dinheiro", "1000"); },
         "call Mavro_EfetuaFormaPagamento \"Dinheiro\" \"1000\""},
        {"pay 17,35 by card", [](const Api& a, char*) { return a.EfetuaFormaPagamento("CARTAO", "1735"); },
         "call Mavro_EfetuaFormaPagamento \"CARTAO\" \"1735\""},
        {"close with a message",
         [](const Api& a, char*) { return a.TerminaFechamentoCupom("OBRIGADO PELA PREFERENCIA"); },
         "call Mavro_TerminaFechamentoCupom \"OBRIGADO PELA PREFERENCIA\""},
    };
    return passos;
}

void MostraPacotes(const sim::ImpressoraKOV& impressora, std::size_t& vistos) {
    std::vector<sim::PacoteRecebidoKOV> p = impressora.Pacotes();
    for (; vistos < p.size(); ++vistos) std::printf("     printer got  %s\n     and answered %s\n",
                                                    p[vistos].bruto.c_str(), p[vistos].resposta.c_str());
}

template <class T>
bool Carrega(void* so, const char* nome, T& f) {
    f = reinterpret_cast<T>(dlsym(so, nome));
    if (!f) std::fprintf(stderr, "missing export %s\n", nome);
    return f != nullptr;
}

int VendaNativa(const std::string& so, const std::string& pasta, sim::ImpressoraKOV& impressora) {
    setenv("MAVRO_DOSDEVICES", (pasta + "dosdevices").c_str(), 1);
    Grava(pasta + "MAVRO.INI", Ini(5));
    void* biblioteca = dlopen(so.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        std::fprintf(stderr, "cannot load %s: %s\n", so.c_str(), dlerror());
        return 1;
    }
    Api a{};
    bool ok = Carrega(biblioteca, "Mavro_RetornoImpressora", a.RetornoImpressora) &&
              Carrega(biblioteca, "Mavro_ProgramaOperador", a.ProgramaOperador) &&
              Carrega(biblioteca, "Mavro_AbreCupom", a.AbreCupom) && Carrega(biblioteca, "Mavro_VendeItem", a.VendeItem) &&
              Carrega(biblioteca, "Mavro_AcrescimoDescontoItemMFD", a.AcrescimoDescontoItemMFD) &&
              Carrega(biblioteca, "Mavro_SubTotal", a.SubTotal) &&
              Carrega(biblioteca, "Mavro_EfetuaFormaPagamento", a.EfetuaFormaPagamento) &&
              Carrega(biblioteca, "Mavro_TerminaFechamentoCupom", a.TerminaFechamentoCupom);
    if (!ok) return 1;
    std::size_t vistos = 0;
    int falhas = 0;
    for (const Passo& p : Venda()) {
        char buffer[256] = "";
        int32_t r = p.nativo(a, buffer);
        int32_t codigo = 0;
        char mensagem[512] = "";
        a.RetornoImpressora(&codigo, mensagem);
        std::printf("%-34s -> %d%s%s   status: %d \"%s\"\n", p.descricao, r, buffer[0] ? "  buffer: " : "", buffer,
                    codigo, mensagem);
        MostraPacotes(impressora, vistos);
        if (r != 1) ++falhas;
    }
    dlclose(biblioteca);
    return falhas == 0 ? 0 : 1;
}

// The whole sale as one script of the Windows test host under Wine, read
// line by line as the host prints it: after each call's status line, the
// packets of that call have all reached the printer.
int VendaNoWine(const std::string& win32, const std::string& wineRun, const std::string& pasta,
                sim::DispositivoSerial& dispositivo, sim::ImpressoraKOV& impressora) {
    const char* prefixo = std::getenv("MAVRO_WINEPREFIX");
    const char* home = std::getenv("HOME");
    const std::string dosdevices =
        (prefixo ? std::string(prefixo) : std::string(home ? home : ".") + "/.mavro/wineprefix") + "/dosdevices";
    const int porta = 77;
    for (const char* f : {"MAVRO.DLL", "hospede.exe"}) {
        std::string copia = "cp '" + win32 + "/" + f + "' '" + pasta + "'";
        if (std::system(copia.c_str()) != 0) return 1;
    }
    Grava(pasta + "MAVRO.INI", Ini(porta));
    std::string script;
    for (const Passo& p : Venda()) script += p.script + "\ncall Mavro_RetornoImpressora &i &b\n";
    Grava(pasta + "script.txt", script);
    // The first run creates the private prefix; then the port is linked in it.
    std::string comando = "cd '" + pasta + "' && '" + wineRun + "' hospede.exe MAVRO.DLL script.txt";
    std::system(("cd '" + pasta + "' && '" + wineRun + "' cmd.exe /c exit >/dev/null 2>&1").c_str());
    Liga(dispositivo.CaminhoEscravo(), dosdevices + "/com77");
    FILE* saida = popen((comando + " 2>&1").c_str(), "r");
    if (!saida) return 1;
    std::size_t vistos = 0, passo = 0;
    int falhas = 0;
    char linha[4096];
    while (std::fgets(linha, sizeof linha, saida)) {
        std::string l(linha);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        if (l.rfind("Mavro_", 0) != 0) continue;
        if (l.rfind("Mavro_RetornoImpressora", 0) == 0) {
            std::printf("     status: %s\n", l.substr(l.find("i=")).c_str());
            MostraPacotes(impressora, vistos);
            continue;
        }
        std::printf("%-34s -> %s\n", passo < Venda().size() ? Venda()[passo].descricao : "", l.c_str());
        if (l.find(" -> 1") == std::string::npos) ++falhas;
        ++passo;
    }
    if (pclose(saida) != 0) ++falhas;
    unlink((dosdevices + "/com77").c_str());
    return falhas == 0 && passo == Venda().size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool wine = argc >= 4 && std::string(argv[1]) == "--wine";
    if (argc < 2 || (std::string(argv[1]) == "--wine" && !wine)) {
        std::fprintf(stderr, "usage: %s <libmavro.so> | --wine <win32 build folder> <wine-run.sh>\n", argv[0]);
        return 2;
    }
    const std::string pasta = PastaDoPrograma();
    // Drive C: of this host, as Wine's dosdevices does.
    mkdir((pasta + "dosdevices").c_str(), 0755);
    mkdir((pasta + "c").c_str(), 0755);
    Liga(pasta + "c", pasta + "dosdevices/c:");

    auto impressora = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
    impressora->AtivaCupom();
    sim::DispositivoSerial dispositivo(impressora);
    dispositivo.LigaComo(pasta + "dosdevices", 5);
    std::printf("A sale on the simulated printer (%s)%s\n\n", dispositivo.CaminhoEscravo().c_str(),
                wine ? ", through MAVRO.DLL under Wine" : ", through libmavro.so");

    int r = wine ? VendaNoWine(argv[2], argv[3], pasta, dispositivo, *impressora)
                 : VendaNativa(argv[1], pasta, *impressora);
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
