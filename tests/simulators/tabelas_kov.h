// What the simulated command-language printer holds beside its named
// registers: the registers indexed by a slot of its tables or by a Z
// reduction, answered from those tables, the state flags of a printer at
// rest, and the text of its last reduction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/simulators/impressora_kov.h"

namespace sim {

// A read of an indexed register, `comando` in capitals: "LEMOEDA" of
// "TotalDiaValorAliquota[n]" (rates 0-15), "TotalDiaMeioPagamento[n]" and
// "TotalDocMeioPagamento[n]" (methods 0-14), "TotalDiaNaoFiscal[n]" (non-fiscal
// totalizers 0-14), "TotalDiaValorVendasDepartamento[n]" and
// "TotalDiaQuantidadeVendasDepartamento[n]" (departments 0-19), the totals of
// reduction n ("VendaBrutaReducao[n]", "DescontosReducao[n]"...); "LEINTEIRO"
// of "CON[n]" (non-fiscal counters 0-14, programmed or not) and "CER[n]"
// (reports 0-19). A slot that is not programmed answers its table's error
// (8005, 8014, 8031, 8018), a reduction beyond CRZ or an index out of range
// 8000; otherwise the value stored under "Name[n]" (n without leading
// zeros), zero when none is. nullopt for every other read.
std::optional<ResultadoKOV> AtendeTabelasKOV(const std::string& comando, const PacoteRecebidoKOV& p,
                                             const RegistrosKOV& r);

// Widths of the 16 fields of "DadosUltimaReducaoZ", 616 characters in all.
extern const int kLargurasReducaoKOV[16];
// The text of the last reduction from its fields in order: each value is
// put at the right of its width, "0" on the left, cut on the left when too
// long; missing fields are zeros.
std::string DadosReducaoKOV(const std::vector<std::string>& campos = {});

// The flags, dates and day totals of a printer at rest, with paper, the
// drawer closed, no document in issue, no fiscal day open, no Z pending, in
// normal mode, summer time off; the last reduction's text all zeros.
void DefineRepousoKOV(RegistrosKOV& r);

}  // namespace sim
