// Start-up and shutdown of libmavro.so as its constructor and destructor.
#include "library/biblioteca.h"

namespace {
__attribute__((constructor)) void Carrega() {
    try {
        mavro::InicializaBiblioteca();
    } catch (...) {
    }
}
__attribute__((destructor)) void Descarrega() {
    try {
        mavro::FinalizaBiblioteca();
    } catch (...) {
    }
}
}  // namespace
