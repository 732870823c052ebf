/*
 * Spreads one reduction over the register store, one register per figure, each name carrying the
 * reduction's number in brackets. The newest reduction also sets the counter and the summary text,
 * which is composed here from the same value.
 */
#include "tests/simulators/reducoes_kov.h"

#include "tests/simulators/tabelas_kov.h"

namespace sim {

namespace {

std::string Dois(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string Indice(const std::string& nome, std::int64_t crz) { return nome + "[" + std::to_string(crz) + "]"; }

}  // namespace

std::string DadosReducaoZKOV(const ReducaoZKOV& z) {
    // Fields that are not filled below stay empty strings, so the later ones keep their positions.
    std::vector<std::string> campos(16);
    campos[1] = std::to_string(z.gt);
    const std::vector<std::int64_t>& t = z.totaisVenda;
    if (t.size() > 0) campos[2] = std::to_string(t[0]);
    if (t.size() > 1) campos[3] = std::to_string(t[1]);
    for (std::size_t i = 2; i < 21; ++i) {
        const std::string v = i < t.size() ? std::to_string(t[i]) : std::string();
        // Each total takes 14 digits, so the 19 of them make 266 characters; one not given becomes
        // 14 zeros.
        campos[5] += std::string(14 - v.size(), '0') + v;
    }
    // Day, month and two-digit year: 05/03/2024 becomes "050324".
    campos[13] = Dois(z.data.dia) + Dois(z.data.mes) + Dois(z.data.ano % 100);
    return DadosReducaoKOV(campos);
}

void DefineReducaoKOV(RegistrosKOV& r, const ReducaoZKOV& z) {
    r.DefineInteiro(Indice("COOReducao", z.crz), z.cooFinal);
    r.DefineData(Indice("DataReducao", z.crz), z.data);
    const std::pair<const char*, std::int64_t> totais[] = {
        {"CancelamentosICMSReducao", z.cancelamentosICMS}, {"CancelamentosISSQNReducao", z.cancelamentosISSQN},
        {"DescontosReducao", z.descontos},                  {"TotalAliquotaF1Reducao", z.f1},
        {"TotalAliquotaI1Reducao", z.i1},                   {"TotalAliquotaN1Reducao", z.n1},
        {"TotalAliquotaFS1Reducao", z.fs1},                 {"TotalAliquotaIS1Reducao", z.is1},
        {"TotalAliquotaNS1Reducao", z.ns1},
    };
    for (const auto& t : totais) r.DefineMoeda(Indice(t.first, z.crz), t.second);
    std::int64_t bruta = 0;
    // Sums the whole list, including totals beyond the 21 that the text has room for.
    for (std::int64_t v : z.totaisVenda) bruta += v;
    r.DefineMoeda(Indice("VendaBrutaReducao", z.crz), bruta);
    // All 16 slots are written, so a read of one that was not given finds the defaults instead of
    // a missing register.
    for (int nn = 0; nn <= 15; ++nn) {
        const auto s = z.slots.find(nn);
        const SlotReducaoKOV slot = s == z.slots.end() ? SlotReducaoKOV{} : s->second;
        r.DefineMoeda(Indice("Aliquota" + Dois(nn) + "Reducao", z.crz), slot.aliquota);
        r.DefineMoeda(Indice("TotalAliquota" + Dois(nn) + "Reducao", z.crz), slot.total);
        r.DefineIndicador(Indice("Aliquota" + Dois(nn) + "ICMSReducao", z.crz), slot.icms ? 11 : 0);
    }
    // Equality counts as newest, so storing the current reduction again renews its text. An older
    // one, say 3 when CRZ is 5, adds its registers and leaves both of these alone.
    if (z.crz >= r.Inteiro("CRZ").value_or(0)) {
        r.DefineInteiro("CRZ", z.crz);
        r.DefineTexto("DadosUltimaReducaoZ", DadosReducaoZKOV(z));
    }
}

}  // namespace sim
