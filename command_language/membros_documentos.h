// The command-language members of the non-fiscal document, programming,
// cheque, authentication and barcode exports.
#pragma once

#include "command_language/cheque.h"
#include "command_language/nao_fiscal.h"
#include "command_language/programacao.h"
#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"

namespace mavro::quadro {

// Non-fiscal documents.
MAVRO_MEMBRO(Mavro_AberturaDoDia, KOV, ::mavro::MavroKOV_AberturaDoDia);
// The exports in this header are registered directly, so a member has exactly the parameters and
// result of its function. Unlike the queries, there is no adapter to absorb a change: altering an
// export's signature alters the member the host calls.
MAVRO_MEMBRO(Mavro_AbreComprovanteNaoFiscalVinculado, KOV, ::mavro::MavroKOV_AbreComprovanteNaoFiscalVinculado);
// The MFD form is a member of its own, bound to its own function, not a variant chosen at run
// time. Both names are written out in full here, where membros_consultas.h pastes them from one,
// so their agreement, suffix included, is kept by hand.
MAVRO_MEMBRO(Mavro_AbreComprovanteNaoFiscalVinculadoMFD, KOV, ::mavro::MavroKOV_AbreComprovanteNaoFiscalVinculadoMFD);
MAVRO_MEMBRO(Mavro_UsaComprovanteNaoFiscalVinculado, KOV, ::mavro::MavroKOV_UsaComprovanteNaoFiscalVinculado);
MAVRO_MEMBRO(Mavro_FechaComprovanteNaoFiscalVinculado, KOV, ::mavro::MavroKOV_FechaComprovanteNaoFiscalVinculado);
MAVRO_MEMBRO(Mavro_EstornoNaoFiscalVinculadoMFD, KOV, ::mavro::MavroKOV_EstornoNaoFiscalVinculadoMFD);
MAVRO_MEMBRO(Mavro_ReimpressaoNaoFiscalVinculadoMFD, KOV, ::mavro::MavroKOV_ReimpressaoNaoFiscalVinculadoMFD);
MAVRO_MEMBRO(Mavro_SegundaViaNaoFiscalVinculadoMFD, KOV, ::mavro::MavroKOV_SegundaViaNaoFiscalVinculadoMFD);
// The partial-totalizer lists do not find their slots through this member or the next; they take
// the SUPRIMENTO and SANGRIA numbers from the configuration.
MAVRO_MEMBRO(Mavro_Suprimento, KOV, ::mavro::MavroKOV_Suprimento);
MAVRO_MEMBRO(Mavro_Sangria, KOV, ::mavro::MavroKOV_Sangria);
MAVRO_MEMBRO(Mavro_RecebimentoNaoFiscal, KOV, ::mavro::MavroKOV_RecebimentoNaoFiscal);
MAVRO_MEMBRO(Mavro_AbreRecebimentoNaoFiscalMFD, KOV, ::mavro::MavroKOV_AbreRecebimentoNaoFiscalMFD);
MAVRO_MEMBRO(Mavro_EfetuaRecebimentoNaoFiscalMFD, KOV, ::mavro::MavroKOV_EfetuaRecebimentoNaoFiscalMFD);
MAVRO_MEMBRO(Mavro_AcrescimoItemNaoFiscalMFD, KOV, ::mavro::MavroKOV_AcrescimoItemNaoFiscalMFD);
MAVRO_MEMBRO(Mavro_CancelaAcrescimoNaoFiscalMFD, KOV, ::mavro::MavroKOV_CancelaAcrescimoNaoFiscalMFD);
MAVRO_MEMBRO(Mavro_CancelaItemNaoFiscalMFD, KOV, ::mavro::MavroKOV_CancelaItemNaoFiscalMFD);
MAVRO_MEMBRO(Mavro_AcrescimoDescontoSubtotalRecebimentoMFD, KOV,
             ::mavro::MavroKOV_AcrescimoDescontoSubtotalRecebimentoMFD);
MAVRO_MEMBRO(Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD, KOV,
             ::mavro::MavroKOV_CancelaAcrescimoDescontoSubtotalRecebimentoMFD);
MAVRO_MEMBRO(Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD, KOV,
             ::mavro::MavroKOV_IniciaFechamentoRecebimentoNaoFiscalMFD);
MAVRO_MEMBRO(Mavro_FechaRecebimentoNaoFiscalMFD, KOV, ::mavro::MavroKOV_FechaRecebimentoNaoFiscalMFD);
MAVRO_MEMBRO(Mavro_CancelaRecebimentoNaoFiscalMFD, KOV, ::mavro::MavroKOV_CancelaRecebimentoNaoFiscalMFD);

// Programming and device control.
MAVRO_MEMBRO(Mavro_AcionaGuilhotinaMFD, KOV, ::mavro::MavroKOV_AcionaGuilhotinaMFD);
MAVRO_MEMBRO(Mavro_ProgramaMoedaPlural, KOV, ::mavro::MavroKOV_ProgramaMoedaPlural);
MAVRO_MEMBRO(Mavro_ProgramaMoedaSingular, KOV, ::mavro::MavroKOV_ProgramaMoedaSingular);
MAVRO_MEMBRO(Mavro_AcionaGaveta, KOV, ::mavro::MavroKOV_AcionaGaveta);
MAVRO_MEMBRO(Mavro_ImprimeConfiguracoesImpressora, KOV, ::mavro::MavroKOV_ImprimeConfiguracoesImpressora);
MAVRO_MEMBRO(Mavro_ImprimeDepartamentos, KOV, ::mavro::MavroKOV_ImprimeDepartamentos);
MAVRO_MEMBRO(Mavro_UsaRelatorioGerencialMFD, KOV, ::mavro::MavroKOV_UsaRelatorioGerencialMFD);
MAVRO_MEMBRO(Mavro_AbreRelatorioGerencialMFD, KOV, ::mavro::MavroKOV_AbreRelatorioGerencialMFD);
MAVRO_MEMBRO(Mavro_AlteraSimboloMoeda, KOV, ::mavro::MavroKOV_AlteraSimboloMoeda);
MAVRO_MEMBRO(Mavro_ProgramaAliquota, KOV, ::mavro::MavroKOV_ProgramaAliquota);
MAVRO_MEMBRO(Mavro_ProgramaHorarioVerao, KOV, ::mavro::MavroKOV_ProgramaHorarioVerao);
MAVRO_MEMBRO(Mavro_ProgramaTruncamento, KOV, ::mavro::MavroKOV_ProgramaTruncamento);
MAVRO_MEMBRO(Mavro_NomeiaDepartamento, KOV, ::mavro::MavroKOV_NomeiaDepartamento);
MAVRO_MEMBRO(Mavro_NomeiaTotalizadorNaoSujeitoIcms, KOV, ::mavro::MavroKOV_NomeiaTotalizadorNaoSujeitoIcms);
MAVRO_MEMBRO(Mavro_EspacoEntreLinhas, KOV, ::mavro::MavroKOV_EspacoEntreLinhas);
MAVRO_MEMBRO(Mavro_NomeiaRelatorioGerencialMFD, KOV, ::mavro::MavroKOV_NomeiaRelatorioGerencialMFD);
MAVRO_MEMBRO(Mavro_ProgramaFormaPagamentoMFD, KOV, ::mavro::MavroKOV_ProgramaFormaPagamentoMFD);
MAVRO_MEMBRO(Mavro_ProgramaArredondamento, KOV, ::mavro::MavroKOV_ProgramaArredondamento);
MAVRO_MEMBRO(Mavro_AtivaDesativaVendaUmaLinhaMFD, KOV, ::mavro::MavroKOV_AtivaDesativaVendaUmaLinhaMFD);

// Cheque, authentication and barcodes.
MAVRO_MEMBRO(Mavro_ImprimeCheque, KOV, ::mavro::MavroKOV_ImprimeCheque);
MAVRO_MEMBRO(Mavro_ImprimeChequeMFD, KOV, ::mavro::MavroKOV_ImprimeChequeMFD);
MAVRO_MEMBRO(Mavro_LeituraCheque, KOV, ::mavro::MavroKOV_LeituraCheque);
MAVRO_MEMBRO(Mavro_CancelaImpressaoCheque, KOV, ::mavro::MavroKOV_CancelaImpressaoCheque);
MAVRO_MEMBRO(Mavro_VerificaStatusCheque, KOV, ::mavro::MavroKOV_VerificaStatusCheque);
MAVRO_MEMBRO(Mavro_IncluiCidadeFavorecido, KOV, ::mavro::MavroKOV_IncluiCidadeFavorecido);
MAVRO_MEMBRO(Mavro_ImprimeCopiaCheque, KOV, ::mavro::MavroKOV_ImprimeCopiaCheque);
MAVRO_MEMBRO(Mavro_ProgramaCaracterAutenticacao, KOV, ::mavro::MavroKOV_ProgramaCaracterAutenticacao);
MAVRO_MEMBRO(Mavro_AutenticacaoMFD, KOV, ::mavro::MavroKOV_AutenticacaoMFD);
MAVRO_MEMBRO(Mavro_Autenticacao, KOV, ::mavro::MavroKOV_Autenticacao);
MAVRO_MEMBRO(Mavro_CodigoBarrasCODABARMFD, KOV, ::mavro::MavroKOV_CodigoBarrasCODABARMFD);
MAVRO_MEMBRO(Mavro_CodigoBarrasCODE39MFD, KOV, ::mavro::MavroKOV_CodigoBarrasCODE39MFD);
MAVRO_MEMBRO(Mavro_CodigoBarrasEAN13MFD, KOV, ::mavro::MavroKOV_CodigoBarrasEAN13MFD);
MAVRO_MEMBRO(Mavro_CodigoBarrasEAN8MFD, KOV, ::mavro::MavroKOV_CodigoBarrasEAN8MFD);
MAVRO_MEMBRO(Mavro_CodigoBarrasITFMFD, KOV, ::mavro::MavroKOV_CodigoBarrasITFMFD);
MAVRO_MEMBRO(Mavro_CodigoBarrasUPCAMFD, KOV, ::mavro::MavroKOV_CodigoBarrasUPCAMFD);
MAVRO_MEMBRO(Mavro_CodigoBarrasUPCEMFD, KOV, ::mavro::MavroKOV_CodigoBarrasUPCEMFD);
MAVRO_MEMBRO(Mavro_ConfiguraCodigoBarrasMFD, KOV, ::mavro::MavroKOV_ConfiguraCodigoBarrasMFD);

}  // namespace mavro::quadro
