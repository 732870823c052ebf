// INI files with the observable behaviour of GetPrivateProfileStringA and
// WritePrivateProfileStringA. Reads parse the file each time; a write edits
// the text, keeping the other lines as they are (blank ones too) but ending
// every line in CR LF, and replaces the file through a temporary in the same
// folder, so a failure leaves the old file whole.
//
// Our processes share the file under its own lock (flock): shared to read,
// exclusive from the read of a change to its write. A replacement gives the
// path another file, so whoever waited for the old one's lock opens the path
// again.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/comum/texto_ini.h"
#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/posix/mapeamento.h"
#include "platform/posix/relogio.h"

namespace plat {
namespace {

std::mutex g_mutex;  // one writer at a time inside the process

// A holder of ours lets go within milliseconds (one write in place, or a
// replacement and its flush); another program's hold is tried again for a
// while before the file counts as unreadable. Real time: the holder is
// another process, whatever the fake clock says.
constexpr std::int64_t kEsperaLeituraMs = 250;
constexpr std::int64_t kEsperaTravaMs = 500;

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

// Pauses of 1, 2, 4 ... up to 25 ms between two tries.
class Pausas {
public:
    explicit Pausas(std::int64_t esperaMs) : fim_(posix::MonotonicoRealMs() + esperaMs) {}
    // False once the wait is over; else sleeps and says to try again.
    bool Outra() {
        if (posix::MonotonicoRealMs() >= fim_) return false;
        posix::DormeReal(ms_);
        ms_ = ms_ * 2 > 25 ? 25 : ms_ * 2;
        return true;
    }

private:
    std::int64_t fim_;
    std::uint32_t ms_ = 1;
};

bool MesmoArquivo(int fd, const std::string& caminho) {
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::stat(caminho.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Abertura { Ok, Ausente, Falha };

// The file open under our processes' lock: `flags` O_RDONLY or O_RDWR. With
// `cria`, a missing file is created empty (and `criado` set), so the lock
// covers its creation too. Falha with errno set; a lock still held by
// another after `esperaMs` gives EWOULDBLOCK.
Abertura AbreTravado(const std::string& caminho, int flags, bool exclusivo, bool cria, std::int64_t esperaMs,
                     int& fd, bool& criado) {
    Pausas pausas(esperaMs);
    criado = false;
    for (;;) {
        fd = posix::AbreArquivo(caminho.c_str(), flags);
        bool novo = false;
        if (fd < 0 && errno == ENOENT && cria) {
            fd = posix::AbreArquivo(caminho.c_str(), flags | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno == EEXIST) continue;  // someone else made it: open theirs
            novo = fd >= 0;
        }
        if (fd < 0) return errno == ENOENT ? Abertura::Ausente : Abertura::Falha;
        if (posix::Trava(fd, (exclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            // Replaced or removed while we waited: the path's file is the one.
            if (MesmoArquivo(fd, caminho)) {
                criado = novo;
                return Abertura::Ok;
            }
            posix::Fecha(fd);
            fd = -1;
            continue;
        }
        const int erro = errno;
        posix::Fecha(fd);
        fd = -1;
        // A file system without these locks is used without them.
        if (erro == ENOLCK || erro == EINVAL || erro == ENOSYS || erro == EOPNOTSUPP || erro == ENOTSUP) {
            fd = posix::AbreArquivo(caminho.c_str(), flags);
            if (fd >= 0) return Abertura::Ok;
            return errno == ENOENT ? Abertura::Ausente : Abertura::Falha;
        }
        if (erro != EWOULDBLOCK && erro != EAGAIN) {
            errno = erro;
            return Abertura::Falha;
        }
        if (!pausas.Outra()) {
            errno = EWOULDBLOCK;
            return Abertura::Falha;
        }
    }
}

// An empty file this call created and could not fill goes again, so a
// failed first write leaves no file behind.
void DesfazCriacao(int fd, const std::string& caminho, bool criado) {
    struct stat st;
    if (criado && ::fstat(fd, &st) == 0 && st.st_size == 0 && MesmoArquivo(fd, caminho))
        posix::Apaga(caminho.c_str());
}

LeituraIni LeTudo(const std::string& caminho, std::string& dados) {
    Pausas pausas(kEsperaLeituraMs);
    for (;;) {
        int fd = -1;
        bool criado = false;
        const Abertura a = AbreTravado(caminho, O_RDONLY, false, false, kEsperaLeituraMs, fd, criado);
        if (a == Abertura::Ausente) {
            dados.clear();
            return LeituraIni::Ausente;
        }
        if (a == Abertura::Ok) {
            const bool ok = LeDescritor(fd, dados);
            posix::Fecha(fd);
            if (ok) return LeituraIni::Lido;
        }
        if (!pausas.Outra()) {
            dados.clear();
            return LeituraIni::Ilegivel;
        }
    }
}

}  // namespace

LeituraIni LeTextoIni(const std::string& arquivo, std::string& texto) {
    return LeTudo(posix::MapeiaCaminho(arquivo), texto);
}

std::string IniLe(const std::string& arquivo, const std::string& secao, const std::string& chave,
                  const std::string& padrao) {
    std::string texto;
    if (LeTextoIni(arquivo, texto) != LeituraIni::Lido) texto.clear();
    return comum::AchaValorIni(texto, secao, chave, padrao).lido;
}

bool IniGrava(const std::string& arquivo, const std::string& secao, const std::string& chave,
              const std::string& valor) {
    return IniGravaVarias(arquivo, {{secao, chave, valor}});
}

bool IniGravaVarias(const std::string& arquivo, const std::vector<ValorIniGravado>& valores) {
    std::lock_guard<std::mutex> trava(g_mutex);
    const std::string caminho = posix::MapeiaCaminho(arquivo);
    // Held from the read to the replacement: a change another process makes
    // meanwhile (a packet number) is never written over with an older text.
    int fd = -1;
    bool criado = false;
    if (AbreTravado(caminho, O_RDONLY, true, true, kEsperaTravaMs, fd, criado) != Abertura::Ok) return false;
    std::string texto;
    // Never replace a file we could not read.
    if (!LeDescritor(fd, texto)) {
        DesfazCriacao(fd, caminho, criado);
        posix::Fecha(fd);
        return false;
    }
    bool muda = false;
    for (const ValorIniGravado& v : valores)
        if (comum::GravaValorIni(texto, v.secao, v.chave, v.valor)) muda = true;
    // Every key already holds its value: the file stays as it is.
    if (!muda) {
        posix::Fecha(fd);
        return true;
    }
    const bool ok = posix::SubstituiArquivo(caminho, texto);
    if (!ok) DesfazCriacao(fd, caminho, criado);
    posix::Fecha(fd);
    return ok;
}

ResultadoAtualizacaoIni IniAtualiza(const std::string& arquivo, const std::string& secao,
                                    const std::string& chave, const std::string& padrao,
                                    const std::function<std::string(const std::string* lido)>& novoValor) {
    using Modo = comum::AtualizacaoIni::Modo;
    using R = ResultadoAtualizacaoIni;
    std::lock_guard<std::mutex> trava(g_mutex);
    const std::string caminho = posix::MapeiaCaminho(arquivo);
    std::string texto;
    int fd = -1;
    bool criado = false;
    const Abertura a = AbreTravado(caminho, O_RDWR, true, true, kEsperaTravaMs, fd, criado);
    if (a != Abertura::Ok) {
        // Held by another for too long: nothing can be stored.
        if (errno == EWOULDBLOCK) {
            comum::PlanejaAtualizacaoIni(nullptr, secao, chave, padrao, novoValor);
            return R::NaoGravado;
        }
        // Not ours to write, or no folder: the value still comes from what
        // can be read, and nothing is written.
        const LeituraIni lido = a == Abertura::Ausente ? LeituraIni::Ausente : LeTudo(caminho, texto);
        comum::PlanejaAtualizacaoIni(lido == LeituraIni::Ilegivel ? nullptr : &texto, secao, chave, padrao,
                                     novoValor);
        return lido == LeituraIni::Ilegivel ? R::Ilegivel : R::NaoGravado;
    }
    // Never replace a file we could not read.
    const bool lido = LeDescritor(fd, texto);
    const comum::AtualizacaoIni plano =
        comum::PlanejaAtualizacaoIni(lido ? &texto : nullptr, secao, chave, padrao, novoValor);
    if (!lido) {
        posix::Fecha(fd);
        return R::Ilegivel;
    }
    bool ok;
    if (plano.modo == Modo::NadaMuda) {
        ok = true;
    } else if (plano.modo == Modo::Substitui) {
        // Still under the lock: the next holder opens the new file.
        ok = posix::SubstituiArquivo(caminho, plano.bytes);
    } else {
        // The same length in the same place: one write of a few bytes, so a
        // process killed at any moment leaves the old value or the new one,
        // never a shorter file. It reaches the system, not necessarily the disk.
        ok = ::lseek(fd, static_cast<off_t>(plano.inicio), SEEK_SET) >= 0 &&
             posix::EscreveTudo(fd, plano.bytes.data(), plano.bytes.size());
    }
    if (!ok) DesfazCriacao(fd, caminho, criado);
    if (::close(fd) != 0) ok = false;
    return ok ? R::Gravado : R::NaoGravado;
}

}  // namespace plat
