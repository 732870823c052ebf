// The serial-number transform: each byte is mapped by its position, the
// length is kept, applying it twice gives the input back, and no byte but
// NUL becomes NUL.
#pragma once

#include <string>

namespace mavro {

std::string TransformaNumeroSerie(const std::string& texto);

}  // namespace mavro
