// The binary-frame family's members of the dispatching exports. The working
// members send commands; every other export this family serves reports
// "Comando Inexistente para este modelo:" with its member's name, sends
// nothing and ignores its arguments.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "frame/despacho.h"
#include "frame/estado.h"
#include "frame/linhas_exportacao.h"
#include "legacy/binary_frame/operacoes.h"

namespace mavro::binario {

// The C type the host passes for each kind of argument.
template <class K>
struct DoHospede;
// The primary template has no definition, so a row that uses a kind without a specialisation here
// fails to compile instead of getting a wrong type.
template <>
struct DoHospede<quadro::Texto> {
    using tipo = const char*;
};
// An ignored text still has its pointer type: the list describes what the host passes, not what
// the member uses.
template <>
struct DoHospede<quadro::TextoIgnorado> {
    using tipo = const char*;
};
template <>
struct DoHospede<quadro::Int> {
    using tipo = std::int32_t;
};
// Same host type as Int. The kinds stay separate types so that the frame's ArgumentosMembro can
// tell them apart.
template <>
struct DoHospede<quadro::Ignorado> {
    using tipo = std::int32_t;
};
// The host passes the address of its integer, so the type is a pointer, unlike Int.
template <>
struct DoHospede<quadro::IntOut> {
    using tipo = std::int32_t*;
};
template <>
struct DoHospede<quadro::Buffer> {
    using tipo = char*;
};
// Same host type as Buffer; the difference between the two kinds lies with the frame, not in this
// mapping.
template <>
struct DoHospede<quadro::BufferProprio> {
    using tipo = char*;
};

// What the frame hands a member of a row, as a tuple type.
template <class... K>
auto TuplaDoMembro(quadro::Lista<K...> l)
    -> decltype(quadro::ArgumentosMembro(l, std::declval<std::string&>(),
                                         std::declval<typename DoHospede<K>::tipo>()...));
// Nothing runs here. The empty list value lets the compiler deduce the kinds K, and decltype then
// asks what ArgumentosMembro would return for them. For Lista<Texto, IntOut> the question is put
// with a std::string&, a const char* and a std::int32_t*. The answer follows the frame, so a
// change to ArgumentosMembro changes these members' parameters without an edit here.
template <class Linha>
using ArgumentosDoMembro = decltype(TuplaDoMembro(typename Linha::Argumentos{}));

// A member that reports its name as a missing command, whatever it receives.
template <class Nome, class Tupla>
struct Inexistente;
// Unpacks the tuple so that Reporta takes exactly the parameters the frame hands a member of that
// row. It matches a plain std::tuple only; with another result type from ArgumentosMembro the
// undefined primary is chosen and compilation stops.
template <class Nome, class... A>
struct Inexistente<Nome, std::tuple<A...>> {
    // The parameters are unnamed, so this function neither reads nor writes through them: a buffer
    // or integer pointer that gets here is left as it was. The returned code is whatever
    // ReportaComandoInexistente gives.
    static std::int32_t Reporta(A...) { return ReportaComandoInexistente(Nome::texto); }
};

}  // namespace mavro::binario

// The member of Mavro_<operacao> that reports `nome`.
#define MAVROR7_INEXISTENTE_COMO(operacao, nome)                                                   \
    struct NomeMAVROR7_##operacao {                                                                \
        static constexpr const char* texto = nome;                                                 \
    };                                                                                             \
    MAVRO_MEMBRO(Mavro_##operacao, Binario,                                                        \
                 (::mavro::binario::Inexistente<NomeMAVROR7_##operacao,                            \
                                                ::mavro::binario::ArgumentosDoMembro<              \
                                                    Linha_Mavro_##operacao>>::Reporta))
// The member MAVROR7_<operacao> of Mavro_<operacao>, reporting its own name.
#define MAVROR7_INEXISTENTE(operacao) MAVROR7_INEXISTENTE_COMO(operacao, " MAVROR7_" #operacao)

namespace mavro::quadro {

// Working members are named from the global namespace, so lookup does not depend on names declared
// in quadro. Each one must accept the arguments the frame builds for its export's row.
MAVRO_MEMBRO(Mavro_AbreCupom, Binario, ::mavro::MAVROR7_AbreCupom);
MAVRO_MEMBRO(Mavro_VendeItem, Binario, ::mavro::MAVROR7_VendeItem);
MAVRO_MEMBRO(Mavro_CancelaItemGenerico, Binario, ::mavro::MAVROR7_CancelaItemGenerico);
MAVRO_MEMBRO(Mavro_CancelaCupom, Binario, ::mavro::MAVROR7_CancelaCupom);
MAVRO_MEMBRO(Mavro_FechaCupom, Binario, ::mavro::MAVROR7_FechaCupom);
MAVRO_MEMBRO(Mavro_FechaRelatorioGerencial, Binario, ::mavro::MAVROR7_FechaRelatorioGerencial);
MAVRO_MEMBRO(Mavro_RelatorioGerencial, Binario, ::mavro::MAVROR7_RelatorioGerencial);
MAVRO_MEMBRO(Mavro_UsaComprovanteNaoFiscalVinculado, Binario, ::mavro::MAVROR7_UsaComprovanteNaoFiscalVinculado);
// The plain and MFD exports have separate members; a change to one binding does not carry over to
// the other.
MAVRO_MEMBRO(Mavro_UsaRelatorioGerencialMFD, Binario, ::mavro::MAVROR7_UsaRelatorioGerencialMFD);
MAVRO_MEMBRO(Mavro_EfetuaFormaPagamento, Binario, ::mavro::MAVROR7_EfetuaFormaPagamento);
MAVRO_MEMBRO(Mavro_LeituraX, Binario, ::mavro::MAVROR7_LeituraX);
MAVRO_MEMBRO(Mavro_ReducaoZ, Binario, ::mavro::MAVROR7_ReducaoZ);
MAVRO_MEMBRO(Mavro_AbreComprovanteNaoFiscalVinculado, Binario, ::mavro::MAVROR7_AbreComprovanteNaoFiscalVinculado);
MAVRO_MEMBRO(Mavro_AbreComprovanteNaoFiscalVinculadoMFD, Binario,
             ::mavro::MAVROR7_AbreComprovanteNaoFiscalVinculadoMFD);
MAVRO_MEMBRO(Mavro_AcionaGaveta, Binario, ::mavro::MAVROR7_AcionaGaveta);
MAVRO_MEMBRO(Mavro_AbreRelatorioGerencial, Binario, ::mavro::MAVROR7_AbreRelatorioGerencial);
MAVRO_MEMBRO(Mavro_AbreRelatorioGerencialMFD, Binario, ::mavro::MAVROR7_AbreRelatorioGerencialMFD);

// Members whose reported name is not their export's operation.
MAVROR7_INEXISTENTE_COMO(CNPJ_IE, " MAVROR7_CGC_IE");
// The trailing space is part of the reported text, as in the next two lines. MAVROR7_INEXISTENTE
// could not produce it, since it builds the name from the operation alone.
MAVROR7_INEXISTENTE_COMO(AcrescimoDescontoItemMFD, " MAVROR7_AcrescimoDescontoItemMFD ");
MAVROR7_INEXISTENTE_COMO(NomeiaRelatorioGerencialMFD, " MAVROR7_NomeiaRelatorioGerencialMFD ");
MAVROR7_INEXISTENTE_COMO(ContadorRelatoriosGerenciaisMFD, " MAVROR7_ContadorRelatoriosGerenciaisMFD ");
// Here and in the next three lines the reported name ends in MFD although the export's does not;
// the shorter macro would drop that suffix from the message.
MAVROR7_INEXISTENTE_COMO(LeituraMemoriaFiscalData, " MAVROR7_LeituraMemoriaFiscalDataMFD");
MAVROR7_INEXISTENTE_COMO(LeituraMemoriaFiscalReducao, " MAVROR7_LeituraMemoriaFiscalReducaoMFD");
MAVROR7_INEXISTENTE_COMO(LeituraMemoriaFiscalSerialData, " MAVROR7_LeituraMemoriaFiscalSerialDataMFD");
MAVROR7_INEXISTENTE_COMO(LeituraMemoriaFiscalSerialReducao, " MAVROR7_LeituraMemoriaFiscalSerialReducaoMFD");

// Members that report their own name.
MAVROR7_INEXISTENTE(AlteraSimboloMoeda);
// Expands to a struct NomeMAVROR7_ProgramaHorarioVerao whose text is "
// MAVROR7_ProgramaHorarioVerao", bound to Mavro_ProgramaHorarioVerao. The leading space parts the
// name from the colon that ends the message. Repeating an operation would define its struct twice
// and not compile.
MAVROR7_INEXISTENTE(ProgramaHorarioVerao);
MAVROR7_INEXISTENTE(NomeiaDepartamento);
MAVROR7_INEXISTENTE(NomeiaTotalizadorNaoSujeitoIcms);
MAVROR7_INEXISTENTE(ProgramaArredondamento);
MAVROR7_INEXISTENTE(ProgramaTruncamento);
MAVROR7_INEXISTENTE(EspacoEntreLinhas);
MAVROR7_INEXISTENTE(VendeItemDepartamento);
MAVROR7_INEXISTENTE(CancelaItemAnterior);
MAVROR7_INEXISTENTE(FechaCupomResumido);
MAVROR7_INEXISTENTE(ResetaImpressora);
MAVROR7_INEXISTENTE(IniciaFechamentoCupom);
MAVROR7_INEXISTENTE(EfetuaFormaPagamentoDescricaoForma);
MAVROR7_INEXISTENTE(EstornoFormasPagamento);
MAVROR7_INEXISTENTE(AumentaDescricaoItem);
MAVROR7_INEXISTENTE(RecebimentoNaoFiscal);
// Opening and using the linked receipt have working members above, but this closing export sends
// nothing to the printer.
MAVROR7_INEXISTENTE(FechaComprovanteNaoFiscalVinculado);
MAVROR7_INEXISTENTE(Suprimento);
MAVROR7_INEXISTENTE(NumeroSerie);
MAVROR7_INEXISTENTE(SubTotal);
MAVROR7_INEXISTENTE(NumeroCupom);
MAVROR7_INEXISTENTE(LeituraXSerial);
MAVROR7_INEXISTENTE(VersaoFirmware);
MAVROR7_INEXISTENTE(GrandeTotal);
MAVROR7_INEXISTENTE(Cancelamentos);
MAVROR7_INEXISTENTE(Descontos);
MAVROR7_INEXISTENTE(NumeroOperacoesNaoFiscais);
MAVROR7_INEXISTENTE(NumeroCuponsCancelados);
MAVROR7_INEXISTENTE(NumeroIntervencoes);
MAVROR7_INEXISTENTE(NumeroReducoes);
MAVROR7_INEXISTENTE(NumeroSubstituicoesProprietario);
MAVROR7_INEXISTENTE(UltimoItemVendido);
MAVROR7_INEXISTENTE(ClicheProprietario);
MAVROR7_INEXISTENTE(NumeroCaixa);
MAVROR7_INEXISTENTE(NumeroLoja);
MAVROR7_INEXISTENTE(SimboloMoeda);
MAVROR7_INEXISTENTE(MinutosLigada);
MAVROR7_INEXISTENTE(MinutosImprimindo);
MAVROR7_INEXISTENTE(VerificaModoOperacao);
MAVROR7_INEXISTENTE(FlagsFiscais);
MAVROR7_INEXISTENTE(ValorPagoUltimoCupom);
MAVROR7_INEXISTENTE(DataHoraImpressora);
MAVROR7_INEXISTENTE(ContadoresTotalizadoresNaoFiscais);
MAVROR7_INEXISTENTE(VerificaTotalizadoresNaoFiscais);
MAVROR7_INEXISTENTE(DataHoraReducao);
MAVROR7_INEXISTENTE(DataMovimento);
MAVROR7_INEXISTENTE(VerificaTruncamento);
MAVROR7_INEXISTENTE(Acrescimos);
MAVROR7_INEXISTENTE(VerificaAliquotasIss);
MAVROR7_INEXISTENTE(VerificaRecebimentoNaoFiscal);
MAVROR7_INEXISTENTE(VerificaDepartamentos);
MAVROR7_INEXISTENTE(VerificaTipoImpressora);
MAVROR7_INEXISTENTE(VerificaTotalizadoresParciais);
MAVROR7_INEXISTENTE(RetornoAliquotas);
MAVROR7_INEXISTENTE(DadosUltimaReducao);
MAVROR7_INEXISTENTE(VerificaIndiceAliquotasIss);
MAVROR7_INEXISTENTE(ValorFormaPagamento);
MAVROR7_INEXISTENTE(ValorTotalizadorNaoFiscal);
MAVROR7_INEXISTENTE(Autenticacao);
MAVROR7_INEXISTENTE(ProgramaCaracterAutenticacao);
MAVROR7_INEXISTENTE(VerificaEstadoGaveta);
MAVROR7_INEXISTENTE(ProgramaMoedaSingular);
MAVROR7_INEXISTENTE(ProgramaMoedaPlural);
MAVROR7_INEXISTENTE(CancelaImpressaoCheque);
MAVROR7_INEXISTENTE(VerificaStatusCheque);
MAVROR7_INEXISTENTE(ImprimeCheque);
MAVROR7_INEXISTENTE(IncluiCidadeFavorecido);
MAVROR7_INEXISTENTE(ImprimeCopiaCheque);
// The member bound here closes no port itself; it just reports the name.
MAVROR7_INEXISTENTE(FechaPortaSerial);
MAVROR7_INEXISTENTE(MapaResumo);
MAVROR7_INEXISTENTE(AberturaDoDia);
MAVROR7_INEXISTENTE(FechamentoDoDia);
MAVROR7_INEXISTENTE(ImprimeConfiguracoesImpressora);
MAVROR7_INEXISTENTE(ImprimeDepartamentos);
MAVROR7_INEXISTENTE(RelatorioTipo60Analitico);
MAVROR7_INEXISTENTE(RelatorioTipo60Mestre);
// The result is that of the report, not of a probe, so it tells nothing about whether the printer
// is on.
MAVROR7_INEXISTENTE(VerificaImpressoraLigada);
MAVROR7_INEXISTENTE(DadosSintegra);
MAVROR7_INEXISTENTE(AbreCupomMFD);
MAVROR7_INEXISTENTE(ProgramaFormaPagamentoMFD);
// EfetuaFormaPagamento has a working member, but this MFD variant is not routed to it: the call
// does not fall back to the plain command.
MAVROR7_INEXISTENTE(EfetuaFormaPagamentoMFD);
MAVROR7_INEXISTENTE(CupomAdicionalMFD);
MAVROR7_INEXISTENTE(AutenticacaoMFD);
MAVROR7_INEXISTENTE(ReimpressaoNaoFiscalVinculadoMFD);
MAVROR7_INEXISTENTE(AbreRecebimentoNaoFiscalMFD);
MAVROR7_INEXISTENTE(EfetuaRecebimentoNaoFiscalMFD);
MAVROR7_INEXISTENTE(IniciaFechamentoCupomMFD);
MAVROR7_INEXISTENTE(IniciaFechamentoRecebimentoNaoFiscalMFD);
MAVROR7_INEXISTENTE(FechaRecebimentoNaoFiscalMFD);
MAVROR7_INEXISTENTE(CancelaRecebimentoNaoFiscalMFD);
MAVROR7_INEXISTENTE(SegundaViaNaoFiscalVinculadoMFD);
MAVROR7_INEXISTENTE(EstornoNaoFiscalVinculadoMFD);
MAVROR7_INEXISTENTE(CNPJMFD);
MAVROR7_INEXISTENTE(InscricaoEstadualMFD);
MAVROR7_INEXISTENTE(InscricaoMunicipalMFD);
MAVROR7_INEXISTENTE(TempoOperacionalMFD);
MAVROR7_INEXISTENTE(MinutosEmitindoDocumentosFiscaisMFD);
MAVROR7_INEXISTENTE(VerificaRelatorioGerencialMFD);
MAVROR7_INEXISTENTE(ContadorComprovantesCreditoMFD);
MAVROR7_INEXISTENTE(ContadorOperacoesNaoFiscaisCanceladasMFD);
MAVROR7_INEXISTENTE(ContadorCupomFiscalMFD);
MAVROR7_INEXISTENTE(ContadorFitaDetalheMFD);
MAVROR7_INEXISTENTE(ComprovantesNaoFiscaisNaoEmitidosMFD);
MAVROR7_INEXISTENTE(NumeroSerieMemoriaMFD);
MAVROR7_INEXISTENTE(MarcaModeloTipoImpressoraMFD);
MAVROR7_INEXISTENTE(ReducoesRestantesMFD);
MAVROR7_INEXISTENTE(VerificaTotalizadoresParciaisMFD);
MAVROR7_INEXISTENTE(LeituraCheque);
MAVROR7_INEXISTENTE(ImprimeChequeMFD);
MAVROR7_INEXISTENTE(HabilitaDesabilitaRetornoEstendidoMFD);
MAVROR7_INEXISTENTE(CancelaAcrescimoDescontoItemMFD);
MAVROR7_INEXISTENTE(TotalLivreMFD);
MAVROR7_INEXISTENTE(TamanhoTotalMFD);
MAVROR7_INEXISTENTE(AcrescimoDescontoSubtotalRecebimentoMFD);
MAVROR7_INEXISTENTE(AcrescimoDescontoSubtotalMFD);
MAVROR7_INEXISTENTE(CancelaAcrescimoDescontoSubtotalMFD);
MAVROR7_INEXISTENTE(CancelaAcrescimoDescontoSubtotalRecebimentoMFD);
MAVROR7_INEXISTENTE(PercentualLivreMFD);
MAVROR7_INEXISTENTE(DataHoraUltimoDocumentoMFD);
MAVROR7_INEXISTENTE(RegistrosTipo60);
// A further operation goes above the #undef lines that follow, and needs its Linha_Mavro_ row
// declared first, because the parameter list is taken from that row.
MAVROR7_INEXISTENTE(SubTotalComprovanteNaoFiscalMFD);

}  // namespace mavro::quadro

#undef MAVROR7_INEXISTENTE
#undef MAVROR7_INEXISTENTE_COMO
