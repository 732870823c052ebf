// The programming words of the simulated command-language printer: the
// definitions that change its tables and the summer-time switch. The store
// keeps what they set, so the matching read shows it.
#pragma once

#include <optional>
#include <string>

#include "tests/simulators/impressora_kov.h"

namespace sim {

// Slots the printer has for each table.
constexpr int kSlotsAliquotaKOV = 16;
constexpr int kSlotsMeioPagamentoKOV = 15;
constexpr int kSlotsNaoFiscalKOV = 15;
constexpr int kSlotsGerencialKOV = 20;
constexpr int kSlotsDepartamentoKOV = 20;

// The answer to one of these words (`comando` in capitals), with the store
// changed; nullopt for any other word:
//   "DEFINEALIQUOTA"      CodAliquotaProgramavel, PercentualAliquota (two
//                         decimals) and "AliquotaICMS = false" for ISS;
//                         "AliquotaDisponivel" becomes the lowest free slot
//                         (16 when none is).
//   "DEFINEMEIOPAGAMENTO" NomeMeioPagamento and PermiteVinculado true/false:
//                         the method of that name (any letter case) takes the
//                         new PermiteVinculado, else the lowest free slot the
//                         method.
//   "DEFINENAOFISCAL", "DEFINEGERENCIAL", "DEFINEDEPARTAMENTO"
//                         Cod<table> and Nome<table>: the slot takes the name.
//   "ACERTAHORARIOVERAO"  EntradaHV 1 sets "HorarioVerao" to 11, 0 to 0.
// Names are kept with their escapes decoded. A missing or bad parameter or a
// slot out of range answers 8000 and changes nothing.
std::optional<ResultadoKOV> AtendeProgramacaoKOV(const std::string& comando, const PacoteRecebidoKOV& p,
                                                 RegistrosKOV& r);

}  // namespace sim
