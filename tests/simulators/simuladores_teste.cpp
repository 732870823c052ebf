// The shared test rig itself: the simulated serial device, its script, the
// modem-line registry and the test environment. Every scenario leans on them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/linhas_modem.h"
#include "tests/simulators/protocolo.h"
#include "tests/support/ambiente.h"
#include "tests/support/cliente_serial.h"
#include "tests/support/tempo_real.h"
#include "tests/support/verifica.h"

namespace fs = std::filesystem;
using sim::Comportamento;
using sim::DispositivoSerial;
using suporte::ClienteSerial;

namespace {

using suporte::MsDesde;
using suporte::Relogio;

std::shared_ptr<sim::ProtocoloRoteiro> NovoRoteiro() {
    return std::make_shared<sim::ProtocoloRoteiro>(sim::AteTerminador("}"));
}

// ---------------------------------------------------------------- script

TEST(Enquadramento, AteTerminadorDaOTamanhoDoPrimeiroPedidoCompleto) {
    struct Caso {
        std::string terminador, pendente;
        std::size_t tamanho;
    } casos[] = {
        {"}", "", 0},         {"}", "{abc", 0},          {"}", "{a}{b}", 3},
        {"}", "}", 1},        {"\r\n", "x\r\ny", 3},     {"\r\n", "x\r", 0},
        {"", "abc", 0},  // no terminator never frames
    };
    for (const auto& c : casos) {
        EXPECT_EQ(sim::AteTerminador(c.terminador)(c.pendente), c.tamanho)
            << "\"" << sim::Visivel(c.terminador) << "\" em \"" << sim::Visivel(c.pendente) << "\"";
    }
}

TEST(ProtocoloRoteiro, RespondeCadaPassoEAnotaOQueFogeDoRoteiro) {
    sim::ProtocoloRoteiro r(sim::AteTerminador("}"));
    r.Espera("{A}", "a")
        .EsperaQue([](const std::string& p) { return p.rfind("{B", 0) == 0; }, "{B...}", "b",
                   Comportamento::Atraso(7))
        .Espera("{C}", "c");

    sim::Saida saida;
    std::string pendente = "{A}{B12";
    r.Recebe(pendente, saida);
    EXPECT_EQ(pendente, "{B12");  // half a request waits for the rest
    ASSERT_EQ(saida.Respostas().size(), 1u);

    pendente += "3}{X}{C}\x01{D}";
    r.Recebe(pendente, saida);
    EXPECT_EQ(pendente, "");
    ASSERT_EQ(saida.Respostas().size(), 3u);
    EXPECT_EQ(saida.Respostas()[0].bytes, "a");
    EXPECT_FALSE(saida.Respostas()[0].comportamento);
    EXPECT_EQ(saida.Respostas()[1].bytes, "b");
    ASSERT_TRUE(saida.Respostas()[1].comportamento);
    EXPECT_EQ(saida.Respostas()[1].comportamento->atrasoMs, 7);
    EXPECT_EQ(saida.Respostas()[2].bytes, "c");  // the mismatch did not use up step 3

    EXPECT_EQ(r.Pedidos(), (std::vector<std::string>{"{A}", "{B123}", "{X}", "{C}", "\x01{D}"}));
    const auto erros = r.Erros();
    ASSERT_EQ(erros.size(), 2u);
    EXPECT_NE(erros[0].find("passo 3"), std::string::npos) << erros[0];
    EXPECT_NE(erros[0].find("{X}"), std::string::npos) << erros[0];
    EXPECT_NE(erros[1].find("fora do roteiro: \"\\x01{D}\""), std::string::npos) << erros[1];
    EXPECT_EQ(r.PassosRestantes(), 0u);
    EXPECT_FALSE(suporte::SemErros(r));
    EXPECT_FALSE(suporte::RoteiroCumprido(r));
}

TEST(ProtocoloRoteiro, EnquadramentoAlemDoRecebidoContaComoIncompleto) {
    sim::ProtocoloRoteiro r([](const std::string& p) { return p.size() + 1; });
    r.Espera("x", "y");
    sim::Saida saida;
    std::string pendente = "x";
    r.Recebe(pendente, saida);
    EXPECT_EQ(pendente, "x");
    EXPECT_TRUE(saida.Respostas().empty());
    EXPECT_TRUE(suporte::SemErros(r));
    EXPECT_FALSE(suporte::RoteiroCumprido(r));
}

// ---------------------------------------------------------------- the device

class DispositivoPorVigia : public ::testing::TestWithParam<DispositivoSerial::Vigia> {};

TEST_P(DispositivoPorVigia, GravaOsBytesCrusEContaAberturasEFechamentos) {
    const auto vigia = GetParam();
    DispositivoSerial d(nullptr, vigia);
    ASSERT_EQ(d.VigiaEmUso(), vigia);
    EXPECT_EQ(d.Aberturas(), 0);
    EXPECT_EQ(d.Fechamentos(), 0);
    EXPECT_FALSE(d.Aberto());
    const std::string caminho = d.CaminhoEscravo();

    // Line ends, NUL and 8-bit bytes pass untouched: both ends are raw.
    const std::string bytes("\r\n\x00\xFF\x03{ok}\x7F\r", 12);
    {
        ClienteSerial c(caminho);
        ASSERT_TRUE(c.Aberto()) << caminho;
        ASSERT_TRUE(d.AguardaAberturas(1));
        EXPECT_TRUE(d.Aberto());
        ASSERT_TRUE(c.Escreve(bytes));
        ASSERT_TRUE(d.AguardaRecebido(bytes.size()));
        EXPECT_EQ(d.Recebido(), bytes);
        EXPECT_EQ(d.Fechamentos(), 0);
    }
    ASSERT_TRUE(d.AguardaFechamentos(1));
    EXPECT_FALSE(d.Aberto());
    EXPECT_EQ(d.Aberturas(), 1);

    // Clients that write and leave at once: each visit and its bytes are seen.
    for (int i = 0; i < 3; ++i) {
        {
            ClienteSerial c(caminho);
            ASSERT_TRUE(c.Escreve("x"));
        }
        // The hang-up watch looks every millisecond: it sees visits one at a time.
        if (vigia == DispositivoSerial::Vigia::Desligamento) {
            ASSERT_TRUE(d.AguardaFechamentos(2 + i));
        }
    }
    ASSERT_TRUE(d.AguardaFechamentos(4));
    EXPECT_EQ(d.Aberturas(), 4);
    EXPECT_EQ(d.Recebido(), bytes + "xxx");

    if (vigia == DispositivoSerial::Vigia::Notificacao) {
        // Quick opens with nothing written, as a client that fails its set-up.
        for (int i = 0; i < 5; ++i) ClienteSerial c(caminho);
        ASSERT_TRUE(d.AguardaFechamentos(9));
        EXPECT_EQ(d.Aberturas(), 9);
    }
    const int visitas = d.Aberturas();

    // Two holders at once are one visit: the slave is free only when both left.
    {
        ClienteSerial a(caminho), b(caminho);
        ASSERT_TRUE(a.Aberto() && b.Aberto());
        ASSERT_TRUE(d.AguardaAberturas(visitas + 1));
        a.Fecha();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_TRUE(d.Aberto());
        EXPECT_EQ(d.Fechamentos(), visitas);
        d.Envia("z");
        EXPECT_EQ(b.Le(1, 3000).bytes, "z");
    }
    ASSERT_TRUE(d.AguardaFechamentos(visitas + 1));
    EXPECT_EQ(d.Aberturas(), visitas + 1);

    d.LimpaRecebido();
    EXPECT_EQ(d.Recebido(), "");
}

INSTANTIATE_TEST_SUITE_P(Vigias, DispositivoPorVigia,
                         ::testing::Values(DispositivoSerial::Vigia::Notificacao,
                                           DispositivoSerial::Vigia::Desligamento),
                         [](const auto& info) {
                             return info.param == DispositivoSerial::Vigia::Notificacao
                                        ? std::string("Notificacao")
                                        : std::string("Desligamento");
                         });

TEST(DispositivoSerial, RespondeORoteiroPedidoAPedido) {
    auto r = NovoRoteiro();
    r->Espera("{A}", "{a\n}").Espera("{B}", "{b}").Espera("{C}", "{c}").Espera("{D}", "{d}");
    DispositivoSerial d(r);
    ClienteSerial c(d.CaminhoEscravo());
    ASSERT_TRUE(c.Aberto());

    ASSERT_TRUE(c.Escreve("{A}"));
    EXPECT_EQ(c.Le(4, 3000).bytes, "{a\n}");  // no CR put in front of the LF

    ASSERT_TRUE(c.Escreve("{B}{C}"));  // two requests in one write
    EXPECT_EQ(c.Le(6, 3000).bytes, "{b}{c}");

    ASSERT_TRUE(c.Escreve("{D"));  // one request in two writes
    ASSERT_TRUE(d.AguardaRecebido([](const std::string& s) { return s.size() >= 11; }));
    EXPECT_EQ(c.Le(1, 50).bytes, "");
    ASSERT_TRUE(c.Escreve("}"));
    EXPECT_EQ(c.Le(3, 3000).bytes, "{d}");
    EXPECT_TRUE(suporte::RoteiroCumprido(*r));

    ASSERT_TRUE(c.Escreve("{E}"));  // out of the script: silence
    EXPECT_EQ(c.Le(1, 100).bytes, "");
    EXPECT_EQ(r->Erros().size(), 1u);
    EXPECT_EQ(d.Recebido(), "{A}{B}{C}{D}{E}");
}

TEST(DispositivoSerial, MaComportamentoPorPassoOuPorDispositivo) {
    struct Caso {
        const char* nome;
        Comportamento c;
        std::string esperado;
        long long minimoMs;
        int minimoLeituras;
    };
    Comportamento combinado = Comportamento::EmPedacos(3, 40);
    combinado.atrasoMs = 50;
    combinado.sobra = "!";
    const Caso casos[] = {
        {"normal", Comportamento::Normal(), "{RESP}", 0, 1},
        {"sobra", Comportamento::ComSobra(std::string("\x06\x00", 2)), std::string("{RESP}\x06\x00", 8), 0, 1},
        {"lixo", Comportamento::Lixo("\xFF?\xFE"), "\xFF?\xFE", 0, 1},
        {"pedacos", Comportamento::EmPedacos(2, 60), "{RESP}", 120, 2},
        {"atraso", Comportamento::Atraso(150), "{RESP}", 150, 1},
        {"silencio", Comportamento::Silencio(), "", 0, 0},
        // 50 ms, then "{RE", "SP}", "!" 40 ms apart
        {"combinado", combinado, "{RESP}!", 130, 2},
    };
    for (const auto& caso : casos) {
        for (const bool noPasso : {true, false}) {
            SCOPED_TRACE(std::string(caso.nome) + (noPasso ? " no passo" : " no dispositivo"));
            auto r = NovoRoteiro();
            if (noPasso)
                r->Espera("{P}", "{RESP}", caso.c);
            else
                r->Espera("{P}", "{RESP}");
            r->Espera("{Q}", "{q}");
            DispositivoSerial d(r);
            if (!noPasso) d.DefineComportamento(caso.c);
            ClienteSerial c(d.CaminhoEscravo());
            ASSERT_TRUE(c.Aberto());

            const auto t0 = Relogio::now();  // before the write: the device may start counting at once
            ASSERT_TRUE(c.Escreve("{P}"));
            const auto l = caso.esperado.empty() ? c.Le(1, 150) : c.Le(caso.esperado.size(), 3000);
            const auto ms = MsDesde(t0);
            EXPECT_EQ(sim::Visivel(l.bytes), sim::Visivel(caso.esperado));
            EXPECT_GE(ms, caso.minimoMs);
            EXPECT_GE(l.leituras, caso.minimoLeituras);
            EXPECT_FALSE(l.fim);

            // The next answer comes clean: nothing left over from the last one.
            if (!noPasso) d.DefineComportamento(Comportamento::Normal());
            ASSERT_TRUE(c.Escreve("{Q}"));
            EXPECT_EQ(sim::Visivel(c.Le(3, 3000).bytes), "{q}");
            EXPECT_TRUE(suporte::RoteiroCumprido(*r));
        }
    }
}

TEST(DispositivoSerial, SoRespondeAQuemEstaComAPortaAberta) {
    auto r = NovoRoteiro();
    r->Espera("{P}", "{tarde}", Comportamento::Atraso(100));
    DispositivoSerial d(r);
    const std::string caminho = d.CaminhoEscravo();
    {
        ClienteSerial c(caminho);
        ASSERT_TRUE(c.Escreve("{P}"));
        ASSERT_TRUE(d.AguardaRecebido(3));
    }  // gone before the answer is due
    ASSERT_TRUE(d.AguardaFechamentos(1));
    d.Envia("{avulsa}");  // no one there

    ClienteSerial c(caminho);
    ASSERT_TRUE(d.AguardaAberturas(2));
    EXPECT_EQ(c.Le(1, 200).bytes, "");  // neither the late answer nor the dropped bytes
    d.Envia("{avulsa}");
    EXPECT_EQ(c.Le(8, 3000).bytes, "{avulsa}");
}

TEST(DispositivoSerial, DesligaNoMeioDaRespostaERecuperaNoMesmoLink) {
    suporte::AmbienteTeste amb;
    const std::string link = amb.PastaDosdevices() + "/com5";
    auto r = NovoRoteiro();
    r->Espera("{P}", "{RESP}", Comportamento::DesligaApos(3))
        .Espera("{Q}", "{q}", Comportamento::DesligaApos(0))
        .Espera("{R}", "{r}");
    {
        DispositivoSerial d(r);
        amb.LigaPorta(d, 5);
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            ClienteSerial c(link);
            ASSERT_TRUE(c.Aberto()) << link;
            ASSERT_TRUE(d.AguardaAberturas(vez + 1));
            ASSERT_TRUE(c.Escreve(vez == 0 ? "{P}" : "{Q}"));
            // Not reading at once, as a client between two reads: what was
            // sent before the hang-up must still reach it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const auto l = c.Le(100, 3000);
            EXPECT_EQ(l.bytes, vez == 0 ? "{RE" : "");
            EXPECT_TRUE(l.fim);  // ended by the hang-up, not by the time
            EXPECT_TRUE(d.Desligado());
            EXPECT_FALSE(d.Aberto());
            EXPECT_EQ(d.Fechamentos(), vez + 1);
            EXPECT_FALSE(c.Escreve("{X}"));
            c.Fecha();

            d.Recupera();
            EXPECT_FALSE(d.Desligado());
            EXPECT_EQ(fs::read_symlink(link).string(), d.CaminhoEscravo());
        }
        ClienteSerial c(link);
        ASSERT_TRUE(c.Aberto());
        ASSERT_TRUE(c.Escreve("{R}"));
        EXPECT_EQ(c.Le(3, 3000).bytes, "{r}");
        EXPECT_TRUE(suporte::RoteiroCumprido(*r));
        EXPECT_EQ(d.Recebido(), "{P}{Q}{R}");
    }
    // A link left behind would lead to whatever takes this pty number next.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

// ---------------------------------------------------------------- modem lines

TEST(LinhasModem, RespondeOCTSPorNomeDeDispositivo) {
    using sim::LinhasModem;
    LinhasModem::Limpa();
    LinhasModem::DefineCTSDispositivo("\\\\.\\COM5", true, false);
    LinhasModem::DefineCTSDispositivo("COM6", true, true);
    LinhasModem::DefineCTSDispositivo("\\\\.\\COM7", false, true);
    struct Caso {
        const char* nome;
        bool consulta;
        bool cts;
    } casos[] = {
        {"\\\\.\\COM5", true, false}, {"COM5", true, false},  {"\\\\.\\com5", true, false},
        {"\\\\.\\COM6", true, true},  {"\\\\.\\COM7", false, false},  // no modem lines
        {"\\\\.\\COM8", false, false},                                // never defined
    };
    for (const auto& c : casos) {
        bool cts = !c.cts;
        EXPECT_EQ(LinhasModem::ConsultaCTS(c.nome, cts), c.consulta) << c.nome;
        if (c.consulta) {
            EXPECT_EQ(cts, c.cts) << c.nome;
        }
    }
    LinhasModem::Limpa();
    bool cts = false;
    EXPECT_FALSE(LinhasModem::ConsultaCTS("\\\\.\\COM5", cts));
}

// ---------------------------------------------------------------- environment

std::optional<std::string> Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(AmbienteTeste, MontaAMaquinaEDesfazTudoNoFim) {
    const auto pastaAntes = fs::current_path();
    const auto dosdevicesAntes = Ambiente("MAVRO_DOSDEVICES");
    std::string raiz, raizInterna;
    {
        suporte::AmbienteTeste a;
        raiz = a.Raiz();
        EXPECT_EQ(Ambiente("MAVRO_DOSDEVICES"), a.PastaDosdevices());
        EXPECT_TRUE(fs::equivalent(fs::current_path(), a.PastaHospedeira()));
        EXPECT_TRUE(fs::equivalent(a.PastaDosdevices() + "/c:/pdv", a.PastaHospedeira()));

        a.EscreveIni("[Sistema]\nPorta=COM5\r\nPath=C:\\pdv\\\n");
        const std::string ini = "[Sistema]\r\nPorta=COM5\r\nPath=C:\\pdv\\\r\n";
        for (const char* nome : {"C:\\pdv\\MAVRO.INI", "c:\\PDV\\mavro.ini", "C:/pdv/MAVRO.INI", "MAVRO.INI"})
            EXPECT_EQ(a.LeArquivo(nome), ini) << nome;

        a.EscreveArquivo("C:\\pdv\\RFD\\X.TXT", std::string("a\0b", 3));
        EXPECT_TRUE(fs::exists(a.PastaHospedeira() + "/RFD/X.TXT"));
        EXPECT_EQ(a.LeArquivo("C:\\PDV\\rfd\\x.txt"), std::string("a\0b", 3));
        EXPECT_FALSE(a.Existe("C:\\pdv\\NADA.TXT"));
        EXPECT_EQ(a.LeArquivo("C:\\pdv\\NADA.TXT"), "");
        EXPECT_EQ(a.Caminho("/var/lib/pdv"), "/var/lib/pdv");

        DispositivoSerial d;
        a.LigaPorta(d, 5);
        EXPECT_EQ(fs::read_symlink(a.PastaDosdevices() + "/com5").string(), d.CaminhoEscravo());

        {
            suporte::AmbienteTeste interno;
            raizInterna = interno.Raiz();
            EXPECT_NE(raizInterna, raiz);
            EXPECT_EQ(Ambiente("MAVRO_DOSDEVICES"), interno.PastaDosdevices());
        }
        // The inner one gave back the outer's machine.
        EXPECT_EQ(Ambiente("MAVRO_DOSDEVICES"), a.PastaDosdevices());
        EXPECT_TRUE(fs::equivalent(fs::current_path(), a.PastaHospedeira()));
    }
    EXPECT_EQ(fs::current_path(), pastaAntes);
    EXPECT_EQ(Ambiente("MAVRO_DOSDEVICES"), dosdevicesAntes);
    if (Ambiente("MAVRO_MANTEM_TEMP") != std::optional<std::string>("1")) {
        EXPECT_FALSE(fs::exists(raiz));
        EXPECT_FALSE(fs::exists(raizInterna));
    }
}

TEST(AmbienteTeste, IniPadraoDosCenariosETrocasDeChaves) {
    EXPECT_EQ(suporte::AmbienteTeste::IniPadraoCenario(),
              "[Sistema]\r\nModeloImp=MAVRO_KOV\r\nPorta=COM5\r\nChecaCTS=0\r\nLMFAutomatico=0\r\n"
              "EspacamentoDocumentos=0\r\nTimeOutComandos=5\r\nPath=C:\\pdv\\\r\n"
              "[Flags]\r\nGerencial=0\r\n");
    EXPECT_EQ(suporte::AmbienteTeste::IniPadraoCenario(
                  {{"sistema", "checacts", "1"}, {"Sistema", "Homologar", "1"}, {"ECF", "UF", "RJ"}}),
              "[Sistema]\r\nModeloImp=MAVRO_KOV\r\nPorta=COM5\r\nChecaCTS=1\r\nLMFAutomatico=0\r\n"
              "EspacamentoDocumentos=0\r\nTimeOutComandos=5\r\nPath=C:\\pdv\\\r\nHomologar=1\r\n"
              "[Flags]\r\nGerencial=0\r\n[ECF]\r\nUF=RJ\r\n");
}

TEST(DecodificaHomol, RecuperaALinhaOuRecusaAMalFormada) {
    struct Caso {
        std::string linha;
        std::optional<std::string> claro;
    } casos[] = {
        {"", std::string()},
        {"4001", std::string("A")},            // 0x40 xor 0x01
        {"40017A13\r\n", std::string("Ai")},  // line end ignored
        {"0000FFFF", std::nullopt},            // even mask
        {"4002", std::nullopt},                // even mask
        {"400", std::nullopt},                 // not whole groups
        {"40G1", std::nullopt},                // not hex
        {"4a01", std::nullopt},                // lower case is not what the log writes
        {"4001 ", std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(suporte::DecodificaHomol(c.linha), c.claro) << c.linha;

    // Every byte under every odd mask.
    static const char hex[] = "0123456789ABCDEF";
    std::string linha, claro;
    for (int b = 0; b < 256; ++b) {
        for (int mascara = 1; mascara < 256; mascara += 2) {
            const int x = b ^ mascara;
            linha += {hex[x >> 4], hex[x & 15], hex[mascara >> 4], hex[mascara & 15]};
            claro += static_cast<char>(b);
        }
    }
    EXPECT_EQ(suporte::DecodificaHomol(linha), claro);
}

}  // namespace
