// The receipt printer's exports as a host calls them: the packets on the
// simulated serial printer and on the stand-in parallel port, read back by
// an independent reader of the printer's command list; the status requests;
// the line's failures.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "receipt_printer/transporte.h"
#include "tests/support/cenario_tosk.h"
#include "tests/support/escpos.h"
#include "tests/support/status.h"

namespace {

using suporte::escpos::DeHex;
using suporte::escpos::Decodifica;
using Linhas = std::vector<std::string>;
using Tosk = suporte::CenarioTosk;

// Text of status -10, shared by the busy parallel printer, the failed serial write and the status
// request that gets no reply, so the three cases cannot drift apart.
const char kOffline[] = "Impressora offline ou desligada";
const char kInexistente[] = "Comando Inexistente para este modelo:Funcoes da Impressora Tosk";

// One export call with the exact bytes it must put on the line. The same rows run on the serial
// and the parallel port, so a row may not depend on which port is loaded.
struct Pacote {
    const char* descricao;
    std::function<int32_t()> chama;
    std::string bytes;
    std::optional<Linhas> comandos;  // what the reader must find; not read when absent
};

// Rows sit at the edges of how a number becomes bytes. Two-byte values go low byte first: 576 is
// 0x0240, sent as 40 02, and a PDF417 length of 300 is sent as 2C 01. A one-byte value keeps its
// low byte: a partial cut of 300 (0x12C) goes out as 2C, read back as 44. For a width of -300 the
// expected high byte is FF, which is -300 / 256 rounded toward zero; an arithmetic shift by 8
// would give FE and fail the row.
std::vector<Pacote> Pacotes() {
    // The rows that use these strings capture copies, because the table outlives this function and
    // a reference to a local would dangle when the row is called. 255 is the longest text whose
    // length fits the one byte CODE128 has for it (FF).
    const std::string x300(300, 'x'), a255(255, 'A');
    // The formatted rows fix three rules: the font is switched for 1 but not for 2, italics are on
    // for -1 as well as 1, and what was switched on before the text is switched off after it in
    // the same order. The bar codes come in two forms: types up to 17 hex end their text with a 00
    // byte, while types 45, 48 and 49 carry a length before it and no terminator.
    return {
        {"texto", [] { return Tosk_EnviaBuffer("AB"); }, DeHex("41 42"), Linhas{"texto(AB)"}},
        {"fonte, italico e largura dupla", [] { return Tosk_EnviaBufferFormatado("AB", 1, 1, 0, 1, 0); },
         DeHex("1B 4D 31 1B 34 1B 57 31 41 42 1B 4D 30 1B 35 1B 57 30"),
         Linhas{"fonte(1)", "italico(1)", "largura_dupla(1)", "texto(AB)", "fonte(0)", "italico(0)",
                "largura_dupla(0)"}},
        {"fonte so com 1; sublinhado, italico negativo, negrito",
         [] { return MavroCupom_EnviaBufferFormatado("AB", 2, -1, 1, 0, 1); },
         DeHex("1B 2D 31 1B 34 1B 45 41 42 1B 2D 30 1B 35 1B 46"),
         Linhas{"sublinhado(1)", "italico(1)", "negrito(1)", "texto(AB)", "sublinhado(0)", "italico(0)", "negrito(0)"}},
        {"sem atributos", [] { return Tosk_EnviaBufferFormatado("AB", 0, 0, 0, 0, 0); }, "AB", Linhas{"texto(AB)"}},
        {"gaveta", [] { return Tosk_AcionaGaveta(); }, DeHex("1B 76 32"), Linhas{"pulso_gaveta(50)"}},
        {"gaveta, segundo nome", [] { return MavroCupom_AcionaGaveta(); }, DeHex("1B 76 32"), Linhas{"pulso_gaveta(50)"}},
        {"corte total", [] { return Tosk_AcionaGuilhotina(1); }, DeHex("1B 77"), Linhas{"corte_total"}},
        {"corte 0", [] { return Tosk_AcionaGuilhotina(0); }, DeHex("1B 6D"), Linhas{"corte_parcial"}},
        {"corte 2", [] { return Tosk_AcionaGuilhotina(2); }, DeHex("1B 6D"), Linhas{"corte_parcial"}},
        {"corte parcial 300", [] { return Tosk_AcionaGuilhotinaParcial(300); }, DeHex("1D 56 2C"), Linhas{"corte(44)"}},
        {"UPC-A", [] { return Tosk_ImprimeCodigoBarrasUPCA("123"); }, DeHex("1D 6B 00 31 32 33 00"), Linhas{"barras(UPC-A,123)"}},
        {"UPC-E", [] { return Tosk_ImprimeCodigoBarrasUPCE("123"); }, DeHex("1D 6B 01 31 32 33 00"), Linhas{"barras(UPC-E,123)"}},
        {"EAN13", [] { return MavroCupom_ImprimeCodigoBarrasEAN13("123"); }, DeHex("1D 6B 02 31 32 33 00"), Linhas{"barras(EAN13,123)"}},
        {"EAN8", [] { return Tosk_ImprimeCodigoBarrasEAN8("123"); }, DeHex("1D 6B 03 31 32 33 00"), Linhas{"barras(EAN8,123)"}},
        {"ITF", [] { return Tosk_ImprimeCodigoBarrasITF("123"); }, DeHex("1D 6B 05 31 32 33 00"), Linhas{"barras(ITF,123)"}},
        {"CODABAR", [] { return Tosk_ImprimeCodigoBarrasCODABAR("123"); }, DeHex("1D 6B 06 31 32 33 00"), Linhas{"barras(CODABAR,123)"}},
        {"ISBN", [] { return Tosk_ImprimeCodigoBarrasISBN("123"); }, DeHex("1D 6B 15 31 32 33 00"), Linhas{"barras(ISBN,123)"}},
        {"MSI", [] { return Tosk_ImprimeCodigoBarrasMSI("123"); }, DeHex("1D 6B 16 31 32 33 00"), Linhas{"barras(MSI,123)"}},
        {"PLESSEY", [] { return Tosk_ImprimeCodigoBarrasPLESSEY("123"); }, DeHex("1D 6B 17 31 32 33 00"), Linhas{"barras(PLESSEY,123)"}},
        {"CODE39", [] { return Tosk_ImprimeCodigoBarrasCODE39("123"); }, DeHex("1D 6B 45 03 31 32 33"), Linhas{"barras(CODE39,123)"}},
        {"CODE93", [] { return Tosk_ImprimeCodigoBarrasCODE93("123"); }, DeHex("1D 6B 48 03 31 32 33"), Linhas{"barras(CODE93,123)"}},
        {"CODE128", [] { return Tosk_ImprimeCodigoBarrasCODE128("123"); }, DeHex("1D 6B 49 03 31 32 33"), Linhas{"barras(CODE128,123)"}},
        {"CODE128 de 255", [a255] { return Tosk_ImprimeCodigoBarrasCODE128(a255.c_str()); }, DeHex("1D 6B 49 FF") + a255,
         Linhas{"barras(CODE128," + a255 + ")"}},
        {"PDF417 de 300", [x300] { return Tosk_ImprimeCodigoBarrasPDF417(2, 3, 4, 5, x300.c_str()); },
         DeHex("1D 6B 80 02 03 04 05 2C 01") + x300, Linhas{"pdf417(2,3,4,5," + x300 + ")"}},
        {"ajustes das barras", [] { return Tosk_ConfiguraCodigoBarras(162, 3, 2, 0, 1000); },
         DeHex("1D 68 A2 1D 77 03 1D 48 02 1D 66 00 1D 6B 84 E8 03"),
         Linhas{"altura_barras(162)", "largura_barras(3)", "posicao_legenda(2)", "fonte_legenda(0)", "pdf417_ajuste(1000)"}},
        {"largura 576", [] { return Tosk_AjustaLarguraPapel(576); }, DeHex("1D 57 40 02"), Linhas{"largura_area(576)"}},
        {"largura -300", [] { return MavroCupom_AjustaLarguraPapel(-300); }, DeHex("1D 57 D4 FF"), Linhas{"largura_area(65492)"}},
        {"bytes com zero", [] { return Tosk_EnviaComando("\x1B\x00\x41", 3); }, DeHex("1B 00 41"), std::nullopt},
    };
}

// Checks a packet twice: against the hex written in the row, then through the reader, which knows
// nothing of that hex. A row whose bytes were copied from a wrong packet would still fail on what
// they mean.
void ConfereLeitura(const Pacote& p, const std::string& recebido) {
    EXPECT_EQ(sim::Visivel(recebido), sim::Visivel(p.bytes));
    if (p.comandos) {
        EXPECT_EQ(Decodifica(recebido), *p.comandos);
    }
}

TEST_F(Tosk, PacotesNaPortaSerial) {
    CarregaSerial();
    for (const Pacote& p : Pacotes()) {
        SCOPED_TRACE(p.descricao);
        // A leftover error is planted before each call, so the 0 expected afterwards shows that
        // the serial send itself cleared it.
        mavro::Estado().CodigoErro = -3;
        EXPECT_EQ(p.chama(), 1);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
        // Each read has to give just the bytes of the current packet; the rows share one device,
        // and bytes left from one would spoil the comparison of the next.
        ConfereLeitura(p, RecebidoSerial(p.bytes.size()));
        EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido) << "the port is closed after the packet";
    }
}

TEST_F(Tosk, PacotesNaPortaParalela) {
    InstalaInpout();
    CarregaParalela();
    for (const Pacote& p : Pacotes()) {
        SCOPED_TRACE(p.descricao);
        mavro::Estado().CodigoErro = -3;
        EXPECT_EQ(p.chama(), 1);
        // Unlike the serial send, a successful parallel one does not clear the planted -3, so a
        // host on this port cannot take the status as the result of its last packet.
        EXPECT_EQ(mavro::Estado().CodigoErro, -3) << "a parallel send leaves the status as it was";
        ConfereLeitura(p, RecebidoParalelo());
    }
}

TEST_F(Tosk, ByteAByteNaParalelaComStrobeEEndereco) {
    InstalaInpout();
    // The address is read as hexadecimal: data goes to 0278, status is read at 0279 and the strobe
    // is driven at 027A.
    CarregaParalela({{"Sistema", "Endereco", "278"}});
    EXPECT_EQ(Tosk_EnviaBuffer("AB"), 1);
    // Each byte takes four steps in this order: data out, control DF, control DE, status in. DF
    // and DE differ in bit 0, the strobe, so the data must already be on the port when that bit
    // changes. The status is read after the strobe, not before it.
    EXPECT_EQ(RegistroInpout(), (Linhas{"O 0278 41", "O 027A DF", "O 027A DE", "I 0279 90", "O 0278 42", "O 027A DF",
                                        "O 027A DE", "I 0279 90"}));
    const Linhas log = Log();
    const Linhas fim(log.end() - 4, log.end());
    EXPECT_EQ(fim, (Linhas{"<<Porta (LPT1) utilizada >>", "---------------[1.0.0.2]------------",
                           "Pacote Tosk ASCII(LPT):[ AB ]", "Pacote Tosk HEX(LPT):  [ 41 42  ]"}));

    // A busy printer is waited for; one that stays busy for a second ends the
    // packet at that byte.
    RoteiroInpout("10*300 90");
    // The script gives 300 busy reads of 10 (bit 7 clear) and then 90, whose last value goes on
    // repeating, so A waits and B goes out at once.
    EXPECT_EQ(Tosk_EnviaBuffer("AB"), 1);
    EXPECT_EQ(RecebidoParalelo(), "AB");
    RoteiroInpout("10");
    const std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(Tosk_EnviaBuffer("ABC"), 0);
    EXPECT_GE(plat::MonotonicoMs() - antes, 1000);
    // A was strobed before its status was read, so it has already reached the printer when the
    // wait runs out; B and C are never put on the port. A result of 0 can therefore still mean
    // that part of the packet was printed.
    EXPECT_EQ(RecebidoParalelo(), "A");
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-10, std::string(kOffline)));
    EXPECT_EQ(Log().back(), "[ IMPRESSORA OFFLINE OU DESLIGADA ]");
}

TEST_F(Tosk, BytesCruosComZeroEmAmbasAsPortas) {
    InstalaInpout();
    CarregaParalela();
    EXPECT_EQ(Tosk_EnviaComando("\x1B\x00\x41", 3), 1);
    // The length is given explicitly because a string built from the literal alone would stop at
    // the 00 byte and compare one byte.
    EXPECT_EQ(RecebidoParalelo(), std::string("\x1B\x00\x41", 3));
    Linhas log = Log();
    // The log lists all three bytes by index, but the two packet lines end at the first zero and
    // show just 1B. For a raw command with zeros the indexed lines are the ones to trust when
    // reading a log.
    EXPECT_EQ(Linhas(log.end() - 6, log.end()),
              (Linhas{"[0]=1B", "[1]=00", "[2]=41", "---------------[1.0.0.2]------------", "Pacote Tosk ASCII(LPT):[ \x1B ]",
                      "Pacote Tosk HEX(LPT):  [ 1B  ]"}));

    // The library is shut down before the serial load so that the second half starts from a fresh
    // configuration rather than the parallel one.
    mavro::FinalizaBiblioteca();
    CarregaSerial();
    mavro::Estado().CodigoErro = -3;
    EXPECT_EQ(MavroCupom_EnviaComando("\x1B\x00\x41", 3), 1);
    EXPECT_EQ(RecebidoSerial(3), std::string("\x1B\x00\x41", 3));
    EXPECT_EQ(mavro::Estado().CodigoErro, 0);
    log = Log();
    EXPECT_EQ(log.back(), "Pacote Tosk HEX(LPT):  [ 1B  ]") << "the serial send keeps the parallel labels";
    // No pointer or no positive count: nothing is read from the host.
    for (int32_t tamanho : {0, -1}) EXPECT_EQ(Tosk_EnviaComando("AB", tamanho), 1);
    // A null pointer with a positive count is answered with 1, like an empty command, and puts
    // nothing on the line.
    EXPECT_EQ(Tosk_EnviaComando(nullptr, 5), 1);
    EXPECT_EQ(RecebidoSerial(0), "");
}

// One past the largest length each command can state: 256 would become 00 in a single byte, and
// 65536 would become 00 00 in the two bytes of PDF417. The printer would then take the text itself
// as commands, so the call is refused whole instead of being cut.
TEST_F(Tosk, ComprimentoQueNaoCabeNoSeuByteERecusado) {
    CarregaSerial();
    const std::string longo(256, '1'), enorme(65536, '1');
    const std::function<int32_t()> chamadas[] = {
        [&] { return Tosk_ImprimeCodigoBarrasCODE39(longo.c_str()); },
        [&] { return Tosk_ImprimeCodigoBarrasCODE93(longo.c_str()); },
        [&] { return MavroCupom_ImprimeCodigoBarrasCODE128(longo.c_str()); },
        [&] { return Tosk_ImprimeCodigoBarrasPDF417(1, 2, 3, 4, enorme.c_str()); },
    };
    for (const auto& chama : chamadas) {
        EXPECT_EQ(chama(), 0);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string("Parametro invalido")));
    }
    EXPECT_EQ(RecebidoSerial(0), "");
    // The length is checked before the port is opened, so a refused bar code does not touch the
    // line at all.
    EXPECT_EQ(dispositivo.Aberturas(), 0);
}

// The duration is held between 50 and 200, which the packet shows as 32 and C8 hex. After each
// sound, the last included, the call sleeps for the limited duration plus the interval: 3 times
// (50 + 100) is 450 ms, and 2 times (200 + 0) is 400 ms. A negative sum, 100 - 500, means no
// pause.
TEST_F(Tosk, BuzinaPausaESomLimitados) {
    CarregaSerial();
    struct Caso {
        int32_t vezes, duracao, intervalo;
        int32_t resultado;
        std::string bytes;
        std::int64_t pausaMs;
    } casos[] = {
        {3, 10, 100, 1, DeHex("1B 76 32 1B 76 32 1B 76 32"), 450},
        {2, 1000, 0, 1, DeHex("1B 76 C8 1B 76 C8"), 400},
        {1, 100, -500, 1, DeHex("1B 76 64"), 0},
        {0, 100, 100, 0, "", 0},
        {-2, 100, 100, 0, "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vezes);
        mavro::Estado().CodigoErro = -3;
        const std::int64_t antes = plat::MonotonicoMs();
        EXPECT_EQ(Tosk_AcionaBuzLite(c.vezes, c.duracao, c.intervalo), c.resultado);
        const std::int64_t passou = plat::MonotonicoMs() - antes;
        EXPECT_GE(passou, c.pausaMs);
        // The upper bound catches a pause computed from the unlimited duration: the second row
        // would then take 2000 ms instead of 400.
        EXPECT_LT(passou, c.pausaMs + 100);
        EXPECT_EQ(RecebidoSerial(c.bytes.size()), c.bytes);
        EXPECT_EQ(mavro::Estado().CodigoErro, c.resultado == 1 ? 0 : -3) << "no sound leaves the status alone";
    }
}

// The drawer request is answered from bit 04, where set gives 1 and clear gives 2. The paper
// answers run the other way: bit 04 set gives 2 for low paper, and bit 20 set gives 2 for paper
// end. In each row the byte not asked for holds a value that would give the opposite result, so a
// request that reads the wrong one fails.
TEST_F(Tosk, StatusNaPortaSerial) {
    CarregaSerial();
    const std::string gaveta("\x10\x04\x01", 3), papel("\x10\x04\x04", 3);
    struct Caso {
        const char* descricao;
        std::function<int32_t()> chama;
        std::uint8_t byteGaveta, bytePapel;
        int32_t resultado;
        std::string pedido;
    } casos[] = {
        {"gaveta 04", [] { return Tosk_VerificaEstadoGaveta(); }, 0x04, 0x00, 1, gaveta},
        {"gaveta 00", [] { return MavroCupom_VerificaEstadoGaveta(); }, 0x00, 0x24, 2, gaveta},
        {"pouco papel 24", [] { return Tosk_VerificaPoucoPapel(); }, 0x00, 0x24, 2, papel},
        {"pouco papel 20", [] { return MavroCupom_VerificaPoucoPapel(); }, 0x04, 0x20, 1, papel},
        {"fim do papel 24", [] { return Tosk_VerificaFimPapel(); }, 0x00, 0x24, 2, papel},
        {"fim do papel 04", [] { return MavroCupom_VerificaFimPapel(); }, 0x20, 0x04, 1, papel},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->DefineStatus(c.byteGaveta, c.bytePapel);
        mavro::Estado().CodigoErro = -3;
        EXPECT_EQ(c.chama(), c.resultado);
        EXPECT_EQ(mavro::Estado().CodigoErro, 0) << "cleared by the request's send";
        EXPECT_EQ(RecebidoSerial(3), c.pedido);
        EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido);
    }
    const Linhas log = Log();
    // The last row leaves its reply in the log: 04 is the paper byte that still counts as paper
    // present.
    EXPECT_EQ(Linhas(log.end() - 2, log.end()), (Linhas{"Pacote Rec  ASCII:[ \x04 ]", "Pacote Rec  HEX:  [ 04  ]"}));

    // A printer that does not answer is offline after two seconds.
    impressora->DefineMudo(true);
    const std::int64_t antes = plat::MonotonicoMs();
    EXPECT_EQ(Tosk_VerificaEstadoGaveta(), 0);
    EXPECT_GE(plat::MonotonicoMs() - antes, 2000);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-10, std::string(kOffline)));
    // The port has to be closed on the timeout path too, or the next packet would find it still
    // held.
    EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido);
    // A reply that comes late, within the two seconds, still counts.
    impressora->DefineMudo(false);
    impressora->DefineStatus(0x04, 0x00);
    dispositivo.DefineComportamento(sim::Comportamento::Atraso(100));
    EXPECT_EQ(Tosk_VerificaEstadoGaveta(), 1);
}

// A port whose CTS cannot be read counts the same as one with CTS low: off line.
TEST_F(Tosk, CTSNaPortaSerial) {
    CarregaSerial();
    struct Caso {
        bool presente, cts;
        int32_t onLine;
    } casos[] = {{true, true, 1}, {true, false, 0}, {false, false, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.presente) + std::to_string(c.cts));
        cts.Define(kPorta, c.presente, c.cts);
        mavro::Estado().CodigoErro = -3;
        EXPECT_EQ(Tosk_VerificaOnLine(), c.onLine);
        // A positive answer leaves the planted status alone; a negative one records -10.
        EXPECT_EQ(mavro::Estado().CodigoErro, c.onLine == 1 ? -3 : -10);
        // Printing waits for CTS; the drawer does not.
        EXPECT_EQ(Tosk_EnviaBuffer("AB"), c.onLine);
        EXPECT_EQ(RecebidoSerial(c.onLine == 1 ? 2 : 0), c.onLine == 1 ? "AB" : "");
        // The drawer opens with CTS low as well, so a printer that cannot print does not lock the
        // till.
        EXPECT_EQ(MavroCupom_AcionaGaveta(), 1);
        EXPECT_EQ(RecebidoSerial(3), DeHex("1B 76 32"));
    }
}

TEST_F(Tosk, FalhasDaPortaSerial) {
    CarregaSerial();
    // A write that does not go out is not a success.
    plat::teste::FalhaNaChamada(plat::teste::Chamada::EscreveSerial, 1);
    EXPECT_EQ(Tosk_EnviaBuffer("AB"), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-10, std::string(kOffline)));
    // An injected failure is spent by the one write it hits, so it is armed again for the raw
    // send, and the later packet on COM9 goes through without clearing anything.
    plat::teste::FalhaNaChamada(plat::teste::Chamada::EscreveSerial, 1);
    EXPECT_EQ(Tosk_EnviaComando("AB", 2), 0);
    EXPECT_EQ(suporte::StatusImpressora().first, -10);
    EXPECT_EQ(mavro::Portas().slot[1].HandlePorta, plat::HandleInvalido);

    // The port keys are read again at each packet.
    sim::DispositivoSerial outra;
    amb.LigaPorta(outra, 9);
    cts.Define("\\\\.\\COM9", true, true);
    plat::IniGrava(kIni, "Sistema", "Porta", "COM09");
    EXPECT_EQ(Tosk_EnviaBuffer("CD"), 1);
    EXPECT_TRUE(outra.AguardaRecebido(2));
    EXPECT_EQ(outra.Recebido(), "CD");
    // The key written as COM09 is stored back in its normal form when the port is used, so the INI
    // file changes as a side effect of printing.
    EXPECT_EQ(plat::IniLe(kIni, "Sistema", "Porta", ""), "COM9");

    plat::IniGrava(kIni, "Sistema", "Porta", "COM97");
    const std::function<int32_t()> semPorta[] = {[] { return Tosk_AcionaGaveta(); },
                                                 [] { return Tosk_EnviaComando("AB", 2); },
                                                 [] { return Tosk_VerificaOnLine(); }};
    for (const auto& chama : semPorta) {
        // A port that does not open makes the export return -5 itself, not 0. A host that tests
        // the result for nonzero would take this as success; it has to compare with 1.
        EXPECT_EQ(chama(), -5);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-5, std::string("Erro Abertura Porta Serial")));
    }
}

TEST_F(Tosk, LinhaOcupadaPorOutraTroca) {
    CarregaSerial();
    mavro::Estado().Ocupado = true;
    mavro::Estado().CodigoErro = -3;
    EXPECT_EQ(Tosk_EnviaBuffer("AB"), 0);
    // The refused send must leave the flag set, because it belongs to the exchange in progress and
    // clearing it would let a third call onto the line.
    EXPECT_TRUE(mavro::Estado().Ocupado);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-20, std::string("Biblioteca ocupada com outra chamada")));
    // A status request has no reply of its own to wait for.
    EXPECT_EQ(Tosk_VerificaEstadoGaveta(), 0);
    // The refusal of the request's own send is replaced by -10, so here a busy library looks to
    // the host like a printer that is off line.
    EXPECT_EQ(mavro::Estado().CodigoErro, -10);
    EXPECT_EQ(RecebidoSerial(0), "");
    // The raw send does not look at the flag.
    EXPECT_EQ(Tosk_EnviaComando("AB", 2), 1);
    EXPECT_EQ(RecebidoSerial(2), "AB");
    EXPECT_TRUE(mavro::Estado().Ocupado);
    mavro::Estado().Ocupado = false;
}

// On line needs bit 80 set, bit 20 clear and bit 10 set. Paper end ignores bit 80: it gives 1 when
// 10 is set and 20 clear, and 2 otherwise. So 10 is a busy printer with paper (0 and 1), 80 gives
// 0 and 2 because bit 10 is missing, and 98 shows that bit 08 plays no part.
TEST_F(Tosk, StatusDoRegistroParalelo) {
    InstalaInpout();
    CarregaParalela();
    struct Caso {
        const char* s;
        int32_t onLine, fimPapel;
    } casos[] = {{"90", 1, 1}, {"B0", 0, 2}, {"10", 0, 1}, {"80", 0, 2}, {"98", 1, 1}, {"00", 0, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.s);
        RoteiroInpout(c.s);
        mavro::Estado().CodigoErro = -3;
        EXPECT_EQ(MavroCupom_VerificaOnLine(), c.onLine);
        EXPECT_EQ(mavro::Estado().CodigoErro, c.onLine == 1 ? -3 : -10);
        // Planted again because the on line check may just have left -10.
        mavro::Estado().CodigoErro = -3;
        EXPECT_EQ(Tosk_VerificaFimPapel(), c.fimPapel);
        EXPECT_EQ(mavro::Estado().CodigoErro, -3);
        EXPECT_EQ(Tosk_VerificaPoucoPapel(), 0);
        EXPECT_EQ(Tosk_VerificaEstadoGaveta(), 0);
        EXPECT_EQ(mavro::Estado().CodigoErro, -3) << "no drawer or near-end signal: the status stays";
    }
    EXPECT_EQ(Log().back(), "LeituraPorta:0 00");
}

TEST_F(Tosk, SemABibliotecaDePortas) {
    CarregaParalela();
    EXPECT_EQ(Tosk_EnviaBuffer("AB"), 0);
    // The accented letters are single bytes, E3 and ED, not UTF-8, and a host compares or shows
    // them as they are.
    EXPECT_EQ(suporte::StatusImpressora(),
              std::make_pair(-11, std::string("N\xE3o foi poss\xEDvel carregar INPOUT32.DLL")));
    EXPECT_EQ(Log().back(), "N\xE3o foi poss\xEDvel carregar INPOUT32.DLL");
    EXPECT_EQ(Tosk_EnviaComando("AB", 2), 0);
    EXPECT_EQ(suporte::StatusImpressora().first, -11);
    // Every read gives 80 without the library.
    EXPECT_EQ(Tosk_VerificaOnLine(), 0);
    // The check reports the printer off line, -10, and not the missing library, -11: bit 10 is
    // clear in the substitute 80, which also explains the paper end answer of 2.
    EXPECT_EQ(suporte::StatusImpressora().first, -10);
    EXPECT_EQ(Tosk_VerificaFimPapel(), 2);
    EXPECT_EQ(Tosk_VerificaPoucoPapel(), 0);
    EXPECT_EQ(Tosk_VerificaEstadoGaveta(), 0);
    // Loaded at the first operation that finds it.
    InstalaInpout();
    // A failed load is not remembered as final; the next send tries again, so the library can
    // appear while the host is running.
    EXPECT_EQ(Tosk_EnviaBuffer("AB"), 1);
    EXPECT_EQ(RecebidoParalelo(), "AB");
}

TEST_F(Tosk, FamiliaFiscalNaoTemEstasFuncoes) {
    // The port library is made available on purpose: if one of these exports tried to load it, the
    // load would succeed and the checks at the end would show it.
    InstalaInpout();
    CarregaFiscal();
    // The CODE39 row has a text too long for its length byte. It must still end with the family's
    // message and not with the one for an invalid parameter, which shows that the family is
    // checked first.
    const std::function<int32_t()> pacotes[] = {
        [] { return Tosk_EnviaBuffer("AB"); },
        [] { return Tosk_EnviaBufferFormatado("AB", 1, 1, 1, 1, 1); },
        [] { return Tosk_EnviaComando("AB", 2); },
        [] { return MavroCupom_AcionaGaveta(); },
        [] { return Tosk_AcionaBuzLite(1, 100, 0); },
        [] { return Tosk_AcionaGuilhotina(1); },
        [] { return Tosk_AcionaGuilhotinaParcial(1); },
        [] { return Tosk_ImprimeCodigoBarrasEAN13("123"); },
        [] { return Tosk_ImprimeCodigoBarrasCODE39(std::string(300, '1').c_str()); },
        [] { return Tosk_ImprimeCodigoBarrasPDF417(1, 2, 3, 4, "x"); },
        [] { return Tosk_ConfiguraCodigoBarras(1, 2, 3, 4, 5); },
        [] { return MavroCupom_AjustaLarguraPapel(576); },
    };
    for (const auto& chama : pacotes) {
        mavro::Estado().ACK = mavro::Estado().ST1 = mavro::Estado().ST2 = 9;
        EXPECT_EQ(chama(), 0);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-2, std::string(kInexistente)));
        // The three values are packed into one number: ACK 6, ST1 4 and ST2 1 give 641, while the
        // planted nines would give 999.
        EXPECT_EQ(mavro::Estado().ACK * 100 + mavro::Estado().ST1 * 10 + mavro::Estado().ST2, 641);
    }
    EXPECT_EQ(Tosk_ImprimeBmpEspecial(1, 2, 3, 4), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-3, std::string("Nao Implementado:Tosk")));
    EXPECT_EQ(MavroCupom_ImprimeBitmap(1, 2), 0);
    EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-3, std::string("Nao Implementado:Tosk_ImprimeBitmap")));

    // The status exports answer as a parallel port without its library and
    // touch no port: no library is loaded, no register read.
    EXPECT_EQ(Tosk_VerificaOnLine(), 0);
    EXPECT_EQ(suporte::StatusImpressora().first, -10);
    EXPECT_EQ(Tosk_VerificaFimPapel(), 2);
    EXPECT_EQ(Tosk_VerificaPoucoPapel(), 0);
    EXPECT_EQ(MavroCupom_VerificaEstadoGaveta(), 0);
    EXPECT_EQ(mavro::Inpout32().HandleInpout32, plat::ModuloNenhum);
    EXPECT_TRUE(RegistroInpout().empty());
    EXPECT_EQ(dispositivo.Aberturas(), 0);
}

TEST_F(Tosk, SegundoNomeDoStatusDaOperacao) {
    CarregaSerial({{"Sistema", "Porta", "COM97"}});
    EXPECT_EQ(Tosk_AcionaGaveta(), -5);
    int32_t codigo = 0;
    // The buffer starts with other text and the code with 0, so both outputs must really be
    // written for the checks to pass.
    char texto[256] = "lixo";
    EXPECT_EQ(MavroCupom_RetornoImpressora(&codigo, texto), 1);
    EXPECT_EQ(codigo, -5);
    EXPECT_STREQ(texto, "Erro Abertura Porta Serial");
}

}  // namespace
