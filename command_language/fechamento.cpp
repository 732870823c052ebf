// Subtotal, payment and closing of the coupon on the command-language printers.
#include "command_language/documento.h"
#include "command_language/registradores.h"
#include "command_language/transceptor.h"
#include "command_language/valor_sem_aspas.h"
#include "command_language/venda.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro {

namespace {

// ValorAcrescimo and ValorPercentual carry discounts too: only the sign in front of the value
// tells them apart. Cancelar=false marks a new adjustment, against the Cancelar=true that
// withdraws one.
std::int32_t AcresceSubtotal(bool percentual, const std::string& sinal, const std::string& valor) {
    return ExecutaComandoKOV("AcresceSubtotal", std::string(percentual ? "Cancelar=false ValorPercentual="
                                                                       : "Cancelar=false ValorAcrescimo=") +
                                                    sinal + FormataValor2Casas(valor));
}

// Only an exact "A" is a surcharge; "D", "a" and an empty tipo all become discounts.
std::string SinalSubtotal(const std::string& tipo) { return tipo == "A" ? " " : "-"; }

}  // namespace

// An empty codigo on return means the name was not resolved, and callers test for that. The two
// arguments must be different strings, since codigo is cleared before forma is read.
void ResolveCodigoMeioPagamento(const std::string& forma, std::string& codigo) {
    codigo.clear();
    if (Maiusculas(SemBrancos(forma)) == "DINHEIRO") {
        codigo = "-2";
        return;
    }
    // Codes pass through without an exchange with the printer, including the "-2" that stands for
    // cash above.
    if (forma == "-2" || VerificaNumerico(forma)) {
        codigo = forma;
        return;
    }
    // The printer gives the code as the second field of its answer; any result other than 1 leaves
    // codigo empty.
    if (ExecutaComandoKOV("LeMeioPagamento", "NomeMeioPagamento=\"" + TextoKOV(forma) + "\"") == 1)
        codigo = Estado().SegundoCampoResposta;
}

std::int32_t MavroKOV_EfetuaFormaPagamentoDescricaoForma(const std::string& forma, const std::string& valor,
                                                         const std::string& texto) {
    // valor may refer to Estado().Retorno, as it does from MavroKOV_FechaCupomResumido, so it is
    // formatted into cauda before any further call is made.
    std::string cauda = " Valor=" + FormataValor2Casas(valor);
    // The limit of 80 counts characters of the caller's text, before TextoKOV, so nothing TextoKOV
    // adds is cut in half.
    if (!texto.empty()) cauda += " TextoAdicional=\"" + TextoKOV(texto.substr(0, 80)) + "\"";
    return ExecutaComandoKOV("PagaCupom", PecaMeioPagamento(forma) + cauda);
}

std::int32_t MavroKOV_EfetuaFormaPagamento(const std::string& forma, const std::string& valor) {
    return MavroKOV_EfetuaFormaPagamentoDescricaoForma(forma, valor, "");
}

std::int32_t MavroKOV_EfetuaFormaPagamentoMFD(const std::string& forma, const std::string& valor,
                                              const std::string&, const std::string&) {
    return MavroKOV_EfetuaFormaPagamentoDescricaoForma(forma, valor, "");
}

std::int32_t MavroKOV_IniciaFechamentoCupom(const std::string& tipo, const std::string& modo,
                                            const std::string& valor) {
    // A zero adjustment counts as done and sends nothing.
    if (ValorZero(valor)) return 1;
    return AcresceSubtotal(modo == "%", SinalSubtotal(tipo), valor);
}

std::int32_t MavroKOV_AcrescimoDescontoSubtotalMFD(const std::string& tipo, const std::string& modo,
                                                   const std::string& valor) {
    // The default is the reverse of MavroKOV_IniciaFechamentoCupom: an empty modo means a
    // percentage here and an amount there.
    return AcresceSubtotal(modo != "$", SinalSubtotal(tipo), valor);
}

std::int32_t MavroKOV_IniciaFechamentoCupomMFD(const std::string& tipo, const std::string& modo,
                                               const std::string& valorAcrescimo, const std::string& valorDesconto) {
    if (tipo == "X") return ReportaComandoInexistente("IniciaFechamentoCupomMFD com Desconto e Acrescimo");
    std::int32_t r = 1;
    // "A" sends only the surcharge and "D" only the discount. Any other tipo but "X" sends both,
    // the discount only after the surcharge returned 1, and the result is that of the last command
    // sent.
    if (tipo != "D") r = AcresceSubtotal(modo == "%", "", valorAcrescimo);
    if (r == 1 && tipo != "A") r = AcresceSubtotal(modo == "%", "-", valorDesconto);
    return r;
}

std::int32_t MavroKOV_CancelaAcrescimoDescontoSubtotalMFD(const std::string&) {
    return ExecutaComandoKOV("AcresceSubtotal", "Cancelar=true");
}

// The closing goes out even after a refused surcharge or payment: only its
// own result counts.
std::int32_t MavroKOV_FechaCupom(const std::string& forma, const std::string& tipo, const std::string& modo,
                                 const std::string& valorAcrescimoDesconto, const std::string& valorPago,
                                 const std::string& mensagem) {
    MavroKOV_IniciaFechamentoCupom(tipo, modo, valorAcrescimoDesconto);
    // An empty forma sends no payment.
    if (!forma.empty()) MavroKOV_EfetuaFormaPagamento(forma, valorPago);
    return FechaDocumento(true, mensagem);
}

std::int32_t MavroKOV_FechaCupomResumido(const std::string& forma, const std::string& mensagem) {
    std::int32_t r = MavroKOV_SubTotal();
    if (r != 1) return r;
    // MavroKOV_SubTotal has just left the subtotal in Estado().Retorno, so the payment covers
    // exactly that. Unlike MavroKOV_FechaCupom, a failed step here stops the closing.
    r = MavroKOV_EfetuaFormaPagamento(forma, Estado().Retorno);
    if (r != 1) return r;
    return FechaDocumento(true, mensagem);
}

std::int32_t MavroKOV_CupomAdicionalMFD() {
    std::int32_t r = ExecutaComandoKOV("ImprimeCupomAdicional", "");
    if (r == 1) FinalizaDocumento();
    return r;
}

std::int32_t MavroKOV_CancelaCupom() {
    std::int32_t r = ExecutaComandoKOV("CancelaCupom", "");
    if (r == 1) FinalizaDocumento();
    return r;
}

std::int32_t MavroKOV_EstornoFormasPagamento(const std::string& origem, const std::string& destino,
                                             const std::string& valor) {
    // valor goes out as received, without quotes or FormataValor2Casas, so it is checked before
    // anything is sent.
    if (!ValorSemAspasAceito(valor)) return RecusaParametro();
    std::string codigoOrigem, codigoDestino;
    ResolveCodigoMeioPagamento(origem, codigoOrigem);
    // Both codes must be known before the reversal is sent. From "Dinheiro" to "3" the command
    // carries origin -2 and destination 3.
    if (codigoOrigem.empty()) return 0;
    ResolveCodigoMeioPagamento(destino, codigoDestino);
    if (codigoDestino.empty()) return 0;
    // A programmed code read back from the printer travels unquoted as well.
    if (!ValoresSemAspasAceitos(codigoOrigem, codigoDestino)) return RecusaParametro();
    std::int32_t r = ExecutaComandoKOV("EstornaMeioPagamento", "CodMeioPagamentoOrigem=" + codigoOrigem +
                                                                  " CodMeioPagamentoDestino=" + codigoDestino +
                                                                  " Valor=" + valor);
    if (r == 1) FinalizaDocumento();
    return r;
}

// The result lands in the shared Estado().Retorno, where MavroKOV_FechaCupomResumido picks it up.
std::int32_t MavroKOV_SubTotal() { return LeRegistrador(Estado().Retorno, 100); }

}  // namespace mavro
