// What one command-language exchange costs on the simulated printer, with
// the real clock, on a pseudo-terminal at COM5 and through the exchange
// files, and a wait on a silent printer until the command time-out.
//
// Whole round trip ("Rodada"): the export Mavro_ExecutaComando("LeInteiro",
// NomeInteiro="COO") from its call to its return, against a printer that
// answers at once, beside a naive single-step design built only here (a
// profile write of NumPkt, open, set-up, write, reads of 1024 bytes with the
// 5 ms time-outs until "}", close) in the same run. Natively the reads of the
// platform layer return with what has come, so the naive figure differs by
// its profile write and its missing purge only; under Wine (bench_wine) it
// waits out every read.
//
// Overhead after the answer ("folga"): the printer is wrapped so that the
// moment its answer is complete and handed to the serving side (Recebe has
// returned with the answer queued) is stamped with steady_clock on the
// serving thread; the calling thread stamps the export's return. The
// difference is what the library spends once the answer exists: noticing it,
// reading, decoding, releasing the port. It also holds the simulator's last
// step (one write to the pseudo-terminal, or writing and renaming
// STATUS.TXT), so it errs on the long side.
//
// Late answers ("Atrasadas"): the printer answers after a silence from 50 ms
// to 3 s; the figure is the time from the answer's due moment (its stamp
// plus the silence) to the export's return, against its bound of a tenth of
// the silence plus 5 ms. A hung-up line ("Desligada"): the printer hangs up
// on taking the packet, and the wait runs out its time-out; the figure is
// the calling thread's share of one processor meanwhile.
//
// Processor time: the calling thread's (CLOCK_THREAD_CPUTIME_ID) and the
// whole process's (getrusage), per command. The process figure includes the
// simulator's threads, and the exchange-file simulator looks at its folder
// every millisecond.
//
// Durability: the packet number's write and a log line as built (to the
// system) and with the flush to the disk they no longer make.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/cpu.h"
#include "bench/silencios.h"
#include "command_language/transceptor.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/platform.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/troca_arquivos_kov.h"
#include "tests/support/ambiente.h"

namespace {

using Relogio = std::chrono::steady_clock;

const char kComando[] = "LeInteiro";
const char kParametros[] = "NomeInteiro=\"COO\"";
const char kPastaTroca[] = "C:\\pdv\\troca\\";

std::int64_t AgoraNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Relogio::now().time_since_epoch())
        .count();
}

// The printer, stamping the moment each answer leaves its hands.
class ImpressoraCronometrada : public sim::ImpressoraKOV {
public:
    ImpressoraCronometrada() : sim::ImpressoraKOV(sim::RegistrosKOV::Tipicos()) {}

    void Recebe(std::string& pendente, sim::Saida& saida) override {
        const std::size_t antes = saida.Respostas().size();
        sim::ImpressoraKOV::Recebe(pendente, saida);
        if (saida.Respostas().size() > antes) entregue_.store(AgoraNs(), std::memory_order_release);
    }
    void Zera() { entregue_.store(0, std::memory_order_release); }
    std::int64_t Entregue() const { return entregue_.load(std::memory_order_acquire); }

private:
    std::atomic<std::int64_t> entregue_{0};
};

enum class Via { PortaSerial, Arquivos };

// A private machine with the library loaded on the printer, reached one way.
class Bancada {
public:
    explicit Bancada(Via via, std::vector<suporte::ChaveIni> trocas = {})
        : impressora_(std::make_shared<ImpressoraCronometrada>()) {
        if (via == Via::PortaSerial) {
            dispositivo_ = std::make_unique<sim::DispositivoSerial>(impressora_);
            amb_.LigaPorta(*dispositivo_, 5);
        } else {
            const std::string pasta = amb_.Caminho(kPastaTroca);
            std::filesystem::create_directories(pasta);
            troca_ = std::make_unique<sim::TrocaArquivosKOV>(impressora_, pasta);
            trocas.push_back({"Sistema", "ConfigRede", "1"});
            trocas.push_back({"Sistema", "Path", kPastaTroca});
        }
        amb_.EscreveIni(suporte::AmbienteTeste::IniPadraoCenario(trocas));
        mavro::InicializaBiblioteca();
    }
    ~Bancada() { mavro::FinalizaBiblioteca(); }
    Bancada(const Bancada&) = delete;
    Bancada& operator=(const Bancada&) = delete;

    ImpressoraCronometrada& Impressora() { return *impressora_; }
    std::string Ini() const { return amb_.Caminho(suporte::AmbienteTeste::kPastaPrograma + std::string("MAVRO.INI")); }

private:
    suporte::AmbienteTeste amb_;
    std::shared_ptr<ImpressoraCronometrada> impressora_;
    std::unique_ptr<sim::DispositivoSerial> dispositivo_;
    std::unique_ptr<sim::TrocaArquivosKOV> troca_;
};

std::unique_ptr<Bancada> Monta(benchmark::State& state, Via via, std::vector<suporte::ChaveIni> trocas = {}) {
    try {
        return std::make_unique<Bancada>(via, std::move(trocas));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

std::string Falhou(const char* oque) {
    return std::string(oque) + ": " + std::to_string(mavro::Estado().CodigoErro) + " " +
           mavro::Estado().MensagemErro;
}

// The value below which a fraction `q` of the sorted samples lie.
double Quantil(const std::vector<double>& ordenadas, double q) {
    if (ordenadas.empty()) return 0;
    const auto i = static_cast<std::size_t>(q * static_cast<double>(ordenadas.size() - 1) + 0.5);
    return ordenadas[std::min(i, ordenadas.size() - 1)];
}

void IdaEVolta(benchmark::State& state, Via via) {
    std::unique_ptr<Bancada> b = Monta(state, via);
    if (!b) return;
    // The first exchanges pay for first opens and caches.
    for (int i = 0; i < 3; ++i)
        if (mavro::ExecutaComandoKOV(kComando, kParametros) != 1) {
            state.SkipWithError(Falhou("aquecimento").c_str());
            return;
        }

    std::vector<double> folgasUs;
    folgasUs.reserve(4096);
    const std::int64_t hilo0 = bancada::CpuHiloNs(), processo0 = bancada::CpuProcessoNs();
    for (auto _ : state) {
        b->Impressora().Zera();
        const std::int32_t r = mavro::ExecutaComandoKOV(kComando, kParametros);
        const std::int64_t fim = AgoraNs();
        const std::int64_t entregue = b->Impressora().Entregue();
        if (r != 1 || entregue == 0) {
            state.SkipWithError(Falhou("comando").c_str());
            break;
        }
        folgasUs.push_back(static_cast<double>(fim - entregue) / 1000.0);
    }
    const std::int64_t hilo = bancada::CpuHiloNs() - hilo0,
                       processo = bancada::CpuProcessoNs() - processo0;
    if (folgasUs.empty()) return;

    std::sort(folgasUs.begin(), folgasUs.end());
    using benchmark::Counter;
    state.counters["folga_mediana_us"] = Quantil(folgasUs, 0.5);
    state.counters["folga_p90_us"] = Quantil(folgasUs, 0.9);
    state.counters["folga_max_us"] = folgasUs.back();
    state.counters["cpu_hilo_us"] = Counter(static_cast<double>(hilo) / 1000.0, Counter::kAvgIterations);
    state.counters["cpu_processo_us"] =
        Counter(static_cast<double>(processo) / 1000.0, Counter::kAvgIterations);
}

// Each iteration waits out the whole command time-out (TimeOutComandos=5).
void EsperaMuda(benchmark::State& state, Via via) {
    std::unique_ptr<Bancada> b = Monta(state, via);
    if (!b) return;
    b->Impressora().DefineComportamento(sim::Comportamento::Silencio());

    double paredeNs = 0, hiloNs = 0, processoNs = 0;
    for (auto _ : state) {
        const std::int64_t t0 = AgoraNs(), h0 = bancada::CpuHiloNs(), p0 = bancada::CpuProcessoNs();
        const std::int32_t r = mavro::ExecutaComandoKOV(kComando, kParametros);
        hiloNs += static_cast<double>(bancada::CpuHiloNs() - h0);
        processoNs += static_cast<double>(bancada::CpuProcessoNs() - p0);
        paredeNs += static_cast<double>(AgoraNs() - t0);
        if (r != 0 || mavro::Estado().CodigoErro != -1) {
            state.SkipWithError(Falhou("o silencio nao deu falha de comunicacao").c_str());
            break;
        }
    }
    if (paredeNs <= 0) return;
    state.counters["espera_s"] =
        benchmark::Counter(paredeNs / 1e9, benchmark::Counter::kAvgIterations);
    state.counters["cpu_hilo_pct"] = 100.0 * hiloNs / paredeNs;
    state.counters["cpu_processo_pct"] = 100.0 * processoNs / paredeNs;
}

// The command as a host sends it, call to return; `log` turns logging on.
void Rodada(benchmark::State& state, Via via, bool log) {
    std::vector<suporte::ChaveIni> trocas;
    if (log) trocas.push_back({"Sistema", "Homologar", "1"});
    std::unique_ptr<Bancada> b = Monta(state, via, trocas);
    if (!b) return;
    for (int i = 0; i < 3; ++i) Mavro_ExecutaComando(kComando, kParametros);
    const std::int64_t cpu0 = bancada::CpuHiloNs();
    for (auto _ : state) {
        if (Mavro_ExecutaComando(kComando, kParametros) != 1) {
            state.SkipWithError(Falhou("comando").c_str());
            break;
        }
    }
    state.counters["cpu_hilo_us"] = benchmark::Counter(
        static_cast<double>(bancada::CpuHiloNs() - cpu0) / 1000.0, benchmark::Counter::kAvgIterations);
}

// The naive design, one step after another: a profile write of NumPkt, open,
// set-up, write, reads of 1024 bytes until the answer ends with "}", close.
bool RodadaIngenua(const std::string& ini, int& numero) {
    numero = numero >= 255 ? 1 : numero + 1;
    plat::IniGrava(ini, "Flags", "NumPkt", std::to_string(numero));
    const plat::Handle h = plat::SerialAbre("\\\\.\\COM5");
    if (h == plat::HandleInvalido) return false;
    plat::SerialFilas(h, 4092, 256);
    plat::EstadoLinha e;
    plat::SerialLeEstado(h, e);
    plat::SerialAplicaModo("baud=115200 parity=e data=8 stop=1", e);
    mavro::AplicaControleFixo(e);
    plat::SerialGravaEstado(h, e);
    plat::SerialDefineTempos(h, plat::TemposSerial{0, 0, 5, 0, 1000});
    const std::string pacote = mavro::MontaPacoteKOV(numero, kComando, kParametros);
    plat::SerialEscreve(h, pacote.data(), pacote.size());
    std::string r;
    const std::int64_t limite = AgoraNs() + 5000000000LL;
    while ((r.empty() || r.back() != '}') && AgoraNs() < limite) r += plat::SerialLe(h, 1024);
    plat::SerialFecha(h);
    return !r.empty() && r.back() == '}';
}

void Ingenua(benchmark::State& state) {
    std::unique_ptr<Bancada> b = Monta(state, Via::PortaSerial);
    if (!b) return;
    int numero = 1;
    const std::string ini = mavro::LocalizaArquivoIni();
    for (auto _ : state) {
        if (!RodadaIngenua(ini, numero)) {
            state.SkipWithError("sem resposta");
            break;
        }
    }
}

// One packet number taken, as built (to the system) and with the flush to
// the disk it no longer makes; one log line likewise.
void NumPkt(benchmark::State& state, plat::Descarga descarga) {
    std::unique_ptr<Bancada> b = Monta(state, Via::PortaSerial);
    if (!b) return;
    const std::string ini = b->Ini();
    for (auto _ : state) {
        mavro::AtualizaNumPkt();
        if (descarga == plat::Descarga::Disco) bancada::DescarregaArquivo(ini);
    }
}

void LinhaLog(benchmark::State& state, plat::Descarga descarga) {
    std::unique_ptr<Bancada> b = Monta(state, Via::PortaSerial, {{"Sistema", "Homologar", "1"}});
    if (!b) return;
    const std::string linha = "{12;LeInteiro;NomeInteiro=\"COO\";31}";
    for (auto _ : state) {
        if (descarga == plat::Descarga::Sistema) {
            mavro::GravaLog(linha);
        } else {
            plat::AnexaArquivo("HOMOL.DAT", mavro::EmbaralhaLinhaHomol(linha) + "\r\n", descarga);
            plat::AnexaArquivo("LOG.DAT", "27/12/2026 10:00:00=>" + linha + "\r\n", descarga);
        }
    }
}

// Each late answer: how long after it was due the export returned.
void Atrasadas(benchmark::State& state, Via via) {
    std::unique_ptr<Bancada> b = Monta(state, via);
    if (!b) return;
    for (int i = 0; i < 3; ++i) mavro::ExecutaComandoKOV(kComando, kParametros);
    std::vector<double> atrasosMs;
    int excessos = 0;
    for (auto _ : state) {
        for (const int silencio : bancada::SilenciosAtrasados(30)) {
            b->Impressora().DefineComportamento(sim::Comportamento::Atraso(silencio));
            b->Impressora().Zera();
            const std::int32_t r = mavro::ExecutaComandoKOV(kComando, kParametros);
            const std::int64_t fim = AgoraNs();
            if (r != 1 || b->Impressora().Entregue() == 0) {
                state.SkipWithError(Falhou("resposta atrasada").c_str());
                return;
            }
            const double atraso = static_cast<double>(fim - b->Impressora().Entregue()) / 1e6 - silencio;
            atrasosMs.push_back(atraso);
            if (atraso > silencio / 10.0 + 5) ++excessos;
        }
    }
    b->Impressora().DefineComportamento(std::nullopt);
    std::sort(atrasosMs.begin(), atrasosMs.end());
    state.counters["atrasadas"] = static_cast<double>(atrasosMs.size());
    state.counters["atraso_mediana_ms"] = Quantil(atrasosMs, 0.5);
    state.counters["atraso_p90_ms"] = Quantil(atrasosMs, 0.9);
    state.counters["atraso_max_ms"] = atrasosMs.empty() ? 0 : atrasosMs.back();
    state.counters["atraso_excessos"] = excessos;
}

// A line that hangs up on taking the packet: the whole time-out waited out.
void Desligada(benchmark::State& state) {
    std::unique_ptr<Bancada> b = Monta(state, Via::PortaSerial);
    if (!b) return;
    b->Impressora().DefineComportamento(sim::Comportamento::DesligaApos(0));
    double paredeNs = 0, hiloNs = 0;
    for (auto _ : state) {
        const std::int64_t t0 = AgoraNs(), h0 = bancada::CpuHiloNs();
        const std::int32_t r = mavro::ExecutaComandoKOV(kComando, kParametros);
        hiloNs += static_cast<double>(bancada::CpuHiloNs() - h0);
        paredeNs += static_cast<double>(AgoraNs() - t0);
        if (r != 0 || mavro::Estado().CodigoErro != -1) {
            state.SkipWithError(Falhou("a linha desligada nao deu falha de comunicacao").c_str());
            break;
        }
    }
    if (paredeNs <= 0) return;
    state.counters["espera_desligada_s"] = benchmark::Counter(paredeNs / 1e9, benchmark::Counter::kAvgIterations);
    state.counters["cpu_desligada_pct"] = 100.0 * hiloNs / paredeNs;
}

BENCHMARK_CAPTURE(Rodada, PortaSerial, Via::PortaSerial, false)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Ingenua)->Name("RodadaIngenua/PortaSerial")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rodada, PortaSerialComLog, Via::PortaSerial, true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Rodada, Arquivos, Via::Arquivos, false)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NumPkt, Sistema, plat::Descarga::Sistema)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NumPkt, Disco, plat::Descarga::Disco)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LinhaLog, Sistema, plat::Descarga::Sistema)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LinhaLog, Disco, plat::Descarga::Disco)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdaEVolta, PortaSerial, Via::PortaSerial)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdaEVolta, Arquivos, Via::Arquivos)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EsperaMuda, PortaSerial, Via::PortaSerial)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EsperaMuda, Arquivos, Via::Arquivos)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Atrasadas, PortaSerial, Via::PortaSerial)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Desligada)->Name("Desligada/PortaSerial")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
