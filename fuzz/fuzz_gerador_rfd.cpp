// Any bytes as the print image of a Z reduction's documents, as a
// fiscal-memory reading and as the host's tax-table and counters files: the
// generator's passes must stay within the data, keep the store within its
// records and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/rfd_gerador.h"
#include "frame/configuracao.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

std::string g_pasta;

void Limpa() {
    std::error_code ec;
    std::filesystem::remove_all(g_pasta, ec);
}

void Prepara() {
    static const bool pronto = [] {
        std::string modelo = (std::filesystem::temp_directory_path() / "mavro_fuzz_gerador_XXXXXX").string();
        if (!::mkdtemp(modelo.data())) std::abort();
        g_pasta = modelo;
        std::atexit(Limpa);
        plat::teste::DefinePastaPrograma(g_pasta + "/");
        std::filesystem::create_directory(g_pasta + "/RFDTEMP");
        return true;
    }();
    (void)pronto;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace mavro::rfd;
    Prepara();
    if (tamanho == 0) return 0;
    mavro::ConfiguracaoCarga& c = mavro::Configuracao();
    c.Storage = dados[0] & 1;
    c.SintegraAtivo = 0;
    const std::string texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    const std::string pasta = MontaPastaRFDTemp();
    const std::vector<std::string> linhas = LinhasTexto(texto);

    GeradorRFD g;
    g.crz = "12";
    plat::GravaArquivo(pasta + "ALQ_0012.TXT", texto);
    AliquotasDoArquivo(g);
    try {
        if (LeCabecalhoImpressaoRFD(g, linhas)) LeDocumentosImpressaoRFD(g, linhas);
        LeRegistrosMemoriaFiscal(g, linhas);
    } catch (const FalhaArquivo&) {
    }
    for (const std::string& l : linhas) CorpoE11DaLinha(l);
    for (const std::string& nome : plat::ListaArquivos(pasta + "*.*")) plat::ApagaArquivo(pasta + nome);
    ReiniciaRfd();
    return 0;
}
