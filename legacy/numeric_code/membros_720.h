// The numeric-code family's members of the dispatching exports; the exports
// it serves without a member are in ausentes_720.h. Included once, by
// library/membros.h.
#pragma once

#include <cstdint>
#include <string>

#include "frame/despacho.h"
#include "frame/linhas_exportacao.h"
#include "legacy/numeric_code/operacoes_720.h"

namespace mavro::quadro {

namespace numerico {

// Where a member gets other arguments than its export's.
inline std::int32_t AbreCupomSoCpf(const std::string& cpf, const std::string&, const std::string&) {
    // The export's row hands over three strings, but the family's member takes just the first.
    return MAVRO720_AbreCupom(cpf);
}
// The export supplies only the value, so the member's second argument is fixed at "1".
inline std::int32_t SangriaNaForma1(const std::string& valor) { return MAVRO720_Sangria(valor, "1"); }

}  // namespace numerico

// Readings, reports and non-fiscal documents.
MAVRO_MEMBRO(Mavro_LeituraX, Numerico, ::mavro::MAVRO720_LeituraX);
MAVRO_MEMBRO(Mavro_ReducaoZ, Numerico, ::mavro::MAVRO720_ReducaoZ);
MAVRO_MEMBRO(Mavro_AbreRelatorioGerencial, Numerico, ::mavro::MAVRO720_AbreRelatorioGerencial);
MAVRO_MEMBRO(Mavro_AbreRelatorioGerencialMFD, Numerico, ::mavro::MAVRO720_AbreRelatorioGerencialMFD);
MAVRO_MEMBRO(Mavro_UsaComprovanteNaoFiscalVinculado, Numerico, ::mavro::MAVRO720_UsaComprovanteNaoFiscalVinculado);
MAVRO_MEMBRO(Mavro_RelatorioGerencial, Numerico, ::mavro::MAVRO720_RelatorioGerencial);
MAVRO_MEMBRO(Mavro_UsaRelatorioGerencialMFD, Numerico, ::mavro::MAVRO720_UsaRelatorioGerencialMFD);
MAVRO_MEMBRO(Mavro_FechaRelatorioGerencial, Numerico, ::mavro::MAVRO720_FechaRelatorioGerencial);
MAVRO_MEMBRO(Mavro_FechaComprovanteNaoFiscalVinculado, Numerico, ::mavro::MAVRO720_FechaComprovanteNaoFiscalVinculado);
MAVRO_MEMBRO(Mavro_AbreComprovanteNaoFiscalVinculado, Numerico, ::mavro::MAVRO720_AbreComprovanteNaoFiscalVinculado);
MAVRO_MEMBRO(Mavro_LeituraMemoriaFiscalData, Numerico, ::mavro::MAVRO720_LeituraMemoriaFiscalData);
MAVRO_MEMBRO(Mavro_LeituraMemoriaFiscalReducao, Numerico, ::mavro::MAVRO720_LeituraMemoriaFiscalReducao);
MAVRO_MEMBRO(Mavro_Suprimento, Numerico, ::mavro::MAVRO720_Suprimento);
MAVRO_MEMBRO(Mavro_Sangria, Numerico, numerico::SangriaNaForma1);
MAVRO_MEMBRO(Mavro_AcionaGaveta, Numerico, ::mavro::MAVRO720_AcionaGaveta);
MAVRO_MEMBRO(Mavro_Autenticacao, Numerico, ::mavro::MAVRO720_Autenticacao);
// The sale.
MAVRO_MEMBRO(Mavro_AbreCupom, Numerico, ::mavro::MAVRO720_AbreCupom);
MAVRO_MEMBRO(Mavro_AbreCupomMFD, Numerico, numerico::AbreCupomSoCpf);
MAVRO_MEMBRO(Mavro_VendeItem, Numerico, ::mavro::MAVRO720_VendeItem);
MAVRO_MEMBRO(Mavro_CancelaItemGenerico, Numerico, ::mavro::MAVRO720_CancelaItemGenerico);
MAVRO_MEMBRO(Mavro_CancelaCupom, Numerico, ::mavro::MAVRO720_CancelaCupom);
MAVRO_MEMBRO(Mavro_IniciaFechamentoCupom, Numerico, ::mavro::MAVRO720_IniciaFechamentoCupom);
MAVRO_MEMBRO(Mavro_EfetuaFormaPagamento, Numerico, ::mavro::MAVRO720_EfetuaFormaPagamento);
MAVRO_MEMBRO(Mavro_FechaCupom, Numerico, ::mavro::MAVRO720_FechaCupom);
// Register readers.
MAVRO_MEMBRO(Mavro_SubTotal, Numerico, ::mavro::MAVRO720_SubTotal);
MAVRO_MEMBRO(Mavro_NumeroCupom, Numerico, ::mavro::MAVRO720_NumeroCupom);
MAVRO_MEMBRO(Mavro_VersaoFirmware, Numerico, ::mavro::MAVRO720_VersaoFirmware);
MAVRO_MEMBRO(Mavro_Acrescimos, Numerico, ::mavro::MAVRO720_Acrescimos);
MAVRO_MEMBRO(Mavro_NumeroCaixa, Numerico, ::mavro::MAVRO720_NumeroCaixa);
MAVRO_MEMBRO(Mavro_NumeroSerie, Numerico, ::mavro::MAVRO720_NumeroSerie);
MAVRO_MEMBRO(Mavro_GrandeTotal, Numerico, ::mavro::MAVRO720_GrandeTotal);
MAVRO_MEMBRO(Mavro_VendaBruta, Numerico, ::mavro::MAVRO720_VendaBruta);
MAVRO_MEMBRO(Mavro_Descontos, Numerico, ::mavro::MAVRO720_Descontos);
MAVRO_MEMBRO(Mavro_Cancelamentos, Numerico, ::mavro::MAVRO720_Cancelamentos);
MAVRO_MEMBRO(Mavro_NumeroIntervencoes, Numerico, ::mavro::MAVRO720_NumeroIntervencoes);
MAVRO_MEMBRO(Mavro_NumeroReducoes, Numerico, ::mavro::MAVRO720_NumeroReducoes);
MAVRO_MEMBRO(Mavro_DataHoraReducao, Numerico, ::mavro::MAVRO720_DataHoraReducao);
MAVRO_MEMBRO(Mavro_VendaLiquida, Numerico, ::mavro::MAVRO720_VendaLiquida);
MAVRO_MEMBRO(Mavro_VerificaFormasPagamento, Numerico, ::mavro::MAVRO720_VerificaFormasPagamento);
MAVRO_MEMBRO(Mavro_RetornoAliquotas, Numerico, ::mavro::MAVRO720_RetornoAliquotas);
// Clock and status queries.
MAVRO_MEMBRO(Mavro_DataHoraImpressora, Numerico, ::mavro::MAVRO720_DataHoraImpressora);
MAVRO_MEMBRO(Mavro_DataMovimento, Numerico, ::mavro::MAVRO720_DataMovimento);
MAVRO_MEMBRO(Mavro_VerificaModoOperacao, Numerico, ::mavro::MAVRO720_VerificaModoOperacao);
MAVRO_MEMBRO(Mavro_FlagsFiscais, Numerico, ::mavro::MAVRO720_FlagsFiscais);
MAVRO_MEMBRO(Mavro_VerificaEstadoGaveta, Numerico, ::mavro::MAVRO720_VerificaEstadoGaveta);
MAVRO_MEMBRO(Mavro_VerificaSensorPoucoPapelMFD, Numerico, ::mavro::MAVRO720_VerificaSensorPoucoPapelMFD);
// The reading of the last reduction the family lacks, as a member: it
// also leaves blanks in Retorno.
MAVRO_MEMBRO(Mavro_DadosUltimaReducao, Numerico, ::mavro::MAVRO720_DadosUltimaReducao);

}  // namespace mavro::quadro
