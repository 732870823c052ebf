// The serial layer on a real pseudo-terminal, reached as COM7 through a
// private dosdevices folder. The test holds the master side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

using plat::teste::Chamada;
using Relogio = std::chrono::steady_clock;

// Real elapsed milliseconds, cut down to a whole number, so 25.9 ms counts as 25. It reads the
// steady clock directly, so it still measures true waiting while a test has the false clock
// installed.
long Ms(Relogio::time_point desde) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - desde).count());
}

// Sets the two constants alone; other fields keep the defaults of the struct. The write limit
// defaults to 1000 ms so that tests about reading need to name just their own time-out.
plat::TemposSerial Tempos(std::uint32_t leitura, std::uint32_t escrita = 1000) {
    plat::TemposSerial t;
    t.constanteLeitura = leitura;
    t.constanteEscrita = escrita;
    return t;
}

// Each test gets a fresh pseudo-terminal. The test plays the device through `mestre`, while the
// code under test opens the other end by name through the links made in SetUp.
class PlataformaSerial : public ::testing::Test {
protected:
    void SetUp() override {
        int escravo = -1;
        // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs, which
        // is why `mestre` starts at -1 and is checked there.
        ASSERT_EQ(::openpty(&mestre, &escravo, nullptr, nullptr, nullptr), 0);
        char nomePts[128];
        // The path of the slave end is all the test needs. Its own descriptor is closed next,
        // leaving the serial layer as the one that holds that end open.
        ASSERT_EQ(::ptsname_r(mestre, nomePts, sizeof nomePts), 0);
        ::close(escravo);
        std::filesystem::create_directories(tmp / "dd");
        // The link is in lower case although the tests ask for COM7, so the opening has to find
        // `com7` from the upper-case name.
        std::filesystem::create_symlink(nomePts, tmp / "dd/com7");
        std::filesystem::create_symlink(tmp / "nada", tmp / "dd/com8");
        env = std::make_unique<apoio::VariavelAmbiente>("MAVRO_DOSDEVICES", (tmp / "dd").c_str());
    }
    void TearDown() override {
        // Closes what Abre recorded. A test that closes a handle itself must get it from
        // SerialAbre directly, or it would be closed a second time here, when its number may
        // already belong to another descriptor.
        for (plat::Handle h : abertos) plat::SerialFecha(h);
        if (mestre >= 0) ::close(mestre);
    }

    // Opens COM7 and sets its time-outs, 5 ms for reads unless told otherwise. A failed opening is
    // returned without being recorded, so callers check the handle before using it.
    plat::Handle Abre(const plat::TemposSerial& t = Tempos(5)) {
        plat::Handle h = plat::SerialAbre(nome);
        if (h != plat::HandleInvalido) {
            abertos.push_back(h);
            plat::SerialDefineTempos(h, t);
        }
        return h;
    }
    void Envia(const std::string& s) {
        // Expects the whole text to go in one write. A failed ASSERT leaves this helper but not
        // the calling test, which goes on and fails at its next check.
        ASSERT_EQ(::write(mestre, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    // What the device side received within the time given.
    std::string Recebido(std::size_t n, int prazoMs) {
        std::string r;
        const auto t0 = Relogio::now();
        while (r.size() < n && Ms(t0) < prazoMs) {
            // Waits in slices of 10 ms so the deadline is looked at often. With silence expected,
            // as in Recebido(1, 30), the loop runs out the 30 ms and returns an empty string.
            pollfd p{mestre, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                char b[4096];
                const ssize_t k = ::read(mestre, b, sizeof b);
                // Reading the master fails once nobody holds the slave end open, so the loop stops
                // with what it has instead of turning until the deadline.
                if (k <= 0) break;
                r.append(b, static_cast<std::size_t>(k));
            }
        }
        return r;
    }
    // Waits until the device's bytes are readable on our side.
    static bool EsperaDados(plat::Handle h) {
        // Relies on the handle's value being the descriptor itself. Polling takes no bytes, so the
        // SerialLe that follows finds them already waiting.
        pollfd p{static_cast<int>(h), POLLIN, 0};
        return ::poll(&p, 1, 2000) == 1;
    }
    // Adds up reads, since one SerialLe may return just part of what was sent. The 2 s ceiling
    // turns lost bytes into a failed comparison rather than a hang.
    std::string LeAte(plat::Handle h, std::size_t n) {
        std::string r;
        const auto t0 = Relogio::now();
        while (r.size() < n && Ms(t0) < 2000) r += plat::SerialLe(h, 1024);
        return r;
    }

    // Declared first and so destroyed last, after the environment variable and the temporary
    // folder are gone.
    apoio::GanchosLimpos ganchos;
    apoio::PastaTemporaria tmp;
    std::unique_ptr<apoio::VariavelAmbiente> env;
    int mestre = -1;
    const std::string nome = "\\\\.\\COM7";
    std::vector<plat::Handle> abertos;
};

TEST_F(PlataformaSerial, BytesPassamCrusNosDoisSentidosSemEco) {
    const plat::Handle h = Abre();
    ASSERT_NE(h, plat::HandleInvalido);
    std::string todos;
    // All 256 values include those a terminal in its usual mode would act on, such as Ctrl-C,
    // Ctrl-D, CR and XON/XOFF. Getting the same string back shows the line is raw.
    for (int i = 0; i < 256; ++i) todos += static_cast<char>(i);

    Envia(todos);
    EXPECT_EQ(LeAte(h, todos.size()), todos);
    EXPECT_EQ(Recebido(1, 30), "");  // nothing echoed back to the device

    EXPECT_EQ(plat::SerialEscreve(h, todos.data(), todos.size()), 256);
    EXPECT_EQ(Recebido(todos.size(), 2000), todos);  // no CR/LF translation on output
    EXPECT_EQ(plat::SerialEscreve(h, "", 0), 0);
}

TEST_F(PlataformaSerial, LeituraDevolveLogoOQueJaChegou) {
    // A 3000 ms time-out against a limit of 1000 ms below: a read that waited out its time would
    // fail the check clearly.
    const plat::Handle h = Abre(Tempos(3000));
    ASSERT_NE(h, plat::HandleInvalido);
    Envia("ABCDEF");
    ASSERT_TRUE(EsperaDados(h));
    auto t0 = Relogio::now();
    EXPECT_EQ(plat::SerialLe(h, 1024), "ABCDEF");
    EXPECT_LT(Ms(t0), 1000);

    // Bytes that arrive while the read waits end the wait; the rest of the
    // time-out is not spent waiting for more.
    std::thread dispositivo([&] {
        // Gives the main thread time to enter SerialLe, so the byte arrives during the wait and
        // not before it.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        Envia("X");
    });
    t0 = Relogio::now();
    const std::string lido = plat::SerialLe(h, 1024);
    const long gasto = Ms(t0);
    dispositivo.join();
    EXPECT_EQ(lido, "X");
    EXPECT_LT(gasto, 1000);

    Envia("123456");
    ASSERT_TRUE(EsperaDados(h));
    EXPECT_EQ(plat::SerialLe(h, 4), "1234");  // never more than asked
    EXPECT_EQ(plat::SerialLe(h, 4), "56");
}

TEST_F(PlataformaSerial, LeituraVaziaEsperaOTempoTotal) {
    const plat::Handle h = Abre(Tempos(30));
    ASSERT_NE(h, plat::HandleInvalido);
    const auto t0 = Relogio::now();
    EXPECT_EQ(plat::SerialLe(h, 1024), "");
    // Asks for 25 ms, not the full 30, to leave some slack for timer rounding.
    EXPECT_GE(Ms(t0), 25);
}

TEST_F(PlataformaSerial, LeituraVaziaComRelogioFalsoAvancaOPasso) {
    const plat::Handle h = Abre(Tempos(10000));
    ASSERT_NE(h, plat::HandleInvalido);
    plat::DataHora inicio;
    inicio.ano = 2024, inicio.mes = 3, inicio.dia = 1, inicio.hora = 10;
    // Each empty read moves the false clock by its step of 7 ms instead of sleeping: two reads
    // give 14, while the 10000 ms time-out is never really spent. Asking for the time does not
    // move it, or the second check would see more than 14.
    plat::teste::InstalaRelogioFalso(inicio, 7);
    const std::int64_t m0 = plat::MonotonicoMs();
    const auto t0 = Relogio::now();
    EXPECT_EQ(plat::SerialLe(h, 1024), "");
    EXPECT_EQ(plat::SerialLe(h, 1024), "");
    EXPECT_LT(Ms(t0), 1000);
    EXPECT_EQ(plat::MonotonicoMs() - m0, 14);
    EXPECT_EQ(plat::Agora().milissegundo, 14);

    Envia("Z");  // a read that finds data leaves the clock alone
    // LeAte may make empty reads before "Z" arrives, and those move the clock. So `m1` is taken
    // after it, and "W" is awaited with EsperaDados to make sure its single read finds data.
    EXPECT_EQ(LeAte(h, 1), "Z");
    const std::int64_t m1 = plat::MonotonicoMs();
    Envia("W");
    ASSERT_TRUE(EsperaDados(h));
    EXPECT_EQ(plat::SerialLe(h, 1024), "W");
    EXPECT_EQ(plat::MonotonicoMs(), m1);
}

TEST_F(PlataformaSerial, AberturaSemCompartilharESoDeDispositivoExistente) {
    // Opened without Abre because it is closed by hand below. While it is open a second opening of
    // the same name must fail, and after the closing it must work again.
    const plat::Handle h = plat::SerialAbre(nome);
    ASSERT_NE(h, plat::HandleInvalido);
    EXPECT_EQ(plat::SerialAbre(nome), plat::HandleInvalido);
    plat::SerialFecha(h);
    const plat::Handle de_novo = Abre();
    EXPECT_NE(de_novo, plat::HandleInvalido);

    EXPECT_EQ(plat::SerialAbre("\\\\.\\COM8"), plat::HandleInvalido);  // link to nothing
    EXPECT_FALSE(std::filesystem::exists(tmp / "nada"));                  // and nothing created

    // Closing a descriptor that is not one of ours leaves it alone.
    plat::SerialFecha(mestre);
    // F_GETFD fails on a closed descriptor, so any other answer proves the master is still open.
    EXPECT_NE(::fcntl(mestre, F_GETFD), -1);
}

// The hook receives the name the device was opened with. Its return value says whether the query
// works, and `cts` carries the level of the line.
bool CtsLigado(const std::string& dispositivo, bool& cts) {
    cts = dispositivo == "\\\\.\\COM7";
    return true;
}
bool CtsFalha(const std::string&, bool&) { return false; }

TEST_F(PlataformaSerial, CtsFalhaNoPtyEOGanchoResponde) {
    const plat::Handle h = Abre();
    ASSERT_NE(h, plat::HandleInvalido);
    bool cts = true;
    EXPECT_FALSE(plat::SerialLeCTS(h, cts));  // a pseudo-terminal has no modem lines
    plat::teste::DefineCTS(CtsLigado);
    // Reset to false so that the true seen below can come from the hook alone.
    cts = false;
    EXPECT_TRUE(plat::SerialLeCTS(h, cts));
    EXPECT_TRUE(cts);
    plat::teste::DefineCTS(CtsFalha);
    EXPECT_FALSE(plat::SerialLeCTS(h, cts));
    EXPECT_FALSE(plat::SerialLeCTS(plat::HandleInvalido, cts));
    // Removing the hook brings back the query to the device itself, which fails again as it did at
    // the start.
    plat::teste::DefineCTS(nullptr);
    EXPECT_FALSE(plat::SerialLeCTS(h, cts));
}

// Needs no fixture: the parser works on a text and a struct, with no device open.
TEST(PlataformaSerialModo, TextoDeModoComoBuildCommDCB) {
    struct Caso {
        const char* modo;
        std::uint32_t baud;
        char paridade;
        // 1 and 2 are whole stop bits, and 15 stands for one and a half.
        int dados, parada;
    } validos[] = {
        {"baud=9600 parity=e data=8 stop=1", 9600, 'e', 8, 1},
        {"BAUD=19200 PARITY=N DATA=7 STOP=2", 19200, 'n', 7, 2},
        {"baud=115200 parity=o data=5 stop=1.5", 115200, 'o', 5, 15},
        {"parity=M", 4800, 'm', 6, 1},  // stop= left out: one stop bit
        {"baud=110", 110, 's', 6, 2},   // ... two at 110 baud
        {"  baud=2400   data=8 ", 2400, 's', 8, 1},
        {"COM1: baud=57600 parity=e data=8 stop=1", 57600, 'e', 8, 1},
    };
    const char* invalidos[] = {
        "", "   ", "baud=", "baud=96x", "baud=-1", "baud=99999999999", "parity=x", "parity=none",
        "data=9", "data=4", "stop=3", "stop=1.0", "speed=9600", "baud 9600", "baud=9600,parity=e",
        "baud=9600 parity=e data=8 stop=1 xon=yes", "baud=9600 lixo",
    };
    plat::EstadoLinha inicial;
    // Differs from the usual values so that kept fields show. "parity=M" keeps 4800 baud and 6
    // data bits, yet its stop bits go from 2 to 1, because a left-out stop= is set from the speed
    // and not kept.
    inicial.baud = 4800, inicial.paridade = 's', inicial.bitsDados = 6, inicial.bitsParada = 2;
    for (const auto& c : validos) {
        SCOPED_TRACE(c.modo);
        plat::EstadoLinha e = inicial;
        ASSERT_TRUE(plat::SerialAplicaModo(c.modo, e));
        EXPECT_EQ(e.baud, c.baud);
        EXPECT_EQ(e.paridade, c.paridade);
        EXPECT_EQ(e.bitsDados, c.dados);
        EXPECT_EQ(e.bitsParada, c.parada);
    }
    for (const char* modo : invalidos) {
        SCOPED_TRACE(modo);
        plat::EstadoLinha e = inicial;
        ASSERT_FALSE(plat::SerialAplicaModo(modo, e));
        // The state is untouched, even by the tokens before the bad one.
        EXPECT_EQ(e.baud, inicial.baud);
        EXPECT_EQ(e.paridade, inicial.paridade);
        EXPECT_EQ(e.bitsDados, inicial.bitsDados);
        EXPECT_EQ(e.bitsParada, inicial.bitsParada);
    }
    plat::EstadoLinha e;
    ASSERT_TRUE(plat::SerialAplicaModo("xon=on octs=on odsr=on idsr=on dtr=hs rts=tg to=off", e));
    EXPECT_TRUE(e.xonXoffSaida && e.xonXoffEntrada && e.ctsSaida && e.dsrSaida && e.sensivelDsr);
    EXPECT_EQ(e.controleDtr, 2);
    EXPECT_EQ(e.controleRts, 3);
}

TEST_F(PlataformaSerial, EstadoGravadoFicaNoRegistroPorNome) {
    const plat::Handle h = Abre();
    ASSERT_NE(h, plat::HandleInvalido);
    plat::teste::ConfiguracaoGravada c;
    // Abre has already set time-outs, so a record may exist by now; what it must not have yet is a
    // line state.
    EXPECT_FALSE(plat::teste::UltimaConfiguracao(nome, c) && c.temEstado);

    plat::EstadoLinha e;
    ASSERT_TRUE(plat::SerialLeEstado(h, e));
    ASSERT_TRUE(plat::SerialAplicaModo("baud=19200 parity=e data=7 stop=2", e));
    e.controleRts = 2;
    ASSERT_TRUE(plat::SerialGravaEstado(h, e));
    ASSERT_TRUE(plat::SerialFilas(h, 4092, 256));

    ASSERT_TRUE(plat::teste::UltimaConfiguracao(nome, c));
    EXPECT_TRUE(c.temEstado && c.temTempos && c.temFilas);
    EXPECT_EQ(c.estado.baud, 19200u);
    EXPECT_EQ(c.estado.paridade, 'e');  // kept here, since the pseudo-terminal drops it
    EXPECT_EQ(c.estado.bitsDados, 7);
    EXPECT_EQ(c.estado.controleRts, 2);
    // These two come from the default Tempos(5) that Abre applied, not from the state saved above.
    EXPECT_EQ(c.tempos.constanteLeitura, 5u);
    EXPECT_EQ(c.tempos.constanteEscrita, 1000u);
    EXPECT_EQ(c.filaEntrada, 4092u);
    EXPECT_EQ(c.filaSaida, 256u);

    // What the pseudo-terminal does keep reads back from termios.
    plat::EstadoLinha lido;
    ASSERT_TRUE(plat::SerialLeEstado(h, lido));
    EXPECT_EQ(lido.baud, 19200u);
    EXPECT_EQ(lido.bitsParada, 2);
    EXPECT_TRUE(lido.ctsSaida);  // RTS handshake means hardware flow control

    // A speed termios cannot take fails and leaves the record as it was.
    plat::EstadoLinha estranho = e;
    estranho.baud = 14400;
    EXPECT_FALSE(plat::SerialGravaEstado(h, estranho));
    ASSERT_TRUE(plat::teste::UltimaConfiguracao(nome, c));
    EXPECT_EQ(c.estado.baud, 19200u);

    EXPECT_FALSE(plat::teste::UltimaConfiguracao("\\\\.\\COM99", c));
    plat::teste::LimpaConfiguracoes();
    EXPECT_FALSE(plat::teste::UltimaConfiguracao(nome, c));

    // Nothing works on a handle that is not an open device.
    for (plat::Handle x : {plat::HandleInvalido, static_cast<plat::Handle>(mestre)}) {
        EXPECT_FALSE(plat::SerialLeEstado(x, lido));
        EXPECT_FALSE(plat::SerialGravaEstado(x, e));
        EXPECT_FALSE(plat::SerialFilas(x, 1, 1));
        EXPECT_FALSE(plat::SerialDefineTempos(x, Tempos(5)));
        EXPECT_EQ(plat::SerialLe(x, 10), "");
        EXPECT_EQ(plat::SerialEscreve(x, "a", 1), -1);
    }
}

TEST_F(PlataformaSerial, LinhaCaidaDaVazioSemGirar) {
    const plat::Handle h = Abre(Tempos(30));
    ASSERT_NE(h, plat::HandleInvalido);
    ::close(mestre);
    // Keeps TearDown from closing the same number again.
    mestre = -1;
    auto t0 = Relogio::now();
    EXPECT_EQ(plat::SerialLe(h, 1024), "");
    EXPECT_GE(Ms(t0), 25);  // costs the time-out like silence, so a read loop cannot spin
    EXPECT_EQ(plat::SerialEscreve(h, "abc", 3), -1);

    plat::teste::InstalaRelogioFalso(plat::DataHora{}, 5);
    const std::int64_t m0 = plat::MonotonicoMs();
    EXPECT_EQ(plat::SerialLe(h, 1024), "");
    EXPECT_EQ(plat::MonotonicoMs() - m0, 5);
}

TEST_F(PlataformaSerial, DescartaEntradaPerdeOQueChegouAntes) {
    const plat::Handle h = Abre();
    ASSERT_NE(h, plat::HandleInvalido);
    Envia("resposta velha");
    // Without this wait the old bytes could arrive after the discard and be read in front of
    // "nova".
    ASSERT_TRUE(EsperaDados(h));
    plat::SerialDescartaEntrada(h);
    Envia("nova");
    EXPECT_EQ(LeAte(h, 4), "nova");
}

TEST_F(PlataformaSerial, FalhasInjetadasNasChamadasDoDispositivo) {
    // Fails just the first opening from here on; the one made by Abre next goes through.
    plat::teste::FalhaNaChamada(Chamada::AbreSerial, 1);
    EXPECT_EQ(plat::SerialAbre(nome), plat::HandleInvalido);
    const plat::Handle h = Abre();
    ASSERT_NE(h, plat::HandleInvalido);

    Envia("dado");
    ASSERT_TRUE(EsperaDados(h));
    plat::teste::FalhaNaChamada(Chamada::LeSerial, 1);
    EXPECT_EQ(plat::SerialLe(h, 1024), "");
    EXPECT_EQ(LeAte(h, 4), "dado");  // the failed read lost nothing

    // Counts from this point: "um" passes, "dois" fails and "tres" passes. The device gets 2 + 4 =
    // 6 bytes, so the failed write sent nothing.
    plat::teste::FalhaNaChamada(Chamada::EscreveSerial, 2);
    EXPECT_EQ(plat::SerialEscreve(h, "um", 2), 2);
    EXPECT_EQ(plat::SerialEscreve(h, "dois", 4), -1);
    EXPECT_EQ(plat::SerialEscreve(h, "tres", 4), 4);
    EXPECT_EQ(Recebido(6, 2000), "umtres");
}

TEST_F(PlataformaSerial, EscritaParaNoTempoQuandoODispositivoNaoLe) {
    const plat::Handle h = Abre(Tempos(5, 50));
    ASSERT_NE(h, plat::HandleInvalido);
    // 1 MiB, far more than a pseudo-terminal buffers while nobody reads the master, so the write
    // cannot finish and must stop at its 50 ms limit.
    const std::string muito(1 << 20, 'x');
    const auto t0 = Relogio::now();
    const long n = plat::SerialEscreve(h, muito.data(), muito.size());
    EXPECT_LT(Ms(t0), 2000);
    // Running out of time is not an error: the result is the count sent so far, below the full
    // size, and not -1.
    EXPECT_GE(n, 0);
    EXPECT_LT(n, static_cast<long>(muito.size()));
}

}  // namespace
