// The real 32-bit MAVRO.DLL under Wine, timed by bancada_win32.exe against
// the simulated printer answering at once: the whole round trip of a
// command beside a naive single-step design in the same run, over the
// serial port and the exchange files, and a whole time-out waited on a
// silent printer. A program to run by hand (tools/bench.sh), not a test: it
// uses the Wine tests' fixture for its folder, prefix and COM link, and
// prints one line per figure, starting with "BANCADA".
//
// Processor use of a silent wait, and of a line that hangs up on taking the
// packet, is what every process of the private Wine prefix (the host,
// wineserver, Wine's own services) spends over 4 s of the 5 s time-out, read
// from /proc: under Wine much of a wait's work is done by wineserver,
// outside the host. Late answers: the printer keeps a silence from 50 ms to
// 3 s before each answer, and the host reports how long after it each call
// returned.
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/silencios.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/troca_arquivos_kov.h"
#include "tests/wine/ensaio_wine.h"

namespace {

namespace fs = std::filesystem;
using ensaio::Resultado;

constexpr int kComandos = 200;
constexpr int kJanelaMs = 4000;

// Processor time (user and system, in clock ticks) of every process whose
// environment names this Wine prefix.
long long CpuDoPrefixo(const std::string& prefixo) {
    const std::string marca = "WINEPREFIX=" + prefixo;
    long long total = 0;
    DIR* d = ::opendir("/proc");
    while (const dirent* e = d ? ::readdir(d) : nullptr) {
        const std::string pid = e->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream env("/proc/" + pid + "/environ", std::ios::binary);
        const std::string ambiente((std::istreambuf_iterator<char>(env)), std::istreambuf_iterator<char>());
        if ((std::string(1, '\0') + ambiente).find(std::string(1, '\0') + marca + std::string(1, '\0')) ==
            std::string::npos)
            continue;
        std::ifstream st("/proc/" + pid + "/stat");
        std::string linha;
        std::getline(st, linha);
        const std::size_t p = linha.rfind(')');
        if (p == std::string::npos) continue;
        std::istringstream campos(linha.substr(p + 2));
        std::string c;
        long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && campos >> c; ++i) {
            if (i == 14) utime = std::stoll(c);
            if (i == 15) stime = std::stoll(c);
        }
        total += utime + stime;
    }
    if (d) ::closedir(d);
    return total;
}

class BancadaWine : public ensaio::EnsaioWine {
protected:
    void SetUp() override {
        EnsaioWine::SetUp();
        // Without the test's own folder there is nowhere to put the host.
        if (HasFatalFailure() || HasFailure()) return;
        const std::string exe = ensaio::PastaWin32() + "/bancada_win32.exe";
        ASSERT_TRUE(fs::exists(exe)) << "falta " << exe << ": compile a arvore Win32";
        std::error_code ec;
        fs::copy_file(exe, Arquivo("bancada_win32.exe"), ec);
        ASSERT_FALSE(ec) << "copia de " << exe << ": " << ec.message();
        impressora = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
    }

    void Ini(const std::string& extra) {
        EscreveIni("[Sistema]\nModeloImp=MAVRO_KOV\nChecaCTS=0\nLMFAutomatico=0\nEspacamentoDocumentos=0\n"
                   "TimeOutComandos=5\n" + extra + "[Flags]\nGerencial=0\n");
    }

    Resultado Bancada(const std::vector<std::string>& args) {
        std::vector<std::string> argv{Arquivo("bancada_win32.exe")};
        argv.insert(argv.end(), args.begin(), args.end());
        return ensaio::ExecutaNoWine(argv, Pasta(), 300);
    }

    // The host's figure lines, each after "BANCADA <via> ".
    void Imprime(const std::string& via, const Resultado& r) {
        EXPECT_EQ(r.codigo, 0) << r.saida << r.erros;
        for (const std::string& l : ensaio::Linhas(r.saida))
            if (!l.empty()) std::printf("BANCADA %s %s\n", via.c_str(), l.c_str());
        std::fflush(stdout);
    }

    // The prefix's processor use over kJanelaMs while the host runs
    // `modo`; `comecou` returns once it is under way.
    void MedePrefixo(const std::string& via, const std::string& modo, const std::string& medida,
                     const std::function<bool()>& comecou) {
        std::future<Resultado> r = std::async(std::launch::async, [this, modo] { return Bancada({modo}); });
        if (comecou()) {
            const long long c0 = CpuDoPrefixo(ensaio::PastaPrefixo());
            const auto t0 = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(kJanelaMs));
            const long long c1 = CpuDoPrefixo(ensaio::PastaPrefixo());
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::printf("BANCADA %s %s cpu_wine_pct=%.2f\n", via.c_str(), medida.c_str(),
                        100.0 * static_cast<double>(c1 - c0) / static_cast<double>(::sysconf(_SC_CLK_TCK)) / s);
        } else {
            ADD_FAILURE() << "o comando nao saiu";
        }
        Imprime(via, r.get());
    }

    // A silent wait, with the prefix's processor use over kJanelaMs of it.
    void Muda(const std::string& via, const std::function<bool()>& comecou) {
        impressora->DefineComportamento(sim::Comportamento::Silencio());
        MedePrefixo(via, "mudo", "espera_muda", comecou);
        impressora->DefineComportamento(sim::Comportamento());
    }

    std::shared_ptr<sim::ImpressoraKOV> impressora;
};

TEST_F(BancadaWine, PortaSerial) {
    sim::DispositivoSerial dispositivo(impressora);
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);
    const std::string com = "COM" + std::to_string(n);
    Ini("Porta=" + com + "\n");
    Imprime("wine_serial", Bancada({"rodada", std::to_string(kComandos), com}));
    Ini("Porta=" + com + "\nHomologar=1\n");
    Imprime("wine_serial_log", Bancada({"rodada", std::to_string(kComandos), "-"}));
    Ini("Porta=" + com + "\n");
    dispositivo.LimpaRecebido();
    Muda("wine_serial", [&] {
        return dispositivo.AguardaRecebido([](const std::string& r) { return r.find('}') != std::string::npos; },
                                           30000);
    });
}

TEST_F(BancadaWine, Arquivos) {
    fs::create_directories(Arquivo("troca"));
    sim::TrocaArquivosKOV troca(impressora, Arquivo("troca"));
    Ini("ConfigRede=1\nPath=" + ensaio::CaminhoWindows(Arquivo("troca")) + "\\\n");
    Imprime("wine_arquivos", Bancada({"rodada", std::to_string(kComandos), "-"}));
    const int antes = troca.Comandos();
    Muda("wine_arquivos", [&] { return troca.AguardaComandos(antes + 1, 30000); });
}

// The printer answering the first `prontas` packets at once and each later
// one after the next silence of the list.
class ImpressoraAtrasada : public sim::Protocolo {
public:
    ImpressoraAtrasada(std::shared_ptr<sim::ImpressoraKOV> base, std::size_t prontas, std::vector<int> silencios)
        : base_(std::move(base)), prontas_(prontas), silencios_(std::move(silencios)) {}
    void Recebe(std::string& pendente, sim::Saida& saida) override {
        sim::Saida dela;
        base_->Recebe(pendente, dela);
        for (const sim::Saida::Resposta& r : dela.Respostas()) {
            const std::size_t i = pacotes_++;
            const int atraso = i >= prontas_ && i - prontas_ < silencios_.size() ? silencios_[i - prontas_] : 0;
            saida.Envia(r.bytes, sim::Comportamento::Atraso(atraso));
        }
    }

private:
    std::shared_ptr<sim::ImpressoraKOV> base_;
    std::size_t prontas_;
    std::vector<int> silencios_;
    std::size_t pacotes_ = 0;  // on the device's thread only
};

// 60 late answers at silences from 50 ms to 3 s, after the host's 3 commands
// that open and cache and 20 prompt ones.
TEST_F(BancadaWine, Atrasadas) {
    const std::vector<int> silencios = bancada::SilenciosAtrasados(60);
    sim::DispositivoSerial dispositivo(std::make_shared<ImpressoraAtrasada>(impressora, 23, silencios));
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);
    Ini("Porta=COM" + std::to_string(n) + "\n");
    std::string lista;
    for (const int s : silencios) lista += (lista.empty() ? "" : ",") + std::to_string(s);
    Imprime("wine_serial", Bancada({"atrasadas", lista}));
}

// A printer that hangs up on taking the packet: the whole time-out waited
// out on a dead line.
TEST_F(BancadaWine, Desligada) {
    sim::DispositivoSerial dispositivo(impressora);
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);
    Ini("Porta=COM" + std::to_string(n) + "\n");
    impressora->DefineComportamento(sim::Comportamento::DesligaApos(0));
    MedePrefixo("wine_desligada", "mudo", "espera_desligada", [&] {
        return dispositivo.AguardaRecebido([](const std::string& r) { return r.find('}') != std::string::npos; },
                                           30000);
    });
}

// The same window with the host asleep and no call made: what the prefix's
// own processes (wineserver, the services) cost by themselves, beside the
// silent waits above.
TEST_F(BancadaWine, Parado) {
    Ini("");
    MedePrefixo("wine", "parado", "parado", [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // past the start of Wine
        return true;
    });
}

}  // namespace
