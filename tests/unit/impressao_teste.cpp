// The print image turned into text lines and rich text: the rules of each
// control sequence, the code page, the ends of the image, the fixtures of
// real shape, and a real RTF reader reading the rich text back.
#include "command_language/impressao.h"

#include <gtest/gtest.h>

#include <vector>

#include "command_language/texto_rico.h"
#include "frame/formatos.h"
#include "tests/support/imagens_impressao.h"
#include "tests/support/leitor_rtf.h"

namespace mavro {
namespace {

const std::string kESC = "\x1b";
// The length is explicit because the third byte is zero, which would end a plain literal.
const std::string kModoNormal("\x1b!\0", 3);
// These fill one line exactly: 48 columns in the normal mode, 57 in the narrow one, and 48 dashes,
// which end a line in either mode.
const std::string k48(48, 'a');
const std::string k57(57, 'b');
const std::string kTracos(48, '-');

// The body of the document: what comes after the header's first size.
std::string CorpoRTF(const std::string& rtf) {
    // The first size in the header marks where the body starts and the last brace closes the
    // document. If either is missing the whole text comes back, so the failed comparison shows it.
    const std::string marca = "\\fs16 ";
    const std::size_t i = rtf.find(marca);
    const std::size_t fim = rtf.rfind("}");
    if (i == std::string::npos || fim == std::string::npos) return rtf;
    return rtf.substr(i + marca.size(), fim - i - marca.size());
}

TEST(ConversaoImpressao, RegrasDeCadaSequencia) {
    // An empty corpoRTF means that the rich text of that case is not compared. Sizes in RTF are
    // half points, so size 8 is \fs16 and size 15 is \fs30.
    struct Caso {
        const char* descricao;
        // The narrow mode lasts for one line: 57 'b' fill the first, then the width is back to 48,
        // so 'y' and 47 'a' fill the second and the last 'a' starts a third.
        std::string imagem, texto, corpoRTF;
    } casos[] = {
        {"uma linha de 48 termina sem LF", k48 + "x\n", k48 + "\r\nx\r\n", k48 + "\\par\r\nx\\par\r\n"},
        {"57 colunas so para a linha seguinte", kESC + "!\x01" + k57 + "y" + k48,
         k57 + "\r\ny" + std::string(47, 'a') + "\r\na\r\n", ""},
        {"48 tracos terminam mesmo em 57 colunas", kESC + "!\x01" + kTracos + "z\n", kTracos + "\r\nz\r\n",
         kTracos + "\\par\r\nz\\par\r\n"},
        {"48 tracos saem em tamanho 8", kESC + "!\x28" + kTracos + "z\n", kTracos + "\r\nz\r\n",
         "\\b " + kTracos + "\\par\r\nz\\par\r\n"},
        {"titulo em negrito e tamanho 15", kESC + "!\x28" + "AB" + kModoNormal + "\n", "AB\r\n",
         "\\b\\fs30 AB\\par\r\n"},
        {"negrito no meio da linha: tres trechos, uma linha", "ab" + kESC + "E1cd" + kESC + "E0ef\n", "abcdef\r\n",
         "ab\\b cd\\b0 ef\\par\r\n"},
        {"E com outro valor desliga", kESC + "E1a" + kESC + "E2b\n", "ab\r\n", "\\b a\\b0 b\\par\r\n"},
        {"pagina de codigo e barra invertida", "\xC6\xA0\\\xC6\x80\x90\xB5\xC7\xD6\xE0\xE5\x82\n",
         "\xE3\x61\xC6\xC7\xC9\xC1\xC3\x49\xD3\xD5\x82\r\n", "\\'e3a\\'c6\\'c7\\'c9\\'c1\\'c3I\\'d3\\'d5\\'82\\par\r\n"},
        {"aspas e barra escapadas", "\\\"x\\\\\\\n", "\"x\\\n\r\n", ""},
        {"ESC desconhecido perde dois bytes", kESC + "Az\n", "z\r\n", ""},
        {"ESC branco perde quatro", kESC + " \x01\x02k\n", "k\r\n", ""},
        {"sem LF no fim", "abc", "abc\r\n", "abc\\par\r\n"},
        {"imagem vazia", "", "\r\n", "\\par\r\n"},
        {"linhas vazias", "\n\n", "\r\n\r\n", "\\par\r\n\\par\r\n"},
        {"trecho descarregado e depois LF", "ab" + kESC + "E1\n", "ab\r\n", "ab\\par\r\n"},
        {"de 57 para 48 com mais de 48 contados termina no proximo", kESC + "!\x01" + std::string(50, 'c') + kModoNormal + "z",
         std::string(50, 'c') + "z\r\n", ""},
        {"texto do RTF escapado", "{a}\\\\\x01\n", "{a}\\\x01\r\n", "\\{a\\}\\\\\\'01\\par\r\n"},
        // Sequences cut by the end of the image are read as far as it goes.
        {"ESC no fim", "ab" + kESC, "ab\r\n", ""},
        {"ESC ! no fim", "ab" + kESC + "!", "ab\r\n", ""},
        {"ESC E no fim", "ab" + kESC + "E", "ab\r\n", ""},
        {"ESC branco no fim", "ab" + kESC + " \x01", "ab\r\n", ""},
        {"barra no fim", "ab\\", "ab\r\n", ""},
        {"ESC ESC", kESC + kESC + "x", "x\r\n", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const ImpressaoConvertida r = ConverteImagemImpressao(c.imagem, true);
        EXPECT_EQ(r.texto, c.texto);
        if (!c.corpoRTF.empty()) {
            EXPECT_EQ(CorpoRTF(r.rtf), c.corpoRTF);
        }
        // Asking for the rich text must not change the plain text, and without asking it stays
        // empty.
        EXPECT_EQ(ConverteImagemImpressao(c.imagem, false).texto, r.texto);
        EXPECT_TRUE(ConverteImagemImpressao(c.imagem, false).rtf.empty());
    }
}

TEST(ConversaoImpressao, ErroESCRegistraOsVinteBytesQueHa) {
    std::vector<std::string> log;
    const auto registra = [&](const std::string& l) { log.push_back(l); };
    // This image has 32 bytes, of which the log gets the first 20: ESC, 'A' and 18 'x'. The second
    // image has only three bytes and is logged whole, so the cut must stop at the end of the
    // image.
    const std::string longa = kESC + "A" + std::string(30, 'x');
    ConverteImagemImpressao(longa, false, registra);
    ConverteImagemImpressao(kESC + "Bq", false, registra);
    EXPECT_EQ(log, (std::vector<std::string>{"Erro ESC:" + longa.substr(0, 20), "Erro ESC:" + kESC + "Bq"}));
}

TEST(ConversaoImpressao, SoNoveBytesMudamDePagina) {
    // Pairs of the byte in the image and the byte it becomes. A byte outside this table must come
    // back unchanged, which the loop checks over all 256 values.
    const std::pair<unsigned char, unsigned char> mudam[] = {{0x80, 0xC7}, {0x90, 0xC9}, {0xA0, 0x61},
                                                             {0xB5, 0xC1}, {0xC6, 0xE3}, {0xC7, 0xC3},
                                                             {0xD6, 0x49}, {0xE0, 0xD3}, {0xE5, 0xD5}};
    for (int b = 0; b < 256; ++b) {
        unsigned char esperado = static_cast<unsigned char>(b);
        for (const auto& m : mudam)
            if (m.first == b) esperado = m.second;
        EXPECT_EQ(ConverteCaracterCP850(static_cast<unsigned char>(b)), esperado) << b;
    }
}

// The fixtures: their bytes become exactly the lines written beside them,
// and the rich text of the same conversion reads back as those lines.
TEST(ConversaoImpressao, ImagensDeTesteViramSeuTextoEUmRTFLegivel) {
    for (const char* nome : suporte::kImagensDeTeste) {
        SCOPED_TRACE(nome);
        const suporte::ImagemImpressao f = suporte::ImagemDeTeste(nome);
        const ImpressaoConvertida r = ConverteImagemImpressao(f.imagem, true);
        EXPECT_EQ(r.texto, f.texto);
        // No value here means that the reader gave nothing back, so the test stops before it uses
        // the result.
        const auto lido = suporte::LeRTF(r.rtf);
        ASSERT_TRUE(lido.has_value()) << "unrtf: tools/install-deps.sh installs it";
        // Both sides go through helpers that allow for how the reader shows blanks, so this
        // compares the wording line by line; the exact bytes are checked on the plain text above.
        EXPECT_EQ(suporte::SemBrancosRepetidos(*lido), suporte::ComoUnrtfMostra(DivideLinhas(f.texto)));
    }
}

TEST(ConversaoImpressao, LeitorRTFLeOQueSoOEscapeProtege) {
    // Two backslashes in the image stand for one printed backslash. The braces, that backslash and
    // the high bytes would be taken as RTF control text if they were not escaped; the empty line
    // and the last line without LF must survive too.
    const std::string imagem = "{chave} \\\\ barra \xE9\x82\x87\n\nfim";
    const ImpressaoConvertida r = ConverteImagemImpressao(imagem, true);
    const auto lido = suporte::LeRTF(r.rtf);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(suporte::SemBrancosRepetidos(*lido), suporte::ComoUnrtfMostra(DivideLinhas(r.texto)));
    EXPECT_EQ((*lido)[0].substr(0, 8), "{chave} ");
}

TEST(EscritorRTF, CabecalhoFonteCorETrechos) {
    std::string saida;
    // The writer adds to the caller's string as it goes, so the string must outlive it. The colour
    // becomes entry 1 of a table whose first entry is empty, hence \cf1.
    EscritorRTF rtf(saida, "Courier New", CorRTF{0, 0, 255});
    // The size is already that of the header, so no control word comes before the text.
    rtf.Trecho("12,50", false, 8);
    rtf.Trecho("x", true, 15);
    // An empty run writes nothing, not even the change back to plain text at size 8.
    rtf.Trecho("", false, 8);
    rtf.Paragrafo();
    rtf.Termina();
    // Once the document is closed, further runs are dropped and nothing follows the final brace.
    rtf.Trecho("depois", false, 8);
    EXPECT_EQ(saida,
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n"
              "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
              "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs16 12,50\\b\\fs30 x\\par\r\n}\r\n");
}

}  // namespace
}  // namespace mavro
