// The README's reference of "MAVRO.INI" is the library's two tables of keys
// (the load's, and the calls' of frame/chaves_chamada.h), and those tables
// are what the library's sources read and write.
//
// When the README's tables differ the test prints the expected ones;
// MAVRO_REESCREVE_README=1 writes them into README.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/configuracao.h"

namespace {

using mavro::ChaveCarga;
using mavro::LinhaChaveChamada;

// This text and kFim bracket the generated part and belong to it: Referencia begins with one and
// ends with the other. Both are searched for byte by byte, line feed included, so changing either
// means changing README.md too.
const char kInicio[] =
    "<!-- Generated from the library's tables of keys (frame/configuracao.cpp, frame/chaves_chamada.h); "
    "tests/unit/referencia_ini_teste.cpp holds this text to them. -->\n";
const char kFim[] = "<!-- End of the generated tables. -->\n";

// Binary mode keeps line ends as they are, which the exact comparison and the rewriting need. A
// file that can't be opened gives an empty text, so a missing README.md is reported as lacking its
// marker line.
std::string LeArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every key of both tables, in the order of first appearance.
struct Chave {
    std::string secao, chave;
    // These point into the library's own tables. A key has several rows here when families of
    // models treat it differently.
    std::vector<const ChaveCarga*> carga;
    // Null for a key that only the load reads.
    const LinhaChaveChamada* chamada = nullptr;
};

std::vector<Chave> Chaves() {
    std::vector<Chave> r;
    // Finds the entry or appends it. The reference is into the growing vector, so the next call
    // may invalidate it; both loops finish with it before asking again.
    auto acha = [&](const std::string& secao, const std::string& chave) -> Chave& {
        for (Chave& c : r)
            if (c.secao == secao && c.chave == chave) return c;
        r.push_back({secao, chave, {}, nullptr});
        return r.back();
    };
    std::size_t n = 0;
    const ChaveCarga* carga = mavro::ChavesCarga(n);
    for (std::size_t i = 0; i < n; ++i) acha(carga[i].secao, carga[i].chave).carga.push_back(&carga[i]);
    const LinhaChaveChamada* chamada = mavro::ChavesChamada(n);
    for (std::size_t i = 0; i < n; ++i) {
        Chave& c = acha(chamada[i].secao, chamada[i].chave);
        // Checked before the assignment, which would otherwise hide the first row. It is an EXPECT
        // because a function that returns a value can't use ASSERT.
        EXPECT_EQ(c.chamada, nullptr) << c.chave << ": two rows in the calls' list";
        c.chamada = &chamada[i];
    }
    return r;
}

// A text of the tables as Markdown: a quoted value becomes a code span,
// backslashes and bars outside one are escaped, Windows-1252 letters become
// UTF-8.
std::string Markdown(const std::string& texto) {
    std::string r;
    bool codigo = false;
    // Unsigned, since with a signed char the letters from 0xA0 up would be negative and miss their
    // branch.
    for (unsigned char ch : texto) {
        if (ch == '"') {
            r += '`';
            codigo = !codigo;
        } else if (!codigo && (ch == '\\' || ch == '|' || ch == '*')) {
            r += '\\';
            r += static_cast<char>(ch);
        } else if (ch >= 0xA0) {
            // From 0xA0 up, Windows-1252 agrees with Unicode, so two bytes are enough: 0xE7
            // becomes 0xC3 0xA7. Bytes 0x80 to 0x9F don't agree and fail the check below.
            r += static_cast<char>(0xC0 | (ch >> 6));
            r += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            EXPECT_LT(ch, 0x80) << "a byte the reference does not convert: " << texto;
            r += static_cast<char>(ch);
        }
    }
    EXPECT_FALSE(codigo) << "an unpaired double quote: " << texto;
    return r;
}

// An empty default is spelled out as a word, as an empty code span would show nothing. The pointer
// must not be null.
std::string Valor(const char* v) { return *v ? "`" + std::string(v) + "`" : "empty"; }

// The separator goes in only once there is text before it, so an empty first part leaves no
// separator at the front.
std::string Junta(const std::vector<std::string>& partes, const char* separador) {
    std::string r;
    for (const std::string& p : partes) r += (r.empty() ? "" : separador) + p;
    return r;
}

// The load's rows of one key, one per family group (a key read twice for
// the same families counts once).
std::vector<const ChaveCarga*> Grupos(const Chave& c) {
    // Keeps the first row for each condition, with two null conditions counting as equal. Rows
    // dropped here still matter elsewhere, so LinhaTabela looks for the description and the porta
    // mark in the full list.
    std::vector<const ChaveCarga*> r;
    for (const ChaveCarga* k : c.carga) {
        bool visto = false;
        for (const ChaveCarga* g : r)
            visto = visto || g->quando == k->quando ||
                    (g->quando && k->quando && std::string(g->quando) == k->quando);
        if (!visto) r.push_back(k);
    }
    return r;
}

std::string LinhaTabela(const Chave& c) {
    const std::vector<const ChaveCarga*> grupos = Grupos(c);
    const char* faz = c.chamada && c.chamada->faz ? c.chamada->faz : nullptr;
    // A description in the load's rows wins over the call's; CadaChaveDescritaUmaVez makes sure
    // there is exactly one to choose from.
    for (const ChaveCarga* k : c.carga)
        if (k->faz) faz = k->faz;

    std::string padrao;
    std::set<std::string> padroes;
    for (const ChaveCarga* k : grupos) padroes.insert(k->padrao);
    // With no load rows the key can only have come from the calls' table, so its row exists; its
    // default may still be null and then counts as empty.
    if (grupos.empty()) {
        padrao = Valor(c.chamada->padrao ? c.chamada->padrao : "");
    } else if (padroes.size() == 1) {
        padrao = Valor(grupos[0]->padrao);
    } else {
        std::vector<std::string> v;
        // Rows of several groups are told apart by their condition, which must not be null here;
        // CadaChaveDescritaUmaVez holds the tables to that.
        for (const ChaveCarga* k : grupos) v.push_back(Valor(k->padrao) + " for " + Markdown(k->quando));
        padrao = Junta(v, "; ");
    }

    std::string oQueFaz = faz ? Markdown(faz) : "";
    if (grupos.size() == 1) {
        oQueFaz += " Value: " + Markdown(grupos[0]->regra) + ".";
    } else if (!grupos.empty()) {
        std::vector<std::string> v;
        for (const ChaveCarga* k : grupos) v.push_back(Markdown(k->quando) + ": " + Markdown(k->regra));
        oQueFaz += " Value, " + Junta(v, "; ") + ".";
    }

    bool porta = false;
    for (const ChaveCarga* k : c.carga) porta = porta || k->porta;
    std::vector<std::string> lida;
    if (!grupos.empty()) {
        // One group with a condition means the other families don't read the key at load; several
        // groups already name their families in the Value text.
        lida.push_back(grupos.size() == 1 && grupos[0]->quando ? "at load, " + Markdown(grupos[0]->quando) + " only"
                                                                : "at load");
    }
    if (porta)
        lida.push_back("again by Mavro_AbrePortaSerial and Mavro_IniciaPorta and before every send to the receipt "
                       "printer");
    if (c.chamada && c.chamada->lida) lida.push_back(Markdown(c.chamada->lida));

    std::vector<std::string> gravada;
    std::vector<std::string> naCarga;
    for (const ChaveCarga* k : grupos)
        if (k->gravado) naCarga.push_back((grupos.size() > 1 ? Markdown(k->quando) + ": " : "") + Markdown(k->gravado));
    if (!naCarga.empty())
        gravada.push_back((porta ? "at load and at each new read: " : "at load: ") + Junta(naCarga, "; "));
    if (c.chamada && c.chamada->gravada) gravada.push_back(Markdown(c.chamada->gravada));

    // The five cells must keep the order of the header that Referencia writes.
    return "| `" + c.chave + "` | " + padrao + " | " + oQueFaz + " | " + Junta(lida, "; ") + " | " +
           (gravada.empty() ? "no" : Junta(gravada, "; ")) + " |\n";
}

std::string Referencia() {
    const std::vector<Chave> chaves = Chaves();
    // Sections keep the order of first appearance, so the text depends on the order of rows in the
    // tables: moving a row there can change README.md.
    std::vector<std::string> secoes;
    for (const Chave& c : chaves)
        if (std::find(secoes.begin(), secoes.end(), c.secao) == secoes.end()) secoes.push_back(c.secao);
    std::string r = kInicio;
    for (const std::string& s : secoes) {
        r += "\n#### [" + s + "]\n\n| key | default | what it does | read | written |\n|---|---|---|---|---|\n";
        for (const Chave& c : chaves)
            if (c.secao == s) r += LinhaTabela(c);
    }
    return r + "\n" + kFim;
}

TEST(ReferenciaIni, ReadmeTemAsTabelasDasChaves) {
    // The two literals are joined by the compiler, so the build must define MAVRO_FONTES as a
    // quoted string.
    const std::string caminho = MAVRO_FONTES "/README.md";
    const std::string readme = LeArquivo(caminho);
    const std::string esperado = Referencia();
    const std::size_t inicio = readme.find(kInicio);
    // Searched from the opening marker on, so an end marker before it isn't taken. When the
    // opening one is missing the search starts at 0, which keeps the two failures apart.
    const std::size_t fim = readme.find(kFim, inicio == std::string::npos ? 0 : inicio);
    ASSERT_NE(inicio, std::string::npos) << "README.md lacks the line\n" << kInicio;
    ASSERT_NE(fim, std::string::npos) << "README.md lacks the line\n" << kFim;
    // Takes in the end marker as well, since the expected text includes it.
    const std::string atual = readme.substr(inicio, fim + std::strlen(kFim) - inicio);
    if (atual == esperado) return;
    const char* reescreve = std::getenv("MAVRO_REESCREVE_README");
    if (reescreve && std::string(reescreve) == "1") {
        // Only the marked part is replaced; the text around it is written back unchanged. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // test ends.
        std::ofstream(caminho, std::ios::binary) << readme.substr(0, inicio) << esperado
                                                 << readme.substr(fim + std::strlen(kFim));
        // Skipped rather than passed, so a run that rewrote the file can't be mistaken for one
        // that found it right.
        GTEST_SKIP() << "README.md rewritten";
    }
    ADD_FAILURE() << "README.md's tables of MAVRO.INI differ from the library's; they should read:\n" << esperado;
}

// Each key is described once, and the calls' rows say what they do.
TEST(ReferenciaIni, CadaChaveDescritaUmaVez) {
    for (const Chave& c : Chaves()) {
        SCOPED_TRACE("[" + c.secao + "] " + c.chave);
        int descricoes = c.chamada && c.chamada->faz ? 1 : 0;
        for (const ChaveCarga* k : c.carga) descricoes += k->faz ? 1 : 0;
        EXPECT_EQ(descricoes, 1);
        if (c.chamada) {
            EXPECT_TRUE(c.chamada->lida || c.chamada->gravada) << "a row of the calls that no call reads or writes";
            // Both null or both set: a key that calls only write has neither a default nor a
            // reading to describe.
            EXPECT_EQ(c.chamada->padrao == nullptr, c.chamada->lida == nullptr)
                << "a key a call reads has a default, and only then";
            if (c.chamada->padrao && !c.carga.empty()) {
                EXPECT_EQ(std::string(c.chamada->padrao), c.carga[0]->padrao)
                    << "the call and the load read one default";
            }
        }
        const std::vector<const ChaveCarga*> grupos = Grupos(c);
        for (const ChaveCarga* k : grupos) {
            // A lone group may leave its condition null, which means all families.
            if (grupos.size() > 1) {
                EXPECT_NE(k->quando, nullptr) << "rows for different families say which";
            }
        }
    }
}

// The library's sources name the keys of "MAVRO.INI" only through the tables:
// no read or write takes a section as a text of its own, and every row of
// the calls' list is used.
TEST(ReferenciaIni, FontesUsamAsTabelas) {
    namespace fs = std::filesystem;
    const fs::path raiz = MAVRO_FONTES;
    const std::set<std::string> tabelas = {"frame/configuracao.cpp", "frame/configuracao.h", "frame/chaves_chamada.h"};
    // Catches a call whose first argument is a quoted text. The word boundary keeps Le from
    // matching inside longer names, so IniLe needs its own alternative.
    const std::regex literal(R"(\b(Le|Grava|GravaChaveIni|IniAtualiza|IniLe|IniGrava)\s*\(\s*")");
    // Catches the section names wherever they stand in quotes, including calls that pass the file
    // name first. The raw string has its own delimiter because the pattern contains a parenthesis
    // followed by a quote.
    const std::regex secao(R"x("(Sistema|Flags|Opcional|SoftwareHouse)")x");
    std::string fora;  // every source but the tables
    std::size_t arquivos = 0;
    for (const char* pasta : {"frame", "command_language", "fiscal_files", "receipt_printer", "legacy", "library"}) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(raiz / pasta)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // Forward slashes on every platform, so that the path can match the names in tabelas.
            const std::string nome = fs::relative(e.path(), raiz).generic_string();
            if (tabelas.count(nome)) continue;
            const std::string texto = LeArquivo(e.path().string());
            ++arquivos;
            std::smatch m;
            EXPECT_FALSE(std::regex_search(texto, m, literal))
                << nome << ": " << m.str(0) << "... names its key itself";
            EXPECT_FALSE(std::regex_search(texto, m, secao)) << nome << ": " << m.str(0) << " outside the tables";
            fora += texto;
        }
    }
    // Guards against a wrong root or emptied folders, where the loop would find nothing and so
    // report nothing.
    EXPECT_GT(arquivos, 50u);
    std::size_t n = 0;
    const LinhaChaveChamada* k = mavro::ChavesChamada(n);
    // Looks for each key as a member of ChaveChamada in the joined sources. The closing word
    // boundary stops a longer name that begins with the same letters from counting as a use.
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_TRUE(std::regex_search(fora, std::regex(std::string("ChaveChamada::") + k[i].chave + "\\b")))
            << "[" << k[i].secao << "] " << k[i].chave << ": a row no call uses";
}

}  // namespace
