// Cheques, the CMC7 read, the cheque sensor, authentication and barcodes on
// the command-language printers: what the cheque model receives, byte for
// byte, and what the other models answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/ganchos_teste.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/enviados.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;
using suporte::Enviado;

// Drives the exported calls against the fixture's simulated printer and compares what it received
// with tables of expected commands. A test writes CHEQUES.INI where it needs a layout, loads the
// library for one model through CarregaModelo, makes its calls, then looks at the packets, the
// log, the INI file or the library's status. Packets pile up from call to call, so a loop that
// counts them clears them first. Going to another model inside a test takes FinalizaBiblioteca
// before the next load. Return value and status are checked apart, because a refused call can
// return 0 while the status holds -2.
const char kCheques[] = "C:\\pdv\\CHEQUES.INI";
// Keys in another order than the one they are sent in.
const char kLayout[] =
    "[001]\r\nObservacao=Banco do Brasil\r\nVPosValor=3\r\nHPosAno=45\r\nHPosCidade=\r\nHPosValor=60\r\n"
    "[237]\r\nHPosAno=abc\r\nHPosDia=10\r\n"
    "[341]\r\nVPosFavorecido=5 Valor=999,99\r\n";

class Cheque : public suporte::CenarioKOV {
protected:
    // The list is taken by value, so the two keys are appended to a copy and a braced list can be
    // passed directly. They go in after the caller's own entries.
    void CarregaModelo(const char* modelo, std::vector<ChaveIni> trocas = {}) {
        trocas.push_back({"Sistema", "ModeloImp", modelo});
        trocas.push_back({"Sistema", "Homologar", "1"});
        Carrega(trocas);
    }
    // The qualified name is needed: inside the class a plain Enviados would find this member,
    // which hides the free function.
    std::vector<Enviado> Enviados() const { return suporte::Enviados(*impressora); }
    std::vector<std::string> Log() const { return amb.MensagensLog(); }
    // Matches a whole log message, not a part of it, so the expected line must carry each bracket
    // and space.
    bool NoLog(const std::string& linha) const {
        const std::vector<std::string> l = Log();
        return std::find(l.begin(), l.end(), linha) != l.end();
    }
};

// Fixes the command name, so that a table states only the parameter text. That text is one string,
// which makes the order of the parameters part of the check.
Enviado ChequeEnviado(const std::string& parametros) { return {"ImprimeCheque", parametros}; }

// Puts the text between quotes as it stands, so the caller passes quotes and control bytes already
// escaped, as in AB\x22C.
Enviado TextoLivre(const std::string& texto) { return {"ImprimeTexto", "TextoLivre=\"" + texto + "\""}; }

TEST_F(Cheque, ChequeDoLayoutDoBanco) {
    // Must come before the calls: without this file they end with -8, as SemChequesIni shows.
    amb.EscreveArquivo(kCheques, kLayout);
    CarregaModelo("MAVRO_TR4100KV", {{"Opcional", "Cidade", "SAO PAULO"}, {"Opcional", "Favorecido", "JOAO"}});
    const std::string base = "Cidade=\"SAO PAULO\" Data=#31/12/2009# Favorecido=\"JOAO\" Valor=123,45";
    // The arguments are bank, value in cents, payee, city, date and message. "12345" becomes
    // 123,45 and "1" becomes 0,01; "311209" and "31/12/2009" both give #31/12/2009#. A blank payee
    // or city takes the value from MAVRO.INI, and a payee of 50 characters is cut to 45. For bank
    // 001 the empty HPosCidade is left out, HPosAno=45 goes out as 5, and HPosAno comes before
    // HPosValor and VPosValor although the file starts with VPosValor.
    const suporte::CasoEnviados casos[] = {
        {"cidade e favorecido de MAVRO.INI, posicoes na ordem da tabela",
         [] { return Mavro_ImprimeCheque("001", "12345", " ", "", "311209", "Pagar"); },
         {ChequeEnviado(base + " MensagemDocLinha1 =\"Pagar\" HPosAno=5 HPosValor=60 VPosValor=3")}},
        {"banco sem layout", [] { return Mavro_ImprimeCheque("999", "12345", "", "", "31/12/2009", ""); },
         {ChequeEnviado(base)}},
        {"ano que nao e numero", [] { return Mavro_ImprimeCheque("237", "12345", "", "", "311209", ""); },
         {ChequeEnviado(base + " HPosAno=0 HPosDia=10")}},
        {"cidade e favorecido do host, cortados",
         [] { return Mavro_ImprimeCheque("999", "1", std::string(50, 'F').c_str(), "CAMPINAS \"SP\"", "010110", ""); },
         {ChequeEnviado("Cidade=\"CAMPINAS \\x22SP\\x22\" Data=#01/01/2010# Favorecido=\"" + std::string(45, 'F') +
                        "\" Valor=0,01")}},
        {"MFD com setimo 0", [] { return Mavro_ImprimeChequeMFD("999", "12345", "", "", "311209", "", "0", "x"); },
         {ChequeEnviado(base)}},
        {"MFD com setimo vazio", [] { return Mavro_ImprimeChequeMFD("999", "12345", "", "", "311209", "", "", ""); },
         {ChequeEnviado(base)}},
        {"MFD com setimo 1", [] { return Mavro_ImprimeChequeMFD("001", "12345", "", "", "311209", "", "1", ""); },
         {}, -2},
        {"MFD com setimo 10", [] { return Mavro_ImprimeChequeMFD("001", "12345", "", "", "311209", "", "10", ""); },
         {}, -2},
        {"posicao que nao e numero", [] { return Mavro_ImprimeCheque("341", "100", "", "", "311209", ""); }, {}, 0},
    };
    // A number at the end of a case is the return value expected. The MFD export prints like the
    // plain one when its seventh argument is "0" or empty and refuses "1" and "10" with -2. For
    // bank 341 the position "5 Valor=999,99" would put a second Valor into the command, so nothing
    // at all is sent and the call returns 0.
    suporte::ConfereEnviados(*impressora, casos);
    // The last case returned 0, yet the status holds -2: the reason for a refusal is in the
    // status, not in that return value.
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
    // The text after the arrow is the Observacao key of section 001.
    EXPECT_TRUE(NoLog("Coletando dados Banco:001 =>Banco do Brasil"));
    EXPECT_TRUE(NoLog("Nao encontrado dados Banco:[999]"));
    // Section 237 exists and its positions were sent, but it has no Observacao, and the log
    // reports it as not found.
    EXPECT_TRUE(NoLog("Nao encontrado dados Banco:[237]"));
    EXPECT_FALSE(amb.LeArquivo(kCheques).empty()) << "never written";
}

TEST_F(Cheque, SemChequesIni) {
    CarregaModelo("MAVRO_TR4100KV");
    // Three distinct values, none of them 0, so that a call which reset or rewrote these bytes
    // would show in the checks at the end.
    mavro::Estado().ACK = 21;
    mavro::Estado().ST1 = 22;
    mavro::Estado().ST2 = 23;
    EXPECT_EQ(Mavro_ImprimeCheque("001", "100", "A", "B", "010110", ""), -8);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-8, std::string("CHEQUES.INI n\xE3o encontrado")));
    // The seventh argument has to be "0" here: with "1" the call would end at -2 and say nothing
    // about the file.
    EXPECT_EQ(Mavro_ImprimeChequeMFD("001", "100", "A", "B", "010110", "", "0", ""), -8);
    EXPECT_TRUE(Enviados().empty());
    EXPECT_EQ(mavro::Estado().ACK, 21);
    EXPECT_EQ(mavro::Estado().ST1, 22);
    EXPECT_EQ(mavro::Estado().ST2, 23);
}

TEST_F(Cheque, CidadeEFavorecidoGravados) {
    amb.EscreveArquivo(kCheques, kLayout);
    CarregaModelo("MAVRO_KOV");  // no model test: it only writes MAVRO.INI
    // Carriage return and line feed each become a space, hence the two spaces in the stored city.
    // Kept as they are, they would start a new line in the INI file and set Porta; the check on
    // COM5 proves that they do not.
    EXPECT_EQ(Mavro_IncluiCidadeFavorecido("RIO\r\nPorta=COM1", "MARIA"), 1);
    EXPECT_TRUE(Enviados().empty());
    EXPECT_EQ(plat::IniLe(kIni, "Opcional", "Cidade", "?"), "RIO  Porta=COM1");
    EXPECT_EQ(plat::IniLe(kIni, "Opcional", "Favorecido", "?"), "MARIA");
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "Porta", "?"), "COM5");

    // A write that fails is not a success; the other key is still written.
    plat::teste::FalhaNaChamada(plat::teste::Chamada::EscreveArquivo, 1);
    // The payee is written first and the city second: with the first write failing, MARIA stays
    // while NITEROI is stored. Swapping the two writes in the library would turn the next checks
    // round.
    EXPECT_EQ(Mavro_IncluiCidadeFavorecido("NITEROI", "JOSE"), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-8, std::string("Erro na gravacao de MAVRO.INI")));
    EXPECT_EQ(plat::IniLe(kIni, "Opcional", "Favorecido", "?"), "MARIA");
    EXPECT_EQ(plat::IniLe(kIni, "Opcional", "Cidade", "?"), "NITEROI");
    plat::teste::LimpaFalhas();

    // The cheque model prints with what was written.
    mavro::FinalizaBiblioteca();
    CarregaModelo("MAVRO_TR4100KV");
    // The outer spaces are gone from the printed city. The empty payee and city in the next call
    // make it fall back to the two values saved here, and "500" prints as 5,00.
    EXPECT_EQ(Mavro_IncluiCidadeFavorecido("  SANTOS  ", "ANA"), 1);
    EXPECT_EQ(Mavro_ImprimeCheque("999", "500", "", "", "010110", ""), 1);
    EXPECT_EQ(Enviados(),
              (std::vector<Enviado>{ChequeEnviado("Cidade=\"SANTOS\" Data=#01/01/2010# Favorecido=\"ANA\" Valor=5,00")}));
}

TEST_F(Cheque, LeituraDoCmc7EDoSensor) {
    CarregaModelo("MAVRO_TR4100KV");
    const std::string cmc7 = "<00100010<0180000015>123456789012:";
    impressora->DefineTexto("CMC7Documento", cmc7);
    char b[128];
    // Old text in the buffer shows that the call replaces it on success and, further down, empties
    // it on failure.
    std::strcpy(b, "TEXTO DE OUTRA CHAMADA");
    EXPECT_EQ(Mavro_LeituraCheque(b), 1);
    EXPECT_EQ(std::string(b), cmc7);
    // The same text also goes to RETORNO.TXT, closed by a line break that the host's buffer does
    // not get.
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), cmc7 + "\r\n");
    EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"LeTexto", "NomeTexto=\"CMC7Documento\""}}));

    impressora->Forca(sim::ErroKOV(9999, "ErroCMD", "Sem cheque"));
    std::strcpy(b, "TEXTO DE OUTRA CHAMADA");
    EXPECT_EQ(Mavro_LeituraCheque(b), 0);
    EXPECT_STREQ(b, "");

    // Only the sensor value 11 gives state 3; 0 and 1 both give 1. A failed read returns 0 and
    // still writes a state, which is 1.
    struct Caso {
        std::optional<sim::ResultadoKOV> resposta;  // none: the sensor's own reading
        std::int64_t sensor;
        int32_t resultado, estado;
    } casos[] = {
        {std::nullopt, 11, 1, 3},
        {std::nullopt, 1, 1, 1},
        {std::nullopt, 0, 1, 1},
        {sim::ErroKOV(9999, "ErroCMD", "Falha"), 11, 0, 1},
    };
    for (const Caso& c : casos) {
        impressora->DefineIndicador("SensorCheque", c.sensor);
        if (c.resposta) impressora->Forca(*c.resposta);
        impressora->LimpaPacotes();
        // 77 is no valid state, so a call that left the pointer alone would be noticed.
        int32_t estado = 77;
        EXPECT_EQ(Mavro_VerificaStatusCheque(&estado), c.resultado);
        EXPECT_EQ(estado, c.estado) << c.sensor;
        EXPECT_EQ(Enviados(), (std::vector<Enviado>{{"LeIndicador", "NomeIndicador=\"SensorCheque\""}}));
    }
}

TEST_F(Cheque, AutenticacaoECodigosDeBarrasNoModeloDeCheque) {
    CarregaModelo("MAVRO_TR4100KV");
    // Nine line feeds as the printer's escape, a backslash and an n each, not as real control
    // characters.
    const std::string nove = "\\n\\n\\n\\n\\n\\n\\n\\n\\n";
    // The count of line feeds is capped at nine, so "12" gives nine; text that is no number gives
    // nine too, and "-1" gives none. The barcode types run from 00 for UPC-A to 06 for CODABAR,
    // with a NUL closing the data. In the appearance case 3 is sent after GS w, the height 162 as
    // A2 after GS h, 2 after GS H and 0 after GS f; the fifth argument, 5, appears nowhere. A
    // height of 300 does not fit one byte and is refused, as is a negative font.
    const suporte::CasoEnviados casos[] = {
        {"autenticacao", [] { return Mavro_Autenticacao(); }, {{"ImprimeAutenticacao", ""}}},
        {"tres avancos", [] { return Mavro_AutenticacaoMFD("3", "OK \"1\""); },
         {{"ImprimeAutenticacao", "TextoAutenticacao=\"\\n\\n\\nOK \\x221\\x22\""}}},
        {"doze avancos viram nove", [] { return Mavro_AutenticacaoMFD("12", "OK"); },
         {{"ImprimeAutenticacao", "TextoAutenticacao=\"" + nove + "OK\""}}},
        {"avancos que nao sao numero", [] { return Mavro_AutenticacaoMFD("", "OK"); },
         {{"ImprimeAutenticacao", "TextoAutenticacao=\"" + nove + "OK\""}}},
        {"nenhum avanco", [] { return Mavro_AutenticacaoMFD("-1", "OK"); },
         {{"ImprimeAutenticacao", "TextoAutenticacao=\"OK\""}}},
        {"UPC-A", [] { return Mavro_CodigoBarrasUPCAMFD("01234567890"); }, {TextoLivre("\\x1Dk\\x0001234567890\\x00")}},
        {"UPC-E", [] { return Mavro_CodigoBarrasUPCEMFD("0123456"); }, {TextoLivre("\\x1Dk\\x010123456\\x00")}},
        {"EAN-13", [] { return Mavro_CodigoBarrasEAN13MFD("7891234567895"); },
         {TextoLivre("\\x1Dk\\x027891234567895\\x00")}},
        {"EAN-8", [] { return Mavro_CodigoBarrasEAN8MFD("1234567"); }, {TextoLivre("\\x1Dk\\x031234567\\x00")}},
        {"CODE39 com aspas", [] { return Mavro_CodigoBarrasCODE39MFD("AB\"C"); }, {TextoLivre("\\x1Dk\\x04AB\\x22C\\x00")}},
        {"ITF", [] { return Mavro_CodigoBarrasITFMFD("123456"); }, {TextoLivre("\\x1Dk\\x05123456\\x00")}},
        {"CODABAR", [] { return Mavro_CodigoBarrasCODABARMFD("A123B"); }, {TextoLivre("\\x1Dk\\x06A123B\\x00")}},
        {"aparencia", [] { return Mavro_ConfiguraCodigoBarrasMFD(162, 3, 2, 0, 5); },
         {TextoLivre("\\x1Dw\\x03\\x1Dh\\xA2\\x1DH\\x02\\x1Df\\x00")}},
        {"altura fora do byte", [] { return Mavro_ConfiguraCodigoBarrasMFD(300, 3, 2, 0, 0); }, {}, 0},
        {"fonte negativa", [] { return Mavro_ConfiguraCodigoBarrasMFD(162, 3, 2, -1, 0); }, {}, 0},
    };
    suporte::ConfereEnviados(*impressora, casos);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
    EXPECT_TRUE(NoLog("Debugando (162) (3) (2) (0) (5)"));
    // The refused call is logged with its arguments as well, so the log line comes whether or not
    // anything is sent.
    EXPECT_TRUE(NoLog("Debugando (300) (3) (2) (0) (0)"));
    // The escapes the printer expands give GS k, the type, the data and NUL.
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_CodigoBarrasEAN8MFD("1234567"), 1);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the 1
    // would join the 03. The NUL is added by hand since a string built from a literal stops at the
    // first one.
    EXPECT_EQ(sim::TextoKOV(*impressora->Pacotes()[0].Parametro("TextoLivre")), std::string("\x1Dk\x03" "1234567") + '\0');
}

// What each model answers to the operations it does not have; nothing is sent.
TEST_F(Cheque, OperacoesQueOModeloNaoTem) {
    // The trailing space in some messages belongs to the text and is compared with it. Some names
    // start with MavroKOV_ although the export called starts with Mavro_.
    struct Caso {
        const char* descricao;
        std::function<int32_t()> chama;
        const char* mensagemOutros;  // SubModelo 0 and 2: "Comando Inexistente..." + this
        int32_t codigoCheque;        // on the cheque model: 1 it runs, else this code
        const char* mensagemCheque;
    } casos[] = {
        {"cheque", [] { return Mavro_ImprimeCheque("1", "1", "", "", "", ""); }, "Mavro_ImprimeCheque ", 1, ""},
        {"cheque MFD", [] { return Mavro_ImprimeChequeMFD("1", "1", "", "", "", "", "1", ""); },
         "Mavro_ImprimeChequeMFD", -2, "Parametro invalido"},
        {"sensor", [] { int32_t e = 0; return Mavro_VerificaStatusCheque(&e); }, "VerificaStatusCheque", 1, ""},
        {"autenticacao", [] { return Mavro_Autenticacao(); }, "MavroKOV_Autenticacao", 1, ""},
        {"autenticacao MFD", [] { return Mavro_AutenticacaoMFD("1", "x"); }, "MavroKOV_AutenticacaoMFD", 1, ""},
        {"UPC-A", [] { return Mavro_CodigoBarrasUPCAMFD("1"); }, "Mavro_CodigoBarrasUPCAMFD", 1, ""},
        {"UPC-E", [] { return Mavro_CodigoBarrasUPCEMFD("1"); }, "Mavro_CodigoBarrasUPCEMFD", 1, ""},
        {"EAN-13", [] { return Mavro_CodigoBarrasEAN13MFD("1"); }, "Mavro_CodigoBarrasEAN13MFD", 1, ""},
        {"EAN-8", [] { return Mavro_CodigoBarrasEAN8MFD("1"); }, "Mavro_CodigoBarrasEAN8MFD", 1, ""},
        {"CODE39", [] { return Mavro_CodigoBarrasCODE39MFD("1"); }, "Mavro_CodigoBarrasCODE39MFD", 1, ""},
        {"CODABAR", [] { return Mavro_CodigoBarrasCODABARMFD("1"); }, "Mavro_CodigoBarrasCODABARMFD", 1, ""},
        {"cancela cheque", [] { return Mavro_CancelaImpressaoCheque(); }, "Mavro_CancelaImpressaoCheque", -3,
         "Nao Implementado:Mavro_CancelaImpressaoCheque"},
        {"copia de cheque", [] { return Mavro_ImprimeCopiaCheque(); }, "Mavro_ImprimeCopiaCheque", -3,
         "Nao Implementado:Mavro_ImprimeCopiaCheque"},
        {"caracter de autenticacao", [] { return Mavro_ProgramaCaracterAutenticacao("*"); },
         "Mavro_ProgramaCaracterAutenticacao", -3, "Nao Implementado:Mavro_ProgramaCaracterAutenticacao"},
        {"CODE128", [] { return Mavro_CodigoBarrasCODE128MFD("1"); }, "MavroKOV_CodigoBarrasCODE128MFD ", -2,
         "Comando Inexistente para este modelo:MavroKOV_CodigoBarrasCODE128MFD "},
        {"CODE93", [] { return Mavro_CodigoBarrasCODE93MFD("1"); }, "MavroKOV_CodigoBarrasCODE93MFD ", -2,
         "Comando Inexistente para este modelo:MavroKOV_CodigoBarrasCODE93MFD "},
        {"ISBN", [] { return Mavro_CodigoBarrasISBNMFD("1"); }, "MavroKOV_CodigoBarrasISBNMFD ", -2,
         "Comando Inexistente para este modelo:MavroKOV_CodigoBarrasISBNMFD "},
        {"MSI", [] { return Mavro_CodigoBarrasMSIMFD("1"); }, "MavroKOV_CodigoBarrasMSIMFD ", -2,
         "Comando Inexistente para este modelo:MavroKOV_CodigoBarrasMSIMFD "},
        {"PLESSEY", [] { return Mavro_CodigoBarrasPLESSEYMFD("1"); }, "MavroKOV_CodigoBarrasPLESSEYMFD ", -2,
         "Comando Inexistente para este modelo:MavroKOV_CodigoBarrasPLESSEYMFD "},
    };
    // Needed for the cheque model, where the first case is expected to print and would otherwise
    // stop at -8.
    amb.EscreveArquivo(kCheques, kLayout);
    for (const char* modelo : {"MAVRO_KOV", "MAVRO_R7", "MAVRO_TR4100KV"}) {
        const bool cheque = std::string(modelo) == "MAVRO_TR4100KV";
        CarregaModelo(modelo);
        impressora->DefineIndicador("SensorCheque", 0);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(modelo) + ": " + c.descricao);
            impressora->LimpaPacotes();
            // Zeroed before each call, so that the 6, 4 and 1 checked below can only come from the
            // call itself.
            mavro::Estado().ACK = mavro::Estado().ST1 = mavro::Estado().ST2 = 0;
            const int32_t r = c.chama();
            // An operation the cheque model has must return 1 and send exactly one command; its
            // content is left to the other tests.
            if (cheque && c.codigoCheque == 1) {
                EXPECT_EQ(r, 1);
                EXPECT_EQ(Enviados().size(), 1u);
                continue;
            }
            EXPECT_TRUE(Enviados().empty());
            if (cheque) {
                EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(c.codigoCheque, std::string(c.mensagemCheque)));
                continue;
            }
            // Another model returns 0 while the status says -2, and the three bytes read like a
            // printer's answer although nothing was sent.
            EXPECT_EQ(r, 0);
            EXPECT_EQ(suporte::StatusImpressora(),
                      std::make_pair(-2, "Comando Inexistente para este modelo:" + std::string(c.mensagemOutros)));
            EXPECT_EQ(mavro::Estado().ACK, 6);
            EXPECT_EQ(mavro::Estado().ST1, 4);
            EXPECT_EQ(mavro::Estado().ST2, 1);
        }
        // The CMC7 of another model's call never reaches the host.
        char b[64];
        std::strcpy(b, "TEXTO DE OUTRA CHAMADA");
        if (!cheque) {
            EXPECT_EQ(Mavro_LeituraCheque(b), 0);
            EXPECT_STREQ(b, "");
            EXPECT_EQ(suporte::StatusImpressora().second, "Comando Inexistente para este modelo:Mavro_LeituraCheque");
            // ITF prints on every model, the barcode settings too.
            impressora->LimpaPacotes();
            EXPECT_EQ(Mavro_CodigoBarrasITFMFD("12"), 1);
            // The height 50 goes out as the byte 32 in hex, and the width 2 as 02.
            EXPECT_EQ(Mavro_ConfiguraCodigoBarrasMFD(50, 2, 0, 0, 0), 1);
            EXPECT_EQ(Enviados(), (std::vector<Enviado>{TextoLivre("\\x1Dk\\x0512\\x00"),
                                                        TextoLivre("\\x1Dw\\x02\\x1Dh\\x32\\x1DH\\x00\\x1Df\\x00")}));
        }
        // Ends the session so that the next turn of the loop loads the library afresh with its own
        // model.
        mavro::FinalizaBiblioteca();
    }
}

}  // namespace
