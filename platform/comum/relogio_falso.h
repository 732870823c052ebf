// The fake clock of the test hooks: its state and the date arithmetic, with
// no system call, so the POSIX and Win32 layers keep it the same way. Not
// synchronised: each layer calls it under its own lock.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace plat::comum {

// Civil date and time <-> milliseconds since 1970-01-01 (proleptic
// Gregorian), with no time zone in between.
std::int64_t MsDeDataHora(const DataHora& d);
DataHora DataHoraDeMs(std::int64_t ms);

class RelogioFalso {
public:
    // Starts at the civil time `inicio` with the fake monotonic reading at
    // `monotonicoMs`.
    void Instala(const DataHora& inicio, std::int64_t monotonicoMs,
                 std::int64_t passoLeituraVaziaMs);
    void Remove() { *this = RelogioFalso(); }
    bool Ativo() const { return ativo_; }

    // Each returns false (and does nothing) when the clock is off.
    bool Agora(DataHora& agora) const;
    bool Ms(std::int64_t& ms) const;
    bool Avanca(std::int64_t ms);

    // What a serial read that finds nothing advances the clock by; 0 when off.
    std::int64_t PassoLeituraVaziaMs() const { return ativo_ ? passoLeituraVaziaMs_ : 0; }

private:
    bool ativo_ = false;
    std::int64_t inicioCivilMs_ = 0;  // civil start, zone-free
    std::int64_t baseMs_ = 0;         // monotonic reading at the start
    std::int64_t decorridoMs_ = 0;    // advanced since the start
    std::int64_t passoLeituraVaziaMs_ = 5;
};

}  // namespace plat::comum
