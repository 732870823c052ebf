// Time of the fiscal-file pieces as the documents of a month grow: the line
// sorter against std::sort on the same lines, the Sintegra summaries and
// assembly from a working file of n items, and the whole Sintegra file of an
// Ato COTEPE file of n items through its export. A program to run by hand
// (tools/bench.sh), not a test. The month's files are written piece by piece
// before the timing, so the peak memory of a process that runs one Sintegra
// case is the library's own; the library's interfaces it uses are those of
// every revision the benchmark compares, so one source measures both.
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
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/proprias.h"
#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/common/pasta_temporaria.h"

namespace {

using namespace mavro;
using namespace mavro::rfd;

// The host program's folder of the whole run.
const std::string& PastaPrograma() { return comum::PastaProgramaTemporaria("mavro_bench_fiscal_"); }

// Text of CR LF lines written to a file a piece at a time.
class Escrita {
public:
    explicit Escrita(std::string caminho) : caminho_(std::move(caminho)) { plat::GravaArquivo(caminho_, ""); }
    ~Escrita() { Descarrega(); }
    void Linha(const std::string& l) {
        texto_ += l;
        texto_ += "\r\n";
        if (texto_.size() > (1u << 20)) Descarrega();
    }

private:
    void Descarrega() {
        if (!plat::AnexaArquivo(caminho_, texto_, plat::Descarga::Sistema)) std::abort();
        texto_.clear();
    }
    std::string caminho_, texto_;
};

// n items of a month as the line writer keys them: 30 days, a few thousand
// products, items in the order the coupons were printed, each 60I line
// followed by its 75 line.
template <class F>
void LinhasDoMes(std::size_t n, F linha) {
    std::mt19937 aleatorio(42);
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
        linha(ChaveSintegra("02", data, "06") + LinhaRegistro60I(r));
        TRegistro75 p;
        p.DataInicial = data;
        p.DataFinal = data;
        p.CodigoProduto = r.CodigoProduto;
        p.Descricao = "PRODUTO " + r.CodigoProduto.Texto();
        p.Unidade = "UN";
        p.AliquotaICMS = i % 7 == 0 ? "0000" : "1800";
        linha(ChaveSintegra("04", data, "07") + LinhaRegistro75(p));
    }
}

std::vector<std::string> VetorDoMes(std::size_t n) {
    std::vector<std::string> linhas;
    linhas.reserve(2 * n);
    LinhasDoMes(n, [&](const std::string& l) { linhas.push_back(l); });
    return linhas;
}

void ListaOrdenadaDoMes(benchmark::State& estado) {
    const std::vector<std::string> linhas = VetorDoMes(static_cast<std::size_t>(estado.range(0)) / 2);
    for (auto _ : estado) {
        ListaOrdenada lista;
        for (const std::string& l : linhas) lista.Adiciona(l);
        benchmark::DoNotOptimize(lista.Linhas().data());
    }
    estado.counters["linhas"] = static_cast<double>(linhas.size());
}

void StdSortDoMes(benchmark::State& estado) {
    const std::vector<std::string> linhas = VetorDoMes(static_cast<std::size_t>(estado.range(0)) / 2);
    for (auto _ : estado) {
        std::vector<std::string> copia = linhas;
        std::sort(copia.begin(), copia.end(),
                  [](const std::string& a, const std::string& b) { return AntesNaLista(a, b); });
        benchmark::DoNotOptimize(copia.data());
    }
    estado.counters["linhas"] = static_cast<double>(linhas.size());
}

void MemoriaMaxima(benchmark::State& estado) {
    struct rusage uso;
    ::getrusage(RUSAGE_SELF, &uso);
    estado.counters["itens"] = static_cast<double>(estado.range(0));
    estado.counters["memoria_max_mb"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

// The Sintegra steps of a month run from the printer: summaries 60D and
// 60R, then the file, from a working file of n items put back before each.
void SintegraDoMes(benchmark::State& estado) {
    const std::string pasta = MontaPastaRFDTemp();
    {
        Escrita modelo(pasta + "MODELO.TXT");
        LinhasDoMes(static_cast<std::size_t>(estado.range(0)), [&](const std::string& l) { modelo.Linha(l); });
    }
    Configuracao().SintegraAtivo = 1;
    Rfd().IncluiRegistro60I = 1;
    for (auto _ : estado) {
        estado.PauseTiming();
        plat::CopiaArquivoPlataforma(pasta + "MODELO.TXT", pasta + "SINT.TXT");
        estado.ResumeTiming();
        GeraRegistros60D60R(false);
        GeraRegistros60D60R(true);
        GeraArquivoSintegra();
    }
    MemoriaMaxima(estado);
}

// An Ato COTEPE file of a month of n items, as the generator's files of
// its 30 reductions give them: per reduction its E12 and E13 lines, then per
// coupon of four items its E14 lines and then the E15 lines.
void AtoCotepeDoMes(std::size_t n, Escrita& saida) {
    std::mt19937 aleatorio(7);
    const std::size_t cupons = n / 4, porDia = cupons / 30 + 1;
    for (std::size_t dia = 0; dia < 30; ++dia) {
        const std::string data = "201005" + std::string(dia < 9 ? "0" : "") + std::to_string(dia + 1);
        TRegistroE12 z;
        z.NumeroFabricacao = "BE0123456789";
        z.CRZ = std::to_string(dia + 2);
        z.COO = std::to_string((dia + 1) * porDia);
        z.DataMovimento = data;
        z.VendaBruta = "123456";
        saida.Linha(LinhaE12(z));
        for (const char* t : {"01T1800", "02T0700", "F1", "I1", "Can-T"}) {
            TRegistroE13 e;
            e.NumeroFabricacao = z.NumeroFabricacao;
            e.CRZ = z.CRZ;
            e.Totalizador = t;
            e.Valor = std::to_string(1000 + aleatorio() % 100000);
            saida.Linha(LinhaE13(e));
        }
        std::vector<std::string> itens;
        for (std::size_t c = 0; c < porDia && dia * porDia + c < cupons; ++c) {
            TRegistroE14 cupom;
            cupom.NumeroFabricacao = z.NumeroFabricacao;
            cupom.COO = std::to_string(dia * porDia + c + 1);
            cupom.DataEmissao = data;
            cupom.Cancelado = c % 50 == 0 ? "S" : "N";
            saida.Linha(LinhaE14(cupom));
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
                itens.push_back(LinhaE15(item));
            }
        }
        for (const std::string& l : itens) saida.Linha(l);
    }
}

// The Sintegra file of an Ato COTEPE file through its export, flags 0x1C
// (60D, 60I, 60R): the conversion, the summaries, the assembly and the copy
// to the destination. The reads of the previous reductions' last COO find
// the transceiver busy and answer at once.
void SintegraDeArquivoDoMes(benchmark::State& estado) {
    const std::string pasta = PastaPrograma() + "/";
    {
        Escrita ato(pasta + "ATO.TXT");
        AtoCotepeDoMes(static_cast<std::size_t>(estado.range(0)), ato);
    }
    Estado().Ocupado = true;
    for (auto _ : estado) {
        if (proprio::Mavro_RelatorioSintegraMFDBinario(0x1C, pasta + "ATO.TXT", pasta + "SINTEGRA_MES.TXT", "LOJA",
                                                       "RUA", "1", "", "CENTRO", "CIDADE", "01001000", "1133334444",
                                                       "", "") != 1)
            estado.SkipWithError("the export failed");
    }
    Estado().Ocupado = false;
    MemoriaMaxima(estado);
}

// Each Sintegra case is meant for a process of its own (tools/bench.d/
// fiscal.sh runs one size at a time): the peak memory of a process only grows.
BENCHMARK(SintegraDoMes)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(SintegraDeArquivoDoMes)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaOrdenadaDoMes)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortDoMes)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::create_directory(PastaPrograma() + "/RFDTEMP");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
