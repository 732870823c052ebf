#include "tests/simulators/dispositivo_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace sim {

namespace {

using Relogio = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The thread wakes at least this often even with nothing to do.
constexpr int kEsperaMaximaMs = 100;
// Without notifications the hang-up state is all there is to see an open by,
// and a hung-up master polls ready at once: look again after this long.
constexpr int kPassoDesligamentoMs = 1;
// Before a hang-up the client gets this long to read what was sent; a hang-up
// drops whatever the slave has not read yet.
constexpr int kEsperaLeituraAntesDesligarMs = 500;

[[noreturn]] void Falha(const std::string& oque) {
    throw std::runtime_error("DispositivoSerial: " + oque + ": " + std::strerror(errno));
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Fecha(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            Fecha();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void Fecha() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

void PoeCru(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) Falha("tcgetattr");
    cfmakeraw(&t);
    if (tcsetattr(fd, TCSANOW, &t) != 0) Falha("tcsetattr");
}

// Live state of the slave as the master sees it: true when no one holds it.
bool MestreDesligado(int mestre) {
    pollfd p{mestre, 0, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLHUP);
}

// Replaces `link` by a link to `alvo` in one step, so a client never finds
// the name missing.
void TrocaLigacao(const std::string& link, const std::string& alvo) {
    const std::string novo = link + ".novo." + std::to_string(::getpid());
    ::unlink(novo.c_str());
    if (::symlink(alvo.c_str(), novo.c_str()) != 0) Falha("symlink " + novo);
    if (::rename(novo.c_str(), link.c_str()) != 0) {
        const int e = errno;
        ::unlink(novo.c_str());
        errno = e;
        Falha("rename " + link);
    }
}

std::optional<std::string> AlvoDaLigacao(const std::string& link) {
    char buf[4096];
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) return std::nullopt;
    return std::string(buf, static_cast<std::size_t>(n));
}

struct Trecho {
    Relogio::time_point quando;
    std::string bytes;
    bool desliga = false;
};

}  // namespace

struct DispositivoSerial::Estado {
    explicit Estado(Vigia v) : pedida(v) {}

    // Fixed for the life of the device.
    const Vigia pedida;
    Fd acordaLe, acordaEscreve;

    // The thread's own while it runs; the caller's while it is stopped.
    Fd mestre;
    Fd notifica;
    int abertosNotificados = 0;
    std::string pendente;
    // Read at a close, but written by the client that reopened at once.
    std::string proximaSessao;
    std::deque<Trecho> fila;
    Relogio::time_point ultimoPrevisto{};
    std::thread thread;

    // Shared with the test thread; `aberto` is written by the thread only.
    mutable std::mutex m;
    mutable std::condition_variable cv;
    bool parar = false;
    Vigia emUso = Vigia::Desligamento;
    std::string caminho;
    std::string recebido;
    int aberturas = 0;
    int fechamentos = 0;
    bool aberto = false;
    bool desligado = false;
    Comportamento comportamento;
    std::shared_ptr<Protocolo> protocolo;
    std::vector<std::string> avulsas;
    std::vector<std::string> ligacoes;

    void Cria();
    void Inicia();
    void Para();
    void Acorda();

    void Laco();
    void LeNotificacoes();
    bool EscravoLivre();
    void ChecaDesligamento();
    void LeMestre();
    std::string LeBrutoMestre();
    void Processa(const std::string& novos);
    bool NotificacaoPendente();
    void Agenda(const std::string& bytes, const std::optional<Comportamento>& proprio);
    void EscreveDevidos();
    void Desliga();
    void MarcaAberto();
    void MarcaFechado();
    void AguardaClienteLer();
};

// ---------------------------------------------------------------- set-up

void DispositivoSerial::Estado::Cria() {
    // Close-on-exec from the start: a master inherited by a child process
    // (Wine, a helper) would keep the pseudo-terminal alive past a hang-up.
    Fd novo(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!novo) Falha("posix_openpt");
    if (::grantpt(novo.get()) != 0 || ::unlockpt(novo.get()) != 0) Falha("grantpt/unlockpt");
    char nome[256];
    if (::ptsname_r(novo.get(), nome, sizeof nome) != 0) Falha("ptsname_r");
    {
        // Raw settings stay with the pseudo-terminal after this descriptor is
        // gone; none of ours may stay open, or no close would ever show.
        Fd escravo(::open(nome, O_RDWR | O_NOCTTY | O_CLOEXEC));
        if (!escravo) Falha(std::string("open ") + nome);
        PoeCru(escravo.get());
    }
    PoeCru(novo.get());
    const int flags = ::fcntl(novo.get(), F_GETFL);
    if (flags < 0 || ::fcntl(novo.get(), F_SETFL, flags | O_NONBLOCK) != 0) Falha("fcntl");

    Fd n;
    Vigia uso = Vigia::Desligamento;
    if (pedida != Vigia::Desligamento) {
        n = Fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        if (n && ::inotify_add_watch(n.get(), nome, IN_OPEN | IN_CLOSE) >= 0) {
            uso = Vigia::Notificacao;
        } else {
            if (pedida == Vigia::Notificacao) Falha("inotify");
            n.Fecha();
        }
    }

    mestre = std::move(novo);
    notifica = std::move(n);
    abertosNotificados = 0;
    pendente.clear();
    proximaSessao.clear();
    fila.clear();
    ultimoPrevisto = {};
    std::lock_guard<std::mutex> l(m);
    emUso = uso;
    caminho = nome;
    aberto = false;
    desligado = false;
}

void DispositivoSerial::Estado::Inicia() {
    {
        std::lock_guard<std::mutex> l(m);
        parar = false;
    }
    thread = std::thread([this] { Laco(); });
}

void DispositivoSerial::Estado::Acorda() {
    const char c = 1;
    // A full pipe already means "wake up".
    [[maybe_unused]] const ssize_t r = ::write(acordaEscreve.get(), &c, 1);
}

void DispositivoSerial::Estado::Para() {
    if (!thread.joinable()) return;
    {
        std::lock_guard<std::mutex> l(m);
        parar = true;
    }
    Acorda();
    thread.join();
}

// ---------------------------------------------------------------- the thread

void DispositivoSerial::Estado::Laco() {
    std::vector<std::string> novas;
    for (;;) {
        {
            std::lock_guard<std::mutex> l(m);
            if (parar) return;
            novas.swap(avulsas);
        }
        for (const auto& b : novas) Agenda(b, std::nullopt);
        novas.clear();
        EscreveDevidos();

        pollfd fds[3];
        nfds_t n = 0;
        fds[n++] = {acordaLe.get(), POLLIN, 0};
        int iNotifica = -1, iMestre = -1;
        int espera = kEsperaMaximaMs;
        if (mestre) {
            if (notifica) {
                iNotifica = static_cast<int>(n);
                fds[n++] = {notifica.get(), POLLIN, 0};
            }
            if (aberto) {
                short eventos = POLLIN;
                if (!fila.empty()) {
                    const auto falta = fila.front().quando - Relogio::now();
                    if (falta <= Relogio::duration::zero()) {
                        eventos |= POLLOUT;  // due but the slave's queue was full
                    } else {
                        const auto ms =
                            std::chrono::ceil<milliseconds>(falta).count();
                        espera = static_cast<int>(std::min<long long>(espera, ms));
                    }
                }
                iMestre = static_cast<int>(n);
                fds[n++] = {mestre.get(), eventos, 0};
            } else if (!notifica) {
                espera = kPassoDesligamentoMs;
            }
        }

        if (::poll(fds, n, espera) < 0 && errno != EINTR) {
            std::perror("DispositivoSerial: poll");
            std::this_thread::sleep_for(milliseconds(kPassoDesligamentoMs));
        }
        if (fds[0].revents & POLLIN) {
            char lixo[64];
            while (::read(acordaLe.get(), lixo, sizeof lixo) > 0) {
            }
        }
        if (!mestre) continue;

        if (notifica) {
            if (iNotifica >= 0 && fds[iNotifica].revents) LeNotificacoes();
        } else {
            ChecaDesligamento();
        }
        if (mestre && aberto && iMestre >= 0 && (fds[iMestre].revents & (POLLIN | POLLHUP))) {
            LeMestre();
            // Notifications of two clients at once can merge; the master's
            // hang-up is the last word on "no one holds the slave".
            if ((fds[iMestre].revents & POLLHUP) && MestreDesligado(mestre.get())) {
                abertosNotificados = 0;
                MarcaFechado();
            }
        }
    }
}

void DispositivoSerial::Estado::LeNotificacoes() {
    alignas(inotify_event) char buf[4096];
    std::vector<std::uint32_t> mascaras;
    for (;;) {
        const ssize_t n = ::read(notifica.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        std::size_t i = 0;
        const auto total = static_cast<std::size_t>(n);
        while (i + sizeof(inotify_event) <= total) {
            inotify_event ev;
            std::memcpy(&ev, buf + i, sizeof ev);
            mascaras.push_back(ev.mask);
            i += sizeof(inotify_event) + ev.len;
        }
    }
    for (std::size_t k = 0; k < mascaras.size() && mestre; ++k) {
        const std::uint32_t mask = mascaras[k];
        if (mask & IN_Q_OVERFLOW) {
            const bool livre = MestreDesligado(mestre.get());
            abertosNotificados = livre ? 0 : 1;
            if (!livre && !aberto) {
                MarcaAberto();
                Processa(std::exchange(proximaSessao, std::string()));
            }
            if (livre && aberto) {
                LeMestre();
                MarcaFechado();
            }
            continue;
        }
        if (mask & IN_OPEN) {
            if (++abertosNotificados == 1 && !aberto) {
                MarcaAberto();
                Processa(std::exchange(proximaSessao, std::string()));
            }
        }
        if ((mask & IN_CLOSE) && abertosNotificados > 0 && --abertosNotificados == 0) {
            // Later events explain the slave's state; with none, make sure
            // the slave is free: equal events in a row merge, so two opens
            // may have shown as one.
            const bool ultimo = k + 1 == mascaras.size();
            if (ultimo && !EscravoLivre()) {
                abertosNotificados = 1;
                continue;
            }
            // With a new open already queued, bytes waiting on the master may
            // be the next session's first request: left for it, not answered
            // and dropped with this session.
            bool reaberto = false;
            for (std::size_t j = k + 1; j < mascaras.size(); ++j) reaberto = reaberto || (mascaras[j] & IN_OPEN);
            std::string bytes;
            if (!reaberto) bytes = LeBrutoMestre();  // what a quick client wrote before closing
            // A client's open is queued before it can write a byte: an open
            // waiting now may have written these bytes after reopening.
            if (!bytes.empty() && NotificacaoPendente()) {
                MarcaFechado();
                proximaSessao = std::move(bytes);
                continue;
            }
            Processa(bytes);
            MarcaFechado();
        }
    }
}

bool DispositivoSerial::Estado::EscravoLivre() {
    // The close event comes before the slave's release has finished, and a
    // new open may follow at once: give either a few milliseconds to show.
    for (int i = 0; i < 20; ++i) {
        if (MestreDesligado(mestre.get())) return true;
        pollfd p{notifica.get(), POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return false;
}

void DispositivoSerial::Estado::ChecaDesligamento() {
    pollfd p{mestre.get(), POLLIN, 0};
    if (::poll(&p, 1, 0) < 0) return;
    const bool livre = p.revents & POLLHUP;
    const bool dados = p.revents & POLLIN;
    // Bytes waiting on a free slave mean a client came and went in between.
    if (!aberto && (!livre || dados)) MarcaAberto();
    if (dados) LeMestre();
    if (livre) MarcaFechado();
}

bool DispositivoSerial::Estado::NotificacaoPendente() {
    pollfd p{notifica.get(), POLLIN, 0};
    return notifica && ::poll(&p, 1, 0) > 0;
}

std::string DispositivoSerial::Estado::LeBrutoMestre() {
    std::string novos;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(mestre.get(), buf, sizeof buf);
        if (n > 0) {
            novos.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // nothing more now, or EIO once the slave is free
    }
    return novos;
}

void DispositivoSerial::Estado::LeMestre() { Processa(LeBrutoMestre()); }

void DispositivoSerial::Estado::Processa(const std::string& novos) {
    if (novos.empty()) return;

    std::shared_ptr<Protocolo> p;
    {
        std::lock_guard<std::mutex> l(m);
        recebido += novos;
        p = protocolo;
    }
    cv.notify_all();
    if (!p) {
        pendente.clear();
        return;
    }
    pendente += novos;
    Saida saida;
    try {
        p->Recebe(pendente, saida);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "DispositivoSerial: protocolo falhou: %s\n", e.what());
        pendente.clear();
    } catch (...) {
        std::fprintf(stderr, "DispositivoSerial: protocolo falhou\n");
        pendente.clear();
    }
    for (const auto& r : saida.Respostas()) Agenda(r.bytes, r.comportamento);
}

void DispositivoSerial::Estado::Agenda(const std::string& bytes,
                                       const std::optional<Comportamento>& proprio) {
    if (!mestre || !aberto) return;  // no one to answer
    Comportamento c;
    if (proprio) {
        c = *proprio;
    } else {
        std::lock_guard<std::mutex> l(m);
        c = comportamento;
    }
    if (c.silencio) return;

    std::string corpo = c.lixo ? *c.lixo : bytes;
    corpo += c.sobra;
    if (c.desligaApos && *c.desligaApos < corpo.size()) corpo.resize(*c.desligaApos);

    // Answers keep their order: one never starts before the last one ended.
    auto quando = std::max(Relogio::now() + milliseconds(std::max(0, c.atrasoMs)), ultimoPrevisto);
    const std::size_t passo = c.tamanhoPedaco > 0 ? c.tamanhoPedaco : std::max<std::size_t>(corpo.size(), 1);
    for (std::size_t i = 0; i < corpo.size(); i += passo) {
        if (i > 0) quando += milliseconds(std::max(0, c.intervaloPedacosMs));
        fila.push_back({quando, corpo.substr(i, passo), false});
    }
    if (c.desligaApos) fila.push_back({quando, {}, true});
    ultimoPrevisto = quando;
}

void DispositivoSerial::Estado::EscreveDevidos() {
    while (mestre && aberto && !fila.empty() && fila.front().quando <= Relogio::now()) {
        Trecho& t = fila.front();
        if (t.desliga) {
            Desliga();
            return;
        }
        if (t.bytes.empty()) {
            fila.pop_front();
            continue;
        }
        const ssize_t n = ::write(mestre.get(), t.bytes.data(), t.bytes.size());
        if (n > 0) {
            t.bytes.erase(0, static_cast<std::size_t>(n));
            if (t.bytes.empty()) fila.pop_front();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;  // the slave's queue is full: wait for POLLOUT
        fila.clear();  // the slave went away under us
        return;
    }
}

void DispositivoSerial::Estado::AguardaClienteLer() {
    // A descriptor of our own on the slave shows how much the client has not
    // read yet; opened only now, with the notifications already off.
    Fd escravo(::open(caminho.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!escravo) return;
    // What was just written may still be on its way to the slave's queue, so
    // the queue must be seen empty twice, a millisecond apart.
    const auto limite = Relogio::now() + milliseconds(kEsperaLeituraAntesDesligarMs);
    int vazias = 0;
    while (vazias < 2 && Relogio::now() < limite) {
        std::this_thread::sleep_for(milliseconds(1));
        int pendentes = 0;
        if (::ioctl(escravo.get(), FIONREAD, &pendentes) != 0) return;
        vazias = pendentes > 0 ? 0 : vazias + 1;
    }
}

void DispositivoSerial::Estado::Desliga() {
    fila.clear();
    pendente.clear();
    notifica.Fecha();
    AguardaClienteLer();
    {
        std::lock_guard<std::mutex> l(m);
        desligado = true;
        if (aberto) {
            aberto = false;
            ++fechamentos;
        }
    }
    // Closing the master is what the slave sees as the hang-up.
    mestre.Fecha();
    cv.notify_all();
}

void DispositivoSerial::Estado::MarcaAberto() {
    {
        std::lock_guard<std::mutex> l(m);
        aberto = true;
        ++aberturas;
    }
    cv.notify_all();
}

void DispositivoSerial::Estado::MarcaFechado() {
    if (!aberto) return;
    // A new session starts clean: no half request, no answer for the old one.
    fila.clear();
    pendente.clear();
    {
        std::lock_guard<std::mutex> l(m);
        aberto = false;
        ++fechamentos;
    }
    cv.notify_all();
}

// ---------------------------------------------------------------- the API

DispositivoSerial::DispositivoSerial(std::shared_ptr<Protocolo> protocolo, Vigia vigia)
    : e_(std::make_unique<Estado>(vigia)) {
    int p[2];
    if (::pipe2(p, O_NONBLOCK | O_CLOEXEC) != 0) Falha("pipe2");
    e_->acordaLe = Fd(p[0]);
    e_->acordaEscreve = Fd(p[1]);
    e_->protocolo = std::move(protocolo);
    e_->Cria();
    e_->Inicia();
}

DispositivoSerial::~DispositivoSerial() {
    e_->Para();
    // A stale link would lead a later test to whatever reuses this slave's number.
    for (const auto& link : e_->ligacoes) {
        const auto alvo = AlvoDaLigacao(link);
        if (alvo && *alvo == e_->caminho) ::unlink(link.c_str());
    }
}

std::string DispositivoSerial::CaminhoEscravo() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->caminho;
}

void DispositivoSerial::LigaComo(const std::string& pastaDosdevices, int n) {
    std::string pasta = pastaDosdevices;
    while (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
    const std::string link = pasta + "/com" + std::to_string(n);
    std::lock_guard<std::mutex> l(e_->m);
    TrocaLigacao(link, e_->caminho);
    if (std::find(e_->ligacoes.begin(), e_->ligacoes.end(), link) == e_->ligacoes.end())
        e_->ligacoes.push_back(link);
}

void DispositivoSerial::DefineProtocolo(std::shared_ptr<Protocolo> protocolo) {
    std::lock_guard<std::mutex> l(e_->m);
    e_->protocolo = std::move(protocolo);
}

void DispositivoSerial::DefineComportamento(const Comportamento& c) {
    std::lock_guard<std::mutex> l(e_->m);
    e_->comportamento = c;
}

void DispositivoSerial::Envia(const std::string& bytes) {
    {
        std::lock_guard<std::mutex> l(e_->m);
        if (!e_->aberto) return;  // decided now, not when the thread gets to it
        e_->avulsas.push_back(bytes);
    }
    e_->Acorda();
}

std::string DispositivoSerial::Recebido() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->recebido;
}

void DispositivoSerial::LimpaRecebido() {
    std::lock_guard<std::mutex> l(e_->m);
    e_->recebido.clear();
}

int DispositivoSerial::Aberturas() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->aberturas;
}

int DispositivoSerial::Fechamentos() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->fechamentos;
}

bool DispositivoSerial::Aberto() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->aberto;
}

bool DispositivoSerial::Desligado() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->desligado;
}

DispositivoSerial::Vigia DispositivoSerial::VigiaEmUso() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->emUso;
}

bool DispositivoSerial::AguardaRecebido(std::size_t bytes, int timeoutMs) const {
    std::unique_lock<std::mutex> l(e_->m);
    return e_->cv.wait_for(l, milliseconds(timeoutMs),
                           [&] { return e_->recebido.size() >= bytes; });
}

bool DispositivoSerial::AguardaRecebido(const std::function<bool(const std::string&)>& condicao,
                                        int timeoutMs) const {
    std::unique_lock<std::mutex> l(e_->m);
    return e_->cv.wait_for(l, milliseconds(timeoutMs), [&] { return condicao(e_->recebido); });
}

bool DispositivoSerial::AguardaAberturas(int n, int timeoutMs) const {
    std::unique_lock<std::mutex> l(e_->m);
    return e_->cv.wait_for(l, milliseconds(timeoutMs), [&] { return e_->aberturas >= n; });
}

bool DispositivoSerial::AguardaFechamentos(int n, int timeoutMs) const {
    std::unique_lock<std::mutex> l(e_->m);
    return e_->cv.wait_for(l, milliseconds(timeoutMs), [&] { return e_->fechamentos >= n; });
}

void DispositivoSerial::Recupera() {
    e_->Para();
    {
        // Closing the master hangs up a client still there: that ends its session.
        std::lock_guard<std::mutex> l(e_->m);
        if (e_->aberto) {
            e_->aberto = false;
            ++e_->fechamentos;
        }
    }
    e_->cv.notify_all();
    e_->notifica.Fecha();
    e_->mestre.Fecha();
    e_->Cria();
    {
        std::lock_guard<std::mutex> l(e_->m);
        for (const auto& link : e_->ligacoes) TrocaLigacao(link, e_->caminho);
    }
    e_->Inicia();
}

}  // namespace sim
