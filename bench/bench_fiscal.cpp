// Time of the fiscal-file pieces as the documents of a month grow: the line
// sorter against std::sort on the same lines, the Sintegra summaries and
// assembly from a working file of n items, and the whole Sintegra file of an
// Ato COTEPE file of n items. A program to run by hand
// (tools/bench.sh), not a test.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/ordena_linhas.h"
#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/sintegra.h"
#include "fiscal_files/sintegra_relatorios.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "tests/common/pasta_temporaria.h"

namespace {

using namespace mavro;
using namespace mavro::rfd;

// n keyed lines as a month of coupons gives them: 30 days, a few thousand
// products, items in the order the coupons were printed.
std::vector<std::string> LinhasDoMes(std::size_t n) {
    std::mt19937 aleatorio(42);
    std::vector<std::string> linhas;
    linhas.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string data = "201005" + std::string(i * 30 / n < 9 ? "0" : "") + std::to_string(1 + i * 30 / n);
        TRegistro60I r;
        r.Data = data;
        r.NumeroFabricacao = "BE0123456789";
        r.COO = std::to_string(1 + i / 4);
        r.NumeroItem = std::to_string(1 + i % 4);
        r.CodigoProduto = "P" + std::to_string(aleatorio() % 3000);
        r.Quantidade = std::to_string(1000 + aleatorio() % 5000);
        r.ValorUnitario = std::to_string(100 + aleatorio() % 10000);
        r.BaseCalculo = std::to_string(100 + aleatorio() % 50000);
        r.SituacaoTributaria = i % 7 == 0 ? "CANC" : "1800";
        r.ValorICMS = "0";
        linhas.push_back(ChaveSintegra("02", data, "06") + LinhaRegistro60I(r));
        TRegistro75 p;
        p.DataInicial = data;
        p.DataFinal = data;
        p.CodigoProduto = r.CodigoProduto;
        p.Descricao = "PRODUTO " + r.CodigoProduto.Texto();
        p.Unidade = "UN";
        p.AliquotaICMS = "1800";
        linhas.push_back(ChaveSintegra("04", data, "07") + LinhaRegistro75(p));
    }
    return linhas;
}

void ListaOrdenadaDoMes(benchmark::State& estado) {
    const std::vector<std::string> linhas = LinhasDoMes(static_cast<std::size_t>(estado.range(0)) / 2);
    for (auto _ : estado) {
        ListaOrdenada lista;
        for (const std::string& l : linhas) lista.Adiciona(l);
        benchmark::DoNotOptimize(lista.Linhas().data());
    }
    estado.counters["linhas"] = static_cast<double>(linhas.size());
}

void StdSortDoMes(benchmark::State& estado) {
    const std::vector<std::string> linhas = LinhasDoMes(static_cast<std::size_t>(estado.range(0)) / 2);
    for (auto _ : estado) {
        std::vector<std::string> copia = linhas;
        std::sort(copia.begin(), copia.end(), AntesNaLista);
        benchmark::DoNotOptimize(copia.data());
    }
    estado.counters["linhas"] = static_cast<double>(linhas.size());
}

// The Sintegra steps of a month run: summaries 60D and 60R, then the file.
void SintegraDoMes(benchmark::State& estado) {
    const std::string pasta = MontaPastaRFDTemp();
    std::string texto;
    for (const std::string& l : LinhasDoMes(static_cast<std::size_t>(estado.range(0)))) texto += l + "\r\n";
    Configuracao().SintegraAtivo = 1;
    Rfd().IncluiRegistro60I = 1;
    for (auto _ : estado) {
        estado.PauseTiming();
        plat::GravaArquivo(pasta + "SINT.TXT", texto);
        estado.ResumeTiming();
        GeraRegistros60D60R(false);
        GeraRegistros60D60R(true);
        GeraArquivoSintegra();
    }
    struct rusage uso;
    ::getrusage(RUSAGE_SELF, &uso);
    estado.counters["itens"] = static_cast<double>(estado.range(0));
    estado.counters["memoria_max_mb"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

// An Ato COTEPE file of a month of n items, as the generator's files of
// its 30 reductions give them: per reduction its E12 and E13 lines, then per
// coupon of four items its E14 and E15 lines.
std::string AtoCotepeDoMes(std::size_t n) {
    std::mt19937 aleatorio(7);
    std::string texto;
    const std::size_t cupons = n / 4, porDia = cupons / 30 + 1;
    for (std::size_t dia = 0; dia < 30; ++dia) {
        const std::string data = "201005" + std::string(dia < 9 ? "0" : "") + std::to_string(dia + 1);
        TRegistroE12 z;
        z.NumeroFabricacao = "BE0123456789";
        z.CRZ = std::to_string(dia + 2);
        z.COO = std::to_string((dia + 1) * porDia);
        z.DataMovimento = data;
        z.VendaBruta = "123456";
        texto += LinhaE12(z) + "\r\n";
        for (const char* t : {"01T1800", "02T0700", "F1", "I1", "Can-T"}) {
            TRegistroE13 e;
            e.NumeroFabricacao = z.NumeroFabricacao;
            e.CRZ = z.CRZ;
            e.Totalizador = t;
            e.Valor = std::to_string(1000 + aleatorio() % 100000);
            texto += LinhaE13(e) + "\r\n";
        }
        std::string itens;
        for (std::size_t c = 0; c < porDia && dia * porDia + c < cupons; ++c) {
            TRegistroE14 cupom;
            cupom.NumeroFabricacao = z.NumeroFabricacao;
            cupom.COO = std::to_string(dia * porDia + c + 1);
            cupom.DataEmissao = data;
            cupom.Cancelado = c % 50 == 0 ? "S" : "N";
            texto += LinhaE14(cupom) + "\r\n";
            for (int i = 1; i <= 4; ++i) {
                TRegistroE15 item;
                item.NumeroFabricacao = z.NumeroFabricacao;
                item.COO = cupom.COO;
                item.NumeroItem = std::to_string(i);
                item.CodigoProduto = "P" + std::to_string(aleatorio() % 3000);
                item.Descricao = "PRODUTO " + item.CodigoProduto.Texto();
                item.Quantidade = "1000";
                item.Unidade = "UN";
                item.ValorUnitario = std::to_string(100 + aleatorio() % 10000);
                item.ValorTotal = item.ValorUnitario;
                item.Totalizador = i % 2 ? "01T1800" : "F1";
                itens += LinhaE15(item) + "\r\n";
            }
        }
        texto += itens;
    }
    return texto;
}

// The Sintegra file of an Ato COTEPE file: the conversion, the summaries
// and the assembly. The reads of the previous reductions' last COO find the
// transceiver busy and answer at once.
void SintegraDeArquivoDoMes(benchmark::State& estado) {
    const std::string origem = MontaPastaRFDTemp() + "ATO.TXT";
    plat::GravaArquivo(origem, AtoCotepeDoMes(static_cast<std::size_t>(estado.range(0))));
    Configuracao().SintegraAtivo = 1;
    Rfd().IncluiRegistro60I = 1;
    Estado().Ocupado = true;
    for (auto _ : estado) {
        ConverteMFDParaSintegra(origem);
        GeraRegistros60D60R(false);
        GeraRegistros60D60R(true);
        GeraArquivoSintegra();
    }
    Estado().Ocupado = false;
    estado.counters["itens"] = static_cast<double>(estado.range(0));
}

// The Sintegra runs first, smallest first: the peak memory of the process
// only grows, so each figure is that of the largest run so far.
BENCHMARK(SintegraDoMes)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(SintegraDeArquivoDoMes)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaOrdenadaDoMes)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortDoMes)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::create_directory(comum::PastaProgramaTemporaria("mavro_bench_fiscal_XXXXXX") + "/RFDTEMP");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
