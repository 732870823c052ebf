#include "platform/posix/chamadas.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/comum/falhas.h"

namespace plat::posix {
namespace {

int AbreReal(const char* caminho, int flags, mode_t modo) { return ::open(caminho, flags, modo); }
ssize_t LeReal(int fd, void* dados, std::size_t n) { return ::read(fd, dados, n); }
ssize_t EscreveReal(int fd, const void* dados, std::size_t n) { return ::write(fd, dados, n); }
int RenomeiaReal(const char* de, const char* para) { return ::rename(de, para); }
int DescarregaReal(int fd) { return ::fsync(fd); }
int ApagaReal(const char* caminho) { return ::unlink(caminho); }
int TravaReal(int fd, int operacao) { return ::flock(fd, operacao); }

TabelaChamadas g_tabela{{AbreReal},    {LeReal},        {EscreveReal},   {RenomeiaReal}, {AbreReal},
                        {LeReal},      {EscreveReal},   {&::dlopen},     {&::dlsym},     {&::dlclose},
                        {DescarregaReal}, {ApagaReal}, {TravaReal}};

int Errno(teste::Erro e) {
    switch (e) {
    case teste::Erro::SemEspaco: return ENOSPC;
    case teste::Erro::AcessoNegado: return EACCES;
    case teste::Erro::EmUso: return EWOULDBLOCK;
    case teste::Erro::ES:
    case teste::Erro::Padrao: break;
    }
    return EIO;
}

}  // namespace

TabelaChamadas& Sis() { return g_tabela; }

bool Recusada(teste::Chamada chamada) {
    teste::Erro e = teste::Erro::Padrao;
    if (!comum::DeveFalhar(chamada, e)) return false;
    errno = Errno(e);
    return true;
}

int AbreArquivo(const char* caminho, int flags, mode_t modo) {
    if (Recusada(teste::Chamada::AbreArquivo)) return -1;
    int fd;
    do {
        fd = Sis().abreArquivo.load()(caminho, flags | O_CLOEXEC, modo);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t LeArquivo(int fd, void* dados, std::size_t n) {
    if (Recusada(teste::Chamada::LeArquivo)) return -1;
    ssize_t r;
    do {
        r = Sis().leArquivo.load()(fd, dados, n);
    } while (r < 0 && errno == EINTR);
    return r;
}

bool EscreveTudo(int fd, const void* dados, std::size_t n) {
    const char* p = static_cast<const char*>(dados);
    while (n > 0) {
        if (Recusada(teste::Chamada::EscreveArquivo)) return false;
        const ssize_t r = Sis().escreveArquivo.load()(fd, p, n);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) {
            errno = EIO;
            return false;
        }
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

int Renomeia(const char* de, const char* para) {
    if (Recusada(teste::Chamada::Renomeia)) return -1;
    return Sis().renomeia.load()(de, para);
}

int Descarrega(int fd) {
    if (Recusada(teste::Chamada::DescarregaArquivo)) return -1;
    int r;
    do {
        r = Sis().descarrega.load()(fd);
    } while (r < 0 && errno == EINTR);
    return r;
}

int Apaga(const char* caminho) {
    if (Recusada(teste::Chamada::ApagaArquivo)) return -1;
    return Sis().apaga.load()(caminho);
}

int Trava(int fd, int operacao) {
    if (Recusada(teste::Chamada::TravaArquivo)) return -1;
    int r;
    do {
        r = Sis().trava.load()(fd, operacao);
    } while (r < 0 && errno == EINTR);
    return r;
}

void Fecha(int fd) {
    if (fd < 0) return;
    const int salvo = errno;
    ::close(fd);
    errno = salvo;
}

}  // namespace plat::posix

namespace plat::teste {

void LimpaFalhas() {
    using namespace plat::posix;
    comum::DesarmaFalhas();
    // Stand-ins a test put in the table go too.
    TabelaChamadas& t = Sis();
    t.abreArquivo.store(&AbreReal);
    t.leArquivo.store(&LeReal);
    t.escreveArquivo.store(&EscreveReal);
    t.renomeia.store(&RenomeiaReal);
    t.abreSerial.store(&AbreReal);
    t.leSerial.store(&LeReal);
    t.escreveSerial.store(&EscreveReal);
    t.descarrega.store(&DescarregaReal);
    t.apaga.store(&ApagaReal);
    t.trava.store(&TravaReal);
}

}  // namespace plat::teste
