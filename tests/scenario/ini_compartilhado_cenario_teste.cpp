// Host programs on one machine sharing one "MAVRO.INI", each with its own
// printer: the packet number is read and written under the lock they share,
// so no number goes out twice and none is lost.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/support/cenario_kov.h"

namespace {

using IniCompartilhado = suporte::CenarioKOV;

TEST_F(IniCompartilhado, QuatroProcessosNaoRepetemNemPerdemNumeros) {
    constexpr int kProcessos = 4, kChamadas = 60;
    // This fixture's printer on COM5, and one more each on COM6 to COM8.
    std::vector<std::shared_ptr<sim::ImpressoraKOV>> impressoras = {impressora};
    std::vector<std::unique_ptr<sim::DispositivoSerial>> dispositivos;
    for (int p = 1; p < kProcessos; ++p) {
        impressoras.push_back(std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos()));
        dispositivos.push_back(std::make_unique<sim::DispositivoSerial>(impressoras.back()));
        amb.LigaPorta(*dispositivos.back(), 5 + p);
    }
    Carrega();
    std::vector<pid_t> filhos;
    for (int p = 0; p < kProcessos; ++p) {
        // Mavro_IniciaPorta writes [Sistema] Porta to the shared file and
        // reads it back: the next program starts once this one has its port,
        // so none reads back another's. Their packets then run together.
        int pronto[2];
        ASSERT_EQ(::pipe(pronto), 0);
        const pid_t f = ::fork();
        if (f == 0) {
            // A till program of its own: its load, its port, its sale's packets.
            ::close(pronto[0]);
            mavro::InicializaBiblioteca();
            int falhas = Mavro_IniciaPorta(("COM" + std::to_string(5 + p)).c_str()) == 1 ? 0 : 100;
            const char c = 'p';
            if (::write(pronto[1], &c, 1) != 1) falhas = 100;
            ::close(pronto[1]);
            for (int i = 0; i < kChamadas; ++i)
                if (Mavro_ExecutaComando("LeData", "NomeData=\"Data\"") != 1) ++falhas;
            ::_exit(falhas > 99 ? 99 : falhas);
        }
        ::close(pronto[1]);
        ASSERT_GT(f, 0);
        char c = 0;
        // The byte, or the end of a program that died first.
        EXPECT_GE(::read(pronto[0], &c, 1), 0);
        ::close(pronto[0]);
        filhos.push_back(f);
    }
    for (pid_t f : filhos) {
        int status = 0;
        ASSERT_EQ(::waitpid(f, &status, 0), f);
        EXPECT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "chamadas que falharam";
    }
    std::set<int> numeros;
    std::size_t pacotes = 0;
    for (const auto& i : impressoras) {
        pacotes += i->NumeroPacotes();
        for (const sim::PacoteRecebidoKOV& pk : i->Pacotes()) numeros.insert(std::stoi(pk.numPkt));
        EXPECT_TRUE(i->Erros().empty()) << i->Erros().front();
    }
    EXPECT_EQ(pacotes, static_cast<std::size_t>(kProcessos * kChamadas));
    EXPECT_EQ(numeros.size(), pacotes) << "a number went out twice";
    // A fresh file starts at 2: every number from there, none skipped.
    ASSERT_FALSE(numeros.empty());
    EXPECT_EQ(*numeros.begin(), 2);
    EXPECT_EQ(*numeros.rbegin(), 1 + kProcessos * kChamadas);
    EXPECT_EQ(Flag("NumPkt"), std::to_string(1 + kProcessos * kChamadas));
}

}  // namespace
