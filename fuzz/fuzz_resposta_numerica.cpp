// Arbitrary reply bytes through the numeric-code reply decoding, as an order,
// as each query and against any status code held before, and through the
// readers of the query data: nothing may read outside the reply.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "legacy/numeric_code/operacoes_720.h"
#include "legacy/numeric_code/transceptor_720.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    // The first four bytes choose the status code held before the reply.
    std::int32_t codigo = 0;
    if (tamanho >= 4) {
        std::memcpy(&codigo, dados, 4);
        dados += 4;
        tamanho -= 4;
    }
    const std::string resposta(reinterpret_cast<const char*>(dados), tamanho);
    for (int numero : {-1, 15, 30, 32, 33, 34}) {
        const mavro::DecodificacaoMAVRO720 d = mavro::DecodificaRespostaMAVRO720(resposta, numero, codigo);
        if (d.Resposta.size() > resposta.size()) __builtin_trap();
    }
    mavro::MensagemErroMAVRO720(codigo, resposta.substr(0, 2));
    std::uint8_t b = 0;
    for (int n = 0; n <= 6; ++n) mavro::ByteStatusMAVRO720(resposta, n, b);
    const std::size_t meio = resposta.size() / 2;
    mavro::ListaAliquotasMAVRO720(resposta.substr(0, meio), resposta.substr(meio));
    std::string liquida;
    mavro::VendaLiquidaMAVRO720(resposta.substr(0, meio), resposta.substr(meio), "0", liquida);
    return 0;
}
