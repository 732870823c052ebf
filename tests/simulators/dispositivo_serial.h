// A simulated serial device on a pseudo-terminal. The client (the library,
// natively or under Wine) opens the slave side by its path or through a
// dosdevices link; the device answers from a background thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "tests/simulators/protocolo.h"

namespace sim {

class DispositivoSerial {
public:
    // How opens and closes of the slave side are seen. Notificacao counts every
    // open and close (inotify on the slave node), so a quick open-close with
    // nothing written is not missed; Desligamento watches the master's hang-up
    // state, a few times a millisecond, and may miss such a quick cycle.
    // Automatica takes Notificacao when the system grants it.
    enum class Vigia { Automatica, Notificacao, Desligamento };

    explicit DispositivoSerial(std::shared_ptr<Protocolo> protocolo = nullptr,
                               Vigia vigia = Vigia::Automatica);
    ~DispositivoSerial();
    DispositivoSerial(const DispositivoSerial&) = delete;
    DispositivoSerial& operator=(const DispositivoSerial&) = delete;

    // "/dev/pts/N"; a new one after Recupera.
    std::string CaminhoEscravo() const;
    // Makes <pastaDosdevices>/com<n> a link to the slave (replacing an old
    // link), kept pointing at the device across Recupera and removed at the
    // end while it still points here.
    void LigaComo(const std::string& pastaDosdevices, int n);

    // nullptr: the device only records what it receives.
    void DefineProtocolo(std::shared_ptr<Protocolo> protocolo);
    // Applies to the answers queued from now on that carry no behaviour of
    // their own.
    void DefineComportamento(const Comportamento& c);
    // Queues bytes with no request, under the current behaviour. Like every
    // answer, dropped when no client holds the slave open.
    void Envia(const std::string& bytes);

    // Every byte received since construction or the last LimpaRecebido.
    std::string Recebido() const;
    void LimpaRecebido();

    // Number of times the slave went from closed to open, and back. A hang-up
    // ends the open session: it counts as a close.
    int Aberturas() const;
    int Fechamentos() const;
    bool Aberto() const;
    // True after a hang-up, until Recupera.
    bool Desligado() const;
    Vigia VigiaEmUso() const;

    // Real-time waits for the test thread; true as soon as the condition holds,
    // false when the time ran out.
    bool AguardaRecebido(std::size_t bytes, int timeoutMs = 5000) const;
    bool AguardaRecebido(const std::function<bool(const std::string&)>& condicao,
                         int timeoutMs = 5000) const;
    bool AguardaAberturas(int n, int timeoutMs = 5000) const;
    bool AguardaFechamentos(int n, int timeoutMs = 5000) const;

    // A new pseudo-terminal in place of the old one (dead after a hang-up):
    // the links follow it; what was received, the counters, the protocol and
    // the behaviour stay.
    void Recupera();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

}  // namespace sim
