#include "frame/configuracao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "frame/estado.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/common/ini_primeira_carga.h"
#include "tests/support/ambiente.h"

namespace mavro {
namespace {

const char kIni[] = "C:\\pdv\\MAVRO.INI";

class Carga : public ::testing::Test {
protected:
    // Reads a key back from the file rather than from memory. The "<ausente>" default tells a
    // missing key from one stored empty: "Path=" reads back as "", while an unwritten PathRFD
    // reads as "<ausente>".
    std::string Valor(const std::string& secao, const std::string& chave) {
        return plat::IniLe(kIni, secao, chave, "<ausente>");
    }
    suporte::AmbienteTeste amb;
};

// With no file present, the load creates one and its whole text is compared with kConteudo, so a
// changed default, key order or spacing in what is written has to be matched there.
TEST_F(Carga, SemArquivoCriaONaPastaDoHospedeComAsChavesGravadas) {
    InicializaBiblioteca();
    EXPECT_EQ(amb.LeArquivo(kIni), ini_primeira_carga::kConteudo);
    const ConfiguracaoCarga& c = Configuracao();
    EXPECT_EQ(c.ModeloImpressora, 0);
    EXPECT_EQ(c.SubModelo, 0);
    EXPECT_EQ(c.Path, "C:\\");
    EXPECT_EQ(c.TimeOutComandos, 10);
    EXPECT_EQ(c.TimeOutRedZ, 40);
    EXPECT_EQ(c.EspacamentoDocumentos, 7);
    EXPECT_TRUE(c.ChecaCTS);
    EXPECT_TRUE(c.LMFAutomaticoFeito);
    EXPECT_EQ(c.CupomManiaTotalImp, "0.00");
    EXPECT_EQ(c.CupomManiaValorAux, "0");
    EXPECT_EQ(c.EmiteLMF_RFD, 1);
    EXPECT_EQ(c.TDMFlag, 1);
    EXPECT_EQ(Portas().slot[1].NomePorta, "\\\\.\\COM1");
    EXPECT_EQ(Portas().slot[1].BaudPorta, "115200");
    // Loading fills in the port's name and speed but opens nothing, so both slots still hold the
    // invalid handle.
    EXPECT_EQ(Portas().slot[1].HandlePorta, plat::HandleInvalido);
    EXPECT_EQ(Portas().slot[2].HandlePorta, plat::HandleInvalido);
    EXPECT_FALSE(amb.Existe("C:\\pdv\\LOG.DAT"));
    EXPECT_FALSE(amb.Existe("C:\\RETORNO.TXT"));
}

// The text sets one of two numbers: MAVRO_720 gives model 2 with submodel 0, while MAVRO_R7 keeps
// model 0 and gives submodel 2. The match is exact, so lower case, a trailing blank or an empty
// text gives 0 and 0, just like MAVRO_KOV.
TEST_F(Carga, SelecaoDoModelo) {
    struct Caso {
        const char* texto;
        int modelo, subModelo;
    } casos[] = {
        {"MAVRO_720", 2, 0},      {"MAVRO_610", 1, 0},         {"MAVRO_R7", 0, 2},
        {"MAVRO_TOSK_LPT", 4, 0}, {"MAVRO_TOSK_SERIAL", 5, 0}, {"MAVRO_TR4100KV", 0, 1},
        {"MAVRO_KOV", 0, 0},      {"mavro_720", 0, 0},         {"MAVRO_720 ", 0, 0},
        {"", 0, 0},
    };
    for (const Caso& c : casos) {
        // Both outputs start at 99, a value no case expects, so the rows expecting 0 prove that
        // the function writes them.
        std::uint8_t m = 99;
        std::int32_t s = 99;
        SelecionaModelo(c.texto, m, s);
        EXPECT_EQ(m, c.modelo) << c.texto;
        EXPECT_EQ(s, c.subModelo) << c.texto;
    }
}

// One key set in "MAVRO.INI", the value it gives and what is written back.
TEST_F(Carga, RegrasDasChaves) {
    struct Caso {
        std::string ini;
        std::function<void()> confere;
        std::string chave, gravado;  // [Sistema] key written back, "<ausente>" when not
    };
    // Taken once, before any load, and captured by the lambdas below. This works because each load
    // refills the same object instead of replacing it.
    const ConfiguracaoCarga& c = Configuracao();
    // Memory and file can differ on purpose. TimeOutComandos=3 is raised to 5 in both, and "abc"
    // becomes the default 10 in both. A Path without its final backslash gains one only in memory,
    // and an unknown ModeloImp stays in the file as typed. Zero is a valid TimeOutRedZ and is
    // kept.
    Caso casos[] = {
        {"ModeloImp=mavro_720", [&] { EXPECT_EQ(c.ModeloImpressora, 0); }, "ModeloImp", "mavro_720"},
        {"TimeOutComandos=3", [&] { EXPECT_EQ(c.TimeOutComandos, 5); }, "TimeOutComandos", "5"},
        {"TimeOutComandos=abc", [&] { EXPECT_EQ(c.TimeOutComandos, 10); }, "TimeOutComandos", "10"},
        {"TimeOutRedZ=0", [&] { EXPECT_EQ(c.TimeOutRedZ, 0); }, "TimeOutRedZ", "0"},
        {"TimeOutRedZ=x", [&] { EXPECT_EQ(c.TimeOutRedZ, 40); }, "TimeOutRedZ", "40"},
        {"EspacamentoDocumentos=xx", [&] { EXPECT_EQ(c.EspacamentoDocumentos, 7); },
         "EspacamentoDocumentos", "7"},
        {"EspacamentoDocumentos=45", [&] { EXPECT_EQ(c.EspacamentoDocumentos, 45); },
         "EspacamentoDocumentos", "45"},
        {"Path=C:\\pdv", [&] { EXPECT_EQ(c.Path, "C:\\pdv\\"); }, "Path", "C:\\pdv"},
        {"Path=", [&] { EXPECT_EQ(c.Path, "C:\\"); }, "Path", ""},
        {"HabilitaICMSCupom=2", [&] { EXPECT_FALSE(c.HabilitaICMSCupom); }, "HabilitaICMSCupom", "0"},
        {"HabilitaICMSCupom=1\r\n[ECF]\r\nUF=rj",
         [&] {
             // ImprimeICMSRJ needs both settings: UF in any case, "rj" here, and HabilitaICMSCupom
             // at 1. The next row has UF=RJ alone and gets false.
             EXPECT_TRUE(c.HabilitaICMSCupom);
             EXPECT_TRUE(c.ImprimeICMSRJ);
         },
         "HabilitaICMSCupom", "1"},
        {"[ECF]\r\nUF=RJ", [&] { EXPECT_FALSE(c.ImprimeICMSRJ); }, "HabilitaICMSCupom", "0"},
        {"ChecaCTS=2", [&] { EXPECT_TRUE(c.ChecaCTS); }, "ChecaCTS", "1"},
        {"ChecaCTS=nao", [&] { EXPECT_FALSE(c.ChecaCTS); }, "ChecaCTS", "0"},
        {"CorrigeRelogioZ=0", [&] { EXPECT_FALSE(c.CorrigeRelogioZ); }, "CorrigeRelogioZ", "0"},
        {"HabilitaCorte=1", [&] { EXPECT_EQ(c.HabilitaCorte, ""); }, "HabilitaCorte", "1"},
        {"ModeloImp=MAVRO_TR4100KV\r\nHabilitaCorte=07",
         [&] { EXPECT_EQ(c.HabilitaCorte, "7"); }, "HabilitaCorte", "7"},
        {"ModeloImp=MAVRO_R7", [&] { EXPECT_EQ(c.HabilitaCorte, "0"); }, "HabilitaCorte", "0"},
        {"ConfigRede=1", [&] { EXPECT_EQ(c.ConfigRede, 1); }, "ConfigRede", "1"},
        {"ConfigRede=rede", [&] { EXPECT_EQ(c.ConfigRede, 0); }, "ConfigRede", "rede"},
        {"PathRFD=D:\\rfd", [&] { EXPECT_EQ(c.PathRFD, "D:\\rfd\\"); }, "PathRFD", "D:\\rfd"},
        {"", [&] { EXPECT_EQ(c.PathRFD, plat::CaminhoCurto(plat::PastaPrograma()) + "RFD\\"); },
         "PathRFD", "<ausente>"},
        {"LMFAutomatico=5",
         [&] {
             // A value of 5 counts as neither done nor under way, and the file is reset to 1.
             EXPECT_FALSE(c.LMFAutomaticoFeito);
             EXPECT_FALSE(c.LMFAutomaticoEmCurso);
         },
         "LMFAutomatico", "1"},
        {"SANGRIA=2\r\nSUPRIMENTO=3",
         [&] {
             EXPECT_EQ(c.SANGRIA, "2");
             EXPECT_EQ(c.SUPRIMENTO, "3");
         },
         "SUPRIMENTO", "3"},
        {"Homologar=no", [&] { EXPECT_TRUE(c.Homologar); }, "Homologar", "no"},
        {"DINHEIRO=3x", [&] { EXPECT_EQ(c.DINHEIRO, 0); }, "DINHEIRO", "3x"},
    };
    for (Caso& k : casos) {
        SCOPED_TRACE(k.ini);
        // Removes the file of the previous case, whose written-back keys would otherwise be read
        // by this one.
        plat::ApagaArquivo(kIni);
        // rfind with position 0 tests whether the text begins with "[". Such a case is used as it
        // stands; the others are placed under [Sistema], and may still open a second section of
        // their own, as the "rj" case does.
        std::string texto = k.ini.rfind("[", 0) == 0 ? k.ini : "[Sistema]\r\n" + k.ini + "\r\n";
        amb.EscreveIni(texto);
        InicializaBiblioteca();
        k.confere();
        EXPECT_EQ(Valor("Sistema", k.chave), k.gravado);
    }
}

// The values come from two sections and keep their form: the coupon total stays the text "12.50",
// with its point, while Gerencial becomes the number 3.
TEST_F(Carga, FlagsLidas) {
    amb.EscreveIni(
        "[Flags]\r\nGerencial=3\r\nCupomManiaTotalImp=12.50\r\nCupomManiaLido=1\r\n"
        "CupomManiaValorAux=9\r\nLMFAUT_UltimaData=11/2026\r\n"
        "[Sistema]\r\nIdAplicativo=PDV 1.0\r\nModoGaveta=1\r\nGERA_RFD_REDZ=1\r\n");
    InicializaBiblioteca();
    const ConfiguracaoCarga& c = Configuracao();
    EXPECT_EQ(c.Gerencial, 3);
    EXPECT_EQ(c.CupomManiaTotalImp, "12.50");
    EXPECT_TRUE(c.CupomManiaLido);
    EXPECT_EQ(c.CupomManiaValorAux, "9");
    EXPECT_EQ(c.LMFAUT_UltimaData, "11/2026");
    EXPECT_EQ(c.IdAplicativo, "PDV 1.0");
    EXPECT_EQ(c.ModoGaveta, "1");
    EXPECT_EQ(c.GERA_RFD_REDZ, "1");
}

TEST_F(Carga, ArquivoDoSistemaQuandoOHospedeNaoTem) {
    ASSERT_TRUE(plat::CriaPasta("C:\\windows"));
    ASSERT_TRUE(plat::CriaPasta("C:\\windows\\system32"));
    // With no file anywhere the search still answers the host folder's path, which is where a load
    // would create the file. The steps below show the order: host folder first, then system32,
    // then the windows folder.
    EXPECT_EQ(LocalizaArquivoIni(), kIni);
    ASSERT_TRUE(plat::GravaArquivo("C:\\windows\\MAVRO.INI", "[Sistema]\r\nTimeOutComandos=20\r\n"));
    EXPECT_EQ(LocalizaArquivoIni(), "C:\\windows\\MAVRO.INI");
    ASSERT_TRUE(plat::GravaArquivo("C:\\windows\\system32\\MAVRO.INI", "[Sistema]\r\nTimeOutComandos=30\r\n"));
    EXPECT_EQ(LocalizaArquivoIni(), "C:\\windows\\system32\\MAVRO.INI");
    InicializaBiblioteca();
    EXPECT_EQ(Configuracao().TimeOutComandos, 30);
    // Loading from a system folder must not leave a copy beside the host, since that copy would
    // win every later search.
    EXPECT_FALSE(amb.Existe(kIni));
    amb.EscreveIni("[Sistema]\r\nTimeOutComandos=40\r\n");
    EXPECT_EQ(LocalizaArquivoIni(), kIni);
}

// One host call looks the file up once: its steps keep the file found first
// even when another appears meanwhile; the next call finds the new one.
TEST_F(Carga, UmaChamadaProcuraOArquivoUmaVez) {
    ASSERT_TRUE(plat::CriaPasta("C:\\windows"));
    ASSERT_TRUE(plat::GravaArquivo("C:\\windows\\MAVRO.INI", "[Sistema]\r\n"));
    {
        // While this object lives, the first path found is reused, so the host file written just
        // below goes unnoticed.
        const ArquivoIniDaChamada chamada;
        EXPECT_EQ(LocalizaArquivoIni(), "C:\\windows\\MAVRO.INI");
        amb.EscreveIni("[Sistema]\r\n");
        {
            // A nested scope joins the outer one: it starts no new search, and its end does not
            // release the path, as the check after it shows.
            const ArquivoIniDaChamada aninhada;
            EXPECT_EQ(LocalizaArquivoIni(), "C:\\windows\\MAVRO.INI");
        }
        EXPECT_EQ(LocalizaArquivoIni(), "C:\\windows\\MAVRO.INI");
    }
    EXPECT_EQ(LocalizaArquivoIni(), kIni);
}

TEST_F(Carga, LixoNoArquivoDaOsPadroes) {
    std::string lixo;
    unsigned x = 12345;
    // A fixed seed and unsigned arithmetic, which wraps without error, give the same 4000 bytes on
    // every run, so a failure can be repeated.
    for (int i = 0; i < 4000; ++i) {
        x = x * 1103515245u + 12345u;
        lixo += static_cast<char>((x >> 16) & 0xFF);
    }
    // The noise is followed by near misses of INI syntax: an unclosed section, lines without a key
    // name, an empty section name and a key without "=".
    amb.EscreveIni(lixo + "\r\n[Sistema\r\n=\r\n==\r\n[]\r\nPorta\r\n");
    InicializaBiblioteca();
    EXPECT_EQ(Configuracao().TimeOutComandos, 10);
    EXPECT_EQ(Portas().slot[1].HandlePorta, plat::HandleInvalido);
    EXPECT_EQ(Valor("Sistema", "TimeOutComandos"), "10");
}

TEST_F(Carga, GravacaoQueFalhaNaoInterrompeACarga) {
    amb.EscreveIni("[Sistema]\r\nTimeOutComandos=30\r\n");
    // The faults are armed only after the test's own file is written, so they strike the load's
    // writes, and they are cleared before the file is read back. The 30 from the file must
    // survive, and TDMFlag must still get its value.
    plat::teste::FalhaNaChamada(plat::teste::Chamada::Renomeia, 1);
    plat::teste::FalhaNaChamada(plat::teste::Chamada::EscreveArquivo, 2);
    InicializaBiblioteca();
    plat::teste::LimpaFalhas();
    EXPECT_EQ(Configuracao().TimeOutComandos, 30);
    EXPECT_EQ(Configuracao().TDMFlag, 1);
    EXPECT_EQ(Portas().slot[1].HandlePorta, plat::HandleInvalido);
    EXPECT_EQ(Valor("Sistema", "TimeOutComandos"), "30");
}

TEST_F(Carga, ValorComQuebraDeLinhaNaoCriaChave) {
    amb.EscreveIni("[Sistema]\r\n");
    ArquivoIni ini(kIni);
    // Each CR and each LF in the value becomes one blank, hence two blanks before "Porta" and one
    // before "X". Written raw, the break would have made Porta=COM9 a key of its own.
    ASSERT_TRUE(ini.Grava("Sistema", "IdAplicativo", "PDV\r\nPorta=COM9\nX"));
    EXPECT_EQ(Valor("Sistema", "IdAplicativo"), "PDV  Porta=COM9 X");
    EXPECT_EQ(Valor("Sistema", "Porta"), "<ausente>");
}

}  // namespace
}  // namespace mavro
