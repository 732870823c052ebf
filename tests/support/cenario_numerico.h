// A loaded library on a simulated numeric-code printer at COM5, with the
// scenario settings and the fake clock. Shared by the numeric-code tests.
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
#include "tests/simulators/impressora_numerica.h"
#include "tests/simulators/protocolo.h"
#include "tests/support/ambiente.h"

namespace suporte {

class CenarioNumerico : public ::testing::Test {
protected:
    CenarioNumerico() : impressora(std::make_shared<sim::ImpressoraNumerica>()), dispositivo(impressora) {
        amb.LigaPorta(dispositivo, 5);
    }
    ~CenarioNumerico() override {
        mavro::FinalizaBiblioteca();
        plat::teste::DefineProcessaMensagens(nullptr);
        plat::teste::RemoveRelogioFalso();
        plat::teste::LimpaFalhas();
    }

    // Loads as "MAVRO_610" or "MAVRO_720" (a new simulated printer of that
    // model), with the scenario settings plus `trocas`. The fake clock steps
    // `passoMs` per empty read, so a time-out of seconds costs a fraction.
    void Carrega(const char* modelo = "MAVRO_720", const std::vector<ChaveIni>& trocas = {},
                 std::int64_t passoMs = 20) {
        impressora = std::make_shared<sim::ImpressoraNumerica>(std::string(modelo) == "MAVRO_610");
        dispositivo.DefineProtocolo(impressora);
        std::vector<ChaveIni> t = {{"Sistema", "ModeloImp", modelo}};
        t.insert(t.end(), trocas.begin(), trocas.end());
        amb.EscreveIni(AmbienteTeste::IniPadraoCenario(t));
        InstalaRelogioCenario(passoMs);
        mavro::InicializaBiblioteca();
        dispositivo.LimpaRecebido();
    }
    std::vector<std::string> Comandos() const { return impressora->Comandos(); }

    AmbienteTeste amb;
    std::shared_ptr<sim::ImpressoraNumerica> impressora;
    sim::DispositivoSerial dispositivo;
};

}  // namespace suporte
