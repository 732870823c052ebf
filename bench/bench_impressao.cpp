// Speed of the print-image conversion (mavro::ConverteImagemImpressao): a
// day's detail tape of real shape repeated to 1, 4 and 10 MB, into text
// lines alone and into text lines and rich text. A program to run by hand
// (tools/bench.sh), not a test: the figures, on the wall clock, are the
// throughput (bytes_per_second) and the time per MB, which stays flat when
// the conversion is linear.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "command_language/impressao.h"

namespace {

std::string Fixture() {
    std::ifstream f(std::string(MAVRO_FONTES) + "/tests/dados/impressao/fita_detalhe.prn", std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Whole documents up to about `bytes`.
const std::string& Imagem(std::size_t bytes) {
    static std::string cache;
    static std::size_t tamanho = 0;
    if (tamanho != bytes) {
        const std::string dia = Fixture();
        cache.clear();
        cache.reserve(bytes + dia.size());
        while (!dia.empty() && cache.size() < bytes) cache += dia;
        tamanho = bytes;
    }
    return cache;
}

void Conversao(benchmark::State& state, bool comRTF) {
    const std::size_t mb = static_cast<std::size_t>(state.range(0));
    const std::string& imagem = Imagem(mb << 20);
    if (imagem.empty()) {
        state.SkipWithError("fixture tests/dados/impressao/fita_detalhe.prn missing");
        return;
    }
    std::size_t saida = 0;
    for (auto _ : state) {
        mavro::ImpressaoConvertida r = mavro::ConverteImagemImpressao(imagem, comRTF);
        saida = r.texto.size() + r.rtf.size();
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(imagem.size()));
    state.counters["mb"] = static_cast<double>(imagem.size()) / (1 << 20);
    state.counters["saida_mb"] = static_cast<double>(saida) / (1 << 20);
}

}  // namespace

BENCHMARK_CAPTURE(Conversao, Texto, false)->Arg(1)->Arg(4)->Arg(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Conversao, TextoERTF, true)->Arg(1)->Arg(4)->Arg(10)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
