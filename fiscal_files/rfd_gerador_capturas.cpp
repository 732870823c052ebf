// The printer's print images the generator asks for.
#include "fiscal_files/rfd_gerador.h"
#include "frame/estado.h"

namespace mavro::rfd {

std::int32_t CapturaFitaDetalhe(const std::string&, const std::string&, const std::string&) {
    return ReportaNaoImplementado("RFD_ConvertedaMFD");
}
std::int32_t ConverteFitaDetalhe(const std::string&, const std::string&, const std::string&, const std::string&) {
    return 0;
}
std::int32_t CapturaLeitura(const std::string&) { return ReportaNaoImplementado("RFD_ConvertedaMFD"); }

}  // namespace mavro::rfd
