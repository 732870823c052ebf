// Processor time read from the system, kept apart so that the benchmark
// itself needs no system header.
#pragma once

#include <cstdint>

namespace bancada {

// Processor time of the calling thread (CLOCK_THREAD_CPUTIME_ID), in ns.
std::int64_t CpuHiloNs();
// User plus system time of the whole process (getrusage), in ns: the
// simulator's threads count too.
std::int64_t CpuProcessoNs();

}  // namespace bancada
