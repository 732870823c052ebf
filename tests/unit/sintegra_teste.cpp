#include "fiscal_files/sintegra.h"

#include <gtest/gtest.h>

#include "tests/support/rfd_teste.h"

namespace mavro::rfd {
namespace {

using suporte::TesteRfd;
using suporte::VerificaLeiaute;

// SCOPED_TRACE names the record when an assertion fails inside the shared checker. The braces end
// each trace before the next one, or a failure in 75 would also carry the names before it.
TEST(LeiautesSintegra, LarguraEIdaEVoltaDeCadaRegistro) {
    { SCOPED_TRACE("10"); VerificaLeiaute(Leiaute10(), 126); }
    { SCOPED_TRACE("11"); VerificaLeiaute(Leiaute11(), 126); }
    { SCOPED_TRACE("60M"); VerificaLeiaute(Leiaute60M(), 126); }
    { SCOPED_TRACE("60A"); VerificaLeiaute(Leiaute60A(), 126); }
    { SCOPED_TRACE("60I"); VerificaLeiaute(Leiaute60I(), 126); }
    { SCOPED_TRACE("60D"); VerificaLeiaute(Leiaute60D(), 126); }
    { SCOPED_TRACE("60R"); VerificaLeiaute(Leiaute60R(), 126); }
    { SCOPED_TRACE("75"); VerificaLeiaute(Leiaute75(), 126); }
    { SCOPED_TRACE("90"); VerificaLeiaute(Leiaute90(), 126); }
}

TEST(LeiautesSintegra, CodigosDosTotalizadoresEDosItens) {
    // Blanks around the totaliser are ignored. 01T1800 gives its rate, 1800, while 01S0500 gives
    // "ISS " and not 0500. A code of four blanks still means a record; AT and OPNF give none.
    struct Caso60A {
        const char* totalizador;
        bool registro;
        const char* codigo;
    } casos60A[] = {
        {" F1", true, "F   "},    {"I1", true, "I   "},      {"N1", true, "N   "},   {"01T1800", true, "1800"},
        {"02T0700 ", true, "0700"}, {"01S0500", true, "ISS "},  {"Can-T", true, "CANC"}, {"DT", true, "DESC"},
        {"AT", false, ""},         {"OPNF", false, ""},        {"FS1", true, "    "},  {"IS1", true, "    "},
        {"NS1", true, "    "},     {"Can-S", true, "    "},    {"DS", true, "    "},   {"AS", true, "    "},
    };
    for (const Caso60A& c : casos60A) {
        std::string codigo;
        EXPECT_EQ(CodigoSituacao60A(c.totalizador, codigo), c.registro) << c.totalizador;
        // Without a record, whatever is left in codigo has no meaning, so it is not compared.
        if (c.registro) {
            EXPECT_EQ(codigo, c.codigo) << c.totalizador;
        }
    }
    // Cancellation wins over the totaliser: F1 gives "F   ", but CANC when cancelled. FS1 gives
    // 0000 here, where CodigoSituacao60A gives four blanks. The rate for record 75 is derived from
    // the situation just obtained, and the codes with letters give 0000.
    struct Caso60I {
        const char* totalizador;
        bool cancelado;
        const char *situacao, *aliquota75;
    } casos60I[] = {
        {"F1", false, "F   ", "0000"},   {"F1", true, "CANC", "0000"},   {"01T1800", false, "1800", "1800"},
        {"01S0500", false, "ISS ", "0000"}, {"FS1", false, "0000", "0000"}, {"01", false, "0000", "0000"},
        {" I1 ", false, "I   ", "0000"},
    };
    for (const Caso60I& c : casos60I) {
        const std::string s = SituacaoTributaria60I(c.totalizador, c.cancelado);
        EXPECT_EQ(s, c.situacao) << c.totalizador;
        EXPECT_EQ(AliquotaRegistro75(s), c.aliquota75) << c.totalizador;
    }
}

TEST(LeiautesSintegra, ImpostoEPeriodo) {
    struct Caso {
        std::int64_t base, aliquota, imposto;
    } casos[] = {
        {696, 1800, 125}, {999999, 1250, 124999}, {1000000, 1250, 125000}, {0, 1800, 0},
        {9999999999999999, 9999, 9998999999999999}, {123456789, 0, 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(MultiplicaDivide10000(c.base, c.aliquota), c.imposto) << c.base;

    struct Periodo {
        const char *anoMes, *antes, *depois;
    } periodos[] = {
        {"200903", "", "2009030120090331"},
        {"200902", "2009030120090331", "2009020120090331"},
        {"200802", "", "2008020120080229"},
        {"200902", "", "2009020120090228"},
        {"201004", "", "2010040120100430"},
        {"200909", "", "2009090120090930"},
        {"210002", "", "2100020121000229"},
        {"201012", "2010020120100228", "2010020120101231"},
        {"201013", "2010020120100228", "2010020120100228"},
        {"201000", "", ""},
        {"2010051", "2010020120100228", "2010020120100228"},
    };
    for (const Periodo& p : periodos) EXPECT_EQ(CalculaPeriodoSintegra(p.anoMes, p.antes), p.depois) << p.anoMes;
}

// A keyed 60I line of "SINT.TXT".
std::string Item60I(const std::string& data, const std::string& produto, const std::string& quantidade,
                    const std::string& unitario, const std::string& total, const std::string& situacao,
                    const std::string& coo = "1") {
    TRegistro60I r;
    r.Data = data;
    r.NumeroFabricacao = "FAB0001";
    r.COO = coo;
    r.NumeroItem = "1";
    r.CodigoProduto = produto;
    r.Quantidade = quantidade;
    r.ValorUnitario = unitario;
    r.BaseCalculo = total;
    r.SituacaoTributaria = situacao;
    r.ValorICMS = "0";
    // The key is a group, the date and an order within the day. 06 places items after the 60M
    // (02), 60A (03) and 60D (05) of the same date.
    return ChaveSintegra("02", data, "06") + LinhaRegistro60I(r);
}

// Both ends carry the same single day; GeraArquivoSintegra later widens them to the period of the
// whole file. Group 04 places products after the daily (02) and monthly (03) lines.
std::string Produto75(const std::string& data, const std::string& produto, const std::string& descricao,
                      const std::string& aliquota) {
    TRegistro75 r;
    r.DataInicial = data;
    r.DataFinal = data;
    r.CodigoProduto = produto;
    r.Descricao = descricao;
    r.Unidade = "UN";
    r.AliquotaICMS = aliquota;
    return ChaveSintegra("04", data, "07") + LinhaRegistro75(r);
}

// Everything but the date and CRZ is fixed, so two calls with equal arguments give identical
// lines. That is how a repeated reduction is produced.
std::string Reducao60M(const std::string& data, const std::string& crz) {
    TRegistro60M r;
    r.Data = data;
    r.NumeroFabricacao = "FAB0001";
    r.NumeroOrdem = "1";
    r.COOInicial = "10";
    r.COOFinal = "20";
    r.CRZ = crz;
    r.CRO = "1";
    r.VendaBruta = "100000";
    r.GT = "999999";
    return ChaveSintegra("02", data, "02") + LinhaRegistro60M(r);
}

// Expects the code already worked out, such as 1800, and not the printed totaliser 01T1800.
std::string Parcial60A(const std::string& data, const std::string& codigo, const std::string& valor) {
    TRegistro60A r;
    r.Data = data;
    r.NumeroFabricacao = "FAB0001";
    r.Codigo = codigo;
    r.Valor = valor;
    return ChaveSintegra("02", data, "03") + LinhaRegistro60A(r);
}

class Sintegra : public TesteRfd {
protected:
    // Replaces the whole file, which lets a test start over with other lines. An empty list leaves
    // a file without lines, which GeraArquivoSintegra accepts, unlike a missing one.
    void EscreveSint(const std::vector<std::string>& linhas) {
        std::string t;
        for (const std::string& l : linhas) t += l + "\r\n";
        ambiente_.EscreveArquivo(Temp("SINT.TXT"), t);
    }
    // Works because the generators append and leave earlier lines in place. depoisDe must not
    // exceed the number of lines, or the iterator would pass the end.
    std::vector<std::string> Novas(std::size_t depoisDe) {
        std::vector<std::string> l = Linhas(Temp("SINT.TXT"));
        return std::vector<std::string>(l.begin() + static_cast<std::ptrdiff_t>(depoisDe), l.end());
    }
};

TEST_F(Sintegra, ResumosDiariosEMensais) {
    // Quantities are in thousandths and amounts in cents. Product 123 on 5 May sums 1000 + 2500 =
    // 3500 and 199 + 497 = 696; its item of 20 May goes to a daily record of its own.
    const std::vector<std::string> itens = {
        Item60I("20100505", "123", "1000", "199", "199", "1800"),
        Item60I("20100505", "123", "2500", "199", "497", "1800", "2"),
        Item60I("20100505", "123", "9000", "500", "4500", "CANC", "3"),   // cancelled: not summed
        Item60I("20100505", "456", "1000", "100", "100", "CANC"),         // only cancelled: no record
        Item60I("20100505", "789", "1000", "100", "100", "0000"),         // FS1 items: no record
        Item60I("20100505", "ABC", "1000", "300", "300", "0000"),         // a "0000" entry still counts
        Item60I("20100505", "ABC", "2000", "300", "600", "F   ", "2"),
        Item60I("20100520", "123", "1000", "199", "199", "1800", "9"),
    };
    EscreveSint(itens);
    GeraRegistros60D60R(false);
    TRegistro60D d;
    const std::vector<std::string> diarios = Novas(itens.size());
    // Fatal on purpose, since the lines are indexed below.
    ASSERT_EQ(diarios.size(), 3u);
    EXPECT_EQ(diarios[0].substr(0, 12), "022010050505");
    CarregaLinha(Leiaute60D(), diarios[0].substr(12), d);
    EXPECT_EQ(diarios[0].size(), 12 + kLarguraSintegra);
    EXPECT_EQ(d.Data.Texto(), "20100505");
    EXPECT_EQ(d.CodigoProduto.Texto(), "123           ");
    EXPECT_EQ(d.Quantidade.Texto(), "0000000003500");
    EXPECT_EQ(d.Valor.Texto(), "0000000000000696");
    EXPECT_EQ(d.BaseCalculo.Texto(), "0000000000000696");
    EXPECT_EQ(d.SituacaoTributaria.Texto(), "1800");
    // Tax is taken on the day's sum: 696 * 1800 / 10000 = 125.28, cut to 125. Cutting item by item
    // would give 35 + 89 = 124.
    EXPECT_EQ(d.ValorICMS.Texto(), "0000000000125");
    EXPECT_EQ(d.NumeroFabricacao.Texto(), "FAB0001             ");
    CarregaLinha(Leiaute60D(), diarios[1].substr(12), d);
    EXPECT_EQ(d.CodigoProduto.Texto(), "ABC           ");
    EXPECT_EQ(d.Quantidade.Texto(), "0000000003000");
    EXPECT_EQ(d.Valor.Texto(), "0000000000000900");
    // The situation of the second item replaces the 0000 of the first, while the amounts of both
    // are summed.
    EXPECT_EQ(d.SituacaoTributaria.Texto(), "F   ");
    EXPECT_EQ(d.ValorICMS.Texto(), "0000000000000");
    EXPECT_EQ(diarios[2].substr(0, 12), "022010052005");

    GeraRegistros60D60R(true);
    const std::vector<std::string> mensais = Novas(itens.size() + diarios.size());
    ASSERT_EQ(mensais.size(), 2u);
    // The key and the month come from the group's last item.
    EXPECT_EQ(mensais[0].substr(0, 12), "032010052004");
    TRegistro60R r;
    CarregaLinha(Leiaute60R(), mensais[0].substr(12), r);
    EXPECT_EQ(r.MesAno.Texto(), "052010");
    // 1000 + 2500 + 1000, from the 60I lines alone. Adding the 60D lines already in the file would
    // make it 9000.
    EXPECT_EQ(r.Quantidade.Texto(), "0000000004500");
    EXPECT_EQ(r.Valor.Texto(), "0000000000000895");
    EXPECT_EQ(r.BaseCalculo.Texto(), "0000000000000895");
    EXPECT_EQ(r.SituacaoTributaria.Texto(), "1800");
}

TEST_F(Sintegra, ResumoSemArquivoOuSem60I) {
    // Without SINT.TXT the call returns quietly and does not create it.
    GeraRegistros60D60R(false);
    EXPECT_FALSE(ambiente_.Existe(Temp("SINT.TXT")));
    EscreveSint({Reducao60M("20100505", "1")});
    GeraRegistros60D60R(false);
    EXPECT_EQ(Linhas(Temp("SINT.TXT")).size(), 1u);
}

TEST_F(Sintegra, ArquivoMontadoDasLinhasDeTrabalho) {
    Configuracao().SintegraAtivo = 1;
    E().IncluiRegistro60I = 1;
    E().RegistroE02.CNPJ = "12345678000199";
    E().RegistroE02.IE = "123456789";
    E().DadosInformanteSintegra.RazaoSocial = "LOJA S\xC3O JO\xC3O";
    E().DadosInformanteSintegra.Municipio = "S\xC3O PAULO";
    E().DadosInformanteSintegra.UF = "SP";
    E().DadosInformanteSintegra.Logradouro = "RUA A";
    // These two lines are built from the fields assigned above, so the calls have to follow them.
    E().DadosInformanteSintegra.Registro10 = MontaRegistro10();
    E().DadosInformanteSintegra.Registro11 = MontaRegistro11();
    // Written as the writers append them: out of order, a repeated 60M, the
    // same product on two days with two descriptions, and a 60I dated after
    // the last reduction.
    EscreveSint({
        Produto75("20100506", "B2", "CAFE", "1800"),
        Item60I("20100506", "B2", "1000", "500", "500", "1800", "30"),
        Reducao60M("20100506", "2"),
        Produto75("20100505", "B2", "CAFE MOIDO", "1800"),
        Item60I("20100505", "B2", "1000", "500", "500", "1800", "20"),
        Produto75("20100505", "A1", "ARROZ", "0700"),
        Item60I("20100505", "A1", "2000", "250", "500", "0700", "21"),
        Parcial60A("20100505", "1800", "500"),
        Reducao60M("20100505", "1"),
        Reducao60M("20100505", "1"),
        Item60I("20100601", "A1", "1000", "250", "250", "0700", "40"),
        Produto75("20100601", "A1", "ARROZ", "0700"),
    });
    // A product sold in two months gets one 60R for each, hence three in the result: A1 and B2 for
    // May, A1 for June.
    GeraRegistros60D60R(false);
    GeraRegistros60D60R(true);
    GeraArquivoSintegra();

    const std::string texto = ambiente_.LeArquivo(Temp("SINTEGRA.TXT"));
    std::vector<std::string> linhas;
    // Split by hand so that a last line without its CR LF is caught.
    for (std::size_t p = 0; p < texto.size();) {
        const std::size_t fim = texto.find("\r\n", p);
        ASSERT_NE(fim, std::string::npos) << "every line ends with CR LF";
        linhas.push_back(texto.substr(p, fim - p));
        p = fim + 2;
    }
    for (const std::string& l : linhas) EXPECT_EQ(l.size(), kLarguraSintegra) << l;
    std::vector<std::string> tipos;
    // Records of type 60 need the third character to tell their subtypes apart; two are enough for
    // the others.
    for (const std::string& l : linhas) tipos.push_back(l.substr(0, l.compare(0, 2, "60") == 0 ? 3 : 2));
    // Each day stays together. 1 June has no reduction, so it opens with its 60D, and the repeated
    // 60M of 5 May appears once.
    const std::vector<std::string> ordem = {"10",  "11",  "60M", "60A", "60D", "60D", "60I", "60I", "60M",
                                            "60D", "60I", "60D", "60I", "60R", "60R", "60R", "75",  "75",  "90"};
    EXPECT_EQ(tipos, ordem);

    // The period covers every dated record, the June item included.
    EXPECT_EQ(linhas[0].substr(107, 16), "2010050120100630");
    EXPECT_EQ(linhas[0].substr(30, 35), PreencheEspacosDireita("LOJA SAO JOAO", 35));
    EXPECT_EQ(linhas[0].substr(123, 3), "331");
    // One 75 per product, in code order, over the whole period; the first
    // description in the working file's order is kept.
    EXPECT_EQ(linhas[16].substr(2, 30), "2010050120100630A1            ");
    EXPECT_EQ(linhas[17].substr(18, 14), "B2            ");
    // Taken from the 5 May line, although the CAFE of 6 May was appended before it.
    EXPECT_EQ(linhas[17].substr(40, 10), "CAFE MOIDO");
    // Record 90 counts what the file holds.
    const std::string& r90 = linhas.back();
    EXPECT_EQ(r90.substr(0, 30), "9012345678000199123456789     ");
    // Each type is followed by an eight-digit count. Type 60 has 2 60M + 1 60A + 4 60D + 4 60I + 3
    // 60R = 14, type 75 has 2, and the total of 19 under 99 includes records 10, 11 and 90.
    EXPECT_EQ(r90.substr(30, 30), "6000000014750000000299" + PreencheZerosEsquerda(std::to_string(linhas.size()), 8));
    EXPECT_EQ(r90.substr(125), "1");

    // Without the 60I switch the items go and the counts follow.
    E().IncluiRegistro60I = 0;
    // SINT.TXT survives the first run, so the file can be built again. Summaries made from the
    // items stay, and the count for type 60 drops from 14 to 10.
    GeraArquivoSintegra();
    const std::vector<std::string> sem60I = Linhas(Temp("SINTEGRA.TXT"));
    EXPECT_EQ(sem60I.size(), linhas.size() - 4);
    for (const std::string& l : sem60I) EXPECT_NE(l.substr(0, 3), "60I");
    EXPECT_EQ(sem60I.back().substr(32, 8), "00000010");
    EXPECT_EQ(sem60I.back().substr(52, 8), PreencheZerosEsquerda(std::to_string(sem60I.size()), 8));
}

// A product sold and also cancelled in the period: its 75 is a sold item's,
// whichever day and description the cancelled one has; the first of the
// sold ones in the working file's order. Each item's 75 follows its 60I, as
// the writers append them.
TEST_F(Sintegra, Registro75DeUmItemVendido) {
    Configuracao().SintegraAtivo = 1;
    struct Caso {
        const char* nome;
        std::vector<std::string> linhas;
        const char *descricao, *aliquota;
    } casos[] = {
        {"cancelado num dia antes",
         {Item60I("20100505", "P1", "1000", "500", "500", "CANC"), Produto75("20100505", "P1", "CAFE", "0000"),
          Item60I("20100520", "P1", "1000", "500", "500", "1800", "2"), Produto75("20100520", "P1", "CAFE MOIDO", "1800")},
         "CAFE MOIDO", "1800"},
        {"cancelado no mesmo dia",
         {Item60I("20100520", "P1", "1000", "500", "500", "1800", "2"), Produto75("20100520", "P1", "CAFE", "1800"),
          Item60I("20100520", "P1", "1000", "500", "500", "CANC", "3"), Produto75("20100520", "P1", "CAFE", "0000")},
         "CAFE", "1800"},
        {"dois vendidos e um cancelado",
         {Item60I("20100506", "P1", "1000", "500", "500", "0700", "2"), Produto75("20100506", "P1", "CAFE B", "0700"),
          Item60I("20100505", "P1", "1000", "500", "500", "CANC"), Produto75("20100505", "P1", "CAFE", "0000"),
          Item60I("20100505", "P1", "1000", "500", "500", "0700", "3"), Produto75("20100505", "P1", "CAFE C", "0700")},
         "CAFE C", "0700"},
        {"so cancelado",
         {Item60I("20100505", "P1", "1000", "500", "500", "CANC"), Produto75("20100505", "P1", "CAFE", "0000")},
         "CAFE", "0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EscreveSint(c.linhas);
        GeraArquivoSintegra();
        std::vector<std::string> produtos;
        for (const std::string& l : Linhas(Temp("SINTEGRA.TXT")))
            if (l.compare(0, 2, "75") == 0) produtos.push_back(l);
        ASSERT_EQ(produtos.size(), 1u);
        TRegistro75 r;
        CarregaLinha(Leiaute75(), produtos[0], r);
        EXPECT_EQ(SemBrancos(r.Descricao), c.descricao);
        EXPECT_EQ(r.AliquotaICMS.Texto(), c.aliquota);
    }
}

TEST_F(Sintegra, RegistrosDoInformanteSempreComLargura) {
    Configuracao().SintegraAtivo = 1;
    // No 60M and no informant lines built: records 10 and 11 still full,
    // the period from the dated records there are.
    EscreveSint({Item60I("20100210", "X", "1000", "100", "100", "1800")});
    GeraArquivoSintegra();
    std::vector<std::string> l = Linhas(Temp("SINTEGRA.TXT"));
    ASSERT_EQ(l.size(), 3u);  // 10, 11 and 90: no 60I without the switch
    EXPECT_EQ(l[0].size(), kLarguraSintegra);
    EXPECT_EQ(l[1].size(), kLarguraSintegra);
    EXPECT_EQ(l[0].substr(107, 16), "2010020120100228");
    EXPECT_EQ(l[2].substr(0, 2), "90");
    EXPECT_EQ(l[2].substr(52, 8), "00000003");

    // Nothing dated at all: a blank period; a short stored record 10 is
    // brought to its width.
    E().DadosInformanteSintegra.Registro10 = "10123";
    E().DadosInformanteSintegra.Registro11 = "11RUA";
    EscreveSint({});
    GeraArquivoSintegra();
    l = Linhas(Temp("SINTEGRA.TXT"));
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].size(), kLarguraSintegra);
    // The stored line is laid out again field by field, not merely lengthened: 123 moves to the
    // right of its 14-digit field, behind zeros.
    EXPECT_EQ(l[0].substr(2, 14), "00000000000123");
    EXPECT_EQ(l[0].substr(107, 16), std::string(16, ' '));
    EXPECT_EQ(l[1].substr(0, 5), "11RUA");
    EXPECT_EQ(l[1].size(), kLarguraSintegra);
}

TEST_F(Sintegra, DesligadoSemArquivoEApagar) {
    EscreveSint({Reducao60M("20100505", "1")});
    GeraArquivoSintegra();  // SintegraAtivo off
    EXPECT_FALSE(ambiente_.Existe(Temp("SINTEGRA.TXT")));
    Configuracao().SintegraAtivo = 1;
    GeraArquivoSintegra();
    EXPECT_TRUE(ambiente_.Existe(Temp("SINTEGRA.TXT")));
    ApagaArquivosSintegra();
    EXPECT_FALSE(ambiente_.Existe(Temp("SINT.TXT")));
    EXPECT_FALSE(ambiente_.Existe(Temp("SINTEGRA.TXT")));
    // A second deletion, with both files gone, must not throw. Building with the switch on and no
    // SINT.TXT must.
    ApagaArquivosSintegra();
    EXPECT_THROW(GeraArquivoSintegra(), FalhaArquivo);
}

TEST_F(Sintegra, ItemComPrecoDeTresCasas) {
    TRegistroE15 item;
    item.Quantidade = "2000";
    item.ValorUnitario = "1995";  // 1,995
    item.CasasDecimaisValor = "3";
    item.ValorTotal = "399";
    const TRegistro60I r = Registro60IDoItem(item, "20100505", "1800");
    // 1995 thousandths are 199.5 cents, rounded up to 200.
    EXPECT_EQ(r.ValorUnitario.Texto(), "200");  // 2,00: in cents
    EscreveSint({ChaveSintegra("02", "20100505", "06") + LinhaRegistro60I(r)});
    GeraRegistros60D60R(false);
    TRegistro60D d;
    CarregaLinha(Leiaute60D(), Novas(1).at(0).substr(12), d);
    // Valor is quantity times unit price, 2000 * 200 / 1000 = 400, and not the item's total of
    // 399.
    EXPECT_EQ(d.Valor.Texto(), "0000000000000400");  // not ten times the amount
    item.CasasDecimaisValor = "2";
    item.ValorUnitario = "199";
    EXPECT_EQ(Registro60IDoItem(item, "20100505", "1800").ValorUnitario.Texto(), "199");
}

}  // namespace
}  // namespace mavro::rfd
