// The two port slots (1 the printer, 2 the scale) and the parallel-port
// addresses of the receipt printer.
#pragma once

#include <cstdint>
#include <functional>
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

// The port keys again (and Path), written back as at load. False, with
// nothing read or written and the slot as it was, when "MAVRO.INI" is there
// but could not be read.
bool LeConfiguracaoPorta(const ArquivoIni& ini);
bool AbrePorta(int slot);
bool ConfiguraPortaSerial(int slot);
bool VerificaCTS(int slot);
// CTS asked until it is on or limiteMs have passed.
bool AguardaCTSPorta(int slot, std::int64_t limiteMs);
// True when every byte went out; most callers see a failed write later, as
// a missing answer.
bool EnviaTextoPorta(int slot, const std::string& texto);
bool EnviaBytesPorta(int slot, const std::string& texto, std::size_t n);
std::string LePorta(int slot);
// Reads of the slot appended to `lido` until `completo(lido)` holds (it may
// drop what it does not want) or limiteMs have passed; true when complete.
// `aCadaLeitura`, when given, runs after every read, empty or not, and every
// 100 ms of a long pause.
bool LePortaAte(int slot, std::int64_t limiteMs, std::string& lido,
                const std::function<bool(std::string&)>& completo, void (*aCadaLeitura)() = nullptr);
// The pause between two looks for an answer that has not come: a tenth of
// the silence so far, from 1 to 30 ms. A prompt answer is seen at once and
// a late one at most a tenth later, while a whole time-out costs little
// processor time (under Wine every look is a round trip to its server).
constexpr std::uint32_t kPausaMaximaSilencioMs = 30;
std::uint32_t PausaDoSilencio(std::int64_t silencioMs);
// The same wait over any source of pieces (`le` returns "" when nothing came).
// Every pass that got nothing yields: PausaDoSilencio of the time since the
// last piece (or the start), never past the end of the wait. When the empty
// reads themselves keep the processor busy (a line hung up or gone under
// Wine), the pause is kFatorPausaGiro times what such a read costs, at most
// kPausaMaximaGiroMs: that line brings no answer, and the wait then takes
// about a hundredth of a processor (Wine's reads of 16 ms: a sixtieth).
constexpr std::int64_t kFatorPausaGiro = 99;
constexpr std::int64_t kPausaMaximaGiroMs = 1000;
bool AguardaPedacos(std::int64_t limiteMs, const std::function<std::string()>& le,
                    const std::function<bool(std::string&)>& completo, void (*aCadaLeitura)() = nullptr);
// Drops what arrived on the slot and was not read yet.
void DescartaEntradaPorta(int slot);
void FechaPorta(int slot);
std::string MontaNomePortaCOM(const std::string& texto);
// 1 or -5; 0 with -23 when "MAVRO.INI" is there but could not be read.
std::int32_t TestaAberturaPorta();
// A slot that did not open: "Erro Abertura Porta Serial", code and result -5.
std::int32_t RegistraErroAberturaPorta();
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
