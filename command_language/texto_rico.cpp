/*
 * Builds an RTF document by appending to the caller's string, remembering the bold and size last
 * written so that a run emits control words only when one changes. The header goes out lazily,
 * before the first run, paragraph break or close. After the close, later calls do nothing. The
 * font name and the runs share one escaping routine.
 */
#include "command_language/texto_rico.h"

namespace mavro {

namespace {

const char kHex[] = "0123456789abcdef";

bool Comum(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '\\' && c != '{' && c != '}'; }

// Size and bold as the document sees them before the first run.
constexpr int kMeiosPontosInicial = 16;

}  // namespace

void AnexaTextoRTF(std::string& saida, const std::string& texto) {
    std::size_t i = 0;
    const std::size_t n = texto.size();
    while (i < n) {
        std::size_t j = i;
        while (j < n && Comum(static_cast<unsigned char>(texto[j]))) ++j;
        saida.append(texto, i, j - i);
        if (j == n) break;
        const unsigned char c = static_cast<unsigned char>(texto[j]);
        if (c == '\\' || c == '{' || c == '}') {
            saida += '\\';
            saida += static_cast<char>(c);
        } else {
            saida += "\\'";
            // High nibble first, and two digits even for small bytes: 0xE7 becomes \'e7 and a tab
            // becomes \'09.
            saida += kHex[c >> 4];
            saida += kHex[c & 0xF];
        }
        i = j + 1;
    }
}

EscritorRTF::EscritorRTF(std::string& saida, const std::string& fonte, CorRTF cor)
    : saida_(saida), fonte_(fonte), cor_(cor) {}

void EscritorRTF::Inicia() {
    if (iniciado_) return;
    iniciado_ = true;
    saida_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
    AnexaTextoRTF(saida_, fonte_);
    saida_ += ";}}\r\n{\\colortbl ;\\red" + std::to_string(cor_.vermelho) + "\\green" +
              std::to_string(cor_.verde) + "\\blue" + std::to_string(cor_.azul) + ";}\r\n";
    saida_ += "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs" + std::to_string(kMeiosPontosInicial) + " ";
    // These two fields must mirror the header just written, since Trecho writes a control word
    // only on a difference: a first run of 8 points, not bold, gets neither.
    negrito_ = false;
    meiosPontos_ = kMeiosPontosInicial;
}

void EscritorRTF::Trecho(const std::string& texto, bool negrito, int pontos) {
    if (terminado_) return;
    Inicia();
    if (texto.empty()) return;
    bool palavra = false;
    if (negrito != negrito_) {
        saida_ += negrito ? "\\b" : "\\b0";
        negrito_ = negrito;
        palavra = true;
    }
    // The comparison is in half points: a run of 10 points gives 20, which differs from the
    // initial 16 and writes \fs20.
    if (pontos * 2 != meiosPontos_) {
        meiosPontos_ = pontos * 2;
        saida_ += "\\fs" + std::to_string(meiosPontos_);
        palavra = true;
    }
    // The blank ends the control word; it is not text.
    if (palavra) saida_ += ' ';
    AnexaTextoRTF(saida_, texto);
}

void EscritorRTF::Paragrafo() {
    if (terminado_) return;
    Inicia();
    saida_ += "\\par\r\n";
}

void EscritorRTF::Termina() {
    if (terminado_) return;
    Inicia();
    saida_ += "}\r\n";
    terminado_ = true;
}

}  // namespace mavro
