// Until the RFD generator stands, the reduction's file is not made: the
// call answers as an operation this build does not have.
#include "fiscal_files/rfd_reducao.h"

#include "frame/estado.h"

namespace mavro {

std::int32_t RFD_ConvertedaMFD(const std::string&) { return ReportaNaoImplementado("RFD_ConvertedaMFD"); }

}  // namespace mavro
