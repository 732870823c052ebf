/*
 * Moves bytes through one file descriptor, with writes that go on until all is sent and reads
 * bounded by a deadline. After a failed open or Fecha the descriptor is -1; Escreve then returns
 * false and Le reports the end of the line at once.
 */
#include "tests/support/cliente_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>

namespace suporte {

ClienteSerial::ClienteSerial(const std::string& caminho) {
    fd_ = ::open(caminho.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) erro_ = errno;
}

ClienteSerial::~ClienteSerial() { Fecha(); }

void ClienteSerial::Fecha() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool ClienteSerial::Escreve(const std::string& bytes) {
    if (fd_ < 0) return false;
    std::size_t feito = 0;
    // write may take only part of the bytes, so the rest is offered again from feito.
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + feito, bytes.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        feito += static_cast<std::size_t>(n);
    }
    return true;
}

ClienteSerial::Leitura ClienteSerial::Le(std::size_t maximo, int timeoutMs) {
    using Relogio = std::chrono::steady_clock;
    Leitura l;
    if (fd_ < 0) {
        l.fim = true;
        return l;
    }
    // One deadline for the whole call: bytes that trickle in do not extend it.
    const auto limite = Relogio::now() + std::chrono::milliseconds(timeoutMs);
    while (l.bytes.size() < maximo) {
        const auto falta =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now()).count();
        if (falta <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(falta));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[1024];
        // Capped at what is still wanted, so bytes beyond maximo stay for the next call.
        const std::size_t quer = std::min(sizeof buf, maximo - l.bytes.size());
        const ssize_t n = ::read(fd_, buf, quer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // End of file or a lasting error sets fim; a plain time-out leaves it false.
        if (n <= 0) {
            l.fim = true;
            break;
        }
        l.bytes.append(buf, static_cast<std::size_t>(n));
        ++l.leituras;
    }
    return l;
}

}  // namespace suporte
