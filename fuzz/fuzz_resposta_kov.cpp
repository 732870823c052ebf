// Arbitrary answer bytes through the command-language answer splitter and
// the decoding of readings: nothing may read outside the answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "command_language/transceptor.h"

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
    mavro::NumeroRespostaEnquadrada(resposta);
    std::string lido = resposta;
    mavro::DescartaRespostasAlheias(lido, 7);
    return 0;
}
