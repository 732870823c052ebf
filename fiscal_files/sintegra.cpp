#include "fiscal_files/sintegra.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <map>
#include <numeric>
#include <vector>

#include "fiscal_files/ordena_linhas.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro::rfd {

MV_RFD_LINHA_DE(TRegistro10, "10", MV_CAMPOS_10);
MV_RFD_LINHA_DE(TRegistro11, "11", MV_CAMPOS_11);
MV_RFD_LINHA_DE(TRegistro60M, "60M", MV_CAMPOS_60M);
MV_RFD_LINHA_DE(TRegistro60A, "60A", MV_CAMPOS_60A);
MV_RFD_LINHA_DE(TRegistro60I, "60I", MV_CAMPOS_60I);
MV_RFD_LINHA_DE(TRegistro60D, "60D", MV_CAMPOS_60D);
MV_RFD_LINHA_DE(TRegistro60R, "60R", MV_CAMPOS_60R);
MV_RFD_LINHA_DE(TRegistro75, "75", MV_CAMPOS_75);
MV_RFD_LINHA_DE(TRegistro90, "90", MV_CAMPOS_90);

namespace {

// A field of digits read as a number; 0 when it is empty, holds anything
// but digits or does not fit in 64 bits.
std::int64_t Numero64(std::string_view texto) {
    if (texto.empty() || texto.size() > 18) return 0;
    std::int64_t v = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Sum that stops at INT64_MAX instead of wrapping, so a running total of amounts can never turn
// negative. Meant for addends that are not negative.
std::int64_t Soma(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    return __builtin_add_overflow(a, b, &r) ? INT64_MAX : r;
}

// a x b div d for a, b >= 0, exact while the quotient fits in 64 bits; 0
// when it does not (no amount of one product comes near).
std::int64_t MultiplicaDivide(std::int64_t a, std::int64_t b, std::int64_t d) {
    // A zero or negative factor ends here, which also keeps the division and remainder below on
    // positive values.
    if (a <= 0 || b <= 0) return 0;
    std::int64_t alto, baixo;
    // Splitting a into quotient and remainder keeps the intermediate products small. For 2500 x
    // 199 div 1000: alto = 2 x 199 = 398, baixo = 500 x 199 = 99500, and 398 + 99 = 497.
    if (__builtin_mul_overflow(a / d, b, &alto) || __builtin_mul_overflow(a % d, b, &baixo)) return 0;
    return Soma(alto, baixo / d);
}

// Takes the size_t widths of this file to the int that the padding function is called with.
std::string Fixo(const std::string& texto, std::size_t largura) {
    return PreencheEspacosDireita(texto, static_cast<int>(largura));
}

// Unit value in cents: a price of three decimals is rounded to two.
std::string EmCentavos(const std::string& valor, const std::string& casas) {
    if (casas != "3") return valor;
    const std::int64_t v = Numero64(ExtraiDigitos(valor));
    // Adding 5 before the division rounds half up: "1235" gives 124 and "1234" gives 123.
    return std::to_string((v + 5) / 10);
}

// Returned as text because the caller joins it straight after a YYYYMM: "202402" becomes
// "20240229".
std::string UltimoDia(int ano, int mes) {
    if (mes == 4 || mes == 6 || mes == 9 || mes == 11) return "30";
    if (mes == 2) return ano % 4 == 0 ? "29" : "28";
    return "31";
}

// Characters [inicio, inicio + n) of a line, fewer or none past its end.
std::string_view Pedaco(std::string_view texto, std::size_t inicio, std::size_t n) {
    return inicio >= texto.size() ? std::string_view() : texto.substr(inicio, n);
}

// n characters of a line from inicio, blank-filled where it ends.
std::string Preenchido(std::string_view linha, std::size_t inicio, std::size_t n) {
    std::string t(Pedaco(linha, inicio, n));
    t.resize(n, ' ');
    return t;
}
std::string_view Pedaco(std::string_view texto, PosicaoCampo c) { return Pedaco(texto, c.inicio, c.largura); }
std::string Preenchido(std::string_view linha, PosicaoCampo c) { return Preenchido(linha, c.inicio, c.largura); }
unsigned char Caractere(std::string_view linha, std::size_t p) {
    return static_cast<unsigned char>(p < linha.size() ? linha[p] : ' ');
}

// The summaries order and group their items by an entry made of pieces of
// each keyed 60I line, in this order: the key's date (daily), or its year
// and month and "00" (monthly), the product and ",60D" or ",60R" (the
// group: its first 22 characters), then the record's date, fabrication
// number, product, quantity, "000", unit value, "0000", item total, code,
// "0" and ICMS, each at its width, blank-filled past the line's end. The
// fixed texts are the same in every entry and never tell two apart, so
// the entries are compared piece by piece without being made.
// A field's place in a keyed line of "SINT.TXT", from its record's table.
template <class R>
constexpr PosicaoCampo NaLinhaComChave(Campo R::*campo) {
    const PosicaoCampo p = PosicaoNaLinha(LinhaDe<R>::campos, campo);
    return {kLarguraChaveSintegra + p.inicio, p.largura};
}
using I = TRegistro60I;
constexpr PosicaoCampo kData = NaLinhaComChave(&I::Data), kFabricacao = NaLinhaComChave(&I::NumeroFabricacao),
                       kProduto = NaLinhaComChave(&I::CodigoProduto), kQuantidade = NaLinhaComChave(&I::Quantidade),
                       kUnitario = NaLinhaComChave(&I::ValorUnitario), kTotal = NaLinhaComChave(&I::BaseCalculo),
                       kCodigo = NaLinhaComChave(&I::SituacaoTributaria), kICMS = NaLinhaComChave(&I::ValorICMS);
constexpr PosicaoCampo kProduto75 = NaLinhaComChave(&TRegistro75::CodigoProduto);
constexpr PosicaoCampo kEntradaDiaria[] = {{2, 8},   kProduto,  kData,  kFabricacao, kProduto,
                                            kQuantidade, kUnitario, kTotal, kCodigo,     kICMS};
constexpr PosicaoCampo kEntradaMensal[] = {{2, 6},   kProduto,  kData,  kFabricacao, kProduto,
                                            kQuantidade, kUnitario, kTotal, kCodigo,     kICMS};
constexpr std::size_t kPedacosGrupo = 2, kFimEntrada = kICMS.inicio + kICMS.largura;

// The order of the sorted lists (AntesNaLista) of the two entries: the
// first characters that differ with letters folded decide, else the first
// bytes that differ.
bool EntradaAntes(std::string_view a, std::string_view b, bool mensal) {
    // Lines that hold every piece: equal pieces are skipped whole.
    const bool inteiras = a.size() >= kFimEntrada && b.size() >= kFimEntrada;
    int desempate = 0;
    for (const PosicaoCampo& p : mensal ? kEntradaMensal : kEntradaDiaria) {
        if (inteiras && std::memcmp(a.data() + p.inicio, b.data() + p.inicio, p.largura) == 0) continue;
        for (std::size_t k = p.inicio; k < p.inicio + p.largura; ++k) {
            const unsigned char x = Caractere(a, k), y = Caractere(b, k);
            if (x == y) continue;
            const unsigned char fx = DobraNaLista(x), fy = DobraNaLista(y);
            if (fx != fy) return fx < fy;
            if (desempate == 0) desempate = x < y ? -1 : 1;
        }
    }
    return desempate < 0;
}

// Whether the two entries are of one group: their first 22 characters.
bool MesmoGrupo(std::string_view a, std::string_view b, bool mensal) {
    const PosicaoCampo* pedacos = mensal ? kEntradaMensal : kEntradaDiaria;
    for (std::size_t i = 0; i < kPedacosGrupo; ++i)
        for (std::size_t k = pedacos[i].inicio; k < pedacos[i].inicio + pedacos[i].largura; ++k)
            if (Caractere(a, k) != Caractere(b, k)) return false;
    return true;
}

// The lines of the file are kept in blocks of this size.
constexpr std::size_t kBloco = std::size_t{4} << 20;

bool EhUmDe(const std::string& t, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
        if (t == n) return true;
    return false;
}

}  // namespace

const Leiaute<TRegistro10>& Leiaute10() { return LeiauteDe<TRegistro10>(); }
const Leiaute<TRegistro11>& Leiaute11() { return LeiauteDe<TRegistro11>(); }
const Leiaute<TRegistro60M>& Leiaute60M() { return LeiauteDe<TRegistro60M>(); }
const Leiaute<TRegistro60A>& Leiaute60A() { return LeiauteDe<TRegistro60A>(); }
const Leiaute<TRegistro60I>& Leiaute60I() { return LeiauteDe<TRegistro60I>(); }
const Leiaute<TRegistro60D>& Leiaute60D() { return LeiauteDe<TRegistro60D>(); }
const Leiaute<TRegistro60R>& Leiaute60R() { return LeiauteDe<TRegistro60R>(); }
const Leiaute<TRegistro75>& Leiaute75() { return LeiauteDe<TRegistro75>(); }
const Leiaute<TRegistro90>& Leiaute90() { return LeiauteDe<TRegistro90>(); }

std::string LinhaRegistro10(const TRegistro10& r) { return MontaLinha(Leiaute10(), r); }
std::string LinhaRegistro11(const TRegistro11& r) { return MontaLinha(Leiaute11(), r); }
std::string LinhaRegistro60M(const TRegistro60M& r) { return MontaLinha(Leiaute60M(), r); }
std::string LinhaRegistro60A(const TRegistro60A& r) { return MontaLinha(Leiaute60A(), r); }
std::string LinhaRegistro60I(const TRegistro60I& r) { return MontaLinha(Leiaute60I(), r); }
std::string LinhaRegistro60D(const TRegistro60D& r) { return MontaLinha(Leiaute60D(), r); }
std::string LinhaRegistro60R(const TRegistro60R& r) { return MontaLinha(Leiaute60R(), r); }
std::string LinhaRegistro75(const TRegistro75& r) { return MontaLinha(Leiaute75(), r); }
std::string LinhaRegistro90(const TRegistro90& r) { return MontaLinha(Leiaute90(), r); }

// RegistroE02 and DadosInformanteSintegra must be filled before this call; the line is a snapshot
// and does not follow later changes to them.
std::string MontaRegistro10() {
    const TDadosInformanteSintegra& d = Rfd().DadosInformanteSintegra;
    TRegistro10 r;
    r.CNPJ = Rfd().RegistroE02.CNPJ;
    r.IE = Rfd().RegistroE02.IE;
    r.RazaoSocial = d.RazaoSocial;
    r.Municipio = d.Municipio;
    r.UF = d.UF;
    r.Fax = d.Fax;
    // Both placeholders are 8 characters long, the width of a date, so the other fields already
    // stand in their final positions.
    r.DataInicial = "xxxxxxxx";
    r.DataFinal = "yyyyyyyy";
    return LinhaRegistro10(r);
}

std::string MontaRegistro11() {
    const TDadosInformanteSintegra& d = Rfd().DadosInformanteSintegra;
    TRegistro11 r;
    r.Logradouro = d.Logradouro;
    r.Numero = d.Numero;
    r.Complemento = d.Complemento;
    r.Bairro = d.Bairro;
    r.CEP = d.CEP;
    r.Contato = d.Contato;
    r.Telefone = d.Telefone;
    return LinhaRegistro11(r);
}

// On false, codigo keeps what it held. The order of the tests matters, since whole names are
// matched before the position of a letter is looked at: "F1" gives "F   ", a name such as
// "01S0500" gives "ISS " for the S in third place, and "01T1800" falls through to its last four
// characters, "1800".
bool CodigoSituacao60A(const std::string& totalizador, std::string& codigo) {
    const std::string t = SemBrancos(totalizador);
    if (t == "AT" || t == "OPNF") return false;
    if (EhUmDe(t, {"F1", "I1", "N1"}))
        codigo = t.substr(0, 1) + "   ";
    else if (t == "Can-T")
        codigo = "CANC";
    else if (t == "DT")
        codigo = "DESC";
    else if (EhUmDe(t, {"FS1", "IS1", "NS1", "Can-S", "DS", "AS"}))
        codigo = "    ";  // these totals have no code of their own in the record
    else if (t.size() >= 3 && t[2] == 'S')
        codigo = "ISS ";
    else
        codigo = Fixo(Trecho(t, 3, 4), 4);
    return true;
}

// Cancellation wins over the totaliser. Unlike the 60A code, the last case is filled with zeros,
// so a totaliser with nothing after its third character, such as "DT", gives "0000". That value
// means no code: the item converter writes no line for it and the summaries pass over it.
std::string SituacaoTributaria60I(const std::string& totalizador, bool cancelado) {
    if (cancelado) return "CANC";
    const std::string t = SemBrancos(totalizador);
    if (EhUmDe(t, {"F1", "I1", "N1"})) return t.substr(0, 1) + "   ";
    if (t.size() >= 3 && t[2] == 'S') return "ISS ";
    return PreencheZerosEsquerda(Trecho(t, 3, 4), 4);
}

std::string AliquotaRegistro75(const std::string& situacao) { return PreencheZerosEsquerda(situacao, 4); }

// COOInicial is copied as it stands, so the caller has to work it out first; the closing COO is
// the one of the reduction itself.
TRegistro60M Registro60MDaReducao(const TRegistroE12& z, const TRegistroE01& e01, const TRegistroE02& e02) {
    TRegistro60M m;
    m.Data = z.DataMovimento;
    m.NumeroFabricacao = z.NumeroFabricacao;
    m.NumeroOrdem = e01.NumeroSequencialECF;
    m.COOInicial = z.COOInicial;
    m.COOFinal = z.COO;
    m.CRZ = z.CRZ;
    m.CRO = z.CRO;
    m.VendaBruta = z.VendaBruta;
    m.GT = e02.GT;
    return m;
}

bool Registro60ADoTotalizador(const TRegistroE13& t, const TRegistroE12& z, TRegistro60A& a) {
    std::string codigo;
    // Filling to 13 digits first makes "0" and "000" count as zero alike. The struct a is written
    // only after both tests pass, so on false it is untouched.
    if (PreencheZerosEsquerda(t.Valor, 13) == std::string(13, '0') || !CodigoSituacao60A(t.Totalizador, codigo))
        return false;
    a.Data = z.DataMovimento;
    a.NumeroFabricacao = z.NumeroFabricacao;
    a.Codigo = codigo;
    a.Valor = t.Valor;
    return true;
}

TRegistro60I Registro60IDoItem(const TRegistroE15& item, const std::string& data, const std::string& situacao) {
    TRegistro60I r;
    r.Data = data;
    r.NumeroFabricacao = item.NumeroFabricacao;
    r.COO = item.COO;
    r.NumeroItem = item.NumeroItem;
    r.CodigoProduto = item.CodigoProduto;
    r.Quantidade = item.Quantidade;
    // The summaries multiply this value by the quantity and divide by 1000, which gives cents only
    // if the price is in cents too.
    r.ValorUnitario = EmCentavos(item.ValorUnitario, item.CasasDecimaisValor);
    r.BaseCalculo = item.ValorTotal;
    r.SituacaoTributaria = situacao;
    // No tax is worked out per item; GeraRegistros60D60R computes it from the day's total base.
    r.ValorICMS = "0";
    return r;
}

// Both dates hold the coupon's day only for the time being: the assembly replaces them with the
// limits of the whole period.
TRegistro75 Registro75DoItem(const TRegistroE15& item, const std::string& data, const std::string& situacao) {
    TRegistro75 r;
    r.DataInicial = data;
    r.DataFinal = data;
    r.CodigoProduto = item.CodigoProduto;
    r.Descricao = item.Descricao;
    r.Unidade = item.Unidade;
    r.AliquotaICMS = AliquotaRegistro75(situacao);
    return r;
}

// Ordering by this text puts the groups in file order: "02" for the daily records, "03" for 60R
// and "04" for 75. Inside a day the last two digits rank 60M, 60A, 60D and 60I as "02", "03", "05"
// and "06". The three parts make the 12 characters of kLarguraChaveSintegra, where readers cut the
// key off.
std::string ChaveSintegra(const std::string& grupo, const std::string& data, const std::string& ordem) {
    return Fixo(grupo, 2) + PreencheZerosEsquerda(data, 8) + Fixo(ordem, 2);
}

std::string ArquivoSint() { return MontaPastaRFDTemp() + "SINT.TXT"; }
std::string ArquivoSintegra() { return MontaPastaRFDTemp() + "SINTEGRA.TXT"; }

void AnexaLinhaSint(const std::string& chave, const std::string& registro) {
    if (!AnexaLinhaArquivo(ArquivoSint(), chave + registro)) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(ArquivoSint()));
}

void ApagaArquivosSintegra() {
    ApagaArquivoSeExiste(ArquivoSint());
    ApagaArquivoSeExiste(ArquivoSintegra());
}

// A rate of 18,00 comes as 1800, so a base of 10000 cents gives 10000 x 1800 div 10000 = 1800
// cents; fractions of a cent are dropped.
std::int64_t MultiplicaDivide10000(std::int64_t base, std::int64_t aliquota) {
    return MultiplicaDivide(base, aliquota, 10000);
}

// Anything but 16 digits in periodo, such as the empty text of the first call, starts a new period
// from anoMes alone. With "2024020120240229" and "202401" the start moves back and the result is
// "2024010120240229".
std::string CalculaPeriodoSintegra(const std::string& anoMes, const std::string& periodo) {
    if (anoMes.size() != 6 || !MesAnoValido(anoMes.substr(4, 2) + anoMes.substr(0, 4))) return periodo;
    std::string inicio = anoMes, fim = anoMes;
    if (periodo.size() == 16 && VerificaNumerico(periodo)) {
        // YYYYMM texts of digits order as their months do.
        inicio = std::min(periodo.substr(0, 6), anoMes);
        fim = std::max(periodo.substr(8, 6), anoMes);
    }
    const int ano = std::stoi(fim.substr(0, 4)), mes = std::stoi(fim.substr(4, 2));
    return inicio + "01" + fim + UltimoDia(ano, mes);
}

MontagemSintegra::MontagemSintegra(bool diarios, bool mensais, bool arquivo)
    : diarios_(diarios), mensais_(mensais), arquivo_(arquivo), com60I_(Rfd().IncluiRegistro60I != 0) {}

std::string_view MontagemSintegra::Guarda(std::string_view linha) {
    if (linha.empty()) return {};
    if (linha.size() > restante_) {
        restante_ = std::max(kBloco, linha.size());
        blocos_.push_back(std::make_unique<char[]>(restante_));
        livre_ = blocos_.back().get();
    }
    std::memcpy(livre_, linha.data(), linha.size());
    const std::string_view guardada(livre_, linha.size());
    livre_ += linha.size();
    restante_ -= linha.size();
    return guardada;
}

void MontagemSintegra::Linha(std::string_view linha) {
    // The writers append an item's 75 right after its 60I, whose code tells
    // a cancelled item.
    const bool depoisDeCancelado = depoisDeCancelado_;
    const bool item = Pedaco(linha, kLarguraChaveSintegra, 3) == "60I";
    depoisDeCancelado_ = item && Pedaco(linha, kCodigo) == "CANC";
    std::string_view guardada;
    if (item && (diarios_ || mensais_)) itens_.push_back(guardada = Guarda(linha));
    if (!arquivo_ || linha.size() <= kLarguraChaveSintegra) return;

    // The period covers every dated record: each keyed line carries its
    // record's date (or, for 60R, the date of its last item) in its key.
    // A month already taken in leaves the period as it is.
    const std::string_view mes = Pedaco(linha, 2, 6);
    if (mes != mesAnterior_ && DataValida(std::string(Pedaco(linha, 2, 8)))) {
        mesAnterior_.assign(mes);
        periodo_ = CalculaPeriodoSintegra(mesAnterior_, periodo_);
    }
    if (Pedaco(linha, kLarguraChaveSintegra, 2) == "75") {
        // One 75 per product for the whole period: the first of each code
        // in list order among its items sold, or among all of them when it
        // was only cancelled.
        Produto75& p = produtos_[Fixo(std::string(Pedaco(linha, kProduto75)), kProduto75.largura)];
        if (!depoisDeCancelado && (p.vendido.empty() || AntesNaLista(linha, p.vendido))) p.vendido.assign(linha);
        if (p.qualquer.empty() || AntesNaLista(linha, p.qualquer)) p.qualquer.assign(linha);
        return;
    }
    if (item && !com60I_) return;
    linhas_.push_back(guardada.empty() ? Guarda(linha) : guardada);
}

void MontagemSintegra::Resumos(GravacaoEmPedacos& sint) {
    if (diarios_) Resumo(false, sint);
    if (mensais_) Resumo(true, sint);
}

void MontagemSintegra::Resumo(bool mensal, GravacaoEmPedacos& sint) {
    const std::size_t n = itens_.size();
    std::vector<std::uint32_t> ordem(n);
    std::iota(ordem.begin(), ordem.end(), 0u);
    std::sort(ordem.begin(), ordem.end(), [&](std::uint32_t a, std::uint32_t b) {
        return EntradaAntes(itens_[a], itens_[b], mensal);
    });

    // The groups in list order, the items of a group in list order. Each
    // summary goes after the working file's lines and is a line of the run.
    auto nova = [&](const std::string& l) {
        sint.Linha(l);
        Linha(l);
    };
    for (std::size_t i = 0; i < n;) {
        std::size_t fim = i + 1;
        while (fim < n && MesmoGrupo(itens_[ordem[fim]], itens_[ordem[i]], mensal)) ++fim;

        std::string codigo = "0000";
        std::int64_t quantidade = 0, valor = 0, base = 0;
        for (std::size_t j = i; j < fim; ++j) {
            const std::string_view item = itens_[ordem[j]];
            const std::string c = Preenchido(item, kCodigo);
            if (codigo == "0000" && c != "CANC" && c != "0000") codigo = c;
            if (c == "CANC") continue;
            const std::int64_t q = Numero64(Preenchido(item, kQuantidade));
            quantidade = Soma(quantidade, q);
            valor = Soma(valor, MultiplicaDivide(q, Numero64(Preenchido(item, kUnitario)), 1000));
            base = Soma(base, Numero64(Preenchido(item, kTotal)));
        }
        const std::string_view ultima = itens_[ordem[fim - 1]];
        i = fim;
        if (codigo == "0000") continue;

        const std::string data = Preenchido(ultima, kData);
        if (mensal) {
            TRegistro60R r;
            r.MesAno = Trecho(data, 4, 2) + Trecho(data, 0, 4);
            r.CodigoProduto = Preenchido(ultima, kProduto);
            r.Quantidade = std::to_string(quantidade);
            r.Valor = std::to_string(valor);
            r.BaseCalculo = std::to_string(base);
            r.SituacaoTributaria = codigo;
            nova(ChaveSintegra("03", data, "04") + LinhaRegistro60R(r));
        } else {
            int aliquota = 0;
            if (!TextoParaInteiro(codigo, aliquota)) aliquota = 0;
            TRegistro60D r;
            r.Data = data;
            r.NumeroFabricacao = Preenchido(ultima, kFabricacao);
            r.CodigoProduto = Preenchido(ultima, kProduto);
            r.Quantidade = std::to_string(quantidade);
            r.Valor = std::to_string(valor);
            r.BaseCalculo = std::to_string(base);
            r.SituacaoTributaria = codigo;
            r.ValorICMS = std::to_string(MultiplicaDivide10000(base, aliquota));
            nova(ChaveSintegra("02", Preenchido(ultima, 2, 8), "05") + LinhaRegistro60D(r));
        }
    }
}

void MontagemSintegra::GravaArquivo() {
    std::sort(linhas_.begin(), linhas_.end(),
              [](std::string_view a, std::string_view b) { return AntesNaLista(a, b); });
    const std::string inicio = Trecho(periodo_, 0, 8), fim = Trecho(periodo_, 8, 8);

    const TDadosInformanteSintegra& d = Rfd().DadosInformanteSintegra;
    TRegistro10 r10;
    CarregaLinha(Leiaute10(), d.Registro10.empty() ? MontaRegistro10() : d.Registro10, r10);
    r10.DataInicial = inicio;
    r10.DataFinal = fim;
    TRegistro11 r11;
    CarregaLinha(Leiaute11(), d.Registro11.empty() ? MontaRegistro11() : d.Registro11, r11);

    const std::string destino = ArquivoSintegra();
    ApagaArquivoSeExiste(destino);
    GravacaoEmPedacos saida(destino, true);
    saida.Linha(LinhaRegistro10(r10));
    saida.Linha(LinhaRegistro11(r11));
    long total = 3, total60 = 0, total75 = 0;
    auto escreve = [&](const std::string& registro) {
        saida.Linha(registro);
        ++total;
        if (registro.compare(0, 2, "60") == 0) ++total60;
        if (registro.compare(0, 2, "75") == 0) ++total75;
    };

    // The records in list order, a record equal to the one before it once;
    // the 75s in code order after them.
    std::string registro, anterior;
    for (std::string_view l : linhas_) {
        registro.assign(Pedaco(l, kLarguraChaveSintegra, kLarguraSintegra));
        registro.resize(kLarguraSintegra, ' ');
        if (registro == anterior) continue;
        escreve(registro);
        anterior.swap(registro);
    }
    for (const auto& p : produtos_) {
        const std::string& escolhida = p.second.vendido.empty() ? p.second.qualquer : p.second.vendido;
        TRegistro75 r;
        CarregaLinha(Leiaute75(), Fixo(escolhida.substr(kLarguraChaveSintegra), kLarguraSintegra), r);
        r.DataInicial = inicio;
        r.DataFinal = fim;
        escreve(LinhaRegistro75(r));
    }

    TRegistro90 r90;
    r90.CNPJ = Rfd().RegistroE02.CNPJ;
    r90.IE = Rfd().RegistroE02.IE;
    r90.Total60 = std::to_string(total60);
    r90.Total75 = std::to_string(total75);
    r90.TotalGeral = std::to_string(total);
    saida.Linha(LinhaRegistro90(r90));
    saida.Fecha();
}

namespace {

// The lines of "SINT.TXT" into a run's assembly; false when it is missing.
bool LeSint(MontagemSintegra& montagem) {
    return LeLinhasDeTrabalho(ArquivoSint(), [&montagem](std::string_view l) { montagem.Linha(l); });
}

}  // namespace

void GeraRegistros60D60R(bool mensal) {
    MontagemSintegra montagem(!mensal, mensal, false);
    if (!LeSint(montagem)) return;
    GravacaoEmPedacos sint(ArquivoSint(), false);
    montagem.Resumos(sint);
    sint.Fecha();
}

void GeraArquivoSintegra() {
    if (!Configuracao().SintegraAtivo) return;
    MontagemSintegra montagem(false, false, true);
    if (!LeSint(montagem)) throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(ArquivoSint()));
    montagem.GravaArquivo();
}

void MontaArquivoSintegra() {
    MontagemSintegra montagem(Rfd().GeraRegistro60D != 0, Rfd().GeraRegistro60R != 0, true);
    if (!LeSint(montagem)) throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(ArquivoSint()));
    GravacaoEmPedacos sint(ArquivoSint(), false);
    montagem.Resumos(sint);
    sint.Fecha();
    montagem.GravaArquivo();
}

}  // namespace mavro::rfd
