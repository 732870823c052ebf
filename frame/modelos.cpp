#include "frame/modelos.h"

#include "frame/configuracao.h"

namespace mavro {

namespace {

constexpr const ModeloImp& kPadrao = kModelos[kNumeroModelos - 1];

constexpr bool Iguais(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

// SubModelo is how the members find their model: one row per value.
constexpr bool SubModelosUnicos() {
    for (std::size_t i = 0; i < kNumeroModelos; ++i)
        for (std::size_t j = i + 1; j < kNumeroModelos; ++j)
            if (kModelos[i].ModeloImpressora == 0 && kModelos[j].ModeloImpressora == 0 &&
                kModelos[i].SubModelo == kModelos[j].SubModelo)
                return false;
    return true;
}
constexpr bool NomesUnicos() {
    for (std::size_t i = 0; i < kNumeroModelos; ++i)
        for (std::size_t j = i + 1; j < kNumeroModelos; ++j)
            if (Iguais(kModelos[i].nome, kModelos[j].nome)) return false;
    return true;
}
// Only the command-language family has a model inside it, and its members
// alone ask abilities.
constexpr bool SoAFamilia0TemModelos() {
    for (const ModeloImp& m : kModelos)
        if (m.ModeloImpressora != 0 && (m.SubModelo != 0 || m.corte || m.cheque || m.autenticacao || m.simbologias))
            return false;
    return true;
}
static_assert(SubModelosUnicos(), "one command-language row per SubModelo");
static_assert(NomesUnicos(), "one row per ModeloImp text");
static_assert(SoAFamilia0TemModelos(), "abilities belong to command-language models");
static_assert(kPadrao.ModeloImpressora == 0 && kPadrao.SubModelo == 0,
              "any other text is the command-language family's model 0");

}  // namespace

const ModeloImp& ModeloDoTexto(const std::string& modeloImp) {
    for (const ModeloImp& m : kModelos)
        if (modeloImp == m.nome) return m;
    return kPadrao;
}

const ModeloImp& ModeloKOV(std::int32_t subModelo) {
    for (const ModeloImp& m : kModelos)
        if (m.ModeloImpressora == 0 && m.SubModelo == subModelo) return m;
    return kPadrao;
}

const ModeloImp& ModeloKOVCarregado() { return ModeloKOV(Configuracao().SubModelo); }

}  // namespace mavro
