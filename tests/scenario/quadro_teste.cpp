// The framed exports as a host calls them, on families whose members do not
// exist or are not served, and the exports with steps of their own.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/ganchos_teste.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/platform.h"
#include "tests/support/ambiente.h"

namespace {

const char kIni[] = "C:\\pdv\\MAVRO.INI";
const char kRetorno[] = "C:\\pdv\\RETORNO.TXT";
// The index is the family number that Carrega takes. Entry 3 is empty because that family is not
// chosen by a model name in the INI here; Carrega handles it apart.
const char* const kModelos[] = {"MAVRO_KOV", "MAVRO_610", "MAVRO_720", "", "MAVRO_TOSK_LPT",
                                "MAVRO_TOSK_SERIAL"};

// There is no SetUp: each test calls Carrega with the family it needs before any export. TearDown
// shuts the library down while amb still exists, since a fixture's members are destroyed only
// after TearDown has run.
class Quadro : public ::testing::Test {
protected:
    // The INI has to be written before InicializaBiblioteca, because the model named there is what
    // selects the family. It may be called again within one test, as the table loops do for each
    // row.
    void Carrega(int modelo) {
        amb.EscreveIni(std::string("[Sistema]\r\nPath=C:\\pdv\\\r\nModeloImp=") +
                       kModelos[modelo == 3 ? 0 : modelo] + "\r\n");
        mavro::InicializaBiblioteca();
        // Family 3 first starts up under the name of family 0 (MAVRO_KOV) and is then switched by
        // the test hook. The order matters: the switch acts on a library that is already
        // initialised.
        if (modelo == 3) mavro::teste::SelecionaFamilia(3);
    }
    void TearDown() override { mavro::FinalizaBiblioteca(); }
    std::string Retorno() { return amb.LeArquivo(kRetorno); }
    suporte::AmbienteTeste amb;
};

// What one export call must leave. A field left empty is not checked.
struct Caso {
    const char* descricao;
    int modelo;
    // Receives the three text buffers and the integer prepared by the loop; a lambda passes on
    // just those its export takes. The rows are filled by position, so moving a field of this
    // struct shifts the meaning of the values in the table.
    std::function<int32_t(char*, char*, char*, int32_t*)> chama;
    int32_t resultado;
    int32_t codigo;
    std::string mensagem = {};
    // An absent value skips the check, but an empty string does not: ValorFormaPagamentoMFD no 1
    // gives "" for b1, so the export has to clear the buffer. The message above is not optional
    // and is compared in every row.
    std::optional<std::string> b1 = {}, b2 = {}, b3 = {}, retornoTxt = {};
    std::optional<int32_t> inteiro = {};
    // True where the call must leave ACK 6, ST1 4, ST2 1. When false, the three must still hold
    // the values seeded before the call.
    bool status641 = false;
    // Placed in Estado().Retorno before the call. Some fallbacks hand this old value back:
    // "001234" comes out of InicioFimCOOsMFD as it is, and out of InicioFimGTsMFD padded to 18
    // digits, twelve zeros and then 001234.
    std::string retornoAntes = "anterior";
};

// Three outcomes recur in the rows. Code -3 means the family does not implement the call, and the
// status bytes stay as they were. Code -2 means the command does not exist for the model, and the
// bytes become 6, 4, 1. Code 77 is the seeded value, so the call left the code alone, even where
// it returned 1 and cleared the message, as FechaPortaSerial does on family 0.
TEST_F(Quadro, ReservasESaidasPorFamilia) {
    const std::string nove(9, '9');
    // Messages are matched character by character, including the space after the colon, which some
    // have and some lack. The name inside need not be that of the export called: CGC_IE reports
    // Mavro_CNPJ_IE. The 15 characters "segunda anterio" are the 16 of the seeded Retorno2 cut by
    // one, while MarcaModeloTipoImpressoraMFD returns the whole text.
    const Caso casos[] = {
        {"NumeroCupom no 4", 4, [](char* a, char*, char*, int32_t*) { return Mavro_NumeroCupom(a); }, 0, -3,
         "Nao Implementado: Mavro_NumeroCupom", "000000", {}, {}, "000000\r\n"},
        {"LeituraX no 4", 4, [](char*, char*, char*, int32_t*) { return Mavro_LeituraX(); }, 0, -3,
         "Nao Implementado: Mavro_LeituraX", {}, {}, {}, "antes\r\n"},
        {"VendaBruta no 3", 3, [](char* a, char*, char*, int32_t*) { return Mavro_VendaBruta(a); }, 0, -3,
         "Nao Implementado: Mavro_VendaBruta", std::string(14, '0'), {}, {}, std::string(14, '0') + "\r\n"},
        {"VendaLiquida no 3", 3, [](char* a, char*, char*, int32_t*) { return Mavro_VendaLiquida(a); }, 0,
         -3, "Nao Implementado: Mavro_VendaLiquida", std::string(14, '0')},
        {"VerificaFormasPagamentoMFD no 1", 1,
         [](char* a, char*, char*, int32_t*) { return Mavro_VerificaFormasPagamentoMFD(a); }, 0, -2,
         "Comando Inexistente para este modelo: Mavro_VerificaFormasPagamentoMFD", "anterior", {}, {},
         "anterior\r\n", {}, true},
        {"VerificaFormasPagamento no 3", 3,
         [](char* a, char*, char*, int32_t*) { return Mavro_VerificaFormasPagamento(a); }, 0, -2,
         "Comando Inexistente para este modelo: Mavro_VerificaFormasPagamento", "anterior", {}, {}, {}, {},
         true},
        {"CNPJ_IE no 5", 5, [](char* a, char* b, char*, int32_t*) { return Mavro_CNPJ_IE(a, b); }, 0, -3,
         "Nao Implementado: Mavro_CNPJ_IE", std::string(18, ' '), "segunda anterio"},
        {"CGC_IE no 5", 5, [](char* a, char* b, char*, int32_t*) { return Mavro_CGC_IE(a, b); }, 0, -3,
         "Nao Implementado: Mavro_CNPJ_IE", std::string(18, ' '), "segunda anterio"},
        {"MapaResumoMFD no 4", 4, [](char*, char*, char*, int32_t*) { return Mavro_MapaResumoMFD(); }, 0,
         -3, "Nao Implementado: Mavro_MapaResumo"},
        {"ValorFormaPagamentoMFD no 1", 1,
         [](char* a, char*, char*, int32_t*) { return Mavro_ValorFormaPagamentoMFD("01", a); }, 0, -3,
         "Nao Implementado: Mavro_ValorFormaPagamento", ""},
        {"LeituraMemoriaFiscalSerialReducao no 4", 4,
         [](char*, char*, char*, int32_t*) { return Mavro_LeituraMemoriaFiscalSerialReducao("1", "2", "c"); },
         0, -3, "Nao Implementado:Mavro_LeituraMemoriaFiscalSerialReducaoMFD"},
        {"LeituraMemoriaFiscalData no 5", 5,
         [](char*, char*, char*, int32_t*) { return Mavro_LeituraMemoriaFiscalData("1", "2", "c"); }, 0, -3,
         "Nao Implementado: Mavro_LeituraMemoriaFiscalDataMFD"},
        {"DataHoraSoftwareBasico no 1", 1,
         [](char* a, char* b, char*, int32_t*) { return Mavro_DataHoraSoftwareBasico(a, b); }, 0, -3,
         "Nao Implementado: Mavro_DataHoraSoftwareBasico", "intocado", "intocado", {}, "antes\r\n"},
        {"InicioFimCOOsMFD no 2", 2,
         [](char* a, char* b, char*, int32_t*) { return Mavro_InicioFimCOOsMFD(a, b); }, 0, 77, "status velho",
         "001234", "000000", {}, "001234\r\n", {}, false, "001234"},
        {"InicioFimGTsMFD no 4", 4,
         [](char* a, char* b, char*, int32_t*) { return Mavro_InicioFimGTsMFD(a, b); }, 0, 77, "status velho",
         std::string(12, '0') + "001234", std::string(18, '0'), {}, {}, {}, false, "001234"},
        {"FormatoDadosMFD no 3", 3,
         [](char*, char*, char*, int32_t*) { return Mavro_FormatoDadosMFD("a", "b", "c", "d", "e", "f", "g"); },
         0, -3, "Nao Implementado:Mavro_FormatoDadosMFD"},
        {"VersaoFirmware no 4", 4, [](char* a, char*, char*, int32_t*) { return Mavro_VersaoFirmware(a); }, 0,
         -3, "Nao Implementado: Mavro_VersaoFirmWare", ""},
        {"GrandeTotal no 5", 5, [](char* a, char*, char*, int32_t*) { return Mavro_GrandeTotal(a); }, 0, -3,
         "Nao Implementado: Mavro_GrandeTotal", std::string(18, '0'), {}, {}, std::string(18, '0') + "\r\n"},
        {"NumeroLoja no 5", 5, [](char* a, char*, char*, int32_t*) { return Mavro_NumeroLoja(a); }, 0, -3,
         "Nao Implementado: Mavro_NumeroLoja", "0000"},
        {"LeIndicadores no 1", 1, [](char*, char*, char*, int32_t* i) { return Mavro_LeIndicadores(i); }, 0,
         -3, "Nao Implementado:Mavro_LeIndicadores", {}, {}, {}, {}, 1234},
        {"VerificaZPendente no 4", 4, [](char*, char*, char*, int32_t* i) { return Mavro_VerificaZPendente(i); },
         0, -3, "Nao Implementado:Mavro_VerificaZPendente"},
        {"AcrescimoDescontoItemMFD no 4", 4,
         [](char*, char*, char*, int32_t*) { return Mavro_AcrescimoDescontoItemMFD("1", "A", "$", "100"); }, 0,
         -3, "Nao Implementado: Mavro_AcrescimoDescontoItemMFD "},
        {"AcrescimoDescontoSubtotalMFD no 4", 4,
         [](char*, char*, char*, int32_t*) { return Mavro_AcrescimoDescontoSubtotalMFD("A", "$", "1"); }, 0, -3,
         "Nao Implementado: Mavro_AcrescimoDescontoSubTotalMFD"},
        {"AbreComprovanteNaoFiscalVinculadoMFD no 1", 1,
         [](char*, char*, char*, int32_t*) {
             return Mavro_AbreComprovanteNaoFiscalVinculadoMFD("a", "b", "c", "d", "e", "f");
         },
         0, -3, "Nao Implementado:MavroKOV_AbreComprovanteNaoFiscalVinculadoMFD"},
        {"Sangria no 3", 3, [](char*, char*, char*, int32_t*) { return Mavro_Sangria("100"); }, 0, -3,
         "Nao Implementado: Mavro_Sangria"},
        {"IdentificaConsumidor no 2", 2,
         [](char*, char*, char*, int32_t*) { return Mavro_IdentificaConsumidor("a", "b", "c"); }, 0, -3,
         "Nao Implementado: Mavro_IdentificaConsumidor"},
        {"VendeItem no 5", 5,
         [](char*, char*, char*, int32_t*) {
             return Mavro_VendeItem("1", "ARROZ", "FF", "I", "1", 2, "100", "%", "0");
         },
         0, -3, "Nao Implementado: Mavro_VendeItem"},
        {"LeituraCheque no 4", 4, [](char* a, char*, char*, int32_t*) { return Mavro_LeituraCheque(a); }, 0, -3,
         "Nao Implementado: Mavro_LeituraChequeMFD", ""},
        {"AtivaDesativaVendaUmaLinhaMFD no 1", 1,
         [](char*, char*, char*, int32_t*) { return Mavro_AtivaDesativaVendaUmaLinhaMFD(1); }, 0, -3,
         "Nao Implementado: Mavro_AtivaDesativaVendaUmaLinhaMFD"},
        {"CodigoBarrasEAN13MFD no 3", 3,
         [](char*, char*, char*, int32_t*) { return Mavro_CodigoBarrasEAN13MFD("789"); }, 0, -3,
         "Nao Implementado: Mavro_CodigoBarrasEAN13MFD"},
        {"AutenticacaoMFD no 2", 2, [](char*, char*, char*, int32_t*) { return Mavro_AutenticacaoMFD("a", "b"); },
         0, -3, "Nao Implementado: Mavro_AutenticacaoMFD"},
        {"NomeiaTotalizadorNaoSujeitoIcms no 4", 4,
         [](char*, char*, char*, int32_t*) { return Mavro_NomeiaTotalizadorNaoSujeitoIcms(1, "X"); }, 0, -3,
         "Nao Implementado: Mavro_NomeiaTotalizadorNaoSujeitoICMS"},
        {"VerificaSensorPoucoPapelMFD no 3", 3,
         [](char* a, char*, char*, int32_t*) { return Mavro_VerificaSensorPoucoPapelMFD(a); }, 0, -3,
         "Nao Implementado: Mavro_VerificaPapel", ""},
        {"SubTotalComprovanteNaoFiscalMFD no 2", 2,
         [](char* a, char*, char*, int32_t*) { return Mavro_SubTotalComprovanteNaoFiscalMFD(a); }, 0, -3,
         "Nao Implementado:SubTotalComprovanteNaoFiscalMFD", ""},
        {"MarcaModeloTipoImpressoraMFD no 4", 4,
         [](char* a, char* b, char* c, int32_t*) { return Mavro_MarcaModeloTipoImpressoraMFD(a, b, c); }, 0, -3,
         "Nao Implementado: Mavro_MarcaModeloTipoImpressoraMFD", "", "segunda anterior", ""},
        {"CancelaCupomMFD no 5", 5, [](char*, char*, char*, int32_t*) { return Mavro_CancelaCupomMFD(1, 2, 3); },
         0, -3, "Nao Implementado: Mavro_CancelaCupom"},
        {"TerminaFechamentoCupom no 4", 4,
         [](char*, char*, char*, int32_t*) { return Mavro_TerminaFechamentoCupom("OBRIGADO"); }, 0, -3,
         "Nao Implementado: Mavro_FechaCupom"},
        {"NumeroSerieCriptografado no 2", 2,
         [](char* a, char*, char*, int32_t*) { return Mavro_NumeroSerieCriptografado(a); }, 0, 77, "status velho",
         "intocado", {}, {}, "antes\r\n"},
        {"FechaPortaSerial no 0", 0, [](char*, char*, char*, int32_t*) { return Mavro_FechaPortaSerial(); }, 1,
         77, ""},
        {"FechaPortaSerial no 5", 5, [](char*, char*, char*, int32_t*) { return Mavro_FechaPortaSerial(); }, 0,
         -3, "Nao Implementado: Mavro_FechaPortaSerial"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Loads the family again for each row, and before the seeding below, so that the call
        // meets exactly the seeded values and not those left by the row before.
        Carrega(c.modelo);
        mavro::EstadoUltimoComando& e = mavro::Estado();
        // The seeds are values that no refusal produces, which lets the checks tell a field the
        // export rewrote from one it never touched.
        e.Retorno = c.retornoAntes;
        e.Retorno2 = "segunda anterior";
        e.CodigoErro = 77;
        e.MensagemErro = "status velho";
        e.ACK = 1;
        e.ST1 = 2;
        e.ST2 = 3;
        // A row that expects "antes\r\n" afterwards, such as LeituraX no 4, proves that the export
        // did not write the result file. NumeroCupom no 4 does replace it, with its zeros.
        ASSERT_TRUE(plat::GravaArquivo(kRetorno, "antes\r\n"));
        // A buffer still reading "intocado" was not written at all, which differs from one that
        // was cleared. The longest text expected back is 18 characters, well within 64.
        char b1[64] = "intocado", b2[64] = "intocado", b3[64] = "intocado";
        int32_t inteiro = 1234;
        EXPECT_EQ(c.chama(b1, b2, b3, &inteiro), c.resultado);
        EXPECT_EQ(e.CodigoErro, c.codigo);
        EXPECT_EQ(e.MensagemErro, c.mensagem);
        if (c.b1) {
            EXPECT_EQ(std::string(b1), *c.b1);
        }
        if (c.b2) {
            EXPECT_EQ(std::string(b2), *c.b2);
        }
        if (c.b3) {
            EXPECT_EQ(std::string(b3), *c.b3);
        }
        if (c.retornoTxt) {
            EXPECT_EQ(Retorno(), *c.retornoTxt);
        }
        if (c.inteiro) {
            EXPECT_EQ(inteiro, *c.inteiro);
        }
        if (c.status641) {
            EXPECT_EQ(e.ACK, 6);
            EXPECT_EQ(e.ST1, 4);
            EXPECT_EQ(e.ST2, 1);
        } else {
            // The seeds 1, 2 and 3 give 1 + 20 + 300 = 321, so one comparison covers all three.
            EXPECT_EQ(e.ACK + e.ST1 * 10 + e.ST2 * 100, 321) << "the status values are left alone";
        }
    }
}

// A text that cannot be read: the first byte of a page nobody may touch.
class TextoIlegivel {
public:
    // PROT_NONE makes any read of the page raise SIGSEGV, so an export that looks at even the
    // first character ends the test process. A null pointer would not serve as well, because code
    // may test for null without reading the text.
    TextoIlegivel()
        : pagina_(::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~TextoIlegivel() {
        // A failed mmap returns MAP_FAILED, not null, so that is the value to compare with here
        // and in Pronto.
        if (pagina_ != MAP_FAILED) ::munmap(pagina_, 4096);
    }
    // The pointer may be passed around and copied but not read, and is valid only while this
    // object lives.
    const char* Texto() const { return static_cast<const char*>(pagina_); }
    bool Pronto() const { return pagina_ != MAP_FAILED; }

private:
    void* pagina_;
};

// The exports with steps of their own read the host's texts only in the
// member's branch: the fallback reads none of them.
TEST_F(Quadro, TextosSoSaoLidosNoRamoDoMembro) {
    // Has to outlive the loop below, because the lambdas hold just the raw pointer into its page.
    TextoIlegivel t;
    ASSERT_TRUE(t.Pronto());
    const char* x = t.Texto();
    struct Linha {
        const char* descricao;
        int modelo;
        std::function<int32_t()> chama;
        const char* mensagem;
    } casos[] = {
        {"AbreCupom no 4", 4, [x] { return Mavro_AbreCupom(x); }, "Nao Implementado: Mavro_AbreCupom"},
        {"AbreCupomMFD no 5", 5, [x] { return Mavro_AbreCupomMFD(x, x, x); }, "Nao Implementado:Mavro_AbreCupomMFD"},
        {"AbreCupomMFD no 4", 4, [x] { return Mavro_AbreCupomMFD(x, x, x); }, "Nao Implementado:Mavro_AbreCupomMFD"},
        {"RelatorioGerencial no 5", 5, [x] { return Mavro_RelatorioGerencial(x); },
         "Nao Implementado: Mavro_RelatorioGerencial"},
        {"TerminaFechamentoCupom no 4", 4, [x] { return Mavro_TerminaFechamentoCupom(x); },
         "Nao Implementado: Mavro_FechaCupom"},
    };
    for (const Linha& c : casos) {
        SCOPED_TRACE(c.descricao);
        Carrega(c.modelo);
        // Returning at all is the main proof, since a read of the text would have crashed. The
        // checks that follow confirm that it was the fallback that answered.
        EXPECT_EQ(c.chama(), 0);
        EXPECT_EQ(mavro::Estado().CodigoErro, -3);
        EXPECT_EQ(mavro::Estado().MensagemErro, c.mensagem);
    }
}

// Compares two sets, so the order of the names and repeated names do not matter, but a name
// missing from either side fails. Adding or removing an export therefore means changing
// exportacoes.txt as well.
TEST_F(Quadro, AListaDeExportacoesEAEsperada) {
    std::ifstream esperadas(MAVRO_FONTES "/tests/dados/exportacoes.txt");
    std::set<std::string> nomes;
    for (std::string l; std::getline(esperadas, l);)
        if (!l.empty()) nomes.insert(l);
    std::ifstream def(MAVRO_DEF);
    ASSERT_TRUE(def.good()) << MAVRO_DEF;
    std::set<std::string> geradas;
    // Lines up to and including the one that reads exactly EXPORTS are not names, so nothing is
    // collected before it.
    bool depois = false;
    for (std::string l; std::getline(def, l);) {
        if (l == "EXPORTS") {
            depois = true;
            continue;
        }
        std::size_t i = l.find_first_not_of(' ');
        // Keeps the text from the first non-space up to a space or an equals sign: "    Mavro_X
        // @5" has i = 4 and yields Mavro_X, and "Mavro_X=Y" yields the exported name on the left.
        // With no such separator, substr takes the rest of the line.
        if (depois && i != std::string::npos) geradas.insert(l.substr(i, l.find_first_of(" =", i) - i));
    }
    EXPECT_EQ(geradas, nomes);
}

TEST_F(Quadro, LinhasEntreCuponsGuardaAte30) {
    Carrega(4);
    // Only the upper end is limited: 45 is stored as 30, while -3 is kept as it is. The first
    // element is spelled std::pair so that the type of the braced ones after it can be deduced.
    for (auto [pedido, guardado] : {std::pair{45, 30}, {-3, -3}, {29, 29}, {0, 0}}) {
        // Starting from 9 shows that the call itself sets the status to 6, 0, 0, and not that an
        // earlier round left it so.
        mavro::Estado().ACK = mavro::Estado().ST1 = mavro::Estado().ST2 = 9;
        EXPECT_EQ(Mavro_LinhasEntreCupons(pedido), 1);
        EXPECT_EQ(mavro::Configuracao().EspacamentoDocumentos, guardado);
        // Read back from the file, since the setting must be both in memory and in the INI.
        EXPECT_EQ(plat::IniLe(kIni, "Sistema", "EspacamentoDocumentos", ""), std::to_string(guardado));
        EXPECT_EQ(mavro::Estado().ACK, 6);
        EXPECT_EQ(mavro::Estado().ST1 + mavro::Estado().ST2, 0);
    }
}

TEST_F(Quadro, ProgramaBaudRateConfereAVelocidade) {
    Carrega(1);
    // The two escapes are the single-byte Latin-1 codes of the accented letters, so the message is
    // not UTF-8. The "o" after them is not a hex digit and so ends the second escape.
    const std::string mensagem = "Valores aceitos para esta fun\xE7\xE3o[9600,19200,38400,57600,115200]";
    // The speed must match a listed one exactly: a space before or after it, or a trailing letter,
    // is refused, with no trimming and no numeric parsing.
    for (const char* ruim : {"9600 ", "4800", "", " 9600", "19200x"}) {
        mavro::Estado().ACK = 9;
        EXPECT_EQ(Mavro_ProgramaBaudRate(ruim), 0) << ruim;
        EXPECT_EQ(mavro::Estado().CodigoErro, -7);
        EXPECT_EQ(mavro::Estado().MensagemErro, mensagem);
        EXPECT_EQ(mavro::Estado().ACK, 9);
    }
    EXPECT_EQ(Mavro_ProgramaBaudRate(nullptr), 0);
    // A valid speed passes the check and reaches the family's refusal, so the code turns from -7
    // to -3. The value check therefore comes before the family check.
    EXPECT_EQ(Mavro_ProgramaBaudRate("19200"), 0);
    EXPECT_EQ(mavro::Estado().CodigoErro, -3);
    EXPECT_EQ(mavro::Estado().MensagemErro, "Nao Implementado: Mavro_ProgramaBaudRate");
    // The default "<ausente>" comes back only when the key is missing, which shows that the
    // refused call stored nothing.
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "BAUD", "<ausente>"), "<ausente>");
}

TEST_F(Quadro, ExportacoesSemDispositivo) {
    Carrega(2);
    // The inner quotes must survive the trip through the INI file as well as the copy in memory.
    EXPECT_EQ(Mavro_ProgramaIdAplicativoMFD("PDV \"Loja\" 2.0"), 1);
    EXPECT_EQ(mavro::Configuracao().IdAplicativo, "PDV \"Loja\" 2.0");
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "IdAplicativo", ""), "PDV \"Loja\" 2.0");

    // Starts at 9 so that the 0 must come from the call. A null pointer is accepted and still
    // returns 1.
    int32_t flag = 9;
    EXPECT_EQ(Mavro_VerificaReducaoZAutomatica(&flag), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Mavro_VerificaReducaoZAutomatica(nullptr), 1);

    EXPECT_EQ(Mavro_TerminaFechamentoCupomCodigoBarrasMFD(nullptr, "b", "c", 1, 2, 3, 4, 5, 6, 7), 0);
    EXPECT_EQ(mavro::Estado().CodigoErro, -2);
    EXPECT_EQ(mavro::Estado().MensagemErro,
              "Comando Inexistente para este modelo:Mavro_TerminaFechamentoCupomCodigoBarrasMFD");
    EXPECT_EQ(mavro::Estado().ACK * 100 + mavro::Estado().ST1 * 10 + mavro::Estado().ST2, 641);

    // Although the call is refused, it empties the previous Retorno; a caller cannot rely on the
    // old text afterwards.
    mavro::Estado().Retorno = "algo";
    EXPECT_EQ(Mavro_DownloadMF(0), 0);
    EXPECT_EQ(mavro::Estado().CodigoErro, -3);
    EXPECT_EQ(mavro::Estado().MensagemErro, "Nao Implementado:Mavro_DownloadMF");
    EXPECT_EQ(mavro::Estado().Retorno, "");
}

TEST_F(Quadro, NumeroSerieDescriptografadoEhSuaPropriaInversa) {
    Carrega(0);
    std::string todos;
    // Covers the 255 byte values a C string can hold; 0 is left out because it would end the text.
    // With the terminator that takes 256 bytes, so the 512-byte buffers are ample.
    for (int c = 1; c < 256; ++c) todos += static_cast<char>(c);
    for (std::string texto : {todos, std::string("BE091234567890"), std::string("A")}) {
        char uma[512], duas[512];
        ASSERT_EQ(Mavro_NumeroSerieDescriptografado(texto.c_str(), uma), 1);
        // An ASSERT, because a byte turned into NUL would cut the text short and the second pass
        // would work on only part of it.
        ASSERT_EQ(std::strlen(uma), texto.size()) << "no byte becomes NUL";
        EXPECT_NE(std::string(uma), texto);
        EXPECT_EQ(Retorno(), std::string(uma) + "\r\n");
        ASSERT_EQ(Mavro_NumeroSerieDescriptografado(uma, duas), 1);
        EXPECT_EQ(std::string(duas), texto);
    }
    char vazio[8] = "x";
    EXPECT_EQ(Mavro_NumeroSerieDescriptografado("", vazio), 1);
    EXPECT_STREQ(vazio, "");
}

TEST_F(Quadro, LeArquivoRetornoDevolveAPrimeiraLinha) {
    Carrega(4);
    char b[64] = "intocado";
    // No export has written RETORNO.TXT yet in this test, so there is nothing to read: the result
    // is 0 and the buffer keeps its text.
    EXPECT_EQ(Mavro_LeArquivoRetorno(b), 0);
    EXPECT_STREQ(b, "intocado");
    char cupom[16];
    // Family 4 refuses this call, yet it still writes 000000 to RETORNO.TXT, which is the line
    // read back next.
    Mavro_NumeroCupom(cupom);
    mavro::Estado().CodigoErro = 55;
    EXPECT_EQ(Mavro_LeArquivoRetorno(b), 1);
    EXPECT_STREQ(b, "000000");
    EXPECT_EQ(mavro::Estado().CodigoErro, 55) << "the status is untouched";
    // The first line ends at a bare newline here and at CR LF above; neither ending may appear in
    // the result.
    ASSERT_TRUE(plat::GravaArquivo(kRetorno, "primeira\nsegunda\r\n"));
    EXPECT_EQ(Mavro_LeArquivoRetorno(b), 1);
    EXPECT_STREQ(b, "primeira");
    // An empty file is not the same as an absent one: the call succeeds and returns an empty text.
    ASSERT_TRUE(plat::GravaArquivo(kRetorno, ""));
    EXPECT_EQ(Mavro_LeArquivoRetorno(b), 1);
    EXPECT_STREQ(b, "");
}

TEST_F(Quadro, LeParametrosPAFParaNaPrimeiraFalha) {
    Carrega(4);
    char b[6][64];
    for (auto& x : b) std::strcpy(x, "intocado");
    // The first failing step is the CNPJ_IE call, whose fallback still fills its first buffer with
    // 18 spaces. The sequence ends there, so the message is that of CNPJ_IE and the later buffers
    // are never reached.
    EXPECT_EQ(Mavro_LeParametrosPAF(b[0], b[1], b[2], b[3], b[4], b[5]), 0);
    EXPECT_EQ(std::string(b[0]), std::string(18, ' '));
    EXPECT_EQ(mavro::Estado().MensagemErro, "Nao Implementado: Mavro_CNPJ_IE");
    // Index 3 is left out on purpose of this check: the test makes no statement about that buffer.
    for (int i : {1, 2, 4, 5}) EXPECT_STREQ(b[i], "intocado");
}

}  // namespace
