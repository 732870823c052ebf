// The Z reductions a simulated command-language printer keeps in its fiscal
// memory, as registers of its store: for reduction n its date
// ("DataReducao[n]"), last COO ("COOReducao[n]"), totals
// ("CancelamentosICMSReducao[n]", "TotalAliquotaF1Reducao[n]"...) and tax
// slots ("Aliquota07Reducao[n]", "TotalAliquota07Reducao[n]",
// "Aliquota07ICMSReducao[n]"); the newest one is the last reduction, with
// "CRZ" and the text "DadosUltimaReducaoZ".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/simulators/impressora_kov.h"

namespace sim {

struct SlotReducaoKOV {
    std::int64_t aliquota = 0;  // hundredths of a percent: 1800 is 18,00
    bool icms = true;           // "Aliquota..ICMSReducao" 11, else 00
    std::int64_t total = 0;     // cents
};

struct ReducaoZKOV {
    std::int64_t crz = 0;
    DataKOV data;
    std::int64_t cooFinal = 0;
    // Cents.
    std::int64_t cancelamentosICMS = 0, cancelamentosISSQN = 0, descontos = 0;
    std::int64_t f1 = 0, i1 = 0, n1 = 0, fs1 = 0, is1 = 0, ns1 = 0;
    std::map<int, SlotReducaoKOV> slots;  // 0 to 15; a slot not given: rate 0, ICMS, total 0
    // The sales totals of the reduction's text: the first two in its third
    // and fourth fields, the next nineteen in the sixth.
    std::vector<std::int64_t> totaisVenda;
    std::int64_t gt = 0;  // grand total after the reduction
};

// The reduction's text as "DadosUltimaReducaoZ" holds it.
std::string DadosReducaoZKOV(const ReducaoZKOV& z);

// Stores the reduction's registers; when it is the newest one it becomes the
// last reduction: "CRZ" and "DadosUltimaReducaoZ".
void DefineReducaoKOV(RegistrosKOV& r, const ReducaoZKOV& z);

}  // namespace sim
