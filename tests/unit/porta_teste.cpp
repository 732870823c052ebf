/*
 * Drives the port layer from the INI text down to the bytes on the line, against simulated devices
 * and clocks. The fixture's tests write a [Sistema] section, initialise the library and then look
 * at slot 1 of Portas(), at the file, at the bytes a simulated device received or at LOG.DAT. The
 * ModoSerial_ test calls the mode functions directly, with no INI. The EsperaDaPorta_ tests run
 * AguardaPedacos on a fake clock that moves when their read callbacks or the wait itself advance
 * it, so they can bound lateness, number of reads and processor use exactly.
 */
#include "frame/porta.h"

#include <gtest/gtest.h>

#include "frame/formatos.h"

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "platform/ganchos_teste.h"
#include "library/biblioteca.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/support/ambiente.h"
#include "tests/support/cts.h"

namespace mavro {
namespace {

const char kIni[] = "C:\\pdv\\MAVRO.INI";

// Slot state and the INI file live outside the test object, so each test calls Carrega before it
// touches a slot. Tests that need a device connect it with LigaPorta before loading.
class Porta_ : public ::testing::Test {
protected:
    // Loads with the given [Sistema] keys and returns what the file then holds.
    void Carrega(const std::string& sistema) {
        amb.EscreveIni("[Sistema]\r\n" + sistema);
        InicializaBiblioteca();
    }
    // Reads the file again rather than the library's memory, so it shows what the load wrote back.
    // The marker keeps a missing key apart from an empty one.
    std::string Valor(const std::string& chave) { return plat::IniLe(kIni, "Sistema", chave, "<ausente>"); }
    suporte::AmbienteTeste amb;
};

TEST_F(Porta_, NomesEVelocidades) {
    // Each row gives the INI text, then the expected device name, the speed held in the slot and
    // the Porta value written back. A number that can't be used falls back to port 1: COM3: gives
    // COM1 and LPT22 gives LPT1. The first three letters don't matter for a COM port, as AUX7
    // gives COM7. BAUD=4800 is refused for the default model, which stays at 115200, but accepted
    // for MAVRO_TOSK_SERIAL, whose own default is 9600. A parallel port keeps an empty speed.
    struct Caso {
        std::string sistema;
        std::string nome, baud, gravada;
    } casos[] = {
        {"Porta=COM10", "\\\\.\\COM10", "115200", "COM10"},
        {"Porta=COM3:", "\\\\.\\COM1", "115200", "COM1"},
        {"Porta=AUX7", "\\\\.\\COM7", "115200", "COM7"},
        {"Porta=", "\\\\.\\COM1", "115200", "COM1"},
        {"Porta=COM5\r\nBAUD=4800", "\\\\.\\COM5", "115200", "COM5"},
        {"Porta=COM5\r\nBAUD=57600", "\\\\.\\COM5", "57600", "COM5"},
        {"Porta=COM5\r\nBAUD=9600", "\\\\.\\COM5", "9600", "COM5"},
        {"ModeloImp=MAVRO_TOSK_SERIAL\r\nPorta=COM2\r\nBAUD=4800", "\\\\.\\COM2", "4800", "COM2"},
        {"ModeloImp=MAVRO_TOSK_SERIAL\r\nPorta=COM2", "\\\\.\\COM2", "9600", "COM2"},
        {"ModeloImp=MAVRO_720\r\nBAUD=19200", "\\\\.\\COM1", "19200", "COM1"},
        {"ModeloImp=MAVRO_TOSK_LPT\r\nPorta=LPT2\r\nBAUD=9600", "LPT2", "", "LPT2"},
        {"ModeloImp=MAVRO_TOSK_LPT\r\nPorta=LPT", "LPT1", "", "LPT1"},
        {"ModeloImp=MAVRO_TOSK_LPT\r\nPorta=LPT22", "LPT1", "", "LPT1"},
        {"ModeloImp=MAVRO_TOSK_LPT\r\nPorta=LPTX", "LPT1", "", "LPT1"},
        {"ModeloImp=MAVRO_TOSK_LPT\r\nPorta=LPT2AB", "LPT2", "", "LPT2"},
        {"ModeloImp=MAVRO_TOSK_LPT\r\nPorta=COM5", "LPT1", "", "LPT1"},
        {"ModeloImp=MAVRO_TOSK_LPT", "LPT1", "", "LPT1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sistema);
        // The load writes Porta back, so each row starts without the file; otherwise a value left
        // by the row before could pass for this one's.
        plat::ApagaArquivo(kIni);
        Carrega(c.sistema + "\r\n");
        EXPECT_EQ(Portas().slot[1].NomePorta, c.nome);
        EXPECT_EQ(Portas().slot[1].BaudPorta, c.baud);
        EXPECT_EQ(Valor("Porta"), c.gravada);
        // Also holds when the key is absent, since the marker Valor then returns has no digits in
        // it.
        EXPECT_EQ(Valor("BAUD").find("115200"), std::string::npos) << "BAUD is never written back";
    }
    // The name builder on its own: two digits are kept whole, and a name with no number becomes
    // port 1 instead of failing.
    EXPECT_EQ(MontaNomePortaCOM("COM12"), "\\\\.\\COM12");
    EXPECT_EQ(MontaNomePortaCOM("COMX"), "\\\\.\\COM1");
}

TEST_F(Porta_, EnderecoDaParalela) {
    struct Caso {
        const char* endereco;
        // Endereco is read as bare hexadecimal digits. Leading zeros are accepted, so 000000278
        // gives 0x278, but a 0x prefix, other letters or an empty value give the default 0x378. A
        // plain 0 is a valid number and doesn't fall back.
        int dados;
    } casos[] = {{"278", 0x278}, {"3BC", 0x3BC}, {"xyz", 0x378}, {"", 0x378}, {"0x278", 0x378}, {"000000278", 0x278}, {"0", 0}};
    for (const Caso& c : casos) {
        plat::ApagaArquivo(kIni);
        Carrega(std::string("ModeloImp=MAVRO_TOSK_LPT\r\nEndereco=") + c.endereco + "\r\n");
        EXPECT_EQ(Portas().PortaLPTDados, c.dados) << c.endereco;
        // Status and control follow the data address whatever its source: 0x278 gives 0x279 and
        // 0x27A.
        EXPECT_EQ(Portas().PortaLPTStatus, c.dados + 1);
        EXPECT_EQ(Portas().PortaLPTControle, c.dados + 2);
    }
}

TEST(ModoSerial_, TextosEControleDeFluxoPorFamilia) {
    // All rows ask for 4800, which shows who decides the speed: slot 1 with models 1, 2 and 3
    // answers 9600 regardless, while models 0 and 5 and slot 2 keep the 4800. Slot matters as well
    // as model, since model 0 has even parity and fixed control in slot 1 but neither in slot 2.
    // Model 4 has no mode text at all.
    struct Caso {
        int slot, modelo;
        std::string linha;
        bool fixo;
    } casos[] = {
        {2, 0, "baud=4800 parity=n data=8 stop=1", false},
        {1, 0, "baud=4800 parity=e data=8 stop=1", true},
        {1, 1, "baud=9600 parity=n data=8 stop=1", true},
        {1, 2, "baud=9600 parity=n data=8 stop=1", true},
        {1, 3, "baud=9600 parity=e data=8 stop=1", true},
        {1, 5, "baud=4800 parity=n data=8 stop=1", false},
        {1, 4, "", true},
    };
    for (const Caso& c : casos) {
        ModoSerial m = ModoDaPorta(c.slot, static_cast<std::uint8_t>(c.modelo), "4800");
        EXPECT_EQ(m.linha, c.linha) << c.slot << "/" << c.modelo;
        EXPECT_EQ(m.controleFixo, c.fixo) << c.slot << "/" << c.modelo;
    }
    plat::EstadoLinha e;
    // Every field starts at a value other than the one expected after AplicaControleFixo, so a
    // field the function forgot to set would show up below.
    e.checaParidade = e.dsrSaida = e.sensivelDsr = e.continuaXoff = true;
    e.xonXoffSaida = e.xonXoffEntrada = e.trocaErro = e.descartaNulos = e.abortaErro = true;
    e.binario = false;
    e.controleDtr = 2;
    e.controleRts = 3;
    // Copied before the fixed control is applied, so the relaxed one starts from an RTS control of
    // 3, not from the 2 the other call leaves.
    plat::EstadoLinha relaxado = e;
    AplicaControleFixo(e);
    EXPECT_TRUE(e.binario && e.ctsSaida);
    EXPECT_EQ(e.controleDtr, 1);
    EXPECT_EQ(e.controleRts, 2);
    EXPECT_FALSE(e.checaParidade || e.dsrSaida || e.sensivelDsr || e.continuaXoff || e.xonXoffSaida ||
                 e.xonXoffEntrada || e.trocaErro || e.descartaNulos || e.abortaErro);
    relaxado.ctsSaida = true;
    AplicaControleRelaxado(relaxado);
    EXPECT_FALSE(relaxado.ctsSaida);
    EXPECT_EQ(relaxado.controleRts, 1) << "toggle loses its handshake part";
    // Second way in: the fixed control leaves RTS at 2, and the relaxed one must bring that to 1
    // just as it did the 3.
    AplicaControleFixo(relaxado);
    AplicaControleRelaxado(relaxado);
    EXPECT_EQ(relaxado.controleRts, 1);
}

TEST_F(Porta_, AbreConfiguraLeEscreveEFecha) {
    sim::DispositivoSerial dispositivo;
    // The device has to be on port 5 before AbrePorta looks for it.
    amb.LigaPorta(dispositivo, 5);
    Carrega("Porta=COM5\r\nBAUD=38400\r\nHomologar=1\r\n");
    ASSERT_TRUE(AbrePorta(1));
    // The second call must succeed without opening again; the count of one opening and the two log
    // lines further down depend on it.
    ASSERT_TRUE(AbrePorta(1)) << "an open slot stays open";
    EXPECT_TRUE(ConfiguraPortaSerial(1));
    plat::teste::ConfiguracaoGravada g;
    // The platform layer keeps the last configuration applied under each device name, so the name
    // must be the full one built from COM5.
    ASSERT_TRUE(plat::teste::UltimaConfiguracao("\\\\.\\COM5", g));
    EXPECT_EQ(g.estado.baud, 38400u);
    // Even parity comes from slot 1 with the default model, as in the table of ModoSerial_.
    EXPECT_EQ(g.estado.paridade, 'e');
    EXPECT_EQ(g.estado.bitsDados, 8);
    EXPECT_EQ(g.estado.bitsParada, 1);
    EXPECT_TRUE(g.estado.ctsSaida);
    EXPECT_EQ(g.estado.controleRts, 2);
    EXPECT_EQ(g.tempos.constanteLeitura, 5u);
    EXPECT_EQ(g.tempos.constanteEscrita, 1000u);
    EXPECT_EQ(g.tempos.intervaloLeitura + g.tempos.multiplicadorLeitura + g.tempos.multiplicadorEscrita, 0u);
    EXPECT_EQ(g.filaEntrada, 4092u);
    EXPECT_EQ(g.filaSaida, 256u);

    EnviaTextoPorta(1, "{1;LeInteiro;;9}");
    EnviaBytesPorta(1, "ABCDEF", 3);
    // A length beyond the end of the text sends just the text, whereas a shorter one cuts it, as
    // with ABC above.
    EnviaBytesPorta(1, "XY", 10);
    // 16 characters of the command, 3 of ABCDEF and 2 of XY make 21. The wait is needed because
    // the device receives on its own time.
    ASSERT_TRUE(dispositivo.AguardaRecebido(21, 2000));
    EXPECT_EQ(dispositivo.Recebido(), "{1;LeInteiro;;9}ABCXY");
    EXPECT_EQ(LePorta(1), "");
    EXPECT_FALSE(VerificaCTS(1)) << "a pseudo-terminal has no modem lines";
    FechaPorta(1);
    // Closing twice is allowed: the handle is already invalid the second time, and a read of the
    // closed slot then gives an empty text.
    FechaPorta(1);
    EXPECT_EQ(Portas().slot[1].HandlePorta, plat::HandleInvalido);
    EXPECT_EQ(LePorta(1), "");
    ASSERT_TRUE(dispositivo.AguardaFechamentos(1, 2000));
    EXPECT_EQ(dispositivo.Aberturas(), 1);

    std::vector<std::string> log = mavro::DivideLinhas(amb.LeArquivo("C:\\pdv\\LOG.DAT"));
    ASSERT_EQ(log.size(), 2u) << "the second opening of an open slot logs nothing";
    // Lines are compared from the arrow on, which leaves out the part before it.
    EXPECT_EQ(log[0].substr(log[0].find("=>")), "=>---------------[1.0.0.2]------------");
    EXPECT_EQ(log[1].substr(log[1].find("=>")), "=><<Porta (\\\\.\\COM5)(38400) Aberta com sucesso>>");
}

TEST_F(Porta_, CtsPeloGanchoDoTeste) {
    sim::DispositivoSerial dispositivo;
    amb.LigaPorta(dispositivo, 6);
    Carrega("Porta=COM6\r\n");
    ASSERT_TRUE(AbrePorta(1));
    suporte::LinhasModemSimuladas linhas;
    // Replaces the modem lines of this device name, because the pseudo-terminal alone makes
    // VerificaCTS answer false. Only the last argument changes between the two calls, and the
    // result follows it.
    linhas.Define("\\\\.\\COM6", true, true);
    EXPECT_TRUE(VerificaCTS(1));
    linhas.Define("\\\\.\\COM6", true, false);
    EXPECT_FALSE(VerificaCTS(1));
    FechaPorta(1);
}

TEST_F(Porta_, ParalelaNaoTemLinhaSerial) {
    Carrega("ModeloImp=MAVRO_TOSK_LPT\r\n");
    EXPECT_FALSE(ConfiguraPortaSerial(1));
}

TEST_F(Porta_, FalhaDeAberturaRegistraALinha) {
    // No device is connected to port 97, so the opening fails. With no BAUD key the log line shows
    // the default 115200.
    Carrega("Porta=COM97\r\nHomologar=1\r\n");
    EXPECT_FALSE(AbrePorta(1));
    EXPECT_EQ(Portas().slot[1].HandlePorta, plat::HandleInvalido);
    std::vector<std::string> log = mavro::DivideLinhas(amb.LeArquivo("C:\\pdv\\LOG.DAT"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].substr(log[1].find("=>")), "=><<Falha na Abertura da Porta (\\\\.\\COM97) a 115200>>");
}

TEST(EsperaDaPorta_, PausaCresceComOSilencioAteTrintaMs) {
    // The pause is a tenth of the silence, rounded down and held between 1 and 30 ms: 199 gives
    // 19, 19 gives 1, and 301 stays at 30. A negative silence counts as none.
    const struct {
        std::int64_t silencio;
        std::uint32_t pausa;
    } casos[] = {{-5, 1}, {0, 1}, {19, 1}, {50, 5}, {100, 10}, {199, 19}, {300, 30}, {301, 30}, {60000, 30}};
    for (const auto& c : casos) EXPECT_EQ(PausaDoSilencio(c.silencio), c.pausa) << c.silencio;

    // On the fake clock each empty read costs 5 ms. An answer ready at 300 ms
    // is taken at most a tenth of the silence later; a piece restarts the
    // count, so the next one is looked for every millisecond again.
    plat::teste::InstalaRelogioFalso(plat::DataHora{}, 5);
    const std::int64_t inicio = plat::MonotonicoMs();
    int leituras = 0;
    std::int64_t primeiro = 0, segundo = 0;
    // The last callback gets each piece by itself, not the text so far, which is why it compares
    // with the closing brace alone.
    EXPECT_TRUE(AguardaPedacos(
        5000,
        [&]() -> std::string {
            ++leituras;
            const std::int64_t t = plat::MonotonicoMs() - inicio;
            // The comma expression notes the time and then returns the piece. The clock isn't
            // advanced for a read that brings text.
            if (primeiro == 0 && t >= 300) return primeiro = t, "{";
            if (primeiro != 0 && t >= primeiro + 12) return segundo = t, "}";
            plat::teste::AvancaRelogio(5);
            return std::string();
        },
        [](std::string& p) { return p == "}"; }));
    // Worst case is a full pause begun just before 300 ms plus one empty read: 335 ms.
    EXPECT_LE(primeiro, 300 + 30 + 5);
    EXPECT_GE(leituras, 15) << "no pause of the full length before the silence is long";
    EXPECT_LE(segundo, primeiro + 12 + 5 + 5);

    // A whole silent time-out: a look every 35 ms or so, not every 6 ms.
    leituras = 0;
    // The completion test would accept anything, yet the wait must fail: empty reads never count
    // as a piece.
    EXPECT_FALSE(AguardaPedacos(
        5000, [&] { return ++leituras, plat::teste::AvancaRelogio(5), std::string(); },
        [](std::string&) { return true; }));
    plat::teste::RemoveRelogioFalso();
    // At 35 ms a pass, 5000 ms takes about 143 looks, plus the closer ones at the start; a look
    // every 6 ms would take over 800.
    EXPECT_LE(leituras, 260);
    EXPECT_GE(leituras, 150) << "the answer is still looked for all along";
}

// The thread's processor clock as Wine (10 ms) and Windows (15.6 ms) show it:
// the true time cut to whole steps, from a chosen phase, so a read of a few
// microseconds may be charged a whole step.
struct ProcessadorEmDegraus {
    // Static because the hook takes a plain function, which carries no object. There can therefore
    // be just one instance at a time, and the constructor resets the values for the next.
    static inline std::int64_t verdadeiroUs = 0;
    static inline std::int64_t degrauUs = 10000;
    static inline int leituras = 0;
    static std::int64_t Le() {
        ++leituras;
        // Integer division drops the part of a step: with steps of 10000, a true 15900 is shown as
        // 10000.
        return verdadeiroUs / degrauUs * degrauUs;
    }
    ProcessadorEmDegraus(std::int64_t degrau, std::int64_t fase) {
        degrauUs = degrau;
        verdadeiroUs = fase;
        leituras = 0;
        plat::teste::InstalaRelogioFalso(plat::DataHora{}, 5);
        plat::teste::DefineProcessadorDaThread(&Le);
    }
    // Takes the hooks out in the reverse order, so that tests run afterwards don't see this clock.
    ~ProcessadorEmDegraus() {
        plat::teste::DefineProcessadorDaThread(nullptr);
        plat::teste::RemoveRelogioFalso();
    }
};

TEST(EsperaDaPorta_, RespostaAtrasadaVistaATempoComRelogioDeProcessadorGrosso) {
    for (const std::int64_t degrau : {10000, 15600}) {
        // Phases just under a step, so the first reads are charged a whole one.
        for (const std::int64_t fase : {std::int64_t{0}, degrau - 1, degrau - 300}) {
            // Silences grow by a tenth plus 7, as in 50, 62, 75, which covers short waits densely
            // and long ones cheaply.
            for (std::int64_t silencio = 50; silencio <= 3000; silencio = silencio * 11 / 10 + 7) {
                SCOPED_TRACE(std::to_string(degrau) + " us, phase " + std::to_string(fase) + ", silence " +
                             std::to_string(silencio) + " ms");
                ProcessadorEmDegraus processador(degrau, fase);
                const std::int64_t inicio = plat::MonotonicoMs();
                const std::int64_t chegada = inicio + silencio;
                // Stays at -1 when the answer arrives during a read's own wait; the count is
                // checked only if it was already there when the read began.
                int leiturasAntesDaResposta = -1;
                // A quiet line: a read costs 300 us of processor and waits up
                // to 5 ms, returning as soon as the answer is there.
                const bool completa = AguardaPedacos(
                    10000,
                    [&]() -> std::string {
                        ProcessadorEmDegraus::verdadeiroUs += 300;
                        const std::int64_t agora = plat::MonotonicoMs();
                        if (agora >= chegada) {
                            leiturasAntesDaResposta = ProcessadorEmDegraus::leituras;
                            return "{1;0;;5}";
                        }
                        // Advances no further than the arrival, so this read ends at the very
                        // moment the answer comes.
                        plat::teste::AvancaRelogio(std::min<std::int64_t>(5, chegada - agora));
                        return plat::MonotonicoMs() >= chegada ? "{1;0;;5}" : std::string();
                    },
                    [](std::string&) { return true; });
                ASSERT_TRUE(completa);
                // After 50 ms of silence the answer may be noticed 10 ms late, after 3000 ms at
                // most 305.
                EXPECT_LE(plat::MonotonicoMs() - chegada, silencio / 10 + 5) << "noticed late";
                if (leiturasAntesDaResposta >= 0) {
                    EXPECT_EQ(ProcessadorEmDegraus::leituras, leiturasAntesDaResposta)
                        << "the pass that brings the answer reads no processor time";
                }
            }
        }
    }
}

// Both reads bring text at once, so the wait has no silence to pace and must not ask for processor
// time at all.
TEST(EsperaDaPorta_, RespostaProntaNaoLeOProcessador) {
    ProcessadorEmDegraus processador(10000, 0);
    int pedacos = 0;
    EXPECT_TRUE(AguardaPedacos(
        5000, [&] { return std::string(++pedacos == 1 ? "{1;0;" : ";5}"); },
        [](std::string& p) { return p == ";5}"; }));
    EXPECT_EQ(ProcessadorEmDegraus::leituras, 0);
}

TEST(EsperaDaPorta_, LinhaDesligadaQueGiraNaoOcupaUmProcessador) {
    for (const std::int64_t degrau : {10000, 15600}) {
        for (const std::int64_t limite : {2000, 5000, 10000, 60000}) {
            SCOPED_TRACE(std::to_string(degrau) + " us, wait of " + std::to_string(limite) + " ms");
            // Starting just under a step overstates the first read: with steps of 15600 its 16 ms
            // are shown as 31.2.
            ProcessadorEmDegraus processador(degrau, degrau - 1);
            // Every read of a hung-up line under Wine: 16 ms of the processor,
            // then nothing.
            const std::int64_t inicio = plat::MonotonicoMs();
            EXPECT_FALSE(AguardaPedacos(
                limite,
                [] {
                    ProcessadorEmDegraus::verdadeiroUs += 16000;
                    plat::teste::AvancaRelogio(16);
                    return std::string();
                },
                [](std::string&) { return true; }));
            const std::int64_t passou = plat::MonotonicoMs() - inicio;
            EXPECT_GE(passou, limite);
            // Only a read already begun may pass the limit, by its own 16 ms; the long pauses have
            // to be cut to the time left.
            EXPECT_LE(passou, limite + 16) << "the wait ends on time";
            // The starting phase was never spent, so it is taken off. A limit of 2000 ms leaves
            // room for about 6 reads of 16 ms.
            EXPECT_LT(static_cast<double>(ProcessadorEmDegraus::verdadeiroUs - (degrau - 1)) / 1000.0,
                      0.05 * static_cast<double>(passou))
                << "under 5% of a processor";
        }
    }
}

}  // namespace
}  // namespace mavro
