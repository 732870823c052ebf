// Every export of the coupon, payment, non-fiscal document, programming,
// cheque, authentication and barcode tables has its command-language member:
// called as a host calls it on each command-language model, none answers
// "Nao Implementado" but the three the cheque model names and never runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>

#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/status.h"

namespace {

// One macro list expands into a table that pairs each export's name with a closure calling it, the
// arguments being chosen from the export's own signature by templates. The test configures three
// models in turn, walks the table in list order and judges each call by the status message it
// leaves. All calls for a model share one loaded library, and only the last error is cleared
// between them, so other state left by one export reaches the next. An export joins the check by
// being added to the list.
#define MV_EXPORTACOES_KOV(X)                                                                                      \
    X(Mavro_IdentificaConsumidor) X(Mavro_VendeItem) X(Mavro_VendeItemDepartamento)                                \
    X(Mavro_AcrescimoDescontoItemMFD) X(Mavro_CancelaAcrescimoDescontoItemMFD) X(Mavro_CancelaItemAnterior)        \
    X(Mavro_CancelaItemGenerico) X(Mavro_AumentaDescricaoItem) X(Mavro_FechaCupomResumido) X(Mavro_FechaCupom)     \
    X(Mavro_IniciaFechamentoCupom) X(Mavro_IniciaFechamentoCupomMFD) X(Mavro_AcrescimoDescontoSubtotalMFD)         \
    X(Mavro_CancelaAcrescimoDescontoSubtotalMFD) X(Mavro_EfetuaFormaPagamento)                                     \
    X(Mavro_EfetuaFormaPagamentoDescricaoForma) X(Mavro_EfetuaFormaPagamentoMFD) X(Mavro_CupomAdicionalMFD)        \
    X(Mavro_CancelaCupom) X(Mavro_EstornoFormasPagamento) X(Mavro_AberturaDoDia)                                   \
    X(Mavro_AbreComprovanteNaoFiscalVinculado) X(Mavro_UsaComprovanteNaoFiscalVinculado)                          \
    X(Mavro_FechaComprovanteNaoFiscalVinculado) X(Mavro_Suprimento) X(Mavro_Sangria) X(Mavro_RecebimentoNaoFiscal) \
    X(Mavro_EfetuaRecebimentoNaoFiscalMFD) X(Mavro_AbreRecebimentoNaoFiscalMFD)                                    \
    X(Mavro_AcrescimoDescontoSubtotalRecebimentoMFD) X(Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD)              \
    X(Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD) X(Mavro_FechaRecebimentoNaoFiscalMFD)                  \
    X(Mavro_CancelaRecebimentoNaoFiscalMFD) X(Mavro_EstornoNaoFiscalVinculadoMFD)                                  \
    X(Mavro_ReimpressaoNaoFiscalVinculadoMFD) X(Mavro_SegundaViaNaoFiscalVinculadoMFD)                             \
    X(Mavro_AbreComprovanteNaoFiscalVinculadoMFD) X(Mavro_AcrescimoItemNaoFiscalMFD)                               \
    X(Mavro_CancelaAcrescimoNaoFiscalMFD) X(Mavro_CancelaItemNaoFiscalMFD) X(Mavro_AcionaGuilhotinaMFD)            \
    X(Mavro_ProgramaMoedaPlural) X(Mavro_ProgramaMoedaSingular) X(Mavro_AcionaGaveta)                              \
    X(Mavro_ImprimeConfiguracoesImpressora) X(Mavro_ImprimeDepartamentos) X(Mavro_UsaRelatorioGerencialMFD)        \
    X(Mavro_AbreRelatorioGerencialMFD) X(Mavro_AlteraSimboloMoeda) X(Mavro_ProgramaAliquota)                       \
    X(Mavro_ProgramaHorarioVerao) X(Mavro_ProgramaTruncamento) X(Mavro_NomeiaDepartamento)                         \
    X(Mavro_NomeiaTotalizadorNaoSujeitoIcms) X(Mavro_EspacoEntreLinhas) X(Mavro_ResetaImpressora)                  \
    X(Mavro_NomeiaRelatorioGerencialMFD) X(Mavro_ProgramaFormaPagamentoMFD) X(Mavro_ProgramaArredondamento)        \
    X(Mavro_AtivaDesativaVendaUmaLinhaMFD) X(Mavro_ImprimeCheque) X(Mavro_ImprimeChequeMFD) X(Mavro_LeituraCheque) \
    X(Mavro_CancelaImpressaoCheque) X(Mavro_VerificaStatusCheque) X(Mavro_IncluiCidadeFavorecido)                  \
    X(Mavro_ImprimeCopiaCheque) X(Mavro_ProgramaCaracterAutenticacao) X(Mavro_AutenticacaoMFD)                     \
    X(Mavro_Autenticacao) X(Mavro_CodigoBarrasCODABARMFD) X(Mavro_CodigoBarrasCODE128MFD)                          \
    X(Mavro_CodigoBarrasCODE39MFD) X(Mavro_CodigoBarrasCODE93MFD) X(Mavro_CodigoBarrasEAN13MFD)                    \
    X(Mavro_CodigoBarrasEAN8MFD) X(Mavro_CodigoBarrasISBNMFD) X(Mavro_CodigoBarrasITFMFD)                          \
    X(Mavro_CodigoBarrasMSIMFD) X(Mavro_CodigoBarrasPLESSEYMFD) X(Mavro_CodigoBarrasUPCAMFD)                       \
    X(Mavro_CodigoBarrasUPCEMFD) X(Mavro_ConfiguraCodigoBarrasMFD)

// A plain value of each kind of host argument.
char g_buffer[8192];
// Every int32_t* argument points here, so an export with several output integers writes them all
// to the same place. The test reads nothing back from it.
int32_t g_inteiro;
// Declared without a body, so an export whose signature has an argument type with no
// specialization below fails to link instead of being called with a made-up value.
template <class A>
A Padrao();
// A single digit, so the value reads equally as text and as the number 1.
template <>
const char* Padrao<const char*>() { return "1"; }
template <>
int32_t Padrao<int32_t>() { return 1; }
template <>
int32_t* Padrao<int32_t*>() { return &g_inteiro; }
// Two char* arguments of one call receive the same address, and whatever an export writes must fit
// the 8192 bytes.
template <>
char* Padrao<char*>() { return g_buffer; }

// A... is deduced from the parameter list of the function pointer, so no signature is repeated
// here. An export taking (const char*, int32_t) is called as f("1", 1), and one without parameters
// as f().
template <class... A>
int32_t ChamaComPadroes(int32_t(MAVRO_CALL* f)(A...)) {
    return f(Padrao<A>()...);
}

struct Exportacao {
    const char* nome;
    std::function<int32_t()> chama;
};
// #n turns the name into the text used in traces and in the exception set, while &::n takes the
// function itself. Both come from one token, so a name that mavro.h does not declare stops the
// build.
#define MV_EXPORTACAO(n) {#n, [] { return ChamaComPadroes(&::n); }},
const Exportacao kExportacoes[] = {MV_EXPORTACOES_KOV(MV_EXPORTACAO)};
#undef MV_EXPORTACAO

using MembrosKOV = suporte::CenarioKOV;

TEST_F(MembrosKOV, NenhumaExportacaoSemMembro) {
    // Named by the cheque model's operations and not built.
    const std::set<std::string> naoConstruidas = {"Mavro_CancelaImpressaoCheque", "Mavro_ImprimeCopiaCheque",
                                                  "Mavro_ProgramaCaracterAutenticacao"};
    for (const char* modelo : {"MAVRO_KOV", "MAVRO_TR4100KV", "MAVRO_R7"}) {
        // The three exempt names count on this model only; on the other two even they must have a
        // member.
        const bool cheque = std::string(modelo) == "MAVRO_TR4100KV";
        Carrega({{"Sistema", "ModeloImp", modelo}});
        for (const Exportacao& e : kExportacoes) {
            SCOPED_TRACE(std::string(modelo) + " " + e.nome);
            // Without this, a call that sets no error would be judged by the message of the export
            // called before it.
            mavro::LimpaUltimoErro();
            // The result is dropped on purpose: a call may fail for its arguments or its printer
            // and still pass, since only the message tells whether a member exists.
            e.chama();
            const std::string mensagem = suporte::StatusImpressora().second;
            // rfind with position 0 matches at the start only, so text may follow the words but
            // not come before them.
            const bool naoImplementado = mensagem.rfind("Nao Implementado", 0) == 0;
            // The equality works both ways: the three names must answer "Nao Implementado" on the
            // cheque model, so building one of them fails here until its name leaves the set.
            EXPECT_EQ(naoImplementado, cheque && naoConstruidas.count(e.nome) > 0) << mensagem;
        }
        mavro::FinalizaBiblioteca();
    }
}

}  // namespace
