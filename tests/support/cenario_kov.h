// A loaded library on a simulated command-language printer at COM5, with the
// scenario settings and the fake clock. Shared by the command-language
// scenario tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "library/biblioteca.h"
#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/support/ambiente.h"

namespace suporte {

class CenarioKOV : public ::testing::Test {
protected:
    static constexpr const char* kIni = "C:\\pdv\\MAVRO.INI";

    CenarioKOV()
        : impressora(std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos())),
          dispositivo(impressora) {
        amb.LigaPorta(dispositivo, 5);
    }
    ~CenarioKOV() override {
        mavro::FinalizaBiblioteca();
        plat::teste::RemoveRelogioFalso();
        plat::teste::LimpaFalhas();
    }

    // Loads with the scenario settings plus `trocas`. A clock step per empty
    // read larger than the read's own wait makes a time-out of seconds cost
    // a fraction of that, while a loaded machine still has a second or so of
    // real time to answer.
    void Carrega(const std::vector<ChaveIni>& trocas = {}, std::int64_t passoMs = 20) {
        amb.EscreveIni(AmbienteTeste::IniPadraoCenario(trocas));
        Relogio(passoMs);
        mavro::InicializaBiblioteca();
    }
    void Relogio(std::int64_t passoMs) { InstalaRelogioCenario(passoMs); }
    std::vector<std::string> Comandos() const {
        std::vector<std::string> r;
        for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) r.push_back(p.comando);
        return r;
    }
    std::vector<std::string> Brutos() const {
        std::vector<std::string> r;
        for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) r.push_back(p.bruto);
        return r;
    }
    std::string Flag(const std::string& chave) const { return plat::IniLe(kIni, "Flags", chave, "<ausente>"); }

    AmbienteTeste amb;
    std::shared_ptr<sim::ImpressoraKOV> impressora;
    sim::DispositivoSerial dispositivo;
};

}  // namespace suporte
