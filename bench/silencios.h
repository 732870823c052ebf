// The silences the benchmarks' late answers keep before the printer answers.
#pragma once

#include <cmath>
#include <vector>

namespace bancada {

// `n` silences from 50 ms to 3 s (n >= 2), each a fixed ratio longer than
// the last.
inline std::vector<int> SilenciosAtrasados(int n) {
    std::vector<int> r;
    for (int i = 0; i < n; ++i)
        r.push_back(static_cast<int>(50.0 * std::pow(3000.0 / 50.0, static_cast<double>(i) / (n - 1)) + 0.5));
    return r;
}

}  // namespace bancada
