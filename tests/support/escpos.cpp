/*
 * Turns a printer byte stream into one readable line per command or run of text, and hexadecimal
 * text into bytes. Decodifica makes one pass with a Leitor: Tudo gathers plain bytes until a
 * prefix byte comes, writes them out as a text line and hands over to Comando, which leaves
 * barcodes to Barras. They share the read position, which also tells why a command failed: past
 * the end means the stream was cut short, anywhere else that the command is unknown. Decoding
 * stops at the first failure.
 */
#include "tests/support/escpos.h"

#include <cstdio>

namespace suporte::escpos {

namespace {

// The loop variable is unsigned so that a byte such as 0x99 does not reach %02X as a negative
// number. The four places of the buffer just hold a blank, two digits and the ending zero.
std::string Hex(const std::string& b) {
    std::string r;
    char buf[4];
    for (unsigned char c : b) {
        std::snprintf(buf, sizeof buf, "%s%02X", r.empty() ? "" : " ", c);
        r += buf;
    }
    return r;
}

// A switch parameter may come as 0/1 or as the digits "0"/"1".
int Chave(unsigned char n) { return n >= '0' && n <= '9' ? n - '0' : n; }

// The first seven names have two codes 0x41 apart, as 0x04 and 0x45 for CODE39, and Barras reads
// the data differently for each. Null makes the command unknown.
const char* Simbologia(unsigned char m) {
    switch (m) {
    case 0x00: case 0x41: return "UPC-A";
    case 0x01: case 0x42: return "UPC-E";
    case 0x02: case 0x43: return "EAN13";
    case 0x03: case 0x44: return "EAN8";
    case 0x04: case 0x45: return "CODE39";
    case 0x05: case 0x46: return "ITF";
    case 0x06: case 0x47: return "CODABAR";
    case 0x48: return "CODE93";
    case 0x49: return "CODE128";
    case 0x15: return "ISBN";
    case 0x16: return "MSI";
    case 0x17: return "PLESSEY";
    default: return nullptr;
    }
}

class Leitor {
public:
    explicit Leitor(const std::string& b) : b_(b) {}

    std::vector<std::string> Tudo() {
        while (i_ < b_.size()) {
            const unsigned char c = Byte(i_);
            if (c == 0x1B || c == 0x1D || c == 0x10) {
                FechaTexto();
                const std::size_t inicio = i_;
                // The position still stands on the prefix, since Comando takes it together with
                // the command byte.
                if (!Comando(c)) {
                    // The test is for strictly past the end: 1B 99 alone leaves the position at 2
                    // of 2 bytes and is unknown, not cut short.
                    r_.push_back((i_ > b_.size() ? "incompleto(" : "desconhecido(") +
                                 Hex(b_.substr(inicio, std::min<std::size_t>(3, b_.size() - inicio))) + ")");
                    // The length of an unknown command cannot be told, so the bytes after it have
                    // no sure meaning; the lines already read are kept.
                    return r_;
                }
            } else {
                // Line feeds and other control bytes that are not one of the three prefixes stay
                // in the text.
                texto_ += static_cast<char>(c);
                ++i_;
            }
        }
        FechaTexto();
        return r_;
    }

private:
    unsigned char Byte(std::size_t k) const { return static_cast<unsigned char>(b_[k]); }
    // The next n bytes after the command's own; false (and i_ past the end)
    // when the stream ends first.
    bool Toma(std::size_t n, std::string& p) {
        if (i_ + n > b_.size()) {
            i_ = b_.size() + 1;
            return false;
        }
        p = b_.substr(i_, n);
        i_ += n;
        return true;
    }
    void FechaTexto() {
        // An empty run writes nothing, so two commands in a row have no "texto()" between them.
        if (!texto_.empty()) r_.push_back("texto(" + texto_ + ")");
        texto_.clear();
    }
    void Diz(const std::string& s) { r_.push_back(s); }

    // True after writing exactly one line, false with none written; Tudo then reports the bytes
    // from the prefix on.
    bool Comando(unsigned char prefixo) {
        std::string c;
        if (!Toma(2, c)) return false;
        const unsigned char x = static_cast<unsigned char>(c[1]);
        std::string p;
        if (prefixo == 0x10) {
            if (x != 0x04 || !Toma(1, p)) return false;
            Diz("status(" + std::to_string(static_cast<unsigned char>(p[0])) + ")");
            return true;
        }
        if (prefixo == 0x1B) {
            switch (x) {
            // Through Chave, 1B 4D 01 and 1B 4D 31 both give "fonte(1)".
            case 'M': if (!Toma(1, p)) return false; Diz("fonte(" + std::to_string(Chave(p[0])) + ")"); return true;
            case '-': if (!Toma(1, p)) return false; Diz("sublinhado(" + std::to_string(Chave(p[0])) + ")"); return true;
            case 'W': if (!Toma(1, p)) return false; Diz("largura_dupla(" + std::to_string(Chave(p[0])) + ")"); return true;
            case '4': Diz("italico(1)"); return true;
            case '5': Diz("italico(0)"); return true;
            case 'E': Diz("negrito(1)"); return true;
            case 'F': Diz("negrito(0)"); return true;
            case 'v': if (!Toma(1, p)) return false; Diz("pulso_gaveta(" + std::to_string(static_cast<unsigned char>(p[0])) + ")"); return true;
            case 'w': Diz("corte_total"); return true;
            case 'm': Diz("corte_parcial"); return true;
            default: return false;
            }
        }
        // Only prefix 0x1D gets here. A letter can differ by prefix: 'w' is a full cut after 0x1B
        // and the bar width after 0x1D.
        switch (x) {
        // A plain number, not a switch: the digit "1" gives "corte(49)".
        case 'V': if (!Toma(1, p)) return false; Diz("corte(" + std::to_string(static_cast<unsigned char>(p[0])) + ")"); return true;
        case 'h': if (!Toma(1, p)) return false; Diz("altura_barras(" + std::to_string(static_cast<unsigned char>(p[0])) + ")"); return true;
        case 'w': if (!Toma(1, p)) return false; Diz("largura_barras(" + std::to_string(static_cast<unsigned char>(p[0])) + ")"); return true;
        case 'H': if (!Toma(1, p)) return false; Diz("posicao_legenda(" + std::to_string(static_cast<unsigned char>(p[0])) + ")"); return true;
        case 'f': if (!Toma(1, p)) return false; Diz("fonte_legenda(" + std::to_string(static_cast<unsigned char>(p[0])) + ")"); return true;
        case 'W': {
            if (!Toma(2, p)) return false;
            // Low byte first: 00 02 gives 512.
            const int n = static_cast<unsigned char>(p[0]) + 256 * static_cast<unsigned char>(p[1]);
            Diz("largura_area(" + std::to_string(n) + ")");
            return true;
        }
        case 'k': return Barras();
        default: return false;
        }
    }

    bool Barras() {
        std::string p;
        if (!Toma(1, p)) return false;
        const unsigned char m = static_cast<unsigned char>(p[0]);
        if (m == 0x80) {  // PDF417: four parameters, a 16-bit length, the data
            std::string q;
            if (!Toma(6, q)) return false;
            // Low byte first: 2C 01 is 44 + 256 = 300 bytes of data.
            const std::size_t n = static_cast<unsigned char>(q[4]) + 256u * static_cast<unsigned char>(q[5]);
            std::string dados;
            if (!Toma(n, dados)) return false;
            std::string r = "pdf417(";
            for (int k = 0; k < 4; ++k) r += std::to_string(static_cast<unsigned char>(q[static_cast<std::size_t>(k)])) + ",";
            Diz(r + dados + ")");
            return true;
        }
        if (m == 0x84) {  // PDF417 setting: one 16-bit value
            if (!Toma(2, p)) return false;
            Diz("pdf417_ajuste(" + std::to_string(static_cast<unsigned char>(p[0]) + 256 * static_cast<unsigned char>(p[1])) + ")");
            return true;
        }
        const char* nome = Simbologia(m);
        if (!nome) return false;
        std::string dados;
        if (m < 0x40) {  // data ended by a zero byte
            // The zero byte ends the data and is skipped, not kept. Without one the position goes
            // past the end, as in Toma, so the command shows as cut short.
            const std::size_t zero = b_.find('\0', i_);
            if (zero == std::string::npos) {
                i_ = b_.size() + 1;
                return false;
            }
            dados = b_.substr(i_, zero - i_);
            i_ = zero + 1;
        } else {  // one length byte before the data
            // 1D 6B 45 03 41 42 43 gives "barras(CODE39,ABC)", the same line as 1D 6B 04 41 42 43
            // 00. Taken by length, the data may hold zeros or prefix bytes.
            if (!Toma(1, p)) return false;
            if (!Toma(static_cast<unsigned char>(p[0]), dados)) return false;
        }
        Diz(std::string("barras(") + nome + "," + dados + ")");
        return true;
    }

    // Only a reference, so the stream must outlive the reader.
    const std::string& b_;
    std::size_t i_ = 0;
    std::string texto_;
    std::vector<std::string> r_;
};

}  // namespace

std::vector<std::string> Decodifica(const std::string& bytes) { return Leitor(bytes).Tudo(); }

std::string DeHex(const std::string& hex) {
    std::string r;
    unsigned v = 0;
    int digitos = 0;
    for (char c : hex) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        // Blanks and other characters are skipped without ending a pair, so "1B4D" and "1B 4D"
        // give the same bytes.
        if (d < 0) continue;
        v = v * 16 + static_cast<unsigned>(d);
        if (++digitos == 2) {
            r += static_cast<char>(v);
            v = 0;
            digitos = 0;
        }
    }
    return r;
}

}  // namespace suporte::escpos
