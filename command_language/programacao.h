// Programming of the command-language printers and their mechanisms:
// currency, tax rates, summer time, rounding, the names of departments,
// totalizers, reports and payment methods, line spacing, one-line items, the
// cutter and the drawer, the department report and the configuration report.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

// Settings written with one command.
std::int32_t MavroKOV_AlteraSimboloMoeda(const std::string& simbolo);
std::int32_t MavroKOV_ProgramaMoedaSingular(const std::string& nome);
std::int32_t MavroKOV_ProgramaMoedaPlural(const std::string& nome);
std::int32_t MavroKOV_ProgramaTruncamento();
std::int32_t MavroKOV_ProgramaArredondamento();
std::int32_t MavroKOV_EspacoEntreLinhas(std::int32_t linhas);
std::int32_t MavroKOV_AtivaDesativaVendaUmaLinhaMFD(std::int32_t modo);
std::int32_t MavroKOV_NomeiaDepartamento(std::int32_t indice, const std::string& nome);
std::int32_t MavroKOV_NomeiaTotalizadorNaoSujeitoIcms(std::int32_t indice, const std::string& nome);
std::int32_t MavroKOV_NomeiaRelatorioGerencialMFD(const std::string& indice, const std::string& nome);
std::int32_t MavroKOV_AcionaGuilhotinaMFD(std::int32_t tipo);
std::int32_t MavroKOV_AcionaGaveta();
std::int32_t MavroKOV_AbreRelatorioGerencialMFD(const std::string& indice);

// Members with more than one step.
std::int32_t MavroKOV_ProgramaAliquota(const std::string& aliquota, std::int32_t tipo);
std::int32_t MavroKOV_ProgramaHorarioVerao();
std::int32_t MavroKOV_ProgramaFormaPagamentoMFD(const std::string& nome, const std::string& vinculado);
std::int32_t MavroKOV_UsaRelatorioGerencialMFD(const std::string& texto);
std::int32_t MavroKOV_ImprimeDepartamentos();
std::int32_t MavroKOV_ImprimeConfiguracoesImpressora();

// Pure rules.
std::string ParametrosAliquota(const std::string& slot, const std::string& aliquota, std::int32_t tipo);
// The values the configuration report prints, as the reads deliver them.
struct ConfiguracaoImpressa {
    std::string numeroSerie, versao, data, hora, loja, caixa, simbolo, truncamento;
    std::int32_t flags = 0;
};
// Ten lines of 48 characters, joined with no line breaks.
std::string TextoConfiguracoes(const ConfiguracaoImpressa& c);

}  // namespace mavro
