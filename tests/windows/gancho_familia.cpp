// The one export of the test-only MAVRO_TESTE.DLL that the shipped MAVRO.DLL
// does not have: it selects the printer family that no configuration value
// reaches, so the Wine tests can drive the binary-frame printers.
#include <cstdint>

#include "frame/ganchos_teste.h"

extern "C" std::int32_t __stdcall MavroTeste_SelecionaFamilia(std::int32_t modelo) {
    mavro::teste::SelecionaFamilia(static_cast<std::uint8_t>(modelo));
    return 1;
}
