// The command-language members of the reading, report and print-image
// exports.
#pragma once

#include "command_language/impressao.h"
#include "command_language/leituras.h"
#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"

namespace mavro::quadro {

// Each entry ties an exported member name and the tag KOV to the function that carries it out. The
// function has the same name with KOV set in the prefix, so Mavro_LeituraX goes with
// ::mavro::MavroKOV_LeituraX. The leading :: starts the lookup at global scope, so the name
// resolves the same way from inside mavro::quadro. A new member needs its function declared in a
// header included above.
MAVRO_MEMBRO(Mavro_LeituraX, KOV, ::mavro::MavroKOV_LeituraX);
MAVRO_MEMBRO(Mavro_LeituraXSerial, KOV, ::mavro::MavroKOV_LeituraXSerial);
MAVRO_MEMBRO(Mavro_ReducaoZ, KOV, ::mavro::MavroKOV_ReducaoZ);
MAVRO_MEMBRO(Mavro_AbreRelatorioGerencial, KOV, ::mavro::MavroKOV_AbreRelatorioGerencial);
MAVRO_MEMBRO(Mavro_RelatorioGerencial, KOV, ::mavro::MavroKOV_RelatorioGerencial);
MAVRO_MEMBRO(Mavro_FechaRelatorioGerencial, KOV, ::mavro::MavroKOV_FechaRelatorioGerencial);
MAVRO_MEMBRO(Mavro_LeituraMemoriaFiscalData, KOV, ::mavro::MavroKOV_LeituraMemoriaFiscalData);
MAVRO_MEMBRO(Mavro_LeituraMemoriaFiscalReducao, KOV, ::mavro::MavroKOV_LeituraMemoriaFiscalReducao);
MAVRO_MEMBRO(Mavro_LeituraMemoriaFiscalSerialData, KOV, ::mavro::MavroKOV_LeituraMemoriaFiscalSerialData);
MAVRO_MEMBRO(Mavro_LeituraMemoriaFiscalSerialReducao, KOV, ::mavro::MavroKOV_LeituraMemoriaFiscalSerialReducao);
MAVRO_MEMBRO(Mavro_DataHoraReducao, KOV, ::mavro::MavroKOV_DataHoraReducao);
MAVRO_MEMBRO(Mavro_DataHoraSoftwareBasico, KOV, ::mavro::MavroKOV_DataHoraSoftwareBasico);
MAVRO_MEMBRO(Mavro_FormatoDadosMFD, KOV, ::mavro::MavroKOV_FormatoDadosMFD);

}  // namespace mavro::quadro
