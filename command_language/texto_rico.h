// A small rich-text (RTF) writer of our own, in place of the hidden rich-edit
// control: runs of Windows-1252 text in one font and one colour, each run
// bold or not and of a point size, and paragraph breaks. Nothing of the
// system is used, so both builds write the same bytes.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

struct CorRTF {
    int vermelho = 0, verde = 0, azul = 0;
};

class EscritorRTF {
public:
    // Appends to `saida`, which the caller may empty between writes (long
    // documents go out in parts).
    EscritorRTF(std::string& saida, const std::string& fonte, CorRTF cor);

    // Text with the given attributes; "" writes nothing.
    void Trecho(const std::string& texto, bool negrito, int pontos);
    void Paragrafo();
    // Closes the document; nothing may be written after it.
    void Termina();

private:
    void Inicia();

    std::string& saida_;
    std::string fonte_;
    CorRTF cor_;
    bool iniciado_ = false;
    bool terminado_ = false;
    bool negrito_ = false;
    int meiosPontos_ = 0;  // RTF sizes are in half points
};

// Text as RTF writes it: "\", "{" and "}" escaped, control bytes and the
// bytes above 127 as \'hh of code page 1252.
void AnexaTextoRTF(std::string& saida, const std::string& texto);

}  // namespace mavro
