// Files and folders after path mapping, and the host program's folder.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/comum/nomes_arquivo.h"
#include "platform/comum/primeira_linha.h"
#include "platform/comum/temporarios.h"
#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/posix/mapeamento.h"
#include "platform/ganchos_teste.h"

namespace plat {
namespace {

// Part of each temporary's name, beside the pid: replacements running at once in several threads
// of one process draw different numbers, so they never write to the same temporary.
std::atomic<unsigned> g_sequencia{0};
// Guards g_pastaPrograma, which one thread may set while another copies it.
std::mutex g_mutexPasta;
std::string g_pastaPrograma;  // set by the test hook; "" for the real one

// The file a link points to is the one to replace, not the link.
std::string Destino(const std::string& caminho) {
    // rename() puts the new file in place of a link itself and leaves the link's target with the
    // old contents, so callers resolve the path first. The temporary is then also created in the
    // target's folder.
    struct stat st;
    if (::lstat(caminho.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(caminho.c_str(), nullptr)) {
            std::string r = real;
            std::free(real);
            return r;
        }
    }
    return caminho;
}

// Windows wildcard over one name, letters compared without case.
bool Casa(const char* p, const char* n) {
    const char* estrela = nullptr;
    const char* retoma = nullptr;
    while (*n) {
        // A '*' in the pattern is kept out of the literal comparison because a POSIX file name may
        // itself contain '*'; it must still act as a wildcard there.
        if (*p == '?' || (*p && *p != '*' && comum::Minuscula(*p) == comum::Minuscula(*n))) {
            ++p;
            ++n;
        } else if (*p == '*') {
            estrela = p++;
            retoma = n;
        } else if (estrela) {
            p = estrela + 1;
            n = ++retoma;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

bool CasaMascara(const std::string& mascara, const std::string& nome) {
    if (Casa(mascara.c_str(), nome.c_str())) return true;
    // A final ".*" also matches a name without extension, so "*.*" is every file.
    if (mascara.size() >= 2 && mascara.compare(mascara.size() - 2, 2, ".*") == 0 &&
        nome.find('.') == std::string::npos)
        return Casa(mascara.substr(0, mascara.size() - 2).c_str(), nome.c_str());
    return false;
}

}  // namespace

namespace posix {

namespace {

bool ProcessoVivo(unsigned long pid) {
    // kill() takes 0 for the caller's own process group, and a number too large for pid_t could
    // turn negative in the cast and name another group. Neither can be the pid of one process.
    if (pid == 0 || pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
    // Another user's process answers EPERM: it is running all the same.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

// Temporaries of this target that a killed process left: each run cleans up
// after the runs before it.
void RemoveTemporariosAbandonados(const std::string& pasta, const std::string& base) {
    // For "/pdv/MAVRO.INI" the mask is "/pdv/.MAVRO.INI.~*".
    const std::vector<std::string> nomes = ListaArquivos((pasta.empty() ? "./" : pasta) + "." + base + ".~*");
    const unsigned long proprio = static_cast<unsigned long>(::getpid());
    for (const std::string& t : comum::TemporariosAbandonados(pasta, base, nomes, proprio, ProcessoVivo))
        Apaga(t.c_str());
}

// Writes a temporary in the target's own folder, since rename() is atomic only within one file
// system, and renames it over the target once everything has succeeded. Until then the target is
// not touched, and on failure the temporary is deleted. `escreve` fills the open descriptor and
// must not close it. `modoDe` names the file whose permissions the result takes; nullptr keeps
// those of the target.
bool SubstituiArquivo(const std::string& caminho, const std::function<bool(int fd)>& escreve,
                      const std::string* modoDe) {
    const std::string alvo = Destino(caminho);
    const std::size_t barra = alvo.rfind('/');
    const std::string pasta = barra == std::string::npos ? "" : alvo.substr(0, barra + 1);
    const std::string base = barra == std::string::npos ? alvo : alvo.substr(barra + 1);
    RemoveTemporariosAbandonados(pasta, base);
    struct stat st;
    // When there is no file to take permissions from, the new one keeps what open() gave it.
    const bool temModo = ::stat(modoDe ? modoDe->c_str() : alvo.c_str(), &st) == 0;
    const unsigned long pid = static_cast<unsigned long>(::getpid());
    std::string temp;
    int fd = -1;
    // A name of ours taken already (a pid used again) gives way to the next.
    for (int tentativa = 0; tentativa < 3 && fd < 0; ++tentativa) {
        temp = pasta + comum::NomeTemporario(base, pid, g_sequencia++);
        // O_EXCL makes the open fail with EEXIST rather than write into a temporary that is
        // already there; any other error ends the attempts at once.
        fd = AbreArquivo(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    const comum::TemporarioEmCurso emCurso(temp);
    // The mode passed to open() is reduced by the umask, so the permissions are set again
    // explicitly. The mask 0777 leaves out the set-user-ID, set-group-ID and sticky bits.
    if (temModo) ::fchmod(fd, st.st_mode & 0777);
    // The flush must come before the rename: otherwise a power cut could leave the final name on a
    // file whose bytes never reached the disk.
    bool ok = escreve(fd) && Descarrega(fd) == 0;
    // The descriptor is closed whatever happened before, and an error here counts, as some file
    // systems report a failed write only at close.
    if (::close(fd) != 0) ok = false;
    if (ok && Renomeia(temp.c_str(), alvo.c_str()) != 0) ok = false;
    if (!ok) {
        // Deleting the temporary may change errno, and the caller should see the error that
        // stopped the replacement.
        const int salvo = errno;
        Apaga(temp.c_str());
        errno = salvo;
    }
    return ok;
}

bool SubstituiArquivo(const std::string& caminho, const std::string& dados) {
    return SubstituiArquivo(caminho, [&](int fd) { return EscreveTudo(fd, dados.data(), dados.size()); });
}

}  // namespace posix

bool ArquivoExiste(const std::string& caminho) {
    struct stat st;
    return ::stat(posix::MapeiaCaminho(caminho).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PastaExiste(const std::string& caminho) {
    struct stat st;
    return ::stat(posix::MapeiaCaminho(caminho).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ApagaArquivo(const std::string& caminho) {
    return posix::Apaga(posix::MapeiaCaminho(caminho).c_str()) == 0;
}

bool CriaPasta(const std::string& caminho) {
    // Creates only the last folder of the path: false when its parent is missing or when the
    // folder already exists.
    return ::mkdir(posix::MapeiaCaminho(caminho).c_str(), 0777) == 0;
}

// Copies through posix::SubstituiArquivo, so the destination is the old file or the complete copy,
// never a part of it. The copy takes the permissions of the source, through `&de`.
bool CopiaArquivoPlataforma(const std::string& origem, const std::string& destino) {
    const std::string de = posix::MapeiaCaminho(origem);
    const std::string para = posix::MapeiaCaminho(destino);
    if (de == para) return true;
    struct stat so, sd;
    if (::stat(de.c_str(), &so) != 0 || !S_ISREG(so.st_mode)) return false;
    // Two spellings, a symbolic link or a hard link can lead to the same file, which the
    // comparison of paths above does not notice.
    if (::stat(para.c_str(), &sd) == 0 && sd.st_dev == so.st_dev && sd.st_ino == so.st_ino) return true;
    const int in = posix::AbreArquivo(de.c_str(), O_RDONLY);
    if (in < 0) return false;
    const bool ok = posix::SubstituiArquivo(
        para,
        [&](int out) {
            char buf[65536];
            for (;;) {
                const ssize_t r = posix::LeArquivo(in, buf, sizeof buf);
                // A read error makes the callback fail, so the partial copy is dropped and the
                // destination stays as it was.
                if (r < 0) return false;
                if (r == 0) return true;
                if (!posix::EscreveTudo(out, buf, static_cast<std::size_t>(r))) return false;
            }
        },
        &de);
    posix::Fecha(in);
    return ok;
}

bool MesmoArquivo(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    // Inode numbers are unique only within one device, so both numbers must agree. A path that
    // does not exist is the same file as nothing, not even itself.
    return ::stat(posix::MapeiaCaminho(a).c_str(), &sa) == 0 && ::stat(posix::MapeiaCaminho(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool AnexaArquivo(const std::string& caminho, const std::string& dados, Descarga descarga) {
    // With O_APPEND the system moves to the current end of the file at each write, so bytes added
    // by others are not overwritten.
    const int fd = posix::AbreArquivo(posix::MapeiaCaminho(caminho).c_str(), O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) return false;
    // Without sharing: another holder makes us give up at once, not wait.
    if (posix::Trava(fd, LOCK_EX | LOCK_NB) != 0) {
        posix::Fecha(fd);
        return false;
    }
    const bool ok = posix::EscreveTudo(fd, dados.data(), dados.size());
    if (descarga == Descarga::Disco) posix::Descarrega(fd);
    ::close(fd);
    return ok;
}

bool GravaArquivo(const std::string& caminho, const std::string& dados) {
    // O_TRUNC empties the file before the first byte is written, so a failure can leave it empty
    // or cut short; SubstituiArquivo is the one that keeps the old contents.
    const int fd = posix::AbreArquivo(posix::MapeiaCaminho(caminho).c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return false;
    bool ok = posix::EscreveTudo(fd, dados.data(), dados.size());
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool SubstituiArquivo(const std::string& caminho, const std::string& dados) {
    return posix::SubstituiArquivo(posix::MapeiaCaminho(caminho), dados);
}

void RemoveTemporariosAbandonados(const std::string& caminho) {
    // Resolves a link just as the replacement does, so the search runs in the folder where the
    // temporaries were created.
    const std::string alvo = Destino(posix::MapeiaCaminho(caminho));
    const std::size_t barra = alvo.rfind('/');
    posix::RemoveTemporariosAbandonados(barra == std::string::npos ? "" : alvo.substr(0, barra + 1),
                                        barra == std::string::npos ? alvo : alvo.substr(barra + 1));
}

// Hands the file's bytes to `recebe` piece by piece until it returns false or
// the file ends; false when the file cannot be opened or read.
template <class F>
bool LePedacos(const std::string& caminho, std::size_t pedaco, F recebe) {
    // `pedaco` must be above zero: a read into an empty buffer returns 0, which is taken for the
    // end of the file.
    const int fd = posix::AbreArquivo(posix::MapeiaCaminho(caminho).c_str(), O_RDONLY);
    if (fd < 0) return false;
    std::vector<char> buf(pedaco);
    for (;;) {
        const ssize_t r = posix::LeArquivo(fd, buf.data(), buf.size());
        if (r < 0) {
            posix::Fecha(fd);
            return false;
        }
        // Being stopped by `recebe` is a success like reaching the end; only a failed open or read
        // gives false.
        if (r == 0 || !recebe(buf.data(), static_cast<std::size_t>(r))) break;
    }
    ::close(fd);
    return true;
}

bool LeArquivo(const std::string& caminho, std::string& dados) {
    std::string lido;
    // The comma expression appends the piece and then yields true, so reading goes on to the end
    // of the file.
    if (!LePedacos(caminho, 65536, [&](const char* p, std::size_t n) { return lido.append(p, n), true; }))
        return false;
    // The caller's string changes only after a complete read; on failure it keeps what it held.
    dados.swap(lido);
    return true;
}

bool LePrimeiraLinhaArquivo(const std::string& caminho, std::size_t maximo, std::string& linha) {
    comum::PrimeiraLinha primeira(maximo);
    // Reading stops as soon as Acrescenta returns false, so a long file is not read whole for its
    // first line.
    if (!LePedacos(caminho, 4096, [&](const char* p, std::size_t n) { return primeira.Acrescenta(p, n); }))
        return false;
    linha = primeira.Linha();
    return true;
}

bool TamanhoArquivo(const std::string& caminho, std::uint64_t& tamanho) {
    struct stat st;
    if (::stat(posix::MapeiaCaminho(caminho).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    tamanho = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool LeTrechoArquivo(const std::string& caminho, std::uint64_t posicao, std::size_t n,
                     std::string& dados) {
    const int fd = posix::AbreArquivo(posix::MapeiaCaminho(caminho).c_str(), O_RDONLY);
    if (fd < 0) return false;
    // off_t is signed: a larger position would turn negative in the cast, so it is refused first.
    if (posicao > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) ||
        ::lseek(fd, static_cast<off_t>(posicao), SEEK_SET) < 0) {
        posix::Fecha(fd);
        return false;
    }
    std::string lido(n, '\0');
    std::size_t feito = 0;
    // One read may return less than asked, so it is repeated until n bytes are in or the file
    // ends. With n = 100 and 60 bytes left, the first read can give 60, the next gives 0, and the
    // result is cut to 60. A position at or past the end gives an empty string and true.
    while (feito < n) {
        const ssize_t r = posix::LeArquivo(fd, &lido[feito], n - feito);
        if (r < 0) {
            posix::Fecha(fd);
            return false;
        }
        if (r == 0) break;
        feito += static_cast<std::size_t>(r);
    }
    ::close(fd);
    lido.resize(feito);
    dados.swap(lido);
    return true;
}

bool GravaTrechoArquivo(const std::string& caminho, std::uint64_t posicao,
                        const std::string& dados) {
    // Without O_TRUNC the bytes outside the written range stay. Writing past the end leaves a gap
    // that reads as zeros.
    const int fd = posix::AbreArquivo(posix::MapeiaCaminho(caminho).c_str(), O_WRONLY | O_CREAT);
    if (fd < 0) return false;
    bool ok = posicao <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) &&
              ::lseek(fd, static_cast<off_t>(posicao), SEEK_SET) >= 0 &&
              posix::EscreveTudo(fd, dados.data(), dados.size());
    if (::close(fd) != 0) ok = false;
    return ok;
}

std::vector<std::string> ListaArquivos(const std::string& mascara) {
    std::vector<std::string> nomes;
    const std::string m = posix::MapeiaCaminho(mascara);
    const std::size_t barra = m.rfind('/');
    // "E*.DAT" is looked for in ".", "/E*.DAT" in "/" (cutting at the slash would leave an empty
    // name) and "/pdv/E*.DAT" in "/pdv". Wildcards count only in the last part.
    const std::string pasta = barra == std::string::npos ? "." : (barra == 0 ? "/" : m.substr(0, barra));
    const std::string padrao = barra == std::string::npos ? m : m.substr(barra + 1);
    if (padrao.empty()) return nomes;
    DIR* d = ::opendir(pasta.c_str());
    // A folder that cannot be opened gives the same empty list as one with no match.
    if (!d) return nomes;
    while (const dirent* e = ::readdir(d)) {
        const std::string nome = e->d_name;
        if (nome == "." || nome == ".." || !CasaMascara(padrao, nome)) continue;
        struct stat st;
        // stat() follows links, so a link to a folder is left out as a folder is, and so is a link
        // whose target is missing.
        if (::stat((pasta + "/" + nome).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        nomes.push_back(nome);
    }
    ::closedir(d);
    // readdir() returns names in no defined order.
    std::sort(nomes.begin(), nomes.end(), comum::AntesPorNome);
    return nomes;
}

std::string CaminhoCurto(const std::string& caminho) { return caminho; }

std::string PastaPrograma() {
    {
        // The inner block releases the mutex before the real folder is looked up.
        std::lock_guard<std::mutex> l(g_mutexPasta);
        if (!g_pastaPrograma.empty()) {
            std::string p = g_pastaPrograma;
            if (p.back() != '/' && p.back() != '\\') {
                // The separator added follows the style of the path: "C:\PDV" and "C:" get a
                // backslash, "/tmp/pdv" gets a slash.
                const bool windows = p.find('\\') != std::string::npos || (p.size() >= 2 && p[1] == ':');
                p += windows ? '\\' : '/';
            }
            return p;
        }
    }
    char buf[PATH_MAX];
    // readlink() writes no terminating zero, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    const std::size_t barra = exe.rfind('/');
    // Also the way out when readlink() failed, as `exe` is then empty: the current folder stands
    // in. Otherwise "/opt/pdv/caixa" gives "/opt/pdv/", with its slash.
    if (barra == std::string::npos) return "./";
    return exe.substr(0, barra + 1);
}

std::string PastaSistemaWindows() { return "C:\\windows\\system32"; }
std::string PastaWindows() { return "C:\\windows"; }

namespace teste {

void DefinePastaPrograma(const std::string& pasta) {
    std::lock_guard<std::mutex> l(g_mutexPasta);
    g_pastaPrograma = pasta;
}

}  // namespace teste
}  // namespace plat
