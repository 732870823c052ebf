// Serial devices over termios. The Windows device name is mapped through
// dosdevices; in the tests the device is a pseudo-terminal, which keeps no
// parity or flow control and has no modem lines, hence the registry of the
// last settings and the CTS hook.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <map>
#include <mutex>

#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/posix/mapeamento.h"
#include "platform/posix/relogio.h"
#include "platform/ganchos_teste.h"

namespace plat {
namespace {

using teste::ConfiguracaoGravada;

// Keyed by file descriptor in g_portas. Consulta hands out a copy, so a call works with the name
// and time-outs as they were when it began. temTempos tells time-outs that were set from the
// defaults.
struct Porta {
    std::string nome;  // as the caller named it, key of the registry
    TemposSerial tempos;
    bool temTempos = false;
};

// Guards g_portas and g_registro. It is not recursive: a function that holds it must release it
// before calling Consulta or Registra.
std::mutex g_mutex;
std::map<int, Porta> g_portas;
// Filled under the device name and not touched by SerialFecha, so the settings can still be asked
// for after the port is closed.
std::map<std::string, ConfiguracaoGravada> g_registro;
std::atomic<teste::FuncaoCTS> g_cts{nullptr};

// A single read never asks for more than the input queue holds.
constexpr std::size_t kMaximoLeitura = 4096;
// With the fake clock a read really waits at most this long.
constexpr std::int64_t kEsperaRealFalsoMs = 5;
constexpr std::int64_t kEscritaPadraoMs = 1000;

// The range is checked before narrowing: a handle above INT_MAX would otherwise wrap to a small
// number that could belong to another open descriptor. fd is left unset on false.
bool Descritor(Handle h, int& fd) {
    if (h < 0 || h > INT_MAX) return false;
    fd = static_cast<int>(h);
    return true;
}

// Entry check of the calls that work on an open port: it turns the handle into a descriptor and
// copies the port's entry under the lock. Waits and device calls then run without the lock, so a
// long read on one port does not hold up another.
bool Consulta(Handle h, int& fd, Porta& p) {
    if (!Descritor(h, fd)) return false;
    std::lock_guard<std::mutex> l(g_mutex);
    auto it = g_portas.find(fd);
    if (it == g_portas.end()) return false;
    p = it->second;
    return true;
}

// Creates the registry entry on the first write for a name. muda runs with g_mutex held, so it
// must not call anything that takes that lock.
template <class F>
void Registra(const std::string& nome, F muda) {
    std::lock_guard<std::mutex> l(g_mutex);
    muda(g_registro[nome]);
}

void FazCru(termios& t) {
    ::cfmakeraw(&t);
    // CLOCAL makes the driver ignore the carrier line, so a device without one still works; CREAD
    // turns the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    // With VMIN and VTIME both zero a read returns at once with whatever is queued, even nothing.
    // The waiting is done by poll in SerialLe, which keeps the time-out in one place.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

struct Velocidade {
    std::uint32_t baud;
    speed_t codigo;
};
constexpr Velocidade kVelocidades[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// Exact match only: 9600 gives B9600, while 9601 gives false, and SerialGravaEstado then gives up
// before it touches the device.
bool CodigoDaVelocidade(std::uint32_t baud, speed_t& codigo) {
    for (const auto& v : kVelocidades)
        if (v.baud == baud) {
            codigo = v.codigo;
            return true;
        }
    return false;
}

// Reverse lookup for SerialLeEstado. An unlisted code leaves baud alone, so the caller keeps the
// default of its EstadoLinha.
bool VelocidadeDoCodigo(speed_t codigo, std::uint32_t& baud) {
    for (const auto& v : kVelocidades)
        if (v.codigo == codigo) {
            baud = v.baud;
            return true;
        }
    return false;
}

// ---- mode text, in the syntax of BuildCommDCB

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is folded to lower case, so prefixo must already be written in lower case.
bool ComecaCom(const std::string& s, std::size_t pos, const char* prefixo) {
    for (std::size_t i = 0; prefixo[i]; ++i)
        if (pos + i >= s.size() || Minuscula(s[pos + i]) != prefixo[i]) return false;
    return true;
}

// The value of a token: from pos to the next blank or the end.
std::string Valor(const std::string& s, std::size_t& pos) {
    // find gives npos for the last token, which min turns into the end of the text. In "baud=9600
    // data=8" with pos at 5, fim is 9, the value is "9600" and pos moves to the blank at 9.
    const std::size_t fim = std::min(s.find(' ', pos), s.size());
    std::string v = s.substr(pos, fim - pos);
    for (char& c : v) c = Minuscula(c);
    pos = fim;
    return v;
}

bool Numero(const std::string& v, std::uint32_t& n) {
    // Ten digits cannot overflow the 64-bit sum, so the 32-bit limit can be tested once at the
    // end: 4294967295 passes and 4294967296 does not.
    if (v.empty() || v.size() > 10) return false;
    std::uint64_t r = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        r = r * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (r > 0xFFFFFFFFu) return false;
    n = static_cast<std::uint32_t>(r);
    return true;
}

bool LigaDesliga(const std::string& v, bool& b) {
    if (v == "on") b = true;
    else if (v == "off") b = false;
    else return false;
    return true;
}

// Reads blank-separated key=value tokens in any order; a repeated key overrides the earlier one.
// Fields are written as they are read, so a bad token leaves e half changed. SerialAplicaModo
// therefore passes a copy and keeps it only on success.
bool AplicaModo(const std::string& modo, EstadoLinha& e) {
    std::size_t pos = 0;
    // An optional device prefix, as in "COM1: baud=9600".
    if (ComecaCom(modo, 0, "com")) {
        std::size_t p = 3;
        while (p < modo.size() && modo[p] >= '0' && modo[p] <= '9') ++p;
        // For "COM1: baud=9600" p stops at 4, on the colon, and parsing starts at 5. Without
        // digits and a colon pos stays 0, and the leading "com" is then refused as an unknown key.
        if (p > 3 && p < modo.size() && modo[p] == ':') pos = p + 1;
    }
    bool algum = false, baud = false, parada = false;
    for (;;) {
        while (pos < modo.size() && modo[pos] == ' ') ++pos;
        if (pos >= modo.size()) break;
        algum = true;
        std::string v;
        if (ComecaCom(modo, pos, "baud=")) {
            pos += 5;
            if (!Numero(Valor(modo, pos), e.baud)) return false;
            baud = true;
        } else if (ComecaCom(modo, pos, "parity=")) {
            pos += 7;
            v = Valor(modo, pos);
            // The length test comes first, so that v[0] exists and a longer word such as "none" is
            // refused.
            if (v.size() != 1 || std::string("neoms").find(v[0]) == std::string::npos) return false;
            e.paridade = v[0];
        } else if (ComecaCom(modo, pos, "data=")) {
            pos += 5;
            std::uint32_t n = 0;
            if (!Numero(Valor(modo, pos), n) || n < 5 || n > 8) return false;
            e.bitsDados = static_cast<int>(n);
        } else if (ComecaCom(modo, pos, "stop=")) {
            pos += 5;
            v = Valor(modo, pos);
            if (v == "1") e.bitsParada = 1;
            else if (v == "1.5") e.bitsParada = 15;
            else if (v == "2") e.bitsParada = 2;
            else return false;
            parada = true;
        } else if (ComecaCom(modo, pos, "to=")) {
            pos += 3;
            bool b;
            if (!LigaDesliga(Valor(modo, pos), b)) return false;  // time-outs do not belong to the line state
        } else if (ComecaCom(modo, pos, "xon=")) {
            pos += 4;
            bool b;
            if (!LigaDesliga(Valor(modo, pos), b)) return false;
            // One key sets both directions; the text has no way to set them apart.
            e.xonXoffSaida = e.xonXoffEntrada = b;
        } else if (ComecaCom(modo, pos, "odsr=")) {
            pos += 5;
            if (!LigaDesliga(Valor(modo, pos), e.dsrSaida)) return false;
        } else if (ComecaCom(modo, pos, "octs=")) {
            pos += 5;
            if (!LigaDesliga(Valor(modo, pos), e.ctsSaida)) return false;
        } else if (ComecaCom(modo, pos, "idsr=")) {
            pos += 5;
            if (!LigaDesliga(Valor(modo, pos), e.sensivelDsr)) return false;
        } else if (ComecaCom(modo, pos, "dtr=")) {
            pos += 4;
            v = Valor(modo, pos);
            if (v == "off") e.controleDtr = 0;
            else if (v == "on") e.controleDtr = 1;
            else if (v == "hs") e.controleDtr = 2;
            else return false;
        } else if (ComecaCom(modo, pos, "rts=")) {
            pos += 4;
            v = Valor(modo, pos);
            if (v == "off") e.controleRts = 0;
            else if (v == "on") e.controleRts = 1;
            else if (v == "hs") e.controleRts = 2;
            else if (v == "tg") e.controleRts = 3;
            else return false;
        } else {
            // An unknown key refuses the whole text, not just that token.
            return false;
        }
    }
    // Empty or blank text, or a device prefix alone, is refused.
    if (!algum) return false;
    // Without stop=, the stop bits are always set: two at 110 baud, else one.
    if (!parada) e.bitsParada = (baud && e.baud == 110) ? 2 : 1;
    return true;
}

// TIOCMBIS and TIOCMBIC change just the given bit, so setting DTR leaves RTS as it was, and the
// reverse.
void LinhaModem(int fd, int bit, bool liga) {
    int b = bit;
    ::ioctl(fd, liga ? TIOCMBIS : TIOCMBIC, &b);  // a pseudo-terminal has no modem lines: ignored
}

}  // namespace

Handle SerialAbre(const std::string& nomeDispositivo) {
    const std::string caminho = posix::MapeiaCaminho(nomeDispositivo);
    int fd;
    if (posix::Recusada(teste::Chamada::AbreSerial)) return HandleInvalido;
    do {
        fd = posix::Sis().abreSerial.load()(caminho.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return HandleInvalido;
    // Without sharing: a second open of the same device fails.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        posix::Fecha(fd);
        return HandleInvalido;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Raw at once: a cooked pseudo-terminal would echo the device's bytes back.
    termios t{};
    if (::isatty(fd) && ::tcgetattr(fd, &t) == 0) {
        FazCru(t);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    std::lock_guard<std::mutex> l(g_mutex);
    g_portas[fd] = Porta{nomeDispositivo, {}, false};
    return fd;
}

void SerialFecha(Handle h) {
    int fd;
    if (!Descritor(h, fd)) return;
    {
        std::lock_guard<std::mutex> l(g_mutex);
        auto it = g_portas.find(fd);
        if (it == g_portas.end()) return;  // not ours: never close a stranger's descriptor
        // Erased before the close: once closed, the number can be given to a new SerialAbre on
        // another thread, and erasing afterwards could remove that port's entry.
        g_portas.erase(it);
    }
    ::close(fd);
}

// The sizes go to the registry alone; no request is made to the device.
bool SerialFilas(Handle h, std::uint32_t entrada, std::uint32_t saida) {
    int fd;
    Porta p;
    if (!Consulta(h, fd, p)) return false;
    Registra(p.nome, [&](ConfiguracaoGravada& c) {
        c.filaEntrada = entrada;
        c.filaSaida = saida;
        c.temFilas = true;
    });
    return true;
}

// Asks the device, not the registry, so the answer shows what the driver really kept. estado is
// written only on success.
bool SerialLeEstado(Handle h, EstadoLinha& estado) {
    int fd;
    Porta p;
    if (!Consulta(h, fd, p)) return false;
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    EstadoLinha e;
    VelocidadeDoCodigo(::cfgetospeed(&t), e.baud);
    switch (t.c_cflag & CSIZE) {
        case CS5: e.bitsDados = 5; break;
        case CS6: e.bitsDados = 6; break;
        case CS7: e.bitsDados = 7; break;
        default: e.bitsDados = 8; break;
    }
    // CMSPAR turns parity into a fixed bit: with PARODD it is mark, without it space. It has to be
    // tested before PARODD is read as odd or even.
    if (!(t.c_cflag & PARENB)) e.paridade = 'n';
    else if (t.c_cflag & CMSPAR) e.paridade = (t.c_cflag & PARODD) ? 'm' : 's';
    else e.paridade = (t.c_cflag & PARODD) ? 'o' : 'e';
    // One and a half stop bits are written as CSTOPB, so a state saved with 15 is read back as 2.
    e.bitsParada = (t.c_cflag & CSTOPB) ? 2 : 1;
    e.checaParidade = (t.c_iflag & INPCK) != 0;
    // One flag covers both directions, so a state written with ctsSaida alone comes back with
    // controleRts at 2 as well.
    if (t.c_cflag & CRTSCTS) {
        e.ctsSaida = true;
        e.controleRts = 2;
    }
    e.xonXoffSaida = (t.c_iflag & IXON) != 0;
    e.xonXoffEntrada = (t.c_iflag & IXOFF) != 0;
    estado = e;
    return true;
}

bool SerialAplicaModo(const std::string& modo, EstadoLinha& estado) {
    // Works on a copy, so a refused text leaves the caller's state as it was.
    EstadoLinha novo = estado;
    if (!AplicaModo(modo, novo)) return false;
    estado = novo;
    return true;
}

// Builds the complete termios in memory first. A refused speed, size, parity or stop value returns
// before tcsetattr, with the device and the registry unchanged.
bool SerialGravaEstado(Handle h, const EstadoLinha& e) {
    int fd;
    Porta p;
    if (!Consulta(h, fd, p)) return false;
    speed_t velocidade;
    if (!CodigoDaVelocidade(e.baud, velocidade)) return false;
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return false;
    FazCru(t);
    ::cfsetispeed(&t, velocidade);
    ::cfsetospeed(&t, velocidade);
    // FazCru leaves eight data bits set. The size is a field of several bits, so the old value
    // must be cleared before another is put in, or CS7 would merge into CS8.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    switch (e.bitsDados) {
        case 5: t.c_cflag |= CS5; break;
        case 6: t.c_cflag |= CS6; break;
        case 7: t.c_cflag |= CS7; break;
        case 8: t.c_cflag |= CS8; break;
        default: return false;
    }
    switch (e.paridade) {
        case 'n': break;
        case 'e': t.c_cflag |= PARENB; break;
        case 'o': t.c_cflag |= PARENB | PARODD; break;
        case 'm': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case 's': t.c_cflag |= PARENB | CMSPAR; break;
        default: return false;
    }
    switch (e.bitsParada) {
        case 1: break;
        case 2:
        case 15: t.c_cflag |= CSTOPB; break;  // termios has no 1.5: the nearest longer frame
        default: return false;
    }
    if (e.checaParidade) t.c_iflag |= INPCK;
    // Either request turns on the single hardware flow control flag.
    if (e.ctsSaida || e.controleRts == 2) t.c_cflag |= CRTSCTS;
    if (e.xonXoffSaida) t.c_iflag |= IXON;
    if (e.xonXoffEntrada) t.c_iflag |= IXOFF;
    if (::tcsetattr(fd, TCSANOW, &t) != 0) return false;
    // Values other than 0 and 1 leave the line alone here; for RTS, 2 has already been handled
    // through CRTSCTS. These calls follow tcsetattr, so a refused configuration moves no line.
    if (e.controleDtr == 0 || e.controleDtr == 1) LinhaModem(fd, TIOCM_DTR, e.controleDtr == 1);
    if (e.controleRts == 0 || e.controleRts == 1) LinhaModem(fd, TIOCM_RTS, e.controleRts == 1);
    // Keeps the state as asked for, including what the device cannot report back, such as 15 stop
    // bits.
    Registra(p.nome, [&](ConfiguracaoGravada& c) {
        c.estado = e;
        c.temEstado = true;
    });
    return true;
}

bool SerialDefineTempos(Handle h, const TemposSerial& tempos) {
    int fd;
    Porta p;
    if (!Consulta(h, fd, p)) return false;
    {
        std::lock_guard<std::mutex> l(g_mutex);
        // Looked up again because the port may have been closed since Consulta let go of the lock.
        // The block ends before Registra, which takes the same lock.
        auto it = g_portas.find(fd);
        if (it != g_portas.end()) {
            it->second.tempos = tempos;
            it->second.temTempos = true;
        }
    }
    Registra(p.nome, [&](ConfiguracaoGravada& c) {
        c.tempos = tempos;
        c.temTempos = true;
    });
    return true;
}

bool SerialLeCTS(Handle h, bool& cts) {
    int fd;
    Porta p;
    if (!Consulta(h, fd, p)) return false;
    // The hook replaces the query entirely, its failure result included. It is called without
    // g_mutex and gets the name as it was given to SerialAbre.
    if (teste::FuncaoCTS f = g_cts.load()) return f(p.nome, cts);
    int bits = 0;
    if (::ioctl(fd, TIOCMGET, &bits) != 0) return false;
    cts = (bits & TIOCM_CTS) != 0;
    return true;
}

std::string SerialLe(Handle h, std::size_t maximo) {
    int fd;
    Porta p;
    if (!Consulta(h, fd, p) || maximo == 0) return {};
    const std::size_t n = std::min(maximo, kMaximoLeitura);
    const std::int64_t total = static_cast<std::int64_t>(p.tempos.constanteLeitura) +
                               static_cast<std::int64_t>(p.tempos.multiplicadorLeitura) *
                                   static_cast<std::int64_t>(n);
    const bool falso = teste::RelogioFalsoAtivo();
    const std::int64_t espera = falso ? std::min(total, kEsperaRealFalsoMs) : total;
    const std::int64_t fim = posix::MonotonicoRealMs() + espera;

    bool caiu = false;  // hang-up or error: the line is dead, not merely silent
    pollfd pf{fd, POLLIN, 0};
    for (;;) {
        const std::int64_t resta = std::max<std::int64_t>(0, fim - posix::MonotonicoRealMs());
        pf.revents = 0;
        const int r = ::poll(&pf, 1, static_cast<int>(std::min<std::int64_t>(resta, INT_MAX)));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) caiu = true;
        break;
    }
    if (pf.revents & POLLIN) {
        char buf[kMaximoLeitura];
        ssize_t r;
        do {
            r = posix::Recusada(teste::Chamada::LeSerial) ? -1 : posix::Sis().leSerial.load()(fd, buf, n);
        } while (r < 0 && errno == EINTR);
        if (r > 0) return std::string(buf, static_cast<std::size_t>(r));
        if (r < 0 && errno != EAGAIN) caiu = true;
    }
    if (pf.revents & (POLLHUP | POLLERR | POLLNVAL)) caiu = true;
    // A dead line costs the caller the same time as a silent one, so a loop
    // of reads never spins.
    if (caiu) {
        const std::int64_t resta = fim - posix::MonotonicoRealMs();
        if (resta > 0) {
            timespec ts{static_cast<time_t>(resta / 1000), static_cast<long>(resta % 1000) * 1000000L};
            while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
            }
        }
    }
    if (falso) teste::AvancaRelogio(posix::PassoLeituraVaziaMs());
    return {};
}

long SerialEscreve(Handle h, const char* dados, std::size_t n) {
    int fd;
    Porta p;
    if (!Consulta(h, fd, p)) return -1;
    if (n == 0) return 0;
    if (!dados) return -1;
    std::int64_t total = static_cast<std::int64_t>(p.tempos.constanteEscrita) +
                         static_cast<std::int64_t>(p.tempos.multiplicadorEscrita) *
                             static_cast<std::int64_t>(n);
    if (!p.temTempos || total == 0) total = kEscritaPadraoMs;
    const std::int64_t fim = posix::MonotonicoRealMs() + total;

    // Non-blocking only while writing, so a full device cannot hold us past
    // the write time-out.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    std::size_t escritos = 0;
    bool falhou = false;
    while (escritos < n) {
        const ssize_t r = posix::Recusada(teste::Chamada::EscreveSerial)
                              ? -1
                              : posix::Sis().escreveSerial.load()(fd, dados + escritos, n - escritos);
        if (r > 0) {
            escritos += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            falhou = true;
            break;
        }
        const std::int64_t resta = fim - posix::MonotonicoRealMs();
        if (resta <= 0) break;
        pollfd pf{fd, POLLOUT, 0};
        const int pr = ::poll(&pf, 1, static_cast<int>(std::min<std::int64_t>(resta, INT_MAX)));
        if (pr < 0 && errno == EINTR) continue;
        if (pr <= 0) break;
        if ((pf.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(pf.revents & POLLOUT)) {
            falhou = true;
            break;
        }
    }
    if (flags != -1) ::fcntl(fd, F_SETFL, flags);
    if (falhou) return -1;
    return static_cast<long>(escritos);
}

// Drops bytes received but not yet read; output still waiting to be sent is kept.
void SerialDescartaEntrada(Handle h) {
    int fd;
    Porta p;
    if (!Consulta(h, fd, p)) return;
    ::tcflush(fd, TCIFLUSH);
}

namespace teste {

void DefineCTS(FuncaoCTS funcao) { g_cts.store(funcao); }

// The name must be spelled as in SerialAbre: "COM5" and "\\.\COM5" are separate entries. True
// means at least one part was written; the tem flags in c tell which.
bool UltimaConfiguracao(const std::string& nomeDispositivo, ConfiguracaoGravada& c) {
    std::lock_guard<std::mutex> l(g_mutex);
    auto it = g_registro.find(nomeDispositivo);
    if (it == g_registro.end()) return false;
    c = it->second;
    return true;
}

// Open ports and their time-outs stay in g_portas; only the record is emptied.
void LimpaConfiguracoes() {
    std::lock_guard<std::mutex> l(g_mutex);
    g_registro.clear();
}

}  // namespace teste
}  // namespace plat
