// What every export frame does at the host's edge: converts the host's
// arguments and keeps C++ exceptions from crossing into the host.
#pragma once

#include <cstdint>
#include <string>

#include "frame/configuracao.h"
#include "frame/estado.h"

namespace mavro::quadro {

struct Texto {};
struct Int {};
struct IntOut {};
struct Buffer {};
struct Ignorado {};
struct TextoIgnorado {};
struct BufferProprio {};
struct Dados {};

inline std::string Converte(Texto, const char* p) { return p ? std::string(p) : std::string(); }
inline std::int32_t Converte(Int, std::int32_t v) { return v; }
inline std::int32_t Converte(Ignorado, std::int32_t v) { return v; }
std::int32_t* Converte(IntOut, std::int32_t* p);
inline SaidaTexto Converte(Buffer, char* p) { return SaidaTexto(p); }
inline SaidaTexto Converte(BufferProprio, char* p) { return SaidaTexto(p); }
// Never read: only handed on as the host gave it.
inline const char* Converte(TextoIgnorado, const char* p) { return p; }
// Bytes the export reads by a count of its own: handed on as they are.
inline const char* Converte(Dados, const char* p) { return p; }

// Runs an export's body; any exception ends it with result 0.
template <typename F>
std::int32_t Protegido(F&& corpo) noexcept {
    try {
        const ArquivoIniDaChamada ini;
        return corpo();
    } catch (...) {
        return 0;
    }
}

}  // namespace mavro::quadro
