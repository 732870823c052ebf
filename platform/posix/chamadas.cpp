#include "platform/posix/chamadas.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/test_hooks.h"

namespace plat::posix {
namespace {

// open is variadic in C, so this wrapper gives it the fixed signature the table needs.
int AbreReal(const char* caminho, int flags, mode_t modo) { return ::open(caminho, flags, modo); }
ssize_t LeReal(int fd, void* dados, std::size_t n) { return ::read(fd, dados, n); }
ssize_t EscreveReal(int fd, const void* dados, std::size_t n) { return ::write(fd, dados, n); }
int RenomeiaReal(const char* de, const char* para) { return ::rename(de, para); }

using teste::Chamada;
constexpr int kTipos = 6;
// Calls left until the failure, one counter per Chamada value, indexed by Indice; a kind added to
// the enum needs kTipos raised as well.
std::atomic<int> g_contagem[kTipos];

// Filled by position, so the order must follow the fields of TabelaChamadas. File and serial
// entries share the real functions but can be armed separately.
TabelaChamadas g_tabela{{AbreReal}, {LeReal},  {EscreveReal}, {RenomeiaReal}, {AbreReal},
                        {LeReal},   {EscreveReal}, {&::dlopen},   {&::dlsym},      {&::dlclose}};

int Indice(Chamada c) { return static_cast<int>(c); }

// True when this call is the one armed to fail. The stand-in takes itself
// out of the table once its count is spent, so later calls go straight
// through.
template <class Fn, class Real>
bool ChegouAVez(Chamada c, std::atomic<Fn>& entrada, Real real) {
    // With a count of 3 the results are 2, 1 and 0, so the third call fails. The decrement is
    // atomic, so only one thread sees 0.
    const int resta = --g_contagem[Indice(c)];
    if (resta > 0) return false;
    // Below 0 means the counter was cleared or another thread got there first: the real function
    // goes back and this call passes.
    entrada.store(real);
    g_contagem[Indice(c)].store(0);
    if (resta == 0) {
        // Callers read errno after -1, and EIO is not retried as EINTR would be.
        errno = EIO;
        return true;
    }
    return false;
}

int AbreArquivoFalho(const char* caminho, int flags, mode_t modo) {
    if (ChegouAVez(Chamada::AbreArquivo, g_tabela.abreArquivo, &AbreReal)) return -1;
    return AbreReal(caminho, flags, modo);
}
ssize_t EscreveArquivoFalho(int fd, const void* dados, std::size_t n) {
    if (ChegouAVez(Chamada::EscreveArquivo, g_tabela.escreveArquivo, &EscreveReal)) return -1;
    return EscreveReal(fd, dados, n);
}
int RenomeiaFalho(const char* de, const char* para) {
    if (ChegouAVez(Chamada::Renomeia, g_tabela.renomeia, &RenomeiaReal)) return -1;
    return RenomeiaReal(de, para);
}
int AbreSerialFalho(const char* caminho, int flags, mode_t modo) {
    if (ChegouAVez(Chamada::AbreSerial, g_tabela.abreSerial, &AbreReal)) return -1;
    return AbreReal(caminho, flags, modo);
}
ssize_t LeSerialFalho(int fd, void* dados, std::size_t n) {
    if (ChegouAVez(Chamada::LeSerial, g_tabela.leSerial, &LeReal)) return -1;
    return LeReal(fd, dados, n);
}
ssize_t EscreveSerialFalho(int fd, const void* dados, std::size_t n) {
    if (ChegouAVez(Chamada::EscreveSerial, g_tabela.escreveSerial, &EscreveReal)) return -1;
    return EscreveReal(fd, dados, n);
}

}  // namespace

TabelaChamadas& Sis() { return g_tabela; }

int AbreArquivo(const char* caminho, int flags, mode_t modo) {
    int fd;
    do {
        // O_CLOEXEC is added to every open here, so the descriptor doesn't leak into a program
        // started by exec.
        fd = Sis().abreArquivo.load()(caminho, flags | O_CLOEXEC, modo);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t LeArquivo(int fd, void* dados, std::size_t n) {
    ssize_t r;
    do {
        r = Sis().leArquivo.load()(fd, dados, n);
    } while (r < 0 && errno == EINTR);
    return r;
}

bool EscreveTudo(int fd, const void* dados, std::size_t n) {
    const char* p = static_cast<const char*>(dados);
    while (n > 0) {
        const ssize_t r = Sis().escreveArquivo.load()(fd, p, n);
        if (r < 0) {
            // Nothing was written by an interrupted call, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A write of 0 sets no errno and would keep the loop going forever, so it is turned into
        // an error.
        if (r == 0) {
            errno = EIO;
            return false;
        }
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

int Renomeia(const char* de, const char* para) { return Sis().renomeia.load()(de, para); }

void Fecha(int fd) {
    if (fd < 0) return;
    const int salvo = errno;
    ::close(fd);
    errno = salvo;
}

}  // namespace plat::posix

namespace plat::teste {

void FalhaNaChamada(Chamada chamada, int n) {
    using namespace plat::posix;
    TabelaChamadas& t = Sis();
    const int i = Indice(chamada);
    if (i < 0 || i >= kTipos) return;
    if (n < 1) {
        g_contagem[i].store(0);
        return;
    }
    g_contagem[i].store(n);
    switch (chamada) {
        case Chamada::AbreArquivo: t.abreArquivo.store(&AbreArquivoFalho); break;
        case Chamada::EscreveArquivo: t.escreveArquivo.store(&EscreveArquivoFalho); break;
        case Chamada::Renomeia: t.renomeia.store(&RenomeiaFalho); break;
        case Chamada::AbreSerial: t.abreSerial.store(&AbreSerialFalho); break;
        case Chamada::LeSerial: t.leSerial.store(&LeSerialFalho); break;
        case Chamada::EscreveSerial: t.escreveSerial.store(&EscreveSerialFalho); break;
    }
}

void LimpaFalhas() {
    using namespace plat::posix;
    TabelaChamadas& t = Sis();
    for (auto& c : g_contagem) c.store(0);
    t.abreArquivo.store(&AbreReal);
    t.leArquivo.store(&LeReal);
    t.escreveArquivo.store(&EscreveReal);
    t.renomeia.store(&RenomeiaReal);
    t.abreSerial.store(&AbreReal);
    t.leSerial.store(&LeReal);
    t.escreveSerial.store(&EscreveReal);
}

}  // namespace plat::teste
