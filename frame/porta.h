// The two port slots (1 the printer, 2 the scale) and the parallel-port
// addresses of the receipt printer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace mavro {

class ArquivoIni;

struct SlotPorta {
    plat::Handle HandlePorta = plat::HandleInvalido;
    std::string NomePorta;
    std::string BaudPorta;
};

struct EstadoPortas {
    SlotPorta slot[3];  // 1 and 2; 0 unused
    std::int32_t PortaLPTDados = 0;
    std::int32_t PortaLPTStatus = 0;
    std::int32_t PortaLPTControle = 0;
    bool MantemPortaTosk = false;
};

EstadoPortas& Portas();
// Both slots closed (their handles released) and marked invalid.
void ReiniciaPortas();

void LeConfiguracaoPorta(const ArquivoIni& ini);
bool AbrePorta(int slot);
bool ConfiguraPortaSerial(int slot);
bool VerificaCTS(int slot);
void EnviaTextoPorta(int slot, const std::string& texto);
void EnviaBytesPorta(int slot, const std::string& texto, std::size_t n);
std::string LePorta(int slot);
// Drops what arrived on the slot and was not read yet.
void DescartaEntradaPorta(int slot);
void FechaPorta(int slot);
std::string MontaNomePortaCOM(const std::string& texto);
std::int32_t TestaAberturaPorta();
std::int32_t MavroKOV_FechaPortaSerial();

// Pure rules of the port keys.
std::string NormalizaPortaLPT(const std::string& porta);
std::int32_t EnderecoLPT(const std::string& endereco);
std::string NormalizaBaud(std::uint8_t modelo, const std::string& baud);
// Line-settings text and flow-control preset of a slot for a family; an
// empty text where the slot has no serial line.
struct ModoSerial {
    std::string linha;
    bool controleFixo = true;
};
ModoSerial ModoDaPorta(int slot, std::uint8_t modelo, const std::string& baud);
void AplicaControleFixo(plat::EstadoLinha& e);
void AplicaControleRelaxado(plat::EstadoLinha& e);

}  // namespace mavro
