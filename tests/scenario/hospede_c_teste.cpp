// What a Linux host links: libmavro.so exports the API and nothing else under
// a versioned SONAME, and the sample host in plain C (examples/venda.c),
// built against it, makes the whole sale on the simulated printer.
#include <gtest/gtest.h>

#include <regex>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/common/venda_exemplo.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/support/ambiente.h"

namespace {

// Standard output of a command line, and its exit status.
std::pair<int, std::string> Saida(const std::string& comando) {
    std::string texto;
    // The shell started by popen merges the error stream into the captured text, so a tool that is
    // absent or refuses its file leaves its message for the assertion to print. It also splits
    // words, which is why callers put paths in single quotes.
    FILE* f = popen((comando + " 2>&1").c_str(), "r");
    if (!f) return {-1, ""};
    char bloco[4096];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, f)) > 0;) texto.append(bloco, n);
    int estado = pclose(f);
    // pclose gives a wait status, not an exit code. A command ended by a signal has no code and
    // becomes -1, which can't pass for the 0 that callers expect.
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, texto};
}

// A list that can't be opened gives an empty set, which the comparison then reports as a
// difference from the library's exports.
std::set<std::string> NomesDaApi() {
    std::ifstream lista(MAVRO_FONTES "/tests/dados/exportacoes.txt");
    std::set<std::string> r;
    for (std::string l; std::getline(lista, l);)
        if (!l.empty()) r.insert(l);
    return r;
}

TEST(BibliotecaCompartilhada, ExportaSoAApiComSonameVersionado) {
    auto [codigo, simbolos] = Saida(std::string("nm -D --defined-only '") + MAVRO_SO + "'");
    ASSERT_EQ(codigo, 0) << simbolos;
    std::set<std::string> exportados;
    std::istringstream s(simbolos);
    for (std::string l; std::getline(s, l);) {
        std::istringstream c(l);
        std::string endereco, tipo, nome;
        // nm may print a versioned symbol as name@@VERSION, and the cut at the first @ leaves the
        // bare name. Without an @, find returns npos and substr keeps it whole.
        if (c >> endereco >> tipo >> nome) exportados.insert(nome.substr(0, nome.find('@')));
    }
    // Equal sets fail both ways: on an API name no longer exported and on an internal one that
    // leaks out.
    EXPECT_EQ(exportados, NomesDaApi());

    auto [c2, cabecalhos] = Saida(std::string("objdump -p -h '") + MAVRO_SO + "'");
    ASSERT_EQ(c2, 0) << cabecalhos;
    // The newline closes the match, so a longer name such as libmavro.so.1.2 would not pass.
    EXPECT_NE(cabecalhos.find("SONAME               libmavro.so.1\n"), std::string::npos) << cabecalhos;
#ifdef MAVRO_RELEASE
    EXPECT_EQ(cabecalhos.find(".debug_"), std::string::npos) << "a release build carries no debug sections";
#endif
}

// The least glibc the README gives: no symbol of a newer version.
TEST(BibliotecaCompartilhada, PedeNoMaximoAGlibc234) {
    auto [codigo, simbolos] = Saida(std::string("objdump -T '") + MAVRO_SO + "'");
    ASSERT_EQ(codigo, 0) << simbolos;
    const std::regex versao(R"(GLIBC_2\.([0-9]+))");
    int maior = 0;
    // Minor versions are compared as numbers: GLIBC_2.4 gives 4 and GLIBC_2.34 gives 34, where
    // text order would put 4 last. GLIBC_2.2.5 counts as 2.
    for (std::sregex_iterator i(simbolos.begin(), simbolos.end(), versao), fim; i != fim; ++i)
        maior = std::max(maior, std::stoi((*i)[1]));
    // Guards the limit below: if the pattern matched nothing, 0 would pass it.
    EXPECT_GT(maior, 0) << simbolos;
    EXPECT_LE(maior, 34) << "libmavro.so needs glibc 2." << maior;
}

TEST(HospedeC, VendaCompletaNaImpressoraSimulada) {
    suporte::AmbienteTeste amb;
    auto impressora = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
    impressora->AtivaCupom();
    sim::DispositivoSerial dispositivo(impressora);
    amb.LigaPorta(dispositivo, 5);
    // The host program's folder holds MAVRO.INI: the sample runs from there.
    amb.EscreveIni(suporte::AmbienteTeste::IniPadraoCenario());
    const std::string venda = amb.PastaHospedeira() + "/venda";
    std::filesystem::copy_file(MAVRO_VENDA, venda);

    auto [codigo, saida] = Saida("'" + venda + "'");
    EXPECT_EQ(codigo, 0) << saida;
    EXPECT_NE(saida.find("Mavro_SubTotal(subtotal)"), std::string::npos) << saida;
    EXPECT_NE(saida.find("-> 1  [00000000002735]   status 0 \"\""), std::string::npos) << saida;
    EXPECT_NE(saida.find("sale complete"), std::string::npos) << saida;

    std::vector<std::string> brutos;
    for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) brutos.push_back(p.bruto);
    // The doubled backslash puts the four characters \x22 in the expected packet: the quotes
    // around CAIXA 1 travel escaped, since a bare one would close the parameter.
    EXPECT_EQ(brutos, comum::PacotesVendaExemplo(2, "MARIA \\x22CAIXA 1\\x22"));
    ASSERT_TRUE(impressora->UltimoCupom().has_value());
    EXPECT_EQ(impressora->UltimoCupom()->Pago(), comum::kTotalVendaExemplo);
    EXPECT_TRUE(impressora->Erros().empty());
}

}  // namespace
