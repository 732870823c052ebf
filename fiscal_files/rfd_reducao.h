// The RFD file of one Z reduction, as the reduction asks for it right after
// it was done ([Sistema] GERA_RFD_REDZ "1").
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

// crz: the counter of the reduction to convert, in decimal digits.
std::int32_t RFD_ConvertedaMFD(const std::string& crz);

}  // namespace mavro
