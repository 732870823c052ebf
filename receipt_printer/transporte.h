// The receipt printer's line: the parallel port through the port-I/O
// library, or port slot 1 on a serial port, for the packets of the Tosk
// commands and their status requests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace mavro {

// The port-I/O library, loaded at the first parallel-port operation and kept
// until the process ends.
struct EstadoInpout32 {
    plat::Modulo HandleInpout32 = plat::ModuloNenhum;
    void* EntradaOut32 = nullptr;
    void* EntradaInp32 = nullptr;
};
EstadoInpout32& Inpout32();

// Status bits of the standard PC parallel port.
constexpr std::uint8_t kLptNaoOcupada = 0x80;
constexpr std::uint8_t kLptFimPapel = 0x20;
constexpr std::uint8_t kLptSelecionada = 0x10;

// Two upper-case hexadecimal digits, as the log writes a byte.
std::string HexByte(std::uint8_t b);

std::int32_t LimpaErroTosk();
std::int32_t RegistraOfflineTosk();
std::int32_t RegistraFaltaInpout32();

// ModeloImpressora is a receipt printer (4 parallel, 5 serial).
bool FamiliaTosk();

bool CarregaInpout32();
void EscrevePortaLPT(std::int32_t porta, std::uint8_t valor);
std::uint8_t LePortaLPT(std::int32_t porta);
bool EnviaByteLPT(std::uint8_t b);

// 1 done, 0 failed with the status set, -5 serial port not opened, 0 with
// code -2 when the family is not a receipt printer.
std::int32_t EnviaPacoteTosk(const std::string& pacote, bool checaCTS);
// The raw send: `tamanho` bytes of `dados` exactly as they are; nothing when
// dados is NULL or tamanho is not positive.
std::int32_t EnviaComandoTosk(const char* dados, std::int32_t tamanho);

}  // namespace mavro
