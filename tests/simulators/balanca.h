// The simulated serial scale: each ENQ is answered with STX, the weight and
// ETX, or with one of the scale's status words, or with a scripted answer.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "tests/simulators/protocolo.h"

namespace sim {

class Balanca : public Protocolo {
public:
    enum class Estado { Peso, Negativo, Instavel, Excedido };

    // The answer to every ENQ that has no scripted one: the weight as the
    // scale formats it ("01500"), or the state's word.
    void DefinePeso(const std::string& peso);
    void DefineEstado(Estado estado);
    // The next ENQ gets these bytes as they are (nullopt: no answer at all),
    // under their own behaviour when given.
    void Proxima(std::optional<std::string> bytes, std::optional<Comportamento> comportamento = std::nullopt);
    int Pedidos() const;

    static std::string Quadro(const std::string& texto);  // STX texto ETX

    void Recebe(std::string& pendente, Saida& saida) override;

private:
    struct Roteiro {
        std::optional<std::string> bytes;
        std::optional<Comportamento> comportamento;
    };
    mutable std::mutex m_;
    std::string peso_ = "00000";
    Estado estado_ = Estado::Peso;
    std::deque<Roteiro> roteiro_;
    int pedidos_ = 0;
};

}  // namespace sim
