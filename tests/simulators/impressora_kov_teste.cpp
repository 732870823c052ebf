// The simulated command-language printer every later test, the benchmark and
// the demo stand on: its framing, its answers, its scripting, the fiscal
// coupon it keeps on request, and both ways to reach it (a pseudo-terminal
// and the exchange files).
#include <gtest/gtest.h>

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

#include "mavro.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/troca_arquivos_kov.h"
#include "tests/common/pasta_temporaria.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/cliente_serial.h"
#include "tests/support/tempo_real.h"

namespace fs = std::filesystem;
using sim::Comportamento;
using sim::ImpressoraKOV;
using sim::PacoteKOV;
using sim::RespostaKOV;

namespace {

using suporte::MsDesde;
using suporte::Relogio;

// Joins the printer's notes into one block, each on its own indented line, for use as the message
// of a failed check. With no notes it gives an empty string, so a passing printer adds nothing to
// the output.
std::string Erros(const ImpressoraKOV& imp) {
    std::string s;
    for (const auto& e : imp.Erros()) s += "\n  " + e;
    return s;
}

// The answers to what arrives as one read of the device.
std::vector<std::string> Entrega(ImpressoraKOV& imp, std::string& pendente, const std::string& bytes) {
    // The caller owns pendente and passes the same string again for the next read. Recebe takes
    // whole packets out of it and leaves the unfinished tail, so "{8;LeHo" is still there when
    // more bytes are appended. A fresh string for each read would lose the first half of a split
    // packet. The answers come out as plain bytes, without the behaviour attached to them.
    pendente += bytes;
    sim::Saida saida;
    imp.Recebe(pendente, saida);
    std::vector<std::string> r;
    for (const auto& x : saida.Respostas()) r.push_back(x.bytes);
    return r;
}

// One packet that must get exactly one answer.
std::string Pergunta(ImpressoraKOV& imp, int n, const std::string& comando,
                     const std::string& parametros) {
    // Starts from an empty buffer, so the packet must stand complete by itself, and checks that
    // nothing of it is left over. The count is an EXPECT and not an ASSERT because the function
    // returns a value. With no answer it returns an empty string, and the caller's own comparison
    // fails without reading past the end.
    std::string pendente;
    const auto r = Entrega(imp, pendente, PacoteKOV(n, comando, parametros));
    EXPECT_EQ(r.size(), 1u) << comando << " " << parametros;
    EXPECT_EQ(pendente, "");
    return r.empty() ? std::string() : r[0];
}

// ---------------------------------------------------------------- texts

TEST(ImpressoraKOV, TextosDoProtocoloEValoresDosParametros) {
    // The last field counts the characters after "{" up to and including the ";" before the count
    // itself. For "{7;LeData;;10}" that is "7;LeData;;", 10 characters. The answer "{7;0;;5}"
    // follows the same rule with "7;0;;". An empty parameter field keeps its semicolon, which is
    // why two stand side by side.
    EXPECT_EQ(PacoteKOV(12, "LeInteiro", "NomeInteiro=\"COO\""), "{12;LeInteiro;NomeInteiro=\"COO\";31}");
    EXPECT_EQ(PacoteKOV(7, "LeData", ""), "{7;LeData;;10}");
    EXPECT_EQ(RespostaKOV("7", "0", ""), "{7;0;;5}");
    EXPECT_EQ(sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada").dados,
              "NomeErro=\"ErroCMD\" Circunstancia=\"Aliquota nao programada\"");

    // Amounts are whole cents. Below one unit the zero must be padded and the sign kept: -5 gives
    // "-0,05", although the integer part is 0 and carries no sign of its own. The smallest int64
    // is listed because its positive counterpart does not fit in the type, so the digits cannot be
    // obtained by simply negating the value.
    const std::pair<std::int64_t, const char*> moedas[] = {
        {123456, "1234,56"}, {5, "0,05"}, {0, "0,00"}, {-5, "-0,05"}, {-100, "-1,00"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758,08"},
    };
    for (const auto& m : moedas) EXPECT_EQ(sim::MoedaKOV(m.first), m.second) << m.first;

    // Each row looks up one name in a parameter string. The rows fix these rules: names ignore
    // case, must match whole and do not count inside a quoted text; the quotes around a text are
    // dropped, but the # of dates and times stays; a text without its closing quote runs to the
    // end.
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
    // The comparison is between optionals, so an absent name and an empty value stay apart:
    // "Vazio= Outro=1" gives an empty string for Vazio, while a bare word without "=" gives
    // nullopt.
    for (const auto& c : casos)
        EXPECT_EQ(sim::ParametroKOV(c.parametros, c.nome), c.valor) << c.parametros << " / " << c.nome;

    // Escapes are undone here and not by ParametroKOV, which returns them as sent. \x22 becomes a
    // quote and \n a line feed. An escape that is incomplete, such as \x4 with one digit, or
    // unknown, such as \q, stays in the text unchanged.
    EXPECT_EQ(sim::TextoKOV("a\\x22b\\nc\\x4\\q"), "a\"b\nc\\x4\\q");
}

// ---------------------------------------------------------------- framing

std::string TextoComFalsoFimNa255() {
    // Inside the text, ";12}" with its "}" as the 255th character of the
    // packet: the end of the library's first write looks like a packet end.
    const std::string inicio = "{13;ImprimeTexto;TextoLivre=\"";
    // The opening text has 29 characters, so 222 letters y bring the packet to 251 and ";12}"
    // takes offsets 251 to 254. A packet really ending there would have to carry the count 251 and
    // not 12, which is how the framing can tell it is no end. Changing the opening text needs no
    // new arithmetic, since the filler is computed from its size.
    std::string texto = std::string(251 - inicio.size(), 'y') + ";12}" + std::string(20, 'z');
    return PacoteKOV(13, "ImprimeTexto", "TextoLivre=\"" + texto + "\"");
}

// Each case feeds its reads one after the other to a fresh printer and checks four things: how
// many packets were framed after each read, the answers, the number of notes, and what stays in
// the buffer. The rule under test is that a "}" ends a packet when the count before it fits, so a
// brace in a text does not cut it short.
TEST(ImpressoraKOV, EnquadraPeloTamanhoENaoPeloPrimeiroFecho) {
    const std::string data = PacoteKOV(7, "LeData", "NomeData=\"Data\"");
    const std::string respData = RespostaKOV("7", "0", "ValorData=#15/01/2010#");
    // Both ";3}" and ";5}" inside the text have the shape of a packet end. The true count of this
    // packet is 39, so neither number fits and the framing has to go on to the last brace.
    const std::string chave = PacoteKOV(5, "ImprimeTexto", "TextoLivre=\"a}b;3}c;5}\"");
    // The packet is 335 bytes long: 28 before the filler, 300 letters, the brace and quote that
    // end the text, and ";330}". Cut after 255 bytes, the first part has no brace at all, so it
    // must wait in the buffer for the other 80.
    const std::string longo = PacoteKOV(9, "ImprimeTexto", "TextoLivre=\"" + std::string(300, 'x') + "}\"");
    const std::string falso = TextoComFalsoFimNa255();
    // Guards the helper itself: if its arithmetic slipped, the case built on it would still pass
    // without the false end standing at the cut.
    ASSERT_EQ(falso.substr(251, 4), ";12}");
    const std::string erroTamanho =
        RespostaKOV("7", "9000", "NomeErro=\"ErroProtocolo\" Circunstancia=\"Tamanho do pacote invalido\"");

    // One framing case. leituras and pacotesApos go in pairs, and pacotesApos holds running
    // totals: {0, 1} means nothing after the first read and one packet after the second.
    // tamanhoCerto applies to all packets of the case and defaults to true, so just the
    // wrong-length row has to state it.
    struct Caso {
        const char* nome;
        std::vector<std::string> leituras;
        std::vector<std::size_t> pacotesApos;  // packets framed after each read
        std::vector<std::string> respostas;
        std::size_t erros;
        std::string sobra;  // what stays for the next read
        bool tamanhoCerto = true;
    };
    // A wrong count and a missing field are told apart. "{7;LeData;;11}" should say 10 and gets
    // the length error, with tamanhoCerto false. "{7;LeData;9}" has the right count for
    // "7;LeData;" but lacks the parameter field, so it gets the malformed error with tamanhoCerto
    // still true. Both are framed, answered with status 9000 and noted. Garbage before a packet is
    // dropped with one note, even when it contains braces, and garbage alone leaves the buffer
    // empty.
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
        ImpressoraKOV imp;
        std::string pendente;
        std::vector<std::string> respostas;
        // The loop below indexes both lists with the same counter, so a row with lists of
        // different sizes must stop here.
        ASSERT_EQ(c.leituras.size(), c.pacotesApos.size());
        for (std::size_t i = 0; i < c.leituras.size(); ++i) {
            for (auto& r : Entrega(imp, pendente, c.leituras[i])) respostas.push_back(r);
            // Checked inside the loop because the total after the last read would not show a
            // packet framed too early, such as one taken at the false end of the first write.
            EXPECT_EQ(imp.NumeroPacotes(), c.pacotesApos[i]) << "leitura " << i;
        }
        EXPECT_EQ(respostas, c.respostas);
        EXPECT_EQ(imp.Erros().size(), c.erros) << Erros(imp);
        EXPECT_EQ(pendente, c.sobra);
        const auto pacotes = imp.Pacotes();
        // One recorded packet goes with one answer, which makes the index shared by both lists
        // below valid. The ASSERT keeps a mismatch from reading outside either of them.
        ASSERT_EQ(pacotes.size(), c.respostas.size());
        for (std::size_t i = 0; i < pacotes.size(); ++i) {
            EXPECT_EQ(pacotes[i].resposta, c.respostas[i]);
            EXPECT_EQ(pacotes[i].tamanhoCerto, c.tamanhoCerto);
        }
    }

    // The fields of what was taken.
    ImpressoraKOV imp;
    std::string pendente;
    // A stray byte and three packets arrive in a single read. The byte must not show up in bruto
    // of the first packet, the packets must be recorded in order of arrival, and the third, whose
    // count says 11 instead of 10, must still have its fields split.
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
    // The packet log and the notes are cleared separately. At this point there are notes to clear,
    // from the stray byte and from the wrong count, so the second check is not met by an empty
    // list from the start.
    imp.LimpaPacotes();
    imp.LimpaErros();
    EXPECT_TRUE(imp.Pacotes().empty());
    EXPECT_TRUE(imp.Erros().empty());
}

// ---------------------------------------------------------------- answers

TEST(ImpressoraKOV, RespondeCadaLeituraNaFormaQueABibliotecaDecodifica) {
    // The registers are filled in the units the printer stores, and the table below gives the form
    // on the wire. Money is in cents but is answered with four decimals, 123456 as "1234,5600".
    // Indicators are padded to two digits, 0 as "00". Rates are in hundredths of a percent, 1800
    // as "18,00".
    ImpressoraKOV imp;
    imp.DefineInteiro("COO", 1234);
    imp.DefineIndicador("HorarioVerao", 11);
    imp.DefineIndicador("Intervencao", 0);
    imp.DefineMoeda("GT", 123456);
    imp.DefineMoeda("TotalDiaDescontos", -250);
    imp.DefineTexto("Modelo", "MAVRO KOV");
    imp.DefineData("DataReducao[1]", {3, 2, 2011});
    imp.DefineAliquota(0, sim::AliquotaKOV{1800, true});
    imp.DefineAliquota(1, sim::AliquotaKOV{500, false});
    // The last value is the code reported as CodMeioPagamento. Left out, the answer repeats the
    // programmed code, 3 here; given as 1 for code -2, the two fields of the answer differ.
    imp.DefineMeioPagamento(3, sim::MeioPagamentoKOV{"CARTAO", true, std::nullopt});
    imp.DefineMeioPagamento(-2, sim::MeioPagamentoKOV{"Dinheiro", false, 1});
    imp.DefineNaoFiscal(3, std::string("SUPRIMENTO"));
    imp.DefineGerencial(0, std::string("RELATORIO"));
    imp.DefineDepartamento(0, std::string("BEBIDAS"));
    // A print image of two pieces. The first contains a brace and a quote, so its answer also
    // shows that such characters travel unescaped and that the reader depends on the count to find
    // the end.
    imp.DefineImpressao({"ab}\"c", "d"});

    // Builds the status and the data of a refusal. The error name is fixed, because the refusals
    // in this table are command errors and not protocol errors.
    auto erro = [](int n, const std::string& circ) {
        return std::pair<std::string, std::string>(std::to_string(n), sim::DadosErroKOV("ErroCMD", circ));
    };
    auto ok = [](const std::string& dados) { return std::pair<std::string, std::string>("0", dados); };
    const auto cartao = ok(
        "CodMeioPagamento=3 CodMeioPagamentoProgram=3 NomeMeioPagamento=\"CARTAO\" PermiteVinculado=S");
    // The rows run in order against one printer. That matters for LeImpressao, where each reading
    // takes the next piece and, after the last one, the answers are empty texts and not errors. A
    // register must also be asked for with the word of its kind: COO read as money does not exist.
    // A command the printer does not know is answered with status 0 and no data.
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
        // The counter is raised before use, so numbering starts at 2 and each row has its own
        // packet number. An answer that repeated the number of an earlier packet would fail the
        // comparison.
        const std::string num = std::to_string(++n);
        EXPECT_EQ(Pergunta(imp, n, c.comando, c.parametros),
                  RespostaKOV(num, c.esperado.first, c.esperado.second));
        // A failure carries at least two quoted values, or the library's
        // message would be " - ".
        if (c.esperado.first != "0") {
            EXPECT_GE(std::count(c.esperado.second.begin(), c.esperado.second.end(), '"'), 4);
        }
    }
    EXPECT_TRUE(imp.Erros().empty()) << Erros(imp);

    // The typical printer answers every register of the library's table.
    ImpressoraKOV tipica(sim::RegistrosKOV::Tipicos());
    // The names are grouped by the word that reads them. What is checked is that each one exists
    // in the typical register set, not which value it holds, so default values may change without
    // touching this table.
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
    // The parameter name differs by word and does not follow one pattern: money uses
    // NomeDadoMonetario. at() throws for a word missing here, so a new group in the table above
    // needs its entry in this map.
    const std::map<std::string, std::string> chave = {{"LeTexto", "NomeTexto"},
                                                      {"LeMoeda", "NomeDadoMonetario"},
                                                      {"LeInteiro", "NomeInteiro"},
                                                      {"LeIndicador", "NomeIndicador"}};
    std::size_t registros = 0;
    for (const auto& t : tabela) {
        for (const char* nome : t.second) {
            const std::string r =
                Pergunta(tipica, 2, t.first, chave.at(t.first) + "=\"" + std::string(nome) + "\"");
            // rfind with position 0 tests whether the answer begins with the text. A refusal would
            // begin with "{2;8000;" and so fails, with the word and the register shown in the
            // message.
            EXPECT_EQ(r.rfind("{2;0;Valor", 0), 0u) << t.first << " " << nome << ": " << r;
            ++registros;
        }
    }
    // 10 texts, 4 amounts, 22 integers and 1 indicator. The total catches a name dropped from the
    // table by accident, and it has to be raised when a register is added.
    EXPECT_EQ(registros, 37u);
    EXPECT_EQ(Pergunta(tipica, 3, "LeTexto", "NomeTexto=\"Modelo\""),
              RespostaKOV("3", "0", "ValorTexto=\"MAVRO KOV\""));
}

TEST(ImpressoraKOV, EscritasETratadoresMudamORegistro) {
    ImpressoraKOV imp;
    imp.DefineInteiro("COO", 10);
    // A write is answered with an empty success, and its effect is checked twice: through the
    // printer's own accessor and through a reading over the protocol. Writing a name that does not
    // exist yet creates it, and later lookups ignore the case of the name.
    EXPECT_EQ(Pergunta(imp, 2, "EscreveInteiro", "NomeInteiro=\"COO\" ValorInteiro=77"), "{2;0;;5}");
    EXPECT_EQ(imp.Inteiro("COO"), 77);
    EXPECT_EQ(Pergunta(imp, 3, "LeInteiro", "NomeInteiro=\"COO\""),
              RespostaKOV("3", "0", "ValorInteiro=77"));
    EXPECT_EQ(Pergunta(imp, 4, "EscreveInteiro", "NomeInteiro=\"Novo\" ValorInteiro=-3"), "{4;0;;5}");
    EXPECT_EQ(imp.Inteiro("NOVO"), -3);
    // A bad value changes nothing.
    EXPECT_EQ(Pergunta(imp, 5, "EscreveInteiro", "NomeInteiro=\"COO\" ValorInteiro=7a"),
              RespostaKOV("5", "8000", sim::DadosErroKOV("ErroCMD", "Parametro ausente ou invalido: ValorInteiro")));
    EXPECT_EQ(imp.Inteiro("COO"), 77);

    // The inner quotes are sent unescaped. The quote after X is followed by a space and LTDA,
    // which is no Name=, so the text goes on to the last quote. The value is stored and answered
    // with the quotes inside it.
    EXPECT_EQ(Pergunta(imp, 6, "EscreveTexto", "NomeTexto=\"Cliche\" ValorTexto=\"LOJA \"X\" LTDA\""),
              "{6;0;;5}");
    EXPECT_EQ(imp.Texto("Cliche"), "LOJA \"X\" LTDA");
    EXPECT_EQ(Pergunta(imp, 7, "LeTexto", "NomeTexto=\"Cliche\""),
              RespostaKOV("7", "0", "ValorTexto=\"LOJA \"X\" LTDA\""));
    EXPECT_EQ(Pergunta(imp, 8, "EscreveTexto", "NomeTexto=\"Vazio\" ValorTexto=\"\""), "{8;0;;5}");
    // An empty text is a register that exists with no characters. It must not come back as
    // missing.
    EXPECT_EQ(imp.Texto("Vazio"), "");

    // A handler owns its word, readings included, until it is removed.
    imp.DefineTratador("VendeItem", [&imp](const sim::PacoteRecebidoKOV& p, sim::RegistrosKOV& r) {
        if (p.Parametro("Aliquota") != std::optional<std::string>("18,00"))
            return sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada");
        r.DefineInteiro("COO", r.Inteiro("COO").value_or(0) + 1);
        // The printer's own calls are allowed from a handler.
        return sim::OkKOV("COO=" + std::to_string(*imp.Inteiro("COO")));
    });
    // Replaces the built-in reading with a fixed value. The register itself stays at 78, which is
    // what tells the handler's answer apart from a real reading further down.
    imp.DefineTratador("LeInteiro", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) {
        return sim::OkKOV("ValorInteiro=5");
    });
    // The return type must be written out, since a body that only throws would be deduced as
    // returning void. The exception does not reach the caller: the packet is answered with status
    // 8000 and a general text, while the exception's own message goes to the notes.
    imp.DefineTratador("Falha", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) -> sim::ResultadoKOV {
        throw std::runtime_error("de proposito");
    });
    EXPECT_EQ(Pergunta(imp, 9, "VendeItem", "Aliquota=18,00"), RespostaKOV("9", "0", "COO=78"));
    EXPECT_EQ(Pergunta(imp, 10, "vendeitem", "Aliquota=7,00"),
              RespostaKOV("10", "8005", sim::DadosErroKOV("ErroCMD", "Aliquota nao programada")));
    EXPECT_EQ(imp.Inteiro("COO"), 78);
    EXPECT_EQ(Pergunta(imp, 11, "LeInteiro", "NomeInteiro=\"COO\""), RespostaKOV("11", "0", "ValorInteiro=5"));
    EXPECT_TRUE(imp.Erros().empty()) << Erros(imp);
    EXPECT_EQ(Pergunta(imp, 12, "Falha", ""),
              RespostaKOV("12", "8000", sim::DadosErroKOV("ErroCMD", "Falha do simulador")));
    ASSERT_EQ(imp.Erros().size(), 1u);
    EXPECT_NE(imp.Erros()[0].find("de proposito"), std::string::npos);
    // A null handler removes the one in place, and the name is matched without regard to case. The
    // built-in reading takes over again and shows the stored 78.
    imp.DefineTratador("LEINTEIRO", nullptr);
    EXPECT_EQ(Pergunta(imp, 13, "LeInteiro", "NomeInteiro=\"COO\""), RespostaKOV("13", "0", "ValorInteiro=78"));

    // Registros() hands out a copy, so changing it has no effect on the printer. ComRegistros,
    // used next, passes the live store to the function and is the way to change several registers
    // from outside.
    sim::RegistrosKOV copia = imp.Registros();
    copia.DefineInteiro("COO", 1);
    EXPECT_EQ(imp.Inteiro("COO"), 78);  // a copy, not the store
    imp.ComRegistros([](sim::RegistrosKOV& r) { r.Remove("coo"); });
    EXPECT_EQ(imp.Inteiro("COO"), std::nullopt);
}

// ---------------------------------------------------------------- scripting

TEST(ImpressoraKOV, RoteiroRespondeEmOrdemEAnotaODesvio) {
    ImpressoraKOV imp;
    imp.DefineInteiro("COO", 1);
    const std::string gaveta = PacoteKOV(4, "AbreGaveta", "");
    // A step can be stated at three levels of detail: a word with its parameters, a word alone,
    // which accepts any parameters, or a whole packet, which also fixes the packet number.
    // BrutaKOV sends its bytes without building a frame, and NormalKOV uses up the step but lets
    // the printer answer as it would without a script.
    imp.Roteiro({
        {"LeInteiro NomeInteiro=\"COO\"", sim::OkKOV("ValorInteiro=5")},
        {"VendeItem", sim::ErroKOV(8005, "ErroCMD", "Aliquota nao programada")},
        {gaveta, sim::BrutaKOV("{4;0;;5}lixo"), Comportamento::Atraso(7)},
        {"LeData", sim::NormalKOV()},
    });
    // Added behind the four scripted steps and not before them, hence the total of 5. It names no
    // command, so it is used by whichever packet comes when its turn arrives.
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
    EXPECT_EQ(Pergunta(imp, 4, "AbreGaveta", ""), "{4;0;;5}lixo");
    EXPECT_EQ(Pergunta(imp, 5, "LeData", "NomeData=\"Data\""), RespostaKOV("5", "0", "ValorData=#15/01/2010#"));
    EXPECT_EQ(Pergunta(imp, 6, "Qualquer", ""), RespostaKOV("6", "0", "X=1"));
    EXPECT_EQ(imp.PassosRestantes(), 0u);
    // With the script used up, the answer comes from the registers again. COO still reads 1, so
    // the 5 answered by the first step was never written to them.
    EXPECT_EQ(Pergunta(imp, 7, "LeInteiro", "NomeInteiro=\"COO\""), RespostaKOV("7", "0", "ValorInteiro=1"));

    const auto p = imp.Pacotes();
    // Packets that were off the script are recorded too, so the one numbered 4 is at index 3,
    // after 2, 3 and 9. A behaviour is recorded with the packet when its step carried one, and the
    // field is empty otherwise.
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[3].resposta, "{4;0;;5}lixo");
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
    // The first call comes when no step is left and must be harmless. The second drops a step that
    // was never met, without noting it as a deviation: the one note counted below is the earlier
    // one.
    imp.LimpaRoteiro();
    imp.Roteiro({{"X", sim::OkKOV()}});
    imp.LimpaRoteiro();
    EXPECT_EQ(imp.PassosRestantes(), 0u);
    EXPECT_EQ(imp.Erros().size(), 1u) << Erros(imp);
}

// ---------------------------------------------------------------- the fiscal coupon

// A till that talks to the printer packet by packet. Each answer comes back
// as "0", "0 <data>" or "<status> <circumstance>", after checking its frame
// and, for a failure, the error shape the library decodes.
class Caixa {
public:
    // Keeps a reference, so the printer must outlive the till. The packet number starts at 0 and
    // is raised before each packet, so the first one sent is number 1.
    explicit Caixa(ImpressoraKOV& imp) : imp_(imp) {}

    // Sends one packet through Pergunta and reduces the answer to a short text. A refusal with
    // status 8005 and the circumstance "Aliquota nao programada" comes back as "8005 Aliquota nao
    // programada", a success with data as "0 ValorInteiro=2", and one without as "0".
    std::string Envia(const std::string& comando, const std::string& parametros = "") {
        // Keeps the number in 1 to 255, the range the printer accepts without a note: after 255
        // the remainder is 0 and the next number is 1.
        n_ = n_ % 255 + 1;
        const std::string num = std::to_string(n_);
        const std::string r = Pergunta(imp_, n_, comando, parametros);
        const std::size_t p1 = r.find(';'), p2 = p1 == std::string::npos ? p1 : r.find(';', p1 + 1);
        // The data ends at the last semicolon and not at the third, so semicolons inside a text do
        // not cut it. p3 must lie beyond p2; otherwise an answer with just two semicolons would
        // give a negative length below.
        const std::size_t p3 = r.rfind(';');
        if (r.empty() || r[0] != '{' || p2 == std::string::npos || p3 <= p2) {
            ADD_FAILURE() << "resposta sem forma: " << r;
            return r;
        }
        const std::string status = r.substr(p1 + 1, p2 - p1 - 1), dados = r.substr(p2 + 1, p3 - p2 - 1);
        // Rebuilding the answer from its parts and comparing the whole checks what the cutting
        // ignored: the packet number must be the one sent, and the count must fit.
        EXPECT_EQ(r, RespostaKOV(num, status, dados));
        if (status == "0") return dados.empty() ? "0" : "0 " + dados;
        const std::string inicio = "NomeErro=\"ErroCMD\" Circunstancia=\"";
        EXPECT_EQ(dados.rfind(inicio, 0), 0u) << dados;
        EXPECT_EQ(dados.back(), '"') << dados;
        return status + " " + dados.substr(inicio.size(), dados.size() - inicio.size() - 1);
    }
    // Returns the answer as text, with the four decimals of the wire, so 40,02 appears as "0
    // ValorMoeda=40,0200". The registers are thus checked in the form the library reads, besides
    // the structures read directly from the printer.
    std::string Moeda(const std::string& nome) {
        return Envia("LeMoeda", "NomeDadoMonetario=\"" + nome + "\"");
    }

private:
    ImpressoraKOV& imp_;
    int n_ = 0;
};

struct Comando {
    std::string comando, parametros;
};

std::string Item(const std::string& aliquota, const std::string& preco, const std::string& quantidade,
                 const std::string& resto = "") {
    // aliquota is placed first and is a complete piece of the parameter string, not a value. That
    // lets a case pass a code, a percentage with its kind, or both at once. resto is appended as
    // it is, so it has to begin with a space.
    return aliquota + " CodProduto=\"1\" NomeProduto=\"ITEM\" PrecoUnitario=" + preco +
           " Quantidade=" + quantidade + " Unidade=\"Un\"" + resto;
}

// One unit at 10,00, so the coupon is worth 1000 cents. The amounts in the refusal cases depend on
// this: 9,99 is a payment one cent short, and a discount of 10,00 is the whole subtotal.
const std::string kItemDez = Item("CodAliquota=-2", "10,00", "1,000");

TEST(CupomKOV, CupomInteiroComDescontoAcrescimoDoisPagamentosETroco) {
    ImpressoraKOV imp(sim::RegistrosKOV::Tipicos());  // 18,00 ICMS in slot 0, COO 1
    imp.AtivaCupom();
    Caixa cx(imp);
    // The quotes in the name are sent as \x22. The coupon keeps the name with the escapes undone,
    // as the check on the closed coupon shows.
    EXPECT_EQ(cx.Envia("AbreCupomFiscal", "IdConsumidor=\"123\" NomeConsumidor=\"ANA \\x22A\\x22\""), "0");
    EXPECT_EQ(imp.EstadoCupom(), sim::EstadoCupomKOV::Aberto);
    // Opening raises COO from 1 to 2 and sets the document type to 3. The type goes back to 0 when
    // the coupon is closed.
    EXPECT_EQ(cx.Envia("LeInteiro", "NomeInteiro=\"COO\""), "0 ValorInteiro=2");
    EXPECT_EQ(cx.Envia("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\""), "0 ValorInteiro=3");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=0,0000");

    // 12,34 x 3 = 37,02, less 10 % (3,702 -> 3,70). 1,999 x 1,5 = 2,9985 -> 3,00.
    EXPECT_EQ(cx.Envia("VendeItem", "CodAliquota=0 CodProduto=\"789\" NomeProduto=\"ARROZ\" "
                                    "PrecoUnitario=12,34 Quantidade=3,000 Unidade=\"Un\""), "0");
    EXPECT_EQ(cx.Envia("VendeItem", "AliquotaICMS=true PercentualAliquota=18,00 CodProduto=\"4\" "
                                    "NomeProduto=\"QUEIJO\" PrecoUnitario=1,999 Quantidade=1,500 Unidade=\"KG\""), "0");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=40,0200");
    // NumItem picks the first item although another was sold after it. The total falls by 3,70,
    // from 40,02 to 36,32. The rounding is done on the adjustment, not on the total.
    EXPECT_EQ(cx.Envia("AcresceItemFiscal", "Cancelar=false NumItem=1 ValorPercentual=-10,00"), "0");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=36,3200");

    // The library writes a blank for the plus sign.
    EXPECT_EQ(cx.Envia("AcresceSubtotal", "Cancelar=false ValorAcrescimo= 1,00"), "0");
    EXPECT_EQ(imp.EstadoCupom(), sim::EstadoCupomKOV::Subtotal);
    // Refused because the surcharge place is taken, not because of the state: a subtotal has one
    // place for a surcharge and one for a discount. The total stays at 37,32, which is 36,32 plus
    // the 1,00.
    EXPECT_EQ(cx.Envia("AcresceSubtotal", "Cancelar=false ValorPercentual= 5,00"), "8008 Subtotal ja tem acrescimo");
    EXPECT_EQ(cx.Envia("VendeItem", kItemDez), "8003 Cupom em subtotal");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=37,3200");

    // The name is found without regard to case and recorded as programmed, CARTAO with code 3.
    // From here on the items and the subtotal are fixed, and 17,32 is still due.
    EXPECT_EQ(cx.Envia("PagaCupom", "NomeMeioPagamento=\"cartao\" Valor=20,00 TextoAdicional=\"PARCELA 1\""), "0");
    EXPECT_EQ(imp.EstadoCupom(), sim::EstadoCupomKOV::Pagamento);
    EXPECT_EQ(cx.Envia("EncerraDocumento", "Operador=\"JOSE\""), "8010 Pagamento incompleto");
    EXPECT_EQ(cx.Envia("AcresceSubtotal", "Cancelar=true"), "8003 Cupom em pagamento");
    EXPECT_EQ(cx.Envia("VendeItem", kItemDez), "8003 Cupom em pagamento");
    // The second payment of 20,00 covers more than the 17,32 due. That is accepted and the excess
    // of 2,68 becomes change. Once nothing is due, a further payment is refused.
    EXPECT_EQ(cx.Envia("PagaCupom", "CodMeioPagamento=-2 Valor=20,00"), "0");
    EXPECT_EQ(cx.Envia("PagaCupom", "CodMeioPagamento=-2 Valor=1,00"), "8011 Pagamento ja completo");
    EXPECT_EQ(cx.Moeda("TotalDocValorPago"), "0 ValorMoeda=40,0000");
    EXPECT_EQ(cx.Moeda("TotalDocTroco"), "0 ValorMoeda=2,6800");
    // Taken while the coupon is still open, because the current coupon is emptied on closing. The
    // closed one is read through UltimoCupom further down and must show the same total and change.
    const sim::DadosCupomKOV aberto = imp.CupomAtual();
    EXPECT_EQ(aberto.Total(), 3732);
    EXPECT_EQ(aberto.Troco(), 268);
    EXPECT_EQ(cx.Envia("ImprimeTexto", "TextoLivre=\"OBRIGADO\""), "0");
    EXPECT_EQ(cx.Envia("EncerraDocumento", "Operador=\"JOSE\""), "0");
    EXPECT_EQ(cx.Envia("EncerraDocumento", "Operador=\"JOSE\""), "8002 Cupom fechado");

    EXPECT_EQ(imp.EstadoCupom(), sim::EstadoCupomKOV::Fechado);
    EXPECT_EQ(imp.CuponsFechados(), 1);
    EXPECT_EQ(imp.CuponsCancelados(), 0);
    EXPECT_TRUE(imp.CupomAtual().itens.empty());
    const auto u = imp.UltimoCupom();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->coo, 2);
    EXPECT_EQ(u->idConsumidor, "123");
    EXPECT_EQ(u->nomeConsumidor, "ANA \"A\"");
    EXPECT_EQ(u->operador, "JOSE");
    EXPECT_FALSE(u->cancelado);
    ASSERT_EQ(u->itens.size(), 2u);
    const sim::ItemCupomKOV& arroz = u->itens[0];
    EXPECT_EQ(arroz.numero, 1);
    EXPECT_EQ(arroz.nomeProduto, "ARROZ");
    EXPECT_EQ(arroz.codProduto, "789");
    EXPECT_EQ(arroz.codAliquota, "0");
    EXPECT_EQ(arroz.slotAliquota, 0);
    // Price and quantity are held in thousandths and the total in cents: 12340 times 3000 is
    // 37020000 millionths, which divided by 10000 is 3702. The finer unit is needed for prices
    // such as 1,999, which cents cannot hold.
    EXPECT_EQ(arroz.precoMilesimos, 12340);
    EXPECT_EQ(arroz.quantidadeMilesimos, 3000);
    EXPECT_EQ(arroz.total, 3702);
    ASSERT_TRUE(arroz.ajuste);
    // The amount carries the sign while the percentage does not: 10,00 % off is valor -370 with
    // percentual 1000, in hundredths, and desconto set.
    EXPECT_EQ(arroz.ajuste->valor, -370);
    EXPECT_TRUE(arroz.ajuste->desconto);
    EXPECT_EQ(arroz.ajuste->percentual, 1000);
    EXPECT_EQ(arroz.Liquido(), 3332);
    const sim::ItemCupomKOV& queijo = u->itens[1];
    EXPECT_EQ(queijo.numero, 2);
    // This item was sold by percentage. The printer looked for a programmed ICMS rate of 18,00 and
    // recorded the slot where it was found, so both ways of selling end with the same slot.
    EXPECT_EQ(queijo.percentualAliquota, 1800);
    EXPECT_EQ(queijo.slotAliquota, 0);
    EXPECT_EQ(queijo.unidade, "KG");
    EXPECT_EQ(queijo.total, 300);
    ASSERT_TRUE(u->acrescimoSubtotal);
    EXPECT_EQ(u->acrescimoSubtotal->valor, 100);
    EXPECT_FALSE(u->descontoSubtotal);
    // The gross amount is taken before adjustments: 3702 + 300 = 4002. Adding the surcharge of 100
    // and taking off the 370 gives 3732. Descontos is a positive number here, although the item's
    // own adjustment is stored as negative.
    EXPECT_EQ(u->Bruto(), 4002);
    EXPECT_EQ(u->Acrescimos(), 100);
    EXPECT_EQ(u->Descontos(), 370);
    EXPECT_EQ(u->Total(), 3732);
    EXPECT_EQ(u->Pago(), 4000);
    EXPECT_EQ(u->Troco(), 268);
    ASSERT_EQ(u->pagamentos.size(), 2u);
    EXPECT_EQ(u->pagamentos[0].codigo, 3);
    EXPECT_EQ(u->pagamentos[0].nome, "CARTAO");
    EXPECT_EQ(u->pagamentos[0].valor, 2000);
    EXPECT_EQ(u->pagamentos[0].textoAdicional, "PARCELA 1");
    EXPECT_EQ(u->pagamentos[1].codigo, -2);
    EXPECT_EQ(u->pagamentos[1].nome, "Dinheiro");
    EXPECT_EQ(u->textos, std::vector<std::string>{"OBRIGADO"});

    // The registers keep the closed coupon's amounts until the next opening.
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=37,3200");
    EXPECT_EQ(cx.Moeda("GT"), "0 ValorMoeda=37,3200");
    EXPECT_EQ(cx.Envia("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\""), "0 ValorInteiro=0");
    // Opening again resets the document amounts and moves the counters on: COO is 3, and CCF reads
    // 2 after two openings. The last closed coupon must survive this, so it is still the one with
    // COO 2.
    EXPECT_EQ(cx.Envia("AbreCupomFiscal"), "0");
    EXPECT_EQ(cx.Envia("LeInteiro", "NomeInteiro=\"COO\""), "0 ValorInteiro=3");
    EXPECT_EQ(cx.Envia("LeInteiro", "NomeInteiro=\"CCF\""), "0 ValorInteiro=2");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=0,0000");
    EXPECT_EQ(imp.CupomAtual().coo, 3);
    EXPECT_EQ(imp.UltimoCupom()->coo, 2);
    EXPECT_TRUE(imp.Erros().empty()) << Erros(imp);
}

TEST(CupomKOV, RecusaOQueForaDeOrdemOuNaoProgramado) {
    const std::vector<Comando> aberto = {{"AbreCupomFiscal", ""}};
    // Takes the first list by value and returns the extended copy, so aberto and umItem can serve
    // as the start of many cases without being changed.
    auto mais = [](std::vector<Comando> v, std::vector<Comando> extra) {
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    const auto umItem = mais(aberto, {{"VendeItem", kItemDez}});
    using E = sim::EstadoCupomKOV;
    // One refusal. antes brings a new coupon to the wanted point, recusado is the command under
    // test, and estado is the state that must still hold afterwards. A non-empty antes begins by
    // opening the coupon, and the COO check below relies on that.
    struct Caso {
        const char* nome;
        std::vector<Comando> antes;  // each answered "0"
        Comando recusado;
        std::string esperado;
        E estado;
    };
    // Some rows depend on which rule wins. Closing with nothing paid is reported as incomplete
    // payment and not as a wrong state. Cancelling without a number means the last item, even one
    // already cancelled, hence "Item cancelado" and not "Item inexistente". A discount must leave
    // something: 100 % of an item or all 10,00 of the subtotal is refused.
    const Caso casos[] = {
        {"item com o cupom fechado", {}, {"VendeItem", kItemDez}, "8002 Cupom fechado", E::Fechado},
        {"ajuste com o cupom fechado", {}, {"AcresceItemFiscal", "Cancelar=false ValorAcrescimo=1,00"},
         "8002 Cupom fechado", E::Fechado},
        {"abre duas vezes", aberto, {"AbreCupomFiscal", ""}, "8001 Cupom aberto", E::Aberto},
        {"pagamento sem item", aberto, {"PagaCupom", "CodMeioPagamento=-2 Valor=1,00"}, "8009 Cupom sem itens", E::Aberto},
        {"pagamento com o unico item cancelado", mais(umItem, {{"CancelaItemFiscal", ""}}),
         {"PagaCupom", "CodMeioPagamento=-2 Valor=1,00"}, "8009 Cupom sem itens", E::Aberto},
        {"subtotal sem item", aberto, {"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-1,00"},
         "8009 Cupom sem itens", E::Aberto},
        {"pagamento com o cupom fechado", {}, {"PagaCupom", "CodMeioPagamento=-2 Valor=1,00"}, "8002 Cupom fechado",
         E::Fechado},
        {"encerra sem pagamento", umItem, {"EncerraDocumento", "Operador=\"\""}, "8010 Pagamento incompleto", E::Aberto},
        {"encerra com pagamento curto", mais(umItem, {{"PagaCupom", "CodMeioPagamento=-2 Valor=9,99"}}),
         {"EncerraDocumento", "Operador=\"\""}, "8010 Pagamento incompleto", E::Pagamento},
        {"encerra com o cupom fechado", {}, {"EncerraDocumento", "Operador=\"\""}, "8002 Cupom fechado", E::Fechado},
        {"cancela com o cupom fechado", {}, {"CancelaCupom", ""}, "8002 Cupom fechado", E::Fechado},
        // The tax rates of the typical printer: 18,00 ICMS in slot 0 only.
        {"codigo nao programado", aberto, {"VendeItem", Item("CodAliquota=1", "1,00", "1,000")},
         "8005 Aliquota nao programada", E::Aberto},
        {"codigo Tn nao programado", aberto, {"VendeItem", Item("CodAliquota=T1", "1,00", "1,000")},
         "8005 Aliquota nao programada", E::Aberto},
        {"codigo negativo fora dos fixos", aberto, {"VendeItem", Item("CodAliquota=-5", "1,00", "1,000")},
         "8005 Aliquota nao programada", E::Aberto},
        {"codigo vazio", aberto, {"VendeItem", Item("CodAliquota=", "1,00", "1,000")}, "8005 Aliquota nao programada",
         E::Aberto},
        {"percentual nao programado", aberto,
         {"VendeItem", Item("AliquotaICMS=true PercentualAliquota=7,00", "1,00", "1,000")},
         "8005 Aliquota nao programada", E::Aberto},
        {"percentual de ICMS pedido como ISS", aberto,
         {"VendeItem", Item("AliquotaICMS=false PercentualAliquota=18,00", "1,00", "1,000")},
         "8005 Aliquota nao programada", E::Aberto},
        {"codigo e percentual juntos", aberto,
         {"VendeItem", Item("CodAliquota=0 PercentualAliquota=18,00", "1,00", "1,000")},
         "8000 Parametro ausente ou invalido: CodAliquota", E::Aberto},
        {"preco com quatro casas", aberto, {"VendeItem", Item("CodAliquota=0", "1,2345", "1,000")},
         "8000 Parametro ausente ou invalido: PrecoUnitario", E::Aberto},
        {"quantidade zero", aberto, {"VendeItem", Item("CodAliquota=0", "1,00", "0,000")},
         "8000 Parametro ausente ou invalido: Quantidade", E::Aberto},
        {"departamento nao programado", aberto,
         {"VendeItem", Item("CodAliquota=0", "1,00", "1,000", " CodDepartamento=3")},
         "8031 Departamento nao programado", E::Aberto},
        {"meio de pagamento por nome nao programado", umItem,
         {"PagaCupom", "NomeMeioPagamento=\"CHEQUE\" Valor=1,00"}, "8014 Meio de pagamento nao programado", E::Aberto},
        {"meio de pagamento por codigo nao programado", umItem, {"PagaCupom", "CodMeioPagamento=9 Valor=1,00"},
         "8014 Meio de pagamento nao programado", E::Aberto},
        {"pagamento de nada", umItem, {"PagaCupom", "CodMeioPagamento=-2 Valor=0,00"},
         "8000 Parametro ausente ou invalido: Valor", E::Aberto},
        {"item ajustado duas vezes", mais(umItem, {{"AcresceItemFiscal", "Cancelar=false ValorAcrescimo=-1,00"}}),
         {"AcresceItemFiscal", "Cancelar=false ValorAcrescimo= 1,00"}, "8008 Item ja tem acrescimo ou desconto",
         E::Aberto},
        {"desconto do item inteiro", umItem, {"AcresceItemFiscal", "Cancelar=false ValorPercentual=-100,00"},
         "8008 Desconto maior que o item", E::Aberto},
        {"ajuste sem valor", umItem, {"AcresceItemFiscal", "Cancelar=false NumItem=1"},
         "8000 Parametro ausente ou invalido: ValorAcrescimo", E::Aberto},
        {"cancela ajuste que nao ha", umItem, {"AcresceItemFiscal", "Cancelar=true NumItem=1"},
         "8008 Item sem acrescimo ou desconto", E::Aberto},
        {"cancela item inexistente", umItem, {"CancelaItemFiscal", "NumItem=2"}, "8007 Item inexistente", E::Aberto},
        {"cancela item zero", umItem, {"CancelaItemFiscal", "NumItem=0"}, "8007 Item inexistente", E::Aberto},
        {"cancela item sem numero", umItem, {"CancelaItemFiscal", "NumItem=x"}, "8007 Item inexistente", E::Aberto},
        {"cancela o ultimo sem item", aberto, {"CancelaItemFiscal", ""}, "8007 Item inexistente", E::Aberto},
        {"cancela item duas vezes", mais(umItem, {{"CancelaItemFiscal", "NumItem=1"}}), {"CancelaItemFiscal", ""},
         "8007 Item cancelado", E::Aberto},
        {"ajuste em item cancelado", mais(umItem, {{"CancelaItemFiscal", ""}}),
         {"AcresceItemFiscal", "Cancelar=false NumItem=1 ValorAcrescimo=1,00"}, "8007 Item cancelado", E::Aberto},
        {"item depois do subtotal", mais(umItem, {{"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-1,00"}}),
         {"VendeItem", kItemDez}, "8003 Cupom em subtotal", E::Subtotal},
        {"cancela item depois do subtotal", mais(umItem, {{"AcresceSubtotal", "Cancelar=false ValorAcrescimo=1,00"}}),
         {"CancelaItemFiscal", ""}, "8003 Cupom em subtotal", E::Subtotal},
        {"subtotal depois do pagamento", mais(umItem, {{"PagaCupom", "CodMeioPagamento=-2 Valor=5,00"}}),
         {"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-1,00"}, "8003 Cupom em pagamento", E::Pagamento},
        {"desconto do subtotal inteiro", umItem, {"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-10,00"},
         "8008 Desconto maior que o subtotal", E::Aberto},
        {"desconto duas vezes no subtotal", mais(umItem, {{"AcresceSubtotal", "Cancelar=false ValorPercentual=-1,00"}}),
         {"AcresceSubtotal", "Cancelar=false ValorAcrescimo=-1,00"}, "8008 Subtotal ja tem desconto", E::Subtotal},
        {"cancela subtotal sem ajuste", umItem, {"AcresceSubtotal", "Cancelar=true"},
         "8008 Subtotal sem acrescimo ou desconto", E::Aberto},
        {"cancelar nem true nem false", umItem, {"AcresceSubtotal", "Cancelar=sim ValorAcrescimo=1,00"},
         "8000 Parametro ausente ou invalido: Cancelar", E::Aberto},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImpressoraKOV imp(sim::RegistrosKOV::Tipicos());
        imp.AtivaCupom();
        Caixa cx(imp);
        // The preparation must succeed, or the refusal below could come from a different cause
        // than the one the case names.
        for (const Comando& a : c.antes) ASSERT_EQ(cx.Envia(a.comando, a.parametros), "0") << a.comando;
        // The state before the refusal is kept in two forms, the coupon's structure and the
        // register read over the protocol, because a refused command could leave one changed and
        // the other not.
        const sim::DadosCupomKOV antes = imp.CupomAtual();
        const std::string liquido = cx.Moeda("TotalDocLiquido");
        EXPECT_EQ(cx.Envia(c.recusado.comando, c.recusado.parametros), c.esperado);
        // A refusal changes nothing.
        EXPECT_EQ(imp.EstadoCupom(), c.estado) << sim::NomeEstadoCupomKOV(imp.EstadoCupom());
        const sim::DadosCupomKOV depois = imp.CupomAtual();
        EXPECT_EQ(depois.itens.size(), antes.itens.size());
        EXPECT_EQ(depois.ItensVendidos(), antes.ItensVendidos());
        EXPECT_EQ(depois.Total(), antes.Total());
        EXPECT_EQ(depois.pagamentos.size(), antes.pagamentos.size());
        EXPECT_EQ(cx.Moeda("TotalDocLiquido"), liquido);
        // The typical printer starts with COO 1 and one opening makes it 2. A refused second
        // opening must not raise it again, and a case without preparation has opened nothing.
        EXPECT_EQ(imp.Inteiro("COO"), c.antes.empty() ? 1 : 2);
        EXPECT_EQ(imp.CuponsFechados() + imp.CuponsCancelados(), 0);
    }
}

TEST(CupomKOV, AliquotasAceitasItensEAjustesCanceladosECupomCancelado) {
    ImpressoraKOV imp(sim::RegistrosKOV::Tipicos());
    imp.DefineAliquota(1, sim::AliquotaKOV{500, false});  // ISS
    imp.DefineAliquota(2, sim::AliquotaKOV{700, true});
    imp.DefineDepartamento(3, std::string("PADARIA"));
    imp.AtivaCupom();
    Caixa cx(imp);
    ASSERT_EQ(cx.Envia("AbreCupomFiscal"), "0");

    // A rate as sent in the sale, with the slot and the kind the sold item must show. The slot is
    // empty for the negative codes, which are accepted without being programmed.
    struct Aceita {
        std::string aliquota;
        std::optional<int> slot;
        // Slots 0, 1 and 2 hold 18,00 ICMS, 5,00 ISS and 7,00 ICMS. A code may be written with a
        // leading zero or with T in either case, so "02" and "t2" both give slot 2. T1 is slot 1
        // itself and not the first slot, so its kind is ISS.
        bool icms;
    } aceitas[] = {
        {"CodAliquota=-2", std::nullopt, true},  {"CodAliquota=-3", std::nullopt, true},
        {"CodAliquota=-4", std::nullopt, true},  {"CodAliquota=-11", std::nullopt, true},
        {"CodAliquota=-12", std::nullopt, true}, {"CodAliquota=-13", std::nullopt, true},
        {"CodAliquota=0", 0, true},              {"CodAliquota=02", 2, true},
        {"CodAliquota=T1", 1, false},            {"CodAliquota=t2", 2, true},
        {"AliquotaICMS=false PercentualAliquota=5,00", 1, false},
        {"PercentualAliquota=7,00", 2, true},  // ICMS when not told
        {"AliquotaICMS=TRUE PercentualAliquota=18,00", 0, true},
    };
    for (const Aceita& a : aceitas) {
        SCOPED_TRACE(a.aliquota);
        ASSERT_EQ(cx.Envia("VendeItem", Item(a.aliquota, "1,00", "1,000")), "0");
        const sim::ItemCupomKOV i = imp.CupomAtual().itens.back();
        EXPECT_EQ(i.slotAliquota, a.slot);
        EXPECT_EQ(i.aliquotaICMS, a.icms);
    }
    // The library's retry of a percentage: refused as ICMS, sold as ISS.
    EXPECT_EQ(cx.Envia("VendeItem", Item("AliquotaICMS=true PercentualAliquota=5,00", "1,00", "1,000")),
              "8005 Aliquota nao programada");
    EXPECT_EQ(cx.Envia("CancelaCupom"), "0");
    EXPECT_EQ(imp.CuponsCancelados(), 1);

    // 10,00 + 2,50 x 2 with 7,5 % more (0,375 -> 0,38) + 0,333 x 3 (0,999 -> 1,00)
    // by department.
    ASSERT_EQ(cx.Envia("AbreCupomFiscal"), "0");
    ASSERT_EQ(cx.Envia("VendeItem", kItemDez), "0");
    ASSERT_EQ(cx.Envia("VendeItem", Item("CodAliquota=0", "2,50", "2,000")), "0");
    // Without NumItem the adjustment goes to the last item: 7,5 % of 5,00 is 0,375, rounded up to
    // 0,38. The total after the next sale is 10,00 + 5,38 + 1,00 = 16,38.
    ASSERT_EQ(cx.Envia("AcresceItemFiscal", "Cancelar=false ValorPercentual= 7,50"), "0");  // the last item
    ASSERT_EQ(cx.Envia("VendeItem", Item("CodAliquota=0", "0,333", "3,000", " CodDepartamento=3")), "0");
    EXPECT_EQ(imp.CupomAtual().itens.back().departamento, 3);
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=16,3800");
    EXPECT_EQ(cx.Moeda("TotalDocAcrescimos"), "0 ValorMoeda=0,3800");

    // An item cancelled takes its surcharge along; an empty number is the last item.
    EXPECT_EQ(cx.Envia("CancelaItemFiscal", "NumItem=2"), "0");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=11,0000");
    EXPECT_EQ(cx.Moeda("TotalDocAcrescimos"), "0 ValorMoeda=0,0000");
    EXPECT_EQ(cx.Envia("CancelaItemFiscal"), "0");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=10,0000");
    EXPECT_EQ(cx.Moeda("TotalDocBruto"), "0 ValorMoeda=10,0000");
    const sim::DadosCupomKOV c = imp.CupomAtual();
    // Cancelled items stay in the list, marked and worth 0, so the numbers of the others do not
    // shift. Use ItensVendidos, not the size of the list, to know how many still count.
    ASSERT_EQ(c.itens.size(), 3u);
    EXPECT_FALSE(c.itens[0].cancelado);
    EXPECT_TRUE(c.itens[1].cancelado);
    EXPECT_TRUE(c.itens[2].cancelado);
    EXPECT_EQ(c.itens[1].Liquido(), 0);
    EXPECT_EQ(c.ItensVendidos(), 1u);

    // An item's discount and its cancelling.
    EXPECT_EQ(cx.Envia("AcresceItemFiscal", "Cancelar=false NumItem=1 ValorAcrescimo=-0,50"), "0");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=9,5000");
    EXPECT_EQ(cx.Moeda("TotalDocDescontos"), "0 ValorMoeda=0,5000");
    EXPECT_EQ(cx.Envia("AcresceItemFiscal", "Cancelar=true NumItem=1"), "0");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=10,0000");

    // A subtotal discount cancelled goes back to selling. The library's
    // "both" sends a surcharge and a discount of nothing: both are taken.
    EXPECT_EQ(cx.Envia("AcresceSubtotal", "Cancelar=false ValorPercentual=-10,00"), "0");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=9,0000");
    // Removing the adjustment returns the coupon from Subtotal to Aberto. That is what allows the
    // sale of 1,00 that follows, which would otherwise be refused as in subtotal.
    EXPECT_EQ(cx.Envia("AcresceSubtotal", "Cancelar=true"), "0");
    EXPECT_EQ(imp.EstadoCupom(), sim::EstadoCupomKOV::Aberto);
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=10,0000");
    EXPECT_EQ(cx.Envia("VendeItem", Item("CodAliquota=0", "1,00", "1,000")), "0");
    EXPECT_EQ(cx.Envia("AcresceSubtotal", "Cancelar=false ValorPercentual=0,00"), "0");
    // The sign decides the place, even for zero: "-0,00" is a discount and "0,00" a surcharge. If
    // the minus were lost in the conversion to a number, this would be a second surcharge and
    // would be refused.
    EXPECT_EQ(cx.Envia("AcresceSubtotal", "Cancelar=false ValorPercentual=-0,00"), "0");
    EXPECT_EQ(cx.Moeda("TotalDocLiquido"), "0 ValorMoeda=11,0000");

    // Cancelling in payment closes it as cancelled; nothing goes to GT.
    EXPECT_EQ(cx.Envia("PagaCupom", "CodMeioPagamento=3 Valor=5,00"), "0");
    // The consumer can still be identified after payment has begun, and the data reaches the
    // record of the coupon although it is cancelled next.
    EXPECT_EQ(cx.Envia("IdentificaConsumidor", "IdConsumidor=\"9\" NomeConsumidor=\"BIA\""), "0");
    EXPECT_EQ(cx.Envia("CancelaCupom"), "0");
    EXPECT_EQ(imp.EstadoCupom(), sim::EstadoCupomKOV::Fechado);
    EXPECT_EQ(imp.CuponsCancelados(), 2);
    EXPECT_EQ(imp.CuponsFechados(), 0);
    const auto u = imp.UltimoCupom();
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->cancelado);
    EXPECT_EQ(u->coo, 3);
    EXPECT_EQ(u->idConsumidor, "9");
    EXPECT_EQ(u->nomeConsumidor, "BIA");
    // A cancelled coupon keeps its figures, 11,00 sold and 5,00 paid, and cancelado marks it. Code
    // that adds up coupons must check that flag, as the total alone does not show it.
    EXPECT_EQ(u->Total(), 1100);
    EXPECT_EQ(u->Pago(), 500);
    EXPECT_EQ(cx.Moeda("GT"), "0 ValorMoeda=0,0000");
    EXPECT_EQ(cx.Envia("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\""), "0 ValorInteiro=0");
    EXPECT_EQ(cx.Envia("CancelaCupom"), "8002 Cupom fechado");
}

TEST(CupomKOV, DesligadoAsPalavrasDaVendaRespondemZeroEmQualquerOrdem) {
    ImpressoraKOV imp(sim::RegistrosKOV::Tipicos());
    EXPECT_FALSE(imp.CupomAtivo());
    Caixa cx(imp);
    // The commands are in an order, and with codes, that the active coupon would refuse: closing
    // first, a rate and a means of payment that are not programmed, and two openings in a row.
    const Comando fora[] = {{"EncerraDocumento", "Operador=\"\""}, {"PagaCupom", "CodMeioPagamento=9 Valor=1,00"},
                            {"VendeItem", Item("CodAliquota=7", "1,00", "1,000")}, {"CancelaItemFiscal", ""},
                            {"AcresceSubtotal", "Cancelar=true"}, {"CancelaCupom", ""},
                            {"AbreCupomFiscal", ""}, {"AbreCupomFiscal", ""}};
    for (const Comando& c : fora) EXPECT_EQ(cx.Envia(c.comando, c.parametros), "0") << c.comando;
    // Answering 0 must have no effect while the coupon is off. The two openings leave COO at 1,
    // and the coupon stays closed with no total.
    EXPECT_EQ(imp.EstadoCupom(), sim::EstadoCupomKOV::Fechado);
    EXPECT_EQ(imp.Inteiro("COO"), 1);
    EXPECT_EQ(imp.Moeda("TotalDocLiquido"), 0);

    // On, a handler and a script step still come first and leave it alone.
    imp.AtivaCupom();
    EXPECT_TRUE(imp.CupomAtivo());
    EXPECT_EQ(cx.Envia("EncerraDocumento", "Operador=\"\""), "8002 Cupom fechado");
    imp.DefineTratador("VendeItem", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) { return sim::OkKOV(); });
    // The coupon is closed and would refuse this sale with 8002, so the 0 can come only from the
    // handler. The payment after it is answered by the forced step in the same way, and neither
    // may open the coupon or add an item.
    EXPECT_EQ(cx.Envia("VendeItem", kItemDez), "0");
    imp.Forca(sim::OkKOV());
    EXPECT_EQ(cx.Envia("PagaCupom", "CodMeioPagamento=-2 Valor=1,00"), "0");
    EXPECT_EQ(imp.EstadoCupom(), sim::EstadoCupomKOV::Fechado);
    EXPECT_TRUE(imp.CupomAtual().itens.empty());
    imp.AtivaCupom(false);
    EXPECT_EQ(cx.Envia("EncerraDocumento", "Operador=\"\""), "0");
    EXPECT_EQ(imp.CuponsFechados(), 0);
}

// The library's own sale words against the coupon: what it sends must be
// what the printer takes, in the order it takes it.
using CupomPelaBiblioteca = suporte::CenarioKOV;

std::pair<int32_t, std::string> Retorno() {
    int32_t codigo = 0;
    // The library writes the text into the caller's buffer, here 256 bytes filled with zeros. The
    // pair joins the code with the message, whose form is the error name and the circumstance
    // separated by " - ".
    char texto[256] = {};
    Mavro_RetornoImpressora(&codigo, texto);
    return {codigo, texto};
}

TEST_F(CupomPelaBiblioteca, VendeAjustaPagaEFechaComoAImpressoraAceita) {
    impressora->AtivaCupom();
    impressora->DefineAliquota(1, sim::AliquotaKOV{500, false});  // ISS
    Carrega();

    // The library gives 1 for success and 0 for failure, and the reason for a failure is read with
    // Retorno. Amounts are passed as digits without a separator, so "1234" with two decimals is
    // 12,34, times 3 is 37,02.
    EXPECT_EQ(Mavro_AbreCupomMFD("123", "ANA", "RUA B"), 1);
    EXPECT_EQ(Mavro_VendeItem("789", "ARROZ", "FF", "I", "3", 2, "1234", "$", "0"), 1);  // 37,02
    // 5,00 is ISS only: refused as ICMS and sold on the retry, less 10 %.
    EXPECT_EQ(Mavro_VendeItem("4", "CORTE", "0500", "I", "2", 2, "250", "%", "10"), 1);  // 4,50
    // T9 is not programmed, so the sale fails and the printer's refusal reaches the caller. The
    // coupon goes on with the two items already sold, and X must not appear among them.
    EXPECT_EQ(Mavro_VendeItem("9", "X", "T9", "I", "1", 2, "100", "$", "0"), 0);
    EXPECT_EQ(Retorno(), std::make_pair(int32_t{8005}, std::string("ErroCMD - Aliquota nao programada")));
    EXPECT_EQ(Mavro_AcrescimoDescontoItemMFD("1", "A", "$", "100"), 1);  // 38,02
    char subtotal[32] = {};
    EXPECT_EQ(Mavro_SubTotal(subtotal), 1);
    // 14 digits in cents, padded with zeros: 38,02 for the first item with its surcharge plus 4,50
    // for the second is 42,52.
    EXPECT_STREQ(subtotal, "00000000004252");
    // "D" with "$" and "100" takes 1,00 off the subtotal, so 41,52 is due. The 50,00 paid leaves
    // 8,48 in change, and the last argument becomes a free text line of the coupon.
    EXPECT_EQ(Mavro_FechaCupom("dinheiro", "D", "$", "100", "5000", "OBRIGADO"), 1);

    auto u = impressora->UltimoCupom();
    ASSERT_TRUE(u);
    EXPECT_FALSE(u->cancelado);
    EXPECT_EQ(u->idConsumidor, "123");
    EXPECT_EQ(u->enderecoConsumidor, "RUA B");
    ASSERT_EQ(u->itens.size(), 2u);
    EXPECT_EQ(u->itens[0].Liquido(), 3802);
    EXPECT_EQ(u->itens[1].slotAliquota, 1);
    EXPECT_EQ(u->itens[1].Liquido(), 450);
    EXPECT_EQ(u->Total(), 4152);
    EXPECT_EQ(u->Troco(), 848);
    EXPECT_EQ(u->textos, std::vector<std::string>{"OBRIGADO"});

    // The short closing pays what the printer says is due.
    EXPECT_EQ(Mavro_AbreCupom(""), 1);
    // 4 times 0,75 is 3,00. The short closing is given no amount, so the 300 recorded as paid
    // shows that the library asked the printer for the total first. There is exactly one payment
    // and no change.
    EXPECT_EQ(Mavro_VendeItem("1", "PAO", "T1", "I", "4", 2, "075", "$", "0"), 1);
    EXPECT_EQ(Mavro_FechaCupomResumido("Cartao", "VOLTE"), 1);
    u = impressora->UltimoCupom();
    ASSERT_TRUE(u);
    EXPECT_EQ(u->Total(), 300);
    EXPECT_EQ(u->Pago(), 300);
    ASSERT_EQ(u->pagamentos.size(), 1u);
    EXPECT_EQ(u->pagamentos[0].nome, "CARTAO");
    EXPECT_EQ(impressora->CuponsFechados(), 2);

    EXPECT_EQ(Mavro_VendeItem("1", "PAO", "T1", "I", "1", 2, "075", "$", "0"), 0);
    EXPECT_EQ(Retorno(), std::make_pair(int32_t{8002}, std::string("ErroCMD - Cupom fechado")));

    // Paid short, the closing fails and the coupon stays for cancelling.
    EXPECT_EQ(Mavro_AbreCupom(""), 1);
    EXPECT_EQ(Mavro_VendeItem("1", "PAO", "FF", "I", "1", 2, "1000", "$", "0"), 1);
    EXPECT_EQ(Mavro_FechaCupom("dinheiro", "A", "$", "0", "500", ""), 0);
    // 5,00 was paid against 10,00. The payment itself is accepted, and the refusal comes when the
    // document is closed, so the coupon is left in Pagamento with the short payment on it.
    // Cancelling is then the way out.
    EXPECT_EQ(Retorno(), std::make_pair(int32_t{8010}, std::string("ErroCMD - Pagamento incompleto")));
    EXPECT_EQ(impressora->EstadoCupom(), sim::EstadoCupomKOV::Pagamento);
    EXPECT_EQ(Mavro_CancelaCupom(), 1);
    EXPECT_EQ(impressora->CuponsCancelados(), 1);
    // Starting from 1, three coupons were opened, two closed and one cancelled. Each takes a
    // number, whatever its end.
    EXPECT_EQ(impressora->Inteiro("COO"), 4);
    // Refusals of sale commands are ordinary answers and leave no notes. A note here would mean
    // the library sent something badly framed or with a number out of range.
    EXPECT_TRUE(impressora->Erros().empty()) << Erros(*impressora);
}

// ---------------------------------------------------------------- over the pty

TEST(ImpressoraKOV, PelaPortaSerialEnquadraAsDuasEscritasDaBiblioteca) {
    auto imp = std::make_shared<ImpressoraKOV>();
    imp->DefineTexto("Cliche", "ok");
    sim::DispositivoSerial d(imp);
    suporte::ClienteSerial c(d.CaminhoEscravo());
    ASSERT_TRUE(c.Aberto());
    ASSERT_TRUE(d.AguardaAberturas(1));

    const std::string falso = TextoComFalsoFimNa255();
    ASSERT_TRUE(c.Escreve("\x15" + falso.substr(0, 255)));
    // The stray byte and the first 255 bytes of the packet make 256. Waiting until the device has
    // them all is what gives the silence below its meaning; without it, the check could pass just
    // because nothing had been read yet.
    ASSERT_TRUE(d.AguardaRecebido(256));
    EXPECT_EQ(c.Le(1, 50).bytes, "");  // the first write alone is no packet
    ASSERT_TRUE(c.Escreve(falso.substr(255)));
    const std::string r1 = RespostaKOV("13", "0", "");
    EXPECT_EQ(c.Le(r1.size(), 3000).bytes, r1);

    const std::string pedido = PacoteKOV(14, "LeTexto", "NomeTexto=\"Cliche\"");
    const std::string r2 = RespostaKOV("14", "0", "ValorTexto=\"ok\"");
    ASSERT_TRUE(c.Escreve(pedido));
    EXPECT_EQ(c.Le(r2.size(), 3000).bytes, r2);

    // An answer seen by the client is not taken as proof that the log is complete, so the test
    // waits for both packets before reading it.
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
    // One way of misbehaving and what the client sees of it: the bytes, the least time they take,
    // the least number of reads they arrive in, and whether the line ends.
    struct Caso {
        const char* nome;
        Comportamento c;
        std::string esperado;
        long long minimoMs;
        int minimoLeituras;
        bool fim;
    };
    // The answer is 31 bytes long, so pieces of 8 make four writes with three pauses of 20 ms
    // between them, hence the 60 ms. The time and read limits are lower bounds, as a busy machine
    // can make the exchange slower but not faster.
    const Caso casos[] = {
        {"pedacos", Comportamento::EmPedacos(8, 20), resposta, 60, 2, false},
        {"atraso", Comportamento::Atraso(80), resposta, 80, 1, false},
        {"sobra", Comportamento::ComSobra("\x06"), resposta + "\x06", 0, 1, false},
        {"lixo", Comportamento::Lixo("{7;0;"), "{7;0;", 0, 1, false},
        {"silencio", Comportamento::Silencio(), "", 0, 0, false},
        {"desliga", Comportamento::DesligaApos(4), resposta.substr(0, 4), 0, 1, true},
    };
    for (const auto& caso : casos) {
        // The same behaviour is given once with a script step and once as the printer's default,
        // and the client must see no difference between the two.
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
            // Started before the request is written, so the time measured includes the whole of
            // the delay. Started after it, the measure could fall short of the minimum.
            const auto t0 = Relogio::now();
            ASSERT_TRUE(cli.Escreve(pedido));
            // How much to ask for depends on the case. When the line is to be cut, 100 bytes is
            // more than the answer has, so the reading goes on until the end is seen. For silence,
            // one byte is waited for briefly. Otherwise the exact size is asked for, and the check
            // that follows looks for extra bytes.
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
            ASSERT_EQ(imp->NumeroPacotes(), 1u);
            // The log keeps the correct answer even when the client received garbage, part of it
            // or nothing. It tells what the printer decided, not what went over the line.
            EXPECT_EQ(imp->Pacotes()[0].resposta, resposta);  // as built, before the misbehaviour
            EXPECT_TRUE(imp->Erros().empty()) << Erros(*imp);
        }
    }
}

// ---------------------------------------------------------------- over the exchange files

using comum::PastaTemporaria;

std::optional<std::string> LeArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    // A missing file gives nullopt and an empty one an empty string, so a test can tell "not
    // answered yet" from "answered with nothing". Binary mode keeps the "\r\n" as written.
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Creates and writes in place, as the library's append does.
void EscreveArquivo(const std::string& caminho, const std::string& bytes, bool anexa = false) {
    // Writes straight to the final name, so a reader may see the file before it is complete. The
    // stream closes on return, and by then the bytes are in the file.
    std::ofstream f(caminho, std::ios::binary | (anexa ? std::ios::app : std::ios::trunc));
    f << bytes;
}

// The library's order: the old answer goes, the command file is replaced.
void EnviaComando(const sim::TrocaArquivosKOV& t, const std::string& pacote) {
    // Removing a file that does not exist is no error, so this also works for the first command.
    // The status goes first because a command is not taken while an old answer is present, and the
    // tests can then be sure that whatever appears afterwards belongs to the new command.
    fs::remove(t.CaminhoStatus());
    fs::remove(t.CaminhoComando());
    EscreveArquivo(t.CaminhoComando(), pacote + "\r\n");
}

bool AguardaArquivo(const std::string& caminho, const std::string& conteudo, int timeoutMs = 3000) {
    // Reads again every millisecond until the file holds exactly the expected bytes. A missing or
    // partly written file does not compare equal and simply means another try. At the time limit
    // it returns false, and the caller decides what that means.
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
    // The folder is given with a slash at the end here and without one in the next test. Both are
    // accepted, and the path must not end up with two slashes.
    sim::TrocaArquivosKOV t(imp, pasta.Caminho() + "/");
    EXPECT_EQ(t.CaminhoStatus(), pasta.Caminho() + "/STATUS.TXT");

    const std::string p2 = PacoteKOV(2, "LeInteiro", "NomeInteiro=\"COO\"");
    const std::string r2 = RespostaKOV("2", "0", "ValorInteiro=41") + "\r\n";
    EnviaComando(t, p2);
    ASSERT_TRUE(t.AguardaRespostas(1));
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), r2);
    EXPECT_EQ(LeArquivo(t.CaminhoComando()), p2 + "\r\n");  // left in place

    // The library's first step of the next command: the answer goes, the
    // old command stays a moment. Not a new command.
    Espera(20);
    fs::remove(t.CaminhoStatus());
    Espera(30);
    EXPECT_FALSE(fs::exists(t.CaminhoStatus()));
    EXPECT_EQ(t.Comandos(), 1);

    // Half a line is not a command yet.
    fs::remove(t.CaminhoComando());
    const std::string p3 = PacoteKOV(3, "EscreveInteiro", "NomeInteiro=\"COO\" ValorInteiro=42");
    // Written without the line end. The packet is complete by its own count, yet it must not be
    // taken before "\r\n" arrives, and adding that to the same file then releases it.
    EscreveArquivo(t.CaminhoComando(), p3);
    Espera(30);
    EXPECT_EQ(t.Comandos(), 1);
    EscreveArquivo(t.CaminhoComando(), "\r\n", true);
    ASSERT_TRUE(t.AguardaRespostas(2));
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), "{3;0;;5}\r\n");
    EXPECT_EQ(imp->Inteiro("COO"), 42);

    // A command while the last answer is still there waits for it to go.
    fs::remove(t.CaminhoComando());
    const std::string p4 = PacoteKOV(4, "LeInteiro", "NomeInteiro=\"COO\"");
    EscreveArquivo(t.CaminhoComando(), p4 + "\r\n");
    Espera(30);
    // The command is not even counted while the old answer is there, so taking it, and not just
    // answering it, waits for STATUS.TXT to go.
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
    // The order in which a folder is listed is not specified, so the names are sorted before
    // comparing. A temporary file left behind by the simulator would show up here as a third name.
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"COMANDO.TXT", "STATUS.TXT"}));
}

TEST(TrocaArquivosKOV, StatusParcialEOutrosMausComportamentos) {
    const std::string pedido = PacoteKOV(7, "LeData", "NomeData=\"Data\"");
    const std::string resposta = RespostaKOV("7", "0", "ValorData=#15/01/2010#");
    // One misbehaviour as seen in STATUS.TXT. An empty primeiro means that no file may appear at
    // all. For most rows primeiro and final are equal, which states that the file must be complete
    // from the first moment it is seen.
    struct Caso {
        const char* nome;
        Comportamento c;
        std::optional<std::string> primeiro;  // the first STATUS.TXT seen
        std::optional<std::string> final;     // what it ends up holding
        long long minimoMs;                   // before the final one
    };
    // In pieces, the file first holds all but the closing brace and gets the rest, with the line
    // end, after 120 ms. Extra bytes and garbage are still followed by "\r\n", while a cut after 4
    // characters leaves them without a line end, as nothing more is written.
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
            PastaTemporaria pasta;
            auto imp = std::make_shared<ImpressoraKOV>();
            if (noPasso)
                imp->Forca(sim::NormalKOV(), caso.c);
            else
                imp->DefineComportamento(caso.c);
            sim::TrocaArquivosKOV t(imp, pasta.Caminho());
            const auto t0 = Relogio::now();
            EnviaComando(t, pedido);
            // Waits for the command and not for the answer, because the silent case has none and
            // would run into the time limit.
            ASSERT_TRUE(t.AguardaComandos(1));
            if (!caso.primeiro) {
                Espera(100);
                EXPECT_FALSE(fs::exists(t.CaminhoStatus()));
                EXPECT_EQ(t.Respostas(), 0);
                continue;
            }
            std::optional<std::string> visto;
            // Polls to catch the first content of the file, which for the partial answer lasts 120
            // ms. Waiting for the count of answers instead could miss it. The limit of 3 s keeps a
            // file that never comes from blocking the test, and the comparison after the loop then
            // fails.
            while (!visto && MsDesde(t0) < 3000) {
                visto = LeArquivo(t.CaminhoStatus());
                if (!visto) Espera(1);
            }
            EXPECT_EQ(visto, caso.primeiro);
            ASSERT_TRUE(AguardaArquivo(t.CaminhoStatus(), *caso.final));
            EXPECT_GE(MsDesde(t0), caso.minimoMs);
            // Looks again a little later, to be sure nothing more is written once the final
            // content is there. An answer delivered in parts counts as one in Respostas.
            Espera(20);
            EXPECT_EQ(LeArquivo(t.CaminhoStatus()), caso.final);
            EXPECT_EQ(t.Respostas(), 1);
            EXPECT_EQ(imp->Pacotes().at(0).resposta, resposta);
            EXPECT_TRUE(imp->Erros().empty()) << Erros(*imp);
        }
    }

    // An answer still due when the next command comes is dropped: the
    // library removed STATUS.TXT for the new one.
    PastaTemporaria pasta;
    auto imp = std::make_shared<ImpressoraKOV>();
    // The forced step is used up by the first command. The second has no step and no delay, so it
    // is answered at once while the first answer is still waiting.
    imp->Forca(sim::NormalKOV(), Comportamento::Atraso(150));
    sim::TrocaArquivosKOV t(imp, pasta.Caminho());
    EnviaComando(t, pedido);
    // The first command must have been taken before the second replaces it. Otherwise its file
    // might be overwritten unread, and no answer would be pending to be dropped.
    ASSERT_TRUE(t.AguardaComandos(1));
    const std::string outro = PacoteKOV(8, "LeHora", "NomeHora=\"Hora\"");
    EnviaComando(t, outro);
    ASSERT_TRUE(t.AguardaRespostas(1));
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), RespostaKOV("8", "0", "ValorHora=#10:02:30#") + "\r\n");
    // 200 ms is longer than the delay of 150 ms, so a late answer would have replaced the file by
    // now. The dropped answer is not counted either, which leaves Respostas at 1 after two
    // commands.
    Espera(200);
    EXPECT_EQ(LeArquivo(t.CaminhoStatus()), RespostaKOV("8", "0", "ValorHora=#10:02:30#") + "\r\n");
    EXPECT_EQ(t.Respostas(), 1);
}

}  // namespace
