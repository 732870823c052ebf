// What every export frame does at the host's edge: converts the host's
// arguments and keeps C++ exceptions from crossing into the host.
#pragma once

#include <cstdint>
#include <string>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "platform/platform.h"

namespace mavro::quadro {

struct Texto {};
struct Int {};
struct IntOut {};
struct Buffer {};
struct Ignorado {};
struct TextoIgnorado {};
struct TextoRepassado {};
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
// Not read by the export itself: handed to its dispatch, where only the
// member of the branch taken reads it.
inline const char* Converte(TextoRepassado, const char* p) { return p; }
// Bytes the export reads by a count of its own: handed on as they are.
inline const char* Converte(Dados, const char* p) { return p; }

// The library's lock for one export call: calls of other threads wait for
// it; a call this thread makes from inside another goes in at once.
class TravaChamada {
public:
    TravaChamada() { plat::EntraTravaBiblioteca(); }
    ~TravaChamada() { plat::SaiTravaBiblioteca(); }
    TravaChamada(const TravaChamada&) = delete;
    TravaChamada& operator=(const TravaChamada&) = delete;
};

// The exports that read no setting of "MAVRO.INI" and so keep working while
// it cannot be read: the status query, the operator's name and the
// fiscal-file switches (kept in memory), the constant reader, and the
// clean-up of the working folder under the host program's folder.
constexpr const char* kSemConfiguracao[] = {
    "Mavro_RetornoImpressora", "Mavro_ProgramaOperador", "Mavro_VerificaReducaoZAutomatica",
    "RFD_SetaStorage",         "AtoCotepe_SetaTDMFlag",  "RFD_SetaEmiteLMF_RFD",
    "RFD_ApagaArquivos",       "Sintegra_ApagaFiles",
};
constexpr bool MesmoNome(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}
constexpr bool PrecisaConfiguracao(const char* exportacao) {
    for (const char* n : kSemConfiguracao)
        if (MesmoNome(n, exportacao)) return false;
    return true;
}

// Runs an export's body under the library's lock; any exception ends it with
// result 0 and a status of its own. An export that needs the settings while
// "MAVRO.INI" could not be read runs nothing: 0 and -23, the host's buffers
// untouched.
template <typename F>
std::int32_t Protegido(F&& corpo, bool precisaConfiguracao = true) noexcept {
    TravaChamada trava;
    try {
        const ArquivoIniDaChamada ini;
        if (precisaConfiguracao && !ConfiguracaoDisponivel()) return ReportaErroLeituraIni();
        return corpo();
    } catch (...) {
        return ReportaErroInterno();
    }
}

}  // namespace mavro::quadro
