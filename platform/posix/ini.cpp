// INI files with the observable behaviour of GetPrivateProfileStringA and
// WritePrivateProfileStringA. Reads parse the file each time; a write edits
// the text, keeping the other lines as they are (blank ones too) but ending
// every line in CR LF, and replaces the file through a temporary in the same
// folder, so a failure leaves the old file whole.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/comum/texto_ini.h"
#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/posix/mapeamento.h"

namespace plat {
namespace {

using comum::AchaChaveIni;
using comum::AchaSecaoIni;
using comum::AnalisaIni;
using comum::AparaIni;
using comum::LinhaIni;

std::mutex g_mutex;  // one writer at a time inside the process

// A written value loses blanks and tabs on both sides, as the profile
// functions store it.
std::string AparaValor(const std::string& s) {
    std::size_t ini = 0, fim = s.size();
    while (ini < fim && (s[ini] == ' ' || s[ini] == '\t')) ++ini;
    while (fim > ini && (s[fim - 1] == ' ' || s[fim - 1] == '\t')) --fim;
    return s.substr(ini, fim - ini);
}

enum class Leitura { Ok, NaoExiste, Erro };

bool LeDescritor(int fd, std::string& dados) {
    dados.clear();
    char buf[16384];
    for (;;) {
        const ssize_t r = posix::LeArquivo(fd, buf, sizeof buf);
        if (r < 0) return false;
        if (r == 0) return true;
        dados.append(buf, static_cast<std::size_t>(r));
    }
}

Leitura LeTudo(const std::string& caminho, std::string& dados) {
    dados.clear();
    const int fd = posix::AbreArquivo(caminho.c_str(), O_RDONLY);
    if (fd < 0) return errno == ENOENT ? Leitura::NaoExiste : Leitura::Erro;
    const bool ok = LeDescritor(fd, dados);
    posix::Fecha(fd);
    return ok ? Leitura::Ok : Leitura::Erro;
}

}  // namespace

std::string IniLe(const std::string& arquivo, const std::string& secao, const std::string& chave,
                  const std::string& padrao) {
    std::string texto;
    if (LeTudo(posix::MapeiaCaminho(arquivo), texto) != Leitura::Ok) texto.clear();
    return comum::AchaValorIni(texto, secao, chave, padrao).lido;
}

bool IniGrava(const std::string& arquivo, const std::string& secao, const std::string& chave,
              const std::string& valor) {
    std::lock_guard<std::mutex> trava(g_mutex);
    const std::string caminho = posix::MapeiaCaminho(arquivo);
    std::string texto;
    const Leitura lido = LeTudo(caminho, texto);
    if (lido == Leitura::Erro) return false;  // never replace a file we could not read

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
            if (AparaIni(texto, l.valorInicio, l.fim) == v) return true;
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
    return posix::SubstituiArquivo(caminho, novo);
}

bool IniAtualiza(const std::string& arquivo, const std::string& secao, const std::string& chave,
                 const std::string& padrao,
                 const std::function<std::string(const std::string* lido)>& novoValor) {
    using Modo = comum::AtualizacaoIni::Modo;
    std::lock_guard<std::mutex> trava(g_mutex);
    const std::string caminho = posix::MapeiaCaminho(arquivo);
    std::string texto;
    const int fd = posix::AbreArquivo(caminho.c_str(), O_RDWR);
    if (fd < 0) {
        // Missing, or not ours to write: the value still comes from what
        // can be read, and only a missing file is created.
        const Leitura lido = LeTudo(caminho, texto);
        const comum::AtualizacaoIni a = comum::PlanejaAtualizacaoIni(
            lido == Leitura::Erro ? nullptr : &texto, secao, chave, padrao, novoValor);
        return lido == Leitura::NaoExiste && posix::SubstituiArquivo(caminho, a.bytes);
    }
    // Never replace a file we could not read.
    const bool lido = LeDescritor(fd, texto);
    const comum::AtualizacaoIni a =
        comum::PlanejaAtualizacaoIni(lido ? &texto : nullptr, secao, chave, padrao, novoValor);
    if (!lido) {
        posix::Fecha(fd);
        return false;
    }
    if (a.modo != Modo::NoLugar) {
        posix::Fecha(fd);
        return a.modo == Modo::NadaMuda || posix::SubstituiArquivo(caminho, a.bytes);
    }
    // The same length in the same place: one write of a few bytes, so a
    // process killed at any moment leaves the old value or the new one,
    // never a shorter file. It reaches the system, not necessarily the disk.
    bool ok = ::lseek(fd, static_cast<off_t>(a.inicio), SEEK_SET) >= 0 &&
              posix::EscreveTudo(fd, a.bytes.data(), a.bytes.size());
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace plat
