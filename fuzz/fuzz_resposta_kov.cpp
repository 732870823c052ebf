// Arbitrary answer bytes through the command-language answer splitter and
// the decoding of readings, and through the serial wait in pieces of every
// size: nothing may read outside the answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "command_language/transceptor.h"
#include "platform/ganchos_teste.h"

namespace {

// The first byte sets the size of the pieces the printer's bytes arrive in
// (0: one byte at a time), the second the packet number awaited.
void PelaEspera(const std::string& entrada) {
    if (entrada.size() < 2) return;
    // The fake clock: the pauses of the empty reads at the end cost nothing.
    static const bool relogio = (plat::teste::InstalaRelogioFalso(plat::DataHora{}, 5), true);
    (void)relogio;
    const std::size_t tamanho = static_cast<unsigned char>(entrada[0]) + 1u;
    const int numero = static_cast<unsigned char>(entrada[1]) % 255 + 1;
    const std::string bytes = entrada.substr(2);
    std::size_t pos = 0;
    mavro::LeitorRespostaKOV leitor(numero);
    mavro::AguardaRespostaKOV(leitor, 20, [&] {
        std::string pedaco = bytes.substr(std::min(pos, bytes.size()), tamanho);
        pos += pedaco.size();
        return pedaco;
    });
    std::string status, campos;
    mavro::SeparaCamposResposta(leitor.Resposta(), status, campos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string resposta(reinterpret_cast<const char*>(dados), tamanho);
    std::string status, campos;
    mavro::SeparaCamposResposta(resposta, status, campos);
    mavro::CodigoErroDispositivo(status);
    mavro::MensagemErroDispositivo(resposta);
    for (int n = 0; n <= 22; ++n) mavro::ExtraiCampoPorSeparador(resposta, n, ';');
    for (int modo = 0; modo <= 4; ++modo) {
        mavro::DecodificaLeitura(campos, modo);
        mavro::DecodificaLeitura(resposta, modo);
    }
    mavro::LeitorRespostaKOV leitor(7);
    leitor.Acrescenta(resposta);
    PelaEspera(resposta);
    return 0;
}
