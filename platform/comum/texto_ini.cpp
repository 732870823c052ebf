#include "platform/comum/texto_ini.h"

#include <algorithm>

#include "platform/comum/nomes_arquivo.h"

namespace plat::comum {

namespace {

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool MesmoNome(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    return true;
}

// What ends the text's last line when a line goes after it: nothing when it
// already ends with a line break.
std::string QuebraQueFalta(const std::string& t, const LinhaIni& ultima) {
    const std::string quebra = t.substr(ultima.fim, ultima.proxima - ultima.fim);
    if (quebra.empty()) return "\r\n";
    // A lone CR is completed to CR LF; adding a full CR LF would leave an empty line between.
    if (quebra == "\r") return "\n";
    return "";
}

// A written value loses blanks and tabs on both sides, as the profile
// functions store it.
std::string AparaValor(const std::string& s) {
    std::size_t ini = 0, fim = s.size();
    while (ini < fim && (s[ini] == ' ' || s[ini] == '\t')) ++ini;
    while (fim > ini && (s[fim - 1] == ' ' || s[fim - 1] == '\t')) --fim;
    return s.substr(ini, fim - ini);
}

}  // namespace

std::string AparaIni(const std::string& s, std::size_t ini, std::size_t fim) {
    while (ini < fim && Branco(s[ini])) ++ini;
    while (fim > ini && Branco(s[fim - 1])) --fim;
    return s.substr(ini, fim - ini);
}

std::vector<LinhaIni> AnalisaIni(const std::string& t) {
    std::vector<LinhaIni> linhas;
    std::size_t pos = 0;
    while (pos < t.size()) {
        LinhaIni l;
        l.inicio = pos;
        // CR LF, LF and a CR alone each end a line, as the profile functions
        // read them.
        const std::size_t quebra = std::min(t.find_first_of("\r\n", pos), t.size());
        l.fim = quebra;
        l.proxima = quebra;
        // With "a\r\n", fim is 1 and proxima 3. On a last line with no break both stay at the
        // text's size.
        if (quebra < t.size()) l.proxima += t.compare(quebra, 2, "\r\n") == 0 ? 2 : 1;
        std::size_t p = l.inicio;
        while (p < l.fim && Branco(t[p])) ++p;
        // A "[" with no "]" on its line opens no section: the line stays in
        // the section before it, as an ordinary line.
        const std::size_t fecha = p < l.fim && t[p] == '[' ? t.find(']', p + 1) : std::string::npos;
        if (fecha != std::string::npos && fecha < l.fim) {
            l.tipo = TipoLinhaIni::Secao;
            l.nome = AparaIni(t, p + 1, fecha);
        } else {
            // The first "=" splits the line, so "a=b=c" has the value "b=c". The search may run
            // into later lines, hence the test against fim. A line ";a=1" becomes a key named
            // ";a", which does not match "a".
            const std::size_t igual = t.find('=', l.inicio);
            if (igual != std::string::npos && igual < l.fim) {
                l.tipo = TipoLinhaIni::Chave;
                l.nome = AparaIni(t, l.inicio, igual);
                l.valorInicio = igual + 1;
            }
        }
        linhas.push_back(std::move(l));
        // proxima lies beyond pos even for an empty line, which still has its break, so the loop
        // ends.
        pos = linhas.back().proxima;
    }
    return linhas;
}

long AchaSecaoIni(const std::vector<LinhaIni>& ls, const std::string& secao, std::size_t& fimSecao) {
    for (std::size_t i = 0; i < ls.size(); ++i) {
        // The first matching header wins: keys that stand only in a later section of the same name
        // count as missing.
        if (ls[i].tipo != TipoLinhaIni::Secao || !MesmoNome(ls[i].nome, secao)) continue;
        std::size_t j = i + 1;
        while (j < ls.size() && ls[j].tipo != TipoLinhaIni::Secao) ++j;
        fimSecao = j;
        return static_cast<long>(i);
    }
    return -1;
}

long AchaChaveIni(const std::vector<LinhaIni>& ls, std::size_t de, std::size_t ate,
                  const std::string& chave) {
    for (std::size_t i = de; i < ate; ++i)
        if (ls[i].tipo == TipoLinhaIni::Chave && MesmoNome(ls[i].nome, chave)) return static_cast<long>(i);
    return -1;
}

std::string ValorLidoIni(const std::string& texto, const LinhaIni& l) {
    std::string v = AparaIni(texto, l.valorInicio, l.fim);
    // Trimming comes before the quotes go, so blanks inside them survive. The size test keeps a
    // lone quote as it is, and only one pair is removed.
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
    if (v.size() > kMaximoValorIni) v.resize(kMaximoValorIni);
    return v;
}

ValorIni AchaValorIni(const std::string& texto, const std::string& secao, const std::string& chave,
                      const std::string& padrao) {
    ValorIni v;
    v.lido = padrao;
    while (!v.lido.empty() && v.lido.back() == ' ') v.lido.pop_back();
    if (v.lido.size() > kMaximoValorIni) v.lido.resize(kMaximoValorIni);

    const std::string nomeSecao = AparaIni(secao), nomeChave = AparaIni(chave);
    const std::vector<LinhaIni> ls = AnalisaIni(texto);
    std::size_t fimSecao = 0;
    const long s = AchaSecaoIni(ls, nomeSecao, fimSecao);
    if (s < 0) {
        // The new section goes at the end of the text: "x=1" with section S and key k continues as
        // "\r\n[S]\r\nk=", then the value and a line break.
        v.inicio = texto.size();
        v.antes = (ls.empty() ? std::string() : QuebraQueFalta(texto, ls.back())) + "[" + nomeSecao +
                  "]\r\n" + nomeChave + "=";
        v.depois = "\r\n";
        return v;
    }
    const std::size_t is = static_cast<std::size_t>(s);
    const long k = AchaChaveIni(ls, is + 1, fimSecao, nomeChave);
    if (k < 0) {
        // After the last line of the section that is not blank.
        std::size_t ultima = is;
        for (std::size_t i = is + 1; i < fimSecao; ++i)
            if (!AparaIni(texto, ls[i].inicio, ls[i].fim).empty()) ultima = i;
        // ultima starts at the header, so a section without content gets the key right below it,
        // and blank lines before the next header stay after the new key.
        v.inicio = ls[ultima].proxima;
        v.antes = QuebraQueFalta(texto, ls[ultima]) + nomeChave + "=";
        v.depois = "\r\n";
        return v;
    }
    const LinhaIni& l = ls[static_cast<std::size_t>(k)];
    v.existe = true;
    v.lido = ValorLidoIni(texto, l);
    // Only the trimmed span is replaced, so blanks around the value survive: in "k= 7 " the span
    // is byte 3, length 1. Quotes lie inside the span and are overwritten with the value.
    std::size_t a = l.valorInicio, b = l.fim;
    while (a < b && Branco(texto[a])) ++a;
    while (b > a && Branco(texto[b - 1])) --b;
    // Blanks alone give way to the new value.
    if (a == b) a = l.valorInicio, b = l.fim;
    v.inicio = a;
    v.tamanho = b - a;
    return v;
}

std::string ComValorIni(const std::string& texto, const ValorIni& v, const std::string& valor) {
    // For a key that exists, antes and depois are empty; for a missing one tamanho is 0, so
    // nothing is dropped.
    std::string r = texto.substr(0, v.inicio);
    r += v.antes;
    r += valor;
    r += v.depois;
    r += texto.substr(v.inicio + v.tamanho);
    return r;
}

AtualizacaoIni PlanejaAtualizacaoIni(const std::string* lido, const std::string& secao,
                                     const std::string& chave, const std::string& padrao,
                                     const std::function<std::string(const std::string*)>& novoValor) {
    AtualizacaoIni a;
    if (!lido) {
        // The result is not used, but the call keeps the rule that novoValor runs once on every
        // path.
        novoValor(nullptr);
        return a;
    }
    const std::string& texto = *lido;
    const ValorIni v = AchaValorIni(texto, secao, chave, padrao);
    const std::string novo = novoValor(&v.lido);
    // Lengths are compared with the value as written, quotes included: 009 to 010 fits in place,
    // while "5" in quotes is three bytes and a bare 6 needs the whole text.
    if (v.existe && novo.size() == v.tamanho) {
        if (texto.compare(v.inicio, v.tamanho, novo) == 0) return a;
        a.modo = AtualizacaoIni::Modo::NoLugar;
        a.inicio = v.inicio;
        a.bytes = novo;
        return a;
    }
    // A missing key comes here too, even when the new value equals the default, so the key gets
    // written.
    a.modo = AtualizacaoIni::Modo::Substitui;
    a.bytes = ComValorIni(texto, v, novo);
    return a;
}

bool GravaValorIni(std::string& texto, const std::string& secao, const std::string& chave,
                   const std::string& valor) {
    const std::string nomeSecao = AparaIni(secao);
    const std::string nomeChave = AparaIni(chave);
    const std::string v = AparaValor(valor);
    const std::vector<LinhaIni> ls = AnalisaIni(texto);
    std::vector<std::string> linhas;
    linhas.reserve(ls.size() + 2);
    for (const LinhaIni& l : ls) linhas.push_back(texto.substr(l.inicio, l.fim - l.inicio));

    std::size_t fimSecao = 0;
    const long s = AchaSecaoIni(ls, nomeSecao, fimSecao);
    if (s < 0) {
        linhas.push_back("[" + nomeSecao + "]");
        linhas.push_back(nomeChave + "=" + v);
    } else {
        const std::size_t is = static_cast<std::size_t>(s);
        const long k = AchaChaveIni(ls, is + 1, fimSecao, nomeChave);
        if (k >= 0) {
            const LinhaIni& l = ls[static_cast<std::size_t>(k)];
            // The key already holds this value: the file stays as it is.
            if (AparaIni(texto, l.valorInicio, l.fim) == v) return false;
            // The key keeps the spelling it has in the file.
            linhas[static_cast<std::size_t>(k)] = l.nome + "=" + v;
        } else {
            // After the last line of the section that is not blank.
            std::size_t ultima = is;
            for (std::size_t i = is + 1; i < fimSecao; ++i)
                if (!AparaIni(texto, ls[i].inicio, ls[i].fim).empty()) ultima = i;
            linhas.insert(linhas.begin() + static_cast<std::ptrdiff_t>(ultima + 1), nomeChave + "=" + v);
        }
    }
    std::string novo;
    for (const std::string& l : linhas) novo += l + "\r\n";
    texto.swap(novo);
    return true;
}

}  // namespace plat::comum
