// Arbitrary device values through the rules the readers apply to them: the
// pieces cut from the last reduction's text, dates, counters and the memory
// figures. Nothing may read outside the value, and each rule keeps its shape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "command_language/consultas.h"
#include "command_language/listas.h"

namespace {
void Exige(bool condicao) {
    if (!condicao) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string valor(reinterpret_cast<const char*>(dados), tamanho);
    const std::size_t meio = valor.size() / 2;
    const std::string a = valor.substr(0, meio), b = valor.substr(meio);

    const std::string campos = mavro::SeparaDadosUltimaReducao(valor);
    if (valor.find(',') == std::string::npos) Exige(campos.size() == (valor.size() < 616 ? valor.size() : 616) + 15);
    for (int c = -1; c <= mavro::kCamposDadosUltimaReducao + 1; ++c) mavro::CampoDadosUltimaReducao(valor, c);
    for (int de : {-5, 0, 1, 583, 616, 1 << 30}) mavro::Trecho(valor, de, de + 5);
    Exige(mavro::DataCurta(valor).size() <= 6);

    const std::string livre = mavro::PercentualLivre(valor);
    Exige(livre.size() == 6 && livre[2] == ',' && livre[5] == '%');
    const std::string nominal = mavro::TamanhoNominalMFD(a, b);
    Exige(nominal == "0" || nominal.size() >= 7);
    std::int64_t n = 0;
    if (mavro::DigitosParaInteiro(valor, n)) Exige(n >= 0);
    return 0;
}
