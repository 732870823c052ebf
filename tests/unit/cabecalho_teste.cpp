// The generated public header as a host developer reads it: every export
// with named parameters and a comment of its outputs, the widths taken from
// the table's writers, and the version the log banner carries.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "mavro.h"
#include "tests/support/ambiente.h"

namespace {

// Both are lines of the header as getline leaves them, so the tests can compare them as plain
// text.
struct Declaracao {
    std::string comentario, prototipo;
};

// Each prototype of mavro.h by export name, with the line just above it.
std::map<std::string, Declaracao> Declaracoes() {
    // If the header cannot be opened the map comes back empty, and the comparison of names in the
    // first test shows it.
    std::ifstream h(MAVRO_HEADER);
    std::map<std::string, Declaracao> r;
    std::string anterior;
    const std::regex nome(R"(MAVRO_CALL (\w+)\()");
    // anterior is updated in the loop's step, after the body, so it still holds the line above
    // while l is examined. A blank line between comment and prototype would be stored as the
    // comment and fail later.
    for (std::string l; std::getline(h, l); anterior = l) {
        std::smatch m;
        // The line must begin with MAVRO_API, which skips lines that mention it further on, such
        // as its own definition.
        if (l.rfind("MAVRO_API ", 0) == 0 && std::regex_search(l, m, nome)) r[m[1]] = {anterior, l};
    }
    return r;
}

TEST(CabecalhoPublico, CadaExportacaoTemParametrosNomeadosEComentario) {
    const std::map<std::string, Declaracao> d = Declaracoes();
    std::ifstream lista(MAVRO_FONTES "/tests/dados/exportacoes.txt");
    std::set<std::string> esperadas;
    for (std::string l; std::getline(lista, l);)
        if (!l.empty()) esperadas.insert(l);
    std::set<std::string> declaradas;
    for (const auto& [n, _] : d) declaradas.insert(n);
    // The sets must match both ways, so an export added to the header has to be added to
    // exportacoes.txt too.
    EXPECT_EQ(declaradas, esperadas);

    // Accepts four types, with the star against the type, and names of ASCII letters and digits
    // starting with a letter. A parameter without a name does not match.
    const std::regex parametro(R"(^(const char\* |char\* |int32_t\* |int32_t )([A-Za-z][A-Za-z0-9]*)$)");
    for (const auto& [n, dec] : d) {
        SCOPED_TRACE(dec.prototipo);
        EXPECT_TRUE(std::regex_match(dec.comentario, std::regex(R"(^/\* .+ \*/$)"))) << dec.comentario;
        const std::string& p = dec.prototipo;
        std::string lista = p.substr(p.find('(') + 1, p.rfind(')') - p.find('(') - 1);
        if (lista == "void") continue;
        std::set<std::string> nomes;
        // Walks the list by its separators. For "int32_t a, int32_t b" the first comma is at 9, so
        // the first part is 0 to 8 and the next starts at 11. When no comma is left, npos takes
        // the rest and then ends the loop.
        for (std::size_t i = 0; i != std::string::npos;) {
            std::size_t fim = lista.find(", ", i);
            std::string um = lista.substr(i, fim == std::string::npos ? fim : fim - i);
            std::smatch m;
            ASSERT_TRUE(std::regex_match(um, m, parametro)) << um;
            EXPECT_TRUE(nomes.insert(m[2]).second) << "repeated name " << m[2];
            i = fim == std::string::npos ? fim : fim + 2;
        }
    }
}

TEST(CabecalhoPublico, LarguraDasSaidasVemDosEscritoresDaTabela) {
    const std::map<std::string, Declaracao> d = Declaracoes();
    const std::pair<const char*, const char*> casos[] = {
        {"Mavro_VendeItem",
         "MAVRO_API int32_t MAVRO_CALL Mavro_VendeItem(const char* codigo, const char* descricao, const char* "
         "aliquota, const char* tipoQuantidade, const char* quantidade, int32_t casasDecimais, const char* "
         "valorUnitario, const char* tipoDesconto, const char* desconto);"},
        {"Mavro_VendeItem", "/* no output */"},
        {"Mavro_NumeroCupom", "/* numero: 6 digits */"},
        {"Mavro_CNPJ_IE", "/* cnpj: 18 characters; ie: 15 characters */"},
        {"Mavro_CGC_IE", "/* second name of Mavro_CNPJ_IE; cnpj: 18 characters; ie: 15 characters */"},
        {"Mavro_InicioFimGTsMFD", "/* gtInicial: 18 digits; gtAtual: 18 digits */"},
        {"Mavro_DataHoraSoftwareBasico",
         "/* data: variable length, written only on success; hora: variable length, written only on success */"},
        {"Mavro_RetornoImpressora", "/* codigo: int32; mensagem: variable length */"},
        {"Mavro_VerificaEstadoImpressoraMFD", "/* second name of Mavro_VerificaEstadoImpressora; ack: int32; st1: "
                                              "int32; st2: int32 */"},
        {"Mavro_AbrePortaSerial", "MAVRO_API int32_t MAVRO_CALL Mavro_AbrePortaSerial(void);"},
    };
    for (const auto& [nome, linha] : casos) {
        SCOPED_TRACE(nome);
        // Stops here when the name is missing, since at() would throw.
        ASSERT_EQ(d.count(nome), 1u);
        const Declaracao& dec = d.at(nome);
        // A row may hold either the comment or the prototype, which is why Mavro_VendeItem appears
        // twice.
        EXPECT_TRUE(dec.comentario == linha || dec.prototipo == linha) << dec.comentario << "\n" << dec.prototipo;
    }
}

TEST(CabecalhoPublico, VersaoEAMesmaDoBannerDoLog) {
    suporte::AmbienteTeste amb;
    // The INI is in place before the library starts, and the log is read after it has finished.
    amb.EscreveIni("[Sistema]\r\nHomologar=1\r\n");
    mavro::InicializaBiblioteca();
    mavro::GravaLogVersao();
    mavro::FinalizaBiblioteca();
    const std::string log = amb.LeArquivo("LOG.DAT");
    EXPECT_NE(log.find("=>---------------[" MAVRO_VERSAO "]------------\r\n"), std::string::npos) << log;
    // The string and the four numbers must change together. to_string writes no leading zeros, so
    // a part written as 02 in MAVRO_VERSAO would not match.
    EXPECT_EQ(std::to_string(MAVRO_VERSAO_MAIOR) + "." + std::to_string(MAVRO_VERSAO_MENOR) + "." +
                  std::to_string(MAVRO_VERSAO_REVISAO) + "." + std::to_string(MAVRO_VERSAO_COMPILACAO),
              MAVRO_VERSAO);
}

}  // namespace
