#include "fiscal_files/ato_cotepe.h"

#include <gtest/gtest.h>

#include "platform/ganchos_teste.h"
#include "tests/support/rfd_teste.h"

namespace mavro::rfd {
namespace {

using suporte::TesteRfd;
using suporte::VerificaLeiaute;

// The second argument is the width of the whole line: E01's 166 is the sum of the widths listed
// for it in the next test. The braces end each SCOPED_TRACE with its record, so a failure names
// the right one. A field added to a layout changes the total and has to be matched here.
TEST(LeiautesAtoCotepe, LarguraEIdaEVoltaDeCadaRegistro) {
    { SCOPED_TRACE("E00"); VerificaLeiaute(LeiauteE00(), 297); }
    { SCOPED_TRACE("E01"); VerificaLeiaute(LeiauteE01(), 166); }
    { SCOPED_TRACE("E02"); VerificaLeiaute(LeiauteE02(), 272); }
    { SCOPED_TRACE("E05"); VerificaLeiaute(LeiauteE05(), 82); }
    { SCOPED_TRACE("E06"); VerificaLeiaute(LeiauteE06(), 76); }
    { SCOPED_TRACE("E07"); VerificaLeiaute(LeiauteE07(), 62); }
    { SCOPED_TRACE("E08"); VerificaLeiaute(LeiauteE08(), 78); }
    { SCOPED_TRACE("E09"); VerificaLeiaute(LeiauteE09(), 65); }
    { SCOPED_TRACE("E10"); VerificaLeiaute(LeiauteE10(), 84); }
    { SCOPED_TRACE("E11"); VerificaLeiaute(LeiauteE11(), 136); }
    { SCOPED_TRACE("E12"); VerificaLeiaute(LeiauteE12(), 101); }
    { SCOPED_TRACE("E13"); VerificaLeiaute(LeiauteE13(), 72); }
    { SCOPED_TRACE("E14"); VerificaLeiaute(LeiauteE14(), 191); }
    { SCOPED_TRACE("E15"); VerificaLeiaute(LeiauteE15(), 267); }
    { SCOPED_TRACE("E16"); VerificaLeiaute(LeiauteE16(), 90); }
    { SCOPED_TRACE("E17"); VerificaLeiaute(LeiauteE17(), 80); }
    { SCOPED_TRACE("E18"); VerificaLeiaute(LeiauteE18(), 80); }
    { SCOPED_TRACE("E21"); VerificaLeiaute(LeiauteE21(), 106); }
}

// Compares field by field, because a total alone would still hold if one field lost a character
// and its neighbour gained it.
TEST(LeiautesAtoCotepe, ParsersComAsLargurasDoFormato) {
    // The parsers split by the widths the format gives for each line.
    struct Caso {
        const char* linha;
        // larguras holds the expected widths in line order; doLeiaute stays empty in the table and
        // is filled from the real layout below.
        std::vector<int> larguras, doLeiaute;
    } casos[] = {
        {"E01", {3, 20, 1, 7, 20, 20, 10, 8, 6, 3, 14, 3, 6, 6, 8, 8, 8, 15}, {}},
        {"E02", {3, 20, 1, 20, 14, 14, 40, 120, 8, 6, 6, 18, 2}, {}},
        {"E12", {3, 20, 1, 20, 2, 6, 6, 6, 8, 8, 6, 14, 1}, {}},
        {"E13", {3, 20, 1, 20, 2, 6, 7, 13}, {}},
        {"E14", {3, 20, 1, 20, 2, 6, 6, 8, 14, 13, 1, 13, 1, 14, 1, 13, 1, 40, 14}, {}},
        {"E15", {3, 20, 1, 20, 2, 6, 6, 3, 14, 100, 7, 3, 8, 8, 8, 14, 7, 1, 7, 13, 13, 1, 1, 1}, {}},
    };
    // Generic, so it accepts any iterable layout whose fields have a largura, whatever type the
    // layout functions return.
    auto larguras = [](const auto& leiaute) {
        std::vector<int> v;
        for (const auto& c : leiaute) v.push_back(c.largura);
        return v;
    };
    // The index ties a layout to its row by position. Moving or inserting a row in casos means
    // renumbering these lines, or a layout is compared with another record's widths.
    casos[0].doLeiaute = larguras(LeiauteE01());
    casos[1].doLeiaute = larguras(LeiauteE02());
    casos[2].doLeiaute = larguras(LeiauteE12());
    casos[3].doLeiaute = larguras(LeiauteE13());
    casos[4].doLeiaute = larguras(LeiauteE14());
    casos[5].doLeiaute = larguras(LeiauteE15());
    for (const Caso& c : casos) EXPECT_EQ(c.doLeiaute, c.larguras) << c.linha;
}

// Numbers and texts overflow on opposite sides: N keeps the rightmost digits, so 1234 in width 3
// gives 234, while A and C keep the leftmost characters, so SSSS gives SSS. N also drops the comma
// of 12,34 and the sign of -5. Zeros and Brancos ignore the value and fill the width. Dates are
// checked against the calendar: 20090229 goes blank because 2009 is not a leap year, while
// 20080229 is written.
TEST(LeiautesAtoCotepe, FormasDosCampos) {
    struct Caso {
        TipoCampo tipo;
        int largura;
        std::string valor, escrito;
    } casos[] = {
        {TipoCampo::N, 13, "12,34", "0000000001234"},
        {TipoCampo::N, 6, "-5", "000005"},
        {TipoCampo::N, 4, "", "0000"},
        {TipoCampo::N, 3, "1234", "234"},
        {TipoCampo::A, 20, "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
        {TipoCampo::A, 5, "", "     "},
        // Text fields carry ASCII: accents dropped, other bytes blanked.
        {TipoCampo::A, 12, "A\xC7\xC3O p\xE3o", "ACAO pao    "},
        {TipoCampo::A, 10, "N\xBA 5\t\x80\xE9\xFC\xD1", "N  5  euN "},
        {TipoCampo::C, 1, "", " "},
        {TipoCampo::C, 3, "SSSS", "SSS"},
        // Dates and times: blanks when missing or not valid.
        {TipoCampo::Data, 8, "20091205", "20091205"},
        {TipoCampo::Data, 8, "", "        "},
        {TipoCampo::Data, 8, "00000000", "        "},
        {TipoCampo::Data, 8, "20090229", "        "},
        {TipoCampo::Data, 8, "20080229", "20080229"},
        {TipoCampo::Data, 8, "2009120", "        "},
        {TipoCampo::Hora, 6, "235959", "235959"},
        {TipoCampo::Hora, 6, "240000", "      "},
        {TipoCampo::Hora, 6, "", "      "},
        {TipoCampo::MesAno, 6, "052010", "052010"},
        {TipoCampo::MesAno, 6, "132010", "      "},
        {TipoCampo::Zeros, 4, "x", "0000"},
        {TipoCampo::Brancos, 3, "x", "   "},
    };
    for (const Caso& c : casos) EXPECT_EQ(FormataCampo(c.tipo, c.largura, c.valor), c.escrito) << c.valor;
}

class AtoCotepe : public TesteRfd {};

// Offsets count from zero and are the sum of the widths before the field. In E14, 3+20+1+20+2 puts
// CCF at 46, then COO at 52 and the date at 58.
TEST_F(AtoCotepe, PosicoesDasLinhas) {
    TRegistroE14 c;
    c.CCF = "111";
    c.COO = "222";
    c.Cancelado = "S";
    const std::string e14 = LinhaE14(c);
    EXPECT_EQ(e14.substr(46, 6), "000111");
    EXPECT_EQ(e14.substr(52, 6), "000222");
    EXPECT_EQ(e14[122], 'S');
    EXPECT_EQ(e14.substr(58, 8), "        ");  // no date: blanks

    // E15 holds the two numbers in the opposite order to E14, COO at 46 and CCF at 52. The
    // distinct values 222 and 111 make a swap visible.
    TRegistroE15 i;
    i.COO = "222";
    i.CCF = "111";
    i.Cancelado = "S";
    i.CasasDecimaisQuantidade = "3";
    i.CasasDecimaisValor = "2";
    const std::string e15 = LinhaE15(i);
    EXPECT_EQ(e15.substr(46, 6), "000222");
    EXPECT_EQ(e15.substr(52, 6), "000111");
    EXPECT_EQ(e15[230], 'S');
    // The last two of the 267 columns, one digit each: quantity decimals first, then value
    // decimals.
    EXPECT_EQ(e15.substr(265, 2), "32");

    // E01 takes the ECF identification from E00 and the fabrication number
    // from E12, not from its own fields.
    TRegistroE01 e01;
    e01.TipoECF = "OUTRO";
    e01.Marca = "OUTRA";
    e01.NumeroFabricacao = "OUTRO";
    e01.ComandoGeracao = "TDM";
    e01.VersaoBiblioteca = "01.02.28";
    e01.VersaoAtoCotepe = "AC1704 01.00.00";
    TRegistroE00 e00;
    e00.TipoECF = "ECF-IF";
    e00.Marca = "MAVRO";
    e00.Modelo = "MAVRO KOV";
    e00.NumeroAplicativo = "12345";
    TRegistroE12 e12;
    e12.NumeroFabricacao = "BE0123456789";
    e12.MFAdicional = "B";
    e12.NumeroUsuario = "1";
    const std::string l01 = LinhaE01(e01, e00, e12);
    EXPECT_EQ(l01.substr(3, 20), "BE0123456789        ");
    EXPECT_EQ(l01.substr(23, 1), "B");
    EXPECT_EQ(l01.substr(24, 7), "ECF-IF ");
    EXPECT_EQ(l01.substr(31, 20), "MAVRO               ");
    EXPECT_EQ(l01.substr(112, 3), "TDM");
    EXPECT_EQ(l01.substr(143, 8), "01.02.28");
    EXPECT_EQ(l01.substr(151, 15), "AC1704 01.00.00");
    // The E00 line draws on E12 as well: user number 1 fills two columns as 01. The application
    // number 12345 keeps its last two digits, 45.
    const std::string l00 = LinhaE00(e00, e12);
    EXPECT_EQ(l00.substr(0, 3), "E00");
    EXPECT_EQ(l00.substr(24, 2), "01");
    EXPECT_EQ(l00.substr(79, 2), "45");
}

// With the flag set, the name is the prefix, the last six characters of the trimmed fabrication
// number and an extension from the movement date: 20091205 gives 5 for the day, C for month 12 and
// 9 for the year. A shorter number is used whole, without padding. With the flag off, the name is
// the full number, the movement date and the time in agora, and the prefix is left out.
TEST_F(AtoCotepe, NomesDosArquivos) {
    plat::DataHora agora;
    agora.hora = 10;
    agora.minuto = 11;
    agora.segundo = 12;
    struct Caso {
        const char *fabricacao, *prefixo;
        bool tdm;
        const char* nome;
    } casos[] = {
        {"  ABC123456789 ", "HK", true, "HK456789.5C9"},
        {"12345", "HK", true, "HK12345.5C9"},
        {"ABC123456789", "MV", true, "MV456789.5C9"},
        {"  ABC123456789 ", "HK", false, "ABC123456789_20091205_101112.TXT"},
        // Device data cannot lead the name out of its folder.
        {"..\\x/y:*?", "HK", true, "HKxy.5C9"},
        {"AB\\..\\C D", "HK", false, "ABCD_20091205_101112.TXT"},
    };
    // NomeArquivoRFD takes the date and the fabrication number from the shared state, not from its
    // arguments, so both must be set before the call.
    E().DataMovimentoRFD = "20091205";
    for (const Caso& c : casos) {
        E().RegistroE12.NumeroFabricacao = c.fabricacao;
        EXPECT_EQ(NomeArquivoRFD(c.prefixo, c.tdm, agora), c.nome) << c.fabricacao;
    }
    // The movement date is stripped in the same way: 2009/../1205 comes out as 20091205.
    E().RegistroE12.NumeroFabricacao = "X";
    E().DataMovimentoRFD = "2009/../1205";
    EXPECT_EQ(NomeArquivoRFD("HK", false, agora), "X_20091205_101112.TXT");

    // Puts a plain date back, since the 5C9 extension expected next comes from it. The number 123
    // is padded with zeros to six digits.
    E().DataMovimentoRFD = "20091205";
    EXPECT_EQ(ArquivoRFDParcial("123"), MontaPastaRFDTemp() + "RFD000123.5C9");
    struct Parcial {
        const char* nome;
        bool parcial;
    } parciais[] = {{"RFD000123.5C9", true}, {"rfd000123.5c9", true}, {"RFD.DAT", false}, {"RFD12345.5C9", false},
                    {"RFD1234567.5C9", false}, {"RFD000123.5C8", false}, {"RFD00012A.5C9", false}};
    // A partial name is RFD, exactly six digits and the given extension, compared without regard
    // to case. Five or seven digits, a letter among them or another extension all fail.
    for (const Parcial& p : parciais) EXPECT_EQ(EhArquivoRFDParcial(p.nome, ".5C9"), p.parcial) << p.nome;
    // RFD.DAT holds the pending records, so it must not pass as a partial even when its own
    // extension is asked for.
    EXPECT_FALSE(EhArquivoRFDParcial("RFD.DAT", ".DAT"));
    EXPECT_TRUE(EhArquivoRFDParcial("RFD000001.DAT", ".DAT"));
}

TEST_F(AtoCotepe, MontagemFinalOrdenaJuntaERetiraRepetidas) {
    const std::string nome = "HK456789.5C9";
    // The copy in the final folder is replaced, not merged: its text must not show up in the
    // result.
    ambiente_.EscreveArquivo("C:\\rfd\\" + nome, "a stale copy");
    // An earlier file of the same name: its document records stay, its
    // identification and memory records do not.
    ambiente_.EscreveArquivo(Temp(nome), "E01ANTIGO\r\nE05ANTIGO\r\nE12X\r\nE15Y\r\n");
    // E12X is in both inputs and comes out once. E15b and E15B both stay, so repeated lines are
    // matched with case.
    ambiente_.EscreveArquivo(Temp("RFD.DAT"), "E15b\r\nE12X\r\nE02U\r\nE01NOVO\r\nE00APP\r\ne13z\r\nE11C\r\nE15B\r\n");
    MontaArquivoFinalRFD(nome, true);
    // The order ignores case first: e13z falls between E12X and E15B, and E15b comes before E15Y,
    // which plain byte order would reverse. Between E15B and E15b the capital goes first, though
    // the input had them the other way round.
    const std::vector<std::string> esperado = {"E00APP", "E01NOVO", "E02U", "E11C", "E12X", "e13z", "E15B", "E15b", "E15Y"};
    EXPECT_EQ(Linhas(Temp(nome)), esperado);
    EXPECT_EQ(ambiente_.LeArquivo("C:\\rfd\\" + nome), ambiente_.LeArquivo(Temp(nome)));
    EXPECT_FALSE(ambiente_.Existe(Temp("RFD.DAT")));

    // Without the TDM kind the E03 to E11 lines go, and a type that is not a
    // number with them.
    ambiente_.EscreveArquivo(Temp("RFD.DAT"), "E00A\r\nE01B\r\nE02C\r\nE05D\r\nE09E\r\nE11F\r\nE12G\r\nExxH\r\nE21I\r\n");
    MontaArquivoFinalRFD("OUTRO.TXT", false);
    EXPECT_EQ(Linhas(Temp("OUTRO.TXT")), (std::vector<std::string>{"E00A", "E01B", "E02C", "E12G", "E21I"}));
}

// "RFD.DAT", or the earlier file whose document records the new one keeps,
// that cannot be read: no file is made, the copy at PathRFD stays.
TEST_F(AtoCotepe, MontagemComArquivoIlegivelNaoFazArquivo) {
    const std::string nome = "HK456789.5C9";
    for (const int abertura : {1, 2}) {
        SCOPED_TRACE(abertura == 1 ? "RFD.DAT" : "arquivo anterior");
        ambiente_.EscreveArquivo("C:\\rfd\\" + nome, "ARQUIVO ANTERIOR\r\n");
        ambiente_.EscreveArquivo(Temp(nome), "E01ANTIGO\r\nE12X\r\n");
        ambiente_.EscreveArquivo(Temp("RFD.DAT"), "E01NOVO\r\nE12Y\r\n");
        plat::teste::FalhaNaChamada(plat::teste::Chamada::AbreArquivo, abertura);
        EXPECT_THROW(MontaArquivoFinalRFD(nome, true), FalhaArquivo);
        plat::teste::LimpaFalhas();
        EXPECT_EQ(ambiente_.LeArquivo("C:\\rfd\\" + nome), "ARQUIVO ANTERIOR\r\n");
        EXPECT_EQ(ambiente_.LeArquivo(Temp(nome)), "E01ANTIGO\r\nE12X\r\n");
    }
}

TEST_F(AtoCotepe, MontagemSemPastaDestino) {
    // A missing destination folder must not cost any records: the merged file still stands in the
    // temporary folder, and RFD.DAT is used up as in a normal build.
    Configuracao().PathRFD = "C:\\naoexiste\\";
    ambiente_.EscreveArquivo(Temp("RFD.DAT"), "E01A\r\n");
    MontaArquivoFinalRFD("HK1.5C9", true);
    EXPECT_EQ(Linhas(Temp("HK1.5C9")), std::vector<std::string>{"E01A"});
    EXPECT_FALSE(ambiente_.Existe(Temp("RFD.DAT")));
}

}  // namespace
}  // namespace mavro::rfd
