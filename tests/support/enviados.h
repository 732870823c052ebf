// What the simulated command-language printer received, as command word and
// parameters, for comparing whole exchanges in the scenario tests; tables of
// export calls checked against it; and the check of a call that waited out
// its time-out on the fake clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/support/status.h"

namespace suporte {

struct Enviado {
    std::string comando, parametros;
    bool operator==(const Enviado& o) const { return comando == o.comando && parametros == o.parametros; }
};
inline std::ostream& operator<<(std::ostream& s, const Enviado& e) {
    return s << e.comando << " [" << e.parametros << "]";
}

inline std::vector<Enviado> Enviados(const sim::ImpressoraKOV& impressora) {
    std::vector<Enviado> r;
    for (const sim::PacoteRecebidoKOV& p : impressora.Pacotes()) r.push_back({p.comando, p.parametros});
    return r;
}

// The call fails for lack of an answer after `segundos` of the fake clock
// (and less than three more).
inline void FalhaNoTempoLimite(const std::function<int32_t()>& chama, int segundos) {
    const std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(chama(), 0);
    const std::int64_t passou = plat::MonotonicoMs() - antes;
    EXPECT_GE(passou, segundos * 1000);
    EXPECT_LT(passou, segundos * 1000 + 3000);
    EXPECT_EQ(StatusImpressora(), std::make_pair(-1, std::string("Falha de comunica\xE7\xE3o")));
}

// One export call, what the printer must receive and what it returns.
struct CasoEnviados {
    const char* descricao;
    std::function<int32_t()> chama;
    std::vector<Enviado> esperados;
    int32_t resultado = 1;
};

template <class Casos>
void ConfereEnviados(sim::ImpressoraKOV& impressora, const Casos& casos) {
    for (const CasoEnviados& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora.LimpaPacotes();
        EXPECT_EQ(c.chama(), c.resultado) << StatusImpressora().second;
        EXPECT_EQ(Enviados(impressora), c.esperados);
    }
}

// Calls refused before anything is sent: 0, -2 and "Parametro invalido".
template <class Casos>
void ConfereRecusas(sim::ImpressoraKOV& impressora, const Casos& casos) {
    for (const CasoEnviados& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora.LimpaPacotes();
        EXPECT_EQ(c.chama(), 0);
        EXPECT_TRUE(Enviados(impressora).empty());
        EXPECT_EQ(StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
    }
}

}  // namespace suporte
