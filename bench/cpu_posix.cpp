/*
 * Reads CPU clocks through POSIX calls and turns them into 64-bit nanoseconds, with 0 standing for
 * a failed read, and forces one file's data to the disk.
 */
#include "bench/cpu.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <time.h>

namespace bancada {

std::int64_t CpuHiloNs() {
    timespec t{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t CpuProcessoNs() {
    rusage u{};
    if (::getrusage(RUSAGE_SELF, &u) != 0) return 0;
    auto ns = [](const timeval& v) {
        return static_cast<std::int64_t>(v.tv_sec) * 1000000000 +
               static_cast<std::int64_t>(v.tv_usec) * 1000;
    };
    return ns(u.ru_utime) + ns(u.ru_stime);
}

void DescarregaArquivo(const std::string& caminho) {
    // fsync flushes the file's pending data whoever wrote it, so a read-only descriptor is enough;
    // a path that cannot be opened is skipped silently.
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace bancada
