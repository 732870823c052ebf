// Members other groups of operations own, as their headers declare them,
// for the members here that call them.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

std::string ParametroAspas(const std::string& nome, const std::string& valor);

std::int32_t MavroKOV_NumeroCupom(std::string& saida);
std::int32_t MavroKOV_VersaoFirmware(std::string& saida);
std::int32_t MavroKOV_NumeroLoja(std::string& saida);
std::int32_t MavroKOV_NumeroCaixa(std::string& saida);
std::int32_t MavroKOV_SimboloMoeda(std::string& saida);
std::int32_t MavroKOV_DataHoraImpressora(std::string& data, std::string& hora);
std::int32_t MavroKOV_VerificaTruncamento(std::string& valor);
std::int32_t MavroKOV_FlagsFiscais(std::int32_t* flags);

std::int32_t MavroKOV_LeituraX();
std::int32_t MavroKOV_AbreRelatorioGerencial();
std::int32_t MavroKOV_RelatorioGerencial(const std::string& texto);
std::int32_t MavroKOV_FechaRelatorioGerencial();

}  // namespace mavro
