// The working members of the binary-frame family: each sends one or more
// commands through MAVROR7_EnviaComando. They take the export's arguments in
// the export's order; arguments the printer has no field for are not used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mavro {

std::int32_t MAVROR7_AbreCupom(const std::string& cpf);
std::int32_t MAVROR7_VendeItem(const std::string& codigo, const std::string& descricao,
                               const std::string& aliquota, const std::string& unidade,
                               const std::string& quantidade, std::int32_t casasDecimais,
                               const std::string& valorUnitario, const std::string& tipoDesconto,
                               const std::string& desconto);
std::int32_t MAVROR7_CancelaItemGenerico(const std::string& item);
std::int32_t MAVROR7_CancelaCupom();
std::int32_t MAVROR7_FechaCupom(const std::string& forma, const std::string& tipo, const std::string& modo,
                                const std::string& valorAcrescimoDesconto, const std::string& valorPago,
                                const std::string& mensagem);
std::int32_t MAVROR7_FechaRelatorioGerencial();
std::int32_t MAVROR7_RelatorioGerencial(const std::string& texto);
std::int32_t MAVROR7_UsaComprovanteNaoFiscalVinculado(const std::string& texto);
std::int32_t MAVROR7_UsaRelatorioGerencialMFD(const std::string& texto);
std::int32_t MAVROR7_EfetuaFormaPagamento(const std::string& forma, const std::string& valor);
std::int32_t MAVROR7_LeituraX();
std::int32_t MAVROR7_ReducaoZ(const std::string& data, const std::string& hora);
std::int32_t MAVROR7_AbreComprovanteNaoFiscalVinculado(const std::string& forma, const std::string& valor,
                                                       const std::string& coo);
std::int32_t MAVROR7_AbreComprovanteNaoFiscalVinculadoMFD(const std::string& forma, const std::string& valor,
                                                          const std::string& coo, const std::string& cpf,
                                                          const std::string& nome, const std::string& endereco);
std::int32_t MAVROR7_AcionaGaveta();
std::int32_t MAVROR7_AbreRelatorioGerencial();
std::int32_t MAVROR7_AbreRelatorioGerencialMFD(const std::string& indice);
// The paper fed after a document: the configured number of lines, its last
// digit only.
std::int32_t MAVROR7_AvancaLinhasEntreCupons();

// Pure rules of the fields.

// Z(texto, largura) for a number that must travel whole: nothing when its
// digits, leading zeros aside, do not fit the field.
std::optional<std::string> CampoZerosMAVROR7(const std::string& texto, int largura);
// The tax field of an item: "FF" "10", "II" "11", "NN" "12", else a whole
// number from 0 to 99 in two digits.
std::optional<std::string> CampoAliquotaMAVROR7(const std::string& aliquota);
// The quantity with three implied decimals in seven digits.
std::optional<std::string> CampoQuantidadeMAVROR7(const std::string& quantidade);
// The item record of command "%"; nothing when a field cannot carry its value.
std::optional<std::string> RegistroItemMAVROR7(const std::string& codigo, const std::string& descricao,
                                               const std::string& aliquota, const std::string& unidade,
                                               const std::string& quantidade, std::int32_t casasDecimais,
                                               const std::string& valorUnitario);
// The data of the line-feed command for a configured number of lines.
std::string DadosAvancoMAVROR7(std::int32_t linhas);

}  // namespace mavro
