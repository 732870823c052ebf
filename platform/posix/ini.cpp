// INI files with the observable behaviour of GetPrivateProfileStringA and
// WritePrivateProfileStringA. Reads parse the file each time; a write edits
// the text, keeping the other lines as they are (blank ones too) but ending
// every line in CR LF, and replaces the file through a temporary in the same
// folder, so a failure leaves the old file whole.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/posix/mapeamento.h"

namespace plat {
namespace {

constexpr std::size_t kMaximoValor = 2047;  // the Win32 build reads into 2048 bytes

std::mutex g_mutex;  // one writer at a time inside the process

bool Branco(char c) { return c == ' ' || c == '\t' || c == '\r'; }
char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Apara(const std::string& s, std::size_t ini, std::size_t fim) {
    while (ini < fim && Branco(s[ini])) ++ini;
    while (fim > ini && Branco(s[fim - 1])) --fim;
    return s.substr(ini, fim - ini);
}

std::string Apara(const std::string& s) { return Apara(s, 0, s.size()); }

// A written value loses blanks and tabs on both sides, as the profile
// functions store it.
std::string AparaValor(const std::string& s) {
    std::size_t ini = 0, fim = s.size();
    while (ini < fim && (s[ini] == ' ' || s[ini] == '\t')) ++ini;
    while (fim > ini && (s[fim - 1] == ' ' || s[fim - 1] == '\t')) --fim;
    return s.substr(ini, fim - ini);
}

bool MesmoNome(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    return true;
}

enum class Tipo { Outra, Secao, Chave };

struct Linha {
    std::size_t inicio = 0;   // first byte
    std::size_t fim = 0;      // end of the content (before its CR LF, LF or CR)
    std::size_t proxima = 0;  // first byte of the next line
    Tipo tipo = Tipo::Outra;
    std::string nome;  // section or key name, trimmed
    std::size_t valorInicio = 0;
};

std::vector<Linha> Analisa(const std::string& t) {
    std::vector<Linha> linhas;
    std::size_t pos = 0;
    while (pos < t.size()) {
        Linha l;
        l.inicio = pos;
        // CR LF, LF and a CR alone each end a line, as the profile functions
        // read them.
        const std::size_t quebra = std::min(t.find_first_of("\r\n", pos), t.size());
        l.fim = quebra;
        l.proxima = quebra;
        if (quebra < t.size()) l.proxima += t.compare(quebra, 2, "\r\n") == 0 ? 2 : 1;
        std::size_t p = l.inicio;
        while (p < l.fim && Branco(t[p])) ++p;
        // A "[" with no "]" on its line opens no section: the line stays in
        // the section before it, as an ordinary line.
        const std::size_t fecha = p < l.fim && t[p] == '[' ? t.find(']', p + 1) : std::string::npos;
        if (fecha != std::string::npos && fecha < l.fim) {
            l.tipo = Tipo::Secao;
            l.nome = Apara(t, p + 1, fecha);
        } else {
            const std::size_t igual = t.find('=', l.inicio);
            if (igual != std::string::npos && igual < l.fim) {
                l.tipo = Tipo::Chave;
                l.nome = Apara(t, l.inicio, igual);
                l.valorInicio = igual + 1;
            }
        }
        linhas.push_back(std::move(l));
        pos = linhas.back().proxima;
    }
    return linhas;
}

// Index of the first header of the section, or -1; fimSecao is one past its
// last line.
long AchaSecao(const std::vector<Linha>& ls, const std::string& secao, std::size_t& fimSecao) {
    for (std::size_t i = 0; i < ls.size(); ++i) {
        if (ls[i].tipo != Tipo::Secao || !MesmoNome(ls[i].nome, secao)) continue;
        std::size_t j = i + 1;
        while (j < ls.size() && ls[j].tipo != Tipo::Secao) ++j;
        fimSecao = j;
        return static_cast<long>(i);
    }
    return -1;
}

long AchaChave(const std::vector<Linha>& ls, std::size_t de, std::size_t ate, const std::string& chave) {
    for (std::size_t i = de; i < ate; ++i)
        if (ls[i].tipo == Tipo::Chave && MesmoNome(ls[i].nome, chave)) return static_cast<long>(i);
    return -1;
}

enum class Leitura { Ok, NaoExiste, Erro };

Leitura LeTudo(const std::string& caminho, std::string& dados) {
    dados.clear();
    const int fd = posix::AbreArquivo(caminho.c_str(), O_RDONLY);
    if (fd < 0) return errno == ENOENT ? Leitura::NaoExiste : Leitura::Erro;
    char buf[16384];
    for (;;) {
        const ssize_t r = posix::LeArquivo(fd, buf, sizeof buf);
        if (r < 0) {
            posix::Fecha(fd);
            return Leitura::Erro;
        }
        if (r == 0) break;
        dados.append(buf, static_cast<std::size_t>(r));
    }
    posix::Fecha(fd);
    return Leitura::Ok;
}

}  // namespace

std::string IniLe(const std::string& arquivo, const std::string& secao, const std::string& chave,
                  const std::string& padrao) {
    std::string p = padrao;
    while (!p.empty() && p.back() == ' ') p.pop_back();
    if (p.size() > kMaximoValor) p.resize(kMaximoValor);

    std::string texto;
    if (LeTudo(posix::MapeiaCaminho(arquivo), texto) != Leitura::Ok) return p;
    const std::vector<Linha> ls = Analisa(texto);
    std::size_t fimSecao = 0;
    const long s = AchaSecao(ls, Apara(secao), fimSecao);
    if (s < 0) return p;
    const long k = AchaChave(ls, static_cast<std::size_t>(s) + 1, fimSecao, Apara(chave));
    if (k < 0) return p;
    const Linha& l = ls[static_cast<std::size_t>(k)];
    std::string v = Apara(texto, l.valorInicio, l.fim);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
    if (v.size() > kMaximoValor) v.resize(kMaximoValor);
    return v;
}

bool IniGrava(const std::string& arquivo, const std::string& secao, const std::string& chave,
              const std::string& valor) {
    std::lock_guard<std::mutex> trava(g_mutex);
    const std::string caminho = posix::MapeiaCaminho(arquivo);
    std::string texto;
    const Leitura lido = LeTudo(caminho, texto);
    if (lido == Leitura::Erro) return false;  // never replace a file we could not read

    const std::string nomeSecao = Apara(secao);
    const std::string nomeChave = Apara(chave);
    const std::string v = AparaValor(valor);
    const std::vector<Linha> ls = Analisa(texto);
    std::vector<std::string> linhas;
    linhas.reserve(ls.size() + 2);
    for (const Linha& l : ls) linhas.push_back(texto.substr(l.inicio, l.fim - l.inicio));

    std::size_t fimSecao = 0;
    const long s = AchaSecao(ls, nomeSecao, fimSecao);
    if (s < 0) {
        linhas.push_back("[" + nomeSecao + "]");
        linhas.push_back(nomeChave + "=" + v);
    } else {
        const std::size_t is = static_cast<std::size_t>(s);
        const long k = AchaChave(ls, is + 1, fimSecao, nomeChave);
        if (k >= 0) {
            const Linha& l = ls[static_cast<std::size_t>(k)];
            // The key already holds this value: the file stays as it is.
            if (Apara(texto, l.valorInicio, l.fim) == v) return true;
            // The key keeps the spelling it has in the file.
            linhas[static_cast<std::size_t>(k)] = l.nome + "=" + v;
        } else {
            // After the last line of the section that is not blank.
            std::size_t ultima = is;
            for (std::size_t i = is + 1; i < fimSecao; ++i)
                if (!Apara(texto, ls[i].inicio, ls[i].fim).empty()) ultima = i;
            linhas.insert(linhas.begin() + static_cast<std::ptrdiff_t>(ultima + 1), nomeChave + "=" + v);
        }
    }
    std::string novo;
    for (const std::string& l : linhas) novo += l + "\r\n";
    return posix::SubstituiArquivo(caminho, novo);
}

}  // namespace plat
