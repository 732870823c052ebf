/*
 * Provides the delivery presets, the answer queue, the framing by terminator and the scripted
 * protocol. In the script, Recebe cuts complete requests off the pending bytes, compares each with
 * the step at `proximo_`, and queues that step's answer when it matches. The steps, the position
 * and the two logs share one mutex, so a test can add steps or read results while the device
 * thread is running.
 */
#include "tests/simulators/protocolo.h"

#include <utility>

namespace sim {

Comportamento Comportamento::Normal() { return {}; }

Comportamento Comportamento::Silencio() {
    Comportamento c;
    c.silencio = true;
    return c;
}

Comportamento Comportamento::Atraso(int ms) {
    Comportamento c;
    c.atrasoMs = ms;
    return c;
}

Comportamento Comportamento::EmPedacos(std::size_t tamanho, int intervaloMs) {
    Comportamento c;
    c.tamanhoPedaco = tamanho;
    c.intervaloPedacosMs = intervaloMs;
    return c;
}

Comportamento Comportamento::ComSobra(std::string bytes) {
    Comportamento c;
    c.sobra = std::move(bytes);
    return c;
}

Comportamento Comportamento::Lixo(std::string bytes) {
    Comportamento c;
    c.lixo = std::move(bytes);
    return c;
}

Comportamento Comportamento::DesligaApos(std::size_t bytes) {
    Comportamento c;
    c.desligaApos = bytes;
    return c;
}

void Saida::Envia(std::string bytes) { respostas_.push_back({std::move(bytes), std::nullopt}); }

void Saida::Envia(std::string bytes, const Comportamento& proprio) {
    respostas_.push_back({std::move(bytes), proprio});
}

Enquadramento AteTerminador(std::string terminador) {
    return [terminador = std::move(terminador)](const std::string& pendente) -> std::size_t {
        // An empty terminator never completes a request: 0 means that more bytes are awaited.
        if (terminador.empty()) return 0;
        const auto pos = pendente.find(terminador);
        // The length includes the terminator: for "AB\r\nC" and "\r\n" the position is 2 and the
        // result 4, which leaves "C" pending.
        return pos == std::string::npos ? 0 : pos + terminador.size();
    };
}

std::string Visivel(const std::string& bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string s;
    // Taking the bytes as unsigned keeps c >> 4 within 0 to 15 for bytes from 0x80 up, as the
    // index into `hex` needs; 0x9B becomes "\x9B".
    for (unsigned char c : bytes) {
        if (c == '\\') {
            s += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            s += "\\x";
            s += hex[c >> 4];
            s += hex[c & 0x0F];
        }
    }
    return s;
}

ProtocoloRoteiro::ProtocoloRoteiro(Enquadramento enquadra) : enquadra_(std::move(enquadra)) {}

ProtocoloRoteiro& ProtocoloRoteiro::Espera(std::string pedido, std::string resposta,
                                           std::optional<Comportamento> comportamento) {
    std::lock_guard<std::mutex> l(m_);
    // The null matcher marks a step that Recebe compares byte for byte.
    passos_.push_back({std::move(pedido), nullptr, std::move(resposta), std::move(comportamento)});
    return *this;
}

ProtocoloRoteiro& ProtocoloRoteiro::EsperaQue(Confere confere, std::string descricao,
                                              std::string resposta,
                                              std::optional<Comportamento> comportamento) {
    std::lock_guard<std::mutex> l(m_);
    passos_.push_back(
        {std::move(descricao), std::move(confere), std::move(resposta), std::move(comportamento)});
    return *this;
}

void ProtocoloRoteiro::Recebe(std::string& pendente, Saida& saida) {
    for (;;) {
        // Calling an empty std::function would throw, so without a framing function nothing is
        // taken.
        const std::size_t n = enquadra_ ? enquadra_(pendente) : 0;
        // Returning on 0 also ends the loop, which would otherwise spin without removing a byte.
        if (n == 0 || n > pendente.size()) return;
        const std::string pedido = pendente.substr(0, n);
        pendente.erase(0, n);

        // The lock lasts for one request. It keeps the reference `p` below valid, since a step
        // added meanwhile could move the vector's elements. The matcher runs under it too and must
        // not call this object's locking methods, as the mutex is not recursive.
        std::lock_guard<std::mutex> l(m_);
        pedidos_.push_back(pedido);
        if (proximo_ >= passos_.size()) {
            erros_.push_back("pedido fora do roteiro: \"" + Visivel(pedido) + "\"");
            continue;
        }
        const Passo& p = passos_[proximo_];
        const bool confere = p.confere ? p.confere(pedido) : pedido == p.esperado;
        if (!confere) {
            // Steps are numbered from 1 in the message. `proximo_` stays, so the next request is
            // held against the same step.
            erros_.push_back("passo " + std::to_string(proximo_ + 1) + ": esperado \"" +
                             Visivel(p.esperado) + "\", chegou \"" + Visivel(pedido) + "\"");
            continue;
        }
        ++proximo_;
        if (p.comportamento)
            saida.Envia(p.resposta, *p.comportamento);
        else
            saida.Envia(p.resposta);
    }
}

std::vector<std::string> ProtocoloRoteiro::Erros() const {
    std::lock_guard<std::mutex> l(m_);
    return erros_;
}

std::vector<std::string> ProtocoloRoteiro::Pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
}

std::size_t ProtocoloRoteiro::PassosRestantes() const {
    std::lock_guard<std::mutex> l(m_);
    // Cannot go below zero, because `proximo_` advances only while it is less than the number of
    // steps.
    return passos_.size() - proximo_;
}

}  // namespace sim
