/*
 * Turns the errors and unused steps of a scripted exchange into GoogleTest results whose messages
 * list them or the requests received.
 */
#include "tests/support/verifica.h"

namespace suporte {

::testing::AssertionResult SemErros(const sim::ProtocoloRoteiro& roteiro) {
    const auto erros = roteiro.Erros();
    if (erros.empty()) return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure() << erros.size() << " erro(s) no roteiro:";
    for (const auto& e : erros) r << "\n  " << e;
    return r;
}

::testing::AssertionResult RoteiroCumprido(const sim::ProtocoloRoteiro& roteiro) {
    auto r = SemErros(roteiro);
    if (!r) return r;
    // Looked at only when no error was noted; the requests that arrived then show how far the
    // exchange went.
    const auto restantes = roteiro.PassosRestantes();
    if (restantes == 0) return ::testing::AssertionSuccess();
    auto falha = ::testing::AssertionFailure() << restantes << " passo(s) do roteiro sem pedido; chegaram:";
    for (const auto& p : roteiro.Pedidos()) falha << "\n  \"" << sim::Visivel(p) << "\"";
    return falha;
}

}  // namespace suporte
