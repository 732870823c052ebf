/*
 * Runs a thread that polls a folder for a command file, hands its line to the simulated printer
 * and writes the answer to a status file. Each pass writes the answers that are due, then checks
 * whether the command file is complete, stable and new. The printer's answer goes through a
 * schedule of timed writes, which is how delays and partial answers are produced. Test threads
 * share only the stop flag and two counters with the poller, under one mutex, and wait on its
 * condition variable.
 */
#include "tests/simulators/troca_arquivos_kov.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace sim {

namespace {

using Relogio = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Pause between passes, and so roughly the finest step at which a delayed answer can appear.
constexpr int kPassoMs = 1;
// A command file is one short line; anything this big is not one.
constexpr std::size_t kMaximoComando = 1024 * 1024;

// What tells one instance of a file from the next, besides its content.
struct Identidade {
    dev_t dev;
    ino_t ino;
    off_t tamanho;
    // Modification and status-change times, down to nanoseconds, tell apart a command rewritten
    // with the same text and size.
    long mSeg, mNs, cSeg, cNs;

    bool operator==(const Identidade& o) const {
        return dev == o.dev && ino == o.ino && tamanho == o.tamanho && mSeg == o.mSeg &&
               mNs == o.mNs && cSeg == o.cSeg && cNs == o.cNs;
    }
};

// Gives nullopt on any stat failure, not just absence; Passo then treats the command file as
// removed.
std::optional<Identidade> IdentidadeDe(const std::string& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0) return std::nullopt;
    return Identidade{st.st_dev,
                      st.st_ino,
                      st.st_size,
                      static_cast<long>(st.st_mtim.tv_sec),
                      static_cast<long>(st.st_mtim.tv_nsec),
                      static_cast<long>(st.st_ctim.tv_sec),
                      static_cast<long>(st.st_ctim.tv_nsec)};
}

bool Existe(const std::string& caminho) {
    struct stat st {};
    return ::stat(caminho.c_str(), &st) == 0;
}

// An empty file gives an empty string, while a failed read or one past kMaximoComando gives
// nullopt. Passo takes neither as a command.
std::optional<std::string> LeArquivo(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string r;
    char buf[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came; trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        r.append(buf, static_cast<std::size_t>(n));
        if (r.size() > kMaximoComando) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return r;
}

// A write may take fewer bytes than asked, so it goes on from where the last one stopped.
bool EscreveTudo(int fd, const std::string& bytes) {
    std::size_t feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        feito += static_cast<std::size_t>(n);
    }
    return true;
}

// The line end is the sign that the writer has finished; until it is there, the file is left for a
// later pass.
bool TerminaComLinha(const std::string& s) {
    return s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0;
}

struct Escrita {
    Relogio::time_point quando;
    std::string conteudo;
    // Marks the write that completes an answer and is counted in respostas; a first piece is not.
    bool final;
};

}  // namespace

// The mutex guards parar, comandos and respostas. The printer pointer and the paths are set before
// the thread starts and not changed afterwards, so they are read without it.
struct TrocaArquivosKOV::Estado {
    std::shared_ptr<ImpressoraKOV> impressora;
    std::string pasta, comando, status, temporario;

    mutable std::mutex m;
    mutable std::condition_variable cv;
    bool parar = false;
    int comandos = 0;
    int respostas = 0;

    // The thread's own.
    std::optional<std::pair<Identidade, std::string>> respondido;
    // In order of time: one command adds at most two writes, the second no earlier than the first,
    // and the queue is emptied before the next command.
    std::deque<Escrita> agenda;
    std::thread thread;

    void Laco();
    void Passo();
    void Atende(const std::string& conteudo);
    void Agenda(const std::string& resposta, const Comportamento& c);
    void EscreveDevidas();
    bool EscreveStatus(const std::string& conteudo);
    void Erro(const std::string& e) {
        if (impressora) impressora->AnotaErro(e);
    }
};

void TrocaArquivosKOV::Estado::Laco() {
    for (;;) {
        {
            std::unique_lock<std::mutex> l(m);
            // Serves as both the pause between passes and the stop signal: it returns true as soon
            // as parar is set. The lock ends with this block, so file work does not hold up the
            // counters' readers.
            if (cv.wait_for(l, milliseconds(kPassoMs), [&] { return parar; })) return;
        }
        // An exception leaving a thread function would end the whole test program; here it is
        // noted and polling goes on.
        try {
            Passo();
        } catch (const std::exception& e) {
            Erro(std::string("troca de arquivos falhou: ") + e.what());
        }
    }
}

void TrocaArquivosKOV::Estado::Passo() {
    // Comes before the look at the command, so a due answer is written rather than dropped when a
    // new command is waiting.
    EscreveDevidas();
    const auto antes = IdentidadeDe(comando);
    if (!antes) {
        respondido.reset();  // removed: whatever comes next is new
        return;
    }
    const auto conteudo = LeArquivo(comando);
    // The same identity before and after the read shows that the content belongs to one instance
    // of the file.
    const auto depois = IdentidadeDe(comando);
    // Changed while read: look again at the next pass.
    if (!conteudo || !depois || !(*antes == *depois)) return;
    if (!TerminaComLinha(*conteudo)) return;
    // The command file stays in place after its answer, so without this test it would be executed
    // again on each pass.
    if (respondido && respondido->first == *depois && respondido->second == *conteudo) return;
    // The library removes the last answer before it writes a command.
    if (Existe(status)) return;

    // Recorded only once the command is really taken; a pass that returned earlier leaves it to be
    // tried again. It is set before Atende, so a command that throws is not repeated.
    respondido = {{*depois, *conteudo}};
    agenda.clear();  // too late for the last command
    Atende(*conteudo);
    // Writes an answer without delay at once instead of one pass later.
    EscreveDevidas();
}

// Needs content that ends in CR LF, which Passo has checked, so the find below succeeds. Only the
// first line goes to the printer; further lines are noted as an error.
void TrocaArquivosKOV::Estado::Atende(const std::string& conteudo) {
    const std::size_t fimLinha = conteudo.find("\r\n");
    if (fimLinha + 2 != conteudo.size())
        Erro("COMANDO.TXT com mais de uma linha: \"" + Visivel(conteudo) + "\"");
    std::string pendente = conteudo.substr(0, fimLinha);
    Saida saida;
    impressora->Recebe(pendente, saida);
    // What Recebe leaves in pendente is the part it could not use as a packet.
    if (!pendente.empty()) Erro("COMANDO.TXT: pacote incompleto: \"" + Visivel(pendente) + "\"");
    {
        std::lock_guard<std::mutex> l(m);
        // Counted before the answer is scheduled, and for silent commands too, so AguardaComandos
        // may return while the status file is still absent.
        ++comandos;
    }
    cv.notify_all();
    const auto& rs = saida.Respostas();
    if (rs.empty()) return;
    if (rs.size() > 1) Erro("COMANDO.TXT com mais de um pacote: so o primeiro tem resposta");
    Agenda(rs[0].bytes, rs[0].comportamento.value_or(Comportamento::Normal()));
}

// Turns one answer into one or two timed writes. Silence comes before everything else, and a cut
// answer takes precedence over one in pieces.
void TrocaArquivosKOV::Estado::Agenda(const std::string& resposta, const Comportamento& c) {
    if (c.silencio) return;
    const std::string corpo = c.lixo ? *c.lixo : resposta;
    std::string conteudo = corpo + c.sobra + "\r\n";
    auto quando = Relogio::now() + milliseconds(std::max(0, c.atrasoMs));
    if (c.desligaApos) {
        // The count includes the sobra bytes and the CR LF: "ABCDEF" plus line end is 8 bytes, and
        // a limit of 7 leaves the CR without its LF. A limit of 8 or more changes nothing.
        if (*c.desligaApos < conteudo.size()) conteudo.resize(*c.desligaApos);
        agenda.push_back({quando, std::move(conteudo), true});
        return;
    }
    if (c.tamanhoPedaco > 0) {
        // For "{1;0;;6}" the cut is at 7 and the first write holds "{1;0;;6". Without a "}" half
        // of the body is written first: 2 bytes of "ABCDE".
        std::size_t corte = corpo.rfind('}');
        if (corte == std::string::npos) corte = corpo.size() / 2;
        agenda.push_back({quando, corpo.substr(0, corte), false});
        quando += milliseconds(std::max(0, c.intervaloPedacosMs));
    }
    agenda.push_back({quando, std::move(conteudo), true});
}

void TrocaArquivosKOV::Estado::EscreveDevidas() {
    while (!agenda.empty() && agenda.front().quando <= Relogio::now()) {
        const Escrita e = std::move(agenda.front());
        // Removed before the write, so a failed write is noted once and not retried.
        agenda.pop_front();
        if (!EscreveStatus(e.conteudo)) {
            Erro("nao foi possivel escrever " + status + ": " + std::strerror(errno));
            continue;
        }
        if (e.final) {
            {
                std::lock_guard<std::mutex> l(m);
                ++respostas;
            }
            cv.notify_all();
        }
    }
}

// Writes a temporary file in the same folder and renames it over the status file, so a reader
// finds the old content or the new one, whole. On failure the temporary file is removed and errno
// tells the cause.
bool TrocaArquivosKOV::Estado::EscreveStatus(const std::string& conteudo) {
    const int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = EscreveTudo(fd, conteudo);
    // Kept because close and unlink may overwrite errno before the caller reports it.
    const int e = errno;
    ::close(fd);
    if (!ok || ::rename(temporario.c_str(), status.c_str()) != 0) {
        const int e2 = ok ? errno : e;
        ::unlink(temporario.c_str());
        errno = e2;
        return false;
    }
    return true;
}

TrocaArquivosKOV::TrocaArquivosKOV(std::shared_ptr<ImpressoraKOV> impressora, std::string pasta)
    : e_(std::make_unique<Estado>()) {
    while (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
    e_->impressora = std::move(impressora);
    e_->pasta = std::move(pasta);
    e_->comando = e_->pasta + "/" + kComando;
    e_->status = e_->pasta + "/" + kStatus;
    // Hidden and of another name, so no one takes it for the answer.
    e_->temporario = e_->pasta + "/.STATUS.TXT.simulador";
    // Started last, when the paths it reads are set. Without a printer no thread runs, which is
    // why Atende can use the pointer unchecked.
    if (e_->impressora) e_->thread = std::thread([this] { e_->Laco(); });
}

// Stops the thread and waits for it before Estado is destroyed. Answers still scheduled are not
// written.
TrocaArquivosKOV::~TrocaArquivosKOV() {
    {
        // Setting the flag under the mutex keeps the wake-up from slipping between the thread's
        // test and its wait.
        std::lock_guard<std::mutex> l(e_->m);
        e_->parar = true;
    }
    e_->cv.notify_all();
    if (e_->thread.joinable()) e_->thread.join();
}

const std::string& TrocaArquivosKOV::Pasta() const { return e_->pasta; }
std::string TrocaArquivosKOV::CaminhoComando() const { return e_->comando; }
std::string TrocaArquivosKOV::CaminhoStatus() const { return e_->status; }

int TrocaArquivosKOV::Comandos() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->comandos;
}

int TrocaArquivosKOV::Respostas() const {
    std::lock_guard<std::mutex> l(e_->m);
    return e_->respostas;
}

// Waits for a total since construction, not for n more commands; it returns at once when the total
// is already reached, and false when the time runs out.
bool TrocaArquivosKOV::AguardaComandos(int n, int timeoutMs) const {
    std::unique_lock<std::mutex> l(e_->m);
    return e_->cv.wait_for(l, milliseconds(timeoutMs), [&] { return e_->comandos >= n; });
}

bool TrocaArquivosKOV::AguardaRespostas(int n, int timeoutMs) const {
    std::unique_lock<std::mutex> l(e_->m);
    return e_->cv.wait_for(l, milliseconds(timeoutMs), [&] { return e_->respostas >= n; });
}

}  // namespace sim
