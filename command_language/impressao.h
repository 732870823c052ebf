// The printer's print image: a reading or the detail tape sent to the host
// instead of the paper (Destino="S"), fetched piece by piece with
// "LeImpressao" into the working file "IMPR.TXT", and turned into text lines
// ("IMPR2.TXT") or rich text. The working files live in the current folder
// and are read and written as bytes.
//
// For the fiscal files: BaixaImpressaoParaArquivo captures the reading just
// emitted as text lines; BaixaFitaDetalhePorCOO / PorData copy the raw image
// of the detail tape, which MavroKOV_FormatoDadosMFD then turns into lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mavro {

constexpr char kArquivoImpressao[] = "IMPR.TXT";         // the raw image
constexpr char kArquivoImpressaoTexto[] = "IMPR2.TXT";   // the image as text

// ---------------------------------------------------------------- conversion

// The printer's code page 850 byte as a code page 1252 byte: nine accented
// letters move, every other byte stays.
unsigned char ConverteCaracterCP850(unsigned char c);

struct ImpressaoConvertida {
    std::string texto;  // one line per printed line, each ended by CR LF
    std::string rtf;    // the same lines as a rich-text document, when asked
};

// "Erro ESC:" lines and the like, for the log.
using RegistroConversao = std::function<void(const std::string&)>;

// The conversion of a whole image, a pure function: every look-ahead stops
// at the end of the image.
ImpressaoConvertida ConverteImagemImpressao(const std::string& imagem, bool comRTF,
                                            const RegistroConversao& registra = {});

// Converts the image in `origem` into "IMPR2.TXT" and `destino` (rich text
// when `rtf`, else a copy of "IMPR2.TXT"). False, with `destino` untouched,
// when `origem` cannot be read; false when a file cannot be written.
bool ConverteArquivoImpressao(const std::string& origem, bool rtf, const std::string& destino);

// ---------------------------------------------------------------- download

// The image the printer holds into "IMPR.TXT": 1; -5 when port slot 1 does
// not open; the failing exchange's result; 0 with -8 when "IMPR.TXT" cannot
// be written.
std::int32_t BaixaImpressao();
// BaixaImpressao, then the text lines into `destino`, which gives way only to
// the whole new text. On failure the failure is returned and `destino` is
// deleted when the printer failed (never a working file); when the
// library's own files failed it stays as it was.
std::int32_t BaixaImpressaoParaArquivo(const std::string& destino);

// The detail tape of a range into `arquivo`, raw; tipo "0" the whole tape,
// "1" from date inicio to date fim, "2" from COO inicio to COO fim, anything
// else no range. Up to three passes when the printer stops answering.
std::int32_t MavroKOV_DownloadMFD(const std::string& arquivo, const std::string& tipo,
                                  const std::string& inicio, const std::string& fim,
                                  const std::string& usuario);
inline std::int32_t BaixaFitaDetalhePorCOO(const std::string& arquivo, const std::string& cooInicial,
                                           const std::string& cooFinal) {
    return MavroKOV_DownloadMFD(arquivo, "2", cooInicial, cooFinal, "");
}
inline std::int32_t BaixaFitaDetalhePorData(const std::string& arquivo, const std::string& dataInicial,
                                            const std::string& dataFinal) {
    return MavroKOV_DownloadMFD(arquivo, "1", dataInicial, dataFinal, "");
}
// The image in `origem` into `destino`: rich text when formato is "1", else
// text lines. -8 "Erro no Arquivo Origem" when `origem` is missing or
// unreadable.
std::int32_t MavroKOV_FormatoDadosMFD(const std::string& origem, const std::string& destino,
                                      const std::string& formato, const std::string&, const std::string&,
                                      const std::string&, const std::string&);

// Parameters of "EmiteLeituraFitaDetalhe".
std::string ParametrosDownloadMFD(const std::string& tipo, const std::string& inicio,
                                  const std::string& fim, const std::string& usuario);

}  // namespace mavro
