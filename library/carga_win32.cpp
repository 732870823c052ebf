// Start-up and shutdown of MAVRO.DLL from the loader's notifications. The
// entry point is declared here with plain types, so the library needs no
// system header: the loader calls it with the stdcall convention and the
// reasons 1 (process attach) and 0 (process detach).
#include <cstdint>

#include "library/biblioteca.h"

namespace {
constexpr std::uint32_t kProcessoCarregou = 1;
constexpr std::uint32_t kProcessoSaiu = 0;
}  // namespace

extern "C" int __stdcall DllMain(void*, std::uint32_t motivo, void*) {
    try {
        if (motivo == kProcessoCarregou) mavro::InicializaBiblioteca();
        if (motivo == kProcessoSaiu) mavro::FinalizaBiblioteca();
    } catch (...) {
        // The library still loads; its state is what the start-up reached.
    }
    return 1;
}
