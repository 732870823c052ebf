// The command-language members of the device queries and the table readers.
// The members take their outputs as arguments; the frame's member fills
// Retorno (and Retorno2) instead of a host buffer, so each is registered
// through one of the small adapters below.
#pragma once

#include <cstdint>
#include <string>

#include "command_language/consultas.h"
#include "command_language/exportacoes_kov.h"
#include "command_language/listas.h"
#include "frame/despacho.h"
#include "frame/estado.h"
#include "frame/linhas_exportacao.h"

namespace mavro::membros {

// The export is a template argument, so each one yields its own function without parameters, which
// can be registered like any other. Retorno is passed by reference and not filled afterwards: what
// the export leaves in it on failure, whether "" or the entries read so far, is what the host
// finds there.
template <std::int32_t (*F)(std::string&)>
std::int32_t NoRetorno() {
    return F(Estado().Retorno);
}
// The order of the export's two outputs decides where they land, the first in Retorno and the
// second in Retorno2; swapping its parameters would compile and exchange the results.
template <std::int32_t (*F)(std::string&, std::string&)>
std::int32_t NosRetornos() {
    return F(Estado().Retorno, Estado().Retorno2);
}
// For exports that take one text from the host and deliver one; only the input stays a parameter
// of the member.
template <std::int32_t (*F)(const std::string&, std::string&)>
std::int32_t ComRetorno(const std::string& entrada) {
    return F(entrada, Estado().Retorno);
}
// Make and model in Retorno and Retorno2, the type in the export's own text.
inline std::int32_t MarcaModeloTipo(std::string& tipo) {
    return MavroKOV_MarcaModeloTipoImpressoraMFD(Estado().Retorno, Estado().Retorno2, tipo);
}

}  // namespace mavro::membros

namespace mavro::quadro {

// Both names are pasted from one, so the member Mavro_X always leads to MavroKOV_X. The extra
// arguments are accepted and ignored, which lets the shared list macros below, whose entries may
// carry more than a name, use it as it is. The semicolon is part of the expansion, so the uses
// have none.
#define MV_KOV_NO_RETORNO(nome, ...) \
    MAVRO_MEMBRO(Mavro_##nome, KOV, ::mavro::membros::NoRetorno<&::mavro::MavroKOV_##nome>);
#define MV_KOV_COM_RETORNO(nome) \
    MAVRO_MEMBRO(Mavro_##nome, KOV, ::mavro::membros::ComRetorno<&::mavro::MavroKOV_##nome>);
#define MV_KOV_NOS_RETORNOS(nome) \
    MAVRO_MEMBRO(Mavro_##nome, KOV, ::mavro::membros::NosRetornos<&::mavro::MavroKOV_##nome>);
// Registers the export with its own parameters and result, without an adapter.
#define MV_KOV(nome) MAVRO_MEMBRO(Mavro_##nome, KOV, ::mavro::MavroKOV_##nome);

// Device queries.
MAVRO_REGISTRADORES_KOV(MV_KOV_NO_RETORNO)
MAVRO_LEITURAS_DIRETAS_KOV(MV_KOV_NO_RETORNO)
MV_KOV_NO_RETORNO(NumeroSerie)
MV_KOV_NO_RETORNO(DataMovimentoUltimaReducaoMFD)
MV_KOV_NO_RETORNO(DataHoraUltimoDocumentoMFD)
MV_KOV_NO_RETORNO(DataMovimento)
MV_KOV_NO_RETORNO(GrandeTotalUltimaReducaoMFD)
MV_KOV_NO_RETORNO(TotalIcmsCupom)
MV_KOV_NO_RETORNO(VerificaModoOperacao)
MV_KOV_NO_RETORNO(VerificaTruncamento)
MV_KOV_NO_RETORNO(VerificaSensorPoucoPapelMFD)
MV_KOV_NO_RETORNO(FlagsFiscaisStr)
MV_KOV_NO_RETORNO(VerificaEstadoGavetaStr)
MV_KOV_NO_RETORNO(VerificaTipoImpressoraStr)
MV_KOV_NO_RETORNO(PercentualLivreMFD)
MV_KOV_NO_RETORNO(TamanhoTotalMFD)
MV_KOV_COM_RETORNO(LeNomeRelatorioGerencial)
MV_KOV_COM_RETORNO(ValorFormaPagamento)
MV_KOV_NOS_RETORNOS(CNPJ_IE)
MV_KOV_NOS_RETORNOS(DataHoraImpressora)
MAVRO_MEMBRO(Mavro_MarcaModeloTipoImpressoraMFD, KOV, ::mavro::membros::MarcaModeloTipo);
// From here to the table readers no adapter stands between: nothing is routed to Retorno on the
// export's behalf.
MV_KOV(SubTotalComprovanteNaoFiscalMFD)
MV_KOV(LeIndicadores)
MV_KOV(VerificaZPendente)
MV_KOV(FlagsFiscais)
MV_KOV(VerificaEstadoImpressora)
MV_KOV(VerificaEstadoGaveta)
MV_KOV(VerificaImpressoraLigada)
MV_KOV(VerificaTipoImpressora)
MV_KOV(HabilitaDesabilitaRetornoEstendidoMFD)

// Table readers.
MV_KOV_NO_RETORNO(RetornoAliquotas)
MV_KOV_NO_RETORNO(VerificaAliquotasIss)
MV_KOV_NO_RETORNO(VerificaIndiceAliquotasIss)
MV_KOV_NO_RETORNO(VerificaAliquotasICMS)
MV_KOV_NO_RETORNO(VerificaIndiceAliquotasICMS)
MV_KOV_NO_RETORNO(VerificaFormasPagamento)
MV_KOV_NO_RETORNO(VerificaFormasPagamentoMFD)
MV_KOV_NO_RETORNO(VerificaTotalizadoresParciais)
MV_KOV_NO_RETORNO(VerificaTotalizadoresParciaisMFD)
MV_KOV_NO_RETORNO(VerificaDepartamentos)
MV_KOV_NO_RETORNO(ContadoresTotalizadoresNaoFiscais)
MV_KOV_NO_RETORNO(VerificaTotalizadoresNaoFiscais)
MV_KOV_NO_RETORNO(VerificaTotalizadoresNaoFiscaisMFD)
MV_KOV_NO_RETORNO(VerificaRecebimentoNaoFiscal)
MV_KOV_NO_RETORNO(VerificaRecebimentoNaoFiscalMFD)
MV_KOV_NO_RETORNO(VerificaRelatorioGerencialMFD)
MV_KOV_NO_RETORNO(DadosUltimaReducao)
MV_KOV_NO_RETORNO(DadosUltimaReducaoMFD)
MV_KOV_COM_RETORNO(ValorTotalizadorNaoFiscal)

#undef MV_KOV_NO_RETORNO
#undef MV_KOV_COM_RETORNO
#undef MV_KOV_NOS_RETORNOS
#undef MV_KOV

}  // namespace mavro::quadro
