// Readings and reports of the simulated command-language printer: the X
// reading, the Z reduction (its counter, date and time, the clock it sets),
// management reports opened by slot, printed into and closed, and the
// fiscal-memory and detail-tape readings. A reading asked with Destino="S"
// is not printed: its print image, set by the test from a fixture, is handed
// out piece by piece by "LeImpressao". The printer hands it the words once a
// test turned it on (ImpressoraKOV::AtivaRelatorios); off, they answer "0".
//
//   "EmiteLeituraX", "EmiteReducaoZ", "EmiteLeituraMF", "AbreGerencial":
//       refused while a document is in emission (TipoDocEmEmissao not 0);
//   "AbreGerencial" CodGerencial=n: 8018 for a slot with no name;
//   "ImprimeTexto", "EncerraDocumento": taken while a report is open, passed
//       on otherwise (to the coupon, when it is on);
//   "EmiteReducaoZ" Hora=#hh:mm:ss#: sets the clock, refused when it is no
//       time of day.
// Registers kept: "COO" (one per document), "CRZ", "DataReducao[n]",
// "HoraReducao[n]", "GRG", "TipoDocEmEmissao" (15 while a report is open).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class RegistrosKOV;
struct ResultadoKOV;

constexpr int kTipoDocGerencialKOV = 15;
constexpr int kErroDocumentoEmEmissaoKOV = 8012;  // "Documento em emissao"
constexpr int kErroHoraKOV = 8013;                // "Hora invalida"

enum class ImagemKOV { LeituraX, MemoriaFiscal, FitaDetalhe };

struct GerencialKOV {
    int slot = 0;
    std::vector<std::string> textos;  // "ImprimeTexto", escapes decoded
    std::string operador;             // of the close
};

// Its date and time are the registers DataReducao[crz] and HoraReducao[crz].
struct ReducaoKOV {
    std::int64_t crz = 0;
    std::string horaPedida;  // the Hora parameter as it came, "" without one
    std::string operador;
};

// One reading as it was asked.
struct LeituraKOV {
    std::string comando;
    std::string parametros;
    bool capturada = false;  // Destino="S"
};

// Not locked: the printer serialises it with its answers.
class RelatoriosKOV {
public:
    // The answer to one of the words above (`comando` in capitals), or
    // nullopt for the printer to answer as before.
    std::optional<ResultadoKOV> Atende(const std::string& comando, const std::string& parametros,
                                       RegistrosKOV& registros);

    // The print image a captured reading of that kind hands out, in pieces
    // of `tamanhoPedaco` bytes (the last one shorter).
    void DefineImagem(ImagemKOV tipo, std::string bytes);
    void DefineTamanhoPedaco(std::size_t tamanho) { tamanhoPedaco_ = tamanho; }

    const std::optional<GerencialKOV>& GerencialAberto() const { return aberto_; }
    const std::vector<GerencialKOV>& GerenciaisFechados() const { return fechados_; }
    const std::vector<ReducaoKOV>& Reducoes() const { return reducoes_; }
    const std::vector<LeituraKOV>& Leituras() const { return leituras_; }

private:
    std::optional<ResultadoKOV> Documento(const std::string& comando, const std::string& parametros,
                                          RegistrosKOV& r);
    void Emite(const std::string& comando, const std::string& parametros, RegistrosKOV& r);

    std::map<ImagemKOV, std::string> imagens_;
    std::size_t tamanhoPedaco_ = 200;
    std::optional<GerencialKOV> aberto_;
    std::vector<GerencialKOV> fechados_;
    std::vector<ReducaoKOV> reducoes_;
    std::vector<LeituraKOV> leituras_;
};

}  // namespace sim
