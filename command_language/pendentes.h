// Members of the readings and reports, as their header declares them, for
// the members here that call them.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

std::int32_t MavroKOV_LeituraX();
std::int32_t MavroKOV_AbreRelatorioGerencial();
std::int32_t MavroKOV_RelatorioGerencial(const std::string& texto);
std::int32_t MavroKOV_FechaRelatorioGerencial();

}  // namespace mavro
