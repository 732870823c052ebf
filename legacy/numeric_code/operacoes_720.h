// The fiscal operations of the numeric-code printers (MAVRO_610 and
// MAVRO_720): each builds command texts of fixed-width fields and sends them
// through MAVRO720_EnviaComando. Text outputs go to Retorno (and Retorno2),
// integer outputs through the export's pointer.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

std::int32_t MAVRO720_LeRegistrador(int registro, std::string& saida);

// Readings, reports and non-fiscal documents.
std::int32_t MAVRO720_LeituraX();
std::int32_t MAVRO720_ReducaoZ(const std::string& data, const std::string& hora);
std::int32_t MAVRO720_AbreRelatorioGerencial();
std::int32_t MAVRO720_AbreRelatorioGerencialMFD(const std::string& indice);
std::int32_t MAVRO720_UsaComprovanteNaoFiscalVinculado(const std::string& texto);
std::int32_t MAVRO720_RelatorioGerencial(const std::string& texto);
std::int32_t MAVRO720_UsaRelatorioGerencialMFD(const std::string& texto);
std::int32_t MAVRO720_FechaRelatorioGerencial();
std::int32_t MAVRO720_FechaComprovanteNaoFiscalVinculado();
std::int32_t MAVRO720_AbreComprovanteNaoFiscalVinculado(const std::string& forma, const std::string& valor,
                                                        const std::string& coo);
std::int32_t MAVRO720_EmiteLeituraMFData(const std::string& inicial, const std::string& final_);
std::int32_t MAVRO720_LeituraMemoriaFiscalData(const std::string& inicial, const std::string& final_,
                                               const std::string& tipo);
std::int32_t MAVRO720_EmiteLeituraMFReducao(const std::string& inicial, const std::string& final_);
std::int32_t MAVRO720_LeituraMemoriaFiscalReducao(const std::string& inicial, const std::string& final_,
                                                  const std::string& tipo);
std::int32_t MAVRO720_Suprimento(const std::string& valor, const std::string& forma);
std::int32_t MAVRO720_Sangria(const std::string& valor, const std::string& forma);
std::int32_t MAVRO720_AcionaGaveta();
std::int32_t MAVRO720_Autenticacao();

// The sale.
std::int32_t MAVRO720_AbreCupom(const std::string& cpf);
std::int32_t MAVRO720_VendeItem(const std::string& codigo, const std::string& descricao,
                                const std::string& aliquota, const std::string& unidade,
                                const std::string& quantidade, std::int32_t casasDecimais,
                                const std::string& valorUnitario, const std::string& tipoDesconto,
                                const std::string& desconto);
std::int32_t MAVRO720_CancelaItemGenerico(const std::string& item);
std::int32_t MAVRO720_CancelaCupom();
std::int32_t MAVRO720_IniciaFechamentoCupom(const std::string& tipo, const std::string& modo,
                                            const std::string& valor);
std::int32_t MAVRO720_EfetuaFormaPagamento(const std::string& forma, const std::string& valor);
std::int32_t MAVRO720_FechaCupom(const std::string& forma, const std::string& tipo, const std::string& modo,
                                 const std::string& valorAcrescimoDesconto, const std::string& valorPago,
                                 const std::string& mensagem);

// Register readers.
std::int32_t MAVRO720_SubTotal();
std::int32_t MAVRO720_NumeroCupom();
std::int32_t MAVRO720_VersaoFirmware();
std::int32_t MAVRO720_Acrescimos();
std::int32_t MAVRO720_NumeroCaixa();
std::int32_t MAVRO720_NumeroSerie();
std::int32_t MAVRO720_GrandeTotal();
std::int32_t MAVRO720_VendaBruta();
std::int32_t MAVRO720_Descontos();
std::int32_t MAVRO720_Cancelamentos();
std::int32_t MAVRO720_NumeroIntervencoes();
std::int32_t MAVRO720_NumeroReducoes();
std::int32_t MAVRO720_DataHoraReducao();
std::int32_t MAVRO720_VendaLiquida();
std::int32_t MAVRO720_VerificaFormasPagamento();
std::int32_t MAVRO720_RetornoAliquotas();

// Clock and status queries.
std::int32_t MAVRO720_DataHoraImpressora();
std::int32_t MAVRO720_DataMovimento();
std::int32_t MAVRO720_VerificaModoOperacao();
std::int32_t MAVRO720_FlagsFiscais(std::int32_t* flags);
std::int32_t MAVRO720_VerificaEstadoGaveta(std::int32_t* estado);
std::int32_t MAVRO720_VerificaSensorPoucoPapelMFD();

// Reports that the family lacks it and leaves 8 blanks in Retorno.
std::int32_t MAVRO720_DadosUltimaReducao();

// ---------------------------------------------------------------- pure rules

// Z(x, w) of a host value that must fit: false when its digits, leading
// zeros aside, need more than w places (nothing is cut off).
bool CampoZeros(const std::string& valor, int largura, std::string& campo);
// The three-character tax field; false for a tax that has none.
bool CampoAliquotaMAVRO720(const std::string& aliquota, std::string& campo);
// The legend line of an item sold in a unit other than "UN".
std::string LegendaUnidadeMAVRO720(const std::string& unidade);
// The text of an item sale; a result other than 1 when it cannot be built
// (-6 "Quantidade invalida", or a field that does not fit).
std::int32_t ComandoVendaMAVRO720(bool modelo610, const std::string& codigo, const std::string& descricao,
                                  const std::string& aliquota, const std::string& unidade,
                                  const std::string& quantidade, std::int32_t casasDecimais,
                                  const std::string& valorUnitario, const std::string& desconto,
                                  std::string& comando);
// Sixteen letters from a 16-bit mask: the first byte's bits from 7 down to 0,
// then the second's, "S" when set and "T" when clear.
std::string BitsParaST(std::uint8_t primeiro, std::uint8_t segundo);
// The tax-rate list from the rate groups of "30" and the mask register.
std::string ListaAliquotasMAVRO720(const std::string& grupos, const std::string& mascara);
// Gross minus cancellations minus discounts; false when a value is no
// whole number that fits.
bool VendaLiquidaMAVRO720(const std::string& bruta, const std::string& cancelamentos,
                          const std::string& descontos, std::string& liquida);
// Status byte n (1-based, two hexadecimal characters at 2n-1) of the "32"
// data; false when those characters are not hexadecimal.
bool ByteStatusMAVRO720(const std::string& dados, int n, std::uint8_t& valor);

}  // namespace mavro
