// Closing of command-language documents, the feed and cut after them, the
// CupomMania bookkeeping and the two automatic steps run before commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mavro {

// The automatic close of a management report left open and the monthly
// fiscal-memory reading, before `comando`: the result to return instead of
// sending it when one of them failed, nothing to go on.
std::optional<std::int32_t> ExecutaPassosAutomaticos(const std::string& comando);

std::int32_t FechaDocumento(bool comTexto, const std::string& texto);
void FinalizaDocumento();
std::int32_t AtualizaCupomMania(bool fechamento);
void GravaFlagsCupomMania(int modo);
void GravaFlagGerencial(int n);
void GravaDataLMFAutomatica(const std::string& mes);

// Pure rules.
// "MM/YYYY" of the month before the printer's date (DDMMYYYY digits).
std::string MesAnteriorLMF(const std::string& dataImpressora);
// The free text of a closing: the host's text, the CupomMania block, the
// application line.
std::string TextoFechamento(const std::string& texto, bool bloco, const std::string& totalImp,
                            const std::string& idAplicativo);
// The coupon's ICMS in hundredths as text with two decimals.
std::string FormataCentesimos(long long centesimos, char separador);
// Parameters of "IdentificaConsumidor" from the lines of "ID.TXT".
std::string ParametrosConsumidor(const std::string& conteudo);
// Operador="<name>"
std::string ParametroOperador();

}  // namespace mavro
