// Puts the simulated modem lines (sim::LinhasModem) behind the platform's
// CTS query for the life of the object.
#pragma once

#include <string>

namespace suporte {

class LinhasModemSimuladas {
public:
    LinhasModemSimuladas();
    ~LinhasModemSimuladas();  // the real query again, and an empty registry
    LinhasModemSimuladas(const LinhasModemSimuladas&) = delete;
    LinhasModemSimuladas& operator=(const LinhasModemSimuladas&) = delete;

    // Same as sim::LinhasModem::DefineCTSDispositivo.
    void Define(const std::string& nomeDispositivo, bool presente, bool cts);
};

}  // namespace suporte
