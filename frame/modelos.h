// The printer models [Sistema] ModeloImp names: the family the dispatch picks
// (ModeloImpressora), the model inside the command-language family
// (SubModelo) and what that model can do. The members ask the abilities by
// name; a new model is one row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mavro {

// The symbologies of the command language's barcode escape, GS k m, by m.
enum class CodigoBarras : std::uint8_t { UPCA, UPCE, EAN13, EAN8, CODE39, ITF, CODABAR };

constexpr std::uint8_t Simbologia(CodigoBarras c) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(c)); }
constexpr std::uint8_t kSoITF = Simbologia(CodigoBarras::ITF);
constexpr std::uint8_t kTodasSimbologias = 0x7F;

struct ModeloImp {
    const char* nome;               // the ModeloImp text, compared exactly
    std::uint8_t ModeloImpressora;  // the family
    std::int32_t SubModelo;         // the model inside the command-language family
    // Abilities of a command-language model (the other families have none).
    bool corte;                   // a paper cutter: HabilitaCorte is read, documents may end with a cut
    bool cheque;                  // cheque printing, its CMC7 line and its sensor
    bool autenticacao;            // authentication of a document
    std::uint8_t simbologias;     // the barcodes it prints, one bit per CodigoBarras

    bool ImprimeCodigoBarras(CodigoBarras c) const { return (simbologias & Simbologia(c)) != 0; }
};

// In the order of the comparison, the first match winning; the last row is
// the model of any other text.
inline constexpr ModeloImp kModelos[] = {
    // nome               family  SubModelo  corte  cheque autent. barcodes
    {"MAVRO_720",          2,      0,         false, false, false, 0},
    {"MAVRO_610",          1,      0,         false, false, false, 0},
    {"MAVRO_R7",           0,      2,         true,  false, false, kSoITF},
    {"MAVRO_TOSK_LPT",     4,      0,         false, false, false, 0},
    {"MAVRO_TOSK_SERIAL",  5,      0,         false, false, false, 0},
    {"MAVRO_TR4100KV",     0,      1,         true,  true,  true,  kTodasSimbologias},
    {"MAVRO_KOV",          0,      0,         false, false, false, kSoITF},
};
inline constexpr std::size_t kNumeroModelos = sizeof kModelos / sizeof kModelos[0];

// The row of a ModeloImp text: exact, case-sensitive, first match; the last
// row for any other text.
const ModeloImp& ModeloDoTexto(const std::string& modeloImp);
// The command-language model of a SubModelo (the last row for one that no
// row has).
const ModeloImp& ModeloKOV(std::int32_t subModelo);
// The command-language model loaded (Configuracao().SubModelo).
const ModeloImp& ModeloKOVCarregado();

}  // namespace mavro
