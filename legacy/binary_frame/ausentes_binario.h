// The exports the binary-frame family serves but whose operation its printers
// do not have: what each reports instead ("Comando Inexistente para este
// modelo:" and the member's name, byte for byte), sending nothing. Included
// once, by library/membros.h.
#pragma once

#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"

namespace mavro::quadro {

// Names that are not the export's operation.
MAVRO_AUSENTE(Mavro_CNPJ_IE, Binario, Inexistente(" MAVROR7_CGC_IE"));
// The text differs from the export's name after its prefix only by the space at its end. The same
// holds for the next two entries, and no other text in this list ends in a space, so trimming
// these three would change what a caller reads.
MAVRO_AUSENTE(Mavro_AcrescimoDescontoItemMFD, Binario, Inexistente(" MAVROR7_AcrescimoDescontoItemMFD "));
// A management report can be opened by index and written to, through
// Mavro_AbreRelatorioGerencialMFD and Mavro_UsaRelatorioGerencialMFD; only giving it a name ends
// here.
MAVRO_AUSENTE(Mavro_NomeiaRelatorioGerencialMFD, Binario,
              Inexistente(" MAVROR7_NomeiaRelatorioGerencialMFD "));
MAVRO_AUSENTE(Mavro_ContadorRelatoriosGerenciaisMFD, Binario,
              Inexistente(" MAVROR7_ContadorRelatoriosGerenciaisMFD "));
// The text ends in MFD where the export's name does not, and so do the three memory readings that
// follow. A caller of Mavro_LeituraMemoriaFiscalData reads MAVROR7_LeituraMemoriaFiscalDataMFD, so
// a text derived from the export's name would be wrong for these four.
MAVRO_AUSENTE(Mavro_LeituraMemoriaFiscalData, Binario, Inexistente(" MAVROR7_LeituraMemoriaFiscalDataMFD"));
MAVRO_AUSENTE(Mavro_LeituraMemoriaFiscalReducao, Binario,
              Inexistente(" MAVROR7_LeituraMemoriaFiscalReducaoMFD"));
MAVRO_AUSENTE(Mavro_LeituraMemoriaFiscalSerialData, Binario,
              Inexistente(" MAVROR7_LeituraMemoriaFiscalSerialDataMFD"));
MAVRO_AUSENTE(Mavro_LeituraMemoriaFiscalSerialReducao, Binario,
              Inexistente(" MAVROR7_LeituraMemoriaFiscalSerialReducaoMFD"));

// Names of the export's operation.
MAVRO_AUSENTE(Mavro_AlteraSimboloMoeda, Binario, Inexistente(" MAVROR7_AlteraSimboloMoeda"));
// In this second group the text is a space, MAVROR7_ and the export's name without Mavro_. The
// text is a literal of its own, so renaming an entry or copying a line means changing both
// arguments by hand.
MAVRO_AUSENTE(Mavro_ProgramaHorarioVerao, Binario, Inexistente(" MAVROR7_ProgramaHorarioVerao"));
MAVRO_AUSENTE(Mavro_NomeiaDepartamento, Binario, Inexistente(" MAVROR7_NomeiaDepartamento"));
MAVRO_AUSENTE(Mavro_NomeiaTotalizadorNaoSujeitoIcms, Binario,
              Inexistente(" MAVROR7_NomeiaTotalizadorNaoSujeitoIcms"));
MAVRO_AUSENTE(Mavro_ProgramaArredondamento, Binario, Inexistente(" MAVROR7_ProgramaArredondamento"));
MAVRO_AUSENTE(Mavro_ProgramaTruncamento, Binario, Inexistente(" MAVROR7_ProgramaTruncamento"));
// The line spacing cannot be set, but the feed between documents does not depend on it:
// MAVROR7_AvancaLinhasEntreCupons takes its count from the configuration.
MAVRO_AUSENTE(Mavro_EspacoEntreLinhas, Binario, Inexistente(" MAVROR7_EspacoEntreLinhas"));
MAVRO_AUSENTE(Mavro_VendeItemDepartamento, Binario, Inexistente(" MAVROR7_VendeItemDepartamento"));
// Items are cancelled by number through Mavro_CancelaItemGenerico, which accepts up to three
// significant digits. There is no form for the item just sold, so the caller has to keep its
// number.
MAVRO_AUSENTE(Mavro_CancelaItemAnterior, Binario, Inexistente(" MAVROR7_CancelaItemAnterior"));
MAVRO_AUSENTE(Mavro_FechaCupomResumido, Binario, Inexistente(" MAVROR7_FechaCupomResumido"));
MAVRO_AUSENTE(Mavro_ResetaImpressora, Binario, Inexistente(" MAVROR7_ResetaImpressora"));
// No command starts the closing of a coupon on this family. Mavro_EfetuaFormaPagamento and
// Mavro_FechaCupom are sent without it, and the MFD form of this export further down is absent as
// well.
MAVRO_AUSENTE(Mavro_IniciaFechamentoCupom, Binario, Inexistente(" MAVROR7_IniciaFechamentoCupom"));
// The payment command carries one digit for the form, a zero and nine digits of value, so a
// description would have no place in it.
MAVRO_AUSENTE(Mavro_EfetuaFormaPagamentoDescricaoForma, Binario,
              Inexistente(" MAVROR7_EfetuaFormaPagamentoDescricaoForma"));
MAVRO_AUSENTE(Mavro_EstornoFormasPagamento, Binario, Inexistente(" MAVROR7_EstornoFormasPagamento"));
// The sale record gives the description a single field padded to 30 columns, and no separate
// command lengthens it.
MAVRO_AUSENTE(Mavro_AumentaDescricaoItem, Binario, Inexistente(" MAVROR7_AumentaDescricaoItem"));
MAVRO_AUSENTE(Mavro_RecebimentoNaoFiscal, Binario, Inexistente(" MAVROR7_RecebimentoNaoFiscal"));
// The linked voucher can be opened and written to, but this export does not close it. In
// operacoes.cpp the closing command goes out through MAVROR7_FechaCupom and
// MAVROR7_FechaRelatorioGerencial, which share one helper.
MAVRO_AUSENTE(Mavro_FechaComprovanteNaoFiscalVinculado, Binario,
              Inexistente(" MAVROR7_FechaComprovanteNaoFiscalVinculado"));
MAVRO_AUSENTE(Mavro_Suprimento, Binario, Inexistente(" MAVROR7_Suprimento"));
// The operations in operacoes.cpp give back a result code and no data from the printer, which is
// why the readings of numbers, totals, dates and flags are all found in this list.
MAVRO_AUSENTE(Mavro_NumeroSerie, Binario, Inexistente(" MAVROR7_NumeroSerie"));
MAVRO_AUSENTE(Mavro_SubTotal, Binario, Inexistente(" MAVROR7_SubTotal"));
MAVRO_AUSENTE(Mavro_NumeroCupom, Binario, Inexistente(" MAVROR7_NumeroCupom"));
// Only the reading over the serial line is absent; Mavro_LeituraX itself is served.
MAVRO_AUSENTE(Mavro_LeituraXSerial, Binario, Inexistente(" MAVROR7_LeituraXSerial"));
MAVRO_AUSENTE(Mavro_VersaoFirmware, Binario, Inexistente(" MAVROR7_VersaoFirmware"));
MAVRO_AUSENTE(Mavro_GrandeTotal, Binario, Inexistente(" MAVROR7_GrandeTotal"));
MAVRO_AUSENTE(Mavro_Cancelamentos, Binario, Inexistente(" MAVROR7_Cancelamentos"));
MAVRO_AUSENTE(Mavro_Descontos, Binario, Inexistente(" MAVROR7_Descontos"));
MAVRO_AUSENTE(Mavro_NumeroOperacoesNaoFiscais, Binario, Inexistente(" MAVROR7_NumeroOperacoesNaoFiscais"));
MAVRO_AUSENTE(Mavro_NumeroCuponsCancelados, Binario, Inexistente(" MAVROR7_NumeroCuponsCancelados"));
MAVRO_AUSENTE(Mavro_NumeroIntervencoes, Binario, Inexistente(" MAVROR7_NumeroIntervencoes"));
MAVRO_AUSENTE(Mavro_NumeroReducoes, Binario, Inexistente(" MAVROR7_NumeroReducoes"));
MAVRO_AUSENTE(Mavro_NumeroSubstituicoesProprietario, Binario,
              Inexistente(" MAVROR7_NumeroSubstituicoesProprietario"));
MAVRO_AUSENTE(Mavro_UltimoItemVendido, Binario, Inexistente(" MAVROR7_UltimoItemVendido"));
MAVRO_AUSENTE(Mavro_ClicheProprietario, Binario, Inexistente(" MAVROR7_ClicheProprietario"));
MAVRO_AUSENTE(Mavro_NumeroCaixa, Binario, Inexistente(" MAVROR7_NumeroCaixa"));
MAVRO_AUSENTE(Mavro_NumeroLoja, Binario, Inexistente(" MAVROR7_NumeroLoja"));
MAVRO_AUSENTE(Mavro_SimboloMoeda, Binario, Inexistente(" MAVROR7_SimboloMoeda"));
MAVRO_AUSENTE(Mavro_MinutosLigada, Binario, Inexistente(" MAVROR7_MinutosLigada"));
MAVRO_AUSENTE(Mavro_MinutosImprimindo, Binario, Inexistente(" MAVROR7_MinutosImprimindo"));
MAVRO_AUSENTE(Mavro_VerificaModoOperacao, Binario, Inexistente(" MAVROR7_VerificaModoOperacao"));
MAVRO_AUSENTE(Mavro_FlagsFiscais, Binario, Inexistente(" MAVROR7_FlagsFiscais"));
MAVRO_AUSENTE(Mavro_ValorPagoUltimoCupom, Binario, Inexistente(" MAVROR7_ValorPagoUltimoCupom"));
MAVRO_AUSENTE(Mavro_DataHoraImpressora, Binario, Inexistente(" MAVROR7_DataHoraImpressora"));
MAVRO_AUSENTE(Mavro_ContadoresTotalizadoresNaoFiscais, Binario,
              Inexistente(" MAVROR7_ContadoresTotalizadoresNaoFiscais"));
MAVRO_AUSENTE(Mavro_VerificaTotalizadoresNaoFiscais, Binario,
              Inexistente(" MAVROR7_VerificaTotalizadoresNaoFiscais"));
// Mavro_ReducaoZ is served, yet nothing about a reduction can be read back: this entry,
// Mavro_NumeroReducoes and Mavro_DadosUltimaReducao all report the operation as absent.
MAVRO_AUSENTE(Mavro_DataHoraReducao, Binario, Inexistente(" MAVROR7_DataHoraReducao"));
MAVRO_AUSENTE(Mavro_DataMovimento, Binario, Inexistente(" MAVROR7_DataMovimento"));
MAVRO_AUSENTE(Mavro_VerificaTruncamento, Binario, Inexistente(" MAVROR7_VerificaTruncamento"));
MAVRO_AUSENTE(Mavro_Acrescimos, Binario, Inexistente(" MAVROR7_Acrescimos"));
MAVRO_AUSENTE(Mavro_VerificaAliquotasIss, Binario, Inexistente(" MAVROR7_VerificaAliquotasIss"));
MAVRO_AUSENTE(Mavro_VerificaRecebimentoNaoFiscal, Binario,
              Inexistente(" MAVROR7_VerificaRecebimentoNaoFiscal"));
MAVRO_AUSENTE(Mavro_VerificaDepartamentos, Binario, Inexistente(" MAVROR7_VerificaDepartamentos"));
MAVRO_AUSENTE(Mavro_VerificaTipoImpressora, Binario, Inexistente(" MAVROR7_VerificaTipoImpressora"));
MAVRO_AUSENTE(Mavro_VerificaTotalizadoresParciais, Binario,
              Inexistente(" MAVROR7_VerificaTotalizadoresParciais"));
// The rates cannot be listed, but a sale still needs one. CampoAliquotaMAVROR7 takes FF, II, NN or
// a number from 0 to 99, so the caller must know the right index beforehand.
MAVRO_AUSENTE(Mavro_RetornoAliquotas, Binario, Inexistente(" MAVROR7_RetornoAliquotas"));
MAVRO_AUSENTE(Mavro_DadosUltimaReducao, Binario, Inexistente(" MAVROR7_DadosUltimaReducao"));
MAVRO_AUSENTE(Mavro_VerificaIndiceAliquotasIss, Binario, Inexistente(" MAVROR7_VerificaIndiceAliquotasIss"));
MAVRO_AUSENTE(Mavro_ValorFormaPagamento, Binario, Inexistente(" MAVROR7_ValorFormaPagamento"));
MAVRO_AUSENTE(Mavro_ValorTotalizadorNaoFiscal, Binario, Inexistente(" MAVROR7_ValorTotalizadorNaoFiscal"));
MAVRO_AUSENTE(Mavro_Autenticacao, Binario, Inexistente(" MAVROR7_Autenticacao"));
MAVRO_AUSENTE(Mavro_ProgramaCaracterAutenticacao, Binario,
              Inexistente(" MAVROR7_ProgramaCaracterAutenticacao"));
// The drawer can be opened with Mavro_AcionaGaveta, but its state cannot be asked for afterwards.
MAVRO_AUSENTE(Mavro_VerificaEstadoGaveta, Binario, Inexistente(" MAVROR7_VerificaEstadoGaveta"));
MAVRO_AUSENTE(Mavro_ProgramaMoedaSingular, Binario, Inexistente(" MAVROR7_ProgramaMoedaSingular"));
MAVRO_AUSENTE(Mavro_ProgramaMoedaPlural, Binario, Inexistente(" MAVROR7_ProgramaMoedaPlural"));
MAVRO_AUSENTE(Mavro_CancelaImpressaoCheque, Binario, Inexistente(" MAVROR7_CancelaImpressaoCheque"));
MAVRO_AUSENTE(Mavro_VerificaStatusCheque, Binario, Inexistente(" MAVROR7_VerificaStatusCheque"));
// Cheques are absent as a whole: cancelling, status, city and copy stand next to this entry, and
// Mavro_LeituraCheque and Mavro_ImprimeChequeMFD come further down. A change that adds one of them
// should look at the whole set.
MAVRO_AUSENTE(Mavro_ImprimeCheque, Binario, Inexistente(" MAVROR7_ImprimeCheque"));
MAVRO_AUSENTE(Mavro_IncluiCidadeFavorecido, Binario, Inexistente(" MAVROR7_IncluiCidadeFavorecido"));
MAVRO_AUSENTE(Mavro_ImprimeCopiaCheque, Binario, Inexistente(" MAVROR7_ImprimeCopiaCheque"));
MAVRO_AUSENTE(Mavro_FechaPortaSerial, Binario, Inexistente(" MAVROR7_FechaPortaSerial"));
MAVRO_AUSENTE(Mavro_MapaResumo, Binario, Inexistente(" MAVROR7_MapaResumo"));
// The opening and the closing of the day are not put together from other commands, although
// Mavro_LeituraX and Mavro_ReducaoZ are each served on their own.
MAVRO_AUSENTE(Mavro_AberturaDoDia, Binario, Inexistente(" MAVROR7_AberturaDoDia"));
MAVRO_AUSENTE(Mavro_FechamentoDoDia, Binario, Inexistente(" MAVROR7_FechamentoDoDia"));
MAVRO_AUSENTE(Mavro_ImprimeConfiguracoesImpressora, Binario,
              Inexistente(" MAVROR7_ImprimeConfiguracoesImpressora"));
MAVRO_AUSENTE(Mavro_ImprimeDepartamentos, Binario, Inexistente(" MAVROR7_ImprimeDepartamentos"));
MAVRO_AUSENTE(Mavro_RelatorioTipo60Analitico, Binario, Inexistente(" MAVROR7_RelatorioTipo60Analitico"));
MAVRO_AUSENTE(Mavro_RelatorioTipo60Mestre, Binario, Inexistente(" MAVROR7_RelatorioTipo60Mestre"));
MAVRO_AUSENTE(Mavro_VerificaImpressoraLigada, Binario, Inexistente(" MAVROR7_VerificaImpressoraLigada"));
MAVRO_AUSENTE(Mavro_DadosSintegra, Binario, Inexistente(" MAVROR7_DadosSintegra"));
// An MFD export does not fall back on its plain form: Mavro_AbreCupom is served and this one is
// not. The suffix decides nothing by itself, since Mavro_AbreComprovanteNaoFiscalVinculadoMFD is
// served by passing its call to the plain operation. Check the two lists, not the name.
MAVRO_AUSENTE(Mavro_AbreCupomMFD, Binario, Inexistente(" MAVROR7_AbreCupomMFD"));
MAVRO_AUSENTE(Mavro_ProgramaFormaPagamentoMFD, Binario, Inexistente(" MAVROR7_ProgramaFormaPagamentoMFD"));
MAVRO_AUSENTE(Mavro_EfetuaFormaPagamentoMFD, Binario, Inexistente(" MAVROR7_EfetuaFormaPagamentoMFD"));
MAVRO_AUSENTE(Mavro_CupomAdicionalMFD, Binario, Inexistente(" MAVROR7_CupomAdicionalMFD"));
MAVRO_AUSENTE(Mavro_AutenticacaoMFD, Binario, Inexistente(" MAVROR7_AutenticacaoMFD"));
MAVRO_AUSENTE(Mavro_ReimpressaoNaoFiscalVinculadoMFD, Binario,
              Inexistente(" MAVROR7_ReimpressaoNaoFiscalVinculadoMFD"));
// Non-fiscal receipts are absent from their first step to their last: opening, entry, start of
// closing, closing and cancelling. The older Mavro_RecebimentoNaoFiscal is absent too, so no part
// of the sequence can reach the printer.
MAVRO_AUSENTE(Mavro_AbreRecebimentoNaoFiscalMFD, Binario,
              Inexistente(" MAVROR7_AbreRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_EfetuaRecebimentoNaoFiscalMFD, Binario,
              Inexistente(" MAVROR7_EfetuaRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_IniciaFechamentoCupomMFD, Binario, Inexistente(" MAVROR7_IniciaFechamentoCupomMFD"));
MAVRO_AUSENTE(Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD, Binario,
              Inexistente(" MAVROR7_IniciaFechamentoRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_FechaRecebimentoNaoFiscalMFD, Binario,
              Inexistente(" MAVROR7_FechaRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_CancelaRecebimentoNaoFiscalMFD, Binario,
              Inexistente(" MAVROR7_CancelaRecebimentoNaoFiscalMFD"));
// Of the linked voucher only the opening and the text are served. The second copy, the reversal
// and the reprint above each report their own name.
MAVRO_AUSENTE(Mavro_SegundaViaNaoFiscalVinculadoMFD, Binario,
              Inexistente(" MAVROR7_SegundaViaNaoFiscalVinculadoMFD"));
MAVRO_AUSENTE(Mavro_EstornoNaoFiscalVinculadoMFD, Binario,
              Inexistente(" MAVROR7_EstornoNaoFiscalVinculadoMFD"));
MAVRO_AUSENTE(Mavro_CNPJMFD, Binario, Inexistente(" MAVROR7_CNPJMFD"));
MAVRO_AUSENTE(Mavro_InscricaoEstadualMFD, Binario, Inexistente(" MAVROR7_InscricaoEstadualMFD"));
MAVRO_AUSENTE(Mavro_InscricaoMunicipalMFD, Binario, Inexistente(" MAVROR7_InscricaoMunicipalMFD"));
MAVRO_AUSENTE(Mavro_TempoOperacionalMFD, Binario, Inexistente(" MAVROR7_TempoOperacionalMFD"));
MAVRO_AUSENTE(Mavro_MinutosEmitindoDocumentosFiscaisMFD, Binario,
              Inexistente(" MAVROR7_MinutosEmitindoDocumentosFiscaisMFD"));
MAVRO_AUSENTE(Mavro_VerificaRelatorioGerencialMFD, Binario,
              Inexistente(" MAVROR7_VerificaRelatorioGerencialMFD"));
MAVRO_AUSENTE(Mavro_ContadorComprovantesCreditoMFD, Binario,
              Inexistente(" MAVROR7_ContadorComprovantesCreditoMFD"));
MAVRO_AUSENTE(Mavro_ContadorOperacoesNaoFiscaisCanceladasMFD, Binario,
              Inexistente(" MAVROR7_ContadorOperacoesNaoFiscaisCanceladasMFD"));
MAVRO_AUSENTE(Mavro_ContadorCupomFiscalMFD, Binario, Inexistente(" MAVROR7_ContadorCupomFiscalMFD"));
MAVRO_AUSENTE(Mavro_ContadorFitaDetalheMFD, Binario, Inexistente(" MAVROR7_ContadorFitaDetalheMFD"));
MAVRO_AUSENTE(Mavro_ComprovantesNaoFiscaisNaoEmitidosMFD, Binario,
              Inexistente(" MAVROR7_ComprovantesNaoFiscaisNaoEmitidosMFD"));
MAVRO_AUSENTE(Mavro_NumeroSerieMemoriaMFD, Binario, Inexistente(" MAVROR7_NumeroSerieMemoriaMFD"));
MAVRO_AUSENTE(Mavro_MarcaModeloTipoImpressoraMFD, Binario,
              Inexistente(" MAVROR7_MarcaModeloTipoImpressoraMFD"));
MAVRO_AUSENTE(Mavro_ReducoesRestantesMFD, Binario, Inexistente(" MAVROR7_ReducoesRestantesMFD"));
// The plain export and its MFD form are two entries with two texts, as with Mavro_Autenticacao and
// Mavro_ImprimeCheque. Each must name its own form, or the caller would be told of a command it
// did not ask for.
MAVRO_AUSENTE(Mavro_VerificaTotalizadoresParciaisMFD, Binario,
              Inexistente(" MAVROR7_VerificaTotalizadoresParciaisMFD"));
MAVRO_AUSENTE(Mavro_LeituraCheque, Binario, Inexistente(" MAVROR7_LeituraCheque"));
MAVRO_AUSENTE(Mavro_ImprimeChequeMFD, Binario, Inexistente(" MAVROR7_ImprimeChequeMFD"));
MAVRO_AUSENTE(Mavro_HabilitaDesabilitaRetornoEstendidoMFD, Binario,
              Inexistente(" MAVROR7_HabilitaDesabilitaRetornoEstendidoMFD"));
// Surcharges and discounts are absent in both directions, applying and cancelling, for an item, a
// subtotal and a receipt. The entry that applies one to an item stands at the top, because its
// text ends in a space.
MAVRO_AUSENTE(Mavro_CancelaAcrescimoDescontoItemMFD, Binario,
              Inexistente(" MAVROR7_CancelaAcrescimoDescontoItemMFD"));
MAVRO_AUSENTE(Mavro_TotalLivreMFD, Binario, Inexistente(" MAVROR7_TotalLivreMFD"));
MAVRO_AUSENTE(Mavro_TamanhoTotalMFD, Binario, Inexistente(" MAVROR7_TamanhoTotalMFD"));
MAVRO_AUSENTE(Mavro_AcrescimoDescontoSubtotalRecebimentoMFD, Binario,
              Inexistente(" MAVROR7_AcrescimoDescontoSubtotalRecebimentoMFD"));
MAVRO_AUSENTE(Mavro_AcrescimoDescontoSubtotalMFD, Binario,
              Inexistente(" MAVROR7_AcrescimoDescontoSubtotalMFD"));
MAVRO_AUSENTE(Mavro_CancelaAcrescimoDescontoSubtotalMFD, Binario,
              Inexistente(" MAVROR7_CancelaAcrescimoDescontoSubtotalMFD"));
MAVRO_AUSENTE(Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD, Binario,
              Inexistente(" MAVROR7_CancelaAcrescimoDescontoSubtotalRecebimentoMFD"));
MAVRO_AUSENTE(Mavro_PercentualLivreMFD, Binario, Inexistente(" MAVROR7_PercentualLivreMFD"));
MAVRO_AUSENTE(Mavro_DataHoraUltimoDocumentoMFD, Binario, Inexistente(" MAVROR7_DataHoraUltimoDocumentoMFD"));
MAVRO_AUSENTE(Mavro_RegistrosTipo60, Binario, Inexistente(" MAVROR7_RegistrosTipo60"));
// No export stands both here and in membros_binario.h. One that gains an operation has to leave
// this list when it enters the other, so that the family keeps a single answer for it.
MAVRO_AUSENTE(Mavro_SubTotalComprovanteNaoFiscalMFD, Binario,
              Inexistente(" MAVROR7_SubTotalComprovanteNaoFiscalMFD"));

}  // namespace mavro::quadro
