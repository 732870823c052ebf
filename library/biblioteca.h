// The library assembled: its start-up and shutdown, which the loader's entry
// points (carga_win32.cpp, carga_posix.cpp) call and the tests call in their
// place. The start-up gives the frame every family's resets and sets the
// hooks a lower layer calls upward through.
#pragma once

namespace mavro {

void InicializaBiblioteca();
void FinalizaBiblioteca();

}  // namespace mavro
