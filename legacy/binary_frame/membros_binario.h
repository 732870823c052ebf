// The binary-frame family's members of the dispatching exports; every other
// export it serves is in ausentes_binario.h. Included once, by
// library/membros.h.
#pragma once

#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"
#include "legacy/binary_frame/operacoes.h"

namespace mavro::quadro {

// The leading :: starts the lookup at the global scope, so the operation is the one declared in
// mavro, whatever mavro::quadro may hold.
MAVRO_MEMBRO(Mavro_AbreCupom, Binario, ::mavro::MAVROR7_AbreCupom);
MAVRO_MEMBRO(Mavro_VendeItem, Binario, ::mavro::MAVROR7_VendeItem);
MAVRO_MEMBRO(Mavro_CancelaItemGenerico, Binario, ::mavro::MAVROR7_CancelaItemGenerico);
MAVRO_MEMBRO(Mavro_CancelaCupom, Binario, ::mavro::MAVROR7_CancelaCupom);
MAVRO_MEMBRO(Mavro_FechaCupom, Binario, ::mavro::MAVROR7_FechaCupom);
MAVRO_MEMBRO(Mavro_FechaRelatorioGerencial, Binario, ::mavro::MAVROR7_FechaRelatorioGerencial);
// This export, Mavro_UsaComprovanteNaoFiscalVinculado and Mavro_UsaRelatorioGerencialMFD have
// separate operations that send the same text command; a change to one does not reach the other
// two.
MAVRO_MEMBRO(Mavro_RelatorioGerencial, Binario, ::mavro::MAVROR7_RelatorioGerencial);
MAVRO_MEMBRO(Mavro_UsaComprovanteNaoFiscalVinculado, Binario, ::mavro::MAVROR7_UsaComprovanteNaoFiscalVinculado);
MAVRO_MEMBRO(Mavro_UsaRelatorioGerencialMFD, Binario, ::mavro::MAVROR7_UsaRelatorioGerencialMFD);
MAVRO_MEMBRO(Mavro_EfetuaFormaPagamento, Binario, ::mavro::MAVROR7_EfetuaFormaPagamento);
MAVRO_MEMBRO(Mavro_LeituraX, Binario, ::mavro::MAVROR7_LeituraX);
MAVRO_MEMBRO(Mavro_ReducaoZ, Binario, ::mavro::MAVROR7_ReducaoZ);
MAVRO_MEMBRO(Mavro_AbreComprovanteNaoFiscalVinculado, Binario, ::mavro::MAVROR7_AbreComprovanteNaoFiscalVinculado);
// The operation forwards form, value and coo to the plain opening and drops its last three
// arguments.
MAVRO_MEMBRO(Mavro_AbreComprovanteNaoFiscalVinculadoMFD, Binario,
             ::mavro::MAVROR7_AbreComprovanteNaoFiscalVinculadoMFD);
MAVRO_MEMBRO(Mavro_AcionaGaveta, Binario, ::mavro::MAVROR7_AcionaGaveta);
// Opens with the fixed index 1, whereas the MFD form below sends the index it is given.
MAVRO_MEMBRO(Mavro_AbreRelatorioGerencial, Binario, ::mavro::MAVROR7_AbreRelatorioGerencial);
MAVRO_MEMBRO(Mavro_AbreRelatorioGerencialMFD, Binario, ::mavro::MAVROR7_AbreRelatorioGerencialMFD);

}  // namespace mavro::quadro
