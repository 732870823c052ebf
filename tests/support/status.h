// The status of the last operation as a host reads it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "mavro.h"

namespace suporte {

// What a host reads when the printer did not answer.
inline constexpr char kFalha[] = "Falha de comunica\xE7\xE3o";

inline std::pair<int32_t, std::string> StatusImpressora() {
    int32_t codigo = 12345;
    char texto[1024] = "";
    Mavro_RetornoImpressora(&codigo, texto);
    return {codigo, texto};
}

}  // namespace suporte
