#include "fiscal_files/ato_cotepe.h"

#include "fiscal_files/ordena_linhas.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro::rfd {

namespace {

constexpr TipoCampo N = TipoCampo::N;
constexpr TipoCampo A = TipoCampo::A;
constexpr TipoCampo C = TipoCampo::C;
constexpr TipoCampo D = TipoCampo::Data;
constexpr TipoCampo H = TipoCampo::Hora;

// The leading fields of a line: type, fabrication number, memory letter and
// model, and for the document records the user number.
template <class R>
Leiaute<R> Cabecalho(const char* tipo, bool comUsuario) {
    Leiaute<R> l = {Lit<R>(tipo, &R::Tipo), F<R>(A, 20, &R::NumeroFabricacao),
                    F<R>(A, 1, &R::MFAdicional), F<R>(A, 20, &R::ModeloECF)};
    if (comUsuario) l.push_back(F<R>(N, 2, &R::NumeroUsuario));
    return l;
}
// The same for the lines without a buffer, which carry no Tipo field.
template <class R>
Leiaute<R> CabecalhoSemTipo(const char* tipo) {
    return {Lit<R>(tipo), F<R>(A, 20, &R::NumeroFabricacao), F<R>(A, 1, &R::MFAdicional),
            F<R>(A, 20, &R::ModeloECF)};
}
template <class R>
Leiaute<R> Junta(Leiaute<R> a, const Leiaute<R>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string TipoDaLinha(const std::string& linha) { return Trecho(linha, 1, 2); }

// Characters 2-3 of a line read as a number.
bool NumeroDoTipo(const std::string& linha, int& n) { return TextoParaInteiro(TipoDaLinha(linha), n); }

}  // namespace

const Leiaute<TRegistroE00>& LeiauteE00() {
    using R = TRegistroE00;
    static const Leiaute<R> l = {
        Lit<R>("E00", &R::Tipo), F<R>(A, 20, &R::NumeroFabricacao), F<R>(A, 1, &R::MFAdicional),
        F<R>(N, 2, &R::NumeroUsuario), F<R>(A, 7, &R::TipoECF), F<R>(A, 20, &R::Marca),
        F<R>(A, 20, &R::Modelo), F<R>(N, 6, &R::COOAplicativo), F<R>(N, 2, &R::NumeroAplicativo),
        F<R>(N, 14, &R::CNPJ), F<R>(N, 14, &R::IE), F<R>(N, 14, &R::IM),
        F<R>(A, 40, &R::RazaoSocial), F<R>(A, 40, &R::NomeAplicativo), F<R>(A, 10, &R::Versao),
        F<R>(A, 42, &R::Linha1), F<R>(A, 42, &R::Linha2)};
    return l;
}

const Leiaute<TRegistroE01>& LeiauteE01() {
    using R = TRegistroE01;
    static const Leiaute<R> l = {
        Lit<R>("E01", &R::Tipo), F<R>(A, 20, &R::NumeroFabricacao), F<R>(A, 1, &R::MFAdicional),
        F<R>(A, 7, &R::TipoECF), F<R>(A, 20, &R::Marca), F<R>(A, 20, &R::Modelo),
        F<R>(A, 10, &R::VersaoSB), F<R>(D, 8, &R::DataSB), F<R>(H, 6, &R::HoraSB),
        F<R>(N, 3, &R::NumeroSequencialECF), F<R>(N, 14, &R::CNPJUsuario),
        F<R>(A, 3, &R::ComandoGeracao), F<R>(N, 6, &R::CRZInicial), F<R>(N, 6, &R::CRZFinal),
        F<R>(D, 8, &R::DataInicial), F<R>(D, 8, &R::DataFinal), F<R>(A, 8, &R::VersaoBiblioteca),
        F<R>(A, 15, &R::VersaoAtoCotepe)};
    return l;
}

const Leiaute<TRegistroE02>& LeiauteE02() {
    using R = TRegistroE02;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E02", false),
        {F<R>(N, 14, &R::CNPJ), F<R>(A, 14, &R::IE), F<R>(A, 40, &R::NomeUsuario),
         F<R>(A, 120, &R::EnderecoUsuario), F<R>(D, 8, &R::DataCadastro), F<R>(H, 6, &R::HoraCadastro),
         F<R>(N, 6, &R::CRO), F<R>(N, 18, &R::GT), F<R>(N, 2, &R::NumeroOrdemUsuario)});
    return l;
}

const Leiaute<TLinhaE05>& LeiauteE05() {
    using R = TLinhaE05;
    static const Leiaute<R> l = Junta(CabecalhoSemTipo<R>("E05"),
                                      {F<R>(N, 14, &R::CNPJ), F<R>(D, 8, &R::Data), F<R>(H, 6, &R::Hora),
                                       F<R>(C, 10, &R::Codificacao)});
    return l;
}

const Leiaute<TLinhaE06>& LeiauteE06() {
    using R = TLinhaE06;
    static const Leiaute<R> l = Junta(CabecalhoSemTipo<R>("E06"),
                                      {F<R>(N, 14, &R::CNPJ), F<R>(D, 8, &R::Data), F<R>(H, 6, &R::Hora),
                                       F<R>(A, 4, &R::Simbolo)});
    return l;
}

const Leiaute<TLinhaE07>& LeiauteE07() {
    using R = TLinhaE07;
    static const Leiaute<R> l =
        Junta(CabecalhoSemTipo<R>("E07"), {F<R>(A, 10, &R::Versao), F<R>(D, 8, &R::Data)});
    return l;
}

const Leiaute<TLinhaE08>& LeiauteE08() {
    using R = TLinhaE08;
    static const Leiaute<R> l =
        Junta(CabecalhoSemTipo<R>("E08"), {F<R>(N, 14, &R::CNPJ), F<R>(A, 20, &R::NumeroSerieMFD)});
    return l;
}

const Leiaute<TRegistroE09>& LeiauteE09() {
    using R = TRegistroE09;
    static const Leiaute<R> l =
        Junta(Cabecalho<R>("E09", false), {F<R>(N, 6, &R::CRO), F<R>(D, 8, &R::DataIntervencao),
                                           F<R>(H, 6, &R::HoraIntervencao), F<R>(C, 1, &R::IndicadorIntervencao)});
    return l;
}

const Leiaute<TRegistroE10>& LeiauteE10() {
    using R = TRegistroE10;
    static const Leiaute<R> l =
        Junta(Cabecalho<R>("E10", false), {F<R>(N, 6, &R::NumeroSequencial), F<R>(D, 8, &R::DataEmissao),
                                           F<R>(N, 6, &R::COOInicial), F<R>(N, 6, &R::COOFinal),
                                           F<R>(N, 14, &R::CNPJ)});
    return l;
}

const Leiaute<TLinhaE11>& LeiauteE11() {
    using R = TLinhaE11;
    static const Leiaute<R> l = Junta(
        CabecalhoSemTipo<R>("E11"),
        {F<R>(N, 6, &R::CRZ), F<R>(N, 6, &R::CRO), F<R>(N, 6, &R::COO), F<R>(N, 6, &R::GNF),
         F<R>(N, 6, &R::CCF), Constante<R>(TipoCampo::Zeros, 12), F<R>(N, 6, &R::GRG),
         Constante<R>(TipoCampo::Zeros, 6), F<R>(N, 6, &R::CFD), F<R>(N, 18, &R::GT), F<R>(D, 8, &R::Data),
         F<R>(H, 6, &R::Hora)});
    return l;
}

const Leiaute<TRegistroE12>& LeiauteE12() {
    using R = TRegistroE12;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E12", true),
        {F<R>(N, 6, &R::CRZ), F<R>(N, 6, &R::COO), F<R>(N, 6, &R::CRO), F<R>(D, 8, &R::DataMovimento),
         F<R>(D, 8, &R::DataEmissao), F<R>(H, 6, &R::HoraEmissao), F<R>(N, 14, &R::VendaBruta),
         F<R>(C, 1, &R::IncideDescontoISSQN)});
    return l;
}

const Leiaute<TRegistroE13>& LeiauteE13() {
    using R = TRegistroE13;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E13", true), {F<R>(N, 6, &R::CRZ), F<R>(A, 7, &R::Totalizador), F<R>(N, 13, &R::Valor)});
    return l;
}

const Leiaute<TRegistroE14>& LeiauteE14() {
    using R = TRegistroE14;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E14", true),
        {F<R>(N, 6, &R::CCF), F<R>(N, 6, &R::COO), F<R>(D, 8, &R::DataEmissao), F<R>(N, 14, &R::Subtotal),
         F<R>(N, 13, &R::Desconto), F<R>(A, 1, &R::TipoDesconto), F<R>(N, 13, &R::Acrescimo),
         F<R>(A, 1, &R::TipoAcrescimo), F<R>(N, 14, &R::ValorTotal), F<R>(C, 1, &R::Cancelado),
         F<R>(N, 13, &R::CancelamentoAcrescimo), F<R>(A, 1, &R::OrdemDescontoAcrescimo),
         F<R>(A, 40, &R::NomeAdquirente), F<R>(N, 14, &R::CPFCNPJAdquirente)});
    return l;
}

const Leiaute<TRegistroE15>& LeiauteE15() {
    using R = TRegistroE15;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E15", true),
        {F<R>(N, 6, &R::COO), F<R>(N, 6, &R::CCF), F<R>(N, 3, &R::NumeroItem), F<R>(A, 14, &R::CodigoProduto),
         F<R>(A, 100, &R::Descricao), F<R>(N, 7, &R::Quantidade), F<R>(A, 3, &R::Unidade),
         F<R>(N, 8, &R::ValorUnitario), F<R>(N, 8, &R::Desconto), F<R>(N, 8, &R::Acrescimo),
         F<R>(N, 14, &R::ValorTotal), F<R>(A, 7, &R::Totalizador), F<R>(C, 1, &R::Cancelado),
         F<R>(N, 7, &R::QuantidadeCancelada), F<R>(N, 13, &R::ValorCancelado),
         F<R>(N, 13, &R::CancelamentoAcrescimo), F<R>(A, 1, &R::IAT), F<R>(N, 1, &R::CasasDecimaisQuantidade),
         F<R>(N, 1, &R::CasasDecimaisValor)});
    return l;
}

const Leiaute<TRegistroE16>& LeiauteE16() {
    using R = TRegistroE16;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E16", true),
        {F<R>(N, 6, &R::COO), F<R>(N, 6, &R::GNF), F<R>(N, 6, &R::GRG), F<R>(N, 4, &R::CDC), F<R>(N, 6, &R::CRZ),
         F<R>(A, 2, &R::Denominacao), F<R>(D, 8, &R::DataFinalEmissao), F<R>(H, 6, &R::HoraFinalEmissao)});
    return l;
}

const Leiaute<TRegistroE17>& LeiauteE17() {
    using R = TRegistroE17;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E17", true), {F<R>(N, 6, &R::CRZ), F<R>(A, 15, &R::Totalizador), F<R>(N, 13, &R::Valor)});
    return l;
}

const Leiaute<TRegistroE18>& LeiauteE18() {
    using R = TRegistroE18;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E18", true), {F<R>(N, 6, &R::CRZ), F<R>(A, 15, &R::MeioPagamento), F<R>(N, 13, &R::Valor)});
    return l;
}

const Leiaute<TRegistroE21>& LeiauteE21() {
    using R = TRegistroE21;
    static const Leiaute<R> l = Junta(
        Cabecalho<R>("E21", true),
        {F<R>(N, 6, &R::COO), F<R>(N, 6, &R::CCF), F<R>(N, 6, &R::GNF), F<R>(A, 15, &R::MeioPagamento),
         F<R>(N, 13, &R::ValorPago), F<R>(C, 1, &R::Estorno), F<R>(N, 13, &R::ValorEstornado)});
    return l;
}

std::string LinhaE00(const TRegistroE00& e00, const TRegistroE12& e12) {
    TRegistroE00 r = e00;
    r.NumeroFabricacao = e12.NumeroFabricacao;
    r.MFAdicional = e12.MFAdicional;
    r.NumeroUsuario = e12.NumeroUsuario;
    return MontaLinha(LeiauteE00(), r);
}

std::string LinhaE01(const TRegistroE01& e01, const TRegistroE00& e00, const TRegistroE12& e12) {
    TRegistroE01 r = e01;
    r.NumeroFabricacao = e12.NumeroFabricacao;
    r.MFAdicional = e12.MFAdicional;
    r.TipoECF = e00.TipoECF;
    r.Marca = e00.Marca;
    r.Modelo = e00.Modelo;
    return MontaLinha(LeiauteE01(), r);
}

std::string LinhaE02(const TRegistroE02& r) { return MontaLinha(LeiauteE02(), r); }
std::string LinhaE05(const TLinhaE05& r) { return MontaLinha(LeiauteE05(), r); }
std::string LinhaE06(const TLinhaE06& r) { return MontaLinha(LeiauteE06(), r); }
std::string LinhaE07(const TLinhaE07& r) { return MontaLinha(LeiauteE07(), r); }
std::string LinhaE08(const TLinhaE08& r) { return MontaLinha(LeiauteE08(), r); }
std::string LinhaE09(const TRegistroE09& r) { return MontaLinha(LeiauteE09(), r); }
std::string LinhaE10(const TRegistroE10& r) { return MontaLinha(LeiauteE10(), r); }
std::string LinhaE11(const TLinhaE11& r) { return MontaLinha(LeiauteE11(), r); }
std::string LinhaE12(const TRegistroE12& r) { return MontaLinha(LeiauteE12(), r); }
std::string LinhaE13(const TRegistroE13& r) { return MontaLinha(LeiauteE13(), r); }
std::string LinhaE14(const TRegistroE14& r) { return MontaLinha(LeiauteE14(), r); }
std::string LinhaE15(const TRegistroE15& r) { return MontaLinha(LeiauteE15(), r); }
std::string LinhaE16(const TRegistroE16& r) { return MontaLinha(LeiauteE16(), r); }
std::string LinhaE17(const TRegistroE17& r) { return MontaLinha(LeiauteE17(), r); }
std::string LinhaE18(const TRegistroE18& r) { return MontaLinha(LeiauteE18(), r); }
std::string LinhaE21(const TRegistroE21& r) { return MontaLinha(LeiauteE21(), r); }

std::string NomeArquivoSeguro(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            r += c;
    return r;
}

std::string ArquivoRFDParcial(const std::string& coo) {
    return MontaPastaRFDTemp() + "RFD" + PreencheZerosEsquerda(coo, 6) + ExtensaoDataRFD(Rfd().DataMovimentoRFD);
}

bool EhArquivoRFDParcial(const std::string& nome, const std::string& extensao) {
    if (nome.size() != 9 + extensao.size()) return false;
    if (Maiusculas(nome.substr(0, 3)) != "RFD" || !VerificaNumerico(nome.substr(3, 6))) return false;
    return Maiusculas(nome.substr(9)) == Maiusculas(extensao);
}

std::string NomeArquivoRFD(const std::string& prefixo, bool tdm, const plat::DataHora& agora) {
    const std::string fabricacao = NomeArquivoSeguro(SemBrancos(Rfd().RegistroE12.NumeroFabricacao));
    if (tdm)
        return NomeArquivoSeguro(prefixo) + CopiaDireita(fabricacao, 6) + ExtensaoDataRFD(Rfd().DataMovimentoRFD);
    const std::string hora = PreencheZerosEsquerda(std::to_string(agora.hora), 2) +
                             PreencheZerosEsquerda(std::to_string(agora.minuto), 2) +
                             PreencheZerosEsquerda(std::to_string(agora.segundo), 2);
    return fabricacao + "_" + NomeArquivoSeguro(Rfd().DataMovimentoRFD) + "_" + hora + ".TXT";
}

bool MontaArquivoFinalRFD(const std::string& nome, bool tdm, bool copia) {
    const std::string pasta = MontaPastaRFDTemp();
    const std::string rfdDat = pasta + "RFD.DAT";
    const std::string final = pasta + nome;

    ListaOrdenada lista;
    std::size_t tamanho = 0;
    auto adiciona = [&](std::string& l) {
        tamanho += l.size() + 2;
        lista.Adiciona(std::move(l));
    };
    std::string texto;
    if (LeArquivoDeTrabalho(rfdDat, texto))
        for (std::string& l : DivideLinhas(texto)) adiciona(l);
    // An earlier file of the same name keeps its document records; the
    // identification and memory records come only from this conversion.
    if (LeArquivoDeTrabalho(final, texto))
        for (std::string& l : DivideLinhas(texto)) {
            int tipo = 0;
            if (NumeroDoTipo(l, tipo) && tipo > 11) adiciona(l);
        }

    std::string saida;
    saida.reserve(tamanho);
    const std::string* anterior = nullptr;
    for (const std::string& l : lista.Linhas()) {
        const bool repetida = anterior && *anterior == l;
        anterior = &l;
        if (repetida) continue;
        if (!tdm) {
            int tipo = 3;
            if (!NumeroDoTipo(l, tipo)) tipo = 3;
            if (tipo >= 3 && tipo <= 11) continue;
        }
        saida += l;
        saida += "\r\n";
    }
    // The earlier file, here and at PathRFD, gives way only to a whole new one.
    if (!plat::SubstituiArquivo(final, saida)) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(final));
    bool copiado = true;
    if (copia) {
        const std::string destino = Configuracao().PathRFD;
        if (!plat::PastaExiste(destino)) plat::CriaPasta(destino);
        copiado = plat::SubstituiArquivo(destino + nome, saida);
    }
    ApagaArquivoSeExiste(rfdDat);
    return copiado;
}

}  // namespace mavro::rfd
