// Table readers of the command-language printers: the tax rates, payment
// methods, partial totalizers, departments, non-fiscal totalizers and
// management reports, one read per slot and field, each value made a fixed
// width (digits with "0" on the left, names with blanks on the right) and the
// entries joined by ",".
//
// A slot the printer reports as not programmed (8005 a tax rate or
// totalizer, 8014 a payment method, 8018 a management report, 8031 a
// department) is an empty slot: the status is cleared and the walk goes on.
// A missing answer or a port that does not open ends every walk with that
// result; what the list then delivers is said with each member.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

constexpr std::int32_t kAliquotaNaoProgramada = 8005;
constexpr std::int32_t kMeioPagamentoNaoProgramado = 8014;
constexpr std::int32_t kGerencialNaoDefinido = 8018;
constexpr std::int32_t kDepartamentoNaoProgramado = 8031;

// The tax rates, filtered by ModoListaAliquotas (which stays set): 0 every
// slot's rate, 1 the ISS rates, 2 the ISS slot numbers, 3 the ICMS rates, 4
// the ICMS slot numbers. After a failure, the entries read so far.
std::int32_t LeListaAliquotas(int modo, std::string& saida);
std::int32_t MavroKOV_RetornoAliquotas(std::string& saida);
std::int32_t MavroKOV_VerificaAliquotasIss(std::string& saida);
std::int32_t MavroKOV_VerificaIndiceAliquotasIss(std::string& saida);
std::int32_t MavroKOV_VerificaAliquotasICMS(std::string& saida);
std::int32_t MavroKOV_VerificaIndiceAliquotasICMS(std::string& saida);

// One non-fiscal totalizer's day total, by its index (digits, sent as they
// are) or its name.
std::int32_t MavroKOV_ValorTotalizadorNaoFiscal(const std::string& indiceOuNome, std::string& valor);

// Cash and slots 0 to 14 with their day and document totals: layout 0 is 52
// entries with totals of 20 digits, layout 1 is 20 entries of 14. "" after a
// failure.
std::int32_t LeTabelaMeiosPagamento(std::string& saida, int layout);
std::int32_t MavroKOV_VerificaFormasPagamento(std::string& saida);
std::int32_t MavroKOV_VerificaFormasPagamentoMFD(std::string& saida);

// The day's partial totalizers (445 and 889 characters); "" after a failure.
std::int32_t MavroKOV_VerificaTotalizadoresParciais(std::string& saida);
std::int32_t MavroKOV_VerificaTotalizadoresParciaisMFD(std::string& saida);
// 20 departments with value, quantity and name; "" after a failure.
std::int32_t MavroKOV_VerificaDepartamentos(std::string& saida);
// The counters of non-fiscal totalizers 0 to 8; the entries read so far
// after a failure.
std::int32_t MavroKOV_ContadoresTotalizadoresNaoFiscais(std::string& saida);
// Names of non-fiscal totalizers 0 to 8 (14 for MFD), and the receipts with
// counters and totals: a slot the printer refuses for any reason is empty;
// "" when the printer does not answer.
std::int32_t MavroKOV_VerificaTotalizadoresNaoFiscais(std::string& saida);
std::int32_t MavroKOV_VerificaTotalizadoresNaoFiscaisMFD(std::string& saida);
std::int32_t MavroKOV_VerificaRecebimentoNaoFiscal(std::string& saida);
std::int32_t MavroKOV_VerificaRecebimentoNaoFiscalMFD(std::string& saida);
// 20 management reports with their counters, then 10 empty entries; "" after
// a failure.
std::int32_t MavroKOV_VerificaRelatorioGerencialMFD(std::string& saida);

// ---------------------------------------------------------------- the last Z reduction

// The device's text of the last reduction: 616 characters in 16 fields.
constexpr int kCamposDadosUltimaReducao = 16;
extern const int LargurasDadosUltimaReducao[kCamposDadosUltimaReducao];
extern const int LargurasContadoresReducaoMFD[14];

// The text as the printer keeps it ("" after a failure).
std::int32_t LeDadosUltimaReducaoZ(std::string& dados);
// Field `campo` (1 to 16) of that text: what the text holds of its positions.
std::string CampoDadosUltimaReducao(const std::string& dados, int campo);
// The 16 fields joined by ","; a shorter text gives shorter or empty fields.
std::string SeparaDadosUltimaReducao(const std::string& dados);
std::int32_t MavroKOV_DadosUltimaReducao(std::string& saida);
// 37 fields from the text, CRO, CRZ and the reduction's totals; the text is
// built from whatever was read, also after a failure.
std::int32_t MavroKOV_DadosUltimaReducaoMFD(std::string& saida);

}  // namespace mavro
