// The real 32-bit DLL under Wine driving the receipt printer and the scale:
// the simulated serial printer and scale on COM ports of the prefix, and the
// stand-in INPOUT32.DLL beside the host program for the parallel port.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/simulators/balanca.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_tosk.h"
#include "tests/support/escpos.h"
#include "tests/wine/ensaio_wine.h"

namespace fs = std::filesystem;

namespace ensaio {
namespace {

using suporte::escpos::Decodifica;
using suporte::escpos::DeHex;
using Textos = std::vector<std::string>;

// Drives the receipt printer first over a serial line and then through the parallel port, checking
// each call's result along with the bytes that came out. Steps pair a host line with its expected
// result; Executa runs them in one go and returns the calls, so later checks find texts and codes
// by step index. This query follows a call whose outcome matters, since it reports the code and
// message left by what ran before it.
const std::string kRetorno = "call MavroCupom_RetornoImpressora &i &b";

// One host line and the value its export must return, which may be negative.
struct Passo {
    std::string linha;
    int32_t resultado;
};

class ToskNoWine : public EnsaioWine {
protected:
    // The calls of the steps, each checked for its result and the stack.
    std::vector<LinhaHospede> Executa(const std::vector<Passo>& passos) {
        std::vector<std::string> script;
        for (const Passo& p : passos) script.push_back(p.linha);
        std::vector<LinhaHospede> chamadas = ExecutaChamadas(script);
        EXPECT_EQ(chamadas.size(), passos.size()) << ultimo_.saida;
        // The size check above does not stop the test, so both bounds are needed to stay inside a
        // short list of calls.
        for (std::size_t i = 0; i < passos.size() && i < chamadas.size(); ++i)
            EXPECT_EQ(chamadas[i].resultado, passos[i].resultado) << chamadas[i].texto;
        return chamadas;
    }
};

TEST_F(ToskNoWine, ImpressoraEBalancaSeriais) {
    auto impressora = std::make_shared<sim::ImpressoraTosk>();
    impressora->DefineStatus(0x04, 0x24);
    sim::DispositivoSerial linha(impressora);
    auto balanca = std::make_shared<sim::Balanca>();
    // The queued frame answers the first weighing; the negative state set next answers the second.
    balanca->Proxima(sim::Balanca::Quadro("01500"));
    balanca->DefineEstado(sim::Balanca::Estado::Negativo);
    sim::DispositivoSerial serialBalanca(balanca);
    // Only the printer's port goes into the INI; the scale's is passed with each LeBalanca call.
    const int n = LigaCom(linha), b = LigaCom(serialBalanca);
    ASSERT_GT(n, 0);
    ASSERT_GT(b, 0);
    const std::string comBalanca = Literal("COM" + std::to_string(b));
    EscreveIni("[Sistema]\nModeloImp=MAVRO_TOSK_SERIAL\nPorta=COM" + std::to_string(n) +
               "\nPath=" + PastaWindowsTeste() + "\n");

    auto c = Executa({
        {"call MavroCupom_AcionaGaveta", 1},
        {"call Tosk_AcionaBuzLite 2 10 0", 1},
        {"call Tosk_EnviaComando \"\\x1B\\0A\" 3", 1},
        {"call Tosk_VerificaEstadoGaveta", 1},
        {"call MavroCupom_VerificaFimPapel", 2},
        // A pseudo-terminal has no CTS line: printing waits for it in vain.
        {"call Tosk_EnviaBufferFormatado \"AB\" 1 1 0 1 0", 0},
        {kRetorno, 1},
        {"call Tosk_VerificaOnLine", 0},
        {"call MavroCupom_ImprimeBmpEspecial 1 2 3 4", 0},
        {kRetorno, 1},
        {"call Mavro_LeBalanca " + comBalanca + " \"9600\" &b", 1},
        {"call Mavro_LeBalanca " + comBalanca + " \"9600\" &b", -33},
        {kRetorno, 1},
    });
    // The indexes below count steps from 0, so a step added in the middle moves them.
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[6].inteiros, std::vector<int32_t>{-10});
    EXPECT_EQ(c[6].buffers, Textos{"Impressora offline ou desligada"});
    EXPECT_EQ(c[9].buffers, Textos{"Nao Implementado:Tosk"});
    EXPECT_EQ(c[10].buffers, Textos{"01500"});
    EXPECT_EQ(c[11].buffers, Textos{"NNNNN"});
    // The weighing itself returned -33, while the query gives the code -3.
    EXPECT_EQ(c[12].inteiros, std::vector<int32_t>{-3}) << "a status word leaves the code alone";
    EXPECT_EQ(c[12].buffers, Textos{"Peso negativo"});

    // The drawer sends one 1B 76 32 and the buzzer, asked for 2, sends it twice; then come the raw
    // command and the two status requests. The failed printing and VerificaOnLine add no bytes.
    const std::string esperado = DeHex("1B 76 32  1B 76 32 1B 76 32  1B 00 41  10 04 01  10 04 04");
    EXPECT_TRUE(linha.AguardaRecebido(esperado.size()));
    EXPECT_EQ(sim::Visivel(linha.Recebido()), sim::Visivel(esperado));
    // One request byte, 05, for each of the two weighings.
    EXPECT_EQ(serialBalanca.Recebido(), "\x05\x05");
    std::string retorno;
    EXPECT_TRUE(LeTudo(Arquivo("RETORNO.TXT"), retorno));
    EXPECT_EQ(retorno, "NNNNN\r\n");
}

// Runs the same port without the port library, where the calls fail, and then with it copied
// beside the host program.
TEST_F(ToskNoWine, PortaParalelaComABibliotecaDePortasESemEla) {
    EscreveIni("[Sistema]\nModeloImp=MAVRO_TOSK_LPT\nPorta=LPT1\n");
    auto semBiblioteca = Executa({
        {"call Tosk_EnviaBuffer \"AB\"", 0},
        {kRetorno, 1},
        {"call Tosk_VerificaOnLine", 0},
        {"call Tosk_VerificaFimPapel", 2},
        {"call MavroCupom_VerificaPoucoPapel", 0},
    });
    ASSERT_EQ(semBiblioteca.size(), 5u);
    EXPECT_EQ(semBiblioteca[1].inteiros, std::vector<int32_t>{-11});
    EXPECT_EQ(semBiblioteca[1].buffers, Textos{"N\xE3o foi poss\xEDvel carregar INPOUT32.DLL"});

    // The copy comes after the first run, which needs the file to be absent.
    fs::copy_file(PastaWin32() + "/INPOUT32.DLL", Arquivo("INPOUT32.DLL"));
    // Sets the value that reads of port 0379 give in the log. In 0x90 bits 7 and 4 are set and bit
    // 5 is clear: on a standard parallel port, not busy, selected and with paper.
    GravaTudo(Arquivo("INPOUT32.ROT"), "90");
    Executa({
        {"call Tosk_EnviaBufferFormatado \"AB\" 1 1 0 1 0", 1},
        {"call Tosk_ImprimeCodigoBarrasPDF417 2 3 4 5 \"xyz\"", 1},
        {"call MavroCupom_ConfiguraCodigoBarras 162 3 2 0 1000", 1},
        {"call Tosk_EnviaComando \"\\x1B\\0A\" 3", 1},
        {"call Tosk_VerificaOnLine", 1},
        {"call MavroCupom_VerificaFimPapel", 1},
    });
    std::string registro;
    ASSERT_TRUE(LeTudo(Arquivo("INPOUT32.REG"), registro));
    const Textos linhas = Linhas(registro);
    ASSERT_GE(linhas.size(), 4u);
    // The first byte's cycle: data to 0378, two writes to 037A that differ only in bit 0, the
    // strobe, then a status read.
    EXPECT_EQ(Textos(linhas.begin(), linhas.begin() + 4), (Textos{"O 0378 1B", "O 037A DF", "O 037A DE", "I 0379 90"}));
    std::string dados;
    for (const std::string& l : linhas)
        if (l.rfind("O 0378 ", 0) == 0) dados += static_cast<char>(std::stoi(l.substr(7), nullptr, 16));
    // The explicit length keeps the zero byte, which would otherwise end the string after 1B.
    const std::string cru("\x1B\x00\x41", 3);
    ASSERT_GE(dados.size(), cru.size());
    EXPECT_EQ(dados.substr(dados.size() - 3), cru);
    // The raw command is cut off before decoding. Arguments given as 0 to EnviaBufferFormatado
    // leave no entry, and each style turned on is turned off after the text.
    EXPECT_EQ(Decodifica(dados.substr(0, dados.size() - 3)),
              (Textos{"fonte(1)", "italico(1)", "largura_dupla(1)", "texto(AB)", "fonte(0)", "italico(0)",
                      "largura_dupla(0)", "pdf417(2,3,4,5,xyz)", "altura_barras(162)", "largura_barras(3)",
                      "posicao_legenda(2)", "fonte_legenda(0)", "pdf417_ajuste(1000)"}));
    EXPECT_EQ(linhas.back(), "I 0379 90") << "the status exports read the status register";
}

}  // namespace
}  // namespace ensaio
