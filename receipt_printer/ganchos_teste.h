// What the tests may do that the library never does: forget the port-I/O
// library, so that the next parallel operation loads it again.
#pragma once

#include "platform/platform.h"
#include "receipt_printer/transporte.h"

namespace mavro::teste {

inline void EsqueceInpout32() {
    plat::LiberaBiblioteca(Inpout32().HandleInpout32);
    Inpout32() = EstadoInpout32();
}

}  // namespace mavro::teste
