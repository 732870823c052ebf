// The packets of the receipt printer's commands (bytes in hexadecimal: 1B
// ESC, 1D GS). chr(x) is the low byte of x; 16-bit values go low byte first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mavro::tosk {

// Text with its attributes: font (a2 exactly 1), underline (a4), italic
// (a3), bold (a6), double width (a5); switched off in the order they were
// switched on.
std::string PacoteFormatado(const std::string& texto, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                            std::int32_t a5, std::int32_t a6);
std::string PacoteGaveta();
// The sound length is kept within 50 and 200 ms.
std::int32_t DuracaoBuzina(std::int32_t duracao);
std::string PacoteBuzina(std::int32_t duracao);
std::string PacoteGuilhotina(std::int32_t modo);
std::string PacoteGuilhotinaParcial(std::int32_t n);

// How a symbology's data is delimited: a zero byte after it, or one length
// byte before it.
enum class Delimitacao { ZeroNoFim, TamanhoAntes };
// Nothing when the data does not fit its length field.
std::optional<std::string> PacoteCodigoBarras(std::uint8_t m, Delimitacao d, const std::string& texto);
std::optional<std::string> PacotePDF417(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4,
                                        const std::string& texto);
std::string PacoteConfiguraCodigoBarras(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4,
                                        std::int32_t p5);
std::string PacoteLarguraPapel(std::int32_t largura);

}  // namespace mavro::tosk
