// What a simulated device answers, and how badly it behaves while answering.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// How the device delivers an answer. The fields combine: a delayed answer in
// chunks with trailing bytes is one value. The default is a prompt, whole,
// faithful answer.
struct Comportamento {
    bool silencio = false;                   // the answer is dropped
    int atrasoMs = 0;                        // wait before the first byte
    std::size_t tamanhoPedaco = 0;           // 0: the whole answer in one write
    int intervaloPedacosMs = 0;              // wait between two chunks
    std::string sobra;                       // bytes appended after the answer
    std::optional<std::string> lixo;         // sent instead of the answer
    std::optional<std::size_t> desligaApos;  // hang up after this many bytes

    static Comportamento Normal();
    static Comportamento Silencio();
    static Comportamento Atraso(int ms);
    static Comportamento EmPedacos(std::size_t tamanho, int intervaloMs);
    static Comportamento ComSobra(std::string bytes);
    static Comportamento Lixo(std::string bytes);
    static Comportamento DesligaApos(std::size_t bytes);
};

// Answers a protocol queues while handling a request. Each one is delivered
// under its own behaviour when given, else under the device's current one.
class Saida {
public:
    struct Resposta {
        std::string bytes;
        std::optional<Comportamento> comportamento;
    };
    void Envia(std::string bytes);
    void Envia(std::string bytes, const Comportamento& proprio);
    const std::vector<Resposta>& Respostas() const { return respostas_; }

private:
    std::vector<Resposta> respostas_;
};

// The device's peer logic. Recebe runs on the device thread whenever bytes
// arrive: it takes the complete requests off the front of `pendente`, leaves
// an incomplete one there for the next call, and queues answers on `saida`.
class Protocolo {
public:
    virtual ~Protocolo() = default;
    virtual void Recebe(std::string& pendente, Saida& saida) = 0;
};

// Length of the first complete request at the front of `pendente`, or 0 when
// it is not complete yet. A length beyond `pendente` counts as incomplete.
using Enquadramento = std::function<std::size_t(const std::string& pendente)>;

// A request runs up to and including the first `terminador`.
Enquadramento AteTerminador(std::string terminador);

// Bytes in a readable form for messages: printable ASCII as is, "\\" for a
// backslash, "\xNN" for the rest.
std::string Visivel(const std::string& bytes);

// A fixed script: each request must match the next step, which is answered
// with its bytes. A request that does not match, or comes after the last step,
// is noted in Erros() and gets no answer; a mismatch does not use up its step.
class ProtocoloRoteiro : public Protocolo {
public:
    using Confere = std::function<bool(const std::string& pedido)>;

    explicit ProtocoloRoteiro(Enquadramento enquadra);

    // Steps can be added at any time, also while the device runs.
    ProtocoloRoteiro& Espera(std::string pedido, std::string resposta,
                             std::optional<Comportamento> comportamento = std::nullopt);
    ProtocoloRoteiro& EsperaQue(Confere confere, std::string descricao, std::string resposta,
                                std::optional<Comportamento> comportamento = std::nullopt);

    void Recebe(std::string& pendente, Saida& saida) override;

    std::vector<std::string> Erros() const;
    std::vector<std::string> Pedidos() const;  // every framed request, in order
    std::size_t PassosRestantes() const;

private:
    struct Passo {
        std::string esperado;  // the exact request, or a description with `confere`
        Confere confere;
        std::string resposta;
        std::optional<Comportamento> comportamento;
    };
    Enquadramento enquadra_;
    mutable std::mutex m_;
    std::vector<Passo> passos_;
    std::size_t proximo_ = 0;
    std::vector<std::string> erros_;
    std::vector<std::string> pedidos_;
};

}  // namespace sim
