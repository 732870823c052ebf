// The content lines of the two documents the generator reads in detail: the
// Z reduction (counters, partial and non-fiscal totalisers, payment methods)
// and the fiscal coupon (items, their adjustments, totals and payments).
#include <cstdint>

#include "fiscal_files/rfd_gerador.h"
#include "fiscal_files/texto_impressao.h"
#include "frame/formatos.h"

namespace mavro::rfd {

namespace {

// Turns the printed lines of a Z reduction and of a fiscal coupon into typed records of the store.
// TrataLinhaReducaoZ and TrataLinhaCupomFiscal take one line at a time and in print order, because
// the meaning of a line depends on the flags and indexes that g.leitura keeps between calls.
// Fields gather in the process-wide buffers of Rfd(), and GravaRegistroE writes a buffer out under
// its index. Adjustment lines read a stored item back, change it and write it again, while the
// coupon's totals gather in g.CupomEmLeitura.
std::string Digitos(const std::string& texto, std::size_t n) { return ExtraiDigitos(texto).substr(0, n); }

// A stored amount as a number; 0 when it is not one (or does not fit).
std::int64_t Quantia(const std::string& texto) {
    const std::string t = SemBrancos(texto);
    // Eighteen digits fit a 64-bit integer, so stoll cannot go out of range here.
    if (t.empty() || t.size() > 18 || !VerificaNumerico(t)) return 0;
    return std::stoll(t);
}

// An index of the store read from the print: the number at those columns
// (1 when it is not one) less one.
int IndiceImpresso(const std::string& linha, int a, int b) {
    // A printed 007 gives index 6, unreadable columns give 0, and 000 gives -1, which AjustaItem
    // turns away.
    int n = 0;
    if (!TextoParaInteiro(SemBrancos(Colunas(linha, a, b)), n)) n = 1;
    return n - 1;
}

struct Rotulo {
    const char* inicio;
    const char* totalizador;
};

// Searched in order, and the first prefix that matches wins. One literal is split before its ES
// because a hex escape takes in every hex digit that follows it, so the E would become part of the
// escape.
const Rotulo kRotulosE13[] = {
    {"SUBSTITUI\xC7\xC3O TRIBUT\xC1RIA ICMS:", "F1"}, {"F1=", "F1"},
    {"ISENTO ICMS:", "I1"},                          {"I1=", "I1"},
    {"N\xC3O INCID\xD2NCIA ICMS:", "N1"},            {"N1=", "N1"},
    {"SUBSTITUI\xC7\xC3O TRIBUT\xC1RIA ISSQN:", "FS1"}, {"FS1=", "FS1"},
    {"ISENTO ISSQN:", "IS1"},                        {"IS1=", "IS1"},
    {"N\xC3O INCID\xD2NCIA ISSQN:", "NS1"},          {"NS1=", "NS1"},
    {"CANCELAMENTO ICMS:", "Can-T"},                 {"DESCONTO ICMS:", "DT"},
    {"TOTAL OPERA\xC7\xD5" "ES N\xC3O-FISCAIS", "OPNF"}, {"CANCELAMENTO ISSQN:", "Can-S"},
    {"ACR\xC9SCIMO ICMS:", "AT"},
};

// The CRZ left in the E12 buffer is what TotalizadoresParciais later copies into each E13, so the
// counter line has to come before the totalisers.
void ContadoresReducao(GeradorRFD& g, const std::string& l) {
    TRegistroE12& z = Rfd().RegistroE12;
    if (ComecaComNormalizado(l, "CONTADOR DE REDU")) {
        g.leitura.ContadorDocumento = Colunas(l, 43, 48);
        z.CRZ = Colunas(l, 43, 48);
    } else if (ComecaComNormalizado(l, "CONTADOR DE REIN")) {
        z.CRO = Colunas(l, 43, 48);
    } else if (ComecaComNormalizado(l, "VENDA BRUTA DI\xC1RIA:")) {
        z.VendaBruta = Digitos(Colunas(l, 20, 62), 14);
    }
}

void TotalizadoresNaoFiscais(GeradorRFD& g, const std::string& l) {
    EstadoLeituraRFD& s = g.leitura;
    TRegistroE17& r = Rfd().RegistroE17;
    if (ContemNormalizado(l, "TOTALIZADORES N\xC3O FISCAIS")) {
        s.EmTotalizadoresNaoFiscais = true;
        CopiaCabecalhoRegistroE(r, g.CabecalhoDocumento);
        return;
    }
    if (!s.EmTotalizadoresNaoFiscais) return;
    // The index starts at -1: the first line after the title only raises it to 0 and is not
    // stored, and the second line becomes record 0.
    if (s.IndiceE17 >= 0) {
        if (Ultimos(l, 10) == "----------") {
            s.EmTotalizadoresNaoFiscais = false;
        } else if (ComecaComNormalizado(l, "DESCONTOS N\xC3O-FISCAIS") ||
                   ComecaComNormalizado(l, "ACR\xC9SCIMOS N\xC3O-FISCAIS") ||
                   ComecaComNormalizado(l, "CANCELAMENTOS N\xC3O-FISCAIS")) {
            // Cancels the increment at the end: at 3 the index drops to 2 and returns to 3, so
            // these summary lines leave no gap in the file.
            --s.IndiceE17;
        } else {
            r.CRZ = g.crz.substr(0, 6);
            r.Totalizador = Colunas(l, 4, 18);
            r.Valor = Digitos(Colunas(l, 30, 69), 13);
            GravaRegistroE(TipoE17, s.IndiceE17);
        }
    }
    ++s.IndiceE17;
}

// Follows the same index scheme as TotalizadoresNaoFiscais, again passing over the first line
// after the title, but the change line closes the section instead of a rule of dashes.
void MeiosPagamento(GeradorRFD& g, const std::string& l) {
    EstadoLeituraRFD& s = g.leitura;
    TRegistroE18& r = Rfd().RegistroE18;
    if (ContemNormalizado(l, "MEIOS DE PAGAMENTO")) {
        s.EmMeiosPagamento = true;
        CopiaCabecalhoRegistroE(r, g.CabecalhoDocumento);
        return;
    }
    if (!s.EmMeiosPagamento) return;
    if (s.IndiceE18 >= 0) {
        r.CRZ = g.crz.substr(0, 6);
        if (ContemNormalizado(l, "TROCO")) {
            // Closing the section does not leave the method: the change line is itself stored, as
            // the last record.
            s.EmMeiosPagamento = false;
            r.MeioPagamento = "TROCO";
        } else {
            r.MeioPagamento = Colunas(l, 5, 19);
        }
        r.Valor = Digitos(Colunas(l, 24, 63), 13);
        GravaRegistroE(TipoE18, s.IndiceE18);
    }
    ++s.IndiceE18;
}

void TotalizadoresParciais(GeradorRFD& g, const std::string& l) {
    std::string totalizador;
    bool aliquota = false;
    // A line opening with T05= gives a code that begins 05T: the position, the kind, then the rate
    // from columns 5 to 9. Reading l[0] is possible because column 4 exists.
    if (Coluna(l, 4) == "=") {
        if (l[0] != 'T' && l[0] != 'S') return;
        totalizador = Colunas(l, 2, 3) + l.substr(0, 1) + PreencheZerosEsquerda(Colunas(l, 5, 9), 4);
        aliquota = true;
    } else if (Coluna(l, 7) == "%") {
        // This form prints no position, so the run's counter supplies it: at 3, a line opening
        // with T gives a code that begins 03T. The counter moves before the amount is looked at,
        // so a rate with a zero amount still uses up its position.
        totalizador = PreencheZerosEsquerda(std::to_string(g.ProximoIndiceAliquota), 2) + l.substr(0, 1) +
                      PreencheZerosEsquerda(Colunas(l, 2, 6), 4);
        ++g.ProximoIndiceAliquota;
        aliquota = true;
    } else {
        for (const Rotulo& r : kRotulosE13)
            if (ComecaComNormalizado(l, r.inicio)) {
                totalizador = r.totalizador;
                break;
            }
    }
    if (totalizador.empty()) return;
    EstadoRfd& e = Rfd();
    TRegistroE13& r = e.RegistroE13;
    CopiaCabecalhoRegistroE(r, g.CabecalhoDocumento);
    r.CRZ = e.RegistroE12.CRZ;
    r.Totalizador = totalizador;
    r.Valor = Digitos(SemBrancos(aliquota ? Colunas(l, 16, 30) : Ultimos(l, 16)), 13);
    // A zero amount makes no record.
    if (r.Valor.Texto().find_first_not_of('0') == std::string::npos) return;
    GravaRegistroE(TipoE13, g.leitura.IndiceE13);
    // Moves only after a write, so lines dropped for a zero amount leave no hole among the E13
    // records.
    ++g.leitura.IndiceE13;
}

// ---------------------------------------------------------------- coupon

void Pagamentos(GeradorRFD& g, const std::string& l) {
    // The section opens at the total line and closes at a rule, at SOMA or at a line
    // EhLinhaAliquota accepts. Between them each line makes one E21, except the change line, which
    // is passed over without closing the section.
    EstadoLeituraRFD& s = g.leitura;
    if (ComecaComNormalizado(l, "TOTAL R$")) {
        s.EmPagamentos = true;
        return;
    }
    if (!s.EmPagamentos) return;
    if (Colunas(l, 1, 10) == "----------" || Colunas(l, 1, 4) == "SOMA" || EhLinhaAliquota(l)) {
        s.EmPagamentos = false;
        return;
    }
    if (Maiusculas(Colunas(l, 1, 5)) == "TROCO") return;
    TRegistroE21& p = Rfd().RegistroE21;
    p.MeioPagamento = Colunas(l, 1, 15);
    p.ValorPago = ExtraiDigitos(Ultimos(l, 12));
    p.Estorno = "N";
    p.ValorEstornado = "0";
    p.CCF = g.CabecalhoDocumento.CCF;
    // The count of stored records is the next free index, so this appends.
    GravaRegistroE(TipoE21, ContaRegistrosE(TipoE21));
}

// The item at SequenciaItem goes into the store and the sequence moves on.
// Past item 999 the sequence wraps to 000 and on to 001 again: the items
// after the 999th are not stored, so none takes an earlier one's place.
void GravaItem(GeradorRFD& g) {
    EstadoLeituraRFD& s = g.leitura;
    int n = 0;
    if (!TextoParaInteiro(s.SequenciaItem, n)) n = 1;
    if (n < 1) s.ItensEsgotados = true;
    if (!s.ItensEsgotados) GravaRegistroE(TipoE15, n - 1);
    // Moves on for items that are not stored too, because InicioItem recognises the next item by
    // this number.
    s.SequenciaItem = IncrementaSequencia(s.SequenciaItem);
    s.DescricaoPendente = false;
}

void NovoItem(GeradorRFD& g, TRegistroE15& item) {
    CopiaCabecalhoRegistroE(item, g.CabecalhoDocumento);
    item.NumeroItem = g.leitura.SequenciaItem;
    // Quantities carry three decimals, so the 1000 that InicioItem sets means one unit.
    item.CasasDecimaisQuantidade = "3";
    item.Cancelado = "N";
    item.QuantidadeCancelada = "0";
    item.ValorCancelado = "0";
}

bool ItemCompleto(GeradorRFD& g, const std::string& l) {
    // The length test comes first, so l[56] exists when it is read.
    if (l.size() != 57 || l[56] != '\xB0') return false;
    TRegistroE15& item = Rfd().RegistroE15;
    const std::string w = SemBrancos(ExtraiPalavraDaDireitaTexto(l, 2));
    // Fields are found by counting words from the right, and an A or T before the total shifts the
    // others by one. Without it the tax word is word 2 and the quantity word 3; with it they are
    // words 3 and 4.
    const int n = (w == "A" || w == "T") ? 1 : 0;
    item.IAT = n == 1 ? w : "T";
    NovoItem(g, item);
    SeparaCodigoDescricaoItem(n, 0, l);
    const std::string q = ExtraiPalavraDaDireitaTexto(l, n + 3);
    int casas = 0;
    bool iat = false;
    std::string quantidade, unidade;
    // In 2UNx5,00 the part before the x gives quantity and unit, and the part after it gives the
    // unit price digits 500. Without an x the one price serves as both unit price and total.
    const std::size_t x = q.find('x');
    if (x != std::string::npos) {
        const std::string u = q.substr(x + 1);
        ValidaValorItem(0, u + "\xB0", casas, iat);
        SeparaQuantidadeUnidade(q.substr(0, x), quantidade, unidade);
        item.ValorUnitario = ExtraiDigitos(u);
        item.ValorTotal = ExtraiDigitos(ExtraiPalavraDaDireitaTexto(l, 1));
    } else {
        ValidaValorItem(0, l, casas, iat);
        SeparaQuantidadeUnidade(q, quantidade, unidade);
        item.ValorUnitario = ExtraiDigitos(ExtraiPalavraDaDireitaTexto(l, 1));
        item.ValorTotal = item.ValorUnitario;
    }
    item.CasasDecimaisValor = std::to_string(casas);
    item.Quantidade = quantidade;
    item.Unidade = unidade;
    // The buffer is shared by all items and may still hold the adjustments of an earlier one, so
    // both fields are emptied for each new item.
    item.Desconto = "";
    item.Acrescimo = "";
    item.Totalizador = TotalizadorItem(g, ExtraiPalavraDaDireitaTexto(l, n + 2));
    GravaItem(g);
    return true;
}

bool InicioItem(GeradorRFD& g, const std::string& l) {
    const std::string primeira = ExtraiPrimeiraPalavra(l);
    if (!primeira.empty() && !VerificaNumerico(primeira)) return false;
    const std::string& seq = g.leitura.SequenciaItem;
    // The line must carry the number expected next: a first word of 7 is padded to 007 and
    // compared with the sequence.
    if (PreencheZerosEsquerda(primeira, 3) != seq && Colunas(l, 1, 4) != seq + " ") return false;
    TRegistroE15& item = Rfd().RegistroE15;
    int casas = 0;
    bool iat = false;
    NovoItem(g, item);
    item.Quantidade = "1000";
    item.IAT = "T";
    // A line that already carries its price completes the item. Otherwise the item waits in the
    // buffer, and the following lines go to LinhaDescricao until one brings the values.
    if (ValidaValorItem(0, l, casas, iat)) {
        SeparaCodigoDescricaoItem(0, 0, l);
        item.CasasDecimaisValor = std::to_string(casas);
        // The price's digits first, then the field's width, so a price of
        // five digits before the comma keeps them all.
        item.ValorUnitario = Digitos(ExtraiPalavraDaDireitaTexto(l, 1), 8);
        item.Desconto = "";
        item.Acrescimo = "";
        item.ValorTotal = item.ValorUnitario;
        std::string unidade = ExtraiPalavraDaDireitaTexto(l, 3).substr(0, 3);
        // The leading 1 is the quantity: 1UN leaves UN.
        if (!unidade.empty() && unidade[0] == '1') unidade = unidade.substr(1, 2);
        item.Unidade = unidade;
        item.Totalizador = TotalizadorItem(g, ExtraiPalavraDaDireitaTexto(l, 2));
        GravaItem(g);
    } else {
        SeparaCodigoDescricaoItem(0, 1, l);
        item.CasasDecimaisValor = "2";
        g.leitura.DescricaoPendente = true;
    }
    return true;
}

void LinhaDescricao(GeradorRFD& g, const std::string& l) {
    TRegistroE15& item = Rfd().RegistroE15;
    int casas = 0;
    bool iat = false;
    if (!ValidaValorItem(1, l, casas, iat)) {
        item.Descricao = (item.Descricao + l).substr(0, 100);
        return;
    }
    // Word positions from the right again: without the IAT mark the tax word is 2, the unit price
    // 3 and the quantity 5; with it they are 3, 4 and 6.
    const int k = iat ? 4 : 3;
    const std::string q = ExtraiPalavraDaDireitaTexto(l, k + 2);
    // A longer word such as 2UN holds quantity and unit together. One or two characters are the
    // unit alone, and the quantity is the word to its left.
    if (q.size() > 2) {
        std::string quantidade, unidade;
        SeparaQuantidadeUnidade(q, quantidade, unidade);
        item.Quantidade = quantidade;
        item.Unidade = unidade;
    } else {
        item.Quantidade = Digitos(ExtraiPalavraDaDireitaTexto(l, k + 3), 7);
        item.Unidade = SemBrancos(q);
    }
    item.ValorUnitario = ExtraiDigitos(ExtraiPalavraDaDireitaTexto(l, k));
    item.Desconto = "";
    item.Acrescimo = "";
    item.ValorTotal = ExtraiDigitos(ExtraiPalavraDaDireitaTexto(l, 1));
    item.Totalizador = TotalizadorItem(g, ExtraiPalavraDaDireitaTexto(l, k - 1));
    item.CasasDecimaisValor = std::to_string(casas);
    GravaItem(g);
}

// An adjustment names a stored item by its printed number; a number the
// store does not hold changes nothing.
template <class Ajuste>
void AjustaItem(const std::string& l, int a, int b, Ajuste ajuste) {
    const int indice = IndiceImpresso(l, a, b);
    if (indice < 0 || indice >= ContaRegistrosE(TipoE15) || !LeRegistroE(TipoE15, indice)) return;
    ajuste(Rfd().RegistroE15);
    GravaRegistroE(TipoE15, indice);
}

// The item forms are tested before the coupon forms: an item surcharge line also begins with the
// coupon surcharge's prefix and would otherwise land in the coupon's total.
void Ajustes(GeradorRFD& g, const std::string& l) {
    const std::string valor15 = Ultimos(l, 15);
    TRegistroE14& c = g.CupomEmLeitura;
    if (ComecaComNormalizado(l, "item cancelado:")) {
        AjustaItem(l, 16, 18, [](TRegistroE15& item) {
            item.Cancelado = "S";
            item.QuantidadeCancelada = "0";
            item.ValorCancelado = "0";
            item.CancelamentoAcrescimo = "N";
        });
    } else if (ComecaComNormalizado(l, "desconto item")) {
        AjustaItem(l, 15, 17, [&](TRegistroE15& item) {
            item.Desconto = Digitos(valor15, 8);
            // A total of 1000 with a discount of 150 becomes 850; the item's unit price stays as
            // printed.
            item.ValorTotal = std::to_string(Quantia(item.ValorTotal) - Quantia(item.Desconto));
        });
    } else if (ComecaComNormalizado(l, "acr\x82scimo item")) {
        AjustaItem(l, 16, 18, [&](TRegistroE15& item) {
            item.Acrescimo = Digitos(valor15, 8);
            item.ValorTotal = std::to_string(Quantia(item.ValorTotal) + Quantia(item.Acrescimo));
        });
    } else if (ComecaComNormalizado(l, "SUBTOTAL")) {
        c.Subtotal = Digitos(valor15, 14);
    } else if (ComecaComNormalizado(l, "DESCONTO")) {
        c.Desconto = Digitos(valor15, 13);
    } else if (ComecaComNormalizado(l, "acr\x82scimo")) {
        c.Acrescimo = Digitos(valor15, 13);
    } else if (ComecaComNormalizado(l, "TOTAL") && c.Subtotal == "0") {
        // The total stands in for the subtotal only while that still reads 0, so a printed
        // subtotal is kept.
        c.Subtotal = Digitos(valor15, 14);
    }
}

}  // namespace

// With T1800 in slot 1, the word T01 gives 01T1800, the seven characters of the Totalizador field.
// Other words give their first three characters without blanks, and a slot number that cannot be
// read counts as 0.
std::string TotalizadorItem(const GeradorRFD& g, const std::string& t) {
    if (!t.empty() && (t[0] == 'T' || t[0] == 'S')) {
        const std::string d = Colunas(t, 2, 3);
        int n = 0;
        if (!TextoParaInteiro(d, n)) n = 0;
        // A slot the table does not have counts as empty.
        return d + (n >= 0 && n < kSlotsAliquota ? g.TabelaAliquotasRFD[static_cast<std::size_t>(n)] : "");
    }
    return SemBrancos(Colunas(t, 1, 3));
}

// All four readers see each line; each acts only on the lines it recognises or on the section its
// flag has opened.
void TrataLinhaReducaoZ(GeradorRFD& g, const std::string& linha) {
    ContadoresReducao(g, linha);
    TotalizadoresNaoFiscais(g, linha);
    MeiosPagamento(g, linha);
    TotalizadoresParciais(g, linha);
}

// Pagamentos does not consume the line, so a total line can open the payments and still reach
// Ajustes.
void TrataLinhaCupomFiscal(GeradorRFD& g, const std::string& linha) {
    Pagamentos(g, linha);
    if (ItemCompleto(g, linha) || InicioItem(g, linha)) return;
    // While an item waits for its values, no line may reach Ajustes: AjustaItem loads a stored
    // item into the same buffer and would overwrite the unfinished one.
    if (g.leitura.DescricaoPendente) {
        LinhaDescricao(g, linha);
        return;
    }
    Ajustes(g, linha);
}

}  // namespace mavro::rfd
