// The sale road of the command-language printers: opening the coupon,
// items, their surcharges and cancellations (this file), and subtotal,
// payment and closing (fechamento.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

// Opening and items.
std::int32_t MavroKOV_AbreCupom(const std::string& cpf);
// Takes the same three texts in the same order as MavroKOV_IdentificaConsumidor: document, name,
// address. All are plain strings, so the compiler accepts a swapped pair without complaint.
std::int32_t MavroKOV_AbreCupomMFD(const std::string& cpf, const std::string& nome, const std::string& endereco);
std::int32_t MavroKOV_IdentificaConsumidor(const std::string& id, const std::string& nome,
                                           const std::string& endereco);
// Quantity comes before unit price here, the reverse of MavroKOV_VendeItemDepartamento. The sample
// host passes its nine arguments in this same order: quantity "2", casasDecimais 2 and price "450"
// stand for 2 x 4,50, so the price text carries no decimal comma.
std::int32_t MavroKOV_VendeItem(const std::string& codigo, const std::string& descricao,
                                const std::string& aliquota, const std::string& tipoQuantidade,
                                const std::string& quantidade, std::int32_t casasDecimais,
                                const std::string& valorUnitario, const std::string& tipoDesconto,
                                const std::string& desconto);
// Unit price comes before quantity, and surcharge and discount are two separate texts instead of a
// type and a value. A call adapted from MavroKOV_VendeItem must be reordered by hand, since the
// swapped strings would still compile.
std::int32_t MavroKOV_VendeItemDepartamento(const std::string& codigo, const std::string& descricao,
                                            const std::string& aliquota, const std::string& valorUnitario,
                                            const std::string& quantidade, const std::string& acrescimo,
                                            const std::string& desconto, const std::string& departamento,
                                            const std::string& unidade);
std::int32_t MavroKOV_AumentaDescricaoItem(const std::string& texto);
// The order is item, tipo, modo, valor, as in ParametrosAcrescimoItem below. The sample host's
// "1", "D", "$", "100" takes an amount of 1,00 off item 1.
std::int32_t MavroKOV_AcrescimoDescontoItemMFD(const std::string& item, const std::string& tipo,
                                               const std::string& modo, const std::string& valor);
// The item is the second argument here, while MavroKOV_AcrescimoDescontoItemMFD takes it first.
std::int32_t MavroKOV_CancelaAcrescimoDescontoItemMFD(const std::string& primeiro, const std::string& item);
// Takes no item number, so the caller cannot choose the line; MavroKOV_CancelaItemGenerico is the
// call that names one.
std::int32_t MavroKOV_CancelaItemAnterior();
std::int32_t MavroKOV_CancelaItemGenerico(const std::string& item);

// Subtotal, payment and closing.
void ResolveCodigoMeioPagamento(const std::string& forma, std::string& codigo);
std::int32_t MavroKOV_EfetuaFormaPagamentoDescricaoForma(const std::string& forma, const std::string& valor,
                                                         const std::string& texto);
// Amounts are digit texts in cents in the sample sale: 9,00 + 19,35 - 1,00 leaves 27,35, which
// "1000" and "1735" cover in two calls, one for each means of payment.
std::int32_t MavroKOV_EfetuaFormaPagamento(const std::string& forma, const std::string& valor);
std::int32_t MavroKOV_EfetuaFormaPagamentoMFD(const std::string& forma, const std::string& valor,
                                              const std::string& parcelas, const std::string& descricao);
std::int32_t MavroKOV_IniciaFechamentoCupom(const std::string& tipo, const std::string& modo,
                                            const std::string& valor);
// The payment form leads, and the surcharge or discount value stands before the amount paid. Both
// values are strings, so exchanging them compiles and changes the sale.
std::int32_t MavroKOV_FechaCupom(const std::string& forma, const std::string& tipo, const std::string& modo,
                                 const std::string& valorAcrescimoDesconto, const std::string& valorPago,
                                 const std::string& mensagem);
std::int32_t MavroKOV_FechaCupomResumido(const std::string& forma, const std::string& mensagem);
// Unlike MavroKOV_IniciaFechamentoCupom, this takes surcharge and discount as two values,
// surcharge first.
std::int32_t MavroKOV_IniciaFechamentoCupomMFD(const std::string& tipo, const std::string& modo,
                                               const std::string& valorAcrescimo, const std::string& valorDesconto);
std::int32_t MavroKOV_AcrescimoDescontoSubtotalMFD(const std::string& tipo, const std::string& modo,
                                                   const std::string& valor);
std::int32_t MavroKOV_CancelaAcrescimoDescontoSubtotalMFD(const std::string& naoUsado);
std::int32_t MavroKOV_CupomAdicionalMFD();
std::int32_t MavroKOV_CancelaCupom();
// Source form first, destination second; reversing the two strings still compiles.
std::int32_t MavroKOV_EstornoFormasPagamento(const std::string& origem, const std::string& destino,
                                             const std::string& valor);
// Returns only the result code: there is no output parameter for the subtotal text, unlike the
// buffer that the sample host hands to Mavro_SubTotal.
std::int32_t MavroKOV_SubTotal();

// Pure rules of the sale's parameter texts.
std::string EscapaAspas(const std::string& texto);  // every '"' as "\x22"
bool ValorZero(const std::string& valor);
std::string Decimal3(const std::string& texto);  // decimal text, three decimals
std::string Decimal2(const std::string& texto);  // decimal text, two decimals
// The tax parameter, and whether it is a percentage.
std::string PecaAliquota(const std::string& aliquota, bool& percentual);
std::string LinhaUnidade(const std::string& unidade);
std::string PecaMeioPagamento(const std::string& forma);
// "Cancelar=false NumItem=" + item and the surcharge (tipo "A") or discount,
// by percentage (modo "%") or amount: the fiscal and the non-fiscal item's.
std::string ParametrosAcrescimoItem(const std::string& item, const std::string& tipo, const std::string& modo,
                                    const std::string& valor);

}  // namespace mavro
