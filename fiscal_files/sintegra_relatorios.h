// The Sintegra file of a period, built from the printer (every Z reduction
// of a month converted with the Sintegra lines on) or from an Ato COTEPE
// file that already exists, assembled as RFDTEMP\"SINTEGRA.TXT" and copied
// to the host's destination.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

// The informant of records 10 and 11, in the exports' argument order.
struct InformanteSintegra {
    std::string RazaoSocial, Logradouro, Numero, Complemento, Bairro, Municipio, CEP, Telefone, Fax, Contato;
};

// The start both exports share: the flags' switches (0x04 60D, 0x08 60I,
// 0x10 60R) set and never cleared, SintegraAtivo on, the informant's texts
// and [ECF] UF.
void IniciaSintegra(std::int32_t flags, const InformanteSintegra& informante);

// The last day of a month: 29 in February of a year divisible by 4, 0 for
// a month that is not 1 to 12.
int UltimoDiaMes(int mes, int ano);

// The month's reductions through the date-range conversion; the result is
// the conversion's, and the destination is written only after a success.
std::int32_t MavroKOV_RelatorioSintegraMFD(std::int32_t flags, const std::string& destino, const std::string& mes,
                                           const std::string& ano, const std::string& RazaoSocial,
                                           const std::string& Logradouro, const std::string& Numero,
                                           const std::string& Complemento, const std::string& Bairro,
                                           const std::string& Municipio, const std::string& CEP,
                                           const std::string& Telefone, const std::string& Fax,
                                           const std::string& Contato);

// RFDTEMP\"SINT.TXT" and the records 10 and 11 from the E01, E02 and E12 to
// E15 lines of an Ato COTEPE file, the summaries the flags ask for, and
// with SintegraAtivo RFDTEMP\"SINTEGRA.TXT", in one pass over the file and
// none over the working file; nothing when the file does not exist. The
// first COO of each reduction is the last COO of the one before it, as the
// printer answers, plus 1. False when no Sintegra line came of it;
// rfd::FalhaArquivo when RFDTEMP cannot be made or a file cannot be read or
// written.
bool ConverteMFDParaSintegra(const std::string& origem);

// RFDTEMP\"SINTEGRA.TXT" onto the host's destination: 1; 0 with -8 when it
// was not built or cannot be copied, the destination then left as it was.
std::int32_t EntregaArquivoSintegra(const std::string& destino);

}  // namespace mavro
