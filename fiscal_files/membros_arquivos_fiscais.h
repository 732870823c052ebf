// The command-language members of the day-close, type-60 and Sintegra
// exports.
#pragma once

#include "command_language/membros_consultas.h"
#include "fiscal_files/relatorios_reducao.h"
#include "fiscal_files/sintegra_relatorios.h"
#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"

namespace mavro::quadro {

MAVRO_MEMBRO(Mavro_RelatorioTipo60Analitico, KOV, ::mavro::MavroKOV_RelatorioTipo60Analitico);
MAVRO_MEMBRO(Mavro_RelatorioTipo60Mestre, KOV, ::mavro::MavroKOV_RelatorioTipo60Mestre);
MAVRO_MEMBRO(Mavro_MapaResumo, KOV, ::mavro::MavroKOV_MapaResumo);
MAVRO_MEMBRO(Mavro_RegistrosTipo60, KOV, ::mavro::MavroKOV_RegistrosTipo60);
MAVRO_MEMBRO(Mavro_FechamentoDoDia, KOV, ::mavro::MavroKOV_FechamentoDoDia);
MAVRO_MEMBRO(Mavro_InicioFimGTsMFD, KOV, ::mavro::membros::NosRetornos<&::mavro::MavroKOV_InicioFimGTsMFD>);
MAVRO_MEMBRO(Mavro_InicioFimCOOsMFD, KOV, ::mavro::membros::NosRetornos<&::mavro::MavroKOV_InicioFimCOOsMFD>);
MAVRO_MEMBRO(Mavro_RelatorioSintegraMFD, KOV, ::mavro::MavroKOV_RelatorioSintegraMFD);

}  // namespace mavro::quadro
