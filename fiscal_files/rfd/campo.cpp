#include "fiscal_files/rfd/campo.h"

#include "frame/formatos.h"

namespace mavro::rfd {

namespace {

bool SoDigitos(const std::string& t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

int Numero(const std::string& t, std::size_t inicio, std::size_t n) {
    int v = 0;
    for (std::size_t i = inicio; i < inicio + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

int DiasDoMes(int ano, int mes) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0)) return 29;
    return dias[mes - 1];
}

// Windows-1252 bytes 0x80 to 0xFF as ASCII: the letter without its accent,
// or a blank.
char SemAcento(unsigned char c) {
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

std::string Trecho(const std::string& texto, std::size_t inicio, std::size_t n) {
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

std::string FormataCampo(TipoCampo tipo, int largura, const std::string& valor, const char* literal) {
    const std::size_t w = largura > 0 ? static_cast<std::size_t>(largura) : 0;
    switch (tipo) {
        case TipoCampo::Literal:
            return PreencheEspacosDireita(literal ? literal : "", largura);
        case TipoCampo::N:
            return PreencheZerosEsquerda(valor, largura);
        case TipoCampo::A:
        case TipoCampo::C:
            return PreencheEspacosDireita(TextoAscii(valor), largura);
        case TipoCampo::Data: {
            const std::string d = ExtraiDigitos(valor);
            return DataValida(d) ? PreencheZerosEsquerda(d, largura) : std::string(w, ' ');
        }
        case TipoCampo::Hora: {
            const std::string h = ExtraiDigitos(valor);
            return HoraValida(h) ? PreencheZerosEsquerda(h, largura) : std::string(w, ' ');
        }
        case TipoCampo::MesAno: {
            const std::string m = ExtraiDigitos(valor);
            return MesAnoValido(m) ? PreencheZerosEsquerda(m, largura) : std::string(w, ' ');
        }
        case TipoCampo::Zeros:
            return std::string(w, '0');
        case TipoCampo::Brancos:
            return std::string(w, ' ');
    }
    return std::string(w, ' ');
}

}  // namespace mavro::rfd
