/*
 * Builds the receipt printer's command packets as byte strings and sends nothing itself. The
 * builders join an ESC or GS byte, the command's letters and parameters that Chr or LoHi cut to
 * bytes. The barcode and PDF417 builders return nothing when the data is too long for its length
 * field, so a caller has to test their result before sending.
 */
#include "receipt_printer/comandos.h"

#include <algorithm>

namespace mavro::tosk {

namespace {

char Chr(std::int32_t x) { return static_cast<char>(static_cast<std::uint32_t>(x) & 0xFF); }
// Low and high byte of a 16-bit value; the high one is x div 256, cut to 8 bits.
std::string LoHi(std::int32_t x) { return std::string{Chr(x % 256), Chr(x / 256)}; }

const std::string kEsc = "\x1B";
const std::string kGs = "\x1D";

}  // namespace

std::string PacoteFormatado(const std::string& texto, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                            std::int32_t a5, std::int32_t a6) {
    std::string prefixo, sufixo;
    // Both strings grow in step: with only a2 = 1 and a6 = 1 the text stands between ESC M1 ESC E
    // and ESC M0 ESC F.
    auto par = [&](bool liga, const char* on, const char* off) {
        if (!liga) return;
        prefixo += kEsc + on;
        sufixo += kEsc + off;
    };
    par(a2 == 1, "M1", "M0");
    par(a4 != 0, "-1", "-0");
    par(a3 != 0, "4", "5");
    par(a6 != 0, "E", "F");
    par(a5 != 0, "W1", "W0");
    return prefixo + texto + sufixo;
}

std::string PacoteGaveta() { return kEsc + "v2"; }

// 10 becomes 50 and 500 becomes 200. The upper limit also fits the single byte that PacoteBuzina
// writes.
std::int32_t DuracaoBuzina(std::int32_t duracao) { return std::clamp<std::int32_t>(duracao, 50, 200); }

std::string PacoteBuzina(std::int32_t duracao) { return kEsc + "v" + Chr(DuracaoBuzina(duracao)); }

std::string PacoteGuilhotina(std::int32_t modo) { return kEsc + (modo == 1 ? "w" : "m"); }

std::string PacoteGuilhotinaParcial(std::int32_t n) { return kGs + "V" + Chr(n); }

std::optional<std::string> PacoteCodigoBarras(std::uint8_t m, Delimitacao d, const std::string& texto) {
    // m is added as a char, so code 0 still takes its byte in the packet; as a C string it would
    // add nothing.
    const std::string inicio = kGs + "k" + static_cast<char>(m);
    if (d == Delimitacao::ZeroNoFim) return inicio + texto + '\0';
    if (texto.size() > 0xFF) return std::nullopt;
    return inicio + Chr(static_cast<std::int32_t>(texto.size())) + texto;
}

std::optional<std::string> PacotePDF417(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4,
                                        const std::string& texto) {
    if (texto.size() > 0xFFFF) return std::nullopt;
    // A text of 300 bytes gets the length bytes 2C 01, as 300 = 1 * 256 + 44.
    return kGs + "k\x80" + Chr(p1) + Chr(p2) + Chr(p3) + Chr(p4) + LoHi(static_cast<std::int32_t>(texto.size())) +
           texto;
}

std::string PacoteConfiguraCodigoBarras(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4,
                                        std::int32_t p5) {
    return kGs + "h" + Chr(p1) + kGs + "w" + Chr(p2) + kGs + "H" + Chr(p3) + kGs + "f" + Chr(p4) + kGs + "k\x84" +
           LoHi(p5);
}

std::string PacoteLarguraPapel(std::int32_t largura) { return kGs + "W" + LoHi(largura); }

}  // namespace mavro::tosk
