/*
 * Plays a scale that answers each ENQ byte (0x05) with text framed by STX and ETX. Answers queued
 * through Proxima go first, one per request; once they run out, the current state picks the reply.
 * One mutex guards queue, state, weight and counter, so a test may change them while Recebe runs
 * on another thread.
 */
#include "tests/simulators/balanca.h"

namespace sim {

// Also leaves any special state, so the next unscripted reply is this weight.
void Balanca::DefinePeso(const std::string& peso) {
    std::lock_guard<std::mutex> l(m_);
    peso_ = peso;
    estado_ = Estado::Peso;
}

void Balanca::DefineEstado(Estado estado) {
    std::lock_guard<std::mutex> l(m_);
    estado_ = estado;
}

// Without `bytes`, the entry uses up one request in silence.
void Balanca::Proxima(std::optional<std::string> bytes, std::optional<Comportamento> comportamento) {
    std::lock_guard<std::mutex> l(m_);
    roteiro_.push_back({std::move(bytes), std::move(comportamento)});
}

int Balanca::Pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
}

std::string Balanca::Quadro(const std::string& texto) { return "\x02" + texto + "\x03"; }

void Balanca::Recebe(std::string& pendente, Saida& saida) {
    std::lock_guard<std::mutex> l(m_);
    for (char c : pendente) {
        if (c != '\x05') continue;  // the scale knows no other request
        // Counted before the reply is chosen, so unanswered requests count too.
        ++pedidos_;
        if (!roteiro_.empty()) {
            Roteiro r = roteiro_.front();
            roteiro_.pop_front();
            if (!r.bytes) continue;
            if (r.comportamento)
                saida.Envia(*r.bytes, *r.comportamento);
            else
                saida.Envia(*r.bytes);
            continue;
        }
        switch (estado_) {
        case Estado::Peso: saida.Envia(Quadro(peso_)); break;
        case Estado::Negativo: saida.Envia(Quadro("NNNNN")); break;
        case Estado::Instavel: saida.Envia(Quadro("IIIII")); break;
        case Estado::Excedido: saida.Envia(Quadro("SSSSS")); break;
        }
    }
    // Everything was examined, so other bytes are dropped and no request is answered twice.
    pendente.clear();
}

}  // namespace sim
