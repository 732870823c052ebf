// Every family's members of the dispatching exports, and its table of the
// exports it serves without one. A family adds a member with one
// MAVRO_MEMBRO line in its own list, or one MAVRO_AUSENTE row in its table;
// the frame refuses to build an export a family it serves has neither for.
#pragma once

#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"
#include "command_language/exportacoes_kov.h"
#include "command_language/membros_leituras.h"
#include "command_language/venda.h"
#include "command_language/membros_consultas.h"
#include "frame/porta.h"
#include "legacy/numeric_code/membros_720.h"
#include "legacy/binary_frame/membros_binario.h"
#include "fiscal_files/membros_arquivos_fiscais.h"
// What each family reports for the exports it serves without a member.
#include "command_language/ausentes_kov.h"
#include "legacy/numeric_code/ausentes_720.h"
#include "legacy/binary_frame/ausentes_binario.h"

namespace mavro::quadro {

// Command-language family.
MAVRO_MEMBRO(Mavro_FechaPortaSerial, KOV, ::mavro::MavroKOV_FechaPortaSerial);
MAVRO_MEMBRO(Mavro_ProgramaBaudRate, KOV, ::mavro::MavroKOV_ProgramaBaudRate);
// The sale: opening and items.
MAVRO_MEMBRO(Mavro_AbreCupom, KOV, ::mavro::MavroKOV_AbreCupom);
MAVRO_MEMBRO(Mavro_AbreCupomMFD, KOV, ::mavro::MavroKOV_AbreCupomMFD);
MAVRO_MEMBRO(Mavro_IdentificaConsumidor, KOV, ::mavro::MavroKOV_IdentificaConsumidor);
MAVRO_MEMBRO(Mavro_VendeItem, KOV, ::mavro::MavroKOV_VendeItem);
MAVRO_MEMBRO(Mavro_VendeItemDepartamento, KOV, ::mavro::MavroKOV_VendeItemDepartamento);
MAVRO_MEMBRO(Mavro_AumentaDescricaoItem, KOV, ::mavro::MavroKOV_AumentaDescricaoItem);
MAVRO_MEMBRO(Mavro_AcrescimoDescontoItemMFD, KOV, ::mavro::MavroKOV_AcrescimoDescontoItemMFD);
MAVRO_MEMBRO(Mavro_CancelaAcrescimoDescontoItemMFD, KOV, ::mavro::MavroKOV_CancelaAcrescimoDescontoItemMFD);
MAVRO_MEMBRO(Mavro_CancelaItemAnterior, KOV, ::mavro::MavroKOV_CancelaItemAnterior);
MAVRO_MEMBRO(Mavro_CancelaItemGenerico, KOV, ::mavro::MavroKOV_CancelaItemGenerico);
// The sale: subtotal, payment and closing.
MAVRO_MEMBRO(Mavro_EfetuaFormaPagamento, KOV, ::mavro::MavroKOV_EfetuaFormaPagamento);
MAVRO_MEMBRO(Mavro_EfetuaFormaPagamentoDescricaoForma, KOV, ::mavro::MavroKOV_EfetuaFormaPagamentoDescricaoForma);
MAVRO_MEMBRO(Mavro_EfetuaFormaPagamentoMFD, KOV, ::mavro::MavroKOV_EfetuaFormaPagamentoMFD);
MAVRO_MEMBRO(Mavro_IniciaFechamentoCupom, KOV, ::mavro::MavroKOV_IniciaFechamentoCupom);
MAVRO_MEMBRO(Mavro_FechaCupom, KOV, ::mavro::MavroKOV_FechaCupom);
MAVRO_MEMBRO(Mavro_FechaCupomResumido, KOV, ::mavro::MavroKOV_FechaCupomResumido);
MAVRO_MEMBRO(Mavro_IniciaFechamentoCupomMFD, KOV, ::mavro::MavroKOV_IniciaFechamentoCupomMFD);
MAVRO_MEMBRO(Mavro_AcrescimoDescontoSubtotalMFD, KOV, ::mavro::MavroKOV_AcrescimoDescontoSubtotalMFD);
MAVRO_MEMBRO(Mavro_CancelaAcrescimoDescontoSubtotalMFD, KOV, ::mavro::MavroKOV_CancelaAcrescimoDescontoSubtotalMFD);
MAVRO_MEMBRO(Mavro_CupomAdicionalMFD, KOV, ::mavro::MavroKOV_CupomAdicionalMFD);
MAVRO_MEMBRO(Mavro_CancelaCupom, KOV, ::mavro::MavroKOV_CancelaCupom);
MAVRO_MEMBRO(Mavro_EstornoFormasPagamento, KOV, ::mavro::MavroKOV_EstornoFormasPagamento);
MAVRO_MEMBRO(Mavro_SubTotal, KOV, ::mavro::MavroKOV_SubTotal);

}  // namespace mavro::quadro
#include "command_language/membros_documentos.h"
