// The first line of a file, gathered from the pieces a read loop hands in:
// shared by the Win32 and POSIX file code.
#pragma once

#include <cstddef>
#include <string>

namespace plat::comum {

class PrimeiraLinha {
public:
    explicit PrimeiraLinha(std::size_t maximo) : maximo_(maximo) {}
    // Takes a piece read; false once the line is whole (a CR or LF was seen)
    // or `maximo` bytes of it are in, so the loop reads no further.
    bool Acrescenta(const char* dados, std::size_t n);
    const std::string& Linha() const { return linha_; }

private:
    std::size_t maximo_;
    std::string linha_;
    bool fim_ = false;
};

}  // namespace plat::comum
