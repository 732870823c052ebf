/*
 * Runs one fiscal coupon at a time as a state machine driven by command words. Atende routes a
 * word to its handler, which checks the phase, reads the parameters and changes atual_ only once
 * nothing can refuse the word, so an error leaves the coupon as it was. Amounts are whole
 * hundredths, and totals are summed from the items, adjustments and payments on each call instead
 * of being stored. After a successful word on an open coupon Publica copies those totals to the
 * registers. Closing and cancelling both end in Termina, which publishes a last time before the
 * coupon moves to ultimo_.
 */
#include "tests/simulators/cupom_kov.h"

#include <charconv>
#include <limits>
#include <utility>

#include "tests/simulators/impressora_kov.h"

#include "tests/simulators/texto_simulador.h"

namespace sim {

namespace {

// The fixed tax codes: substitution, exemption, non-incidence, and their ISS forms.
constexpr int kAliquotasFixas[] = {-2, -3, -4, -11, -12, -13};
// Paga takes this code even when no payment method is programmed under it. The equal -2 in the tax
// list above belongs to a separate set of codes.
constexpr int kCodigoDinheiro = -2;

// Digit limits keep every product and sum far inside 64 bits: a price
// below 10^7 with three decimals times a quantity below 10^4 with three
// decimals is below 10^13 hundredths.
constexpr std::size_t kDigitosPreco = 10;
constexpr std::size_t kDigitosQuantidade = 7;
constexpr std::size_t kDigitosValor = 13;
constexpr std::size_t kDigitosPercentual = 5;

ResultadoKOV Erro(int numero, const std::string& circunstancia) {
    return ErroKOV(numero, "ErroCMD", circunstancia);
}

ResultadoKOV ErroParametro(const char* nome) {
    return Erro(kErroRegistroKOV, std::string("Parametro ausente ou invalido: ") + nome);
}

// A signed decimal "[-+]d[,d]" ("." also separates) scaled to `casas`
// decimals. nullopt with more decimals, more significant digits than
// `digitos`, or anything else in it.
struct Decimal {
    std::int64_t valor = 0;  // the magnitude
    // Held apart from the magnitude, so that "-0,00" still reads as negative.
    bool negativo = false;
};

// Digits gather in one integer and missing decimals are padded with zeros at the end: "12,5" with
// two decimals gives 125, then 1250. Digits may be missing on one side of the separator, as in
// ",5" or "5,", but at least one is needed.
std::optional<Decimal> LeDecimal(const std::string& s, int casas, std::size_t digitos) {
    Decimal d;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.negativo = s[i++] == '-';
    std::int64_t limite = 1;
    for (std::size_t k = 0; k < digitos; ++k) limite *= 10;
    bool algum = false, separador = false;
    int decimais = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ',' || c == '.') {
            if (separador) return std::nullopt;
            separador = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        if (separador && ++decimais > casas) return std::nullopt;
        d.valor = d.valor * 10 + (c - '0');
        // Tested after each digit, so the accumulator stops growing at once however long the text
        // is.
        if (d.valor >= limite) return std::nullopt;
        algum = true;
    }
    if (!algum) return std::nullopt;
    for (; decimais < casas; ++decimais) d.valor *= 10;
    return d;
}

// The value of `nome`. "Nome= 1,00" gives "1,00": the library writes a
// blank where a plus sign goes, which splits the pair in two tokens.
std::optional<std::string> ValorNumerico(const std::string& parametros, const std::string& nome) {
    std::optional<std::string> v = ParametroKOV(parametros, nome);
    if (!v || !v->empty()) return v;
    // Positions found in the capitals copy are used to cut the original text, so both must have
    // the same length.
    const std::string p = texto::Maiusculas(parametros), chave = texto::Maiusculas(nome) + "=";
    for (std::size_t at = p.find(chave); at != std::string::npos; at = p.find(chave, at + 1)) {
        // The name must begin a token; otherwise it could match the tail of a longer parameter
        // name.
        if (at > 0 && p[at - 1] != ' ') continue;
        std::size_t i = at + chave.size();
        if (i >= p.size() || p[i] != ' ') continue;
        while (i < p.size() && p[i] == ' ') ++i;
        std::size_t fim = parametros.find(' ', i);
        if (fim == std::string::npos) fim = parametros.size();
        const std::string token = parametros.substr(i, fim - i);
        // A token with "=" is the next parameter, not this one's value, and a quoted one is not a
        // number; either way the value stays empty and LeDecimal refuses it later.
        if (!token.empty() && token.find('=') == std::string::npos && token[0] != '"') return token;
        break;
    }
    return v;
}

// "true" or "false" in any letter case, `padrao` when absent; false when
// present and neither.
bool LeBooleano(const std::string& parametros, const char* nome, bool padrao, bool& valor) {
    const auto v = ParametroKOV(parametros, nome);
    // Set before the absence test, so the default stands when the parameter is missing. After a
    // bad value it holds false, not the default, and callers must go by the returned result.
    valor = padrao;
    if (!v) return true;
    const std::string u = texto::Maiusculas(*v);
    valor = u == "TRUE";
    return valor || u == "FALSE";
}

// A missing parameter reads as empty text, so optional texts need no check of their own.
std::string Texto(const std::string& parametros, const char* nome) {
    return TextoKOV(ParametroKOV(parametros, nome).value_or(""));
}

// round-half-up(base × percentual / 100,00), computed so that no product
// leaves 64 bits.
std::int64_t Porcentagem(std::int64_t base, std::int64_t percentual) {
    // Splitting the base keeps the products small without changing the result. 10,00% of 123,45 is
    // base 12345 and percentage 1000: 1 × 1000 plus (2345 × 1000 + 5000) / 10000 = 235, which
    // gives 1235, the half of 1234,5 rounded up.
    return base / 10000 * percentual + (base % 10000 * percentual + 5000) / 10000;
}

// A surcharge or discount as "ValorAcrescimo=[-]v" or "ValorPercentual=[-]p"
// on `base`.
struct PedidoAjuste {
    // LeAjuste sets exactly one of these two, so callers test the error and then use the
    // adjustment directly.
    std::optional<AjusteKOV> ajuste;
    std::optional<ResultadoKOV> erro;
};

PedidoAjuste LeAjuste(const std::string& parametros, std::int64_t base) {
    PedidoAjuste r;
    const auto valor = ValorNumerico(parametros, "ValorAcrescimo");
    const auto percentual = ValorNumerico(parametros, "ValorPercentual");
    // True when both are present or both are missing: the request must carry exactly one of them.
    if (valor.has_value() == percentual.has_value()) {
        r.erro = ErroParametro("ValorAcrescimo");
        return r;
    }
    AjusteKOV a;
    if (valor) {
        const auto d = LeDecimal(*valor, 2, kDigitosValor);
        if (!d) {
            r.erro = ErroParametro("ValorAcrescimo");
            return r;
        }
        a.desconto = d->negativo;
        a.valor = d->valor;
    } else {
        const auto d = LeDecimal(*percentual, 2, kDigitosPercentual);
        if (!d) {
            r.erro = ErroParametro("ValorPercentual");
            return r;
        }
        a.desconto = d->negativo;
        a.percentual = d->valor;
        // The percentage becomes an amount here, once, and the totals use that amount from then
        // on. "-10" on a base of 2000 is read as 1000 hundredths of a percent and ends as valor
        // -200.
        a.valor = Porcentagem(base, d->valor);
    }
    // The sign goes into the amount so that totals can simply add it. A discount of zero stays
    // zero, and only the flag tells it from a surcharge.
    if (a.desconto) a.valor = -a.valor;
    r.ajuste = a;
    return r;
}

// A programmed tax slot named by "n" or "Tn".
std::optional<int> SlotDoCodigo(const std::string& codigo) {
    // "T1", "t1" and "1" name the same slot.
    if (!codigo.empty() && texto::Maiuscula(codigo[0]) == 'T') return texto::Inteiro<int>(codigo.substr(1));
    return texto::Inteiro<int>(codigo);
}

}  // namespace

const char* NomeEstadoCupomKOV(EstadoCupomKOV e) {
    switch (e) {
    case EstadoCupomKOV::Fechado: return "fechado";
    case EstadoCupomKOV::Aberto: return "aberto";
    case EstadoCupomKOV::Subtotal: return "subtotal";
    case EstadoCupomKOV::Pagamento: return "pagamento";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// ---------------------------------------------------------------- totals

std::int64_t ItemCupomKOV::Liquido() const {
    // A cancelled item keeps its total and adjustment in the record, so each sum has to leave it
    // out by this flag.
    if (cancelado) return 0;
    return total + (ajuste ? ajuste->valor : 0);
}

std::int64_t DadosCupomKOV::Bruto() const {
    std::int64_t s = 0;
    for (const auto& i : itens)
        if (!i.cancelado) s += i.total;
    return s;
}

std::int64_t DadosCupomKOV::TotalItens() const {
    std::int64_t s = 0;
    for (const auto& i : itens) s += i.Liquido();
    return s;
}

std::int64_t DadosCupomKOV::Total() const {
    // Both are added because a discount is already stored as a negative amount.
    return TotalItens() + (acrescimoSubtotal ? acrescimoSubtotal->valor : 0) +
           (descontoSubtotal ? descontoSubtotal->valor : 0);
}

// Bruto + Acrescimos - Descontos equals Total. Items of 1000 and 500 with 100 off the first and a
// subtotal surcharge of 50 give 1500 + 50 - 100 = 1450.
std::int64_t DadosCupomKOV::Acrescimos() const {
    std::int64_t s = acrescimoSubtotal ? acrescimoSubtotal->valor : 0;
    for (const auto& i : itens)
        if (!i.cancelado && i.ajuste && i.ajuste->valor > 0) s += i.ajuste->valor;
    return s;
}

std::int64_t DadosCupomKOV::Descontos() const {
    std::int64_t s = descontoSubtotal ? -descontoSubtotal->valor : 0;
    for (const auto& i : itens)
        if (!i.cancelado && i.ajuste && i.ajuste->valor < 0) s -= i.ajuste->valor;
    return s;
}

std::int64_t DadosCupomKOV::Pago() const {
    std::int64_t s = 0;
    for (const auto& p : pagamentos) s += p.valor;
    return s;
}

std::int64_t DadosCupomKOV::Troco() const {
    // The last payment may pass the total: 1000 and then 500 against 1450 leave 50 of change.
    const std::int64_t t = Pago() - Total();
    return t > 0 ? t : 0;
}

std::size_t DadosCupomKOV::ItensVendidos() const {
    std::size_t n = 0;
    for (const auto& i : itens)
        if (!i.cancelado) ++n;
    return n;
}

// ---------------------------------------------------------------- the words

std::optional<ResultadoKOV> CupomKOV::Atende(const std::string& cmd, const std::string& p, RegistrosKOV& r) {
    // Stays empty when no branch takes the word, which tells the caller to answer it.
    std::optional<ResultadoKOV> res;
    if (cmd == "ABRECUPOMFISCAL")
        res = Abre(p, r);
    else if (cmd == "VENDEITEM")
        res = VendeItem(p, r);
    else if (cmd == "ACRESCEITEMFISCAL")
        res = AcresceItem(p);
    else if (cmd == "CANCELAITEMFISCAL")
        res = CancelaItem(p);
    else if (cmd == "ACRESCESUBTOTAL")
        res = AcresceSubtotal(p);
    else if (cmd == "PAGACUPOM")
        res = Paga(p, r);
    else if (cmd == "ENCERRADOCUMENTO")
        res = Encerra(p, r);
    else if (cmd == "CANCELACUPOM")
        res = Cancela(r);
    else if (cmd == "IMPRIMETEXTO" && estado_ == EstadoCupomKOV::Pagamento) {
        // In other states the word matches no branch here, so its text is not kept.
        atual_.textos.push_back(Texto(p, "TextoLivre"));
        res = OkKOV();
    } else if (cmd == "IDENTIFICACONSUMIDOR" && estado_ != EstadoCupomKOV::Fechado) {
        // All three fields are replaced together: one missing from this word is emptied even if
        // the opening had set it.
        atual_.idConsumidor = Texto(p, "IdConsumidor");
        atual_.nomeConsumidor = Texto(p, "NomeConsumidor");
        atual_.enderecoConsumidor = Texto(p, "EnderecoConsumidor");
        res = OkKOV();
    }
    // The registers follow every change of an open coupon; a closed one
    // left its last values there.
    if (res && res->status == "0" && estado_ != EstadoCupomKOV::Fechado) Publica(r);
    return res;
}

// The flags name the open states that accept the word. A closed coupon is refused whatever they
// say, and the error depends on the current state, not on the word.
std::optional<ResultadoKOV> CupomKOV::ForaDeFase(bool aberto, bool subtotal, bool pagamento) const {
    switch (estado_) {
    case EstadoCupomKOV::Fechado: return Erro(kErroCupomFechadoKOV, "Cupom fechado");
    case EstadoCupomKOV::Aberto:
        if (!aberto) return Erro(kErroCupomAbertoKOV, "Cupom aberto");
        break;
    case EstadoCupomKOV::Subtotal:
        if (!subtotal) return Erro(kErroFaseCupomKOV, "Cupom em subtotal");
        break;
    case EstadoCupomKOV::Pagamento:
        if (!pagamento) return Erro(kErroFaseCupomKOV, "Cupom em pagamento");
        break;
    }
    return std::nullopt;
}

ResultadoKOV CupomKOV::Abre(const std::string& p, RegistrosKOV& r) {
    if (estado_ != EstadoCupomKOV::Fechado) return Erro(kErroCupomAbertoKOV, "Cupom aberto");
    atual_ = DadosCupomKOV();
    // The register holds the last number used, and a missing one counts as zero, so the first
    // coupon is 1.
    atual_.coo = r.Inteiro("COO").value_or(0) + 1;
    atual_.idConsumidor = Texto(p, "IdConsumidor");
    atual_.nomeConsumidor = Texto(p, "NomeConsumidor");
    atual_.enderecoConsumidor = Texto(p, "EnderecoConsumidor");
    r.DefineInteiro("COO", atual_.coo);
    r.DefineInteiro("CCF", r.Inteiro("CCF").value_or(0) + 1);
    r.DefineInteiro("TipoDocEmEmissao", kTipoCupomFiscalKOV);
    // With the state now open, Atende publishes the empty coupon, which clears the previous
    // coupon's totals from the registers.
    estado_ = EstadoCupomKOV::Aberto;
    return OkKOV();
}

ResultadoKOV CupomKOV::VendeItem(const std::string& p, const RegistrosKOV& r) {
    if (const auto e = ForaDeFase(true, false, false)) return *e;
    // Cancelled items stay in the list and count towards the limit.
    if (atual_.itens.size() >= kMaximoItensCupomKOV) return Erro(kErroLimiteItensKOV, "Limite de itens do cupom");

    ItemCupomKOV item;
    item.codAliquota = ParametroKOV(p, "CodAliquota");
    const auto percentual = ParametroKOV(p, "PercentualAliquota");
    if (item.codAliquota.has_value() == percentual.has_value()) return ErroParametro("CodAliquota");
    if (!LeBooleano(p, "AliquotaICMS", true, item.aliquotaICMS)) return ErroParametro("AliquotaICMS");
    const ResultadoKOV semAliquota = Erro(kErroAliquotaKOV, "Aliquota nao programada");
    if (item.codAliquota) {
        // The text may hold no plain number; comparing the empty optional with a fixed code is
        // then just false, and the slot lookup below decides.
        const auto n = texto::Inteiro<int>(*item.codAliquota);
        bool fixa = false;
        for (int f : kAliquotasFixas) fixa = fixa || n == f;
        if (!fixa) {
            const auto slot = SlotDoCodigo(*item.codAliquota);
            if (!slot || *slot < 0 || r.Aliquotas().count(*slot) == 0) return semAliquota;
            item.slotAliquota = slot;
            // The programmed slot decides the kind of tax, overriding the parameter read above.
            item.aliquotaICMS = r.Aliquotas().at(*slot).icms;
        }
    } else {
        const auto d = LeDecimal(*percentual, 2, kDigitosPercentual);
        if (!d || d->negativo) return ErroParametro("PercentualAliquota");
        // Both sides of the comparison below are in hundredths, so "18" and "18,00" both look for
        // 1800. The first slot with the same rate and the same kind of tax wins.
        item.percentualAliquota = d->valor;
        for (const auto& a : r.Aliquotas())
            if (!item.slotAliquota && a.second.percentual == d->valor && a.second.icms == item.aliquotaICMS)
                item.slotAliquota = a.first;
        if (!item.slotAliquota) return semAliquota;
    }

    const auto nome = ParametroKOV(p, "NomeProduto");
    if (!nome) return ErroParametro("NomeProduto");
    // A missing price becomes empty text, which LeDecimal refuses for lack of digits; the quantity
    // works the same way.
    const auto preco = LeDecimal(ParametroKOV(p, "PrecoUnitario").value_or(""), 3, kDigitosPreco);
    if (!preco || preco->negativo || preco->valor == 0) return ErroParametro("PrecoUnitario");
    const auto quantidade = LeDecimal(ParametroKOV(p, "Quantidade").value_or(""), 3, kDigitosQuantidade);
    if (!quantidade || quantidade->negativo || quantidade->valor == 0) return ErroParametro("Quantidade");
    if (const auto dep = ParametroKOV(p, "CodDepartamento")) {
        item.departamento = texto::Inteiro<int>(*dep);
        if (!item.departamento || r.Departamentos().count(*item.departamento) == 0)
            return Erro(kErroDepartamentoKOV, "Departamento nao programado");
    }

    // Items are never removed, only flagged, so the number is always the position plus one, and
    // ItemPedido relies on that.
    item.numero = static_cast<int>(atual_.itens.size()) + 1;
    item.nomeProduto = TextoKOV(*nome);
    item.codProduto = Texto(p, "CodProduto");
    item.unidade = Texto(p, "Unidade");
    // Price and quantity stay in thousandths until the total: "2,99" times "1,5" is 2990 × 1500 =
    // 4485000, plus 5000, over 10000, which gives 449.
    item.precoMilesimos = preco->valor;
    item.quantidadeMilesimos = quantidade->valor;
    // Thousandths times thousandths are millionths: half up to hundredths.
    item.total = (preco->valor * quantidade->valor + 5000) / 10000;
    atual_.itens.push_back(std::move(item));
    return OkKOV();
}

namespace {

// The item named by "NumItem", else the last one sold.
ItemCupomKOV* ItemPedido(std::vector<ItemCupomKOV>& itens, const std::string& p) {
    const auto num = ParametroKOV(p, "NumItem");
    // The last item is returned even when cancelled. The callers then refuse the word instead of
    // moving back to an earlier item.
    if (!num || num->empty()) return itens.empty() ? nullptr : &itens.back();
    const auto n = texto::Inteiro<int>(*num);
    if (!n || *n < 1 || static_cast<std::size_t>(*n) > itens.size()) return nullptr;
    // Points into the vector, so it is good only until another item is added.
    return &itens[static_cast<std::size_t>(*n) - 1];
}

}  // namespace

ResultadoKOV CupomKOV::AcresceItem(const std::string& p) {
    if (const auto e = ForaDeFase(true, false, false)) return *e;
    bool cancelar = false;
    if (!LeBooleano(p, "Cancelar", false, cancelar)) return ErroParametro("Cancelar");
    ItemCupomKOV* item = ItemPedido(atual_.itens, p);
    if (!item) return Erro(kErroItemKOV, "Item inexistente");
    if (item->cancelado) return Erro(kErroItemKOV, "Item cancelado");
    if (cancelar) {
        if (!item->ajuste) return Erro(kErroAcrescimoKOV, "Item sem acrescimo ou desconto");
        item->ajuste.reset();
        return OkKOV();
    }
    // The base is the item's total before any adjustment.
    const PedidoAjuste pedido = LeAjuste(p, item->total);
    if (pedido.erro) return *pedido.erro;
    if (item->ajuste) return Erro(kErroAcrescimoKOV, "Item ja tem acrescimo ou desconto");
    // A discount of the whole item is refused too: on an item of 1000 the largest accepted is 999.
    if (pedido.ajuste->valor < 0 && -pedido.ajuste->valor >= item->total)
        return Erro(kErroAcrescimoKOV, "Desconto maior que o item");
    item->ajuste = pedido.ajuste;
    return OkKOV();
}

ResultadoKOV CupomKOV::CancelaItem(const std::string& p) {
    if (const auto e = ForaDeFase(true, false, false)) return *e;
    ItemCupomKOV* item = ItemPedido(atual_.itens, p);
    if (!item) return Erro(kErroItemKOV, "Item inexistente");
    if (item->cancelado) return Erro(kErroItemKOV, "Item cancelado");
    // The flag is enough: the entry keeps its place, so later items keep their numbers.
    item->cancelado = true;
    return OkKOV();
}

ResultadoKOV CupomKOV::AcresceSubtotal(const std::string& p) {
    if (const auto e = ForaDeFase(true, true, false)) return *e;
    bool cancelar = false;
    if (!LeBooleano(p, "Cancelar", false, cancelar)) return ErroParametro("Cancelar");
    if (cancelar) {
        if (!atual_.acrescimoSubtotal && !atual_.descontoSubtotal)
            return Erro(kErroAcrescimoKOV, "Subtotal sem acrescimo ou desconto");
        // Cancelling drops the surcharge and the discount together and lets items be sold again.
        // In Aberto neither can be set, so there it is refused above.
        atual_.acrescimoSubtotal.reset();
        atual_.descontoSubtotal.reset();
        estado_ = EstadoCupomKOV::Aberto;
        return OkKOV();
    }
    if (atual_.ItensVendidos() == 0) return Erro(kErroCupomSemItensKOV, "Cupom sem itens");
    // A percentage is of the items' total, whatever the other adjustment.
    const PedidoAjuste pedido = LeAjuste(p, atual_.TotalItens());
    if (pedido.erro) return *pedido.erro;
    // The sign as sent picks the field, so "-0,00" takes the discount's place. The coupon may
    // carry one of each.
    std::optional<AjusteKOV>& destino = pedido.ajuste->desconto ? atual_.descontoSubtotal : atual_.acrescimoSubtotal;
    if (destino)
        return Erro(kErroAcrescimoKOV, pedido.ajuste->desconto ? "Subtotal ja tem desconto" : "Subtotal ja tem acrescimo");
    // Compared with the total including a surcharge already given: items of 1000 with a surcharge
    // of 200 accept a discount of 1100.
    if (pedido.ajuste->valor < 0 && -pedido.ajuste->valor >= atual_.Total())
        return Erro(kErroAcrescimoKOV, "Desconto maior que o subtotal");
    destino = pedido.ajuste;
    estado_ = EstadoCupomKOV::Subtotal;
    return OkKOV();
}

ResultadoKOV CupomKOV::Paga(const std::string& p, const RegistrosKOV& r) {
    if (const auto e = ForaDeFase(true, true, true)) return *e;
    if (atual_.ItensVendidos() == 0) return Erro(kErroCupomSemItensKOV, "Cupom sem itens");
    // The first payment passes even on a total of zero, which a tiny price can round to. Without
    // that, such a coupon could not reach Pagamento and so could not be closed.
    if (!atual_.pagamentos.empty() && atual_.Pago() >= atual_.Total())
        return Erro(kErroPagamentoCompletoKOV, "Pagamento ja completo");

    PagamentoCupomKOV pg;
    const ResultadoKOV semMeio = Erro(kErroMeioPagamentoKOV, "Meio de pagamento nao programado");
    const auto& meios = r.MeiosPagamento();
    // The code wins when both a code and a name are sent.
    if (const auto cod = ParametroKOV(p, "CodMeioPagamento")) {
        const auto n = texto::Inteiro<int>(*cod);
        if (!n) return semMeio;
        bool achou = false;
        for (const auto& m : meios)
            if (!achou && m.second.codigo.value_or(m.first) == *n) {
                pg.nome = m.second.nome;
                achou = true;
            }
        // Cash needs no programming.
        if (!achou && *n != kCodigoDinheiro) return semMeio;
        // A programmed method with the cash code keeps its own name; this one is used only when
        // none was found.
        if (!achou) pg.nome = "Dinheiro";
        pg.codigo = *n;
    } else if (const auto nome = ParametroKOV(p, "NomeMeioPagamento")) {
        const std::string procurado = TextoKOV(*nome);
        bool achou = false;
        for (const auto& m : meios)
            if (!achou && texto::IguaisSemCaixa(m.second.nome, procurado)) {
                // A method without a code of its own goes by its key in the table, as in the
                // search by code.
                pg.codigo = m.second.codigo.value_or(m.first);
                pg.nome = m.second.nome;
                achou = true;
            }
        if (!achou) return semMeio;
    } else {
        return ErroParametro("CodMeioPagamento");
    }
    const auto valor = LeDecimal(ParametroKOV(p, "Valor").value_or(""), 2, kDigitosValor);
    if (!valor || valor->negativo || valor->valor == 0) return ErroParametro("Valor");
    pg.valor = valor->valor;
    pg.textoAdicional = Texto(p, "TextoAdicional");
    atual_.pagamentos.push_back(std::move(pg));
    // From the first payment on, items and subtotal adjustments are refused, so the total being
    // paid can no longer change.
    estado_ = EstadoCupomKOV::Pagamento;
    return OkKOV();
}

ResultadoKOV CupomKOV::Encerra(const std::string& p, RegistrosKOV& r) {
    if (estado_ == EstadoCupomKOV::Fechado) return Erro(kErroCupomFechadoKOV, "Cupom fechado");
    if (estado_ != EstadoCupomKOV::Pagamento || atual_.Pago() < atual_.Total())
        return Erro(kErroPagamentoIncompletoKOV, "Pagamento incompleto");
    atual_.operador = Texto(p, "Operador");
    // Must come before Termina, which empties atual_. The grand total grows by the net total,
    // without the change, and cancelled coupons do not add to it.
    r.DefineMoeda("GT", r.Moeda("GT").value_or(0) + atual_.Total());
    ++fechados_;
    Termina(r);
    return OkKOV();
}

ResultadoKOV CupomKOV::Cancela(RegistrosKOV& r) {
    if (estado_ == EstadoCupomKOV::Fechado) return Erro(kErroCupomFechadoKOV, "Cupom fechado");
    atual_.cancelado = true;
    ++cancelados_;
    // Termina records a fiscal coupon as the last document, so the zero below has to be written
    // after it.
    Termina(r);
    r.DefineInteiro("TipoUltimoDocEmitido", 0);  // a cancelled coupon cannot be cancelled again
    return OkKOV();
}

void CupomKOV::Termina(RegistrosKOV& r) {
    // Published while atual_ and the state still describe the coupon. The fiscal state written
    // here is then replaced by the free one below.
    Publica(r);
    r.DefineInteiro("TipoDocEmEmissao", 0);
    r.DefineInteiro("TipoUltimoDocEmitido", kTipoCupomFiscalKOV);
    r.DefineTexto("NomeEstadoFiscal", "ESTADO_LIVRE");
    ultimo_ = std::move(atual_);
    // A moved-from object has no dependable contents; this makes it a truly empty coupon.
    atual_ = DadosCupomKOV();
    // Being closed also keeps Atende from publishing again, which would overwrite the final totals
    // with zeros.
    estado_ = EstadoCupomKOV::Fechado;
}

void CupomKOV::Publica(RegistrosKOV& r) const {
    r.DefineMoeda("TotalDocLiquido", atual_.Total());
    r.DefineMoeda("TotalDocBruto", atual_.Bruto());
    r.DefineMoeda("TotalDocAcrescimos", atual_.Acrescimos());
    r.DefineMoeda("TotalDocDescontos", atual_.Descontos());
    r.DefineMoeda("TotalDocValorPago", atual_.Pago());
    r.DefineMoeda("TotalDocTroco", atual_.Troco());
    // Anything other than Subtotal and Pagamento reads as a sale in progress, so this must be
    // called while the coupon is still open.
    r.DefineTexto("NomeEstadoFiscal", estado_ == EstadoCupomKOV::Subtotal    ? "ESTADO_TOTALIZANDO"
                                      : estado_ == EstadoCupomKOV::Pagamento ? "ESTADO_PAGAMENTO"
                                                                             : "ESTADO_VENDA");
}

}  // namespace sim
