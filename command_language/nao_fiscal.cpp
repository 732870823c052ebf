// Non-fiscal documents of the command-language printers.
#include "command_language/nao_fiscal.h"

#include "command_language/consultas.h"
#include "command_language/documento.h"
#include "command_language/leituras.h"
#include "command_language/transceptor.h"
#include "command_language/valor_sem_aspas.h"
#include "command_language/venda.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro {

namespace {

// Empty `parametros` opens the document with no consumer data; the step-by-step receipt passes the
// consumer's fields through here instead.
std::int32_t AbreCupomNaoFiscal(const std::string& parametros) {
    return ExecutaComandoKOV("AbreCupomNaoFiscal", parametros);
}

// The code goes out without quotes, so members that take it from the host check it with
// ValorSemAspasAceito first. The cash movements take theirs from the configuration.
std::int32_t EmiteItemNaoFiscal(const std::string& codigo, const std::string& valor) {
    return ExecutaComandoKOV("EmiteItemNaoFiscal", ParametrosItemNaoFiscal(codigo, valor));
}

// The text travels through ParametroAspas, which is why its callers do no unquoted-value check of
// their own.
std::int32_t ImprimeTextoLivre(const std::string& texto) {
    return ExecutaComandoKOV("ImprimeTexto", ParametroAspas("TextoLivre", texto));
}

// A command that ends a document of its own: the feed and cut follow a success.
std::int32_t EmiteEFinaliza(const std::string& comando) {
    std::int32_t r = ExecutaComandoKOV(comando, "");
    if (r == 1) FinalizaDocumento();
    return r;
}

}  // namespace

// ---------------------------------------------------------------- first failure

void IniciaPrimeiroErro() {
    // Has to run before the first step of each multi-command operation. The kept failure lives in
    // the shared state, so one left by an earlier operation would otherwise be returned as this
    // one's.
    EstadoUltimoComando& e = Estado();
    e.MensagemErroSalva.clear();
    e.CodigoErroSalvo = 0;
    e.ErroSalvo = false;
}

void RegistraPrimeiroErro(std::int32_t resultado) {
    EstadoUltimoComando& e = Estado();
    // The flag, not the saved code, tells whether a failure is already kept, so a failure whose
    // code is 0 still holds its place. With results 1, 0, 0 the second step is kept and the third
    // ignored.
    if (resultado == 1 || e.ErroSalvo) return;
    e.MensagemErroSalva = e.MensagemErro;
    e.CodigoErroSalvo = e.CodigoErro;
    e.ErroSalvo = true;
}

std::int32_t ResultadoPrimeiroErro(std::int32_t resultado) {
    EstadoUltimoComando& e = Estado();
    if (!e.ErroSalvo) return resultado;
    // Later steps may have replaced the message and code in the shared state, so the kept pair is
    // put back before returning. The host then reads the status of the step that failed first, and
    // the result is 0 whatever value that step returned.
    e.MensagemErro = e.MensagemErroSalva;
    e.CodigoErro = e.CodigoErroSalvo;
    return 0;
}

// ---------------------------------------------------------------- pure rules

std::string ParametrosCreditoDebito(const std::string& forma, const std::string& valor, const std::string& coo) {
    std::string p;
    // "-2" is taken as a code alongside whatever VerificaNumerico accepts; other text goes quoted
    // as a method name. Forma "-2" with no amount and coo "123" gives "CodMeioPagamento=-2 COO =
    // 123". With an empty forma the string starts with the blank of the next piece.
    if (!forma.empty())
        p = forma == "-2" || VerificaNumerico(forma) ? "CodMeioPagamento=" + forma
                                                     : ParametroAspas("NomeMeioPagamento", forma);
    if (!valor.empty()) p += " Valor = " + FormataValor2Casas(valor);
    if (!coo.empty()) p += " COO = " + coo;
    return p;
}

std::string ParametrosItemNaoFiscal(const std::string& codigo, const std::string& valor) {
    return "CodNaoFiscal=" + codigo + " Valor=" + FormataValor2Casas(valor);
}

// ---------------------------------------------------------------- linked voucher

std::int32_t MavroKOV_AbreComprovanteNaoFiscalVinculado(const std::string& forma, const std::string& valor,
                                                        const std::string& coo) {
    // Only the COO needs the check: it is the one argument copied as it comes without quotes. The
    // method is either a code or quoted, and the amount is rewritten by FormataValor2Casas.
    if (!ValorSemAspasAceito(coo)) return RecusaParametro();
    return ExecutaComandoKOV("AbreCreditoDebito", ParametrosCreditoDebito(forma, valor, coo));
}

std::int32_t MavroKOV_AbreComprovanteNaoFiscalVinculadoMFD(const std::string& forma, const std::string& valor,
                                                           const std::string& coo, const std::string&,
                                                           const std::string&, const std::string&) {
    // The last three arguments are accepted but not sent, so this opens the same voucher as the
    // three-argument member.
    return MavroKOV_AbreComprovanteNaoFiscalVinculado(forma, valor, coo);
}

std::int32_t MavroKOV_UsaComprovanteNaoFiscalVinculado(const std::string& texto) { return ImprimeTextoLivre(texto); }

// The closing prints the consumer identification left in "ID.TXT".
std::int32_t MavroKOV_FechaComprovanteNaoFiscalVinculado() { return FechaDocumento(true, ""); }

std::int32_t MavroKOV_EstornoNaoFiscalVinculadoMFD(const std::string&, const std::string&, const std::string&) {
    std::string coo;
    // The arguments are ignored: the reversal refers to the number MavroKOV_NumeroCupom delivers
    // at this moment. If that query fails, its result is returned and no reversal is sent.
    // ExtraiDigitos reduces the number to digits, so it can go unquoted.
    std::int32_t r = MavroKOV_NumeroCupom(coo);
    if (r != 1) return r;
    return ExecutaComandoKOV("EstornaCreditoDebito", "COO=" + ExtraiDigitos(coo));
}

std::int32_t MavroKOV_ReimpressaoNaoFiscalVinculadoMFD() { return EmiteEFinaliza("ReimprimeViaCreditoDebito"); }

std::int32_t MavroKOV_SegundaViaNaoFiscalVinculadoMFD() { return EmiteEFinaliza("EmiteViaCreditoDebito"); }

// ---------------------------------------------------------------- cash movements

// Every step is sent, even after one failed, so the printer is never left
// with a document open; the host sees the first failure.
std::int32_t EmiteSuprimentoSangria(bool suprimento, const std::string& valor, const std::string& forma) {
    const ConfiguracaoCarga& c = Configuracao();
    IniciaPrimeiroErro();
    RegistraPrimeiroErro(AbreCupomNaoFiscal(""));
    // The same sequence serves both directions; only the configured item code and the handling of
    // the payment result differ.
    RegistraPrimeiroErro(EmiteItemNaoFiscal(suprimento ? c.SUPRIMENTO : c.SANGRIA, valor));
    // A blank method becomes "-2", the code MavroKOV_Sangria passes. The result is held back so
    // that the next line can decide whether it counts.
    std::int32_t pagamento = MavroKOV_EfetuaFormaPagamento(SemBrancos(forma).empty() ? "-2" : forma, valor);
    // A sangria pays in cash whatever the printer says of it.
    if (suprimento) RegistraPrimeiroErro(pagamento);
    RegistraPrimeiroErro(FechaDocumento(false, ""));
    // With no failure recorded the answer is 1, so a sangria whose payment alone was refused still
    // returns 1.
    return ResultadoPrimeiroErro(1);
}

std::int32_t MavroKOV_Suprimento(const std::string& valor, const std::string& forma) {
    return EmiteSuprimentoSangria(true, valor, forma);
}

std::int32_t MavroKOV_Sangria(const std::string& valor) { return EmiteSuprimentoSangria(false, valor, "-2"); }

std::int32_t MavroKOV_AberturaDoDia(const std::string& valor, const std::string& forma) {
    std::int32_t r = MavroKOV_LeituraX();
    // A zero amount ends the opening with the reading alone and returns its 1. A failed reading
    // stops here too, before any cash document is opened.
    if (r != 1 || ValorZero(valor)) return r;
    return MavroKOV_Suprimento(valor, forma);
}

std::int32_t MavroKOV_RecebimentoNaoFiscal(const std::string& codigo, const std::string& valor,
                                           const std::string& forma) {
    // Checked before the first command, so a refused code leaves no document open and the kept
    // failure untouched.
    if (!ValorSemAspasAceito(codigo)) return RecusaParametro();
    IniciaPrimeiroErro();
    RegistraPrimeiroErro(AbreCupomNaoFiscal(""));
    RegistraPrimeiroErro(EmiteItemNaoFiscal(codigo, valor));
    // A refused payment does not count; an empty method goes as an empty code.
    MavroKOV_EfetuaFormaPagamento(forma, valor);
    std::int32_t r = FechaDocumento(false, "");
    RegistraPrimeiroErro(r);
    // A closing result other than 1 has just been recorded, unless an earlier failure was already
    // kept. The value returned is therefore 1 when opening, item and closing all succeeded, and 0
    // otherwise.
    return ResultadoPrimeiroErro(r);
}

// ---------------------------------------------------------------- receipt step by step

std::int32_t MavroKOV_AbreRecebimentoNaoFiscalMFD(const std::string& cpf, const std::string& nome,
                                                  const std::string& endereco) {
    // The address goes before the name, the reverse of the argument order; the key in front of
    // each value tells them apart.
    return AbreCupomNaoFiscal(ParametroAspas("IdConsumidor", cpf) + " " +
                              ParametroAspas("EnderecoConsumidor", endereco) + " " +
                              ParametroAspas("NomeConsumidor", nome));
}

std::int32_t MavroKOV_EfetuaRecebimentoNaoFiscalMFD(const std::string& codigo, const std::string& valor) {
    if (!ValorSemAspasAceito(codigo)) return RecusaParametro();
    return EmiteItemNaoFiscal(codigo, valor);
}

std::int32_t MavroKOV_AcrescimoItemNaoFiscalMFD(const std::string& item, const std::string& tipo,
                                                const std::string& modo, const std::string& valor) {
    // The item number is checked here, before ParametrosAcrescimoItem builds the parameters, so a
    // refused one sends nothing.
    if (!ValorSemAspasAceito(item)) return RecusaParametro();
    return ExecutaComandoKOV("AcresceItemNaoFiscal", ParametrosAcrescimoItem(item, tipo, modo, valor));
}

std::int32_t MavroKOV_CancelaAcrescimoNaoFiscalMFD(const std::string& item, const std::string&) {
    if (!ValorSemAspasAceito(item)) return RecusaParametro();
    // Cancelling uses the same command as the surcharge itself, marked with Cancelar=true; item
    // "3" gives "Cancelar=true NumItem=3". The second argument is ignored.
    return ExecutaComandoKOV("AcresceItemNaoFiscal", "Cancelar=true NumItem=" + item);
}

std::int32_t MavroKOV_CancelaItemNaoFiscalMFD(const std::string& item) {
    if (!ValorSemAspasAceito(item)) return RecusaParametro();
    return ExecutaComandoKOV("CancelaItemNaoFiscal", "NumItem=" + item);
}

std::int32_t MavroKOV_AcrescimoDescontoSubtotalRecebimentoMFD(const std::string& tipo, const std::string& modo,
                                                              const std::string& valor) {
    // The subtotal adjustment, its cancellation and the start of the closing hand their arguments
    // unchanged to the sale coupon's members, so a change to those changes the receipt as well.
    return MavroKOV_AcrescimoDescontoSubtotalMFD(tipo, modo, valor);
}

std::int32_t MavroKOV_CancelaAcrescimoDescontoSubtotalRecebimentoMFD(const std::string& texto) {
    return MavroKOV_CancelaAcrescimoDescontoSubtotalMFD(texto);
}

std::int32_t MavroKOV_IniciaFechamentoRecebimentoNaoFiscalMFD(const std::string& tipo, const std::string& modo,
                                                              const std::string& valorAcrescimo,
                                                              const std::string& valorDesconto) {
    return MavroKOV_IniciaFechamentoCupomMFD(tipo, modo, valorAcrescimo, valorDesconto);
}

// The message goes out even empty, and its result does not stop the closing.
std::int32_t MavroKOV_FechaRecebimentoNaoFiscalMFD(const std::string& mensagem) {
    ImprimeTextoLivre(mensagem);
    return FechaDocumento(false, "");
}

std::int32_t MavroKOV_CancelaRecebimentoNaoFiscalMFD(const std::string&, const std::string&, const std::string&) {
    // The three arguments are dropped; the receipt is cancelled through the same member as a sale
    // coupon.
    return MavroKOV_CancelaCupom();
}

}  // namespace mavro
