// The fiscal memory of the simulated command-language printer as the
// date-range search and the RFD generator read it. Installed on a printer
// (InstalaMemoriaFiscalKOV), "EmiteLeituraMF" with LeituraSimplificada=true
// and a range of dates lists, in the print image of a capture
// (Destino="S"), the reductions whose "DataReducao[n]" lies in the range, or
// answers 8089 when none does; any other captured reading hands out the
// image given, the complete reading. Always, "LeInteiro" of
// "COOReducao[n]" for a reduction that is not there (past "CRZ" and not
// stored) answers 1001.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/simulators/impressora_kov.h"

namespace sim {

constexpr int kErroReducaoInexistenteKOV = 1001;
constexpr int kErroDataInvalidaKOV = 8089;

// The printer's bytes of text lines in code page 1252: code page 850, LF
// after every line shorter than the width of 48, a line of 57 in the
// condensed print (ESC "!" 0x01) that ends by its width as one of 48 does,
// quotes and backslashes behind a backslash.
std::string ImagemKOV850(const std::vector<std::string>& linhas);

// The simplified reading of the reductions dated from `inicio` to `fim`, as
// text lines; nullopt when there is none.
std::optional<std::vector<std::string>> LeituraSimplificadaKOV(const RegistrosKOV& r, const DataKOV& inicio,
                                                                const DataKOV& fim);

// The answer of a read of COOReducao[n] past the last reduction; nullopt
// for every other packet. Called by the printer before its named registers.
std::optional<ResultadoKOV> AtendeReducaoInexistenteKOV(const std::string& comando, const PacoteRecebidoKOV& p,
                                                        const RegistrosKOV& r);

// Makes the printer answer "EmiteLeituraMF" from its reductions.
void InstalaMemoriaFiscalKOV(ImpressoraKOV& impressora, std::string imagemCompleta = {});

// Makes the printer answer "EmiteLeituraFitaDetalhe" of a COO range with the
// image of the first entry whose last COO is not below the range's end.
void InstalaFitaDetalheKOV(ImpressoraKOV& impressora, std::map<std::int64_t, std::string> imagensPorUltimoCOO);

}  // namespace sim
