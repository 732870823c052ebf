// Arbitrary bytes as a scale's answer and as a receipt printer's status
// reply: nothing may read outside them, and a taken text stays within a
// scale's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "receipt_printer/balanca.h"
#include "receipt_printer/status.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string resposta(reinterpret_cast<const char*>(dados), tamanho);
    if (std::optional<std::string> texto = mavro::TextoRespostaBalanca(resposta)) {
        if (texto->empty() || texto->size() > mavro::kMaximoTextoBalanca) std::abort();
        std::string mensagem;
        mavro::ResultadoBalanca(*texto, mensagem);
    }
    mavro::VelocidadeBalanca(resposta);
    if (tamanho > 0) {
        for (int tipo = 0; tipo <= 3; ++tipo) {
            mavro::EstadoRespostaSerial(static_cast<mavro::TipoStatusTosk>(tipo), dados[0]);
            mavro::EstadoRegistroParalelo(static_cast<mavro::TipoStatusTosk>(tipo), dados[0]);
        }
    }
    return 0;
}
