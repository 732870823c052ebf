// The frame of a dispatching export: picks the member of the configured
// printer family, hands it the host's arguments, reports what a family that
// lacks the operation reports, takes the fallback where the export does not
// serve the family, and delivers the text outputs. A row of the export table
// becomes a Linha_<name> type (linhas_exportacao.h); a family adds a member
// with one MAVRO_MEMBRO line, or says it lacks the operation with one
// MAVRO_AUSENTE line, and the frame does not change.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/quadro.h"
#include "frame/tipos_exportacao.h"

namespace mavro::quadro {

// Which families an export serves. A family it serves has a member or says
// it lacks the operation; the others, and the receipt printers, take the
// export's fallback.
enum class Variante {
    Completo,     // 0, 1-2 and 3
    SemBinario,   // 0 and 1-2
    SemNumerico,  // 0 and 3
    SoFamilia0,   // 0 only
    Portao0,      // 0 only; the others return 0 and set nothing
    SempreKOV,    // the command-language member whatever the family
};

enum class Familia { KOV, Numerico, Binario };

constexpr bool Serve(Variante v, Familia f) {
    switch (v) {
    case Variante::Completo: return true;
    case Variante::SemBinario: return f != Familia::Binario;
    case Variante::SemNumerico: return f != Familia::Numerico;
    default: return f == Familia::KOV;
    }
}

// What an operation that is not there reports: ReportaNaoImplementado
// ("Nao Implementado:" + name) or ReportaComandoInexistente ("Comando
// Inexistente para este modelo:" + name). The names are kept byte for byte:
// hosts compare them.
enum class Falta { NaoImplementado, Inexistente };
struct Reserva {
    constexpr Reserva(const char* n) : nome(n), falta(Falta::NaoImplementado) {}
    constexpr Reserva(const char* n, Falta f) : nome(n), falta(f) {}
    const char* nome;
    Falta falta;
};
constexpr Reserva NaoImplementado(const char* nome) { return Reserva(nome, Falta::NaoImplementado); }
constexpr Reserva Inexistente(const char* nome) { return Reserva(nome, Falta::Inexistente); }

inline std::int32_t Reporta(const Reserva& r) {
    return r.falta == Falta::Inexistente ? ReportaComandoInexistente(r.nome) : ReportaNaoImplementado(r.nome);
}

template <class... K>
struct Lista {};

// How many text buffers a row's arguments hold, and how many writers it has.
template <class... K>
constexpr std::size_t ContaBuffers(Lista<K...>) {
    return (std::size_t{0} + ... +
            (std::is_same_v<K, Buffer> || std::is_same_v<K, BufferProprio> ? std::size_t{1} : std::size_t{0}));
}
template <class... S>
constexpr std::size_t ContaSaidas(Lista<S...>) {
    return sizeof...(S);
}

// A family's member of an export; none unless a family registers one.
template <class Linha, Familia F>
struct Membro {
    static constexpr bool existe = false;
};

#define MAVRO_MEMBRO(exportacao, familia, funcao)                                  \
    template <>                                                                   \
    struct Membro<::mavro::quadro::Linha_##exportacao, ::mavro::quadro::Familia::familia> { \
        static constexpr bool existe = true;                                      \
        static constexpr auto f = &funcao;                                        \
    }

// A family that serves an export but lacks the operation: what it reports
// instead, sending nothing and reading no argument. Each family keeps these
// rows in one table of its own.
template <class Linha, Familia F>
struct Ausente {
    static constexpr bool existe = false;
};

#define MAVRO_AUSENTE(exportacao, familia, reserva_)                                \
    template <>                                                                   \
    struct Ausente<::mavro::quadro::Linha_##exportacao, ::mavro::quadro::Familia::familia> { \
        static constexpr bool existe = true;                                      \
        static constexpr Reserva reserva = reserva_;                              \
    }

// ---------------------------------------------------------------- arguments

// What a member receives of one host argument: texts as library texts, ints
// and int outs as they are; buffers are not handed on (the member fills
// Retorno or Retorno2), except the export's own third output (BufferProprio).
inline std::tuple<std::string> ParaMembro(Texto, const char* p, std::string&) {
    return std::tuple<std::string>(Converte(Texto{}, p));
}
inline std::tuple<std::int32_t> ParaMembro(Int, std::int32_t v, std::string&) { return {v}; }
inline std::tuple<std::int32_t*> ParaMembro(IntOut, std::int32_t* p, std::string&) {
    return {Converte(IntOut{}, p)};
}
inline std::tuple<> ParaMembro(Buffer, char*, std::string&) { return {}; }
inline std::tuple<> ParaMembro(Ignorado, std::int32_t, std::string&) { return {}; }
inline std::tuple<> ParaMembro(TextoIgnorado, const char*, std::string&) { return {}; }
inline std::tuple<std::string&> ParaMembro(BufferProprio, char*, std::string& propria) {
    return std::tuple<std::string&>(propria);
}

template <class... K, class... H>
auto ArgumentosMembro(Lista<K...>, std::string& propria, H... p) {
    return std::tuple_cat(ParaMembro(K{}, p, propria)...);
}

// The host's buffers in argument order.
inline void ColetaBuffer(std::vector<char*>& b, Buffer, char* p) { b.push_back(p); }
inline void ColetaBuffer(std::vector<char*>& b, BufferProprio, char* p) { b.push_back(p); }
template <class K, class H>
void ColetaBuffer(std::vector<char*>&, K, H) {}

template <class... K, class... H>
std::vector<char*> Buffers(Lista<K...>, H... p) {
    std::vector<char*> b;
    (ColetaBuffer(b, K{}, p), ...);
    return b;
}

// ---------------------------------------------------------------- maximums

// The maximum of an output: bytes with the NUL, and what a longer text does.
template <std::size_t N, Excesso E = Excesso::Falha>
struct Ate {
    static constexpr std::size_t tamanho = N;
    static constexpr Excesso excesso = E;
};
// The named maximums of tipos_exportacao.h (Mensagem, Resposta, ...).
#define MV_DEFINE_LIMITE(nome, bytes, excesso, texto) \
    struct nome : Ate<bytes, Excesso::excesso> {};
MV_LIMITES(MV_DEFINE_LIMITE)
#undef MV_DEFINE_LIMITE

// A host buffer that holds no more than the maximum L.
template <class L>
SaidaTexto Limitada(char* p, bool* excedeu) {
    return SaidaTexto(p, L::tamanho, L::excesso, excedeu);
}
template <class L>
bool CabeEm(const std::string& texto) {
    return L::excesso == Excesso::Corta || texto.size() < L::tamanho;
}

// ---------------------------------------------------------------- outputs

// The writers of a row, in order: the i-th writes the i-th buffer. Each
// states its maximum (Limite) and whether its text fits it (Cabe); a fixed
// width always does.
template <class L>
struct ComoEsta {
    using Limite = L;
    static bool Cabe(std::int32_t, const std::string&) { return CabeEm<L>(Estado().Retorno); }
    static void Entrega(std::int32_t, char* p, bool* excedeu, const std::string&) {
        CopiaRetorno(Limitada<L>(p, excedeu));
    }
};
template <int N>
struct Zeros {
    using Limite = Ate<N + 1>;
    static bool Cabe(std::int32_t, const std::string&) { return true; }
    static void Entrega(std::int32_t, char* p, bool* excedeu, const std::string&) {
        CopiaRetornoZeros(N, Limitada<Limite>(p, excedeu));
    }
};
template <int N>
struct Espacos {
    using Limite = Ate<N + 1>;
    static bool Cabe(std::int32_t, const std::string&) { return true; }
    static void Entrega(std::int32_t, char* p, bool* excedeu, const std::string&) {
        CopiaRetornoEspacos(N, Limitada<Limite>(p, excedeu));
    }
};
template <class W>
struct Segunda;
template <class L>
struct Segunda<ComoEsta<L>> {
    using Limite = L;
    static bool Cabe(std::int32_t, const std::string&) { return CabeEm<L>(Estado().Retorno2); }
    static void Entrega(std::int32_t, char* p, bool* excedeu, const std::string&) {
        CopiaRetorno2(Limitada<L>(p, excedeu));
    }
};
template <int N>
struct Segunda<Zeros<N>> {
    using Limite = Ate<N + 1>;
    static bool Cabe(std::int32_t, const std::string&) { return true; }
    static void Entrega(std::int32_t, char* p, bool* excedeu, const std::string&) {
        CopiaRetorno2Zeros(N, Limitada<Limite>(p, excedeu));
    }
};
template <int N>
struct Segunda<Espacos<N>> {
    using Limite = Ate<N + 1>;
    static bool Cabe(std::int32_t, const std::string&) { return true; }
    static void Entrega(std::int32_t, char* p, bool* excedeu, const std::string&) {
        CopiaRetorno2Espacos(N, Limitada<Limite>(p, excedeu));
    }
};
// The export's own text, copied with its NUL and never into "RETORNO.TXT".
template <class L>
struct Propria {
    using Limite = L;
    static bool Cabe(std::int32_t, const std::string& propria) { return CabeEm<L>(propria); }
    static void Entrega(std::int32_t, char* p, bool* excedeu, const std::string& propria) {
        Limitada<L>(p, excedeu).Copia(propria);
    }
};
// Delivered only after a success.
template <class W>
struct SoNoSucesso {
    using Limite = typename W::Limite;
    static bool Cabe(std::int32_t r, const std::string& propria) { return r != 1 || W::Cabe(r, propria); }
    static void Entrega(std::int32_t r, char* p, bool* excedeu, const std::string& propria) {
        if (r == 1) W::Entrega(r, p, excedeu, propria);
    }
};

template <class... S>
bool Cabem(Lista<S...>, std::int32_t r, const std::string& propria) {
    (void)r, (void)propria;  // a row without text outputs uses none of them
    return (true && ... && S::Cabe(r, propria));
}

template <class... S, std::size_t... I>
void EntregaSaidas(Lista<S...>, std::index_sequence<I...>, std::int32_t r, const std::vector<char*>& b,
                   bool* excedeu, const std::string& propria) {
    (void)r, (void)b, (void)excedeu, (void)propria;  // a row without text outputs uses none of them
    (S::Entrega(r, I < b.size() ? b[I] : nullptr, excedeu, propria), ...);
}
template <class... S>
void Entrega(Lista<S...> l, std::int32_t r, const std::vector<char*>& b, bool* excedeu,
             const std::string& propria) {
    EntregaSaidas(l, std::index_sequence_for<S...>{}, r, b, excedeu, propria);
}

// The outputs are held to their maximums: a datum too long for its output
// empties every output of the call (a fixed width then delivers its zeros
// or blanks) and fails a call that had succeeded with a status of its own.
// A call that had failed already keeps its own status.
template <class Saidas>
std::int32_t EntregaLimitada(std::int32_t r, const std::vector<char*>& buffers, std::string& propria) {
    if (!Cabem(Saidas{}, r, propria)) {
        Estado().Retorno.clear();
        Estado().Retorno2.clear();
        propria.clear();
        if (r == 1) r = ReportaSaidaLonga();
    }
    bool excedeu = false;
    Entrega(Saidas{}, r, buffers, &excedeu, propria);
    if (excedeu && r == 1) r = ReportaSaidaLonga();
    return r;
}

// ---------------------------------------------------------------- exports with logic of their own

// The i-th argument of a row as its export's own logic receives it: a buffer
// carries the maximum of its writer.
template <std::size_t I, class... K>
constexpr std::size_t BuffersAntes(Lista<K...>) {
    constexpr bool buffer[] = {(std::is_same_v<K, Buffer> || std::is_same_v<K, BufferProprio>)..., false};
    std::size_t n = 0;
    for (std::size_t i = 0; i < I; ++i) n += buffer[i] ? 1 : 0;
    return n;
}
template <std::size_t J, class... S>
auto SaidaNaPosicao(Lista<S...>) -> std::tuple_element_t<J, std::tuple<S...>>;

template <class Linha, std::size_t I, class K, class H>
decltype(auto) ConvertePosicao(K k, H p, bool* excedeu) {
    if constexpr (std::is_same_v<K, Buffer> || std::is_same_v<K, BufferProprio>) {
        using W = decltype(SaidaNaPosicao<BuffersAntes<I>(typename Linha::Argumentos{})>(
            typename Linha::Saidas{}));
        return Limitada<typename W::Limite>(p, excedeu);
    } else {
        (void)excedeu;
        return Converte(k, p);
    }
}

// The body of an export with logic of its own, under the frame's guard: an
// output that did not hold its text fails a call that had succeeded.
template <typename F>
std::int32_t ExecutaPropria(F&& corpo, bool precisaConfiguracao = true) noexcept {
    return Protegido(
        [&]() -> std::int32_t {
            bool excedeu = false;
            std::int32_t r = corpo(&excedeu);
            if (excedeu && r == 1) r = ReportaSaidaLonga();
            return r;
        },
        precisaConfiguracao);
}

// ---------------------------------------------------------------- dispatch

template <class Linha>
std::int32_t TomaReserva() {
    return Reporta(Linha::reserva);
}

// Said once: a family the export serves has its member or its row of
// absent operations, never both; a family it does not serve has neither.
template <class Linha, Familia F>
constexpr bool DitoUmaVez() {
    constexpr bool membro = Membro<Linha, F>::existe, ausente = Ausente<Linha, F>::existe;
    return Serve(Linha::variante, F) ? membro != ausente : !membro && !ausente;
}

template <class Linha, Familia F, class... H>
std::int32_t ChamaFamilia(std::string& propria, H... p) {
    if constexpr (!Serve(Linha::variante, F)) {
        (void)propria;
        ((void)p, ...);
        return TomaReserva<Linha>();
    } else if constexpr (Membro<Linha, F>::existe) {
        return std::apply(Membro<Linha, F>::f,
                          ArgumentosMembro(typename Linha::Argumentos{}, propria, p...));
    } else {
        (void)propria;
        ((void)p, ...);
        return Reporta(Ausente<Linha, F>::reserva);
    }
}

// The branch of a family value, tested in the fixed order 0; 1 or 2; 3;
// everything else.
template <class Linha, class... H>
std::int32_t Escolhe(std::uint8_t modelo, std::string& propria, H... p) {
    static_assert(DitoUmaVez<Linha, Familia::KOV>() && DitoUmaVez<Linha, Familia::Numerico>() &&
                      DitoUmaVez<Linha, Familia::Binario>(),
                  "each family has the export's member, its absent row, or neither where not served");
    constexpr Variante v = Linha::variante;
    if constexpr (v == Variante::SempreKOV) {
        (void)modelo;
        return ChamaFamilia<Linha, Familia::KOV>(propria, p...);
    } else {
        if (modelo == 0) return ChamaFamilia<Linha, Familia::KOV>(propria, p...);
        if constexpr (v == Variante::Portao0) {
            return 0;
        } else {
            if (modelo == 1 || modelo == 2) return ChamaFamilia<Linha, Familia::Numerico>(propria, p...);
            if (modelo == 3) return ChamaFamilia<Linha, Familia::Binario>(propria, p...);
            return TomaReserva<Linha>();
        }
    }
}

// The whole frame: branch, call, outputs in the row's order whatever the
// result and within their maximums, the result back to the host.
template <class Linha, class... H>
std::int32_t Despacha(H... p) {
    return Protegido([&]() -> std::int32_t {
        std::string propria;
        const std::vector<char*> buffers = Buffers(typename Linha::Argumentos{}, p...);
        const std::int32_t r = Escolhe<Linha>(Configuracao().ModeloImpressora, propria, p...);
        return EntregaLimitada<typename Linha::Saidas>(r, buffers, propria);
    });
}

}  // namespace mavro::quadro
