// The CTS line of simulated devices. A pseudo-terminal has no modem lines, so
// the tests answer the platform's modem-status query from this registry,
// installed through plat::teste::DefineCTS (see tests/support/cts.h).
#pragma once

#include <string>

namespace sim {

class LinhasModem {
public:
    // `nome` as the library opens it ("\\.\COM5"); "COM5" and any case name
    // the same device. presente=false makes the query fail, as on a pty.
    static void DefineCTSDispositivo(const std::string& nome, bool presente, bool cts);
    static void Limpa();
    // Fits plat::teste::FuncaoCTS. A device never defined has no modem lines.
    static bool ConsultaCTS(const std::string& nomeDispositivo, bool& cts);
};

}  // namespace sim
