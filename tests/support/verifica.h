// GoogleTest checks of a scripted exchange, with every noted error in the
// failure message.
#pragma once

#include <gtest/gtest.h>

#include "tests/simulators/protocolo.h"

namespace suporte {

// No request was out of the script or failed its step.
::testing::AssertionResult SemErros(const sim::ProtocoloRoteiro& roteiro);
// No error, and every step was used.
::testing::AssertionResult RoteiroCumprido(const sim::ProtocoloRoteiro& roteiro);

}  // namespace suporte
