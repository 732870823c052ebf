// The serial scale on port slot 2: one ENQ, an answer STX text ETX, up to
// three times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mavro {

// Longest text between STX and ETX taken as the scale's: the host's buffer
// is sized for a weight, so a longer run of bytes ending in ETX is noise.
constexpr std::size_t kMaximoTextoBalanca = 64;

// Pure rules.
std::string VelocidadeBalanca(const std::string& baud);
// The text of a complete answer (its last byte ETX): what follows the first
// STX, or all but the ETX without one. Nothing when the answer is not
// complete, or its text is empty or longer than a scale's.
std::optional<std::string> TextoRespostaBalanca(const std::string& resposta);
// The result of a text: 1 for a weight, -33, -34, -35 for the status words;
// `mensagem` receives the text for MensagemErro.
std::int32_t ResultadoBalanca(const std::string& texto, std::string& mensagem);

}  // namespace mavro
