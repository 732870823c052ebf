// The whole API (tests/dados/api.txt, every export the library is to have)
// against the export table (tests/dados/exportacoes.txt, held to the
// generated .def elsewhere) and the README's list of absent exports, so the
// README stays true as exports arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

std::set<std::string> Lista(const char* arquivo) {
    std::ifstream f(std::string(MAVRO_FONTES) + "/" + arquivo);
    std::set<std::string> r;
    for (std::string l; std::getline(f, l);)
        if (!l.empty()) r.insert(l);
    return r;
}

// The export names in backticks under the README's heading of absent exports.
std::set<std::string> AusentesNoReadme() {
    std::ifstream f(MAVRO_FONTES "/README.md");
    const std::regex nome(R"(`((Mavro|Tosk|MavroCupom|RFD|Sintegra|AtoCotepe)_[A-Za-z0-9_]+)`)");
    std::set<std::string> r;
    bool dentro = false;
    for (std::string l; std::getline(f, l);) {
        if (l.rfind("#", 0) == 0) {
            dentro = l == "### Exports not in the library yet";
            continue;
        }
        if (!dentro) continue;
        for (std::sregex_iterator i(l.begin(), l.end(), nome), fim; i != fim; ++i) r.insert((*i)[1]);
    }
    return r;
}

TEST(Api, ATabelaSoTemNomesDaApiEOReadmeListaOsQueFaltam) {
    const std::set<std::string> api = Lista("tests/dados/api.txt");
    const std::set<std::string> tabela = Lista("tests/dados/exportacoes.txt");
    std::set<std::string> estranhos, faltam;
    std::set_difference(tabela.begin(), tabela.end(), api.begin(), api.end(),
                        std::inserter(estranhos, estranhos.end()));
    EXPECT_TRUE(estranhos.empty()) << "in the table but not in the API: " << *estranhos.begin();
    std::set_difference(api.begin(), api.end(), tabela.begin(), tabela.end(), std::inserter(faltam, faltam.end()));
    EXPECT_EQ(AusentesNoReadme(), faltam) << "README.md, \"Exports not in the library yet\"";
}

}  // namespace
