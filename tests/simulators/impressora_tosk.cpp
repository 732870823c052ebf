/*
 * Answers the DLE EOT status requests found in a print stream with one byte set by the test, and
 * discards the print data around them.
 */
#include "tests/simulators/impressora_tosk.h"

namespace sim {

void ImpressoraTosk::DefineStatus(std::uint8_t gaveta, std::uint8_t papel) {
    std::lock_guard<std::mutex> l(m_);
    gaveta_ = gaveta;
    papel_ = papel;
}

void ImpressoraTosk::DefineMudo(bool mudo) {
    std::lock_guard<std::mutex> l(m_);
    mudo_ = mudo;
}

int ImpressoraTosk::PedidosStatus() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
}

void ImpressoraTosk::Recebe(std::string& pendente, Saida& saida) {
    std::lock_guard<std::mutex> l(m_);
    for (;;) {
        const std::size_t dle = pendente.find("\x10\x04");
        if (dle == std::string::npos) {
            // Print data; a DLE at the very end may start a request.
            const bool meio = !pendente.empty() && pendente.back() == '\x10';
            // Keeps a final DLE, since its EOT may come in the next call.
            pendente = meio ? std::string("\x10") : std::string();
            return;
        }
        if (dle + 2 >= pendente.size()) {
            pendente.erase(0, dle);  // the request's last byte is still on its way
            return;
        }
        const char n = pendente[dle + 2];
        pendente.erase(0, dle + 3);
        // Other request numbers are consumed without a count or a reply.
        if (n != 1 && n != 4) continue;
        ++pedidos_;
        // A mute printer still counts the request, so PedidosStatus shows it arrived.
        if (!mudo_) saida.Envia(std::string(1, static_cast<char>(n == 1 ? gaveta_ : papel_)));
    }
}

}  // namespace sim
