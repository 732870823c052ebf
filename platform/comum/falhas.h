// The fault gate of the test hooks, the same on both systems: which call of a
// kind is due to fail, with which error, and how many calls of each kind have
// passed. No system call in here; each layer turns the error into its own.
#pragma once

#include <cstdint>

#include "platform/ganchos_teste.h"

namespace plat::comum {

// Counts one call of the kind; true when this one must fail, with `erro` set.
bool DeveFalhar(teste::Chamada chamada, teste::Erro& erro);
// Disarms every kind; the counts go on.
void DesarmaFalhas();

}  // namespace plat::comum
