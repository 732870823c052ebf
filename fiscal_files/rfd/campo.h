// Fields of the fiscal-file records and the tables that describe them. Each
// record is described once, by a table from which its struct's members, its
// order in the record store and the layout of its line are all made, so no
// record is laid out twice.
#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace mavro::rfd {

// A text of fixed capacity: storing a longer text keeps its first n bytes.
// Without a capacity the field takes any length (the Sintegra records).
class Campo {
public:
    static constexpr std::size_t kSemLimite = static_cast<std::size_t>(-1);

    Campo() = default;
    explicit Campo(std::size_t capacidade) : capacidade_(capacidade) {}
    Campo(const Campo&) = default;
    // Between records the value moves and each field keeps its own capacity.
    Campo& operator=(const Campo& outro) {
        Define(outro.valor_);
        return *this;
    }
    Campo& operator=(const std::string& texto) {
        Define(texto);
        return *this;
    }
    Campo& operator=(const char* texto) {
        Define(texto ? std::string(texto) : std::string());
        return *this;
    }

    void Define(const std::string& texto) { valor_.assign(texto, 0, capacidade_); }
    // Bytes from outside the field (a record's stored bytes).
    void Define(const char* texto, std::size_t n) {
        valor_.clear();
        valor_.append(texto, n > capacidade_ ? capacidade_ : n);
    }
    const std::string& Texto() const { return valor_; }
    operator const std::string&() const { return valor_; }
    std::size_t Capacidade() const { return capacidade_; }
    bool empty() const { return valor_.empty(); }
    std::size_t size() const { return valor_.size(); }

    friend bool operator==(const Campo& a, const Campo& b) { return a.valor_ == b.valor_; }
    friend bool operator==(const Campo& a, const std::string& b) { return a.valor_ == b; }
    friend bool operator==(const Campo& a, const char* b) { return a.valor_ == b; }
    friend bool operator!=(const Campo& a, const Campo& b) { return !(a == b); }
    friend bool operator!=(const Campo& a, const std::string& b) { return !(a == b); }
    friend bool operator!=(const Campo& a, const char* b) { return !(a == b); }
    friend std::string operator+(const Campo& a, const std::string& b) { return a.valor_ + b; }
    friend std::string operator+(const std::string& a, const Campo& b) { return a + b.valor_; }
    friend std::string operator+(const Campo& a, const char* b) { return a.valor_ + b; }
    friend std::string operator+(const char* a, const Campo& b) { return a + b.valor_; }

private:
    std::string valor_;
    std::size_t capacidade_ = kSemLimite;
};

// How a field is written in a line:
// Literal  the fixed text of the table (the record type, fixed codes)
// N        digits only, right-aligned, "0"-filled, cut on the left
// A        ASCII text, left-aligned, blank-filled, cut on the right
// C        a one-character code or a code of fixed length: written as A, so
//          a missing or short value never shortens the line
// Data     YYYYMMDD; blanks when the value is not a valid date
// Hora     HHMMSS; blanks when the value is not a valid time
// MesAno   MMYYYY; blanks when the value is not a valid month
// Zeros    "0" characters; Brancos blanks
enum class TipoCampo { Literal, N, A, C, Data, Hora, MesAno, Zeros, Brancos };

template <class R>
struct CampoLinha {
    TipoCampo tipo;
    int largura;
    Campo R::*membro;     // where the parser stores the field; none for constants
    const char* literal;  // the text of a Literal
};

template <class R>
using Leiaute = std::vector<CampoLinha<R>>;

// Shorthands for the tables.
template <class R>
constexpr CampoLinha<R> Lit(const char* texto, Campo R::*membro = nullptr) {
    return {TipoCampo::Literal, static_cast<int>(std::char_traits<char>::length(texto)), membro, texto};
}
template <class R>
constexpr CampoLinha<R> F(TipoCampo tipo, int largura, Campo R::*membro) {
    return {tipo, largura, membro, nullptr};
}
template <class R>
constexpr CampoLinha<R> Constante(TipoCampo tipo, int largura) {
    return {tipo, largura, nullptr, nullptr};
}

// How a field of the common header is written where a line places it.
struct FormaLinha {
    TipoCampo tipo;
    int largura;
};

// ---------------------------------------------------------------- Tables of records
// A record's table is a macro that lists its fields in the order of its
// line, one row each:
//   CAMPO(nome, capacidade, tipo, largura)  a field of the record store, of that capacity,
//                                           written in the line as tipo (N, A, C, Data, ...)
//                                           over largura characters
//   GUARDADO(nome, capacidade)              a field of the record store that the line does not carry
//   CABECALHO(nome)                         the common header's field (CabecalhoRegistroE) at
//                                           this place of the line, in the header's form
//   LINHA(nome, tipo, largura)              a field of a line without a store buffer, of any length
//   TEXTO("...")                            fixed text
//   FIXO(tipo, largura)                     Zeros or Brancos
// Every table takes the six row macros in this order:
//   #define MV_CAMPOS_X(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) ...
// From it: the struct's own members are the CAMPO, GUARDADO and LINHA rows
// in table order (MV_RFD_MEMBROS); a store record is the header's fields,
// then its own CAMPO and GUARDADO rows in table order (MV_RFD_ARQUIVO_DE);
// the line is the record's type text, then every row but GUARDADO in table
// order (MV_RFD_LINHA_DE). So where a line carries a header field elsewhere
// than the store does, its CABECALHO row says so, in the one table.

#define MV_RFD_NADA1(a)
#define MV_RFD_NADA2(a, b)
#define MV_RFD_NADA3(a, b, c)

#define MV_RFD_MEMBRO_CAMPO(nome, capacidade, tipo, largura) Campo nome{capacidade};
#define MV_RFD_MEMBRO_GUARDADO(nome, capacidade) Campo nome{capacidade};
#define MV_RFD_MEMBRO_LINHA(nome, tipo, largura) Campo nome;
// The members of a record, inside its struct.
#define MV_RFD_MEMBROS(TABELA)                                                                          \
    TABELA(MV_RFD_MEMBRO_CAMPO, MV_RFD_MEMBRO_GUARDADO, MV_RFD_NADA1, MV_RFD_MEMBRO_LINHA, MV_RFD_NADA1, \
           MV_RFD_NADA2)

// The line of a record: LinhaDe<R>::campos, in line order, the type first
// (read into the record's Tipo where it has one).
template <class R>
struct LinhaDe;

template <class R, class = void>
struct TemTipo : std::false_type {};
template <class R>
struct TemTipo<R, std::void_t<decltype(&R::Tipo)>> : std::true_type {};
template <class R>
constexpr CampoLinha<R> LiteralDoTipo(const char* tipo) {
    if constexpr (TemTipo<R>::value)
        return Lit<R>(tipo, &R::Tipo);
    else
        return Lit<R>(tipo);
}

#define MV_RFD_LINHA_CAMPO(nome, capacidade, tipo, largura) F<R>(TipoCampo::tipo, largura, &R::nome),
#define MV_RFD_LINHA_CABECALHO(nome) F<R>(forma_cabecalho::nome.tipo, forma_cabecalho::nome.largura, &R::nome),
#define MV_RFD_LINHA_LINHA(nome, tipo, largura) F<R>(TipoCampo::tipo, largura, &R::nome),
#define MV_RFD_LINHA_TEXTO(texto) Lit<R>(texto),
#define MV_RFD_LINHA_FIXO(tipo, largura) Constante<R>(TipoCampo::tipo, largura),
// LinhaDe<Registro> from the record's table; in namespace mavro::rfd.
#define MV_RFD_LINHA_DE(Registro, tipo, TABELA)                                                        \
    template <>                                                                                        \
    struct LinhaDe<Registro> {                                                                         \
        using R = Registro;                                                                            \
        static constexpr CampoLinha<R> campos[] = {                                                    \
            LiteralDoTipo<R>(tipo), TABELA(MV_RFD_LINHA_CAMPO, MV_RFD_NADA2, MV_RFD_LINHA_CABECALHO,   \
                                         MV_RFD_LINHA_LINHA, MV_RFD_LINHA_TEXTO, MV_RFD_LINHA_FIXO)}; \
    }

// The layout as the writer and the parser take it.
template <class R>
const Leiaute<R>& LeiauteDe() {
    static const Leiaute<R> l(std::begin(LinhaDe<R>::campos), std::end(LinhaDe<R>::campos));
    return l;
}

// The place (from 0) and width of a field in a line, for code that reads a
// line's field by its place.
struct PosicaoCampo {
    std::size_t inicio, largura;
};
template <class T>
struct Mesmo {
    using tipo = T;
};
// R is the line's record (a header field names its base).
template <class R, std::size_t n>
constexpr PosicaoCampo PosicaoNaLinha(const CampoLinha<R> (&campos)[n], Campo Mesmo<R>::tipo::*membro) {
    std::size_t p = 0;
    for (const CampoLinha<R>& c : campos) {
        if (c.membro == membro) return {p, static_cast<std::size_t>(c.largura)};
        p += static_cast<std::size_t>(c.largura);
    }
    throw std::logic_error("field not in the line");  // at compile time: does not compile
}

// The writing of one field value as its kind says (Literal, Zeros and
// Brancos ignore the value).
std::string FormataCampo(TipoCampo tipo, int largura, const std::string& valor,
                         const char* literal = nullptr);
// The same written at the end of `linha`.
void AnexaCampo(std::string& linha, TipoCampo tipo, int largura, const std::string& valor,
                const char* literal = nullptr);
// The same written over exactly `largura` bytes at `destino`.
void EscreveCampo(char* destino, TipoCampo tipo, std::size_t largura, const std::string& valor,
                  const char* literal = nullptr);
// Text for a text field: an accented Windows-1252 letter loses its accent,
// any other byte outside printable ASCII becomes a blank.
std::string TextoAscii(const std::string& texto);
// YYYYMMDD / HHMMSS / MMYYYY digits of a valid date, time or month.
bool DataValida(const std::string& aaaammdd);
bool HoraValida(const std::string& hhmmss);
bool MesAnoValido(const std::string& mmaaaa);
// Blanks and control characters only (or nothing).
bool EmBranco(const std::string& texto);
// Characters [inicio, inicio + n) of texto (0-based), fewer or none past its end.
std::string Trecho(const std::string& texto, std::size_t inicio, std::size_t n);

template <class R>
std::size_t LarguraLinha(const Leiaute<R>& leiaute) {
    std::size_t total = 0;
    for (const CampoLinha<R>& c : leiaute) total += static_cast<std::size_t>(c.largura);
    return total;
}

template <class R>
std::string MontaLinha(const Leiaute<R>& leiaute, const R& registro) {
    // The line at its width at once, each field written over its place.
    std::string linha(LarguraLinha(leiaute), ' ');
    std::size_t p = 0;
    for (const CampoLinha<R>& c : leiaute) {
        static const std::string vazio;
        if (c.largura <= 0) continue;
        const std::string& valor = c.membro ? static_cast<const std::string&>(registro.*(c.membro)) : vazio;
        EscreveCampo(&linha[p], c.tipo, static_cast<std::size_t>(c.largura), valor, c.literal);
        p += static_cast<std::size_t>(c.largura);
    }
    return linha;
}

// Splits a line by the widths of its table into the named fields; a line
// shorter than its table leaves the fields past its end empty. The type of
// the line and its length are not checked.
template <class R>
void CarregaLinha(const Leiaute<R>& leiaute, const std::string& linha, R& registro) {
    std::size_t p = 0;
    for (const CampoLinha<R>& c : leiaute) {
        const std::size_t w = static_cast<std::size_t>(c.largura);
        if (c.membro) registro.*(c.membro) = Trecho(linha, p, w);
        p += w;
    }
}

}  // namespace mavro::rfd
