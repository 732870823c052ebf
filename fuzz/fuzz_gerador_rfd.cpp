// Any bytes as the print image of a Z reduction's documents, as a
// fiscal-memory reading and as the host's tax-table and counters files: the
// generator's passes must stay within the data, keep the store within its
// records and never crash. The first byte chooses: bit 0 Storage mode, bit 1
// the rest is the printer's raw image (code page 850, control sequences),
// turned into text lines as the capture does, else those lines already.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "command_language/impressao.h"
#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/rfd_gerador.h"
#include "frame/configuracao.h"
#include "platform/platform.h"
#include "tests/common/pasta_temporaria.h"

namespace {

void Prepara() {
    static const bool pronto = [] {
        std::filesystem::create_directory(comum::PastaProgramaTemporaria("mavro_fuzz_gerador_") + "/RFDTEMP");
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
    const std::string bytes(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    const std::string texto = dados[0] & 2 ? mavro::ConverteImagemImpressao(bytes, false).texto : bytes;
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
