// Calls from several host threads, and a call made from inside another on the
// same thread, against the simulated command-language printer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "mavro.h"
#include "platform/ganchos_teste.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/status.h"

namespace {

using Concorrencia = suporte::CenarioKOV;

// Three host threads, each its own kind of call, the buffers and results
// checked at every call.
TEST_F(Concorrencia, TresThreadsCadaResultadoEoDaSuaChamada) {
    Carrega({}, 5);
    impressora->DefineMoeda("TotalDocLiquido", 1234);
    impressora->DefineInteiro("CRZ", 222);
    impressora->DefineTexto("VersaoSW", "01.00.08");
    impressora->DefineTexto("Modelo", "MAVRO KOV");
    struct Tarefa {
        std::function<int32_t(char*)> chama;
        std::string esperado;
    };
    const Tarefa tarefas[] = {
        {[](char* b) { return Mavro_SubTotal(b); }, "00000000001234"},
        {[](char* b) { return Mavro_ExecutaLeitura("LeInteiro", "NomeInteiro=\"CRZ\"", b); }, "ValorInteiro=222"},
        {[](char* b) { return Mavro_LeCodigoNacionalIdentificacaoECF(b); }, "900101"},
    };
    std::atomic<int> erradas{0};
    std::vector<std::string> exemplos(3);
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                char buffer[256] = "";
                const int32_t r = tarefas[t].chama(buffer);
                if (r != 1 || tarefas[t].esperado != buffer) {
                    ++erradas;
                    exemplos[t] = std::to_string(r) + " [" + buffer + "]";
                }
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(erradas.load(), 0) << exemplos[0] << " | " << exemplos[1] << " | " << exemplos[2];
    EXPECT_EQ(impressora->NumeroPacotes(), 40u * 4) << "every call had its exchanges";
    EXPECT_TRUE(impressora->Erros().empty());
    EXPECT_FALSE(mavro::Estado().Ocupado);
}

// What the CTS stand-in does while an exchange is under way: on the first
// call, a call of the host on this same thread and one from another thread.
struct DentroDaTroca {
    std::atomic<bool> feito{false};
    int32_t aninhada = 1;
    std::pair<int32_t, std::string> statusAninhada;
    std::thread outra;
    std::atomic<bool> outraVoltou{false};
    int32_t resultadoOutra = 0;
};
DentroDaTroca* dentro = nullptr;

bool CtsComChamadas(const std::string&, bool& cts) {
    cts = true;
    if (!dentro || dentro->feito.exchange(true)) return true;
    dentro->aninhada = Mavro_ExecutaComando("AbreGaveta", "");
    dentro->statusAninhada = suporte::StatusImpressora();
    dentro->outra = std::thread([] {
        dentro->resultadoOutra = Mavro_ExecutaComando("LeData", "NomeData=\"Data\"");
        dentro->outraVoltou = true;
    });
    // Time for the other thread to reach the library; it must not get in.
    for (int i = 0; i < 100 && !dentro->outraVoltou; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

TEST_F(Concorrencia, ChamadaAninhadaOcupadaEOutraThreadEspera) {
    Carrega({{"Sistema", "ChecaCTS", "1"}});
    DentroDaTroca d;
    dentro = &d;
    plat::teste::DefineCTS(&CtsComChamadas);
    EXPECT_EQ(Mavro_ExecutaComando("AbreCupomFiscal", ""), 1);
    EXPECT_FALSE(d.outraVoltou) << "the other thread got in during the exchange";
    d.outra.join();
    plat::teste::DefineCTS(nullptr);
    dentro = nullptr;

    EXPECT_EQ(d.aninhada, 0);
    EXPECT_EQ(d.statusAninhada, std::make_pair(-20, std::string("Biblioteca ocupada com outra chamada")));
    EXPECT_EQ(d.resultadoOutra, 1) << "the other thread waited its turn";
    EXPECT_EQ(Comandos(), (std::vector<std::string>{"AbreCupomFiscal", "LeData"}));
}

}  // namespace
