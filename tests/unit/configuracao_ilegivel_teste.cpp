// The load's keys as one table, and a "MAVRO.INI" that is there but cannot
// be read at load: defaults in memory, nothing written, the settings known
// as unread until a later call reads the file and loads them as the start-up
// would have.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/porta.h"
#include "frame/quadro.h"
#include "library/biblioteca.h"
#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/support/ambiente.h"

namespace mavro {
namespace {

using plat::teste::Chamada;
using plat::teste::Erro;

const char kIni[] = "C:\\pdv\\MAVRO.INI";
// Settings a host keeps, some of them not yet as the load writes them back.
const char kHospede[] =
    "[Sistema]\r\nModeloImp=MAVRO_TR4100KV\r\nPorta=COM5\r\nPath=C:\\wini\r\nTimeOutComandos=3\r\n"
    "CorrigeRelogioZ=0\r\nHabilitaCorte=07\r\n[Flags]\r\nNumPkt=41\r\n";

class CargaIlegivel : public ::testing::Test {
protected:
    ~CargaIlegivel() override { plat::teste::LimpaFalhas(); }
    suporte::AmbienteTeste amb;
};

// The rows in load order: section, key, default and whether the load writes
// the key back. The reference of the file's keys comes from here.
TEST_F(CargaIlegivel, ChavesDaCargaNaOrdem) {
    std::size_t n = 0;
    const ChaveCarga* k = ChavesCarga(n);
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < n; ++i)
        linhas.push_back(std::string(k[i].secao) + " " + k[i].chave + "=" + k[i].padrao + (k[i].gravado ? " *" : "") +
                         (k[i].porta ? " porta" : ""));
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "Sistema ModeloImp=MAVRO_KOV *", "Sistema Homologar=0", "Sistema DEBUGGER=0",
                          "Sistema Porta=LPT1 * porta", "Sistema Endereco=378 porta", "Sistema Porta=COM1 * porta",
                          "Sistema BAUD=9600 porta", "Sistema BAUD=115200 porta", "Sistema Path=C:\\ * porta",
                          "Sistema Path=C:\\ *", "Sistema ConfigRede=0", "Sistema PathRFD=", "Sistema DINHEIRO=0",
                          "Sistema HabilitaICMSCupom=0 *", "ECF UF=", "Flags CupomManiaTotalImp=0.00",
                          "Sistema IdAplicativo=", "Sistema TimeOutRedZ=40 *", "Sistema TimeOutComandos=10 *",
                          "Sistema EspacamentoDocumentos=7 *", "Sistema HabilitaCorte=0 *", "Sistema ChecaCTS=1 *",
                          "Sistema CorrigeRelogioZ=1 *", "Flags Gerencial=0", "Sistema SANGRIA=1 *",
                          "Sistema SUPRIMENTO=0 *", "Sistema GERA_RFD_REDZ=0", "Sistema ModoGaveta=0",
                          "Flags CupomManiaLido=0", "Flags CupomManiaValorAux=0", "Sistema LMFAutomatico=0 *",
                          "Flags LMFAUT_UltimaData="}));
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_TRUE(k[i].regra && *k[i].regra) << k[i].chave;
        EXPECT_TRUE(k[i].variavel && *k[i].variavel) << k[i].chave;
    }
}

// The exports that work without the settings are exports of the table,
// every other one needs them.
TEST_F(CargaIlegivel, ExportacoesSemConfiguracao) {
    std::ifstream f(MAVRO_FONTES "/tests/dados/exportacoes.txt");
    std::set<std::string> exportacoes;
    for (std::string l; std::getline(f, l);) exportacoes.insert(l);
    for (const char* n : quadro::kSemConfiguracao) {
        EXPECT_EQ(exportacoes.count(n), 1u) << n;
        EXPECT_FALSE(quadro::PrecisaConfiguracao(n)) << n;
    }
    EXPECT_TRUE(quadro::PrecisaConfiguracao("Mavro_NumeroCupom"));
    EXPECT_TRUE(quadro::PrecisaConfiguracao("Mavro_RetornoImpressoraX"));
    EXPECT_TRUE(quadro::PrecisaConfiguracao("Mavro_Retorno"));
}

// What a load of the host's file leaves, in memory and in the file.
struct Carregado {
    std::string arquivo;
    std::int32_t timeOut = 0;
    std::string path, porta, corte;
    bool corrige = true;
};
Carregado Carga(const suporte::AmbienteTeste& amb) {
    return {amb.LeArquivo(kIni), Configuracao().TimeOutComandos, Configuracao().Path, Portas().slot[1].NomePorta,
            Configuracao().HabilitaCorte, Configuracao().CorrigeRelogioZ};
}

TEST_F(CargaIlegivel, PadroesNaMemoriaNadaGravadoEACargaDepois) {
    amb.EscreveIni(kHospede);
    InicializaBiblioteca();
    ASSERT_TRUE(ConfiguracaoLida());
    const Carregado normal = Carga(amb);
    EXPECT_EQ(normal.timeOut, 5);
    EXPECT_EQ(normal.porta, "\\\\.\\COM5");

    struct Caso {
        const char* nome;
        Chamada chamada;
        Erro erro;
    } casos[] = {
        {"leitura com erro de E/S", Chamada::LeArquivo, Erro::ES},
        {"abertura negada", Chamada::AbreArquivo, Erro::AcessoNegado},
        {"trava de outro processo", Chamada::TravaArquivo, Erro::EmUso},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        amb.EscreveIni(kHospede);
        const std::string antes = amb.LeArquivo(kIni);
        plat::teste::FalhaNaChamada(c.chamada, 1, c.erro, plat::teste::kSempre);
        InicializaBiblioteca();
        EXPECT_FALSE(ConfiguracaoLida());
        // Nothing written: not a default, not a normalised value.
        EXPECT_EQ(amb.LeArquivo(kIni), antes);
        EXPECT_EQ(Configuracao().TimeOutComandos, 10);
        EXPECT_EQ(Configuracao().Path, "C:\\");
        EXPECT_EQ(Portas().slot[1].NomePorta, "\\\\.\\COM1");
        EXPECT_EQ(Configuracao().ModeloImpressora, 0);
        EXPECT_TRUE(Configuracao().CorrigeRelogioZ);
        Estado().Operador = "JOAO";
        Configuracao().Storage = 1;
        {
            // Still unreadable: a call tries once and the settings stay unknown.
            const ArquivoIniDaChamada chamada;
            EXPECT_FALSE(ConfiguracaoDisponivel());
            plat::teste::LimpaFalhas();
            // Once per host call: not again inside the same call.
            plat::teste::ZeraContagens();
            EXPECT_FALSE(ConfiguracaoDisponivel());
            EXPECT_EQ(plat::teste::ContaChamadas(Chamada::AbreArquivo), 0u);
        }
        EXPECT_EQ(amb.LeArquivo(kIni), antes);
        {
            // The next call reads it: the start-up's keys, written back as then.
            const ArquivoIniDaChamada chamada;
            EXPECT_TRUE(ConfiguracaoDisponivel());
        }
        EXPECT_TRUE(ConfiguracaoLida());
        const Carregado depois = Carga(amb);
        EXPECT_EQ(depois.arquivo, normal.arquivo);
        EXPECT_EQ(depois.timeOut, normal.timeOut);
        EXPECT_EQ(depois.path, normal.path);
        EXPECT_EQ(depois.porta, normal.porta);
        EXPECT_EQ(depois.corte, normal.corte);
        EXPECT_FALSE(depois.corrige);
        // What the host set meanwhile stays.
        EXPECT_EQ(Estado().Operador, "JOAO");
        EXPECT_EQ(Configuracao().Storage, 1);
    }
}

// A program holding the file's lock for the whole load, as a second till
// changing it would: the same as an unreadable file.
TEST_F(CargaIlegivel, TravaDeOutroProgramaNaCarga) {
    amb.EscreveIni(kHospede);
    const std::string antes = amb.LeArquivo(kIni);
    const int fd = ::open(amb.Caminho(kIni).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    InicializaBiblioteca();
    EXPECT_FALSE(ConfiguracaoLida());
    ::close(fd);
    EXPECT_EQ(amb.LeArquivo(kIni), antes);
    const ArquivoIniDaChamada chamada;
    EXPECT_TRUE(ConfiguracaoDisponivel());
    EXPECT_EQ(Configuracao().TimeOutComandos, 5);
}

// A missing file is no unreadable one: the defaults, and the file created.
TEST_F(CargaIlegivel, ArquivoAusenteNaoEIlegivel) {
    InicializaBiblioteca();
    EXPECT_TRUE(ConfiguracaoLida());
    EXPECT_TRUE(amb.Existe(kIni));
}

// The port keys read again at a call: an unreadable file changes neither the
// slot nor the file, and the call says so.
TEST_F(CargaIlegivel, ChavesDaPortaRelidas) {
    amb.EscreveIni(kHospede);
    InicializaBiblioteca();
    const std::string antes = amb.LeArquivo(kIni);
    plat::teste::FalhaNaChamada(Chamada::LeArquivo, 1, Erro::ES, plat::teste::kSempre);
    EXPECT_FALSE(LeConfiguracaoPorta(ArquivoIni(kIni)));
    Estado() = EstadoUltimoComando();
    EXPECT_EQ(TestaAberturaPorta(), 0);
    plat::teste::LimpaFalhas();
    EXPECT_EQ(Estado().CodigoErro, -23);
    EXPECT_EQ(Estado().MensagemErro, "Erro na leitura de MAVRO.INI");
    EXPECT_EQ(Portas().slot[1].NomePorta, "\\\\.\\COM5");
    EXPECT_EQ(Configuracao().Path, "C:\\wini\\");
    EXPECT_EQ(amb.LeArquivo(kIni), antes);
}

// Through one object, a key written is read back from its snapshot; an
// object whose file could not be read writes nothing.
TEST_F(CargaIlegivel, ObjetoDoArquivo) {
    amb.EscreveIni("[Sistema]\r\nPorta=COM5\r\n");
    {
        const ArquivoIni ini(kIni);
        EXPECT_EQ(ini.Le("Sistema", "Porta", "x"), "COM5");
        EXPECT_TRUE(ini.Grava("Sistema", "Porta", "\"COM7\""));
        EXPECT_EQ(ini.Le("Sistema", "Porta", "x"), "COM7");
        EXPECT_TRUE(ini.Grava("Opcional", "Cidade", "Recife"));
        EXPECT_EQ(ini.Le("opcional", "cidade", "x"), "Recife");
    }
    const std::string antes = amb.LeArquivo(kIni);
    plat::teste::FalhaNaChamada(Chamada::LeArquivo, 1, Erro::ES, plat::teste::kSempre);
    const ArquivoIni ini(kIni);
    EXPECT_FALSE(ini.Lido());
    plat::teste::LimpaFalhas();
    EXPECT_EQ(ini.Le("Sistema", "Porta", "padrao"), "padrao");
    EXPECT_FALSE(ini.Grava("Sistema", "Porta", "COM1"));
    EXPECT_EQ(amb.LeArquivo(kIni), antes);
}

}  // namespace
}  // namespace mavro
