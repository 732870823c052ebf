// The printer's print images the generator asks for: the detail tape of the
// Z's COO range and the fiscal-memory reading just emitted.
#include "command_language/impressao.h"
#include "fiscal_files/rfd_gerador.h"

namespace mavro::rfd {

std::int32_t CapturaFitaDetalhe(const std::string& destino, const std::string& cooInicial,
                                const std::string& cooFinal) {
    return BaixaFitaDetalhePorCOO(destino, cooInicial, cooFinal);
}

std::int32_t ConverteFitaDetalhe(const std::string& origem, const std::string& destino,
                                 const std::string& cooInicial, const std::string& cooFinal) {
    return MavroKOV_FormatoDadosMFD(origem, destino, "0", "", cooInicial, cooFinal, "");
}

std::int32_t CapturaLeitura(const std::string& destino) { return BaixaImpressaoParaArquivo(destino); }

}  // namespace mavro::rfd
