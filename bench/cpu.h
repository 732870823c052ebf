// Processor time and a flush to the disk, read from and asked of the system,
// kept apart so that the benchmark itself needs no system header.
#pragma once

#include <cstdint>
#include <string>

namespace bancada {

// Processor time of the calling thread (CLOCK_THREAD_CPUTIME_ID), in ns.
std::int64_t CpuHiloNs();
// User plus system time of the whole process (getrusage), in ns: the
// simulator's threads count too.
std::int64_t CpuProcessoNs();

// Flushes a file (a POSIX path) to the disk: the cost a write would add if
// it waited for the disk.
void DescarregaArquivo(const std::string& caminho);

}  // namespace bancada
