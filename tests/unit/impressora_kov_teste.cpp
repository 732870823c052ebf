// The simulated command-language printer every later test, the benchmark and
// the demo stand on: its framing, its answers, its scripting, and both ways
// to reach it (a pseudo-terminal and the exchange files).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/troca_arquivos_kov.h"
#include "tests/support/cliente_serial.h"

namespace fs = std::filesystem;
using sim::Comportamento;
using sim::ImpressoraKOV;
using sim::PacoteKOV;
using sim::RespostaKOV;

namespace {

using Relogio = std::chrono::steady_clock;

long long MsDesde(Relogio::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - t0).count();
}

// Puts one noted fault on each line, for the message of a failed check. With no faults it is an
// empty string.
std::string Erros(const ImpressoraKOV& imp) {
    std::string s;
    for (const auto& e : imp.Erros()) s += "\n  " + e;
    return s;
}

// The answers to what arrives as one read of the device.
std::vector<std::string> Entrega(ImpressoraKOV& imp, std::string& pendente, const std::string& bytes) {
    // The string plays the part of the receive buffer: the printer takes the framed packets out of
    // it and leaves an unfinished one for the next read. A test that splits a packet must
    // therefore pass the same string each time.
    pendente += bytes;
    sim::Saida saida;
    imp.Recebe(pendente, saida);
    std::vector<std::string> r;
    // Only the bytes are kept; the behaviour attached to an answer, such as a delay, has no effect
    // here because no device sends it.
    for (const auto& x : saida.Respostas()) r.push_back(x.bytes);
    return r;
}

// One packet that must get exactly one answer.
std::string Pergunta(ImpressoraKOV& imp, int n, const std::string& comando,
                     const std::string& parametros) {
    // The buffer is new for each question and must be empty afterwards, so one packet can't lean
    // on what another left behind. Without an answer the result is an empty string, which fails
    // the caller's comparison instead of reading past the vector.
    std::string pendente;
    const auto r = Entrega(imp, pendente, PacoteKOV(n, comando, parametros));
    EXPECT_EQ(r.size(), 1u) << comando << " " << parametros;
    EXPECT_EQ(pendente, "");
    return r.empty() ? std::string() : r[0];
}

// ---------------------------------------------------------------- texts

TEST(ImpressoraKOV, TextosDoProtocoloEValoresDosParametros) {
    // The last field counts the bytes after "{" up to and including the last ";": "12;" is 3,
    // "LeInteiro;" is 10 and the parameters with their ";" are 18, which makes 31. Answers follow
    // the same rule, so "7;0;;" gives 5.
    EXPECT_EQ(PacoteKOV(12, "LeInteiro", "NomeInteiro=\"COO\""), "{12;LeInteiro;NomeInteiro=\"COO\";31}");
    EXPECT_EQ(PacoteKOV(7, "LeData", ""), "{7;LeData;;10}");
    EXPECT_EQ(RespostaKOV("7", "0", ""), "{7;0;;5}");
    EXPECT_EQ(sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada").dados,
              "NomeErro=\"ErroCMD\" Circunstancia=\"Aliquota nao programada\"");

    // Amounts are whole cents. -5 needs its sign written apart, since its integer part is zero,
    // and the smallest 64-bit value has no positive counterpart, so simply negating it would
    // overflow.
    const std::pair<std::int64_t, const char*> moedas[] = {
        {123456, "1234,56"}, {5, "0,05"}, {0, "0,00"}, {-5, "-0,05"}, {-100, "-1,00"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758,08"},
    };
    for (const auto& m : moedas) EXPECT_EQ(sim::MoedaKOV(m.first), m.second) << m.first;

    // The value comes back without its quotes, but dates and times keep their "#". Names match in
    // any letter case and only as whole names, so XNome is not Nome. The optional keeps "Vazio=",
    // which has an empty value, apart from a name that has none.
    struct Caso {
        std::string parametros, nome;
        std::optional<std::string> valor;
    } casos[] = {
        {"NomeInteiro=\"COO\"", "NomeInteiro", "COO"},
        {"Texto=\"a b  c\" Avanco=210", "Avanco", "210"},
        {"Texto=\"a b  c\" Avanco=210", "Texto", "a b  c"},
        {"Data=#15/01/2010# Hora=#10:02:30#", "Hora", "#10:02:30#"},
        {"Descricao=\"x\\x22y\" Q=1", "Descricao", "x\\x22y"},  // escapes stay as sent
        // A quote inside a text ends it only before the end or the next Name=.
        {"Texto=\"diz \"oi\" e sai\" Fim=true", "Texto", "diz \"oi\" e sai"},
        {"Texto=\"diz \"oi\" e sai\" Fim=true", "Fim", "true"},
        {"Texto=\"Nome=9 \" Nome=3", "Nome", "3"},  // not the name inside the text
        {"XNome=1 Nome=2", "Nome", "2"},
        {"nomeinteiro=\"COO\"", "NomeInteiro", "COO"},
        {"Preco=1,50  Quantidade=2,000", "Quantidade", "2,000"},
        {"Vazio= Outro=1", "Vazio", ""},
        {"Aberto=\"sem fim", "Aberto", "sem fim"},
        {"solto Nome=1", "solto", std::nullopt},
        {"=x Nome=1", "", std::nullopt},
        {"", "Nome", std::nullopt},
        {"Nome", "Nome", std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sim::ParametroKOV(c.parametros, c.nome), c.valor) << c.parametros << " / " << c.nome;

    // Reading a parameter leaves its escapes alone, and this second step decodes them: \x22
    // becomes a quote and \n a line feed. The cut \x4 and the unknown \q stay as they are.
    EXPECT_EQ(sim::TextoKOV("a\\x22b\\nc\\x4\\q"), "a\"b\nc\\x4\\q");
}

// ---------------------------------------------------------------- framing

std::string TextoComFalsoFimNa255() {
    // Inside the text, ";12}" with its "}" as the 255th character of the
    // packet: the end of the library's first write looks like a packet end.
    const std::string inicio = "{13;ImprimeTexto;TextoLivre=\"";
    // The start takes 29 characters, so 222 'y' fill the packet up to index 250, and ";12}" takes
    // indexes 251 to 254. The 12 doesn't match the 251 bytes it would have to count, and that is
    // what tells it from a real end.
    std::string texto = std::string(251 - inicio.size(), 'y') + ";12}" + std::string(20, 'z');
    return PacoteKOV(13, "ImprimeTexto", "TextoLivre=\"" + texto + "\"");
}

// Each case feeds one or more reads through the same buffer and checks the packets, the answers,
// the faults and the bytes left over. A "}" alone is not enough to end a packet, since texts may
// hold one.
TEST(ImpressoraKOV, EnquadraPeloTamanhoENaoPeloPrimeiroFecho) {
    const std::string data = PacoteKOV(7, "LeData", "NomeData=\"Data\"");
    const std::string respData = RespostaKOV("7", "0", "ValorData=#15/01/2010#");
    // The text holds ";3}" and ";5}", both shaped like the end of a packet but with a count that
    // doesn't fit.
    const std::string chave = PacoteKOV(5, "ImprimeTexto", "TextoLivre=\"a}b;3}c;5}\"");
    const std::string longo = PacoteKOV(9, "ImprimeTexto", "TextoLivre=\"" + std::string(300, 'x') + "}\"");
    const std::string falso = TextoComFalsoFimNa255();
    // Confirms that the helper put the false end exactly at the limit of 255; if the packet's
    // start changed length, the case below would no longer test that limit.
    ASSERT_EQ(falso.substr(251, 4), ";12}");
    const std::string erroTamanho =
        RespostaKOV("7", "9000", "NomeErro=\"ErroProtocolo\" Circunstancia=\"Tamanho do pacote invalido\"");

    struct Caso {
        const char* nome;
        std::vector<std::string> leituras;
        std::vector<std::size_t> pacotesApos;  // packets framed after each read
        std::vector<std::string> respostas;
        // Bytes dropped before a packet count as one fault, however many they are. A wrong count,
        // a missing field and a number out of range are faults as well, although those packets
        // still get an answer.
        std::size_t erros;
        std::string sobra;  // what stays for the next read
        // False only for "{7;LeData;;11}", whose bytes count 10. "{7;LeData;9}" has the right
        // count but one field too few, so it is refused for its form and the flag stays true.
        bool tamanhoCerto = true;
    };
    const Caso casos[] = {
        {"fecho dentro do texto", {chave}, {1}, {RespostaKOV("5", "0", "")}, 0, ""},
        {"mais de 255 em duas escritas", {longo.substr(0, 255), longo.substr(255)}, {0, 1},
         {RespostaKOV("9", "0", "")}, 0, ""},
        {"a 255a parece um fim", {falso.substr(0, 255), falso.substr(255)}, {0, 1},
         {RespostaKOV("13", "0", "")}, 0, ""},
        {"dois numa leitura, metade de um terceiro",
         {chave + data + "{8;LeHo"}, {2}, {RespostaKOV("5", "0", ""), respData}, 0, "{8;LeHo"},
        {"em bytes soltos", {data.substr(0, 10), data.substr(10, data.size() - 12), data.substr(data.size() - 2)},
         {0, 0, 1}, {respData}, 0, ""},
        {"lixo antes", {"\x06\x15xx" + data}, {1}, {respData}, 1, ""},
        {"lixo com chaves antes", {"{zz}{" + data}, {1}, {respData}, 1, ""},
        {"so lixo", {"abc;3}"}, {0}, {}, 1, ""},
        {"tamanho errado", {"{7;LeData;;11}"}, {1}, {erroTamanho}, 1, "", false},
        {"pacote mal formado", {"{7;LeData;9}"}, {1},
         {RespostaKOV("7", "9000", "NomeErro=\"ErroProtocolo\" Circunstancia=\"Pacote mal formado\"")}, 1, ""},
        // Answered, but a number the library never sends is its fault.
        {"NumPkt fora da faixa", {"{0;LeData;;10}", "{256;LeData;;12}"}, {1, 2},
         {RespostaKOV("0", "8000", "NomeErro=\"ErroCMD\" Circunstancia=\"Parametro ausente ou invalido: NomeData\""),
          RespostaKOV("256", "8000", "NomeErro=\"ErroCMD\" Circunstancia=\"Parametro ausente ou invalido: NomeData\"")},
         2, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new printer for each case, because packets and faults add up over its life.
        ImpressoraKOV imp;
        std::string pendente;
        std::vector<std::string> respostas;
        ASSERT_EQ(c.leituras.size(), c.pacotesApos.size());
        for (std::size_t i = 0; i < c.leituras.size(); ++i) {
            for (auto& r : Entrega(imp, pendente, c.leituras[i])) respostas.push_back(r);
            // Checked after each read and not just at the end, so an answer given too early, on
            // the first half of a packet, is caught.
            EXPECT_EQ(imp.NumeroPacotes(), c.pacotesApos[i]) << "leitura " << i;
        }
        EXPECT_EQ(respostas, c.respostas);
        EXPECT_EQ(imp.Erros().size(), c.erros) << Erros(imp);
        EXPECT_EQ(pendente, c.sobra);
        const auto pacotes = imp.Pacotes();
        // Each framed packet got one answer, so the record and the list of answers must match one
        // to one.
        ASSERT_EQ(pacotes.size(), c.respostas.size());
        for (std::size_t i = 0; i < pacotes.size(); ++i) {
            EXPECT_EQ(pacotes[i].resposta, c.respostas[i]);
            EXPECT_EQ(pacotes[i].tamanhoCerto, c.tamanhoCerto);
        }
    }

    // The fields of what was taken.
    ImpressoraKOV imp;
    std::string pendente;
    // Three packets arrive in one read behind a stray byte. The byte must not become part of the
    // first packet's raw text, and the third packet, with 11 declared for 10 bytes, is still split
    // into its fields.
    Entrega(imp, pendente, "\x06" + chave + "{12;LeInteiro;NomeInteiro=\"COO\";31}{7;LeData;;11}");
    const auto p = imp.Pacotes();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].bruto, chave);
    EXPECT_EQ(p[0].numPkt, "5");
    EXPECT_EQ(p[0].comando, "ImprimeTexto");
    EXPECT_EQ(p[0].parametros, "TextoLivre=\"a}b;3}c;5}\"");
    EXPECT_EQ(p[0].Parametro("TextoLivre"), "a}b;3}c;5}");
    EXPECT_EQ(p[1].numPkt, "12");
    EXPECT_EQ(p[1].comando, "LeInteiro");
    EXPECT_EQ(p[1].Parametro("NomeInteiro"), "COO");
    EXPECT_TRUE(p[1].tamanhoCerto);
    EXPECT_EQ(p[2].comando, "LeData");
    EXPECT_EQ(p[2].parametros, "");
    EXPECT_FALSE(p[2].tamanhoCerto);
    // The packets and the faults are separate lists, each with its own clearing call.
    imp.LimpaPacotes();
    imp.LimpaErros();
    EXPECT_TRUE(imp.Pacotes().empty());
    EXPECT_TRUE(imp.Erros().empty());
}

// ---------------------------------------------------------------- answers

TEST(ImpressoraKOV, RespondeCadaLeituraNaFormaQueABibliotecaDecodifica) {
    ImpressoraKOV imp;
    imp.DefineInteiro("COO", 1234);
    // An indicator is answered with two digits, so 11 stays 11 and 0 becomes 00.
    imp.DefineIndicador("HorarioVerao", 11);
    imp.DefineIndicador("Intervencao", 0);
    // Stored in cents and answered with four decimals: 123456 becomes 1234,5600 and -250 becomes
    // -2,5000.
    imp.DefineMoeda("GT", 123456);
    imp.DefineMoeda("TotalDiaDescontos", -250);
    imp.DefineTexto("Modelo", "MAVRO KOV");
    imp.DefineData("DataReducao[1]", {3, 2, 2011});
    // The rate is in hundredths of a percent, so 1800 is 18,00. The flag says whether it is ICMS,
    // and the answer gives that as Y or N.
    imp.DefineAliquota(0, sim::AliquotaKOV{1800, true});
    imp.DefineAliquota(1, sim::AliquotaKOV{500, false});
    // Without a third value, CodMeioPagamento in the answer repeats the programmed code, here 3.
    // The entry below has its own, so -2 is answered with 1.
    imp.DefineMeioPagamento(3, sim::MeioPagamentoKOV{"CARTAO", true, std::nullopt});
    imp.DefineMeioPagamento(-2, sim::MeioPagamentoKOV{"Dinheiro", false, 1});
    imp.DefineNaoFiscal(3, std::string("SUPRIMENTO"));
    imp.DefineGerencial(0, std::string("RELATORIO"));
    imp.DefineDepartamento(0, std::string("BEBIDAS"));
    // Two pieces of the print image. The first holds a brace and a quote, so both the framing and
    // the quoting of the answer are put to the test.
    imp.DefineImpressao({"ab}\"c", "d"});

    // These two build the expected status and data, so that the table shows only what differs from
    // row to row.
    auto erro = [](int n, const std::string& circ) {
        return std::pair<std::string, std::string>(std::to_string(n), sim::DadosErroKOV("ErroCMD", circ));
    };
    auto ok = [](const std::string& dados) { return std::pair<std::string, std::string>("0", dados); };
    const auto cartao = ok(
        "CodMeioPagamento=3 CodMeioPagamentoProgram=3 NomeMeioPagamento=\"CARTAO\" PermiteVinculado=S");
    // The rows share one printer, and the order matters for LeImpressao: each reading takes one
    // piece, and after the last piece the answer is an empty text. Registers are kept by kind, so
    // COO exists for LeInteiro but not for LeMoeda. A word with no rule of its own is answered
    // with success.
    struct Caso {
        std::string comando, parametros;
        std::pair<std::string, std::string> esperado;  // status, data
    } casos[] = {
        {"LeInteiro", "NomeInteiro=\"COO\"", ok("ValorInteiro=1234")},
        {"LeInteiro", "NomeInteiro=\"coo\"", ok("ValorInteiro=1234")},
        {"leinteiro", "NomeInteiro=\"COO\"", ok("ValorInteiro=1234")},
        {"LeData", "NomeData=\"Data\"", ok("ValorData=#15/01/2010#")},
        {"LeData", "NomeData=\"DataReducao[1]\"", ok("ValorData=#03/02/2011#")},
        {"LeHora", "NomeHora=\"Hora\"", ok("ValorHora=#10:02:30#")},
        {"LeIndicador", "NomeIndicador=\"HorarioVerao\"", ok("ValorNumericoIndicador=11")},
        {"LeIndicador", "NomeIndicador=\"Intervencao\"", ok("ValorNumericoIndicador=00")},
        {"LeMoeda", "NomeDadoMonetario=\"GT\"", ok("ValorMoeda=1234,5600")},
        {"LeMoeda", "NomeDadoMonetario=\"TotalDiaDescontos\"", ok("ValorMoeda=-2,5000")},
        {"LeTexto", "NomeTexto=\"Modelo\"", ok("ValorTexto=\"MAVRO KOV\"")},
        {"LeAliquota", "CodAliquotaProgramavel=0",
         ok("AliquotaICMS=Y CodAliquotaProgramavel=0 PercentualAliquota=18,00")},
        {"LeAliquota", "CodAliquotaProgramavel=1",
         ok("AliquotaICMS=N CodAliquotaProgramavel=1 PercentualAliquota=5,00")},
        {"LeAliquota", "CodAliquotaProgramavel=2", erro(8005, "Aliquota nao programada")},
        {"LeMeioPagamento", "CodMeioPagamentoProgram=3", cartao},
        {"LeMeioPagamento", "NomeMeioPagamento=\"Cartao\"", cartao},
        {"LeMeioPagamento", "CodMeioPagamentoProgram=-2",
         ok("CodMeioPagamento=1 CodMeioPagamentoProgram=-2 NomeMeioPagamento=\"Dinheiro\" "
            "PermiteVinculado=N")},
        {"LeMeioPagamento", "CodMeioPagamentoProgram=4", erro(8014, "Meio de pagamento nao programado")},
        {"LeMeioPagamento", "NomeMeioPagamento=\"CHEQUE\"", erro(8014, "Meio de pagamento nao programado")},
        {"LeNaoFiscal", "CodNaoFiscal=3", ok("CodNaoFiscal=3 NomeNaoFiscal=\"SUPRIMENTO\"")},
        {"LeNaoFiscal", "NomeNaoFiscal=\"SUPRIMENTO\"", ok("CodNaoFiscal=3 NomeNaoFiscal=\"SUPRIMENTO\"")},
        {"LeNaoFiscal", "CodNaoFiscal=4", erro(8005, "Totalizador nao programado")},
        {"LeGerencial", "CodGerencial=0", ok("CodGerencial=0 NomeGerencial=\"RELATORIO\"")},
        {"LeGerencial", "CodGerencial=1", erro(8018, "Relatorio gerencial nao definido")},
        {"LeDepartamento", "CodDepartamento=0", ok("CodDepartamento=0 NomeDepartamento=\"BEBIDAS\"")},
        {"LeDepartamento", "CodDepartamento=x", erro(8031, "Departamento nao programado")},
        // The print image piece by piece, then empty pieces.
        {"LeImpressao", "", ok("TextoImpressao=\"ab}\"c\"")},
        {"LeImpressao", "", ok("TextoImpressao=\"d\"")},
        {"LeImpressao", "", ok("TextoImpressao=\"\"")},
        {"LeImpressao", "", ok("TextoImpressao=\"\"")},
        {"LeInteiro", "NomeInteiro=\"Nada\"", erro(8000, "Registrador inexistente: Nada")},
        {"LeMoeda", "NomeDadoMonetario=\"COO\"", erro(8000, "Registrador inexistente: COO")},
        {"LeInteiro", "", erro(8000, "Parametro ausente ou invalido: NomeInteiro")},
        {"LeGerencial", "", erro(8000, "Parametro ausente ou invalido: CodGerencial")},
        {"AbreGaveta", "", ok("")},
        {"QualquerCoisa", "A=1", ok("")},
    };
    int n = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.comando + " " + c.parametros);
        // The number changes with each row, so an answer that repeated an earlier number would not
        // match.
        const std::string num = std::to_string(++n);
        EXPECT_EQ(Pergunta(imp, n, c.comando, c.parametros),
                  RespostaKOV(num, c.esperado.first, c.esperado.second));
        // A failure carries at least two quoted values, or the library's
        // message would be " - ".
        if (c.esperado.first != "0") {
            // Four quotes are two quoted values, the name of the error and its circumstance.
            EXPECT_GE(std::count(c.esperado.second.begin(), c.esperado.second.end(), '"'), 4);
        }
    }
    EXPECT_TRUE(imp.Erros().empty()) << Erros(imp);

    // The typical printer answers every register of the library's table.
    ImpressoraKOV tipica(sim::RegistrosKOV::Tipicos());
    const std::pair<const char*, std::vector<const char*>> tabela[] = {
        {"LeTexto", {"NumeroSerieECF", "VersaoSW", "Marca", "Modelo", "TipoECF", "CNPJ", "IE", "IM",
                     "NumeroSerieMFD", "SimboloMoeda"}},
        {"LeMoeda", {"GT", "TotalDiaCancelamentosICMS", "TotalDiaDescontos", "TotalDocLiquido"}},
        {"LeInteiro", {"COO", "GNF", "CFC", "CRZ", "CRO", "ContadorDocUltimoItemVendido", "ECF", "Loja",
                       "TempoOperacional", "TempoEmitindoDocFiscal", "CDC", "NFC", "GRG", "CCF", "CFD",
                       "NCN", "ContadorProprietarios", "CRZRestantes", "MFDLivre",
                       "PercentualMFDUtilizada", "AliquotaDisponivel", "Arredondamento"}},
        {"LeIndicador", {"HorarioVerao"}},
    };
    // Gives the name of the parameter that carries the register's name for each reading word.
    const std::map<std::string, std::string> chave = {{"LeTexto", "NomeTexto"},
                                                      {"LeMoeda", "NomeDadoMonetario"},
                                                      {"LeInteiro", "NomeInteiro"},
                                                      {"LeIndicador", "NomeIndicador"}};
    std::size_t registros = 0;
    for (const auto& t : tabela) {
        for (const char* nome : t.second) {
            const std::string r =
                Pergunta(tipica, 2, t.first, chave.at(t.first) + "=\"" + std::string(nome) + "\"");
            // Matching the start is enough: number 2, status 0 and a value of some kind.
            EXPECT_EQ(r.rfind("{2;0;Valor", 0), 0u) << t.first << " " << nome << ": " << r;
            ++registros;
        }
    }
    // 10 texts, 4 amounts, 22 integers and 1 indicator. The total guards against a row lost from
    // the table by mistake.
    EXPECT_EQ(registros, 37u);
    EXPECT_EQ(Pergunta(tipica, 3, "LeTexto", "NomeTexto=\"Modelo\""),
              RespostaKOV("3", "0", "ValorTexto=\"MAVRO KOV\""));
}

TEST(ImpressoraKOV, EscritasETratadoresMudamORegistro) {
    ImpressoraKOV imp;
    imp.DefineInteiro("COO", 10);
    // The register is checked twice, directly and through a reading packet, so both ways must see
    // the same store.
    EXPECT_EQ(Pergunta(imp, 2, "EscreveInteiro", "NomeInteiro=\"COO\" ValorInteiro=77"), "{2;0;;5}");
    EXPECT_EQ(imp.Inteiro("COO"), 77);
    EXPECT_EQ(Pergunta(imp, 3, "LeInteiro", "NomeInteiro=\"COO\""),
              RespostaKOV("3", "0", "ValorInteiro=77"));
    // Writing a name that isn't there creates it, and the lookup below finds it in another letter
    // case.
    EXPECT_EQ(Pergunta(imp, 4, "EscreveInteiro", "NomeInteiro=\"Novo\" ValorInteiro=-3"), "{4;0;;5}");
    EXPECT_EQ(imp.Inteiro("NOVO"), -3);
    // A bad value changes nothing.
    EXPECT_EQ(Pergunta(imp, 5, "EscreveInteiro", "NomeInteiro=\"COO\" ValorInteiro=7a"),
              RespostaKOV("5", "8000", sim::DadosErroKOV("ErroCMD", "Parametro ausente ou invalido: ValorInteiro")));
    EXPECT_EQ(imp.Inteiro("COO"), 77);

    // The quotes inside the value are sent unescaped. They must come back the same, both from the
    // store and in the answer to a reading.
    EXPECT_EQ(Pergunta(imp, 6, "EscreveTexto", "NomeTexto=\"Cliche\" ValorTexto=\"LOJA \"X\" LTDA\""),
              "{6;0;;5}");
    EXPECT_EQ(imp.Texto("Cliche"), "LOJA \"X\" LTDA");
    EXPECT_EQ(Pergunta(imp, 7, "LeTexto", "NomeTexto=\"Cliche\""),
              RespostaKOV("7", "0", "ValorTexto=\"LOJA \"X\" LTDA\""));
    // An empty text is a stored value; the register exists and holds "".
    EXPECT_EQ(Pergunta(imp, 8, "EscreveTexto", "NomeTexto=\"Vazio\" ValorTexto=\"\""), "{8;0;;5}");
    EXPECT_EQ(imp.Texto("Vazio"), "");

    // A handler owns its word, readings included, until it is removed.
    imp.DefineTratador("VendeItem", [&imp](const sim::PacoteRecebidoKOV& p, sim::RegistrosKOV& r) {
        // The parameter is optional, so the comparison also refuses a sale that names no rate at
        // all.
        if (p.Parametro("Aliquota") != std::optional<std::string>("18,00"))
            return sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada");
        // The handler receives the printer's own registers, not a copy. COO goes from 77 to 78,
        // and the answer built just after already reads 78 through the printer.
        r.DefineInteiro("COO", r.Inteiro("COO").value_or(0) + 1);
        // The printer's own calls are allowed from a handler.
        return sim::OkKOV("COO=" + std::to_string(*imp.Inteiro("COO")));
    });
    imp.DefineTratador("LeInteiro", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) {
        return sim::OkKOV("ValorInteiro=5");
    });
    // Stands for a handler that fails: the printer must still answer, or the till would wait in
    // vain.
    imp.DefineTratador("Falha", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) -> sim::ResultadoKOV {
        throw std::runtime_error("de proposito");
    });
    EXPECT_EQ(Pergunta(imp, 9, "VendeItem", "Aliquota=18,00"), RespostaKOV("9", "0", "COO=78"));
    // The word in small letters reaches the same handler. Its refusal comes before the count, so
    // COO stays at 78.
    EXPECT_EQ(Pergunta(imp, 10, "vendeitem", "Aliquota=7,00"),
              RespostaKOV("10", "8005", sim::DadosErroKOV("ErroCMD", "Aliquota nao programada")));
    EXPECT_EQ(imp.Inteiro("COO"), 78);
    // The handler's 5 is answered although the register holds 78.
    EXPECT_EQ(Pergunta(imp, 11, "LeInteiro", "NomeInteiro=\"COO\""), RespostaKOV("11", "0", "ValorInteiro=5"));
    EXPECT_TRUE(imp.Erros().empty()) << Erros(imp);
    // The exception becomes an ordinary 8000 answer, and its text goes to the list of faults,
    // where a test can see it.
    EXPECT_EQ(Pergunta(imp, 12, "Falha", ""),
              RespostaKOV("12", "8000", sim::DadosErroKOV("ErroCMD", "Falha do simulador")));
    ASSERT_EQ(imp.Erros().size(), 1u);
    EXPECT_NE(imp.Erros()[0].find("de proposito"), std::string::npos);
    // A null handler removes the one set before, again in any letter case, and the built-in
    // reading returns.
    imp.DefineTratador("LEINTEIRO", nullptr);
    EXPECT_EQ(Pergunta(imp, 13, "LeInteiro", "NomeInteiro=\"COO\""), RespostaKOV("13", "0", "ValorInteiro=78"));

    sim::RegistrosKOV copia = imp.Registros();
    copia.DefineInteiro("COO", 1);
    EXPECT_EQ(imp.Inteiro("COO"), 78);  // a copy, not the store
    // This gives access to the real store, unlike the copy above, so the removal shows in the next
    // lookup.
    imp.ComRegistros([](sim::RegistrosKOV& r) { r.Remove("coo"); });
    EXPECT_EQ(imp.Inteiro("COO"), std::nullopt);
}

// ---------------------------------------------------------------- scripting

TEST(ImpressoraKOV, RoteiroRespondeEmOrdemEAnotaODesvio) {
    // A step can name the word with its parameters, the word alone, or the whole packet with its
    // number. Steps are used up in order, and a packet that doesn't fit the waiting step leaves it
    // where it is.
    ImpressoraKOV imp;
    imp.DefineInteiro("COO", 1);
    const std::string gaveta = PacoteKOV(4, "AbreGaveta", "");
    imp.Roteiro({
        {"LeInteiro NomeInteiro=\"COO\"", sim::OkKOV("ValorInteiro=5")},
        {"VendeItem", sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada")},
        {gaveta, sim::BrutaKOV("{4;0;;5}lixo"), Comportamento::Atraso(7)},
        {"LeData", sim::NormalKOV()},
    });
    // Adds a step with no expected text at the end of the script, so it answers whatever comes
    // fifth, here "Qualquer".
    imp.Forca(sim::OkKOV("X=1"));
    EXPECT_EQ(imp.PassosRestantes(), 5u);

    EXPECT_EQ(Pergunta(imp, 2, "LeInteiro", "NomeInteiro=\"COO\""), RespostaKOV("2", "0", "ValorInteiro=5"));
    EXPECT_EQ(Pergunta(imp, 3, "VendeItem", "Codigo=\"1\""),
              RespostaKOV("3", "8005", sim::DadosErroKOV("ErroCMD", "Aliquota nao programada")));
    // Off the script: answered as usual, noted, and the step still waits.
    EXPECT_EQ(Pergunta(imp, 9, "AbreGaveta", ""), "{9;0;;5}");
    EXPECT_EQ(imp.PassosRestantes(), 3u);
    ASSERT_EQ(imp.Erros().size(), 1u);
    EXPECT_NE(imp.Erros()[0].find(gaveta), std::string::npos) << imp.Erros()[0];
    // A raw answer goes out exactly as written, with the extra bytes after its end.
    EXPECT_EQ(Pergunta(imp, 4, "AbreGaveta", ""), "{4;0;;5}lixo");
    EXPECT_EQ(Pergunta(imp, 5, "LeData", "NomeData=\"Data\""), RespostaKOV("5", "0", "ValorData=#15/01/2010#"));
    EXPECT_EQ(Pergunta(imp, 6, "Qualquer", ""), RespostaKOV("6", "0", "X=1"));
    EXPECT_EQ(imp.PassosRestantes(), 0u);
    // With the script used up, the printer answers from its registers again: COO is 1, not the 5
    // of the first step.
    EXPECT_EQ(Pergunta(imp, 7, "LeInteiro", "NomeInteiro=\"COO\""), RespostaKOV("7", "0", "ValorInteiro=1"));

    const auto p = imp.Pacotes();
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[3].resposta, "{4;0;;5}lixo");
    // The third step is at index 3 because the packet off the script is recorded too, at index 2.
    // Only this step had a behaviour of its own, so the first packet shows none.
    ASSERT_TRUE(p[3].comportamento);
    EXPECT_EQ(p[3].comportamento->atrasoMs, 7);
    EXPECT_FALSE(p[0].comportamento);

    // A whole exchange stated as a table, with the default behaviour.
    imp.DefineComportamento(Comportamento::EmPedacos(2, 0));
    imp.Roteiro({{"EncerraDocumento", sim::OkKOV()}});
    std::string pendente;
    sim::Saida saida;
    pendente = PacoteKOV(8, "EncerraDocumento", "");
    imp.Recebe(pendente, saida);
    ASSERT_EQ(saida.Respostas().size(), 1u);
    ASSERT_TRUE(saida.Respostas()[0].comportamento);
    EXPECT_EQ(saida.Respostas()[0].comportamento->tamanhoPedaco, 2u);
    // The script is cleared once when already empty and once with a step waiting. The dropped step
    // is not noted as a fault, so the count of one is still that of the packet off the script.
    imp.LimpaRoteiro();
    imp.Roteiro({{"X", sim::OkKOV()}});
    imp.LimpaRoteiro();
    EXPECT_EQ(imp.PassosRestantes(), 0u);
    EXPECT_EQ(imp.Erros().size(), 1u) << Erros(imp);
}

// ---------------------------------------------------------------- over the pty

TEST(ImpressoraKOV, PelaPortaSerialEnquadraAsDuasEscritasDaBiblioteca) {
    // The device and the test share the printer, so the test can look at its packets while the
    // device is serving it.
    auto imp = std::make_shared<ImpressoraKOV>();
    imp->DefineTexto("Cliche", "ok");
    sim::DispositivoSerial d(imp);
    suporte::ClienteSerial c(d.CaminhoEscravo());
    ASSERT_TRUE(c.Aberto());
    // Waits until the device has seen the port opened before anything is written.
    ASSERT_TRUE(d.AguardaAberturas(1));

    const std::string falso = TextoComFalsoFimNa255();
    // One stray byte and 255 bytes of the packet make the 256 awaited next. Waiting for them
    // before the second write keeps the two from arriving as a single read.
    ASSERT_TRUE(c.Escreve("\x15" + falso.substr(0, 255)));
    ASSERT_TRUE(d.AguardaRecebido(256));
    // 50 ms without an answer show that the false end was not taken as a packet.
    EXPECT_EQ(c.Le(1, 50).bytes, "");  // the first write alone is no packet
    // The rest completes the packet, and one answer comes back.
    ASSERT_TRUE(c.Escreve(falso.substr(255)));
    const std::string r1 = RespostaKOV("13", "0", "");
    EXPECT_EQ(c.Le(r1.size(), 3000).bytes, r1);

    const std::string pedido = PacoteKOV(14, "LeTexto", "NomeTexto=\"Cliche\"");
    const std::string r2 = RespostaKOV("14", "0", "ValorTexto=\"ok\"");
    ASSERT_TRUE(c.Escreve(pedido));
    EXPECT_EQ(c.Le(r2.size(), 3000).bytes, r2);

    ASSERT_TRUE(imp->AguardaPacotes(2));
    const auto p = imp->Pacotes();
    EXPECT_EQ(p[0].bruto, falso);
    EXPECT_EQ(p[1].bruto, pedido);
    ASSERT_EQ(imp->Erros().size(), 1u);  // the byte before the first "{"
    EXPECT_NE(imp->Erros()[0].find("\\x15"), std::string::npos) << imp->Erros()[0];
}

TEST(ImpressoraKOV, PelaPortaSerialComportaSeMalPorPassoOuPorPadrao) {
    const std::string pedido = PacoteKOV(7, "LeData", "NomeData=\"Data\"");
    const std::string resposta = RespostaKOV("7", "0", "ValorData=#15/01/2010#");
    // esperado is what reaches the port, which may differ from the answer the printer built.
    // minimoMs and minimoLeituras are lower bounds only, since a busy machine can be slower, and
    // fim says whether the port is closed by the other side.
    struct Caso {
        const char* nome;
        Comportamento c;
        std::string esperado;
        long long minimoMs;
        int minimoLeituras;
        bool fim;
    };
    // The answer has 31 bytes. In pieces of 8 that makes four, with three pauses of 20 ms between
    // them, hence at least 60 ms.
    const Caso casos[] = {
        {"pedacos", Comportamento::EmPedacos(8, 20), resposta, 60, 2, false},
        {"atraso", Comportamento::Atraso(80), resposta, 80, 1, false},
        {"sobra", Comportamento::ComSobra("\x06"), resposta + "\x06", 0, 1, false},
        {"lixo", Comportamento::Lixo("{7;0;"), "{7;0;", 0, 1, false},
        {"silencio", Comportamento::Silencio(), "", 0, 0, false},
        {"desliga", Comportamento::DesligaApos(4), resposta.substr(0, 4), 0, 1, true},
    };
    for (const auto& caso : casos) {
        // Each behaviour is tried twice, first on one forced step and then as the printer's
        // default; both must look the same at the port.
        for (const bool noPasso : {true, false}) {
            SCOPED_TRACE(std::string(caso.nome) + (noPasso ? " no passo" : " por padrao"));
            auto imp = std::make_shared<ImpressoraKOV>();
            if (noPasso)
                imp->Forca(sim::NormalKOV(), caso.c);
            else
                imp->DefineComportamento(caso.c);
            sim::DispositivoSerial d(imp);
            suporte::ClienteSerial cli(d.CaminhoEscravo());
            ASSERT_TRUE(cli.Aberto());
            // The clock starts before the request is written, so the whole delay falls inside the
            // time measured.
            const auto t0 = Relogio::now();
            ASSERT_TRUE(cli.Escreve(pedido));
            // After a disconnection the read asks for more than will come and stops at the end of
            // the port. For silence it waits only 100 ms, and otherwise it asks for the exact
            // number of bytes.
            const auto l = caso.fim              ? cli.Le(100, 3000)
                           : caso.esperado.empty() ? cli.Le(1, 100)
                                                   : cli.Le(caso.esperado.size(), 3000);
            if (!caso.fim) {
                EXPECT_EQ(cli.Le(1, 30).bytes, "");  // nothing more
            }
            EXPECT_EQ(sim::Visivel(l.bytes), sim::Visivel(caso.esperado));
            EXPECT_GE(MsDesde(t0), caso.minimoMs);
            EXPECT_GE(l.leituras, caso.minimoLeituras);
            EXPECT_EQ(l.fim, caso.fim);
            // The packet is recorded even when nothing is sent back.
            ASSERT_EQ(imp->NumeroPacotes(), 1u);
            EXPECT_EQ(imp->Pacotes()[0].resposta, resposta);  // as built, before the misbehaviour
            EXPECT_TRUE(imp->Erros().empty()) << Erros(*imp);
        }
    }
}

// ---------------------------------------------------------------- over the exchange files

class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (fs::temp_directory_path() / "troca_kov_XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and
        // the final name is read from there.
        if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        caminho_ = modelo;
    }
    ~PastaTemporaria() {
        std::error_code e;
        // The form with an error code doesn't throw for a failed removal, which matters because an
        // exception leaving a destructor would end the program.
        fs::remove_all(caminho_, e);
    }
    // With two copies, the first one destroyed would remove the folder while the other still used
    // it.
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    const std::string& Caminho() const { return caminho_; }

private:
    std::string caminho_;
};

std::optional<std::string> LeArquivo(const std::string& caminho) {
    // Binary mode keeps CR LF as written. A file that can't be opened gives no value, which the
    // tests tell apart from an empty file.
    std::ifstream f(caminho, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Creates and writes in place, as the library's append does.
void EscreveArquivo(const std::string& caminho, const std::string& bytes, bool anexa = false) {
    std::ofstream f(caminho, std::ios::binary | (anexa ? std::ios::app : std::ios::trunc));
    f << bytes;
}

// The library's order: the old answer goes, the command file is replaced.
void EnviaComando(const sim::TrocaArquivosKOV& t, const std::string& pacote) {
    // The old answer must go first, because a command isn't answered while STATUS.TXT is still
    // there. Removing a file that doesn't exist is no error, so this also serves the first
    // command.
    fs::remove(t.CaminhoStatus());
    fs::remove(t.CaminhoComando());
    EscreveArquivo(t.CaminhoComando(), pacote + "\r\n");
}

// Reads the file about once each millisecond until it holds exactly this content or the time runs
// out. A missing file just counts as different.
bool AguardaArquivo(const std::string& caminho, const std::string& conteudo, int timeoutMs = 3000) {
    const auto limite = Relogio::now() + std::chrono::milliseconds(timeoutMs);
    while (Relogio::now() < limite) {
        if (LeArquivo(caminho) == conteudo) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void Espera(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(TrocaArquivosKOV, RespondeCadaComandoUmaUnicaVez) {
    PastaTemporaria pasta;
    auto imp = std::make_shared<ImpressoraKOV>();
    imp->DefineInteiro("COO", 41);
    // The folder is given with a final slash here and without one in the other test; the paths
    // built from it must not double it.
    sim::TrocaArquivosKOV t(imp, pasta.Caminho() + "/");
    EXPECT_EQ(t.CaminhoStatus(), pasta.Caminho() + "/STATUS.TXT");

    const std::string p2 = PacoteKOV(2, "LeInteiro", "NomeInteiro=\"COO\"");
    const std::string r2 = RespostaKOV("2", "0", "ValorInteiro=41") + "\r\n";
    EnviaComando(t, p2);
    // The counts of answers and commands run over the whole test, so each wait below names the
    // total so far.
    ASSERT_TRUE(t.AguardaRespostas(1));
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), r2);
    EXPECT_EQ(LeArquivo(t.CaminhoComando()), p2 + "\r\n");  // left in place

    // The library's first step of the next command: the answer goes, the
    // old command stays a moment. Not a new command.
    Espera(20);
    fs::remove(t.CaminhoStatus());
    Espera(30);
    // The old command is still in the folder, and removing the answer alone must not make the
    // printer answer it again.
    EXPECT_FALSE(fs::exists(t.CaminhoStatus()));
    EXPECT_EQ(t.Comandos(), 1);

    // Half a line is not a command yet.
    fs::remove(t.CaminhoComando());
    // A writing command is used because its effect can be checked: COO becomes 42 only when the
    // command is carried out.
    const std::string p3 = PacoteKOV(3, "EscreveInteiro", "NomeInteiro=\"COO\" ValorInteiro=42");
    EscreveArquivo(t.CaminhoComando(), p3);
    Espera(30);
    EXPECT_EQ(t.Comandos(), 1);
    // The line end is what completes the command, and it is added to the same file.
    EscreveArquivo(t.CaminhoComando(), "\r\n", true);
    ASSERT_TRUE(t.AguardaRespostas(2));
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), "{3;0;;5}\r\n");
    EXPECT_EQ(imp->Inteiro("COO"), 42);

    // A command while the last answer is still there waits for it to go.
    fs::remove(t.CaminhoComando());
    const std::string p4 = PacoteKOV(4, "LeInteiro", "NomeInteiro=\"COO\"");
    EscreveArquivo(t.CaminhoComando(), p4 + "\r\n");
    Espera(30);
    // The answer to number 3 has not been removed, so the new command is not yet taken and the
    // count stays at 2.
    EXPECT_EQ(t.Comandos(), 2);
    fs::remove(t.CaminhoStatus());
    ASSERT_TRUE(t.AguardaRespostas(3));
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), RespostaKOV("4", "0", "ValorInteiro=42") + "\r\n");

    // The same packet written anew is a new command.
    EnviaComando(t, p4);
    ASSERT_TRUE(t.AguardaRespostas(4));
    Espera(30);
    EXPECT_EQ(t.Comandos(), 4);
    EXPECT_EQ(imp->NumeroPacotes(), 4u);

    // A wrong length is answered in the file too, and noted.
    EnviaComando(t, "{5;LeData;;11}");
    ASSERT_TRUE(t.AguardaRespostas(5));
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()),
              RespostaKOV("5", "9000", sim::DadosErroKOV("ErroProtocolo", "Tamanho do pacote invalido")) + "\r\n");
    ASSERT_EQ(imp->Erros().size(), 1u) << Erros(*imp);
    EXPECT_NE(imp->Erros()[0].find("tamanho errado"), std::string::npos);
    // Only the two exchange files are in the folder.
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta.Caminho())) nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"COMANDO.TXT", "STATUS.TXT"}));
}

TEST(TrocaArquivosKOV, StatusParcialEOutrosMausComportamentos) {
    const std::string pedido = PacoteKOV(7, "LeData", "NomeData=\"Data\"");
    const std::string resposta = RespostaKOV("7", "0", "ValorData=#15/01/2010#");
    // primeiro and final differ only for the answer in two parts. No value in either means that no
    // file may appear.
    struct Caso {
        const char* nome;
        Comportamento c;
        std::optional<std::string> primeiro;  // the first STATUS.TXT seen
        std::optional<std::string> final;     // what it ends up holding
        long long minimoMs;                   // before the final one
    };
    // The first case leaves out just the closing brace, which comes 120 ms later with the line
    // end. After a disconnection the file holds four bytes and no line end.
    const Caso casos[] = {
        {"parcial", Comportamento::EmPedacos(1, 120), resposta.substr(0, resposta.size() - 1),
         resposta + "\r\n", 120},
        {"atraso", Comportamento::Atraso(80), resposta + "\r\n", resposta + "\r\n", 80},
        {"sobra", Comportamento::ComSobra("\r\nxyz"), resposta + "\r\nxyz\r\n", resposta + "\r\nxyz\r\n", 0},
        {"lixo", Comportamento::Lixo("{7;0"), std::string("{7;0\r\n"), std::string("{7;0\r\n"), 0},
        {"desliga", Comportamento::DesligaApos(4), resposta.substr(0, 4), resposta.substr(0, 4), 0},
        {"silencio", Comportamento::Silencio(), std::nullopt, std::nullopt, 0},
    };
    for (const auto& caso : casos) {
        for (const bool noPasso : {true, false}) {
            SCOPED_TRACE(std::string(caso.nome) + (noPasso ? " no passo" : " por padrao"));
            // Declared before the exchange, so it is destroyed after it and the folder is still
            // there until the exchange has ended.
            PastaTemporaria pasta;
            auto imp = std::make_shared<ImpressoraKOV>();
            if (noPasso)
                imp->Forca(sim::NormalKOV(), caso.c);
            else
                imp->DefineComportamento(caso.c);
            sim::TrocaArquivosKOV t(imp, pasta.Caminho());
            const auto t0 = Relogio::now();
            EnviaComando(t, pedido);
            // Waits for the command to be taken. Without this, the silent case could pass simply
            // because the printer hadn't looked yet.
            ASSERT_TRUE(t.AguardaComandos(1));
            if (!caso.primeiro) {
                Espera(100);
                EXPECT_FALSE(fs::exists(t.CaminhoStatus()));
                EXPECT_EQ(t.Respostas(), 0);
                continue;
            }
            std::optional<std::string> visto;
            // Keeps the first content seen. Looking about once a millisecond leaves ample time to
            // catch the partial answer during its 120 ms.
            while (!visto && MsDesde(t0) < 3000) {
                visto = LeArquivo(t.CaminhoStatus());
                if (!visto) Espera(1);
            }
            EXPECT_EQ(visto, caso.primeiro);
            ASSERT_TRUE(AguardaArquivo(t.CaminhoStatus(), *caso.final));
            EXPECT_GE(MsDesde(t0), caso.minimoMs);
            Espera(20);
            // Read again after a short wait, to show that the content has settled and nothing more
            // is added.
            EXPECT_EQ(LeArquivo(t.CaminhoStatus()), caso.final);
            // An answer written in two parts still counts as one.
            EXPECT_EQ(t.Respostas(), 1);
            EXPECT_EQ(imp->Pacotes().at(0).resposta, resposta);
            EXPECT_TRUE(imp->Erros().empty()) << Erros(*imp);
        }
    }

    // An answer still due when the next command comes is dropped: the
    // library removed STATUS.TXT for the new one.
    PastaTemporaria pasta;
    auto imp = std::make_shared<ImpressoraKOV>();
    // Delays only the first answer; the second packet finds the script empty and is answered at
    // once.
    imp->Forca(sim::NormalKOV(), Comportamento::Atraso(150));
    sim::TrocaArquivosKOV t(imp, pasta.Caminho());
    EnviaComando(t, pedido);
    ASSERT_TRUE(t.AguardaComandos(1));
    const std::string outro = PacoteKOV(8, "LeHora", "NomeHora=\"Hora\"");
    // Sent before the 150 ms are over, so the first answer is still due.
    EnviaComando(t, outro);
    ASSERT_TRUE(t.AguardaRespostas(1));
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), RespostaKOV("8", "0", "ValorHora=#10:02:30#") + "\r\n");
    // Longer than the delay of the first answer, so a late one would have replaced the content by
    // now. The count of one shows that it was dropped and not merely overwritten.
    Espera(200);
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), RespostaKOV("8", "0", "ValorHora=#10:02:30#") + "\r\n");
    EXPECT_EQ(t.Respostas(), 1);
}

}  // namespace
