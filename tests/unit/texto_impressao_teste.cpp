/*
 * Checks how printed receipt text is matched and taken apart: labels, words counted from the
 * right, item lines, dates and line types. Most cases sit in tables that a loop runs through, with
 * the input text added to the failure message. The item parsers also store results in the shared
 * rfd::Rfd().RegistroE15, so those tests first put a marker there to expose stale values and call
 * ReiniciaRfd() when done.
 */
#include "fiscal_files/texto_impressao.h"

#include <gtest/gtest.h>

namespace mavro {
namespace {

TEST(TextoImpressao, RotulosSemBrancosNemCaixa) {
    // Blanks and the case of plain letters do not count. An empty search text splits the two
    // functions: every text begins with it, but none contains it.
    struct Caso {
        std::string texto, busca;
        bool comeca, contem;
    } casos[] = {
        {"cpf do adquirente: 123", "CPF do adquirente:", true, true},
        {"  REDUCAO   Z  ", "reducao z", true, true},
        {"LEITURA X", "x", false, true},
        // Accented letters are not folded: "\xC7\xC3" (ÇÃ) differs from "CA".
        {"REDUCAO Z", "REDU\xC7\xC3O  Z", false, false},
        {"REDU\xC7\xC3O Z", "redu\xC7\xC3o z", true, true},
        // Lower-case accented bytes stay lower case.
        {"REDU\xC7\xC3O", "redu\xE7\xE3o", false, false},
        {"qualquer", "", true, false},
        {"", "", true, false},
        {"", "A", false, false},
        {"SOFTWARE B\xC1SICO: 01.00", "SOFTWARE B\xC1SICO:", true, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ComecaComNormalizado(c.texto, c.busca), c.comeca) << c.texto << " / " << c.busca;
        EXPECT_EQ(ContemNormalizado(c.texto, c.busca), c.contem) << c.texto << " / " << c.busca;
    }
    // Blanks are removed altogether, not reduced to one; the tab stays.
    EXPECT_EQ(NormalizaTexto(" a b\tc "), "AB\tC");
}

}  // namespace
}  // namespace mavro

namespace mavro {
namespace {

TEST(TextoImpressao, PalavrasDaDireita) {
    // Words are numbered from the right, and posicao is the 1-based start in the trimmed text: in
    // "  A  B " the B is at 4, not 6. A word that does not exist gives 0, except that an empty
    // text with n = 1 gives 1.
    struct Caso {
        std::string texto;
        int n;
        std::string palavra;
        int posicao;
    } casos[] = {
        {"ab  cd efg h", 1, "h", 12}, {"ab  cd efg h", 2, "efg", 8}, {"ab  cd efg h", 3, "cd", 5},
        {"ab  cd efg h", 4, "ab", 1}, {"ab  cd efg h", 5, "", 0},    {"  A  B ", 1, "B", 4},
        {"  A  B ", 3, "", 0},        {"", 1, "", 1},                 {"abc", 0, "", 0},
        // The degree sign that ends an item value is not trimmed away; a
        // tab is part of a word, only the blank separates.
        {"\r\n ARROZ 9,00\xB0\r\n", 1, "9,00\xB0", 7}, {"A\tB C", 2, "A\tB", 1},
    };
    for (const Caso& c : casos) {
        // Starting from -1 shows whether the position was written at all.
        int p = -1;
        EXPECT_EQ(ExtraiPalavraDaDireita(c.texto, c.n, p), c.palavra) << c.texto << " / " << c.n;
        EXPECT_EQ(p, c.posicao) << c.texto << " / " << c.n;
        EXPECT_EQ(ExtraiPalavraDaDireitaTexto(c.texto, c.n), c.palavra);
    }
    // There is no trimming here, so a leading blank gives an empty first word.
    EXPECT_EQ(ExtraiPrimeiraPalavra("001 ARROZ"), "001");
    EXPECT_EQ(ExtraiPrimeiraPalavra("ARROZ"), "ARROZ");
    EXPECT_EQ(ExtraiPrimeiraPalavra(" ARROZ"), "");
}

TEST(TextoImpressao, ValorDoItem) {
    // Mode 0 counts the decimals of the final value. Mode 1 counts those of the unit price after
    // the x, so 4,500 gives 3 although the total 13,50 has two, and it also picks up an A or T
    // standing before the total. Both modes reject a line without the closing degree sign.
    struct Caso {
        int modo;
        std::string linha;
        bool ok;
        int casas;
        bool iat;
    } casos[] = {
        {0, "001 7891 ARROZ 1UN x 9,00 T1 9,00\xB0", true, 2, false},
        {0, "001 7891 ARROZ 9,000\xB0", true, 3, false},
        {0, "001 7891 ARROZ 9,0\xB0", false, 0, false},
        {0, "001 7891 ARROZ 9,00", false, 0, false},
        {0, "001 7891 ARROZ 1.234,56\xB0", true, 2, false},  // only the last six characters count
        {0, "001 7891 ARROZ 90\xB0", false, 2, false},       // two "decimals" but too short
        {0, "001 7891 ARROZ 9,x0\xB0", false, 2, false},
        {0, "", false, 0, false},
        {1, "001 7891 ARROZ 2UN x 4,500 T1 A 13,50\xB0", true, 3, true},
        {1, "001 7891 ARROZ 2UN x 4,50 T1 9,00\xB0", true, 2, false},
        {1, "001 7891 ARROZ 2UN x 4,5 T1 T 9,00\xB0", false, 0, true},  // the letter is taken first
        {1, "001 7891 ARROZ 2UN x 4,50 T1 9,00", false, 0, false},
    };
    for (const Caso& c : casos) {
        rfd::Rfd().RegistroE15.IAT = "?";
        int casas = -1;
        bool iat = false;
        EXPECT_EQ(ValidaValorItem(c.modo, c.linha, casas, iat), c.ok) << c.linha;
        EXPECT_EQ(casas, c.casas) << c.linha;
        EXPECT_EQ(iat, c.iat) << c.linha;
        // When a letter was found it must also have been stored, replacing the marker.
        if (c.iat) {
            EXPECT_NE(rfd::Rfd().RegistroE15.IAT.Texto(), "?") << c.linha;
        }
    }
    rfd::ReiniciaRfd();
}

TEST(TextoImpressao, CodigoDescricaoQuantidadeEUnidade) {
    // In mode 0 the description loses the last three words, or four when n is 1, which covers the
    // extra A before the total. Mode 1 keeps everything after the code. The code is cut at 14
    // characters and the description at 100. The literals are split after \xDA because the C and A
    // that follow are hex digits and would join the escape.
    struct Item {
        int n, modo;
        std::string linha, codigo, descricao;
    } itens[] = {
        {1, 0, "001 7891 ARROZ T1 5KG 1UNx12,50 T01 A 12,50\xB0", "7891", "ARROZ T1 5KG"},
        {1, 1, "001 7891 ARROZ T1 5KG 1UNx12,50 T01 A 12,50\xB0", "7891", "ARROZ T1 5KG 1UNx12,50 T01 A 12,50\xB0"},
        {0, 0, "002 123 P\xC3O DE A\xC7\xDA" "CAR 2UNx1,50 F1 3,00\xB0", "123", "P\xC3O DE A\xC7\xDA" "CAR"},
        {0, 0, "003 12345678901234567890 " + std::string(150, 'D') + " 1UNx1,00 F1 1,00\xB0", "12345678901234",
         std::string(100, 'D')},
        {0, 0, "004 99 1UNx1,00 F1", "99", ""},  // too few words for a description
        {0, 0, "005 SOZINHO", "", ""},            // nothing to split: the earlier item's code goes
        {0, 0, "", "", ""},
    };
    for (const Item& c : itens) {
        rfd::Rfd().RegistroE15.CodigoProduto = "ANTERIOR";
        rfd::Rfd().RegistroE15.Descricao = "ANTERIOR";
        SeparaCodigoDescricaoItem(c.n, c.modo, c.linha);
        EXPECT_EQ(rfd::Rfd().RegistroE15.CodigoProduto.Texto(), c.codigo) << c.linha;
        EXPECT_EQ(rfd::Rfd().RegistroE15.Descricao.Texto(), c.descricao) << c.linha;
    }
    rfd::ReiniciaRfd();

    // Quantities become thousandths: 2UN gives 2000 and 0,5KG gives 0500. A fourth decimal falls
    // into the unit, as in 1,2345KG, and units are cut to three characters. Without a number the
    // quantity is one, 1000.
    struct Quantidade {
        std::string texto, quantidade, unidade;
    } quantidades[] = {
        {"1,000UN", "1000", "UN"}, {"2UN", "2000", "UN"},      {"0,5KG", "0500", "KG"}, {"UN", "1000", "UN"},
        {"1,2345KG", "1234", "5KG"}, {"3KG", "3000", "KG"},    {"0UN", "0000", "UN"},   {"12345,678LITRO", "1234567", "LIT"},
        {"", "1000", ""},
    };
    for (const Quantidade& c : quantidades) {
        std::string q, u;
        SeparaQuantidadeUnidade(c.texto, q, u);
        EXPECT_EQ(q, c.quantidade) << c.texto;
        EXPECT_EQ(u, c.unidade) << c.texto;
    }
}

TEST(TextoImpressao, DatasSequenciasERotulos) {
    EXPECT_EQ(ConverteDataParaAAAAMMDD("25/12/2009"), "20091225");
    EXPECT_EQ(ConverteDataParaAAAAMMDD("   "), "");
    // The result keeps the last three digits, so 999 wraps to 000. A text that is no number counts
    // as zero. 2147483647 must become 2147483648 before it is cut to 648, which a 32-bit int could
    // not hold.
    struct Sequencia {
        std::string texto, proxima;
    } sequencias[] = {{"001", "002"}, {"999", "000"}, {"x", "001"}, {"", "001"}, {"2147483647", "648"}};
    for (const Sequencia& s : sequencias) EXPECT_EQ(IncrementaSequencia(s.texto), s.proxima) << s.texto;

    // Ordered from oldest to newest, with the current line last; the searches go backwards from
    // the end.
    const std::vector<std::string> linhas = {
        "VERS\xC3O: 01.00.00  ECF: 001",
        "PAG 1/3   05/12/2009",
        "VERS\xC3O: 01.02.03",
        "05/12/2009 10:11:12   COO:000123",
        "FAB:BE0123456789B",
    };
    EXPECT_EQ(ExtraiValorAposRotulo("VERS\xC3O:", linhas), "01.02.03");  // the nearer line
    EXPECT_EQ(ExtraiValorAposRotulo("ECF:", linhas), "001");
    EXPECT_EQ(ExtraiValorAposRotulo("FAB:", linhas), "");  // the current line is not searched
    EXPECT_EQ(ExtraiValorAposRotulo("NADA", linhas), "");
    EXPECT_EQ(ExtraiDataOuHora('/', linhas), "05/12/2009");
    EXPECT_EQ(ExtraiDataOuHora(':', linhas), "10:11:12");
    // Only the first separator of a line is tried, so a page number hides the date after it, just
    // as the colon of "HORA:" hides the time below.
    EXPECT_EQ(ExtraiDataOuHora('/', {"PAG 1/3   05/12/2009"}), "");  // its first "/" is no date
    EXPECT_EQ(ExtraiDataOuHora('/', {"1/12/2009 X"}), "1/12/2009");
    EXPECT_EQ(ExtraiDataOuHora(':', {"HORA: 12:34:56"}), "");
    EXPECT_EQ(ExtraiDataOuHora('/', {}), "");

    // Both limits belong to the interval. An empty limit, an impossible date or a two-digit year
    // gives false, while a one-digit day or month is accepted.
    struct Intervalo {
        std::string data, inicio, fim;
        bool dentro;
    } intervalos[] = {
        {"05/12/2009", "01/12/2009", "31/12/2009", true},  {"01/12/2009", "01/12/2009", "31/12/2009", true},
        {"31/12/2009", "01/12/2009", "31/12/2009", true},  {"01/01/2010", "01/12/2009", "31/12/2009", false},
        {"05/12/2009", "01/12/2009", "", false},           {"31/02/2009", "01/01/2009", "31/12/2009", false},
        {"5/1/2009", "01/01/2009", "31/12/2009", true},    {"05/12/09", "01/12/2009", "31/12/2009", false},
    };
    for (const Intervalo& c : intervalos)
        EXPECT_EQ(VerificaDataNoIntervalo(c.data, c.inicio, c.fim), c.dentro) << c.data << " " << c.inicio;

    // Zero also comes back when a date is invalid, so it does not prove equality. The last case
    // orders by year: as plain text, 01/01/2010 would come before 31/12/2009.
    struct Comparacao {
        std::string a, b;
        int resultado;
    } comparacoes[] = {
        {"05/12/2009", "051209", 0}, {"05/12/2009", "06/12/2009", -1}, {"06/12/2009", "05/12/2009", 1},
        {"abc", "05/12/2009", 0},    {"31/02/2009", "01/01/2009", 0},  {"01/01/2010", "31/12/2009", 1},
    };
    for (const Comparacao& c : comparacoes) EXPECT_EQ(ComparaDatas(c.a, c.b), c.resultado) << c.a << " " << c.b;
}

TEST(TextoImpressao, TiposDeLinha) {
    // The match is strict: upper case, from the first column, with the equals sign.
    struct Aliquota {
        std::string linha;
        bool aliquota;
    } aliquotas[] = {{"T01=18,00%", true}, {"S02=5,00%", true}, {"t01=18,00%", false},
                     {" T01=18,00%", false}, {"T01 18,00%", false}, {"", false}};
    for (const Aliquota& c : aliquotas) EXPECT_EQ(EhLinhaAliquota(c.linha), c.aliquota) << c.linha;

    // Blanks and case are ignored, but the colon belongs to the label, so "CLIENTES:" is not
    // "CLIENTE:".
    struct Consumidor {
        std::string linha;
        bool consumidor;
    } consumidores[] = {
        {"CNPJ/CPF consumidor: 123", true}, {"cpf do adquirente: 123", true}, {"CLIENTE : JOSE", true},
        {"CPF  DO ADQUIRENTE:", true},      {"CLIENTES: X", false},           {"", false},
    };
    for (const Consumidor& c : consumidores) EXPECT_EQ(EhLinhaConsumidor(c.linha), c.consumidor) << c.linha;

    // Only a letter at the very end is split off; the BE at the start stays in the number. Without
    // such a letter MFAdicional becomes a blank.
    struct Fabricacao {
        std::string linha, numero, letra;
    } fabricacoes[] = {
        {"FAB:1234567890B", "1234567890", "B"},
        {"FAB:1234567890", "1234567890", " "},
        {"FAB:", "", " "},
        {"FAB:   ", "", " "},
        {"FAB:" + std::string(20, '7') + "A", std::string(20, '7'), "A"},
        {"FAB: 1234567890B", "1234567890", "B"},  // a blank after the colon
        {"FAB:BE0123456789  ", "BE0123456789", " "},
    };
    for (const Fabricacao& c : fabricacoes) {
        rfd::CabecalhoRegistroE cabecalho;
        // An old number must not survive a line that has none.
        cabecalho.NumeroFabricacao = "ANTIGO";
        SeparaNumeroFabricacao(cabecalho, c.linha);
        EXPECT_EQ(cabecalho.NumeroFabricacao.Texto(), c.numero) << c.linha;
        EXPECT_EQ(cabecalho.MFAdicional.Texto(), c.letra) << c.linha;
    }
}

}  // namespace
}  // namespace mavro
