// The simulated receipt printer on a serial line: it takes every byte as
// print data, and answers the status requests DLE EOT 1 (drawer) and
// DLE EOT 4 (paper sensors) with scripted status bytes.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "tests/simulators/protocolo.h"

namespace sim {

class ImpressoraTosk : public Protocolo {
public:
    // Bit 0x04 of the drawer byte: drawer signal; bits 0x04 and 0x20 of the
    // paper byte: paper near its end, paper end.
    void DefineStatus(std::uint8_t gaveta, std::uint8_t papel);
    // The next status requests are not answered (true) or answered again.
    void DefineMudo(bool mudo);
    int PedidosStatus() const;

    void Recebe(std::string& pendente, Saida& saida) override;

private:
    mutable std::mutex m_;
    std::uint8_t gaveta_ = 0x00;
    std::uint8_t papel_ = 0x00;
    bool mudo_ = false;
    int pedidos_ = 0;
};

}  // namespace sim
