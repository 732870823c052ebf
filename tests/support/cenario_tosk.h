// A loaded library on a receipt printer, serial (the simulated printer on
// COM6 with its CTS line) or parallel (the stand-in port-I/O library in the
// host program's folder), with the fake clock. Shared by the receipt-printer
// scenario tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_tosk.h"
#include "tests/support/ambiente.h"
#include "tests/support/cts.h"

namespace suporte {

class CenarioTosk : public ::testing::Test {
protected:
    static constexpr const char* kIni = "C:\\pdv\\MAVRO.INI";
    static constexpr const char* kPorta = "\\\\.\\COM6";

    CenarioTosk();
    ~CenarioTosk() override;

    // Loads on the serial printer (CTS on) or the parallel port, with
    // homologation logging and `trocas` over the scenario settings.
    void CarregaSerial(const std::vector<ChaveIni>& trocas = {});
    void CarregaParalela(const std::vector<ChaveIni>& trocas = {});
    void CarregaFiscal();
    // The stand-in library where the host program's folder is.
    void InstalaInpout();
    // The stand-in's answers to Inp32 ("00*3 90").
    void RoteiroInpout(const std::string& roteiro);

    // What the printer received since the last call: serial bytes after the
    // device has seen `esperados` of them (or a short wait), or the bytes
    // written to the parallel data register.
    std::string RecebidoSerial(std::size_t esperados);
    std::string RecebidoParalelo();
    // Every Out32 and Inp32 of the stand-in since the last call.
    std::vector<std::string> RegistroInpout();
    // The text after "=>" of every log line.
    std::vector<std::string> Log() const;

private:
    void Carrega(const std::vector<ChaveIni>& chaves);

protected:

    AmbienteTeste amb;
    std::shared_ptr<sim::ImpressoraTosk> impressora;
    sim::DispositivoSerial dispositivo;
    LinhasModemSimuladas cts;
};

}  // namespace suporte
