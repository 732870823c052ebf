// Real elapsed time, for the tests that measure what a device took.
#pragma once

#include <chrono>

namespace suporte {

using Relogio = std::chrono::steady_clock;

inline long long MsDesde(Relogio::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - t0).count();
}

}  // namespace suporte
