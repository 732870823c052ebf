// Documents of the command-language printers that are not sale coupons: the
// linked credit or debit voucher, the till's cash in and out, the opening of
// the day, and the non-fiscal receipt in one call or step by step.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

// The first failed step of a multi-command operation: kept on the first
// result other than 1, whatever its code; later failures never replace it.
void IniciaPrimeiroErro();
void RegistraPrimeiroErro(std::int32_t resultado);
// The kept failure back into the status: 0 when there is one, else `resultado`.
std::int32_t ResultadoPrimeiroErro(std::int32_t resultado);

// Linked voucher.
std::int32_t MavroKOV_AbreComprovanteNaoFiscalVinculado(const std::string& forma, const std::string& valor,
                                                        const std::string& coo);
std::int32_t MavroKOV_AbreComprovanteNaoFiscalVinculadoMFD(const std::string& forma, const std::string& valor,
                                                           const std::string& coo, const std::string& cpf,
                                                           const std::string& nome, const std::string& endereco);
std::int32_t MavroKOV_UsaComprovanteNaoFiscalVinculado(const std::string& texto);
std::int32_t MavroKOV_FechaComprovanteNaoFiscalVinculado();
std::int32_t MavroKOV_EstornoNaoFiscalVinculadoMFD(const std::string&, const std::string&, const std::string&);
std::int32_t MavroKOV_ReimpressaoNaoFiscalVinculadoMFD();
std::int32_t MavroKOV_SegundaViaNaoFiscalVinculadoMFD();

// Cash movements and the one-call receipt.
std::int32_t EmiteSuprimentoSangria(bool suprimento, const std::string& valor, const std::string& forma);
std::int32_t MavroKOV_Suprimento(const std::string& valor, const std::string& forma);
std::int32_t MavroKOV_Sangria(const std::string& valor);
std::int32_t MavroKOV_AberturaDoDia(const std::string& valor, const std::string& forma);
std::int32_t MavroKOV_RecebimentoNaoFiscal(const std::string& codigo, const std::string& valor,
                                           const std::string& forma);

// The receipt step by step.
std::int32_t MavroKOV_AbreRecebimentoNaoFiscalMFD(const std::string& cpf, const std::string& nome,
                                                  const std::string& endereco);
std::int32_t MavroKOV_EfetuaRecebimentoNaoFiscalMFD(const std::string& codigo, const std::string& valor);
std::int32_t MavroKOV_AcrescimoItemNaoFiscalMFD(const std::string& item, const std::string& tipo,
                                                const std::string& modo, const std::string& valor);
std::int32_t MavroKOV_CancelaAcrescimoNaoFiscalMFD(const std::string& item, const std::string& segundo);
std::int32_t MavroKOV_CancelaItemNaoFiscalMFD(const std::string& item);
std::int32_t MavroKOV_AcrescimoDescontoSubtotalRecebimentoMFD(const std::string& tipo, const std::string& modo,
                                                              const std::string& valor);
std::int32_t MavroKOV_CancelaAcrescimoDescontoSubtotalRecebimentoMFD(const std::string& texto);
std::int32_t MavroKOV_IniciaFechamentoRecebimentoNaoFiscalMFD(const std::string& tipo, const std::string& modo,
                                                              const std::string& valorAcrescimo,
                                                              const std::string& valorDesconto);
std::int32_t MavroKOV_FechaRecebimentoNaoFiscalMFD(const std::string& mensagem);
std::int32_t MavroKOV_CancelaRecebimentoNaoFiscalMFD(const std::string&, const std::string&, const std::string&);

// Pure rules.
// Parameters of "AbreCreditoDebito": each piece only for a non-empty argument.
std::string ParametrosCreditoDebito(const std::string& forma, const std::string& valor, const std::string& coo);
// "CodNaoFiscal=" + codigo + " Valor=" + the amount.
std::string ParametrosItemNaoFiscal(const std::string& codigo, const std::string& valor);

}  // namespace mavro
