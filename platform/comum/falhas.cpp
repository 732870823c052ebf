#include "platform/comum/falhas.h"

#include <atomic>

namespace plat::comum {

namespace {

// A spin lock: the gate is taken for a few instructions, and neither
// system's own lock is at hand in this shared file.
class Giro {
public:
    void Entra() {
        while (trava_.test_and_set(std::memory_order_acquire)) {
        }
    }
    void Sai() { trava_.clear(std::memory_order_release); }

private:
    std::atomic_flag trava_ = ATOMIC_FLAG_INIT;
};

static_assert(static_cast<int>(teste::Chamada::TravaArquivo) + 1 == teste::kTiposChamada,
              "one count per kind of call");

struct Tipo {
    std::uint64_t contagem = 0;
    int ate = 0;     // calls left until the first that fails; 0 not armed
    int vezes = 0;   // failures left once there; -1 every call
    teste::Erro erro = teste::Erro::Padrao;
};

Giro g_giro;
Tipo g_tipos[teste::kTiposChamada];

int Indice(teste::Chamada c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < teste::kTiposChamada ? i : -1;
}

class NoGiro {
public:
    NoGiro() { g_giro.Entra(); }
    ~NoGiro() { g_giro.Sai(); }
};

}  // namespace

bool DeveFalhar(teste::Chamada chamada, teste::Erro& erro) {
    const int i = Indice(chamada);
    if (i < 0) return false;
    NoGiro g;
    Tipo& t = g_tipos[i];
    ++t.contagem;
    if (t.ate == 0) return false;
    if (t.ate > 1) {
        --t.ate;
        return false;
    }
    erro = t.erro;
    if (t.vezes > 0 && --t.vezes == 0) t.ate = 0;
    return true;
}

void DesarmaFalhas() {
    NoGiro g;
    for (Tipo& t : g_tipos) t.ate = 0;
}

}  // namespace plat::comum

namespace plat::teste {

void FalhaNaChamada(Chamada chamada, int n) { FalhaNaChamada(chamada, n, Erro::Padrao, 1); }

void FalhaNaChamada(Chamada chamada, int n, Erro erro, int vezes) {
    const int i = comum::Indice(chamada);
    if (i < 0) return;
    comum::NoGiro g;
    comum::Tipo& t = comum::g_tipos[i];
    t.ate = n > 0 ? n : 0;
    t.vezes = vezes > 0 ? vezes : -1;
    t.erro = erro;
}

std::uint64_t ContaChamadas(Chamada chamada) {
    const int i = comum::Indice(chamada);
    if (i < 0) return 0;
    comum::NoGiro g;
    return comum::g_tipos[i].contagem;
}

void ZeraContagens() {
    comum::NoGiro g;
    for (comum::Tipo& t : comum::g_tipos) t.contagem = 0;
}

}  // namespace plat::teste
