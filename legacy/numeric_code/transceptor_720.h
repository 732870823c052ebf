// The numeric-code transceiver: the only way to the printers of families 1
// (MAVRO_610) and 2 (MAVRO_720). A command is two decimal digits of command
// number followed by fixed-width fields; it travels framed as STX ESC "$"
// text ETX on port slot 1, and the reply is read until it ends with ETX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mavro {

std::int32_t MAVRO720_EnviaComando(const std::string& comando);

// ---------------------------------------------------------------- pure rules

constexpr char kSTX = '\x02';
constexpr char kETX = '\x03';

// The request frame of a command text.
std::string QuadroMAVRO720(const std::string& comando);
// Whether a text holds a byte that would end or start a frame.
bool TemByteDeQuadro(const std::string& texto);

// The command number of the first two characters; -1 when they are not
// two decimal digits.
int NumeroComandoMAVRO720(const std::string& comando);
bool EhConsultaMAVRO720(int numero);
// Reply time-out of a command number, in seconds.
int TempoLimiteMAVRO720(int numero);

// The printer's message for a status code; nullptr for a code with no row.
const char* TabelaErrosMAVRO720(std::int32_t codigo);
// The message of a refusal: the row of `codigo`, else the default text with
// the reply's two code characters.
std::string MensagemErroMAVRO720(std::int32_t codigo, const std::string& textoCodigo);

// What a complete reply (ending with ETX) says, decoded against the status
// code held before it.
struct DecodificacaoMAVRO720 {
    std::int32_t resultado = 0;
    bool temSTX = false;         // false: nothing below applies
    std::int32_t CodigoErro = 0;  // the code held before, or the reply's for an order
    std::string MensagemErro;
    std::string Resposta;        // the data of an accepted query, else ""
};
DecodificacaoMAVRO720 DecodificaRespostaMAVRO720(const std::string& resposta, int numeroComando,
                                                 std::int32_t codigoAtual);

}  // namespace mavro
