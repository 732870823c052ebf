#include "fiscal_files/sintegra.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <map>
#include <vector>

#include "fiscal_files/ordena_linhas.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro::rfd {

namespace {

constexpr TipoCampo N = TipoCampo::N;
constexpr TipoCampo A = TipoCampo::A;
constexpr TipoCampo D = TipoCampo::Data;

// A field of digits read as a number; 0 when it is empty, holds anything
// but digits or does not fit in 64 bits.
std::int64_t Numero64(const std::string& texto) {
    if (texto.empty() || texto.size() > 18 || !VerificaNumerico(texto)) return 0;
    std::int64_t v = 0;
    for (char c : texto) v = v * 10 + (c - '0');
    return v;
}

std::int64_t Soma(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    return __builtin_add_overflow(a, b, &r) ? INT64_MAX : r;
}

// a x b div d for a, b >= 0, exact while the quotient fits in 64 bits; 0
// when it does not (no amount of one product comes near).
std::int64_t MultiplicaDivide(std::int64_t a, std::int64_t b, std::int64_t d) {
    if (a <= 0 || b <= 0) return 0;
    std::int64_t alto, baixo;
    if (__builtin_mul_overflow(a / d, b, &alto) || __builtin_mul_overflow(a % d, b, &baixo)) return 0;
    return Soma(alto, baixo / d);
}

std::string Fixo(const std::string& texto, std::size_t largura) {
    return PreencheEspacosDireita(texto, static_cast<int>(largura));
}

// Unit value in cents: a price of three decimals is rounded to two.
std::string EmCentavos(const std::string& valor, const std::string& casas) {
    if (casas != "3") return valor;
    const std::int64_t v = Numero64(ExtraiDigitos(valor));
    return std::to_string((v + 5) / 10);
}

std::string UltimoDia(int ano, int mes) {
    if (mes == 4 || mes == 6 || mes == 9 || mes == 11) return "30";
    if (mes == 2) return ano % 4 == 0 ? "29" : "28";
    return "31";
}

// Offsets of the fields in an entry of the summaries: the 26-character
// group key, then the 60I fields the summary needs.
constexpr std::size_t kGrupo = 22, kChaveGrupo = 26;
constexpr std::size_t kData = kChaveGrupo, kFabricacao = kData + 8, kProduto = kFabricacao + 20,
                      kQuantidade = kProduto + 14, kUnitario = kQuantidade + 13, kTotal = kUnitario + 16,
                      kCodigo = kTotal + 16;

std::string EntradaResumo(const std::string& linha, bool mensal) {
    TRegistro60I r;
    CarregaLinha(Leiaute60I(), Trecho(linha, kLarguraChaveSintegra, kLarguraSintegra), r);
    const std::string produto = Fixo(r.CodigoProduto, 14);
    std::string e = mensal ? Fixo(Trecho(linha, 2, 6), 6) + "00" + produto + ",60R"
                           : Fixo(Trecho(linha, 2, 8), 8) + produto + ",60D";
    e += Fixo(r.Data, 8) + Fixo(r.NumeroFabricacao, 20) + produto + Fixo(r.Quantidade, 13) + "000" +
         Fixo(r.ValorUnitario, 13) + "0000" + Fixo(r.BaseCalculo, 12) + Fixo(r.SituacaoTributaria, 4) + "0" +
         Fixo(r.ValorICMS, 12);
    return e;
}

std::string Pedaco(const std::string& entrada, std::size_t inicio, std::size_t n) {
    return Trecho(entrada, inicio, n);
}

bool EhUmDe(const std::string& t, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
        if (t == n) return true;
    return false;
}

}  // namespace

const Leiaute<TRegistro10>& Leiaute10() {
    using R = TRegistro10;
    static const Leiaute<R> l = {Lit<R>("10"),          F<R>(N, 14, &R::CNPJ),        F<R>(A, 14, &R::IE),
                                 F<R>(A, 35, &R::RazaoSocial), F<R>(A, 30, &R::Municipio), F<R>(A, 2, &R::UF),
                                 F<R>(N, 10, &R::Fax),       F<R>(A, 8, &R::DataInicial), F<R>(A, 8, &R::DataFinal),
                                 Lit<R>("331")};
    return l;
}

const Leiaute<TRegistro11>& Leiaute11() {
    using R = TRegistro11;
    static const Leiaute<R> l = {Lit<R>("11"),           F<R>(A, 34, &R::Logradouro), F<R>(N, 5, &R::Numero),
                                 F<R>(A, 22, &R::Complemento), F<R>(A, 15, &R::Bairro),   F<R>(N, 8, &R::CEP),
                                 F<R>(A, 28, &R::Contato),     F<R>(N, 12, &R::Telefone)};
    return l;
}

const Leiaute<TRegistro60M>& Leiaute60M() {
    using R = TRegistro60M;
    static const Leiaute<R> l = {
        Lit<R>("60M"),           F<R>(D, 8, &R::Data),       F<R>(A, 20, &R::NumeroFabricacao),
        F<R>(N, 3, &R::NumeroOrdem), Lit<R>("2D"),           F<R>(N, 6, &R::COOInicial),
        F<R>(N, 6, &R::COOFinal), F<R>(N, 6, &R::CRZ),       F<R>(N, 3, &R::CRO),
        F<R>(N, 16, &R::VendaBruta), F<R>(N, 16, &R::GT),    Constante<R>(TipoCampo::Brancos, 37)};
    return l;
}

const Leiaute<TRegistro60A>& Leiaute60A() {
    using R = TRegistro60A;
    static const Leiaute<R> l = {Lit<R>("60A"), F<R>(D, 8, &R::Data), F<R>(A, 20, &R::NumeroFabricacao),
                                 F<R>(A, 4, &R::Codigo), F<R>(N, 12, &R::Valor),
                                 Constante<R>(TipoCampo::Brancos, 79)};
    return l;
}

const Leiaute<TRegistro60I>& Leiaute60I() {
    using R = TRegistro60I;
    static const Leiaute<R> l = {
        Lit<R>("60I"),                 F<R>(D, 8, &R::Data),            F<R>(A, 20, &R::NumeroFabricacao),
        Lit<R>("2D"),                  F<R>(N, 6, &R::COO),             F<R>(N, 3, &R::NumeroItem),
        F<R>(A, 14, &R::CodigoProduto), F<R>(N, 13, &R::Quantidade),    F<R>(N, 13, &R::ValorUnitario),
        F<R>(N, 12, &R::BaseCalculo),  F<R>(A, 4, &R::SituacaoTributaria), F<R>(N, 12, &R::ValorICMS),
        Constante<R>(TipoCampo::Brancos, 16)};
    return l;
}

const Leiaute<TRegistro60D>& Leiaute60D() {
    using R = TRegistro60D;
    static const Leiaute<R> l = {
        Lit<R>("60D"),               F<R>(D, 8, &R::Data),         F<R>(A, 20, &R::NumeroFabricacao),
        F<R>(A, 14, &R::CodigoProduto), F<R>(N, 13, &R::Quantidade), F<R>(N, 16, &R::Valor),
        F<R>(N, 16, &R::BaseCalculo), F<R>(A, 4, &R::SituacaoTributaria), F<R>(N, 13, &R::ValorICMS),
        Constante<R>(TipoCampo::Brancos, 19)};
    return l;
}

const Leiaute<TRegistro60R>& Leiaute60R() {
    using R = TRegistro60R;
    static const Leiaute<R> l = {
        Lit<R>("60R"),               F<R>(TipoCampo::MesAno, 6, &R::MesAno), F<R>(A, 14, &R::CodigoProduto),
        F<R>(N, 13, &R::Quantidade), F<R>(N, 16, &R::Valor),                F<R>(N, 16, &R::BaseCalculo),
        F<R>(A, 4, &R::SituacaoTributaria), Constante<R>(TipoCampo::Brancos, 54)};
    return l;
}

const Leiaute<TRegistro75>& Leiaute75() {
    using R = TRegistro75;
    static const Leiaute<R> l = {
        Lit<R>("75"),                F<R>(D, 8, &R::DataInicial), F<R>(D, 8, &R::DataFinal),
        F<R>(A, 14, &R::CodigoProduto), Constante<R>(TipoCampo::Brancos, 8), F<R>(A, 53, &R::Descricao),
        F<R>(A, 6, &R::Unidade),     Lit<R>("00000"),             F<R>(N, 4, &R::AliquotaICMS),
        Lit<R>("00000"),             Constante<R>(TipoCampo::Zeros, 13)};
    return l;
}

const Leiaute<TRegistro90>& Leiaute90() {
    using R = TRegistro90;
    static const Leiaute<R> l = {
        Lit<R>("90"),           F<R>(N, 14, &R::CNPJ),    F<R>(A, 14, &R::IE),       Lit<R>("60"),
        F<R>(N, 8, &R::Total60), Lit<R>("75"),            F<R>(N, 8, &R::Total75),  Lit<R>("99"),
        F<R>(N, 8, &R::TotalGeral), Constante<R>(TipoCampo::Brancos, 65), Lit<R>("1")};
    return l;
}

std::string LinhaRegistro10(const TRegistro10& r) { return MontaLinha(Leiaute10(), r); }
std::string LinhaRegistro11(const TRegistro11& r) { return MontaLinha(Leiaute11(), r); }
std::string LinhaRegistro60M(const TRegistro60M& r) { return MontaLinha(Leiaute60M(), r); }
std::string LinhaRegistro60A(const TRegistro60A& r) { return MontaLinha(Leiaute60A(), r); }
std::string LinhaRegistro60I(const TRegistro60I& r) { return MontaLinha(Leiaute60I(), r); }
std::string LinhaRegistro60D(const TRegistro60D& r) { return MontaLinha(Leiaute60D(), r); }
std::string LinhaRegistro60R(const TRegistro60R& r) { return MontaLinha(Leiaute60R(), r); }
std::string LinhaRegistro75(const TRegistro75& r) { return MontaLinha(Leiaute75(), r); }
std::string LinhaRegistro90(const TRegistro90& r) { return MontaLinha(Leiaute90(), r); }

std::string MontaRegistro10() {
    const TDadosInformanteSintegra& d = Rfd().DadosInformanteSintegra;
    TRegistro10 r;
    r.CNPJ = Rfd().RegistroE02.CNPJ;
    r.IE = Rfd().RegistroE02.IE;
    r.RazaoSocial = d.RazaoSocial;
    r.Municipio = d.Municipio;
    r.UF = d.UF;
    r.Fax = d.Fax;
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

std::string SituacaoTributaria60I(const std::string& totalizador, bool cancelado) {
    if (cancelado) return "CANC";
    const std::string t = SemBrancos(totalizador);
    if (EhUmDe(t, {"F1", "I1", "N1"})) return t.substr(0, 1) + "   ";
    if (t.size() >= 3 && t[2] == 'S') return "ISS ";
    return PreencheZerosEsquerda(Trecho(t, 3, 4), 4);
}

std::string AliquotaRegistro75(const std::string& situacao) { return PreencheZerosEsquerda(situacao, 4); }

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
    r.ValorUnitario = EmCentavos(item.ValorUnitario, item.CasasDecimaisValor);
    r.BaseCalculo = item.ValorTotal;
    r.SituacaoTributaria = situacao;
    r.ValorICMS = "0";
    return r;
}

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

std::int64_t MultiplicaDivide10000(std::int64_t base, std::int64_t aliquota) {
    return MultiplicaDivide(base, aliquota, 10000);
}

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

void GeraRegistros60D60R(bool mensal) {
    const std::string sint = ArquivoSint();
    if (!plat::ArquivoExiste(sint)) return;
    std::string texto;
    if (!plat::LeArquivo(sint, texto)) throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(sint));

    ListaOrdenada entradas;
    for (const std::string& l : DivideLinhas(texto))
        if (Trecho(l, kLarguraChaveSintegra, 3) == "60I") entradas.Adiciona(EntradaResumo(l, mensal));

    std::string saida;
    const std::vector<std::string>& lista = entradas.Linhas();
    for (std::size_t i = 0; i < lista.size();) {
        std::size_t fim = i + 1;
        while (fim < lista.size() && lista[fim].compare(0, kGrupo, lista[i], 0, kGrupo) == 0) ++fim;

        std::string codigo = "0000";
        std::int64_t quantidade = 0, valor = 0, base = 0;
        for (std::size_t j = i; j < fim; ++j) {
            const std::string c = Pedaco(lista[j], kCodigo, 4);
            if (codigo == "0000" && c != "CANC" && c != "0000") codigo = c;
            if (c == "CANC") continue;
            const std::int64_t q = Numero64(Pedaco(lista[j], kQuantidade, 13));
            quantidade = Soma(quantidade, q);
            valor = Soma(valor, MultiplicaDivide(q, Numero64(Pedaco(lista[j], kUnitario, 16)), 1000));
            base = Soma(base, Numero64(Pedaco(lista[j], kTotal, 16)));
        }
        const std::string& ultima = lista[fim - 1];
        i = fim;
        if (codigo == "0000") continue;

        const std::string data = Pedaco(ultima, kData, 8);
        if (mensal) {
            TRegistro60R r;
            r.MesAno = Trecho(data, 4, 2) + Trecho(data, 0, 4);
            r.CodigoProduto = Pedaco(ultima, kProduto, 14);
            r.Quantidade = std::to_string(quantidade);
            r.Valor = std::to_string(valor);
            r.BaseCalculo = std::to_string(base);
            r.SituacaoTributaria = codigo;
            saida += ChaveSintegra("03", data, "04") + LinhaRegistro60R(r) + "\r\n";
        } else {
            int aliquota = 0;
            if (!TextoParaInteiro(codigo, aliquota)) aliquota = 0;
            TRegistro60D r;
            r.Data = data;
            r.NumeroFabricacao = Pedaco(ultima, kFabricacao, 20);
            r.CodigoProduto = Pedaco(ultima, kProduto, 14);
            r.Quantidade = std::to_string(quantidade);
            r.Valor = std::to_string(valor);
            r.BaseCalculo = std::to_string(base);
            r.SituacaoTributaria = codigo;
            r.ValorICMS = std::to_string(MultiplicaDivide10000(base, aliquota));
            saida += ChaveSintegra("02", Pedaco(ultima, 0, 8), "05") + LinhaRegistro60D(r) + "\r\n";
        }
    }
    if (!saida.empty() && !AnexaTextoArquivo(sint, saida)) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(sint));
}

void GeraArquivoSintegra() {
    if (!Configuracao().SintegraAtivo) return;
    const std::string sint = ArquivoSint();
    std::string texto;
    if (!plat::LeArquivo(sint, texto)) throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(sint));

    ListaOrdenada lista;
    for (std::string& l : DivideLinhas(texto))
        if (l.size() > kLarguraChaveSintegra) lista.Adiciona(std::move(l));

    // The period covers every dated record: each keyed line carries its
    // record's date (or, for 60R, the date of its last item) in its key.
    std::string periodo;
    for (const std::string& l : lista.Linhas())
        if (DataValida(Trecho(l, 2, 8))) periodo = CalculaPeriodoSintegra(Trecho(l, 2, 6), periodo);
    const std::string inicio = Trecho(periodo, 0, 8), fim = Trecho(periodo, 8, 8);

    const TDadosInformanteSintegra& d = Rfd().DadosInformanteSintegra;
    TRegistro10 r10;
    CarregaLinha(Leiaute10(), d.Registro10.empty() ? MontaRegistro10() : d.Registro10, r10);
    r10.DataInicial = inicio;
    r10.DataFinal = fim;
    TRegistro11 r11;
    CarregaLinha(Leiaute11(), d.Registro11.empty() ? MontaRegistro11() : d.Registro11, r11);

    std::string saida = LinhaRegistro10(r10) + "\r\n" + LinhaRegistro11(r11) + "\r\n";
    long total = 3, total60 = 0, total75 = 0;
    auto escreve = [&](const std::string& registro) {
        saida += registro;
        saida += "\r\n";
        ++total;
        if (registro.compare(0, 2, "60") == 0) ++total60;
        if (registro.compare(0, 2, "75") == 0) ++total75;
    };

    // One 75 per product for the whole period: the first of each code in
    // list order, written in code order after the other records.
    std::map<std::string, std::string, OrdemLista> produtos;
    std::string anterior;
    for (const std::string& l : lista.Linhas()) {
        const std::string registro = Fixo(l.substr(kLarguraChaveSintegra), kLarguraSintegra);
        if (registro.compare(0, 2, "75") == 0) {
            produtos.emplace(registro.substr(18, 14), registro);
            continue;
        }
        if (registro.compare(0, 3, "60I") == 0 && !Rfd().IncluiRegistro60I) continue;
        if (registro == anterior) continue;
        escreve(registro);
        anterior = registro;
    }
    for (const auto& p : produtos) {
        TRegistro75 r;
        CarregaLinha(Leiaute75(), p.second, r);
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
    saida += LinhaRegistro90(r90) + "\r\n";

    const std::string destino = ArquivoSintegra();
    ApagaArquivoSeExiste(destino);
    if (!plat::GravaArquivo(destino, saida)) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(destino));
}

}  // namespace mavro::rfd
