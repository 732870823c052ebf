// The generated public header as a host developer reads it: every export
// with named parameters, a description and its outputs, each text output
// with the MAVRO_TAM_ constant of its buffer taken from the table's writers,
// the version the log banner carries, and a header that old compilers take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/common/pasta_temporaria.h"
#include "tests/support/ambiente.h"

namespace {

struct Declaracao {
    std::string comentario;                    // the whole block, its " * " prefixes removed
    std::vector<std::string> descricao;        // its lines before the outputs' line
    std::map<std::string, std::string> tamanhos;  // the MAVRO_TAM_ defines just above
    std::string prototipo;
};

// Each prototype of mavro.h by export name, with the comment block and the
// defines just above it.
std::map<std::string, Declaracao> Declaracoes() {
    std::ifstream h(MAVRO_HEADER);
    std::map<std::string, Declaracao> r;
    Declaracao atual;
    bool noComentario = false, saidas = false;
    const std::regex nome(R"(MAVRO_CALL (\w+)\()"), define(R"(^#define (MAVRO_TAM_\w+) (\S+)$)");
    for (std::string l; std::getline(h, l);) {
        std::smatch m;
        if (l.rfind("/* ", 0) == 0 && l.find("*/") == std::string::npos) {
            atual = Declaracao();
            noComentario = true;
            saidas = false;
            atual.comentario = l.substr(3);
        } else if (noComentario) {
            if (l == " */") {
                noComentario = false;
                continue;
            }
            const std::string t = l.rfind(" * ", 0) == 0 ? l.substr(3) : l;
            atual.comentario += "\n" + t;
            if (t.rfind("Outputs:", 0) == 0 || t == "No output.") saidas = true;
            if (!saidas) atual.descricao.push_back(t);
        } else if (std::regex_match(l, m, define)) {
            atual.tamanhos[m[1]] = m[2];
        } else if (l.rfind("MAVRO_API ", 0) == 0 && std::regex_search(l, m, nome)) {
            atual.prototipo = l;
            r[m[1]] = atual;
            atual = Declaracao();
        }
    }
    return r;
}

std::set<std::string> NomesDaApi() {
    std::ifstream lista(MAVRO_FONTES "/tests/dados/exportacoes.txt");
    std::set<std::string> r;
    for (std::string l; std::getline(lista, l);)
        if (!l.empty()) r.insert(l);
    return r;
}

// The parameters of a prototype: type and name.
std::vector<std::pair<std::string, std::string>> Parametros(const std::string& p) {
    std::vector<std::pair<std::string, std::string>> r;
    std::string lista = p.substr(p.find('(') + 1, p.rfind(')') - p.find('(') - 1);
    if (lista == "void") return r;
    const std::regex parametro(R"(^(const char\* |char\* |int32_t\* |int32_t )([A-Za-z][A-Za-z0-9]*)$)");
    for (std::size_t i = 0; i != std::string::npos;) {
        std::size_t fim = lista.find(", ", i);
        std::string um = lista.substr(i, fim == std::string::npos ? fim : fim - i);
        std::smatch m;
        if (std::regex_match(um, m, parametro)) {
            r.push_back({m[1], m[2]});
        } else {
            r.push_back({"?", um});
        }
        i = fim == std::string::npos ? fim : fim + 2;
    }
    return r;
}

std::string Maiusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The buffer-size constant of a text output: MAVRO_TAM_, the export's name
// in capitals without "Mavro_", "_", the parameter's.
std::string ConstanteDe(const std::string& exportacao, const std::string& parametro) {
    std::string raiz = exportacao.rfind("Mavro_", 0) == 0 ? exportacao.substr(6) : exportacao;
    return "MAVRO_TAM_" + Maiusculas(raiz) + "_" + Maiusculas(parametro);
}

TEST(CabecalhoPublico, CadaExportacaoTemParametrosNomeadosEDescricao) {
    const std::map<std::string, Declaracao> d = Declaracoes();
    std::set<std::string> declaradas;
    for (const auto& [n, _] : d) declaradas.insert(n);
    EXPECT_EQ(declaradas, NomesDaApi());

    for (const auto& [n, dec] : d) {
        SCOPED_TRACE(dec.prototipo);
        // The block opens with the export's name, then says what it does.
        EXPECT_EQ(dec.comentario.substr(0, n.size()), n);
        ASSERT_GE(dec.descricao.size(), 1u) << dec.comentario;
        std::string texto;
        for (const std::string& l : dec.descricao) texto += l + " ";
        EXPECT_GE(texto.size(), 12u) << dec.comentario;
        EXPECT_NE(texto.find('.'), std::string::npos) << dec.comentario;
        std::set<std::string> nomes;
        for (const auto& [tipo, nome] : Parametros(dec.prototipo)) {
            EXPECT_NE(tipo, "?") << nome;
            EXPECT_TRUE(nomes.insert(nome).second) << "repeated name " << nome;
        }
    }
}

TEST(CabecalhoPublico, CadaSaidaDeTextoTemSuaConstanteDeTamanho) {
    const std::map<std::string, Declaracao> d = Declaracoes();
    const std::regex fixa(R"((\w+): (\d+) (digits|characters)\b)");
    int saidas = 0;
    for (const auto& [n, dec] : d) {
        SCOPED_TRACE(n);
        std::set<std::string> esperadas;
        for (const auto& [tipo, nome] : Parametros(dec.prototipo)) {
            if (tipo != "char* ") continue;
            ++saidas;
            const std::string c = ConstanteDe(n, nome);
            esperadas.insert(c);
            ASSERT_EQ(dec.tamanhos.count(c), 1u) << c << " above " << dec.prototipo;
            EXPECT_NE(dec.comentario.find(c), std::string::npos) << "the outputs' line names " << c;
            const std::string& v = dec.tamanhos.at(c);
            EXPECT_TRUE(std::regex_match(v, std::regex(R"([1-9][0-9]*|MAVRO_TAM_[A-Z]+)"))) << c << " " << v;
        }
        std::set<std::string> definidas;
        for (const auto& [c, _] : dec.tamanhos) definidas.insert(c);
        EXPECT_EQ(definidas, esperadas) << "one constant per text output, none other";
        // A fixed width of n needs n bytes and the NUL.
        std::string texto = dec.comentario;
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        for (std::sregex_iterator i(texto.begin(), texto.end(), fixa), fim; i != fim; ++i) {
            const std::string c = ConstanteDe(n, (*i)[1]);
            if (dec.tamanhos.count(c)) {
                EXPECT_EQ(dec.tamanhos.at(c), std::to_string(std::stoi((*i)[2]) + 1)) << c;
            }
        }
    }
    EXPECT_GT(saidas, 90);
}

TEST(CabecalhoPublico, ConstantesValemOQueOsEscritoresDaTabelaDao) {
    static_assert(MAVRO_TAM_MENSAGEM == 512, "the status message: 511 bytes and the NUL");
    static_assert(MAVRO_TAM_RESPOSTA == 65536, "no answer of the printer holds more than 64 KiB");
    static_assert(MAVRO_TAM_RETORNOIMPRESSORA_MENSAGEM == MAVRO_TAM_MENSAGEM, "");
    EXPECT_EQ(MAVRO_TAM_NUMEROCUPOM_NUMERO, 7);
    EXPECT_EQ(MAVRO_TAM_SUBTOTAL_SUBTOTAL, 15);
    EXPECT_EQ(MAVRO_TAM_CNPJ_IE_CNPJ, 19);
    EXPECT_EQ(MAVRO_TAM_CNPJ_IE_IE, 16);
    EXPECT_EQ(MAVRO_TAM_CGC_IE_IE, 16) << "a second name has its export's sizes";
    EXPECT_EQ(MAVRO_TAM_MAVROCUPOM_RETORNOIMPRESSORA_MENSAGEM, MAVRO_TAM_MENSAGEM);
    EXPECT_EQ(MAVRO_TAM_NUMEROSERIE_NUMERO, MAVRO_TAM_RESPOSTA);
    EXPECT_EQ(MAVRO_TAM_VERIFICAFORMASPAGAMENTO_SAIDA, 3016);
    EXPECT_EQ(MAVRO_TAM_RETORNOALIQUOTAS_SAIDA, 81);
    EXPECT_EQ(MAVRO_TAM_VERIFICATOTALIZADORESPARCIAIS_SAIDA, 446);
    EXPECT_EQ(MAVRO_TAM_VERIFICAESTADOIMPRESSORASTR_ACK, 12) << "-2147483648 and the NUL";

    const std::map<std::string, Declaracao> d = Declaracoes();
    const std::pair<const char*, const char*> casos[] = {
        {"Mavro_VendeItem",
         "MAVRO_API int32_t MAVRO_CALL Mavro_VendeItem(const char* codigo, const char* descricao, const char* "
         "aliquota, const char* tipoQuantidade, const char* quantidade, int32_t casasDecimais, const char* "
         "valorUnitario, const char* tipoDesconto, const char* desconto);"},
        {"Mavro_VendeItem", "No output."},
        {"Mavro_VendeItem", "(\"1,25\" goes out as 0,125)"},
        {"Mavro_NumeroCupom", "Outputs: numero: 6 digits, MAVRO_TAM_NUMEROCUPOM_NUMERO bytes with the NUL."},
        {"Mavro_CGC_IE", "Second name of Mavro_CNPJ_IE"},
        {"Mavro_DataHoraSoftwareBasico", "written only on success"},
        {"Mavro_RetornoImpressora", "codigo: int32; mensagem: text, at most"},
        {"Mavro_RetornoImpressora", "(a longer one is cut)"},
        {"Mavro_FlagsFiscais", "1 a coupon is open, 2 it is in totalling or payment, 4 summer time, 8 the"},
        {"Tosk_VerificaPoucoPapel", "Serial port: 2 paper near its end, 1 not"},
        {"Mavro_AbrePortaSerial", "MAVRO_API int32_t MAVRO_CALL Mavro_AbrePortaSerial(void);"},
    };
    for (const auto& [nome, trecho] : casos) {
        SCOPED_TRACE(nome);
        ASSERT_EQ(d.count(nome), 1u);
        const Declaracao& dec = d.at(nome);
        std::string texto = dec.comentario;
        std::replace(texto.begin(), texto.end(), '\n', ' ');
        EXPECT_TRUE(texto.find(trecho) != std::string::npos || dec.prototipo == trecho)
            << dec.comentario << "\n" << dec.prototipo;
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

// The header compiles alone as C89 and C++20 without a warning, and an old
// Microsoft compiler (no <stdint.h>) gets int32_t from __int32: a stand-in
// <stdint.h> that stops the compiler shows it is not included.
TEST(CabecalhoPublico, CompilaEmC89EEmCompiladorSemStdint) {
    const comum::PastaTemporaria temporaria("mavro_cabecalho_");
    const std::filesystem::path pasta = temporaria.Caminho();
    std::filesystem::create_directories(pasta / "sem_stdint");
    std::ofstream(pasta / "sem_stdint" / "stdint.h") << "#error stdint.h included\n";
    std::ofstream(pasta / "uso.c") << "#include \"mavro.h\"\nint32_t f(void) { return MAVRO_TAM_MENSAGEM; }\n";
    const std::string inc = " -I'" + std::filesystem::path(MAVRO_HEADER).parent_path().string() + "'";
    const std::string uso = " '" + (pasta / "uso.c").string() + "'";
    struct Caso {
        const char* nome;
        std::string comando;
    } casos[] = {
        {"C89", std::string(MAVRO_CC) + " -std=c89 -pedantic -Wall -Wextra -Werror -fsyntax-only" + inc + uso},
        {"C++20", std::string(MAVRO_CXX) + " -x c++ -std=c++20 -Wall -Wextra -Werror -fsyntax-only" + inc + uso},
        {"MSVC 2008", std::string(MAVRO_CC) + " -std=c89 -fsyntax-only -D_MSC_VER=1500 -D__int32=int -I'" +
                          (pasta / "sem_stdint").string() + "'" + inc + uso},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(std::system((c.comando + " 2>&1").c_str()), 0) << c.comando;
    }
}

}  // namespace
