// The receipt printer's status: the drawer, paper near its end and paper end
// from a serial printer's replies, paper end and on-line from the parallel
// port's status register.
#pragma once

#include <cstdint>

namespace mavro {

enum class TipoStatusTosk { Gaveta = 0, PoucoPapel = 1, FimPapel = 2, OnLine = 3 };

// A state 1 or 2 (see each export), 0 with the status set when the printer
// did not answer, -5 when the serial port did not open.
std::int32_t VerificaStatusTosk(TipoStatusTosk tipo);
std::int32_t VerificaOnLineTosk();

// Pure rules: the state a serial reply's first byte gives (1 or 2), and the
// state a parallel status byte gives (1 or 2; 0 offline; -1 nothing to say).
std::int32_t EstadoRespostaSerial(TipoStatusTosk tipo, std::uint8_t b);
std::int32_t EstadoRegistroParalelo(TipoStatusTosk tipo, std::uint8_t s);

}  // namespace mavro
