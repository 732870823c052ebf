#include "fiscal_files/rfd/campo.h"

#include <algorithm>
#include <cstring>

namespace mavro::rfd {

namespace {

// An empty text passes too, which is why the callers check the length first.
bool SoDigitos(const std::string& t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// The caller must have checked that the range lies inside the text and holds digits only.
int Numero(const std::string& t, std::size_t inicio, std::size_t n) {
    int v = 0;
    for (std::size_t i = inicio; i < inicio + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

// The month must be 1 to 12, since it indexes the table. 2000 is a leap year, 1900 is not.
int DiasDoMes(int ano, int mes) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
    return dias[mes - 1];
}

// Windows-1252 bytes 0x80 to 0xFF as ASCII: the letter without its accent,
// or a blank.
char SemAcento(unsigned char c) {
    // The byte minus 0x80 is the index, so the pieces must total 128 characters; one blank lost
    // would shift every letter after it.
    static const char* const kAltos =
        // 0x80-0x9F
        "    "
        "    "
        "  S "
        "O Z "
        "    "
        "    "
        "  s "
        "o zY"
        // 0xA0-0xBF
        "                                "
        // 0xC0-0xDF
        "AAAAAAACEEEEIIII"
        "DNOOOOO OUUUUY s"
        // 0xE0-0xFF
        "aaaaaaaceeeeiiii"
        "dnooooo ouuuuy y";
    return kAltos[c - 0x80];
}

}  // namespace

bool EmBranco(const std::string& texto) {
    // The unsigned cast keeps accented bytes from being negative and passing for blanks. An empty
    // text is blank.
    for (char c : texto)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

std::string Trecho(const std::string& texto, std::size_t inicio, std::size_t n) {
    // A start past the end gives an empty text, where substr would throw.
    if (inicio >= texto.size()) return std::string();
    return texto.substr(inicio, n);
}

std::string TextoAscii(const std::string& texto) {
    std::string r = texto;
    for (char& c : r) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80)
            c = SemAcento(u);
        else if (u < 0x20 || u == 0x7F)
            c = ' ';
    }
    return r;
}

bool DataValida(const std::string& d) {
    if (d.size() != 8 || !SoDigitos(d)) return false;
    const int ano = Numero(d, 0, 4), mes = Numero(d, 4, 2), dia = Numero(d, 6, 2);
    // The month is checked before DiasDoMes is called, which keeps its table index in range.
    return ano >= 1 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= DiasDoMes(ano, mes);
}

bool HoraValida(const std::string& h) {
    if (h.size() != 6 || !SoDigitos(h)) return false;
    return Numero(h, 0, 2) < 24 && Numero(h, 2, 2) < 60 && Numero(h, 4, 2) < 60;
}

bool MesAnoValido(const std::string& m) {
    if (m.size() != 6 || !SoDigitos(m)) return false;
    const int mes = Numero(m, 0, 2);
    return mes >= 1 && mes <= 12 && Numero(m, 2, 4) >= 1;
}

namespace {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// Each writes exactly w bytes at d.

// Digits only, right-aligned, "0"-filled, cut on the left.
void EscreveNumerico(char* d, std::size_t w, const std::string& valor) {
    std::size_t digitos = 0;
    for (char c : valor) digitos += EhDigito(c);
    const std::size_t zeros = w > digitos ? w - digitos : 0;
    std::memset(d, '0', zeros);
    d += zeros;
    if (digitos == valor.size()) {
        // Digits alone, as most values come: the rightmost of them.
        const std::size_t n = w - zeros;
        std::memcpy(d, valor.data() + (digitos - n), n);
        return;
    }
    // Counts the leading digits to skip so that the last w remain.
    std::size_t pular = digitos > w ? digitos - w : 0;
    for (char c : valor) {
        if (!EhDigito(c)) continue;
        if (pular > 0) {
            --pular;
            continue;
        }
        *d++ = c;
    }
}

// Cut or blank-filled, bytes as they are.
void EscreveTextoBruto(char* d, std::size_t w, const char* texto) {
    const std::size_t n = std::min(w, std::char_traits<char>::length(texto));
    std::memcpy(d, texto, n);
    std::memset(d + n, ' ', w - n);
}

void EscreveTexto(char* d, std::size_t w, const std::string& valor) {
    const std::size_t n = std::min(w, valor.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char u = static_cast<unsigned char>(valor[i]);
        // Same replacement as TextoAscii, byte for byte, so cutting first loses nothing.
        d[i] = u >= 0x80 ? SemAcento(u) : (u < 0x20 || u == 0x7F) ? ' ' : static_cast<char>(u);
    }
    std::memset(d + n, ' ', w - n);
}

// The digits of valor when they are exactly n and pass the check; else blanks.
template <class Valida>
void EscreveDigitosValidos(char* d, std::size_t w, const std::string& valor, std::size_t n, Valida valida) {
    char lidos[8];
    std::size_t k = 0;
    for (char c : valor) {
        if (!EhDigito(c)) continue;
        if (k == n) {
            // Marks too many digits, so the test below fails.
            k = n + 1;
            break;
        }
        lidos[k++] = c;
    }
    const std::string digitos(lidos, k > n ? 0 : k);
    if (k == n && valida(digitos)) {
        const std::size_t zeros = w > n ? w - n : 0;
        std::memset(d, '0', zeros);
        // A narrower field keeps the rightmost digits: 20240315 in 6 gives "240315". A wider one
        // is zero-filled on the left.
        std::memcpy(d + zeros, lidos + (w < n ? n - w : 0), w - zeros);
    } else {
        std::memset(d, ' ', w);
    }
}

}  // namespace

void EscreveCampo(char* d, TipoCampo tipo, std::size_t w, const std::string& valor, const char* literal) {
    switch (tipo) {
        case TipoCampo::Literal:
            // A null literal gives a blank field.
            EscreveTextoBruto(d, w, literal ? literal : "");
            return;
        case TipoCampo::N:
            EscreveNumerico(d, w, valor);
            return;
        case TipoCampo::A:
        case TipoCampo::C:
            EscreveTexto(d, w, valor);
            return;
        case TipoCampo::Data:
            EscreveDigitosValidos(d, w, valor, 8, DataValida);
            return;
        case TipoCampo::Hora:
            EscreveDigitosValidos(d, w, valor, 6, HoraValida);
            return;
        case TipoCampo::MesAno:
            EscreveDigitosValidos(d, w, valor, 6, MesAnoValido);
            return;
        case TipoCampo::Zeros:
            std::memset(d, '0', w);
            return;
        case TipoCampo::Brancos:
            break;
    }
    std::memset(d, ' ', w);
}

void AnexaCampo(std::string& linha, TipoCampo tipo, int largura, const std::string& valor, const char* literal) {
    // A width of zero or less adds nothing to the line.
    const std::size_t w = largura > 0 ? static_cast<std::size_t>(largura) : 0;
    const std::size_t p = linha.size();
    linha.resize(p + w);
    if (w > 0) EscreveCampo(&linha[p], tipo, w, valor, literal);
}

std::string FormataCampo(TipoCampo tipo, int largura, const std::string& valor, const char* literal) {
    std::string r;
    AnexaCampo(r, tipo, largura, valor, literal);
    return r;
}

}  // namespace mavro::rfd
