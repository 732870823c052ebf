// INI files with the observable behaviour of GetPrivateProfileStringA and
// WritePrivateProfileStringA. Reads parse the file each time; a write edits
// the text, keeping every other line byte for byte, and replaces the file
// through a temporary in the same folder, so a failure leaves the old file
// whole.
#include <fcntl.h>

#include <cerrno>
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

bool MesmoNome(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    return true;
}

enum class Tipo { Outra, Secao, Chave };

struct Linha {
    std::size_t inicio = 0;   // first byte
    std::size_t fim = 0;      // end of the content (before CR LF or LF)
    std::size_t proxima = 0;  // first byte of the next line
    bool temQuebra = false;   // ends with LF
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
        const std::size_t lf = t.find('\n', pos);
        if (lf == std::string::npos) {
            l.fim = l.proxima = t.size();
        } else {
            l.fim = (lf > pos && t[lf - 1] == '\r') ? lf - 1 : lf;
            l.proxima = lf + 1;
            l.temQuebra = true;
        }
        std::size_t p = l.inicio;
        while (p < l.fim && Branco(t[p])) ++p;
        if (p < l.fim && t[p] == '[') {
            // A header without "]" takes the rest of the line as its name.
            std::size_t fecha = t.find(']', p + 1);
            if (fecha == std::string::npos || fecha > l.fim) fecha = l.fim;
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
    const std::string linhaNova = nomeChave + "=" + valor + "\r\n";
    const std::vector<Linha> ls = Analisa(texto);
    std::size_t fimSecao = 0;
    const long s = AchaSecao(ls, nomeSecao, fimSecao);
    std::string novo;
    if (s < 0) {
        novo = texto;
        if (!novo.empty() && novo.back() != '\n') novo += "\r\n";
        novo += "[" + nomeSecao + "]\r\n" + linhaNova;
    } else {
        const std::size_t is = static_cast<std::size_t>(s);
        const long k = AchaChave(ls, is + 1, fimSecao, nomeChave);
        if (k >= 0) {
            const Linha& l = ls[static_cast<std::size_t>(k)];
            // The key already holds this value: the file stays as it is.
            if (Apara(texto, l.valorInicio, l.fim) == valor) return true;
            novo = texto.substr(0, l.inicio) + linhaNova + texto.substr(l.proxima);
        } else {
            // After the last line of the section that is not blank.
            std::size_t ultima = is;
            for (std::size_t i = is + 1; i < fimSecao; ++i)
                if (!Apara(texto, ls[i].inicio, ls[i].fim).empty()) ultima = i;
            const Linha& l = ls[ultima];
            novo = texto.substr(0, l.proxima);
            if (!l.temQuebra) novo += "\r\n";
            novo += linhaNova + texto.substr(l.proxima);
        }
    }
    if (lido == Leitura::Ok && novo == texto) return true;
    return posix::SubstituiArquivo(caminho, novo);
}

}  // namespace plat
