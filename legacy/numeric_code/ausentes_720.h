// The exports the numeric-code family serves but whose operation its printers
// do not have: what each reports instead ("Nao Implementado:" or "Comando
// Inexistente para este modelo:" and the name, byte for byte), sending
// nothing. Included once, by library/membros.h.
#pragma once

#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"

namespace mavro::quadro {

MAVRO_AUSENTE(Mavro_LeituraXSerial, Numerico, NaoImplementado("Mavro_LeituraXSerial"));
MAVRO_AUSENTE(Mavro_ValorTotalizadorNaoFiscal, Numerico, NaoImplementado("Mavro_ValorTotalizadorNaoFiscal"));
MAVRO_AUSENTE(Mavro_VerificaTruncamento, Numerico, NaoImplementado("Mavro_VerificaTruncamento"));
MAVRO_AUSENTE(Mavro_NumeroCuponsCancelados, Numerico, NaoImplementado("Mavro_NumeroCuponsCancelados"));
MAVRO_AUSENTE(Mavro_MinutosImprimindo, Numerico, NaoImplementado("Mavro_MinutosImprimindo"));
MAVRO_AUSENTE(Mavro_MinutosLigada, Numerico, NaoImplementado("Mavro_MinutosLigada"));
MAVRO_AUSENTE(Mavro_NumeroLoja, Numerico, NaoImplementado("Mavro_NumeroLoja"));
MAVRO_AUSENTE(Mavro_CNPJ_IE, Numerico, NaoImplementado("Mavro_CNPJ_IE"));
MAVRO_AUSENTE(Mavro_VerificaTotalizadoresParciais, Numerico,
              NaoImplementado("Mavro_VerificaTotalizadoresParciais"));
MAVRO_AUSENTE(Mavro_VerificaDepartamentos, Numerico, NaoImplementado("Mavro_VerificaDepartamentos"));
MAVRO_AUSENTE(Mavro_UltimoItemVendido, Numerico, NaoImplementado("Mavro_UltimoItemVendido"));
MAVRO_AUSENTE(Mavro_NumeroSubstituicoesProprietario, Numerico,
              NaoImplementado("Mavro_NumeroSubstituicoesProprietario"));
MAVRO_AUSENTE(Mavro_SimboloMoeda, Numerico, NaoImplementado("Mavro_SimboloMoeda"));
MAVRO_AUSENTE(Mavro_ClicheProprietario, Numerico, NaoImplementado("Mavro_ClicheProprietario"));
MAVRO_AUSENTE(Mavro_NumeroOperacoesNaoFiscais, Numerico, NaoImplementado("Mavro_NumeroOperacoesNaoFiscais"));
MAVRO_AUSENTE(Mavro_ContadoresTotalizadoresNaoFiscais, Numerico,
              NaoImplementado("Mavro_ContadoresTotalizadoresNaoFiscais"));
MAVRO_AUSENTE(Mavro_VerificaTotalizadoresNaoFiscais, Numerico,
              NaoImplementado("Mavro_VerificaTotalizadoresNaoFiscais"));
MAVRO_AUSENTE(Mavro_VerificaAliquotasIss, Numerico, NaoImplementado("Mavro_VerificaAliquotasIss"));
MAVRO_AUSENTE(Mavro_VerificaRecebimentoNaoFiscal, Numerico,
              NaoImplementado("Mavro_VerificaRecebimentoNaoFiscal"));
MAVRO_AUSENTE(Mavro_VerificaTipoImpressora, Numerico, NaoImplementado("Mavro_VerificaTipoImpressora"));
MAVRO_AUSENTE(Mavro_VerificaIndiceAliquotasIss, Numerico,
              NaoImplementado("Mavro_VerificaIndiceAliquotasIss"));
MAVRO_AUSENTE(Mavro_ProgramaMoedaPlural, Numerico, NaoImplementado("Mavro_ProgramaMoedaPlural"));
MAVRO_AUSENTE(Mavro_ProgramaMoedaSingular, Numerico, NaoImplementado("Mavro_ProgramaMoedaSingular"));
MAVRO_AUSENTE(Mavro_AberturaDoDia, Numerico, NaoImplementado("Mavro_AberturaDoDia"));
MAVRO_AUSENTE(Mavro_FechamentoDoDia, Numerico, NaoImplementado("Mavro_FechamentoDoDia"));
MAVRO_AUSENTE(Mavro_ImprimeConfiguracoesImpressora, Numerico,
              NaoImplementado("Mavro_ImprimeConfiguracoesImpressora"));
MAVRO_AUSENTE(Mavro_ImprimeDepartamentos, Numerico, NaoImplementado("Mavro_ImprimeDepartamentos"));
MAVRO_AUSENTE(Mavro_RelatorioTipo60Analitico, Numerico, NaoImplementado("Mavro_RelatorioTipo60Analitico"));
MAVRO_AUSENTE(Mavro_RelatorioTipo60Mestre, Numerico, NaoImplementado("Mavro_RelatorioTipo60Mestre"));
MAVRO_AUSENTE(Mavro_VerificaImpressoraLigada, Numerico, NaoImplementado("Mavro_VerificaImpressoraLigada"));
MAVRO_AUSENTE(Mavro_MapaResumo, Numerico, NaoImplementado("Mavro_MapaResumo"));
MAVRO_AUSENTE(Mavro_FechaPortaSerial, Numerico, NaoImplementado("Mavro_FechaPortaSerial"));
MAVRO_AUSENTE(Mavro_RecebimentoNaoFiscal, Numerico, NaoImplementado("Mavro_RecebimentoNaoFiscal"));
MAVRO_AUSENTE(Mavro_EfetuaRecebimentoNaoFiscalMFD, Numerico,
              NaoImplementado("Mavro_EfetuaRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_AbreRecebimentoNaoFiscalMFD, Numerico,
              NaoImplementado("Mavro_AbreRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_AcrescimoDescontoSubtotalRecebimentoMFD, Numerico,
              NaoImplementado("Mavro_AcrescimoDescontoSubtotalRecebimentoMFD"));
MAVRO_AUSENTE(Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD, Numerico,
              NaoImplementado("Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD, Numerico,
              NaoImplementado("Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD"));
MAVRO_AUSENTE(Mavro_FechaRecebimentoNaoFiscalMFD, Numerico,
              NaoImplementado("Mavro_FechaRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_CancelaRecebimentoNaoFiscalMFD, Numerico,
              NaoImplementado("Mavro_CancelaRecebimentoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_EstornoNaoFiscalVinculadoMFD, Numerico,
              NaoImplementado("Mavro_EstornoNaoFiscalVinculadoMFD"));
MAVRO_AUSENTE(Mavro_ReimpressaoNaoFiscalVinculadoMFD, Numerico,
              NaoImplementado("Mavro_ReimpressaoNaoFiscalVinculadoMFD"));
MAVRO_AUSENTE(Mavro_SegundaViaNaoFiscalVinculadoMFD, Numerico,
              NaoImplementado("Mavro_SegundaViaNaoFiscalVinculadoMFD"));
MAVRO_AUSENTE(Mavro_ImprimeCheque, Numerico, NaoImplementado("Mavro_ImprimeCheque"));
MAVRO_AUSENTE(Mavro_ImprimeChequeMFD, Numerico, NaoImplementado("Mavro_ImprimeChequeMFD"));
MAVRO_AUSENTE(Mavro_LeituraCheque, Numerico, NaoImplementado("Mavro_LeituraCheque"));
MAVRO_AUSENTE(Mavro_CancelaImpressaoCheque, Numerico, NaoImplementado("Mavro_CancelaImpressaoCheque"));
MAVRO_AUSENTE(Mavro_VerificaStatusCheque, Numerico, NaoImplementado("Mavro_VerificaStatusCheque"));
MAVRO_AUSENTE(Mavro_IncluiCidadeFavorecido, Numerico, NaoImplementado("Mavro_IncluiCidadeFavorecido"));
MAVRO_AUSENTE(Mavro_ImprimeCopiaCheque, Numerico, NaoImplementado("Mavro_ImprimeCopiaCheque"));
MAVRO_AUSENTE(Mavro_AlteraSimboloMoeda, Numerico, NaoImplementado("Mavro_AlteraSimboloMoeda"));
MAVRO_AUSENTE(Mavro_ProgramaAliquota, Numerico, NaoImplementado("Mavro_ProgramaAliquota"));
MAVRO_AUSENTE(Mavro_ProgramaHorarioVerao, Numerico, NaoImplementado("Mavro_ProgramaHorarioVerao"));
MAVRO_AUSENTE(Mavro_ProgramaTruncamento, Numerico, NaoImplementado("Mavro_ProgramaTruncamento"));
MAVRO_AUSENTE(Mavro_NomeiaDepartamento, Numerico, NaoImplementado("Mavro_NomeiaDepartamento"));
MAVRO_AUSENTE(Mavro_EspacoEntreLinhas, Numerico, NaoImplementado("Mavro_EspacoEntreLinhas"));
MAVRO_AUSENTE(Mavro_ProgramaCaracterAutenticacao, Numerico,
              NaoImplementado("Mavro_ProgramaCaracterAutenticacao"));
MAVRO_AUSENTE(Mavro_ResetaImpressora, Numerico, NaoImplementado("Mavro_ResetaImpressora"));
MAVRO_AUSENTE(Mavro_NomeiaRelatorioGerencialMFD, Numerico,
              NaoImplementado("Mavro_NomeiaRelatorioGerencialMFD"));
MAVRO_AUSENTE(Mavro_ProgramaFormaPagamentoMFD, Numerico, NaoImplementado("Mavro_ProgramaFormaPagamentoMFD"));
MAVRO_AUSENTE(Mavro_VendeItemDepartamento, Numerico, NaoImplementado("Mavro_VendeItemDepartamento"));
MAVRO_AUSENTE(Mavro_AcrescimoDescontoItemMFD, Numerico, NaoImplementado("Mavro_AcrescimoDescontoItemMFD"));
MAVRO_AUSENTE(Mavro_CancelaAcrescimoDescontoItemMFD, Numerico,
              NaoImplementado("Mavro_CancelaAcrescimoDescontoItemMFD"));
MAVRO_AUSENTE(Mavro_CancelaItemAnterior, Numerico, NaoImplementado("Mavro_CancelaItemAnterior"));
MAVRO_AUSENTE(Mavro_FechaCupomResumido, Numerico, NaoImplementado("Mavro_FechaCupomResumido"));
MAVRO_AUSENTE(Mavro_IniciaFechamentoCupomMFD, Numerico, NaoImplementado("Mavro_IniciaFechamentoCupomMFD"));
MAVRO_AUSENTE(Mavro_EfetuaFormaPagamentoDescricaoForma, Numerico,
              NaoImplementado("Mavro_EfetuaFormaPagamentoDescricaoForma"));
MAVRO_AUSENTE(Mavro_EfetuaFormaPagamentoMFD, Numerico, NaoImplementado("Mavro_EfetuaFormaPagamentoMFD"));
MAVRO_AUSENTE(Mavro_CupomAdicionalMFD, Numerico, NaoImplementado("Mavro_CupomAdicionalMFD"));
MAVRO_AUSENTE(Mavro_EstornoFormasPagamento, Numerico, NaoImplementado("Mavro_EstornoFormasPagamento"));
MAVRO_AUSENTE(Mavro_AumentaDescricaoItem, Numerico, NaoImplementado("Mavro_AumentaDescricaoItem"));
MAVRO_AUSENTE(Mavro_CNPJMFD, Numerico, NaoImplementado("Mavro_CNPJMFD"));
MAVRO_AUSENTE(Mavro_ComprovantesNaoFiscaisNaoEmitidosMFD, Numerico,
              NaoImplementado("Mavro_ComprovantesNaoFiscaisNaoEmitidosMFD"));
MAVRO_AUSENTE(Mavro_ContadorComprovantesCreditoMFD, Numerico,
              NaoImplementado("Mavro_ContadorComprovantesCreditoMFD"));
MAVRO_AUSENTE(Mavro_ContadorCupomFiscalMFD, Numerico, NaoImplementado("Mavro_ContadorCupomFiscalMFD"));
MAVRO_AUSENTE(Mavro_ContadorFitaDetalheMFD, Numerico, NaoImplementado("Mavro_ContadorFitaDetalheMFD"));
MAVRO_AUSENTE(Mavro_ContadorOperacoesNaoFiscaisCanceladasMFD, Numerico,
              NaoImplementado("Mavro_ContadorOperacoesNaoFiscaisCanceladasMFD"));
MAVRO_AUSENTE(Mavro_ContadorRelatoriosGerenciaisMFD, Numerico,
              NaoImplementado("Mavro_ContadorRelatoriosGerenciaisMFD"));
MAVRO_AUSENTE(Mavro_DataHoraUltimoDocumentoMFD, Numerico,
              NaoImplementado("Mavro_DataHoraUltimoDocumentoMFD"));
MAVRO_AUSENTE(Mavro_HabilitaDesabilitaRetornoEstendidoMFD, Numerico,
              NaoImplementado("Mavro_HabilitaDesabilitaRetornoEstendidoMFD"));
MAVRO_AUSENTE(Mavro_InscricaoEstadualMFD, Numerico, NaoImplementado("Mavro_InscricaoEstadualMFD"));
MAVRO_AUSENTE(Mavro_InscricaoMunicipalMFD, Numerico, NaoImplementado("Mavro_InscricaoMunicipalMFD"));
MAVRO_AUSENTE(Mavro_MarcaModeloTipoImpressoraMFD, Numerico,
              NaoImplementado("Mavro_MarcaModeloTipoImpressoraMFD"));
MAVRO_AUSENTE(Mavro_MinutosEmitindoDocumentosFiscaisMFD, Numerico,
              NaoImplementado("Mavro_MinutosEmitindoDocumentosFiscaisMFD"));
MAVRO_AUSENTE(Mavro_NumeroSerieMemoriaMFD, Numerico, NaoImplementado("Mavro_NumeroSerieMemoriaMFD"));
MAVRO_AUSENTE(Mavro_PercentualLivreMFD, Numerico, NaoImplementado("Mavro_PercentualLivreMFD"));
MAVRO_AUSENTE(Mavro_ProgramaArredondamento, Numerico, NaoImplementado("Mavro_ProgramaArredondamento"));
MAVRO_AUSENTE(Mavro_ReducoesRestantesMFD, Numerico, NaoImplementado("Mavro_ReducoesRestantesMFD"));
MAVRO_AUSENTE(Mavro_TamanhoTotalMFD, Numerico, NaoImplementado("Mavro_TamanhoTotalMFD"));
MAVRO_AUSENTE(Mavro_TempoOperacionalMFD, Numerico, NaoImplementado("Mavro_TempoOperacionalMFD"));
MAVRO_AUSENTE(Mavro_TotalLivreMFD, Numerico, NaoImplementado("Mavro_TotalLivreMFD"));
MAVRO_AUSENTE(Mavro_ValorPagoUltimoCupom, Numerico, NaoImplementado("Mavro_ValorPagoUltimoCupom"));
MAVRO_AUSENTE(Mavro_VerificaRelatorioGerencialMFD, Numerico,
              NaoImplementado("Mavro_VerificaRelatorioGerencialMFD"));
MAVRO_AUSENTE(Mavro_AcrescimoItemNaoFiscalMFD, Numerico, NaoImplementado("Mavro_AcrescimoItemNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_CancelaAcrescimoNaoFiscalMFD, Numerico,
              NaoImplementado("Mavro_CancelaAcrescimoNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_CancelaItemNaoFiscalMFD, Numerico, NaoImplementado("Mavro_CancelaItemNaoFiscalMFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasCODABARMFD, Numerico, NaoImplementado("Mavro_CodigoBarrasCODABARMFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasCODE128MFD, Numerico, NaoImplementado("Mavro_CodigoBarrasCODE128MFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasCODE39MFD, Numerico, NaoImplementado("Mavro_CodigoBarrasCODE39MFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasCODE93MFD, Numerico, NaoImplementado("Mavro_CodigoBarrasCODE93MFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasEAN13MFD, Numerico, NaoImplementado("Mavro_CodigoBarrasEAN13MFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasEAN8MFD, Numerico, NaoImplementado("Mavro_CodigoBarrasEAN8MFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasISBNMFD, Numerico, NaoImplementado("Mavro_CodigoBarrasISBNMFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasITFMFD, Numerico, NaoImplementado("Mavro_CodigoBarrasITFMFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasMSIMFD, Numerico, NaoImplementado("Mavro_CodigoBarrasMSIMFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasPLESSEYMFD, Numerico, NaoImplementado("Mavro_CodigoBarrasPLESSEYMFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasUPCAMFD, Numerico, NaoImplementado("Mavro_CodigoBarrasUPCAMFD"));
MAVRO_AUSENTE(Mavro_CodigoBarrasUPCEMFD, Numerico, NaoImplementado("Mavro_CodigoBarrasUPCEMFD"));
MAVRO_AUSENTE(Mavro_ConfiguraCodigoBarrasMFD, Numerico, NaoImplementado("Mavro_ConfiguraCodigoBarrasMFD"));
MAVRO_AUSENTE(Mavro_DadosSintegra, Numerico, NaoImplementado("Mavro_DadosSintegra"));
MAVRO_AUSENTE(Mavro_FlagsFiscaisStr, Numerico, NaoImplementado("Mavro_FlagsFiscaisStr"));
MAVRO_AUSENTE(Mavro_RegistrosTipo60, Numerico, NaoImplementado("Mavro_RegistrosTipo60"));
MAVRO_AUSENTE(Mavro_VerificaEstadoGavetaStr, Numerico, NaoImplementado("Mavro_VerificaEstadoGavetaStr"));
MAVRO_AUSENTE(Mavro_VerificaTipoImpressoraStr, Numerico, NaoImplementado("Mavro_VerificaTipoImpressoraStr"));
// Names that differ from the export's operation.
MAVRO_AUSENTE(Mavro_LeituraMemoriaFiscalSerialData, Numerico,
              NaoImplementado("Mavro_LeituraMemoriaFiscalSerialDataMFD"));
MAVRO_AUSENTE(Mavro_LeituraMemoriaFiscalSerialReducao, Numerico,
              NaoImplementado("Mavro_LeituraMemoriaFiscalSerialReducaoMFD"));
MAVRO_AUSENTE(Mavro_NomeiaTotalizadorNaoSujeitoIcms, Numerico,
              NaoImplementado("Mavro_NomeiaTotalizadorNaoSujeitoICMS"));
MAVRO_AUSENTE(Mavro_AcrescimoDescontoSubtotalMFD, Numerico,
              NaoImplementado("Mavro_AcrescimoDescontoSubTotalMFD"));
MAVRO_AUSENTE(Mavro_CancelaAcrescimoDescontoSubtotalMFD, Numerico,
              NaoImplementado("Mavro_CancelaAcrescimoDescontoSubTotalMFD"));
// The MFD reading is the plain one's, which the family lacks too.
MAVRO_AUSENTE(Mavro_VerificaTotalizadoresParciaisMFD, Numerico,
              NaoImplementado("Mavro_VerificaTotalizadoresParciais"));
// Commands the family names as its own and does not have.
MAVRO_AUSENTE(Mavro_TotalDocTroco, Numerico, Inexistente("MAVRO720_TotalDocTroco"));
MAVRO_AUSENTE(Mavro_TotalDiaTroco, Numerico, Inexistente("MAVRO720_TotalDiaTroco"));

}  // namespace mavro::quadro
