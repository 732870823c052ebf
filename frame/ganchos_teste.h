// What the tests may set that no configuration value selects.
#pragma once

#include <cstdint>

#include "frame/configuracao.h"

namespace mavro::teste {

// The binary-frame family (3) has no ModeloImp text of its own.
inline void SelecionaFamilia(std::uint8_t modelo) { Configuracao().ModeloImpressora = modelo; }

}  // namespace mavro::teste
