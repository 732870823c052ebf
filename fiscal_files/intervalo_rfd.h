// The switches the host sets for the RFD generator, the emptying of its
// working folder, and the conversion of every Z reduction of a range of
// dates, found in a simplified fiscal-memory reading by dates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mavro {

// The low byte of the host's value; 0 also deletes RFDTEMP\"LEITMF.TXT", so
// the next conversion emits the reading that the ones after it reuse.
// Always 1.
std::int32_t RFD_SetaEmiteLMF_RFD(std::int32_t valor);
// Deletes every file of RFDTEMP; folders stay.
void RFD_ApagaArquivos();

// The CRZ range of a simplified reading's lines: from the line that holds
// "REDUÇÕES DIÁRIAS" (blanks and letter case aside) on, every line of at
// least five characters whose first four are digits and fifth a blank counts
// with the number of its first four. `lido` sees every line examined, with
// the range so far. True when a line counted a reduction above 0.
struct IntervaloCRZ {
    std::int32_t primeiro = 9999;
    std::int32_t ultimo = 0;
};
bool AnalisaLeituraCRZ(const std::vector<std::string>& linhas, IntervaloCRZ& intervalo,
                       const std::function<void(const IntervaloCRZ&, const std::string&)>& lido = {});

// The range search: the reading by dates emitted, captured into
// Path\"LEITMF.TXT" and analysed. The printer's result when the reading
// command fails (the range untouched), else 1 when a range was found and 0
// when not (9999 and 0 then).
std::int32_t LeIntervaloCRZPorData(const std::string& dataInicial, const std::string& dataFinal,
                                   std::int32_t& primeiro, std::int32_t& ultimo);

// Converts every reduction of the range and the one after it, then finishes
// the Sintegra file when a Sintegra run is under way. The date filter and
// SintegraAtivo are cleared on every way out.
std::int32_t RFD_ConvertedaMFDData(const std::string& dataInicial, const std::string& dataFinal);

// A fiscal-file operation that failed on its own, as the host sees it:
// result 0, the code and the text, logged.
std::int32_t FalhaFiscal(std::int32_t codigo, const std::string& mensagem);
// A file that could not be made: -8.
inline std::int32_t FalhaArquivoFiscal(const std::string& mensagem) { return FalhaFiscal(-8, mensagem); }

namespace teste {
// What a date-range run calls to convert one reduction, for the tests to
// stand in for the generator; an empty function puts RFD_ConvertedaMFD back.
void DefineConversaoReducao(std::function<std::int32_t(const std::string& crz)> conversao);
}  // namespace teste

}  // namespace mavro
