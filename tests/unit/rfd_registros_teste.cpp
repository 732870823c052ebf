#include "fiscal_files/rfd/registros.h"

#include <gtest/gtest.h>

#include "fiscal_files/ato_cotepe.h"
#include "tests/support/rfd_teste.h"

namespace mavro::rfd {
namespace {

using suporte::TesteRfd;

class Armazem : public TesteRfd {};

TEST_F(Armazem, TamanhosDosRegistrosEIdaEVoltaDeCadaTipo) {
    struct Caso {
        int tipo;
        const char* arquivo;
        std::size_t tamanho;
        std::vector<Campo*> campos;
    };
    // The table below points into the shared records themselves, not copies: assigning through a
    // pointer changes what GravaRegistroE will write, and what LeRegistroE loads is visible
    // through the same pointer.
    EstadoRfd& e = E();
    auto cabecalho = [](CabecalhoRegistroE& c) {
        return std::vector<Campo*>{&c.Tipo, &c.NumeroFabricacao, &c.MFAdicional, &c.ModeloECF,
                                   &c.NumeroUsuario, &c.COO, &c.CCF};
    };
    // Puts the seven header fields ahead of the type's own, so indexes 0 to 6 mean the same field
    // in every case of the table.
    auto com = [&](CabecalhoRegistroE& c, std::vector<Campo*> proprios) {
        std::vector<Campo*> v = cabecalho(c);
        v.insert(v.end(), proprios.begin(), proprios.end());
        return v;
    };
    TRegistroE12& z = e.RegistroE12;
    TRegistroE13& t = e.RegistroE13;
    TRegistroE14& c = e.RegistroE14;
    TRegistroE15& i = e.RegistroE15;
    TRegistroE16& o = e.RegistroE16;
    TRegistroE17& n = e.RegistroE17;
    TRegistroE18& m = e.RegistroE18;
    TRegistroE21& p = e.RegistroE21;
    Caso casos[] = {
        {TipoE12, "E12.DAT", 128, com(z, {&z.CRZ, &z.CRO, &z.DataMovimento, &z.DataEmissao, &z.HoraEmissao,
                                          &z.VendaBruta, &z.IncideDescontoISSQN, &z.COOInicial})},
        {TipoE13, "E13.DAT", 94, com(t, {&t.CRZ, &t.Totalizador, &t.Valor})},
        {TipoE14, "E14.DAT", 210,
         com(c, {&c.DataEmissao, &c.Subtotal, &c.Desconto, &c.TipoDesconto, &c.Acrescimo, &c.TipoAcrescimo,
                 &c.ValorTotal, &c.Cancelado, &c.CancelamentoAcrescimo, &c.OrdemDescontoAcrescimo,
                 &c.NomeAdquirente, &c.CPFCNPJAdquirente})},
        {TipoE15, "E15.DAT", 291,
         com(i, {&i.NumeroItem, &i.CodigoProduto, &i.Descricao, &i.Quantidade, &i.Unidade, &i.ValorUnitario,
                 &i.Desconto, &i.Acrescimo, &i.ValorTotal, &i.Totalizador, &i.Cancelado, &i.QuantidadeCancelada,
                 &i.ValorCancelado, &i.CancelamentoAcrescimo, &i.IAT, &i.CasasDecimaisQuantidade,
                 &i.CasasDecimaisValor})},
        {TipoE16, "E16.DAT", 110,
         com(o, {&o.GNF, &o.GRG, &o.CDC, &o.CRZ, &o.Denominacao, &o.DataFinalEmissao, &o.HoraFinalEmissao})},
        {TipoE17, "E17.DAT", 102, com(n, {&n.CRZ, &n.Totalizador, &n.Valor})},
        {TipoE18, "E18.DAT", 102, com(m, {&m.CRZ, &m.MeioPagamento, &m.Valor})},
        {TipoE21, "E21.DAT", 118, com(p, {&p.GNF, &p.MeioPagamento, &p.ValorPago, &p.Estorno, &p.ValorEstornado})},
    };
    for (Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        EXPECT_EQ(TamanhoRegistroE(caso.tipo), caso.tamanho);
        // Every field at its capacity but one over it and one empty: each
        // reads back as stored (cut to its capacity), in its own place.
        std::vector<std::string> gravados;
        for (std::size_t k = 0; k < caso.campos.size(); ++k) {
            Campo& f = *caso.campos[k];
            // One letter per field position makes a swapped or shifted field visible. The longest
            // list, E15, has 7 + 17 = 24 fields, so no letter repeats within a record.
            std::string v(f.Capacidade(), static_cast<char>('A' + k % 26));
            if (k == 1) v += "EXCESSO";
            if (k == 2) v.clear();
            if (caso.tipo == TipoE15 && caso.campos[k] == &i.IAT) v = "Z";  // the rule keeps it
            f = v;
            // Taken after the assignment, so the expected text is already cut to the capacity: the
            // EXCESSO added to field 1 is not part of it.
            gravados.push_back(f);
        }
        // Writing slot 1 of a file not there yet also creates slot 0, so an E12 file comes out at
        // 2 x 128 = 256 bytes and counts two records.
        GravaRegistroE(caso.tipo, 1);
        EXPECT_EQ(ambiente_.LeArquivo(Temp(caso.arquivo)).size(), 2 * caso.tamanho);
        EXPECT_EQ(ContaRegistrosE(caso.tipo), 2);
        // Wipes the values just written, so the comparison below can only succeed with what the
        // read brought back.
        for (Campo* f : caso.campos) *f = "?";
        ASSERT_EQ(LeRegistroE(caso.tipo, 1), 1);
        for (std::size_t k = 0; k < caso.campos.size(); ++k)
            EXPECT_EQ(caso.campos[k]->Texto(), gravados[k]) << "field " << k;
        // The gap before a record past the end reads as empty fields.
        ASSERT_EQ(LeRegistroE(caso.tipo, 0), 1);
        for (Campo* f : caso.campos) EXPECT_EQ(f->Texto(), "");
    }
}

TEST_F(Armazem, TiposSemBufferEIndicesForaDoArquivo) {
    ambiente_.EscreveArquivo(Temp("E20.DAT"), std::string(500, 'x'));
    ambiente_.EscreveArquivo(Temp("E19.DAT"), std::string(500, 'x'));
    EXPECT_EQ(ContaRegistrosE(TipoE20), 0);
    EXPECT_EQ(LeRegistroE(TipoE19, 0), 0);
    for (int tipo : {0, 1, 9, 10, 12, -3}) {
        GravaRegistroE(tipo, 0);
        EXPECT_EQ(ContaRegistrosE(tipo), 0) << tipo;
    }
    EXPECT_FALSE(ambiente_.Existe(Temp("E10.DAT")));

    // 600 bytes of E15 are two whole records; the trailing 18 are ignored.
    ambiente_.EscreveArquivo(Temp("E15.DAT"), std::string(600, '\0'));
    EXPECT_EQ(ContaRegistrosE(TipoE15), 2);
    E().RegistroE15.Descricao = "ANTES";
    EXPECT_EQ(LeRegistroE(TipoE15, 2), 0);
    EXPECT_EQ(LeRegistroE(TipoE15, -1), 0);
    EXPECT_EQ(E().RegistroE15.Descricao.Texto(), "ANTES");
    EXPECT_EQ(LeRegistroE(TipoE12, 0), 0);  // no file
    // A folder in a file's place is no empty store.
    ASSERT_TRUE(plat::CriaPasta(Temp("E16.DAT")));
    EXPECT_THROW(ContaRegistrosE(TipoE16), FalhaArquivo);

    // A negative index writes nothing.
    GravaRegistroE(TipoE13, -1);
    EXPECT_FALSE(ambiente_.Existe(Temp("E13.DAT")));

    // E12 record 3 of a missing file lands at byte 384.
    E().RegistroE12.CRZ = "000123";
    GravaRegistroE(TipoE12, 3);
    const std::string bytes = ambiente_.LeArquivo(Temp("E12.DAT"));
    ASSERT_EQ(bytes.size(), 512u);
    EXPECT_EQ(ContaRegistrosE(TipoE12), 4);
    const std::size_t crz = 384 + 65;  // after the 65-byte header
    EXPECT_EQ(bytes[crz], '\x06');
    EXPECT_EQ(bytes.substr(crz + 1, 6), "000123");
}

TEST_F(Armazem, ByteDeComprimentoAlemDaCapacidadeEArquivoDanificado) {
    // Every length byte 255: each field takes no more than its capacity.
    std::string bytes(TamanhoRegistroE(TipoE14), '\xFF');
    ambiente_.EscreveArquivo(Temp("E14.DAT"), bytes);
    ASSERT_EQ(LeRegistroE(TipoE14, 0), 1);
    EXPECT_EQ(E().RegistroE14.Tipo.size(), 3u);
    EXPECT_EQ(E().RegistroE14.NomeAdquirente.size(), 40u);
    // A record one byte short is refused whole rather than decoded in part, and so is a
    // full-length one of a type without a buffer.
    EXPECT_FALSE(DecodificaRegistroE(TipoE14, bytes.substr(1)));
    EXPECT_FALSE(DecodificaRegistroE(TipoE19, bytes));
}

TEST_F(Armazem, PastaQueNaoPodeSerCriada) {
    // A plain file holding the folder's name makes creating the folder impossible, so the write
    // must end in FalhaArquivo instead of returning quietly.
    ambiente_.EscreveArquivo("C:\\pdv\\RFDTEMP", "um arquivo no lugar da pasta");
    try {
        GravaRegistroE(TipoE16, 0);
        FAIL() << "no failure";
    } catch (const FalhaArquivo& f) {
        // The message joins the text and the path with no space between them.
        EXPECT_EQ(std::string(f.what()), "Impossivel Criar" + MontaPastaRFDTemp());
    }
}

TEST_F(Armazem, ApagaSoOsArquivosDeRegistros) {
    // The range takes in E19 and E20 too: their files are deleted although those types have no
    // buffer. RFD.DAT sits in the same folder and must survive.
    for (int t = TipoE12; t <= TipoE21; ++t) ambiente_.EscreveArquivo(Temp("E" + std::to_string(10 + t) + ".DAT"), "x");
    ambiente_.EscreveArquivo(Temp("RFD.DAT"), "x");
    ApagaArquivosRegistrosE();
    for (int t = TipoE12; t <= TipoE21; ++t) EXPECT_FALSE(ambiente_.Existe(Temp("E" + std::to_string(10 + t) + ".DAT")));
    EXPECT_TRUE(ambiente_.Existe(Temp("RFD.DAT")));
}

// A working file read a piece (1 MiB) at a time gives the lines of the
// whole text, also where a line or its CR LF crosses from one piece to the
// next; written a piece at a time, the lines come back the same.
TEST_F(Armazem, LinhasDeTrabalhoEmPedacos) {
    const std::size_t mib = std::size_t{1} << 20;
    const std::string longa(mib - 1, 'x');
    const std::string textos[] = {
        "",
        "a",
        "a\r\nb\r\n",
        "a\n\nb\rc\r",
        longa + "\r\nb",                    // the CR ends the first piece, the LF starts the next
        longa + "y\nb\n",                    // the LF starts the next piece
        longa + "yz\r\n",                    // a line across the two pieces
        std::string(mib, 'x'),                // exactly one piece
        std::string(mib, 'x') + std::string(mib, 'w') + "\r\n" + std::string(10, 'v'),
    };
    for (const std::string& t : textos) {
        SCOPED_TRACE(t.size());
        ambiente_.EscreveArquivo(Temp("L.TXT"), t);
        std::vector<std::string> lidas;
        ASSERT_TRUE(LeLinhasDeTrabalho(Temp("L.TXT"), [&](std::string_view l) { lidas.emplace_back(l); }));
        EXPECT_TRUE(lidas == DivideLinhas(t));

        GravacaoEmPedacos g(Temp("G.TXT"), true);
        for (const std::string& l : lidas) g.Linha(l);
        g.Fecha();
        std::string esperado;
        for (const std::string& l : lidas) esperado += l + "\r\n";
        EXPECT_TRUE(ambiente_.LeArquivo(Temp("G.TXT")) == esperado);
    }
    EXPECT_FALSE(LeLinhasDeTrabalho(Temp("NAO_HA.TXT"), [](std::string_view) {}));
    ASSERT_TRUE(plat::CriaPasta(Temp("PASTA.TXT")));
    EXPECT_THROW(LeLinhasDeTrabalho(Temp("PASTA.TXT"), [](std::string_view) {}), FalhaArquivo);
    // Lines after what a file holds; a new file without lines is empty.
    GravacaoEmPedacos mais(Temp("G.TXT"), false);
    mais.Linha("z");
    mais.Fecha();
    EXPECT_EQ(ambiente_.LeArquivo(Temp("G.TXT")).substr(ambiente_.LeArquivo(Temp("G.TXT")).size() - 3), "z\r\n");
    GravacaoEmPedacos vazio(Temp("G.TXT"), true);
    vazio.Fecha();
    EXPECT_EQ(ambiente_.LeArquivo(Temp("G.TXT")), "");
}

TEST_F(Armazem, RegraIAT) {
    // With p the product divided down and g the total plus discount minus surcharge, g = p + 1
    // gives A, g below p gives T, and other values keep what was there. In the 65536 row a wrapped
    // product would be 0 and total 1 would give A, as in the row with x; the expected T shows that
    // overflow is not treated as a plain wrap.
    struct Caso {
        const char *quantidade, *unitario, *casas, *total, *desconto, *acrescimo, *antes, *depois;
    } casos[] = {
        {"1500", "333", "2", "500", "", "", "T", "A"},       // 1500 x 333 div 1000 = 499, total 500
        {"1500", "333", "2", "499", "", "", "T", "T"},       // equal: kept
        {"1500", "333", "2", "499", "", "", "A", "A"},
        {"1500", "333", "2", "498", "", "", "A", "T"},       // below: truncated
        {"1500", "333", "2", "501", "", "", "T", "T"},       // above p + 1: kept
        {"1500", "333", "2", "400", "100", "", "T", "A"},    // the discount is added back
        {"1500", "333", "2", "550", "", "50", "T", "A"},     // the surcharge taken off
        {"1500", "100000", "2", "1", "", "", "A", "A"},      // price out of the rule
        {"1000000", "1", "2", "1", "", "", "A", "A"},        // quantity out of the rule
        {"999999", "99999", "2", "1", "", "", "A", "T"},     // the 32-bit product overflows
        {"65536", "65536", "2", "1", "", "", "A", "T"},      // exactly 2^32
        {"1000", "1234", "3", "124", "", "", "T", "A"},      // three decimals: div 10000
        {"1500", "333", "2", "-5", "", "", "A", "A"},        // negative total compares large
        {"x", "333", "2", "1", "", "", "T", "A"},            // not a number counts as 0: p 0, g 1
        {"1500", "333", "2", "2147483647", "1", "", "T", "T"},  // sum outside 32 bits: kept
    };
    for (const Caso& c : casos) {
        TRegistroE15& i = E().RegistroE15;
        i.Quantidade = c.quantidade;
        i.ValorUnitario = c.unitario;
        i.CasasDecimaisValor = c.casas;
        i.ValorTotal = c.total;
        i.Desconto = c.desconto;
        i.Acrescimo = c.acrescimo;
        i.IAT = c.antes;
        // The rule runs inside the write and changes the buffer as well as the file, so IAT is
        // checked in memory first and again after being wiped and read back.
        GravaRegistroE(TipoE15, 0);
        EXPECT_EQ(i.IAT.Texto(), c.depois) << c.quantidade << " x " << c.unitario << " total " << c.total;
        i.IAT = "?";
        ASSERT_EQ(LeRegistroE(TipoE15, 0), 1);
        EXPECT_EQ(i.IAT.Texto(), c.depois) << "in the file";
    }
}

TEST(ExtensaoData, CodigosDeDiaMesEAno) {
    // The code puts day, month and year in that order, one character each, with A standing for 10.
    // 20111031 gives V for 31, A for 10 and B for 11; 20291013 happens to spell DAT. A year past
    // 2035 or before 2000 turns into 0.
    struct Caso {
        const char *data, *extensao;
    } casos[] = {
        {"20091205", ".5C9"}, {"20111031", ".VAB"}, {"20080101", ".118"}, {"20351231", ".VCZ"},
        {"20100909", ".99A"}, {"20291013", ".DAT"},
        // Outside what the codes can say: never a character but 0-9 and A-Z.
        {"20370101", ".110"}, {"19991231", ".VC0"}, {"", ".000"}, {"2009125", ".5C9"}, {"abcdefgh", ".000"},
    };
    for (const Caso& c : casos) EXPECT_EQ(ExtensaoDataRFD(c.data), c.extensao) << c.data;
}

TEST_F(Armazem, AnalisadoresDeLinhas) {
    // E02: IE without its leading zeros, name and address trimmed.
    TRegistroE02 u;
    u.CNPJ = "12345678000199";
    u.IE = "00012345678901";
    u.NomeUsuario = "  LOJA EXEMPLO";
    u.EnderecoUsuario = "RUA A, 10";
    // The line is built from the local record but parsed into the shared one, so the checks read
    // E() and not u.
    CarregaRegistroE02(LinhaE02(u));
    EXPECT_EQ(E().RegistroE02.IE.Texto(), "12345678901");
    EXPECT_EQ(E().RegistroE02.NomeUsuario.Texto(), "LOJA EXEMPLO");
    EXPECT_EQ(E().RegistroE02.EnderecoUsuario.Texto(), "RUA A, 10");
    EXPECT_EQ(E().RegistroE02.CNPJ.Texto(), "12345678000199");

    // E12 has no first COO: the stored one stays.
    E().RegistroE12.COOInicial = "700";
    TRegistroE12 z;
    z.CRZ = "12";
    z.COO = "345";
    CarregaRegistroE12(LinhaE12(z));
    EXPECT_EQ(E().RegistroE12.COOInicial.Texto(), "700");
    // Counters come back padded to six digits, because the line holds them at fixed width and the
    // parser keeps the zeros.
    EXPECT_EQ(E().RegistroE12.CRZ.Texto(), "000012");
    EXPECT_EQ(E().RegistroE12.COO.Texto(), "000345");
    EXPECT_EQ(E().RegistroE12.Tipo.Texto(), "E12");

    // E14 carries CCF before COO, E15 COO before CCF.
    TRegistroE14 c;
    c.CCF = "1";
    c.COO = "2";
    CarregaRegistroE14(LinhaE14(c));
    EXPECT_EQ(E().RegistroE14.CCF.Texto(), "000001");
    EXPECT_EQ(E().RegistroE14.COO.Texto(), "000002");

    // A line cut short leaves the fields past its end empty; E13 and E15
    // totalisers come trimmed.
    TRegistroE15 i;
    i.COO = "5";
    i.CCF = "6";
    i.Descricao = "ARROZ";
    i.Totalizador = "01T1800";
    i.IAT = "A";
    const std::string linha = LinhaE15(i);
    // The cut at 79 characters falls inside the description, four letters into ARROZ. The part
    // that is there is kept, and IAT, further on, becomes empty.
    CarregaRegistroE15(linha.substr(0, 79));
    EXPECT_EQ(E().RegistroE15.COO.Texto(), "000005");
    EXPECT_EQ(E().RegistroE15.Descricao.Texto(), "ARRO");
    EXPECT_EQ(E().RegistroE15.IAT.Texto(), "");
    CarregaRegistroE15(linha);
    EXPECT_EQ(E().RegistroE15.Totalizador.Texto(), "01T1800");
    EXPECT_EQ(E().RegistroE15.IAT.Texto(), "A");
    TRegistroE13 t;
    t.Totalizador = "F1";
    CarregaRegistroE13(LinhaE13(t));
    EXPECT_EQ(E().RegistroE13.Totalizador.Texto(), "F1");
    // An empty line is the extreme of a short one: it empties the field instead of failing.
    CarregaRegistroE01("");
    EXPECT_EQ(E().RegistroE01.Tipo.Texto(), "");
}

TEST_F(Armazem, CabecalhoEPreenchimentoDoCupom) {
    TRegistroE15 origem;
    origem.Tipo = "XXX";
    origem.NumeroFabricacao = "FAB";
    origem.MFAdicional = "A";
    origem.ModeloECF = "MOD";
    origem.NumeroUsuario = "01";
    origem.COO = "10";
    origem.CCF = "20";
    TRegistroE21& destino = E().RegistroE21;
    destino.Tipo = "E21";
    // The header copy leaves Tipo out, so a record of one type can take its header from another
    // and still be written as its own type.
    CopiaCabecalhoRegistroE(destino, origem);
    EXPECT_EQ(destino.Tipo.Texto(), "E21");
    EXPECT_EQ(destino.NumeroFabricacao.Texto(), "FAB");
    EXPECT_EQ(destino.CCF.Texto(), "20");

    TRegistroE14 cupom;
    cupom.Tipo = "ZZZ";
    cupom.Subtotal = "1000";
    cupom.CPFCNPJAdquirente = "123";
    E().RegistroE14.Tipo = "E14";
    // The same holds when a whole coupon is filled in: the ZZZ of the source must not replace the
    // E14 already in the buffer.
    PreencheRegistroE14(cupom);
    EXPECT_EQ(E().RegistroE14.Tipo.Texto(), "E14");
    EXPECT_EQ(E().RegistroE14.Subtotal.Texto(), "1000");
    EXPECT_EQ(E().RegistroE14.CPFCNPJAdquirente.Texto(), "123");
}

}  // namespace
}  // namespace mavro::rfd
