// Device queries of the command-language printers: counters, totals,
// identification, date and time, the fiscal flags, paper, drawer and printer
// state, and the size of the detail-tape memory.
//
// Every member fills the outputs it is handed (the frame hands it Retorno and
// Retorno2, see membros_consultas.h): an output starts empty and receives its
// value only after the read it comes from succeeded, so a failed read never
// hands on an earlier export's text. Results are those of the last exchange:
// 1 done, 0 refused or unanswered, -5 or -8 as the transceiver returns them.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

// Members that read one register of the register table and deliver its
// value: (operation name, index in the table).
#define MAVRO_REGISTRADORES_KOV(X)                    \
    X(NumeroCupom, 6)                                 \
    X(VersaoFirmware, 1)                              \
    X(NumeroCuponsCancelados, 8)                      \
    X(MinutosImprimindo, 19)                          \
    X(MinutosLigada, 18)                              \
    X(NumeroLoja, 15)                                 \
    X(NumeroCaixa, 14)                                \
    X(GrandeTotal, 3)                                 \
    X(Descontos, 5)                                   \
    X(Cancelamentos, 4)                               \
    X(UltimoItemVendido, 12)                          \
    X(NumeroSubstituicoesProprietario, 105)           \
    X(SimboloMoeda, 115)                              \
    X(NumeroOperacoesNaoFiscais, 7)                   \
    X(NumeroIntervencoes, 10)                         \
    X(NumeroReducoes, 9)                              \
    X(ModeloImpressora, 102)                          \
    X(CNPJMFD, 106)                                   \
    X(ComprovantesNaoFiscaisNaoEmitidosMFD, 104)      \
    X(ContadorComprovantesCreditoMFD, 52)             \
    X(ContadorCupomFiscalMFD, 55)                     \
    X(ContadorFitaDetalheMFD, 56)                     \
    X(ContadorOperacoesNaoFiscaisCanceladasMFD, 53)   \
    X(ContadorRelatoriosGerenciaisMFD, 54)            \
    X(InscricaoEstadualMFD, 107)                      \
    X(InscricaoMunicipalMFD, 108)                     \
    X(MinutosEmitindoDocumentosFiscaisMFD, 19)        \
    X(NumeroSerieMemoriaMFD, 109)                     \
    X(ReducoesRestantesMFD, 110)                      \
    X(TempoOperacionalMFD, 18)                        \
    X(TotalLivreMFD, 111)

// Members that send one fixed read and deliver its value:
// (operation name, command word, parameter text).
#define MAVRO_LEITURAS_DIRETAS_KOV(X)                                                 \
    X(Acrescimos, "LeMoeda", "NomeDadoMonetario=\"TotalDiaAcrescimos\"")              \
    X(VendaBruta, "LeMoeda", "NomeDadoMonetario=\"TotalDiaVendaBruta\"")              \
    X(VendaLiquida, "LeMoeda", "NomeDadoMonetario=\"TotalDiaVendaLiquida\"")          \
    X(TotalDocTroco, "LeMoeda", "NomeDadoMonetario=\"TotalDocTroco\"")                \
    X(TotalDiaTroco, "LeMoeda", "NomeDadoMonetario=\"TotalDiaTroco\"")                \
    X(ValorPagoUltimoCupom, "LeMoeda", "NomeDadoMonetario=\"TotalDocValorPago\"")     \
    X(ClicheProprietario, "LeTexto", "NomeTexto=\"Cliche\"")

#define MAVRO_DECLARA_LEITOR_KOV(nome, ...) std::int32_t MavroKOV_##nome(std::string& saida);
MAVRO_REGISTRADORES_KOV(MAVRO_DECLARA_LEITOR_KOV)
MAVRO_LEITURAS_DIRETAS_KOV(MAVRO_DECLARA_LEITOR_KOV)
#undef MAVRO_DECLARA_LEITOR_KOV

// Name=‹valor›, the quotes of the value escaped: for every value the
// library puts between double quotes.
std::string ParametroAspas(const std::string& nome, const std::string& valor);
// One read into `saida`: "" first, the decoded answer after a success.
std::int32_t LeituraKOV(const std::string& comando, const std::string& parametros, std::string& saida);

// ---------------------------------------------------------------- own rules

std::int32_t MavroKOV_SubTotalComprovanteNaoFiscalMFD();
std::int32_t MavroKOV_DataMovimentoUltimaReducaoMFD(std::string& data);
std::int32_t MavroKOV_LeIndicadores(std::int32_t* valor);
std::int32_t MavroKOV_VerificaZPendente(std::int32_t* pendente);
std::int32_t MavroKOV_LeNomeRelatorioGerencial(const std::string& indice, std::string& nome);
std::int32_t MavroKOV_ValorFormaPagamento(const std::string& forma, std::string& valor);
std::int32_t MavroKOV_CNPJ_IE(std::string& cnpj, std::string& ie);
std::int32_t MavroKOV_MarcaModeloTipoImpressoraMFD(std::string& marca, std::string& modelo, std::string& tipo);
// Date DDMMYY and time HHMMSS of the printer's clock; the date is kept when
// only the time read fails.
std::int32_t MavroKOV_DataHoraImpressora(std::string& data, std::string& hora);
std::int32_t MavroKOV_DataHoraUltimoDocumentoMFD(std::string& dataHora);
// DDMMYY of the open fiscal day; "000000" with result 1 when none is open.
std::int32_t MavroKOV_DataMovimento(std::string& data);
std::int32_t MavroKOV_GrandeTotalUltimaReducaoMFD(std::string& valor);
std::int32_t MavroKOV_TotalIcmsCupom(std::string& valor);
std::int32_t MavroKOV_VerificaModoOperacao(std::string& modo);
std::int32_t MavroKOV_VerificaTruncamento(std::string& valor);
std::int32_t MavroKOV_VerificaSensorPoucoPapelMFD(std::string& estado);
std::int32_t MavroKOV_FlagsFiscais(std::int32_t* flags);
std::int32_t MavroKOV_FlagsFiscaisStr(std::string& texto);
// The printer state as ACK, ST1 and ST2, from the last operation's values and
// the coupon and paper indicators; nothing is written when a read fails.
std::int32_t MavroKOV_VerificaEstadoImpressora(std::int32_t* ack, std::int32_t* st1, std::int32_t* st2);
std::int32_t MavroKOV_VerificaEstadoGaveta(std::int32_t* estado);
std::int32_t MavroKOV_VerificaEstadoGavetaStr(std::string& texto);
// 1, or -6 for any failure of the drawer read (its status stays).
std::int32_t MavroKOV_VerificaImpressoraLigada();
std::int32_t MavroKOV_VerificaTipoImpressora(std::int32_t* tipo);
std::int32_t MavroKOV_VerificaTipoImpressoraStr(std::string& texto);
std::int32_t MavroKOV_PercentualLivreMFD(std::string& texto);
std::int32_t MavroKOV_TamanhoTotalMFD(std::string& texto);
// Reads the serial number into Retorno; nothing is set on the printer.
std::int32_t MavroKOV_HabilitaDesabilitaRetornoEstendidoMFD(const std::string& naoUsado);

// ---------------------------------------------------------------- pure rules

// DDMMYY of a date read's digits (DDMMYYYY); a shorter text gives fewer.
std::string DataCurta(const std::string& ddmmaaaa);
// Characters `de` to `ate` (1-based, inclusive) of a device text; only what
// the text holds of them.
std::string Trecho(const std::string& texto, int de, int ate);
// A device's decimal digits as a whole number; false when there are none or
// the value does not fit.
bool DigitosParaInteiro(const std::string& texto, std::int64_t& valor);
// The flags byte of the fiscal state.
int ComporFlagsFiscais(bool cupom, bool totalizando, bool verao, bool diaFechado, bool cancelavel);
// ST1 and ST2 of the printer state from the values kept and the indicators.
void ComporEstadoImpressora(bool cupom, bool semPapel, bool poucoPapel, std::int32_t& st1, std::int32_t& st2);
// "74,99%" from the used share in hundredths of a percent.
std::string PercentualLivre(const std::string& utilizada);
// The nominal size in bytes of a memory with `livre` bytes and `percentual`
// hundredths of a percent free; "0" when either is zero or not a number.
std::string TamanhoNominalMFD(const std::string& livre, const std::string& percentual);

}  // namespace mavro
