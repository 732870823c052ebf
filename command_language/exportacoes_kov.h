// Members of the command-language family that stand behind the frame's
// exports with steps of their own.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

std::int32_t MavroKOV_ProgramaBaudRate(const std::string& velocidade);
// The serial number of the printer (register NumeroSerieECF).
std::int32_t MavroKOV_NumeroSerie(std::string& saida);
// The fiscal state's name to the number the host expects.
std::int32_t EstadoFiscalEstendido(const std::string& nome);

}  // namespace mavro
