// Arbitrary bytes as what a binary-frame printer sends, delivered in pieces:
// the reply parser may keep only an undecided reply's worth of bytes, and
// what it takes as a reply must be one whole frame from an ESC.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "legacy/binary_frame/transceptor.h"

namespace {

void Confere(bool condicao) {
    if (!condicao) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using Situacao = mavro::RespostaMAVROR7::Situacao;
    if (tamanho == 0) return 0;
    // The first byte sets the size of the pieces the rest arrives in.
    const std::size_t pedaco = dados[0] % 16 + 1;
    std::string lido;
    for (std::size_t i = 1; i < tamanho; i += pedaco) {
        const std::size_t n = tamanho - i < pedaco ? tamanho - i : pedaco;
        lido.append(reinterpret_cast<const char*>(dados + i), n);
        const mavro::RespostaMAVROR7 r = mavro::ExaminaRespostaMAVROR7(lido);
        if (r.situacao == Situacao::Incompleta) {
            // At most one frame waits for its end.
            Confere(lido.size() < 255 + 5);
            Confere(lido.empty() || lido[0] == '\x1B');
            continue;
        }
        Confere(lido.size() >= 5 && lido[0] == '\x1B');
        const std::size_t len = static_cast<std::uint8_t>(lido[2]);
        Confere(lido.size() == len + 5);
        if (r.situacao == Situacao::Completa) Confere(len >= 3 && r.status >= 0 && r.status <= 999);
        return 0;
    }
    return 0;
}
