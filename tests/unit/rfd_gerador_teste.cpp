// The RFD generator run from files (Storage mode) and in its test mode, and
// its pieces on crafted lines of a print image.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "command_language/impressao.h"
#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/rfd_gerador.h"
#include "fiscal_files/rfd_reducao.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "platform/ganchos_teste.h"
#include "tests/support/dia_rfd.h"
#include "tests/support/rfd_teste.h"

namespace {

using namespace mavro;
using mavro::rfd::GeradorRFD;
using suporte::ArquivoDia;

// The extension codes the day 14/01/2027 one character each, as ExtensaoDataRFD does: E is day 14,
// 1 is January and R is 2027, counting the years from A for 2010.
constexpr const char* kFinal = "C:\\rfd\\MV345678.E1R";

// Whole runs through RFD_ConvertedaMFD: a test lays the input files in RFDTEMP, runs one reduction
// and reads what lands at PathRFD. Storage is set to 1 here, so a test of the other mode has to
// set it back itself.
class GeradorRFDArquivos : public suporte::TesteRfd {
protected:
    void SetUp() override {
        TesteRfd::SetUp();
        ambiente_.EscreveIni(suporte::SoftwareHouseDia());
        Configuracao().Storage = 1;
        // The error code and message outlive a test, so they start blank here; otherwise a check
        // could read the error of an earlier run.
        Estado() = EstadoUltimoComando();
    }
    void TearDown() override {
        // The planned failure and the fake clock are not held by the fixture, so they are undone
        // here. gtest calls TearDown also after a failed ASSERT, which keeps them from leaking
        // into the next test.
        plat::teste::LimpaFalhas();
        plat::teste::RemoveRelogioFalso();
        TesteRfd::TearDown();
    }
    void PoeDia(const std::string& detalhe = ArquivoDia("DETALHE.TXT")) {
        for (const char* nome : suporte::kArquivosDia) ambiente_.EscreveArquivo(Temp(nome), ArquivoDia(nome));
        // Written after the loop so that the tape passed in wins over the day's own.
        ambiente_.EscreveArquivo(Temp("DETALHE.TXT"), detalhe);
    }
    std::string Final() const { return ambiente_.LeArquivo(kFinal); }
    // Reads the file again at each call and keeps the file's order. A line shorter than three
    // characters simply does not match.
    std::vector<std::string> LinhasDoTipo(const std::string& tipo) const {
        std::vector<std::string> r;
        for (const std::string& l : DivideLinhas(Final()))
            if (l.compare(0, 3, tipo) == 0) r.push_back(l);
        return r;
    }
};

// Characters a to b (1-based) of a line, as a number.
long long Num(const std::string& l, int a, int b) { return std::stoll(l.substr(a - 1, b - a + 1)); }
// Same 1-based, inclusive columns as Num, with the padding blanks removed: 224 to 230 becomes
// substr(223, 7). Both throw when the line ends before column a.
std::string Txt(const std::string& l, int a, int b) { return SemBrancos(l.substr(a - 1, b - a + 1)); }

// Compares the whole output with a stored file, so a change in any record's layout, order or value
// shows up here first.
TEST_F(GeradorRFDArquivos, ODiaDaOArquivoEsperadoLinhaALinha) {
    PoeDia();
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1) << Estado().MensagemErro;
    EXPECT_TRUE(suporte::MesmasLinhas(ArquivoDia(suporte::kNomeArquivoDia), Final()));
    // The file stays in RFDTEMP too; the working files are gone.
    EXPECT_EQ(ambiente_.LeArquivo(Temp(suporte::kNomeArquivoDia)), Final());
    // One name for each kind of working file: the consolidated text, the record stores and the
    // partial file of one document.
    for (const char* resto : {"RFD.DAT", "E14.DAT", "E15.DAT", "RFD000102.E1R"})
        EXPECT_FALSE(ambiente_.Existe(Temp(resto))) << resto;
}

// The reduction's totals against the coupons' records, field by field.
TEST_F(GeradorRFDArquivos, OsTotaisDaReducaoBatemComOsCupons) {
    PoeDia();
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1) << Estado().MensagemErro;
    std::map<long long, bool> cancelado;  // by COO
    long long totalCupons = 0, descontosCupons = 0, acrescimosCupons = 0, canceladoCupons = 0;
    // Amounts are whole hundredths, so the sums below are exact. The columns skipped at 94 and 108
    // lie between the amounts, and index 122 is column 123, the cancelled flag right after the
    // total.
    for (const std::string& c : LinhasDoTipo("E14")) {
        const long long coo = Num(c, 53, 58), subtotal = Num(c, 67, 80), desconto = Num(c, 81, 93),
                        acrescimo = Num(c, 95, 107), total = Num(c, 109, 122);
        // Has to be set before the item loop, whose condition reads it for this same coupon.
        cancelado[coo] = c[122] == 'S';
        // A cancelled coupon's items are all marked cancelled with it.
        long long itens = 0;
        // In a valid coupon an item cancelled on its own is left out of the subtotal. In a
        // cancelled coupon the flag of its items says nothing about the subtotal, so they are all
        // added.
        for (const std::string& i : LinhasDoTipo("E15"))
            if (Num(i, 47, 52) == coo && (i[230] == 'N' || cancelado[coo])) itens += Num(i, 210, 223);
        EXPECT_EQ(itens, subtotal) << "coupon " << coo;
        EXPECT_EQ(total, subtotal - desconto + acrescimo) << "coupon " << coo;
        // A cancelled coupon counts with its net total, and its discount and surcharge are left
        // out of the sums that DT and AT are checked against.
        if (cancelado[coo]) {
            canceladoCupons += total;
        } else {
            totalCupons += total;
            descontosCupons += desconto;
            acrescimosCupons += acrescimo;
        }
    }
    long long descontosItens = 0, acrescimosItens = 0, canceladoItens = 0;
    std::map<std::string, long long> porAliquota;
    for (const std::string& i : LinhasDoTipo("E15")) {
        // The amount of a cancelled coupon is already in canceladoCupons; adding its items too
        // would count it twice.
        if (cancelado[Num(i, 47, 52)]) continue;
        // An item cancelled inside a valid coupon adds its total to the cancellations, and its own
        // discount and surcharge are not counted.
        if (i[230] == 'S') {
            canceladoItens += Num(i, 210, 223);
            continue;
        }
        descontosItens += Num(i, 194, 201);
        acrescimosItens += Num(i, 202, 209);
        porAliquota[Txt(i, 224, 230)] += Num(i, 210, 223);
    }
    std::map<std::string, long long> e13;
    // Keyed by the trimmed totaliser name. A name with no E13 line reads as 0 through operator[],
    // so a missing totaliser fails the sums below instead of stopping the test.
    for (const std::string& t : LinhasDoTipo("E13")) e13[Txt(t, 53, 59)] = Num(t, 60, 72);
    long long tributado = 0;
    for (const char* t : {"01T1800", "02T1200", "F1", "I1", "N1"}) tributado += e13[t];
    // The rate totalisers are net: the discounts and surcharges given on whole coupons are already
    // inside them, which is why they match the coupons' final totals.
    EXPECT_EQ(tributado, totalCupons);
    EXPECT_EQ(e13["DT"], descontosItens + descontosCupons);
    EXPECT_EQ(e13["AT"], acrescimosItens + acrescimosCupons);
    EXPECT_EQ(e13["Can-T"], canceladoItens + canceladoCupons);
    // Each rate's items before the coupons' shared discount and surcharge.
    EXPECT_EQ(porAliquota["02T1200"], 1350);
    EXPECT_EQ(porAliquota["F1"] + porAliquota["I1"], 2460);
    EXPECT_EQ(porAliquota["N1"], 530);

    const std::vector<std::string> z = LinhasDoTipo("E12");
    ASSERT_EQ(z.size(), 1u);
    // Gross sales are rebuilt from the net: discounts and cancellations are added back, because
    // they lowered it, and surcharges are taken off, because they raised it.
    EXPECT_EQ(Num(z[0], 87, 100), tributado + e13["DT"] + e13["Can-T"] - e13["AT"]);  // gross sales

    std::map<std::string, long long> pagos;
    // A COO that is not among the coupons reads as not cancelled, since operator[] inserts false
    // for it.
    for (const std::string& p : LinhasDoTipo("E21"))
        if (!cancelado[Num(p, 47, 52)]) pagos[Txt(p, 65, 79)] += Num(p, 80, 92);
    std::map<std::string, long long> meios;
    for (const std::string& m : LinhasDoTipo("E18")) meios[Txt(m, 53, 67)] = Num(m, 68, 80);
    long long somaPagos = 0;
    for (const auto& p : pagos) somaPagos += p.second;
    // Payments are recorded as handed over, change included, so TROCO comes off before they can
    // equal the sales.
    EXPECT_EQ(somaPagos - meios["TROCO"], totalCupons);
    // The non-fiscal receipt was paid in cash.
    EXPECT_EQ(meios["Dinheiro"], pagos["Dinheiro"] + e13["OPNF"]);
    for (const char* m : {"Cartao Credito", "Cartao Debito", "Cheque"}) EXPECT_EQ(meios[m], pagos[m]) << m;
}

// The detail tape of the print-image fixtures, a reduction of CRZ 1: its
// counter line is read as the counter, not as the reduction's title.
TEST_F(GeradorRFDArquivos, AFitaDasImagensDeTesteDaOContadorDaReducao) {
    // The tape is the only input laid out here; PoeDia is not called. In the output name, .RCQ
    // stands for 27/12/2026: R is day 27, C is December and Q is 2026.
    ambiente_.EscreveArquivo(Temp("DETALHE.TXT"), suporte::ImagemDeTeste("fita_detalhe").texto);
    ASSERT_EQ(RFD_ConvertedaMFD("1"), 1) << Estado().MensagemErro;
    const std::vector<std::string> linhas = DivideLinhas(ambiente_.LeArquivo("C:\\rfd\\MV000001.RCQ"));
    std::map<std::string, std::string> porTipo;
    // The map keeps the last line of each type. E16 lines also take the two letters at columns 75
    // and 76 into their key, so that the RZ line is not replaced by an E16 of another kind.
    for (const std::string& l : linhas) porTipo[l.substr(0, 3) + (l.compare(0, 3, "E16") == 0 ? l.substr(74, 2) : "")] = l;
    ASSERT_EQ(porTipo.count("E12"), 1u);
    // These offsets count from 0, unlike the columns of Num and Txt: 46 is column 47.
    EXPECT_EQ(porTipo["E12"].substr(46, 6), "000001");  // CRZ
    EXPECT_EQ(porTipo["E12"].substr(58, 6), "000001");  // CRO
    EXPECT_EQ(porTipo["E16RZ"].substr(68, 6), "000001");
}

TEST_F(GeradorRFDArquivos, DuasVezesAMesmaReducaoDaOMesmoArquivo) {
    PoeDia();
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1);
    // Copied before the second run, which writes to the same path.
    const std::string primeiro = Final();
    PoeDia();
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1);
    EXPECT_TRUE(suporte::MesmasLinhas(primeiro, Final()));
}

// Lines an earlier run left half-way (its partial files, its "RFD.DAT",
// its store) belong to another reduction.
TEST_F(GeradorRFDArquivos, RestosDeUmaExecucaoAnteriorNaoEntramNoArquivo) {
    PoeDia();
    // The three leftovers sit at different stages of a run: the consolidated text, a partial file
    // whose name fits the RFD*.E1R pattern that is consolidated, and a record store. The store is
    // exactly three records long, so ContaRegistrosE would count it as real data.
    ambiente_.EscreveArquivo(Temp("RFD.DAT"), "E21LINHA DE OUTRA REDUCAO\r\n");
    ambiente_.EscreveArquivo(Temp("RFD000077.E1R"), "E15LINHA DE OUTRO CUPOM\r\n");
    ambiente_.EscreveArquivo(Temp("E15.DAT"), std::string(rfd::TamanhoRegistroE(rfd::TipoE15) * 3, '\x01'));
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1) << Estado().MensagemErro;
    EXPECT_TRUE(suporte::MesmasLinhas(ArquivoDia(suporte::kNomeArquivoDia), Final()));
}

TEST_F(GeradorRFDArquivos, UmCRZQueNaoEDigitosNaoTocaEmNada) {
    PoeDia();
    // Covers an empty number, a letter, quotes and brackets, a path, a sign and a leading blank.
    // "1234567" has digits alone but is one longer than the six columns a CRZ takes in the
    // records.
    for (const char* crz : {"", "12a", "1\"] Destino=\"S", "..\\x", "1234567", "-1", " 12"}) {
        // Cleared on each pass, so that the error checked below comes from this value and not from
        // the one before.
        Estado() = EstadoUltimoComando();
        EXPECT_EQ(RFD_ConvertedaMFD(crz), 0) << crz;
        EXPECT_EQ(Estado().CodigoErro, -2) << crz;
        EXPECT_EQ(Estado().MensagemErro, "Parametro invalido");
    }
    // The parameter is refused before any work starts: no output appears and the input tape is
    // still there.
    EXPECT_FALSE(ambiente_.Existe(kFinal));
    EXPECT_TRUE(ambiente_.Existe(Temp("DETALHE.TXT")));
}

TEST_F(GeradorRFDArquivos, SemPastaDeTrabalhoAExecucaoFalhaComOCaminho) {
    // A plain file with the folder's name keeps the folder from being created, so PoeDia cannot be
    // used in this test.
    ambiente_.EscreveArquivo("C:\\pdv\\RFDTEMP", "um arquivo no lugar da pasta");
    EXPECT_EQ(RFD_ConvertedaMFD("12"), 0);
    EXPECT_EQ(Estado().CodigoErro, -8);
    EXPECT_EQ(Estado().MensagemErro, std::string("Impossivel Criar") + kRfdTemp);
}

// The earlier file at PathRFD gives way only to a whole new one.
TEST_F(GeradorRFDArquivos, OArquivoAnteriorDoHospedeSoDaLugarAUmNovoCompleto) {
    ambiente_.EscreveArquivo(kFinal, "ARQUIVO ANTERIOR\r\n");
    PoeDia();
    // The failure is set for rename 2 and not for the first, so the new file is already complete
    // in RFDTEMP when the step that would replace the host's file fails.
    plat::teste::FalhaNaChamada(plat::teste::Chamada::Renomeia, 2);
    EXPECT_EQ(RFD_ConvertedaMFD("12"), 0);
    EXPECT_EQ(Estado().CodigoErro, -8);
    EXPECT_EQ(ambiente_.LeArquivo(kFinal), "ARQUIVO ANTERIOR\r\n");
    // The new file is whole in RFDTEMP.
    EXPECT_TRUE(suporte::MesmasLinhas(ArquivoDia(suporte::kNomeArquivoDia),
                                      ambiente_.LeArquivo(Temp(suporte::kNomeArquivoDia))));
}

// A working file that is there and cannot be read (here a folder in its
// place) is no absent or empty file: the run fails with -8 and the host's
// earlier file stays as it was.
TEST_F(GeradorRFDArquivos, ArquivoDeTrabalhoIlegivelEFalha) {
    for (const char* nome : {"ALQ_0012.TXT", "E11_0012.TXT", "DETALHE.TXT", "LEITMF.TXT"}) {
        SCOPED_TRACE(nome);
        ambiente_.EscreveArquivo(kFinal, "ARQUIVO ANTERIOR\r\n");
        PoeDia();
        // The file has to go first, since a folder cannot be created under a name in use. The name
        // then exists but cannot be opened as a file.
        plat::ApagaArquivo(Temp(nome));
        ASSERT_TRUE(plat::CriaPasta(Temp(nome)));
        EXPECT_EQ(RFD_ConvertedaMFD("12"), 0);
        EXPECT_EQ(Estado().CodigoErro, -8);
        EXPECT_EQ(Estado().MensagemErro, "Erro ao abrir " + Temp(nome));
        EXPECT_EQ(ambiente_.LeArquivo(kFinal), "ARQUIVO ANTERIOR\r\n");
        // std::filesystem needs the real path behind the simulated C: drive, hence Caminho.
        // Without this removal PoeDia could not write the file again on the next pass.
        std::filesystem::remove(ambiente_.Caminho(Temp(nome)));
    }
}

TEST_F(GeradorRFDArquivos, PathRFDAusenteECriado) {
    PoeDia();
    // Guards the premise: if an earlier step had created the folder, the test would pass without
    // proving anything.
    ASSERT_FALSE(ambiente_.Existe("C:\\rfd"));
    EXPECT_EQ(RFD_ConvertedaMFD("12"), 1);
    EXPECT_TRUE(ambiente_.Existe(kFinal));
}

TEST_F(GeradorRFDArquivos, SemTDMFlagONomeLevaAHoraESoRegistrosDeDocumentos) {
    Configuracao().TDMFlag = 0;
    plat::DataHora agora;
    // The clock is set one day after the reduction to tell the two sources apart: the name below
    // carries 20270114 from the reduction and 102030 from the clock.
    agora.ano = 2027, agora.mes = 1, agora.dia = 15, agora.hora = 10, agora.minuto = 20, agora.segundo = 30;
    plat::teste::InstalaRelogioFalso(agora);
    PoeDia();
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1) << Estado().MensagemErro;
    const std::string arquivo = ambiente_.LeArquivo("C:\\rfd\\MV0312345678_20270114_102030.TXT");
    ASSERT_FALSE(arquivo.empty());
    std::map<std::string, int> tipos;
    // Counts the lines of each type; a type that never appears reads as 0 in the checks below.
    for (const std::string& l : DivideLinhas(arquivo)) ++tipos[l.substr(0, 3)];
    for (const char* fora : {"E05", "E06", "E07", "E08", "E09", "E10", "E11"}) EXPECT_EQ(tipos[fora], 0) << fora;
    EXPECT_EQ(tipos["E02"], 1);
    EXPECT_EQ(tipos["E15"], 9);
    const std::string e01 = DivideLinhas(arquivo)[1];
    EXPECT_EQ(e01.substr(112, 3), "MFD");
}

TEST_F(GeradorRFDArquivos, ForaDoIntervaloDeDatasNadaEGravado) {
    // The dates are dd/mm/yyyy. The day of the reduction, 14/01/2027, falls before this range;
    // that is no error, so the call still returns 1.
    Configuracao().DataInicialRFD = "01/02/2027";
    Configuracao().DataFinalRFD = "28/02/2027";
    PoeDia();
    EXPECT_EQ(RFD_ConvertedaMFD("12"), 1);
    EXPECT_FALSE(ambiente_.Existe(kFinal));
    EXPECT_FALSE(ambiente_.Existe(Temp("RFD.DAT")));
    // First and last day are both the reduction's own, which shows that both ends of the range are
    // included. The input files are not laid out again: the skipped run left them in place.
    Configuracao().DataInicialRFD = "14/01/2027";
    Configuracao().DataFinalRFD = "14/01/2027";
    EXPECT_EQ(RFD_ConvertedaMFD("12"), 1);
    EXPECT_TRUE(ambiente_.Existe(kFinal));
}

TEST_F(GeradorRFDArquivos, SemImagemFicamOsRegistrosDaMemoriaFiscal) {
    PoeDia();
    ambiente_.EscreveArquivo(Temp("DETALHE.TXT"), "");
    // The tape has to be absent here, not merely empty.
    plat::ApagaArquivo(Temp("DETALHE.TXT"));
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1);
    std::map<std::string, int> tipos;
    // Without a tape the records are read from HK.000 in RFDTEMP and not from kFinal. The four
    // types expected once do not depend on the tape, while E12 does.
    for (const std::string& l : DivideLinhas(ambiente_.LeArquivo(Temp("HK.000")))) ++tipos[l.substr(0, 3)];
    for (const char* tipo : {"E00", "E01", "E02", "E11"}) EXPECT_EQ(tipos[tipo], 1) << tipo;
    EXPECT_EQ(tipos["E12"], 0);
}

TEST_F(GeradorRFDArquivos, LogDaExecucaoEmOrdem) {
    // The marks checked below are read with this flag on.
    Configuracao().Homologar = true;
    PoeDia();
    ASSERT_EQ(RFD_ConvertedaMFD("12"), 1);
    std::vector<std::string> marcas;
    int parciais = 0;
    for (const std::string& m : ambiente_.MensagensLog()) {
        if (m.rfind("***(", 0) != 0) continue;
        // Cuts the message after the first closing bracket, so "***(CMD1A):Lendo ..." becomes
        // "***(CMD1A)".
        const std::string marca = m.substr(0, m.find(')') + 1);
        if (marca == "***(CMD1A)") ++parciais;
        // Runs of the same mark collapse into one, so the partial files count as a single step. A
        // mark that came back later would be added again and break the expected order.
        if (marcas.empty() || marcas.back() != marca) marcas.push_back(marca);
    }
    EXPECT_EQ(marcas, (std::vector<std::string>{"***(CMD1)", "***(CMD1A)", "***(CMD2)", "***(CMD3)", "***(CMD4)",
                                                "***(CMD5)"}));
    EXPECT_EQ(parciais, 8);  // the documents that have records
    const std::vector<std::string> log = ambiente_.MensagensLog();
    const std::string consolidando = "***(CMD1)  Consolidando RFD.DAT ***" + std::string(kRfdTemp) + "RFD*.E1R";
    EXPECT_NE(std::find(log.begin(), log.end(), consolidando), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "***(CMD1A):Lendo " + std::string(kRfdTemp) + "RFD000102.E1R ***"),
              log.end());
}

TEST_F(GeradorRFDArquivos, ModoDeTesteUsaATabelaFixa) {
    // Undoes the Storage = 1 of SetUp. Only the tape and the fiscal memory reading are laid out:
    // the rates file and the counters file are left out on purpose.
    Configuracao().Storage = 0;
    Configuracao().DEBUGGER = true;
    ambiente_.EscreveArquivo(Temp("DETALHE.TXT"), ArquivoDia("DETALHE.TXT"));
    ambiente_.EscreveArquivo(Temp("LEITMF.TXT"), ArquivoDia("LEITMF.TXT"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RFD_ConvertedaMFD("12"), 1) << Estado().MensagemErro;
    const std::string caixas = ::testing::internal::GetCapturedStderr();
    // The whole captured text is compared, so an extra message, or the two in another order, fails
    // the test.
    EXPECT_EQ(caixas,
              "Modo Debug1 iCountAliq=(1)- Nao deve ser usado em producao\n"
              "Modo Debug2 - Nao deve ser usado em producao\n");
    // The Z's own rate lines still set slots 1 and 2; no counters line.
    EXPECT_TRUE(LinhasDoTipo("E11").empty());
    EXPECT_EQ(LinhasDoTipo("E02").size(), 1u);
    EXPECT_EQ(Txt(LinhasDoTipo("E15")[0], 224, 230), "01T1800");
}

// ---------------------------------------------------------------- pieces

class PecasGerador : public suporte::TesteRfd {
protected:
    // Fed by hand, one line at a time. It carries the reading state from line to line, while the
    // records it produces go to the stores in RFDTEMP.
    GeradorRFD g;
    void SetUp() override {
        TesteRfd::SetUp();
        g.crz = "12";
        rfd::GarantePastaRFDTemp();
    }
    // The order of the lines matters: a heading opens a section that decides how the following
    // lines are read. A second call in the same test goes on from the state the first one left.
    void Z(std::initializer_list<std::string> linhas) {
        for (const std::string& l : linhas) rfd::TrataLinhaReducaoZ(g, l);
    }
    void Cupom(std::initializer_list<std::string> linhas) {
        // The coupon lines in these tests number their items from 001, so the sequence has to
        // start there.
        g.leitura.SequenciaItem = "001";
        for (const std::string& l : linhas) rfd::TrataLinhaCupomFiscal(g, l);
    }
    std::string E13(int i) {
        // Loads record i, counted from 0, into the shared buffer of E(), from which the next line
        // reads. EXPECT is used because ASSERT does not compile in a function that returns a
        // value.
        EXPECT_EQ(rfd::LeRegistroE(rfd::TipoE13, i), 1);
        return E().RegistroE13.Totalizador.Texto() + "=" + E().RegistroE13.Valor.Texto();
    }
};

// Places texto so that it starts at the 1-based column: column 23 means 22 characters of linha,
// padded with blanks, and then the text. A longer linha is cut there. Calls can be nested to fill
// several columns, from left to right.
std::string Em(int coluna, const std::string& texto, std::string linha) {
    linha.resize(static_cast<std::size_t>(coluna - 1), ' ');
    return linha + texto;
}

TEST_F(PecasGerador, TotalizadoresParciaisDaReducao) {
    // Lines with a slot number, such as T01=, keep it and leave this index alone. Lines with a
    // bare rate take the next index: T18,00% becomes 01T1800 and S05,00% becomes 02S0500, which
    // leaves 3.
    g.ProximoIndiceAliquota = 1;
    Z({Em(23, "1.234,56", "T01=18,00%"), Em(27, "0,00", "T02=12,00%"), Em(26, "10,00", "T18,00%"),
       Em(26, "20,00", "S05,00%"), Em(20, "3,00", "FS1="), Em(30, "0,00", "ISENTO ICMS:"),
       Em(30, "7,00", "ISENTO ICMS:"), Em(30, "1,00", "N\xC3O INCID\xD2NCIA ICMS:"),
       Em(30, "9,00", "N\xC3O INCID\xCANCIA ICMS:"), Em(30, "2,00", "ACR\xC9SCIMO ICMS:"),
       Em(27, "4,00", "T17=18,00%")});
    // Eleven lines go in and seven records come out. The two lines with 0,00 write nothing, and
    // neither do FS1= and the label spelled with byte CA.
    ASSERT_EQ(rfd::ContaRegistrosE(rfd::TipoE13), 7);
    // A slot number beyond the table is written as printed.
    const std::vector<std::string> esperado = {"01T1800=123456", "01T1800=1000", "02S0500=2000", "I1=700",
                                               "N1=100",         "AT=200",       "17T1800=400"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(E13(i), esperado[static_cast<std::size_t>(i)]);
    EXPECT_EQ(g.ProximoIndiceAliquota, 3);
}

// The printer's own bytes (code page 850) of each label, as the capture
// converts them: the labels that keep a byte of the printer's match too.
std::string ComoConvertido(const std::string& impresso) {
    // The line end is added so that the converter gets a complete line; at(0) throws if no line
    // comes back.
    return DivideLinhas(ConverteImagemImpressao(impresso + "\n", false).texto).at(0);
}

TEST_F(PecasGerador, TotalizadoresComoAImpressoraOsImprime) {
    const struct {
        const char* impresso;
        const char* totalizador;
    } casos[] = {
        {"SUBSTITUI\x80\xC7O TRIBUT\xB5RIA ICMS:", "F1"},  {"ISENTO ICMS:", "I1"},
        {"N\xC7O INCID\xD2NCIA ICMS:", "N1"},              {"SUBSTITUI\x80\xC7O TRIBUT\xB5RIA ISSQN:", "FS1"},
        {"ISENTO ISSQN:", "IS1"},                          {"N\xC7O INCID\xD2NCIA ISSQN:", "NS1"},
        {"CANCELAMENTO ICMS:", "Can-T"},                   {"DESCONTO ICMS:", "DT"},
        {"TOTAL OPERA\x80\xE5" "ES N\xC7O-FISCAIS", "OPNF"}, {"CANCELAMENTO ISSQN:", "Can-S"},
        {"ACR\x90SCIMO ICMS:", "AT"},
    };
    for (const auto& c : casos) {
        rfd::ApagaArquivosRegistrosE();
        // Goes back to 0 together with the store. A record written further on in a missing file
        // leaves an empty gap before it, which ContaRegistrosE would count as well.
        g.leitura.IndiceE13 = 0;
        Z({ComoConvertido(AlinhaEsquerdaDireita(c.impresso, "1,00", 48))});
        ASSERT_EQ(rfd::ContaRegistrosE(rfd::TipoE13), 1) << c.impresso;
        EXPECT_EQ(E13(0), std::string(c.totalizador) + "=100");
    }
    // The three sub-headings of the non-fiscal totalisers are no totalisers.
    rfd::ApagaArquivosRegistrosE();
    // Both numbered lines must be recorded although three sub-headings stand between them: those
    // neither end the section nor count as totalisers.
    Z({ComoConvertido("TOTALIZADORES N\xC7O FISCAIS"), "N  TOTALIZADOR     CONT          VALOR(R$)",
       Em(38, "5,00", "01 SANGRIA"), ComoConvertido("DESCONTOS N\xC7O-FISCAIS"),
       ComoConvertido("ACR\x90SCIMOS N\xC7O-FISCAIS"), ComoConvertido("CANCELAMENTOS N\xC7O-FISCAIS"),
       Em(36, "100,00", "02 SUPRIMENTO"), std::string(48, '-')});
    ASSERT_EQ(rfd::ContaRegistrosE(rfd::TipoE17), 2);
    ASSERT_EQ(rfd::LeRegistroE(rfd::TipoE17, 1), 1);
    EXPECT_EQ(SemBrancos(E().RegistroE17.Totalizador), "SUPRIMENTO");
}

TEST_F(PecasGerador, TotalizadoresNaoFiscaisEMeiosDaReducao) {
    Z({"TOTALIZADORES N\xC3O FISCAIS", "N  TOTALIZADOR     CONT          VALOR(R$)",
       Em(36, "100,00", Em(19, "0001", "01 SUPRIMENTO")), "DESCONTOS N\xC3O-FISCAIS",
       Em(38, "5,00", Em(19, "0002", "02 SANGRIA")), std::string(48, '-'), Em(36, "999,99", "03 DEPOIS"),
       "MEIOS DE PAGAMENTO", "    MEIO                VALOR(R$)", Em(29, "125,00", "    Dinheiro"),
       Em(31, "4,00", "    TROCO"), Em(29, "777,00", "    Depois")});
    // The line of dashes closes the section, so "03 DEPOIS" is not recorded even though it looks
    // like a totaliser line.
    ASSERT_EQ(rfd::ContaRegistrosE(rfd::TipoE17), 2);
    ASSERT_EQ(rfd::LeRegistroE(rfd::TipoE17, 1), 1);
    EXPECT_EQ(SemBrancos(E().RegistroE17.Totalizador), "SANGRIA");
    EXPECT_EQ(E().RegistroE17.Valor, "500");
    EXPECT_EQ(E().RegistroE17.CRZ, "12");
    // TROCO is recorded and closes the list of payments, so the "Depois" line after it is left
    // out.
    ASSERT_EQ(rfd::ContaRegistrosE(rfd::TipoE18), 2);
    ASSERT_EQ(rfd::LeRegistroE(rfd::TipoE18, 1), 1);
    EXPECT_EQ(E().RegistroE18.MeioPagamento, "TROCO");
    EXPECT_EQ(E().RegistroE18.Valor, "400");
}

TEST_F(PecasGerador, AjustesDeItensQueOCupomNaoTemNadaMudam) {
    // The lines below refer to this slot as T01, which gives the totaliser 01T1800: slot number
    // first, then the rate.
    g.TabelaAliquotasRFD[1] = "T1800";
    Cupom({"001 123 PAO FRANCES UN T01 0,50\xB0", "002 124 PAO DOCE UN T20 1,00\xB0",
           Em(44, "-0,10", "desconto item 009"), Em(44, "-0,10", "desconto item 000"),
           Em(44, "-0,10", "desconto item xyz"), "item cancelado:", Em(44, "+0,10", "acr\x82scimo item 003"),
           Em(44, "-0,20", "desconto item 002")});
    // Items 009, 003 and 000 do not exist in this coupon, so their lines change nothing and create
    // no record. The discounts that do apply give 50 - 10 = 40 for the first item and 100 - 20 =
    // 80 for the second.
    ASSERT_EQ(rfd::ContaRegistrosE(rfd::TipoE15), 2);
    ASSERT_EQ(rfd::LeRegistroE(rfd::TipoE15, 0), 1);
    // "xyz" and an empty number read as item 1.
    EXPECT_EQ(E().RegistroE15.ValorTotal, "40");
    EXPECT_EQ(E().RegistroE15.Cancelado, "S");
    EXPECT_EQ(E().RegistroE15.Totalizador, "01T1800");
    ASSERT_EQ(rfd::LeRegistroE(rfd::TipoE15, 1), 1);
    EXPECT_EQ(E().RegistroE15.ValorTotal, "80");
    EXPECT_EQ(E().RegistroE15.Totalizador, "20");  // a slot the table does not have
}

TEST_F(PecasGerador, MilItensGuardamOsPrimeiros999) {
    g.leitura.SequenciaItem = "001";
    for (int i = 1; i <= 1001; ++i) {
        // Three digits, as in the printed coupon: 7 becomes 007. The numbers that fit end at 999,
        // two short of the lines fed.
        const std::string n = PreencheZerosEsquerda(std::to_string(i), 3);
        rfd::TrataLinhaCupomFiscal(g, n + " 1 ITEM UN F1 0,01\xB0");
    }
    EXPECT_EQ(rfd::ContaRegistrosE(rfd::TipoE15), 999);
}

TEST_F(PecasGerador, PrecoCurtoDeCincoDigitosInteiros) {
    // The thousands point and the decimal comma are dropped, so 12.345,67 becomes 1234567. The
    // line shows no quantity, and unit price and total come out equal.
    Cupom({"001 9 TELEVISOR UN F1 12.345,67\xB0"});
    ASSERT_EQ(rfd::LeRegistroE(rfd::TipoE15, 0), 1);
    EXPECT_EQ(E().RegistroE15.ValorUnitario, "1234567");
    EXPECT_EQ(E().RegistroE15.ValorTotal, "1234567");
}

TEST_F(PecasGerador, AliquotasDoArquivoDoHospede) {
    struct Caso {
        std::string linha;
        int proximaPosicao, proximoIndice;
        std::vector<std::string> slots;  // the first ones
    } casos[] = {
        {"T1800T1200S0500", 4, 0, {"T1800", "T1200", "S0500", "", "T0000"}},
        {"T0000T1800", 3, 1, {"T0000", "T1800", "", "T0000"}},
        {"", 1, 0, {"", "T0000"}},
        {std::string(100, 'T'), 16, 0, {"TTTTT"}},
    };
    // The first line of the file is cut into codes of five characters. Three codes fill slots 0 to
    // 2, set the next position to 4 and leave slot 3 empty, while slot 4 keeps its default T0000.
    // A leading T0000 moves the next index to 1. The 100 letters hold twenty codes, but the
    // position stops at 16. The T9999 on the second line is ignored.
    for (const Caso& c : casos) {
        // A new generator for each case, since the checks also cover slots that must still hold
        // their defaults.
        GeradorRFD t;
        t.crz = "0012";
        ambiente_.EscreveArquivo(Temp("ALQ_0012.TXT"), c.linha + "\r\nT9999\r\n");
        rfd::AliquotasDoArquivo(t);
        EXPECT_EQ(t.ProximaPosicaoAliquota, c.proximaPosicao) << c.linha;
        EXPECT_EQ(t.ProximoIndiceAliquota, c.proximoIndice) << c.linha;
        for (std::size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(t.TabelaAliquotasRFD[i], c.slots[i]) << c.linha;
    }
    GeradorRFD semArquivo;
    semArquivo.crz = "3";
    rfd::AliquotasDoArquivo(semArquivo);
    // A missing file leaves the table as an empty first line does: slot 0 empty and the rest
    // T0000.
    EXPECT_EQ(semArquivo.TabelaAliquotasRFD[0], "");
    EXPECT_EQ(semArquivo.TabelaAliquotasRFD[15], "T0000");
}

TEST(FaixaCRZ, SoCresce) {
    // The stored range stands after 115 other columns: 000005 is the first CRZ and 000007 the
    // last.
    const std::string e01 = std::string(115, ' ') + "000005000007";
    struct {
        const std::string* linha;
        const char* crz;
        const char* inicial;
        // The range widens to take in the new CRZ and never shrinks: 4 gives 4-7, 9 gives 5-9, and
        // 6, already inside, keeps 5-7. With no earlier line both ends are the CRZ itself. The
        // numbers come back without leading zeros.
        const char* final;
    } casos[] = {{nullptr, "12", "12", "12"}, {&e01, "4", "4", "7"}, {&e01, "9", "5", "9"}, {&e01, "6", "5", "7"}};
    for (const auto& c : casos) {
        std::string a, b;
        rfd::FaixaCRZ(c.linha, c.crz, a, b);
        EXPECT_EQ(a + "-" + b, std::string(c.inicial) + "-" + c.final) << c.crz;
    }
}

TEST(CorpoE11, DaLinhaDoHospede) {
    // The first 30 characters stay as they are. Twelve zeros are inserted after them and six more
    // after the next counter, 000007. The date changes from ddmmyyyy to yyyymmdd, 14012027 to
    // 20270114, and the time 220004 is kept.
    const std::string linha = "000012000002000109000044000052000007000003000000000123464469" "14012027220004";
    EXPECT_EQ(rfd::CorpoE11DaLinha(linha),
              "000012000002000109000044000052" + std::string(12, '0') + "000007" + std::string(6, '0') +
                  "000003000000000123464469" "20270114220004");
    // A line cut short still gets the 12 + 6 inserted zeros, and nothing is read past its end.
    EXPECT_EQ(rfd::CorpoE11DaLinha("0001").size(), 4u + 18u);
}

TEST(LinhasTexto, FinsDeLinhaDoArquivo) {
    // CR LF, LF and a lone CR each end one line, and last text without a line end still counts.
    EXPECT_EQ(rfd::LinhasTexto("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The end of the last line opens no further line, but an empty line inside the text is kept.
    EXPECT_EQ(rfd::LinhasTexto("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    // Columns are 1-based and inclusive. A range that runs past the text is clipped, and one that
    // starts beyond it gives an empty string instead of throwing.
    EXPECT_EQ(rfd::Colunas("abc", 2, 9), "bc");
    EXPECT_EQ(rfd::Colunas("abc", 4, 9), "");
    EXPECT_EQ(rfd::Ultimos("abc", 9), "abc");
}

}  // namespace
