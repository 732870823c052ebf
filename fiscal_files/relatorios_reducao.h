// Reports of the last Z reduction read from the printer's registers, written
// into the Path folder's "RETORNO.TXT": the analytic and master type-60
// reports, the summary map of the day and the Sintegra 60M and 60A records;
// the day close with its "60M.TXT", the readers of the day's first and
// current COO and grand total, and the detail-tape download export.
//
// Every member returns 1 when done, else the result of the first read that
// failed, with the status it left. Amounts are summed in 64 bits.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

std::int32_t MavroKOV_RelatorioTipo60Analitico();
std::int32_t MavroKOV_RelatorioTipo60Mestre();
std::int32_t MavroKOV_MapaResumo();
std::int32_t MavroKOV_RegistrosTipo60();
// The day's first and current values, read before the Z reduction and
// saved in "60M.TXT" after it.
std::int32_t MavroKOV_FechamentoDoDia();
// Both outputs start empty, so a failed read hands on no earlier text.
std::int32_t MavroKOV_InicioFimGTsMFD(std::string& gtInicial, std::string& gtAtual);
std::int32_t MavroKOV_InicioFimCOOsMFD(std::string& cooInicial, std::string& cooAtual);

// "LeInteiro" of COOReducao[crz], the last COO of that reduction.
std::int32_t LeCOOReducao(const std::string& crz, std::string& coo);

// ---------------------------------------------------------------- pure rules

// The date of the last reduction's text (positions 583-588, DDMMYY) as
// DD/MM/YY, and as YYYYMMDD of the 21st century.
std::string DataUltimaReducao(const std::string& dados);
std::string DataUltimaReducaoAAAAMMDD(const std::string& dados);
// The grand total (positions 3-20) of that text, as its digits.
std::string GrandeTotalUltimaReducao(const std::string& dados);
// Gross sales of the reduction in cents: the totals at positions 21 and 35
// and the nineteen from 113, each of 14 digits (0 when not a number).
std::int64_t SomaTotaisUltimaReducao(const std::string& dados);

}  // namespace mavro
