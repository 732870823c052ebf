/*
 * Routes the platform's CTS query to the simulated modem lines; both ends clear the registry, so
 * Define counts only after construction, and the destructor unhooks the query before clearing.
 */
#include "tests/support/cts.h"

#include "platform/ganchos_teste.h"
#include "tests/simulators/linhas_modem.h"

namespace suporte {

LinhasModemSimuladas::LinhasModemSimuladas() {
    sim::LinhasModem::Limpa();
    plat::teste::DefineCTS(&sim::LinhasModem::ConsultaCTS);
}

LinhasModemSimuladas::~LinhasModemSimuladas() {
    plat::teste::DefineCTS(nullptr);
    sim::LinhasModem::Limpa();
}

void LinhasModemSimuladas::Define(const std::string& nomeDispositivo, bool presente, bool cts) {
    sim::LinhasModem::DefineCTSDispositivo(nomeDispositivo, presente, cts);
}

}  // namespace suporte
