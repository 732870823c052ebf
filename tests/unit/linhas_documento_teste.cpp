/*
 * Checks the lines that saved fiscal records become, both in a document's own partial file and in
 * SINT.TXT. A test fills the shared records behind E(), saves them one by one with GravaRegistroE,
 * and then calls GeraArquivosRFD, which writes the files that are read back and compared by
 * column. Some values come straight from the records in memory, so what a test leaves in E()
 * matters as much as what it saved. A test that generates twice clears the saved records in
 * between with ApagaArquivosRegistrosE, while the records in memory and the partial file stay.
 */
#include "fiscal_files/rfd/linhas_documento.h"

#include <gtest/gtest.h>

#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/sintegra.h"
#include "tests/support/rfd_teste.h"

namespace mavro::rfd {
namespace {

class LinhasDocumento : public suporte::TesteRfd {
protected:
    // The base SetUp comes first, and the values set here build on it. The movement date is a day
    // earlier than the emission dates in the tests, so the date in a SINT.TXT key shows which of
    // the two was used.
    void SetUp() override {
        TesteRfd::SetUp();
        E().DataMovimentoRFD = "20091205";
        cabecalho_.NumeroFabricacao = "BE0123456789";
        cabecalho_.MFAdicional = " ";
        cabecalho_.ModeloECF = "MAVRO KOV";
        cabecalho_.NumeroUsuario = "01";
    }
    // The name takes the COO at six digits, so a header COO of "300" is found under 000300.
    std::string Parcial(const std::string& coo) { return Temp("RFD" + coo + ".5C9"); }
    // The first three characters of a line are its record type, so this gives the order of the
    // records in the file.
    std::vector<std::string> Tipos(const std::string& arquivo) {
        std::vector<std::string> t;
        for (const std::string& l : Linhas(arquivo)) t.push_back(l.substr(0, 3));
        return t;
    }
    std::vector<std::string> Sint() { return Linhas(Temp("SINT.TXT")); }

    // Saves one E14 and then, for each item, an E15 and an E21; nothing is generated until
    // GeraArquivosRFD runs. It also leaves the COO in cabecalho_ and the last values in E(), which
    // the cancellation test goes on to use.
    void GuardaCupom(const std::string& coo, const std::string& cancelado, int itens) {
        cabecalho_.COO = coo;
        cabecalho_.CCF = "000050";
        TRegistroE14& c = E().RegistroE14;
        CopiaCabecalhoRegistroE(c, cabecalho_);
        c.DataEmissao = "20091206";  // after midnight: the items take the coupon's date
        c.Subtotal = "1000";
        c.Desconto = "100";
        c.Acrescimo = "50";
        c.Cancelado = cancelado;
        GravaRegistroE(TipoE14, 0);
        for (int i = 0; i < itens; ++i) {
            TRegistroE15& item = E().RegistroE15;
            CopiaCabecalhoRegistroE(item, cabecalho_);
            item.NumeroItem = std::to_string(i + 1);
            item.CodigoProduto = "789" + std::to_string(i);
            // The second item has a blank description, to bring out the error text.
            item.Descricao = i == 1 ? "   " : "ARROZ";
            item.Quantidade = "1000";
            item.Unidade = "UN";
            item.ValorUnitario = "500";
            item.ValorTotal = "500";
            item.Totalizador = "01T1800";
            item.Cancelado = "N";
            item.CasasDecimaisValor = "2";
            // The index tells apart the saved records of one type.
            GravaRegistroE(TipoE15, i);
            TRegistroE21& p = E().RegistroE21;
            CopiaCabecalhoRegistroE(p, cabecalho_);
            p.MeioPagamento = "DINHEIRO";
            // Two payments of 475 match the 950 of a two-item coupon: 1000 less 100 plus 50.
            p.ValorPago = "475";
            GravaRegistroE(TipoE21, i);
        }
    }

    CabecalhoRegistroE cabecalho_;
};

// The partial file is written with or without Sintegra; with it on, the same reduction also gives
// one 60M line and a line for some of its totalizers.
TEST_F(LinhasDocumento, ReducaoZNumArquivoSoComSintegra) {
    Configuracao().SintegraAtivo = 1;
    ambiente_.EscreveArquivo(Parcial("000300"), "E99 STALE\r\n");
    cabecalho_.COO = "300";
    TRegistroE12& z = E().RegistroE12;
    CopiaCabecalhoRegistroE(z, cabecalho_);
    z.CRZ = "12";
    // Wider than its field in the 60M line, which keeps the last three digits: 1234 becomes 234.
    // The grand total below loses its first two of 18 digits in the same way.
    z.CRO = "1234";
    z.DataMovimento = "20091205";
    z.DataEmissao = "20091206";
    z.HoraEmissao = "010203";
    z.VendaBruta = "150000";
    z.IncideDescontoISSQN = "N";
    z.COOInicial = "200";
    GravaRegistroE(TipoE12, 0);
    // E01 and E02 are not saved with GravaRegistroE: the 60M line takes its order number and grand
    // total from memory.
    E().RegistroE01.NumeroSequencialECF = "7";
    E().RegistroE02.GT = "123456789012345678";
    struct Totalizador {
        const char *totalizador, *valor;
    } parciais[] = {{"01T1800", "1000"}, {"AT", "500"}, {" F1", "0"}, {"Can-T", "10"}};
    for (int i = 0; i < 4; ++i) {
        CopiaCabecalhoRegistroE(E().RegistroE13, cabecalho_);
        E().RegistroE13.CRZ = "12";
        E().RegistroE13.Totalizador = parciais[i].totalizador;
        E().RegistroE13.Valor = parciais[i].valor;
        GravaRegistroE(TipoE13, i);
    }
    CopiaCabecalhoRegistroE(E().RegistroE16, cabecalho_);
    E().RegistroE16.Denominacao = "RZ";
    GravaRegistroE(TipoE16, 0);
    // E17 and E18 are saved in turns but come out grouped by type.
    for (int i = 0; i < 2; ++i) {
        CopiaCabecalhoRegistroE(E().RegistroE17, cabecalho_);
        GravaRegistroE(TipoE17, i);
        CopiaCabecalhoRegistroE(E().RegistroE18, cabecalho_);
        GravaRegistroE(TipoE18, i);
    }

    GeraArquivosRFD();
    // One file, deleted once, before the E12 line.
    EXPECT_EQ(Tipos(Parcial("000300")),
              (std::vector<std::string>{"E12", "E13", "E13", "E13", "E13", "E16", "E17", "E17", "E18", "E18"}));
    const std::vector<std::string> s = Sint();
    // One 60M line and two totalizer lines: 01T1800 gives 1800 and Can-T gives CANC, while AT and
    // F1 give none.
    ASSERT_EQ(s.size(), 3u);
    // The 12-character key is a two-digit prefix, the date as yyyymmdd and a two-digit line kind;
    // the record's own columns start after it, hence the 12 in the offsets.
    EXPECT_EQ(s[0].substr(0, 12), "022009120502");
    TRegistro60M m;
    CarregaLinha(Leiaute60M(), s[0].substr(12), m);
    EXPECT_EQ(m.NumeroOrdem.Texto(), "007");
    EXPECT_EQ(m.COOInicial.Texto(), "000200");
    EXPECT_EQ(m.COOFinal.Texto(), "000300");
    EXPECT_EQ(m.CRO.Texto(), "234");
    EXPECT_EQ(m.GT.Texto(), "3456789012345678");
    EXPECT_EQ(s[1].substr(0, 12), "022009120503");
    EXPECT_EQ(s[1].substr(12 + 31, 4), "1800");
    EXPECT_EQ(s[2].substr(12 + 31, 4), "CANC");
    EXPECT_EQ(E().DataChaveSintegra, "20091205");
}

// The stale file must be replaced, not extended. The items and payments, saved in turns, come out
// as all E15 lines and then all E21 lines.
TEST_F(LinhasDocumento, CupomComItensEPagamentos) {
    Configuracao().SintegraAtivo = 1;
    ambiente_.EscreveArquivo(Parcial("000400"), "E14 STALE\r\nE15 STALE\r\n");
    GuardaCupom("400", "N", 2);
    GeraArquivosRFD();
    const std::vector<std::string> l = Linhas(Parcial("000400"));
    EXPECT_EQ(Tipos(Parcial("000400")), (std::vector<std::string>{"E14", "E15", "E15", "E21", "E21"}));
    EXPECT_EQ(l[0].substr(108, 14), "00000000000950");
    // The net total is worked out during generation and also left in the E14 in memory.
    EXPECT_EQ(E().RegistroE14.ValorTotal.Texto(), "950");
    EXPECT_EQ(l[1][230], 'N');
    // A blank description is written as an error text of full width.
    EXPECT_EQ(l[2].substr(75, 100), PreencheEspacosDireita("ERRO DESCRICAO", 100));

    const std::vector<std::string> s = Sint();
    // Each item gives a pair of lines, one with kind 06 and one with kind 07; the coupon and its
    // payments add none.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].substr(0, 12), "022009120606");
    EXPECT_EQ(s[0].substr(12 + 94, 4), "1800");
    EXPECT_EQ(s[1].substr(0, 12), "042009120607");
    EXPECT_EQ(s[1].substr(12 + 104, 4), "1800");
    EXPECT_EQ(s[3].substr(12 + 40, 53), PreencheEspacosDireita("ERRO DESCRICAO", 53));
    for (const std::string& linha : s) EXPECT_EQ(linha.size(), 12 + kLarguraSintegra);
}

// The items were saved with Cancelado "N", yet the coupon's "S" wins. In SINT.TXT the tax rate
// then reads CANC in the first line of an item and 0000 in the second.
TEST_F(LinhasDocumento, CupomCanceladoMarcaOsItens) {
    Configuracao().SintegraAtivo = 1;
    GuardaCupom("401", "S", 2);
    GeraArquivosRFD();
    for (const std::string& l : Linhas(Parcial("000401")))
        if (l.compare(0, 3, "E15") == 0) {
            EXPECT_EQ(l[230], 'S');
        }
    const std::vector<std::string> s = Sint();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].substr(12 + 94, 4), "CANC");
    EXPECT_EQ(s[1].substr(12 + 104, 4), "0000");
}

TEST_F(LinhasDocumento, SemSintegraSoOArquivoParcial) {
    GuardaCupom("402", "N", 1);
    GeraArquivosRFD();
    EXPECT_FALSE(ambiente_.Existe(Temp("SINT.TXT")));
    EXPECT_EQ(Tipos(Parcial("000402")), (std::vector<std::string>{"E14", "E15", "E21"}));
}

TEST_F(LinhasDocumento, CancelamentoPosteriorGuardaItensEPagamentos) {
    GuardaCupom("403", "N", 2);
    GeraArquivosRFD();
    // Drops the saved records, so the next generation sees the E14 alone. The item and payment
    // lines can then come only from the partial file, where the E14 line is replaced and the E15
    // lines are marked in place.
    ApagaArquivosRegistrosE();
    // A later cancellation document marks the coupon and flushes its E14 alone.
    E().RegistroE14.Cancelado = "S";
    GravaRegistroE(TipoE14, 0);
    GeraArquivosRFD();
    const std::vector<std::string> l = Linhas(Parcial("000403"));
    EXPECT_EQ(Tipos(Parcial("000403")), (std::vector<std::string>{"E14", "E15", "E15", "E21", "E21"}));
    EXPECT_EQ(l[0][122], 'S');
    EXPECT_EQ(l[1][230], 'S');
    EXPECT_EQ(l[2][230], 'S');

    // A file of the coupon that has no E14 line yet gets it.
    ambiente_.EscreveArquivo(Parcial("000403"), l[1] + "\r\n");
    ApagaArquivosRegistrosE();
    GravaRegistroE(TipoE14, 0);
    GeraArquivosRFD();
    // The missing E14 is added at the end, after the line already there.
    EXPECT_EQ(Tipos(Parcial("000403")), (std::vector<std::string>{"E15", "E14"}));
}

// 100 less 150 is negative and is written as 14 zeros; the empty surcharge counts as nothing.
TEST_F(LinhasDocumento, TotalNegativoESemCupomNaChamada) {
    cabecalho_.COO = "404";
    CopiaCabecalhoRegistroE(E().RegistroE14, cabecalho_);
    E().RegistroE14.Subtotal = "100";
    E().RegistroE14.Desconto = "150";
    E().RegistroE14.Acrescimo = "";
    GravaRegistroE(TipoE14, 0);
    GeraArquivosRFD();
    EXPECT_EQ(Linhas(Parcial("000404")).at(0).substr(108, 14), std::string(14, '0'));
    ApagaArquivosRegistrosE();

    // Items without their coupon's E14 in the call keep their own state and
    // take the movement date.
    Configuracao().SintegraAtivo = 1;
    // Set in memory but not saved: the item must not take this "S", so its line shows the rate
    // 1200 and not CANC.
    E().RegistroE14.Cancelado = "S";
    CopiaCabecalhoRegistroE(E().RegistroE15, cabecalho_);
    E().RegistroE15.Cancelado = "N";
    E().RegistroE15.Totalizador = "01T1200";
    GravaRegistroE(TipoE15, 0);
    GeraArquivosRFD();
    const std::vector<std::string> s = Sint();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].substr(0, 12), "022009120506");
    EXPECT_EQ(s[0].substr(12 + 94, 4), "1200");
}

// An E16 that comes without an E12 or E14 starts the file itself and removes the stale one. In a Z
// reduction it must follow the E12 line instead, without deleting again.
TEST_F(LinhasDocumento, OutrosDocumentosSoE16) {
    ambiente_.EscreveArquivo(Parcial("000405"), "E16 STALE\r\n");
    cabecalho_.COO = "405";
    CopiaCabecalhoRegistroE(E().RegistroE16, cabecalho_);
    E().RegistroE16.Denominacao = "RG";
    E().RegistroE16.GRG = "000012";
    GravaRegistroE(TipoE16, 0);
    GeraArquivosRFD();
    const std::vector<std::string> l = Linhas(Parcial("000405"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].size(), 90u);
    EXPECT_EQ(l[0].substr(74, 2), "RG");
}

}  // namespace
}  // namespace mavro::rfd
