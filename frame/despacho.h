// The frame of a dispatching export: picks the member of the configured
// printer family, hands it the host's arguments, takes the fallback where the
// family has none, and delivers the text outputs. A row of the export table
// becomes a Linha_<name> type (linhas_exportacao.h); a family adds a member
// with one MAVRO_MEMBRO line, and the frame does not change.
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

namespace mavro::quadro {

enum class Variante {
    Completo,     // 0, 1-2, 3 to their families; the rest to the fallback
    SemBinario,   // 3 to the fallback as well
    SemNumerico,  // 1-2 to the fallback as well
    SoFamilia0,   // only 0 has a member
    Portao0,      // only 0 calls anything; the others return 0 and set nothing
    SempreKOV,    // the command-language member whatever the family
};

enum class Familia { KOV, Numerico, Binario };

// The fallback of a row: ReportaNaoImplementado with the name, or
// ReportaComandoInexistente where the row says so.
struct Reserva {
    constexpr Reserva(const char* n) : nome(n), inexistente(false) {}
    constexpr Reserva(const char* n, bool i) : nome(n), inexistente(i) {}
    const char* nome;
    bool inexistente;
};
constexpr Reserva Inexistente(const char* nome) { return Reserva(nome, true); }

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

// A family's member of an export; absent unless a family registers one.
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
inline void ColetaBuffer(std::vector<SaidaTexto>& b, Buffer, char* p) { b.emplace_back(p); }
inline void ColetaBuffer(std::vector<SaidaTexto>& b, BufferProprio, char* p) { b.emplace_back(p); }
template <class K, class H>
void ColetaBuffer(std::vector<SaidaTexto>&, K, H) {}

template <class... K, class... H>
std::vector<SaidaTexto> Buffers(Lista<K...>, H... p) {
    std::vector<SaidaTexto> b;
    (ColetaBuffer(b, K{}, p), ...);
    return b;
}

// ---------------------------------------------------------------- outputs

// The writers of a row, in order: the i-th writes the i-th buffer.
struct ComoEsta {
    static void Entrega(std::int32_t, const SaidaTexto& b, const std::string&) { CopiaRetorno(b); }
};
template <int N>
struct Zeros {
    static void Entrega(std::int32_t, const SaidaTexto& b, const std::string&) {
        CopiaRetornoZeros(N, b);
    }
};
template <int N>
struct Espacos {
    static void Entrega(std::int32_t, const SaidaTexto& b, const std::string&) {
        CopiaRetornoEspacos(N, b);
    }
};
template <class W>
struct Segunda;
template <>
struct Segunda<ComoEsta> {
    static void Entrega(std::int32_t, const SaidaTexto& b, const std::string&) { CopiaRetorno2(b); }
};
template <int N>
struct Segunda<Zeros<N>> {
    static void Entrega(std::int32_t, const SaidaTexto& b, const std::string&) {
        CopiaRetorno2Zeros(N, b);
    }
};
template <int N>
struct Segunda<Espacos<N>> {
    static void Entrega(std::int32_t, const SaidaTexto& b, const std::string&) {
        CopiaRetorno2Espacos(N, b);
    }
};
// The export's own text, copied with its NUL and never into "RETORNO.TXT".
struct Propria {
    static void Entrega(std::int32_t, const SaidaTexto& b, const std::string& propria) {
        b.Copia(propria);
    }
};
// Delivered only after a success.
template <class W>
struct SoNoSucesso {
    static void Entrega(std::int32_t r, const SaidaTexto& b, const std::string& propria) {
        if (r == 1) W::Entrega(r, b, propria);
    }
};

template <class... S, std::size_t... I>
void EntregaSaidas(Lista<S...>, std::index_sequence<I...>, std::int32_t r,
                   const std::vector<SaidaTexto>& b, const std::string& propria) {
    (void)r, (void)b, (void)propria;  // a row without text outputs uses none of them
    (S::Entrega(r, I < b.size() ? b[I] : SaidaTexto(nullptr), propria), ...);
}
template <class... S>
void Entrega(Lista<S...> l, std::int32_t r, const std::vector<SaidaTexto>& b,
             const std::string& propria) {
    EntregaSaidas(l, std::index_sequence_for<S...>{}, r, b, propria);
}

// ---------------------------------------------------------------- dispatch

template <class Linha>
std::int32_t TomaReserva() {
    return Linha::reserva.inexistente ? ReportaComandoInexistente(Linha::reserva.nome)
                                      : ReportaNaoImplementado(Linha::reserva.nome);
}

template <class Linha, Familia F, class... H>
std::int32_t ChamaFamilia(std::string& propria, H... p) {
    if constexpr (Membro<Linha, F>::existe) {
        return std::apply(Membro<Linha, F>::f,
                          ArgumentosMembro(typename Linha::Argumentos{}, propria, p...));
    } else {
        (void)propria;
        ((void)p, ...);
        return TomaReserva<Linha>();
    }
}

// The branch of a variant for a family value, tested in the fixed order 0;
// 1 or 2; 3; everything else.
template <class Linha, class... H>
std::int32_t Escolhe(std::uint8_t modelo, std::string& propria, H... p) {
    constexpr Variante v = Linha::variante;
    if constexpr (v == Variante::SempreKOV) {
        (void)modelo;
        return ChamaFamilia<Linha, Familia::KOV>(propria, p...);
    } else {
        if (modelo == 0) return ChamaFamilia<Linha, Familia::KOV>(propria, p...);
        if constexpr (v == Variante::Portao0) {
            return 0;
        } else {
            if (modelo == 1 || modelo == 2) {
                if constexpr (v == Variante::Completo || v == Variante::SemBinario)
                    return ChamaFamilia<Linha, Familia::Numerico>(propria, p...);
                return TomaReserva<Linha>();
            }
            if (modelo == 3) {
                if constexpr (v == Variante::Completo || v == Variante::SemNumerico)
                    return ChamaFamilia<Linha, Familia::Binario>(propria, p...);
                return TomaReserva<Linha>();
            }
            return TomaReserva<Linha>();
        }
    }
}

// The whole frame: branch, call, outputs in the row's order whatever the
// result, the result back to the host.
template <class Linha, class... H>
std::int32_t Despacha(H... p) {
    return Protegido([&]() -> std::int32_t {
        std::string propria;
        std::vector<SaidaTexto> buffers = Buffers(typename Linha::Argumentos{}, p...);
        std::int32_t r = Escolhe<Linha>(Configuracao().ModeloImpressora, propria, p...);
        Entrega(typename Linha::Saidas{}, r, buffers, propria);
        return r;
    });
}

}  // namespace mavro::quadro
