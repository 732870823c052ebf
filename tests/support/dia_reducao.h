// The day of the files of tests/dados/relatorios: the reports of its
// reduction and its day close, to the byte.
#pragma once

#include <cstdint>

#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/reducoes_kov.h"

namespace suporte {

// The day of the files: reduction 12 of 14/01/2010, its COOs from 231 to
// 356, an ICMS slot at 0000 that counts but shows no line, two ISS slots,
// the last one in the last slot of the table.
inline sim::ReducaoZKOV Dia() {
    sim::ReducaoZKOV z;
    z.crz = 12;
    z.data = {14, 1, 2010};
    z.cooFinal = 356;
    z.cancelamentosICMS = 150;
    z.cancelamentosISSQN = 50;
    z.descontos = 100;
    z.f1 = 2000;
    z.i1 = 1000;
    z.fs1 = 300;
    z.slots = {{0, {1800, true, 10000}},
               {1, {500, false, 3000}},
               {2, {700, true, 4550}},
               {3, {0, true, 500}},
               {15, {200, false, 700}}};
    z.totaisVenda = {16000, 2300, 10000, 3000, 4550};
    z.gt = 1234567;
    return z;
}

// The last COO of the reduction before it.
constexpr std::int64_t kCOOAnterior = 230;

// A programmed printer holding the day (and the reduction before it): the
// order number 7, CRO 2, the day's COOs from 231 to 356, the grand total
// from 10 000,00 to 12 345,67.
inline void PreparaDia(sim::RegistrosKOV& r, const sim::ReducaoZKOV& dia = Dia(),
                       std::int64_t cooAnterior = kCOOAnterior) {
    r = sim::RegistrosKOV::Tipicos();
    sim::ReducaoZKOV anterior;
    anterior.crz = dia.crz - 1;
    anterior.cooFinal = cooAnterior;
    if (anterior.crz >= 1) sim::DefineReducaoKOV(r, anterior);
    sim::DefineReducaoKOV(r, dia);
    r.DefineInteiro("ECF", 7);
    r.DefineInteiro("CRO", 2);
    r.DefineInteiro("COO", 356);
    r.DefineInteiro("COOInicioDia", 231);
    r.DefineMoeda("GT", 1234567);
    r.DefineMoeda("GTInicial", 1000000);
}

}  // namespace suporte
