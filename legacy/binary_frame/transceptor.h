// The binary-frame transceiver: the only way to the printers of family 3.
// A request is ESC, a command byte, a length byte, the data and a CRC-16; the
// reply carries a three-digit status that becomes the status of the last
// operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mavro {

// CRC-16 with the MODBUS parameters (reflected polynomial 0xA001, initial
// value 0xFFFF, no final exclusive-or) over the first `n` bytes, as two
// bytes, high byte first.
std::string MAVROR7_CalculaCRC(const std::string& bytes, std::size_t n);

// The request frame: ESC, the command, the data length modulo 256, the data
// and the CRC of the three before it.
std::string QuadroMAVROR7(char comando, const std::string& dados);

// What the bytes read so far hold. A reply is ESC, one byte, LEN, LEN data
// bytes (the first three the status, "000" = executed) and two trailing
// bytes that are not examined: printers fill them each their own way.
struct RespostaMAVROR7 {
    enum class Situacao {
        Incompleta,  // no whole reply yet: keep reading
        Completa,    // a whole reply, with its status
        Danificada,  // a whole reply that carries no status
    };
    Situacao situacao = Situacao::Incompleta;
    int status = 0;
};

// The reply starts at the first ESC: what comes before it is dropped from
// `lido`. It is whole once LEN + 5 bytes have come from the ESC on; `lido` is
// then cut to them, and whatever followed is ignored. So `lido` never holds
// more than one reply's worth of bytes.
RespostaMAVROR7 ExaminaRespostaMAVROR7(std::string& lido);

// The most data one command can carry: its length byte counts no further.
constexpr std::size_t kMaiorDadoMAVROR7 = 255;

// One command with its data: 1 when the printer answered with status 0, else
// 0. Data longer than its length byte can count is refused unsent.
std::int32_t MAVROR7_EnviaComando(char comando, const std::string& dados);

// A command that cannot go out as the caller gave it: result 0, -2
// "Parametro invalido" and the failure bit of ST2, with nothing sent.
std::int32_t RecusaMAVROR7();

}  // namespace mavro
