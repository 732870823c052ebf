// Every family's members of the dispatching exports. A family adds a member
// with one MAVRO_MEMBRO line in its own list; a member that is not there is
// absent, and its export takes the fallback for that family.
#pragma once

#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"
#include "command_language/exportacoes_kov.h"
#include "frame/porta.h"

namespace mavro::quadro {

// Command-language family.
MAVRO_MEMBRO(Mavro_FechaPortaSerial, KOV, ::mavro::MavroKOV_FechaPortaSerial);
MAVRO_MEMBRO(Mavro_ProgramaBaudRate, KOV, ::mavro::MavroKOV_ProgramaBaudRate);

}  // namespace mavro::quadro
