// The text of an INI file as the Windows profile-string functions see it:
// lines, sections, keys and values, and where one key's value stands. Shared
// by the POSIX reader and writer and by the one-open update of a key on both
// systems, so every path finds the same key in the same place.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace plat::comum {

enum class TipoLinhaIni { Outra, Secao, Chave };

struct LinhaIni {
    std::size_t inicio = 0;   // first byte
    std::size_t fim = 0;      // end of the content (before its CR LF, LF or CR)
    std::size_t proxima = 0;  // first byte of the next line
    TipoLinhaIni tipo = TipoLinhaIni::Outra;
    std::string nome;  // section or key name, trimmed
    std::size_t valorInicio = 0;
};

std::vector<LinhaIni> AnalisaIni(const std::string& texto);

// Blanks, tabs and CR trimmed from both ends of texto[ini, fim).
std::string AparaIni(const std::string& s, std::size_t ini, std::size_t fim);
inline std::string AparaIni(const std::string& s) { return AparaIni(s, 0, s.size()); }

// Index of the first header of the section, or -1; fimSecao is one past its
// last line.
long AchaSecaoIni(const std::vector<LinhaIni>& ls, const std::string& secao, std::size_t& fimSecao);
// Index of the first line of the key in ls[de, ate), or -1.
long AchaChaveIni(const std::vector<LinhaIni>& ls, std::size_t de, std::size_t ate,
                  const std::string& chave);

// The longest value the profile functions hand back (the Win32 build reads
// into 2048 bytes).
constexpr std::size_t kMaximoValorIni = 2047;

// A key's value as read: trimmed, one pair of enclosing quotes removed, cut
// at kMaximoValorIni.
std::string ValorLidoIni(const std::string& texto, const LinhaIni& linha);

// One key of a file's text, found for reading and for a change in place.
struct ValorIni {
    bool existe = false;   // the key is there
    std::string lido;      // its value as read; the default when missing
    // The bytes that a new value replaces: the value as written (trimmed,
    // quotes included) when the key is there, else an empty span where a new
    // line goes.
    std::size_t inicio = 0, tamanho = 0;
    // Written around a new value when the key is missing: the rest of a
    // line "chave=" (and the section header when that is missing too).
    std::string antes, depois;
};
// The section and key names are trimmed; `padrao` loses its trailing blanks,
// as a read's default does.
ValorIni AchaValorIni(const std::string& texto, const std::string& secao, const std::string& chave,
                      const std::string& padrao);

// The text with the key set to `valor` (written as it is), every other byte
// unchanged.
std::string ComValorIni(const std::string& texto, const ValorIni& v, const std::string& valor);

// The text with the key set to `valor` as the profile-string functions
// write it: the value loses blanks and tabs on both sides; the key's line is
// rewritten keeping the key's spelling, or added after the last line of its
// section that is not blank, or with a new section at the end; every line
// then ends in CR LF. False, with the text as it was, when the key already
// holds the value.
bool GravaValorIni(std::string& texto, const std::string& secao, const std::string& chave,
                   const std::string& valor);

// How the file changes when one key gets the value `novoValor` makes of the
// value read: not at all, in place (the new value as long as the one
// written), or as a whole new text. A `texto` of nullptr is a file that could
// not be read: `novoValor` is asked with nullptr and nothing changes.
struct AtualizacaoIni {
    enum class Modo { NadaMuda, NoLugar, Substitui };
    Modo modo = Modo::NadaMuda;
    std::size_t inicio = 0;  // NoLugar: where `bytes` go
    std::string bytes;       // NoLugar: the new value; Substitui: the whole text
};
AtualizacaoIni PlanejaAtualizacaoIni(const std::string* texto, const std::string& secao,
                                     const std::string& chave, const std::string& padrao,
                                     const std::function<std::string(const std::string*)>& novoValor);

}  // namespace plat::comum
