#include "tests/common/casos_ini.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/comum/texto_ini.h"
#include "platform/platform.h"
#include "tests/common/escapes.h"

namespace casos_ini {

namespace {

using escapes::EntreAspas;
using escapes::Escapa;

// Executa has a branch for each of these kinds. Le, Grava and Atualiza use the key fields of
// Operacao; Existe and Bytes look at the file as a whole and leave them empty.
enum class Tipo { Le, Grava, Atualiza, Existe, Bytes };

// The meaning of valor depends on tipo: the fallback for Le and Atualiza, but the text to write
// for Grava.
struct Operacao {
    Tipo tipo;
    std::string secao, chave, valor;  // valor: the default of a read or an update
    std::string novo;                 // the value an update writes
};

struct Caso {
    std::string nome;
    std::string arquivo;   // relative to the case folder, "\" separators
    // Needed beside conteudo because an empty file and a missing one are different starting
    // points, and both have empty content.
    bool temConteudo;      // false: the file does not exist at the start
    std::string conteudo;
    std::vector<Operacao> operacoes;
};

Operacao Le(const std::string& s, const std::string& c, const std::string& padrao) {
    return {Tipo::Le, s, c, padrao, ""};
}
Operacao Grava(const std::string& s, const std::string& c, const std::string& v) {
    return {Tipo::Grava, s, c, v, ""};
}
// padrao is what the update falls back on, novo what it writes. Mind the order: both are strings,
// so swapping them still compiles.
Operacao Atualiza(const std::string& s, const std::string& c, const std::string& padrao,
                  const std::string& novo) {
    return {Tipo::Atualiza, s, c, padrao, novo};
}
Operacao Existe() { return {Tipo::Existe, "", "", "", ""}; }
Operacao Bytes() { return {Tipo::Bytes, "", "", "", ""}; }

// Nothing deletes the file before the case runs, so the folder must not hold one left by an
// earlier run.
Caso SemArquivo(const std::string& nome, const std::string& arquivo,
                std::vector<Operacao> ops) {
    return {nome, arquivo, false, "", std::move(ops)};
}
Caso ComArquivo(const std::string& nome, const std::string& arquivo,
                const std::string& conteudo, std::vector<Operacao> ops) {
    return {nome, arquivo, true, conteudo, std::move(ops)};
}

// Repeats A to Z, so a cut or a shift in a long value shows in the letters as well as in the
// length.
std::string Longo(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

// Each case has a file of its own, so no cache of the profile functions can
// carry one case's state into the next. Wine drops blank lines when it
// rewrites a file, where Windows and our own writer keep them: no file that
// a case writes to starts with a blank line in it.
std::vector<Caso> Casos() {
    // The report numbers the cases by their place in this list, so a case put in the middle
    // renumbers the ones after it.
    std::vector<Caso> c;
    // The defaults with blanks before and after show whether a default is trimmed on its way back.
    // Existe comes last to show whether reading alone created the file.
    c.push_back(SemArquivo("arquivo ausente", "ausente.ini",
                           {Le("Sistema", "Porta", "COM1"), Le("Sistema", "Porta", ""),
                            Le("Sistema", "Porta", "COM1   "), Le("Sistema", "Porta", "  COM1"),
                            Existe()}));
    // A missing section, then a missing key, then a key that is there: the last default, COM1,
    // differs from the stored COM2, so the report tells them apart.
    c.push_back(ComArquivo("secao e chave ausentes", "ausentes.ini",
                           "[Sistema]\r\nPorta=COM2\r\n",
                           {Le("Outra", "Porta", "x"), Le("Sistema", "BAUD", "9600"),
                            Le("Sistema", "Porta", "COM1")}));
    // The default "d" separates a key that is there but empty from one that is missing. SemIgual
    // is a line without an equals sign, asked for as if it were a key.
    c.push_back(ComArquivo("valor vazio e chave ausente", "vazio.ini",
                           "[Sistema]\r\nVazia=\r\nSoBrancos=   \r\nSemIgual\r\n",
                           {Le("Sistema", "Vazia", "d"), Le("Sistema", "SoBrancos", "d"),
                            Le("Sistema", "SemIgual", "d"), Le("Sistema", "Ausente", "d")}));
    // Blanks and tabs stand around both keys and values, while Meio has two blanks inside its
    // value, where trimming should not reach.
    c.push_back(ComArquivo("brancos em volta", "brancos.ini",
                           "[Sistema]\r\n  Porta  =  COM3  \r\nTab\t=\tvalor\t\r\n"
                           "Meio=a  b\r\n",
                           {Le("Sistema", "Porta", "x"), Le("Sistema", "Tab", "x"),
                            Le("Sistema", "Meio", "x")}));
    // Covers which quotes are taken off: a matching pair, single ones, quotes inside, one left
    // open, a mixed pair, an empty pair, blanks inside or outside the quotes, and a lone quote.
    c.push_back(ComArquivo("aspas", "aspas.ini",
                           "[Sistema]\r\nDupla=\"com aspas\"\r\nSimples='simples'\r\n"
                           "Interna=a\"b\"c\r\nSoAbre=\"abc\r\nMistas=\"abc'\r\n"
                           "Vazias=\"\"\r\nBrancos=\" x \"\r\nFora=  \"x\"  \r\n"
                           "Uma=\"\r\n",
                           {Le("Sistema", "Dupla", "d"), Le("Sistema", "Simples", "d"),
                            Le("Sistema", "Interna", "d"), Le("Sistema", "SoAbre", "d"),
                            Le("Sistema", "Mistas", "d"), Le("Sistema", "Vazias", "d"),
                            Le("Sistema", "Brancos", "d"), Le("Sistema", "Fora", "d"),
                            Le("Sistema", "Uma", "d")}));
    // Names in the file and in the requests differ in case both ways, upper against lower and
    // lower against upper.
    c.push_back(ComArquivo("maiusculas e minusculas", "caixa.ini",
                           "[SISTEMA]\r\nPORTA=COM4\r\nbaud=19200\r\n",
                           {Le("sistema", "porta", "x"), Le("Sistema", "Porta", "x"),
                            Le("SISTEMA", "BAUD", "x")}));
    // Three odd section headers: blanks inside the brackets, no closing bracket, and text after
    // the bracket.
    c.push_back(ComArquivo("secao com brancos e colchete aberto", "colchetes.ini",
                           "[ Sistema ]\r\nPorta=COM6\r\n[Flags\r\nGerencial=1\r\n"
                           "[ECF] ; estado\r\nUF=RJ\r\n",
                           {Le("Sistema", "Porta", "x"), Le("Flags", "Gerencial", "x"),
                            Le("ECF", "UF", "x")}));
    // The lines starting with ; and # are asked for as if they were keys, and Porta has a note
    // after its value. The write then adds BAUD to a section that ends in a # line, and Bytes
    // shows where it landed.
    c.push_back(ComArquivo("comentarios", "comentarios.ini",
                           "; configuracao\r\n[Sistema]\r\n;Porta=COM1\r\nPorta=COM7 ; nota\r\n"
                           "#Baud=1\r\n",
                           {Le("Sistema", "Porta", "x"), Le("Sistema", ";Porta", "x"),
                            Le("Sistema", "#Baud", "x"), Grava("Sistema", "BAUD", "9600"),
                            Bytes()}));
    // Porta is repeated within a section and the section itself is repeated, with BAUD only in its
    // second copy. The reads show how far the search goes; the write and Bytes show which copy was
    // changed.
    c.push_back(ComArquivo("chave e secao repetidas", "repetidas.ini",
                           "[Sistema]\r\nPorta=COM1\r\nPorta=COM2\r\n[Outra]\r\nX=1\r\n"
                           "[Sistema]\r\nPorta=COM3\r\nBAUD=9600\r\n",
                           {Le("Sistema", "Porta", "x"), Le("Sistema", "BAUD", "x"),
                            Grava("Sistema", "BAUD", "4800"), Le("Sistema", "BAUD", "x"),
                            Bytes()}));
    // The value holds two more equals signs, so only the first one may split the line. The last
    // line has no key before its equals sign.
    c.push_back(ComArquivo("valor com igual", "igual.ini",
                           "[Sistema]\r\nModo=baud=9600 parity=e\r\n=semchave\r\n",
                           {Le("Sistema", "Modo", "x")}));
    // The report gives the length of the value read, so anything below 3000 means it was cut
    // short.
    c.push_back(ComArquivo("valor longo", "longo.ini", "[Sistema]\r\nLongo=" + Longo(3000) + "\r\n",
                           {Le("Sistema", "Longo", "x")}));
    // The last line has no line end, so the added Path must not run into BAUD=4800. Bytes shows
    // which line ends the writer uses in an LF file.
    c.push_back(ComArquivo("fins de linha LF e ultima linha sem fim", "lf.ini",
                           "[Sistema]\nPorta=COM8\nBAUD=4800",
                           {Le("Sistema", "Porta", "x"), Le("Sistema", "BAUD", "x"),
                            Grava("Sistema", "Path", "C:\\PDV\\"), Le("Sistema", "Path", "x"),
                            Le("Sistema", "BAUD", "x"), Bytes()}));
    // The same check with CR alone, and with the new key going into a section that is not the
    // last.
    c.push_back(ComArquivo("fins de linha so CR", "cr.ini",
                           "[Sistema]\rPorta=COM8\rBAUD=4800\r[Flags]\rNumPkt=7",
                           {Le("Sistema", "Porta", "x"), Le("Sistema", "BAUD", "x"), Le("Flags", "NumPkt", "x"),
                            Grava("Sistema", "Path", "C:\\PDV\\"), Le("Sistema", "Path", "x"),
                            Le("Flags", "NumPkt", "x"), Bytes()}));
    // These mixed ends can be read as blank lines, so by the rule above this case only reads.
    c.push_back(ComArquivo("fins de linha misturados", "misto.ini",
                           "[Sistema]\r\rPorta=COM8\r\r\nBAUD=4800\n\rPath=C:\\\r\n",
                           {Le("Sistema", "Porta", "x"), Le("Sistema", "BAUD", "x"), Le("Sistema", "Path", "x")}));
    // Solta stands before any header but is asked for under Sistema. The write that follows shows
    // whether the loose line survives.
    c.push_back(ComArquivo("texto antes da primeira secao", "solta.ini",
                           "Solta=1\r\n[Sistema]\r\nPorta=COM9\r\n",
                           {Le("Sistema", "Porta", "x"), Le("Sistema", "Solta", "x"),
                            Grava("Sistema", "BAUD", "9600"), Bytes()}));
    // The fourth write repeats Sistema and Porta in another case after COM5 was stored. Bytes
    // shows whether it replaced that line or added a second one.
    c.push_back(ComArquivo("gravacao em secao existente", "existente.ini",
                           "[Sistema]\r\nPorta=COM1\r\nBAUD=9600\r\n[Flags]\r\nGerencial=0\r\n",
                           {Grava("Sistema", "Porta", "COM5"), Grava("Sistema", "Path", "C:\\PDV\\"),
                            Grava("Flags", "Gerencial", "1"), Grava("sistema", "PORTA", "COM6"),
                            Le("Sistema", "Porta", "x"), Le("Sistema", "Path", "x"),
                            Le("Flags", "Gerencial", "x"), Bytes()}));
    c.push_back(ComArquivo("gravacao em secao nova", "nova.ini", "[Sistema]\r\nPorta=COM1\r\n",
                           {Grava("ECF", "UF", "RJ"), Grava("Flags", "Gerencial", "0"),
                            Le("ECF", "UF", "x"), Bytes()}));
    // A header written straight after the unfinished last line would become part of the value of
    // Porta, which the read would show.
    c.push_back(ComArquivo("secao nova apos linha sem fim", "semfim.ini", "[Sistema]\r\nPorta=COM1",
                           {Grava("Nova", "X", "1"), Le("Sistema", "Porta", "x"), Bytes()}));
    // The file is built from nothing by three writes, the third of them in a second section, and
    // Bytes shows the layout that results.
    c.push_back(SemArquivo("arquivo novo", "novo.ini",
                           {Grava("Sistema", "ModeloImp", "MAVRO_KOV"),
                            Grava("Sistema", "Porta", "COM1"), Grava("Flags", "Gerencial", "0"),
                            Existe(), Le("Sistema", "ModeloImp", "x"), Le("Flags", "Gerencial", "x"),
                            Bytes()}));
    // The reads show what comes back from values with outer blanks, quotes, nothing or a
    // semicolon. Bytes shows what was stored, so a change on writing can be told from one on
    // reading.
    c.push_back(SemArquivo("valores gravados com brancos e aspas", "gravados.ini",
                           {Grava("Sistema", "Brancos", "  x  "), Grava("Sistema", "Aspas", "\"q\""),
                            Grava("Sistema", "Vazio", ""), Grava("Sistema", "Meio", "a ; b"),
                            Le("Sistema", "Brancos", "d"), Le("Sistema", "Aspas", "d"),
                            Le("Sistema", "Vazio", "d"), Le("Sistema", "Meio", "d"), Bytes()}));
    // The file exists with zero bytes, unlike the missing file of the first case.
    c.push_back(ComArquivo("arquivo vazio", "vazio0.ini", "",
                           {Le("Sistema", "Porta", "COM1"), Grava("Sistema", "Porta", "COM2"),
                            Bytes()}));
    // Shows whether a write fails or creates the missing folder; no step here makes it.
    c.push_back(SemArquivo("pasta inexistente", "naoexiste\\x.ini",
                           {Grava("Sistema", "Porta", "COM2"), Le("Sistema", "Porta", "d"),
                            Existe()}));
    // The texts are Windows-1252 bytes in the section, key and value. A hexadecimal escape takes
    // in any hex digits after it, so a letter from a to f straight after one would need a split
    // literal.
    c.push_back(ComArquivo("bytes fora do ASCII", "cp1252.ini",
                           "[Sistema]\r\nMsg=Falha de comunica\xE7\xE3o\r\n[Se\xC7\xC3O]\r\nA=1\r\n",
                           {Le("Sistema", "Msg", "x"), Le("Se\xC7\xC3O", "A", "x"),
                            Grava("Sistema", "Opera\xE7\xE3o", "Sangria \xC0 vista"),
                            Le("Sistema", "Opera\xE7\xE3o", "x"), Bytes()}));
    // The one-open update of a key: our own code on both systems, read back
    // through the profile functions on Win32. A profile write right after an
    // update in place must see it, not write a cached copy back over it.
    const std::string flags = "[Sistema]\r\nPorta=COM1\r\n[Flags]\r\nGerencial=0\r\nNumPkt=41\r\n";
    // NumPkt goes from 41 to 42 to 43 with profile writes in between, the last of them in another
    // section. A stale copy written back would bring 41 or 42 into the reads.
    c.push_back(ComArquivo("atualizacao no lugar entre gravacoes do perfil", "numpkt.ini", flags,
                           {Grava("Flags", "Gerencial", "1"), Atualiza("Flags", "NumPkt", "1", "42"),
                            Grava("Flags", "Gerencial", "0"), Atualiza("Flags", "NumPkt", "1", "43"),
                            Le("Flags", "NumPkt", "x"), Grava("Sistema", "Porta", "COM2"),
                            Le("Flags", "NumPkt", "x"), Bytes()}));
    // 41 to 100 makes the file one byte longer and 100 to 7 two bytes shorter, so leftover bytes
    // at the end would show up in Bytes.
    c.push_back(ComArquivo("atualizacao que muda o tamanho", "tamanho.ini", flags,
                           {Atualiza("Flags", "NumPkt", "1", "100"), Le("Flags", "NumPkt", "x"),
                            Atualiza("Flags", "NumPkt", "1", "7"), Le("Flags", "NumPkt", "x"), Bytes()}));
    // The missing NumPkt belongs in the middle of the file and the missing ECF at its end, after a
    // last line without a line end. Porta is read again to show it was left whole.
    c.push_back(ComArquivo("atualizacao de chave e secao ausentes", "ausente_numpkt.ini",
                           "[Flags]\nGerencial=0\n[Sistema]\nPorta=COM1",
                           {Atualiza("Flags", "NumPkt", "1", "2"), Atualiza("ECF", "UF", "", "RJ"),
                            Le("Flags", "NumPkt", "x"), Le("ECF", "UF", "x"), Le("Sistema", "Porta", "x"),
                            Bytes()}));
    // The key is quoted, padded, in lower case and repeated. The value passed to the update shows
    // which line was read, and Bytes which one was replaced.
    c.push_back(ComArquivo("atualizacao com aspas, brancos e caixa", "aspas_numpkt.ini",
                           "[flags]\r\n  numpkt = \"12\" \r\nnumpkt=99\r\n",
                           {Atualiza("Flags", "NumPkt", "1", "13"), Le("Flags", "NumPkt", "x"),
                            Atualiza("FLAGS", "NUMPKT", "1", "14"), Le("Flags", "NumPkt", "x"), Bytes()}));
    // The default has trailing blanks, so the report shows whether the update is handed "1" or the
    // default as given.
    c.push_back(SemArquivo("atualizacao sem arquivo", "sem_numpkt.ini",
                           {Atualiza("Flags", "NumPkt", "1  ", "2"), Existe(), Le("Flags", "NumPkt", "x"),
                            Bytes()}));
    c.push_back(SemArquivo("atualizacao sem pasta", "naoexiste\\numpkt.ini",
                           {Atualiza("Flags", "NumPkt", "1", "2"), Existe()}));
    return c;
}

void Linha(std::string& saida, const std::string& texto) {
    saida += "  ";
    saida += texto;
    saida += '\n';
}

}  // namespace

std::string Executa(const std::string& pasta) {
    std::string base = pasta;
    while (!base.empty() && (base.back() == '\\' || base.back() == '/')) base.pop_back();
    base += '\\';

    std::string saida;
    int n = 0;
    for (const Caso& caso : Casos()) {
        char numero[16];
        std::snprintf(numero, sizeof numero, "[%02d] ", ++n);
        saida += numero + caso.nome + "\n";
        const std::string arquivo = base + caso.arquivo;
        if (caso.temConteudo && !plat::GravaArquivo(arquivo, caso.conteudo)) {
            Linha(saida, "ERRO: nao consegui criar " + caso.arquivo);
            continue;
        }
        for (const Operacao& op : caso.operacoes) {
            switch (op.tipo) {
                case Tipo::Le: {
                    std::string v = plat::IniLe(arquivo, op.secao, op.chave, op.valor);
                    Linha(saida, "le [" + Escapa(op.secao) + "] " + EntreAspas(op.chave) +
                                     " padrao " + EntreAspas(op.valor) + " -> (" +
                                     std::to_string(v.size()) + ") " + EntreAspas(v));
                    // The library reads its keys from one copy of the file
                    // with the shared rules: on Win32 they must give what the
                    // profile functions give.
                    std::string texto;
                    plat::LeTextoIni(arquivo, texto);
                    const std::string copia = plat::comum::AchaValorIni(texto, op.secao, op.chave, op.valor).lido;
                    if (copia != v) Linha(saida, "ERRO: da copia do arquivo -> " + EntreAspas(copia));
                    break;
                }
                case Tipo::Grava: {
                    bool ok = plat::IniGrava(arquivo, op.secao, op.chave, op.valor);
                    Linha(saida, "grava [" + Escapa(op.secao) + "] " + EntreAspas(op.chave) +
                                     " = " + EntreAspas(op.valor) + " -> " + (ok ? "ok" : "falha"));
                    break;
                }
                case Tipo::Atualiza: {
                    std::string lido = "<nao perguntado>";
                    bool ok = plat::IniAtualiza(arquivo, op.secao, op.chave, op.valor,
                                                [&](const std::string* v) {
                                                    lido = v ? *v : "<ilegivel>";
                                                    return op.novo;
                                                }) == plat::ResultadoAtualizacaoIni::Gravado;
                    Linha(saida, "atualiza [" + Escapa(op.secao) + "] " + EntreAspas(op.chave) +
                                     " padrao " + EntreAspas(op.valor) + " leu " + EntreAspas(lido) +
                                     " grava " + EntreAspas(op.novo) + " -> " + (ok ? "ok" : "falha"));
                    break;
                }
                case Tipo::Existe:
                    Linha(saida, std::string("existe -> ") +
                                     (plat::ArquivoExiste(arquivo) ? "sim" : "nao"));
                    break;
                case Tipo::Bytes: {
                    std::string dados;
                    if (plat::LeArquivo(arquivo, dados))
                        Linha(saida, "bytes -> (" + std::to_string(dados.size()) + ") " +
                                         EntreAspas(dados));
                    else
                        Linha(saida, "bytes -> ilegivel");
                    break;
                }
            }
        }
    }
    return saida;
}

}  // namespace casos_ini
