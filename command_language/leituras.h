// Readings and reports of the command-language printers: the X reading, the
// Z reduction with its clock correction, management reports, the
// fiscal-memory readings (printed, or captured into "IMPRESSAO.TXT" in the
// Path folder), the date and time of the last reduction and of the basic
// software.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

std::int32_t MavroKOV_LeituraX();
std::int32_t MavroKOV_LeituraXSerial();
// `data` is not used; an empty `hora` lets the computer's clock correct the
// printer's when [Sistema] CorrigeRelogioZ is on.
std::int32_t MavroKOV_ReducaoZ(const std::string& data, const std::string& hora);
std::int32_t MavroKOV_AbreRelatorioGerencial();
std::int32_t MavroKOV_RelatorioGerencial(const std::string& texto);
std::int32_t MavroKOV_FechaRelatorioGerencial();
std::int32_t MavroKOV_LeituraMemoriaFiscalData(const std::string& dataInicial, const std::string& dataFinal,
                                               const std::string& tipo);
std::int32_t MavroKOV_LeituraMemoriaFiscalReducao(const std::string& reducaoInicial,
                                                  const std::string& reducaoFinal, const std::string& tipo);
std::int32_t MavroKOV_LeituraMemoriaFiscalSerialData(const std::string& dataInicial, const std::string& dataFinal,
                                                     const std::string& tipo);
std::int32_t MavroKOV_LeituraMemoriaFiscalSerialReducao(const std::string& reducaoInicial,
                                                        const std::string& reducaoFinal, const std::string& tipo);
// Retorno: the date (DDMMYY); Retorno2: the time (HHMMSS).
std::int32_t MavroKOV_DataHoraReducao();
std::int32_t MavroKOV_DataHoraSoftwareBasico();

// What makes the RFD file of a Z reduction just done ([Sistema]
// GERA_RFD_REDZ "1"), given the reduction's counter in decimal digits. The
// fiscal files stand above this family, so the library sets it when it is
// assembled; unset, a reduction makes no file. Its outcome is its own, not
// the reduction's.
using GeradorArquivoReducao = std::int32_t (*)(const std::string& crz);
void DefineGeradorArquivoReducao(GeradorArquivoReducao gerador);

// ---------------------------------------------------------------- pure rules

// The seconds between the printer's clock and the target (both hhmmss
// texts); a target more than 290 s away becomes a step of five minutes from
// the printer's clock toward it, keeping the printer's seconds, and never
// past midnight either way.
int CalculaAjusteHora(const std::string& horaImpressora, std::string& horaAlvo);
// Whether the Z reduction sets the printer's clock: always for a time the
// host gave, for the computer's own within 30 minutes, or 60 from March to
// September.
bool EnviaHoraReducao(bool automatico, int diferencaSegundos, int mes);
// A time given by the host as a valid hhmmss once made six digits; "" when
// it has no digits or is not a time of day.
std::string HoraValida(const std::string& hora);
// "true" or "false" for LeituraSimplificada, from tipo.
std::string LeituraSimplificada(const std::string& tipo, bool capturada);
// The basic-software date (DDMMYY) and time of a captured fiscal-memory
// reading; false when it holds none, the last line of the section winning.
bool DataHoraSoftwareBasico(const std::string& leitura, std::string& data, std::string& hora);

}  // namespace mavro
