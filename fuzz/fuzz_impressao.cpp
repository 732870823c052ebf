// Arbitrary print images through the conversion to text lines and rich
// text, and the scan of a captured fiscal-memory reading: nothing may read
// outside the image, the text always ends its last line, and the rich text
// keeps its braces balanced, whatever bytes the printer sent.
#include <cstddef>
#include <cstdint>
#include <string>

#include "command_language/impressao.h"
#include "command_language/leituras.h"

namespace {

bool ChavesEquilibradas(const std::string& rtf) {
    long profundidade = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++profundidade;
        } else if (rtf[i] == '}' && --profundidade < 0) {
            return false;
        }
    }
    return profundidade == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string imagem(reinterpret_cast<const char*>(dados), tamanho);
    std::size_t registros = 0;
    const mavro::ImpressaoConvertida r =
        mavro::ConverteImagemImpressao(imagem, true, [&](const std::string& l) { registros += l.size(); });
    if (r.texto.size() < 2 || r.texto.compare(r.texto.size() - 2, 2, "\r\n") != 0) __builtin_trap();
    if (r.rtf.compare(0, 6, "{\\rtf1") != 0 || !ChavesEquilibradas(r.rtf)) __builtin_trap();
    if (mavro::ConverteImagemImpressao(imagem, false).texto != r.texto) __builtin_trap();
    std::string data, hora;
    mavro::DataHoraSoftwareBasico(r.texto, data, hora);
    mavro::DataHoraSoftwareBasico(imagem, data, hora);
    return 0;
}
