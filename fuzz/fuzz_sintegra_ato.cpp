// Any bytes as the Ato COTEPE file a host hands to the Sintegra converter,
// as the lines of a captured simplified reading and as the text of the last
// reduction: the converter, the range search's analysis and the reports'
// field rules must stay within the data and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fiscal_files/intervalo_rfd.h"
#include "fiscal_files/relatorios_reducao.h"
#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/sintegra.h"
#include "fiscal_files/sintegra_relatorios.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "tests/common/pasta_temporaria.h"
#include "platform/platform.h"

namespace {

const std::string& Pasta() { return comum::PastaProgramaTemporaria("mavro_fuzz_sintegra_"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace mavro;
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);

    // The printer is never reached: an exchange inside another one answers
    // at once, as the converter's reads of a previous reduction then do.
    Estado().Ocupado = true;
    Estado().Resposta = texto.substr(0, 24);
    const std::string origem = Pasta() + "/ATO.TXT";
    plat::GravaArquivo(origem, texto);
    Configuracao().SintegraAtivo = 1;
    // The flags from the first byte: every summary and the 60I records, or none.
    const bool todos = tamanho > 0 && (dados[0] & 1);
    rfd::Rfd().GeraRegistro60D = rfd::Rfd().GeraRegistro60R = rfd::Rfd().IncluiRegistro60I = todos ? 1 : 0;
    try {
        ConverteMFDParaSintegra(origem);
    } catch (const rfd::FalhaArquivo&) {
    }
    Estado().Ocupado = false;

    IntervaloCRZ intervalo;
    AnalisaLeituraCRZ(DivideLinhas(texto), intervalo);
    SomaTotaisUltimaReducao(texto);
    DataUltimaReducao(texto);
    DataUltimaReducaoAAAAMMDD(texto);
    GrandeTotalUltimaReducao(texto);

    rfd::ApagaArquivosSintegra();
    rfd::ReiniciaRfd();
    return 0;
}
