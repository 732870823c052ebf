// Host values that travel without quotes: an item or department number, a
// tax code, an amount, a payment-method code. Every member that sends one
// checks it with this one rule. Such a value is refused only when it holds a
// character that would change the command's structure (a blank, ";", "{",
// "}", a double quote, "=" or a control character); anything else goes out as
// the caller gave it, even empty or oddly formed, and the printer judges it.
// Quoted values are escaped instead (TextoKOV, transceptor.h).
#pragma once

#include <string>

// RecusaParametro: result 0, -2 and "Parametro invalido", with nothing sent.
#include "frame/estado.h"

namespace mavro {

bool ValorSemAspasAceito(const std::string& valor);

template <class... Valores>
bool ValoresSemAspasAceitos(const Valores&... valores) {
    return (ValorSemAspasAceito(valores) && ...);
}

}  // namespace mavro
