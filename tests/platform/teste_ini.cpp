// Case table of the INI reader and writer. The same rows describe what the
// Windows profile-string functions do, so they can be held side by side.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/platform.h"
#include "platform/posix/chamadas.h"
#include "platform/ganchos_teste.h"
#include "tests/platform/apoio_plataforma.h"

namespace {

using plat::teste::Chamada;

class PlataformaIni : public ::testing::Test {
protected:
    apoio::GanchosLimpos ganchos;
    apoio::PastaTemporaria tmp;
    std::string ini = tmp / "MAVRO.INI";
};

TEST_F(PlataformaIni, LeituraSegueAsRegrasDoWindows) {
    apoio::Grava(ini,
                 "; comentario\r\n"
                 "solta=fora de secao\r\n"
                 "[Sistema]\r\n"
                 "Porta=COM5\r\n"
                 "  baud  =  9600  \r\n"
                 "Vazia=\r\n"
                 "Aspas=\"  entre aspas  \"\r\n"
                 "Simples='x'\r\n"
                 "Misturadas=\"x'\r\n"
                 "SoUma=\"\r\n"
                 "DuasAspas=\"\"\r\n"
                 "SemIgual\r\n"
                 "Porta=COM9\r\n"
                 ";Comentada=1\r\n"
                 "Tab=\tvalor com = dentro\t\r\n"
                 "Alta=Comunica\xE7\xE3o\r\n"
                 "[ Flags ]\n"
                 "Gerencial=1\n"
                 "[Aberta\r\n"
                 "Chave=ok\r\n"
                 "[Sistema]\r\n"
                 "Segunda=nao\r\n"
                 "[Final]\r\n"
                 "SemQuebra=fim\r"
                 "[SoCR]\r"
                 "Um=1\rDois=2\r\rTres=3");
    struct Caso {
        const char *secao, *chave, *padrao, *esperado;
    } casos[] = {
        {"Sistema", "Porta", "x", "COM5"},           // first matching key wins
        {"SISTEMA", "porta", "x", "COM5"},           // names ignore case
        {" Sistema ", "\tPorta ", "x", "COM5"},      // caller's names are trimmed too
        {"Sistema", "BAUD", "x", "9600"},            // blanks around name and value
        {"Sistema", "Vazia", "padrao", ""},          // present but empty: not the default
        {"Sistema", "Aspas", "x", "  entre aspas  "},
        {"Sistema", "Simples", "x", "x"},
        {"Sistema", "Misturadas", "x", "\"x'"},      // quotes must pair
        {"Sistema", "SoUma", "x", "\""},
        {"Sistema", "DuasAspas", "x", ""},
        {"Sistema", "SemIgual", "padrao", "padrao"}, // a line without "=" is no key
        {"Sistema", ";Comentada", "x", "1"},         // ";" is an ordinary character
        {"Sistema", "Comentada", "padrao", "padrao"},
        {"Sistema", "Tab", "x", "valor com = dentro"},
        {"Sistema", "Alta", "x", "Comunica\xE7\xE3o"},
        {"Sistema", "Segunda", "padrao", "padrao"},  // only the first [Sistema] is searched
        {"Sistema", "solta", "padrao", "padrao"},
        {"Flags", "Gerencial", "x", "1"},            // LF line ends, blanks inside brackets
        {"Flags", "Chave", "x", "ok"},               // "[" without "]" opens no section
        {"Aberta", "Chave", "padrao", "padrao"},
        {"Final", "SemQuebra", "x", "fim"},
        {"SoCR", "Um", "x", "1"},                    // a CR alone ends a line too
        {"SoCR", "Dois", "x", "2"},
        {"SoCR", "Tres", "x", "3"},
        {"Sistema", "Falta", "padrao  ", "padrao"},  // default loses trailing blanks
        {"Sistema", "Falta", "  padrao", "  padrao"},
        {"Nenhuma", "Porta", "d", "d"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(plat::IniLe(ini, c.secao, c.chave, c.padrao), c.esperado) << c.secao << "/" << c.chave;

    EXPECT_EQ(plat::IniLe(tmp / "nao_existe.ini", "Sistema", "Porta", "COM1 "), "COM1");
}

TEST_F(PlataformaIni, ValorLongoCortadoEm2047) {
    apoio::Grava(ini, "[S]\r\nk=" + std::string(3000, 'v') + "\r\nq=\"" + std::string(2047, 'a') + "\"\r\n");
    EXPECT_EQ(plat::IniLe(ini, "S", "k", ""), std::string(2047, 'v'));
    EXPECT_EQ(plat::IniLe(ini, "S", "q", ""), std::string(2047, 'a'));
    EXPECT_EQ(plat::IniLe(ini, "S", "k", std::string(3000, 'p')), std::string(2047, 'v'));
    EXPECT_EQ(plat::IniLe(ini, "S", "falta", std::string(3000, 'p')), std::string(2047, 'p'));
}

TEST_F(PlataformaIni, CaminhoWindowsPassaPeloDosdevices) {
    std::filesystem::create_directories(tmp / "dd");
    std::filesystem::create_directory_symlink(tmp.Caminho(), tmp / "dd/c:");
    apoio::VariavelAmbiente env("MAVRO_DOSDEVICES", (tmp / "dd").c_str());
    ASSERT_TRUE(plat::IniGrava("C:\\MAVRO.INI", "Sistema", "Path", "C:\\PDV\\"));
    EXPECT_EQ(apoio::Le(ini), "[Sistema]\r\nPath=C:\\PDV\\\r\n");
    EXPECT_EQ(plat::IniLe("c:\\mavro_nao.ini", "Sistema", "Path", "d"), "d");
    EXPECT_EQ(plat::IniLe("C:\\MAVRO.INI", "Sistema", "Path", "d"), "C:\\PDV\\");
}

// A write changes one line and leaves the others as they were, blank ones
// too, but every line of the file comes out ending in CR LF.
TEST_F(PlataformaIni, GravacaoEditaSoALinhaDaChave) {
    struct Caso {
        const char* nome;
        const char* inicial;  // nullptr: no file
        const char *secao, *chave, *valor;
        const char* esperado;
    } casos[] = {
        {"arquivo novo", nullptr, "Sistema", "Porta", "COM1", "[Sistema]\r\nPorta=COM1\r\n"},
        {"arquivo vazio", "", "B", "x", "v", "[B]\r\nx=v\r\n"},
        {"troca no lugar com a grafia do arquivo, LF vira CR LF",
         "; c\n[Sistema]\r\n  porta = COM5 \r\n  BAUD=9600 \n[Flags]\r\nX=1", "sistema", "PORTA", "COM7",
         "; c\r\n[Sistema]\r\nporta=COM7\r\n  BAUD=9600 \r\n[Flags]\r\nX=1\r\n"},
        {"troca a ultima linha sem quebra", "[S]\r\nk=1", "S", "K", "2", "[S]\r\nk=2\r\n"},
        {"so a primeira chave igual", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "3", "[S]\r\nk=3\r\nk=2\r\n"},
        {"so a primeira secao igual", "[S]\r\na=1\r\n[T]\r\n[s]\r\nk=2\r\n", "S", "k", "3",
         "[S]\r\na=1\r\nk=3\r\n[T]\r\n[s]\r\nk=2\r\n"},
        {"chave nova depois da ultima linha cheia", "[A]\r\nk=1\r\n\r\n  \r\n[B]\r\nz=2\r\n", "A", "n", "2",
         "[A]\r\nk=1\r\nn=2\r\n\r\n  \r\n[B]\r\nz=2\r\n"},
        {"chave nova em secao sem chaves", "[A]\r\n\r\n[B]\r\n", "A", "n", "2", "[A]\r\nn=2\r\n\r\n[B]\r\n"},
        {"chave nova no fim sem quebra", "[A]\r\nk=1", "A", "n", "2", "[A]\r\nk=1\r\nn=2\r\n"},
        {"linha sem igual conta como cheia", "[A]\r\nk=1\r\nsolta\r\n", "A", "n", "2",
         "[A]\r\nk=1\r\nsolta\r\nn=2\r\n"},
        {"secao nova, arquivo sem quebra final", "[A]\r\nk=1", "B", "x", "v", "[A]\r\nk=1\r\n[B]\r\nx=v\r\n"},
        {"secao nova, arquivo com LF", "[A]\n\nk=1\n", "B", "x", "v", "[A]\r\n\r\nk=1\r\n[B]\r\nx=v\r\n"},
        {"nomes aparados", "[A]\r\n", " B ", " x\t", "v", "[A]\r\n[B]\r\nx=v\r\n"},
        {"valor aparado, o meio como veio", "[S]\r\n", "S", "k", " \t a\xE7  \"q\"\t ", "[S]\r\nk=a\xE7  \"q\"\r\n"},
        {"valor so de brancos", "[S]\r\nk=1\r\n", "S", "k", " \t ", "[S]\r\nk=\r\n"},
        {"valor vazio", "[S]\r\nk=1\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::filesystem::remove(ini);
        if (c.inicial) apoio::Grava(ini, c.inicial);
        ASSERT_TRUE(plat::IniGrava(ini, c.secao, c.chave, c.valor));
        EXPECT_EQ(apoio::Le(ini), c.esperado);
        EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "MAVRO.INI|");
    }
    // What was written reads back as the reader's rules say.
    EXPECT_EQ(plat::IniLe(ini, "S", "k", "padrao"), "");
}

TEST_F(PlataformaIni, GravacaoSemPastaFalha) {
    EXPECT_FALSE(plat::IniGrava(tmp / "falta/MAVRO.INI", "S", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "falta"));
}

TEST_F(PlataformaIni, ArquivoPorLinkTrocaODestino) {
    apoio::Grava(tmp / "real.ini", "[S]\r\nk=1\r\n");
    std::filesystem::create_symlink(tmp / "real.ini", ini);
    ASSERT_TRUE(plat::IniGrava(ini, "S", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(ini));
    EXPECT_EQ(apoio::Le(tmp / "real.ini"), "[S]\r\nk=2\r\n");
}

TEST_F(PlataformaIni, FalhaNaGravacaoDeixaOArquivoAntigoInteiro) {
    const std::string antigo = "[Sistema]\r\nPorta=COM5\r\nBAUD=9600\r\n";
    struct Caso {
        const char* nome;
        Chamada chamada;
        int n;
    } casos[] = {
        {"leitura do antigo", Chamada::AbreArquivo, 1},
        {"abertura do temporario", Chamada::AbreArquivo, 2},
        {"escrita", Chamada::EscreveArquivo, 1},
        {"troca de nome", Chamada::Renomeia, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::Grava(ini, antigo);
        plat::teste::FalhaNaChamada(c.chamada, c.n);
        EXPECT_FALSE(plat::IniGrava(ini, "Sistema", "Porta", "COM7"));
        plat::teste::LimpaFalhas();
        EXPECT_EQ(apoio::Le(ini), antigo);
        EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "MAVRO.INI|");
    }
    // A missing file that cannot be created stays missing.
    std::filesystem::remove(ini);
    plat::teste::FalhaNaChamada(Chamada::Renomeia, 1);
    EXPECT_FALSE(plat::IniGrava(ini, "Sistema", "Porta", "COM7"));
    plat::teste::LimpaFalhas();
    EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "");
    // The fault is spent after one call: the next write goes through.
    plat::teste::FalhaNaChamada(Chamada::EscreveArquivo, 1);
    EXPECT_FALSE(plat::IniGrava(ini, "S", "k", "1"));
    EXPECT_TRUE(plat::IniGrava(ini, "S", "k", "1"));
    EXPECT_EQ(apoio::Le(ini), "[S]\r\nk=1\r\n");
}

// Several keys as one change, as the load writes its keys back: the file
// holds all of them, as written one by one, or on any failure none.
TEST_F(PlataformaIni, VariasChavesNumaMudancaSo) {
    const std::string antigo = "; caixa\r\n[Sistema]\r\nPorta=COM05\r\nTimeOutComandos=3\r\n\r\n[Flags]\r\nNumPkt=7\r\n";
    const std::vector<plat::ValorIniGravado> valores = {
        {"Sistema", "Porta", "COM5"}, {"Sistema", "TimeOutComandos", "5"}, {"Sistema", "SANGRIA", " 1 "}, {"ECF", "UF", "SP"}};
    apoio::Grava(ini, antigo);
    for (const plat::ValorIniGravado& v : valores) ASSERT_TRUE(plat::IniGrava(ini, v.secao, v.chave, v.valor));
    const std::string umaAUma = apoio::Le(ini);

    for (Chamada c : {Chamada::AbreArquivo, Chamada::LeArquivo, Chamada::EscreveArquivo, Chamada::DescarregaArquivo,
                      Chamada::Renomeia}) {
        SCOPED_TRACE(static_cast<int>(c));
        apoio::Grava(ini, antigo);
        plat::teste::FalhaNaChamada(c, 1);
        EXPECT_FALSE(plat::IniGravaVarias(ini, valores));
        plat::teste::LimpaFalhas();
        EXPECT_EQ(apoio::Le(ini), antigo);
        EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "MAVRO.INI|");
    }
    apoio::Grava(ini, antigo);
    plat::teste::ZeraContagens();
    EXPECT_TRUE(plat::IniGravaVarias(ini, valores));
    EXPECT_EQ(plat::teste::ContaChamadas(Chamada::Renomeia), 1u);
    EXPECT_EQ(apoio::Le(ini), umaAUma);
    // Nothing to change: the file is not written.
    plat::teste::ZeraContagens();
    EXPECT_TRUE(plat::IniGravaVarias(ini, valores));
    EXPECT_EQ(plat::teste::ContaChamadas(Chamada::Renomeia), 0u);
}

TEST_F(PlataformaIni, MesmoValorNaoReescreveOArquivo) {
    apoio::Grava(ini, "[S]\nk = 1\n");
    plat::teste::FalhaNaChamada(Chamada::Renomeia, 1);
    EXPECT_TRUE(plat::IniGrava(ini, "s", "K", "1"));  // nothing to change: no rename spent
    EXPECT_TRUE(plat::IniGrava(ini, "S", "k", " 1\t"));  // the same once trimmed
    EXPECT_EQ(apoio::Le(ini), "[S]\nk = 1\n");
    EXPECT_FALSE(plat::IniGrava(ini, "S", "k", "2"));  // the armed fault is still there
    EXPECT_EQ(apoio::Le(ini), "[S]\nk = 1\n");
}

}  // namespace

namespace {

ssize_t LeFalhando(int, void*, std::size_t) {
    errno = EIO;
    return -1;
}

// One read and one write of a key through IniAtualiza: the value it read,
// and whether the write went through.
struct Atualizacao {
    std::string lido;
    int chamadas = 0;
    plat::ResultadoAtualizacaoIni resultado = plat::ResultadoAtualizacaoIni::NaoGravado;
    bool ok = false;
};
Atualizacao Atualiza(const std::string& ini, const char* secao, const char* chave, const char* padrao,
                     const std::string& novo) {
    Atualizacao a;
    a.resultado = plat::IniAtualiza(ini, secao, chave, padrao, [&](const std::string* lido) {
        a.lido = lido ? *lido : "<ilegivel>";
        ++a.chamadas;
        return novo;
    });
    a.ok = a.resultado == plat::ResultadoAtualizacaoIni::Gravado;
    return a;
}

// Only the key's value changes, byte for byte: line ends, blanks, letter case
// and the other keys stay as the file had them.
TEST_F(PlataformaIni, AtualizacaoMudaSoOValorDaChave) {
    struct Caso {
        const char* nome;
        const char* inicial;  // nullptr: no file
        const char* novo;
        const char* lido;
        const char* esperado;
    } casos[] = {
        {"no lugar, LF e o resto intactos", "; c\n[Sistema]\nPorta=COM5\n[flags]\n numpkt = 41 \nX=1", "42", "41",
         "; c\n[Sistema]\nPorta=COM5\n[flags]\n numpkt = 42 \nX=1"},
        {"mais longo", "[Flags]\r\nNumPkt=9\r\nX=1\r\n", "10", "9", "[Flags]\r\nNumPkt=10\r\nX=1\r\n"},
        {"mais curto, ultima linha sem quebra", "[Flags]\r\nNumPkt=255", "1", "255", "[Flags]\r\nNumPkt=1"},
        {"entre aspas", "[Flags]\r\nNumPkt=\"7\"\r\n", "8", "7", "[Flags]\r\nNumPkt=8\r\n"},
        {"vazio", "[Flags]\r\nNumPkt=   \r\n", "2", "", "[Flags]\r\nNumPkt=2\r\n"},
        {"so a primeira chave e a primeira secao", "[Flags]\r\nNumPkt=3\r\nNumPkt=9\r\n[FLAGS]\r\nNumPkt=5\r\n",
         "4", "3", "[Flags]\r\nNumPkt=4\r\nNumPkt=9\r\n[FLAGS]\r\nNumPkt=5\r\n"},
        {"chave nova depois da ultima linha cheia", "[Flags]\nX=1\n\n[B]\n", "2", "1",
         "[Flags]\nX=1\nNumPkt=2\r\n\n[B]\n"},
        {"chave nova, secao no fim sem quebra", "[Flags]\r\nX=1", "2", "1", "[Flags]\r\nX=1\r\nNumPkt=2\r\n"},
        {"secao nova", "[Sistema]\nPorta=COM5", "2", "1", "[Sistema]\nPorta=COM5\r\n[Flags]\r\nNumPkt=2\r\n"},
        {"arquivo vazio", "", "2", "1", "[Flags]\r\nNumPkt=2\r\n"},
        {"arquivo novo", nullptr, "2", "1", "[Flags]\r\nNumPkt=2\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::filesystem::remove(ini);
        if (c.inicial) apoio::Grava(ini, c.inicial);
        const Atualizacao a = Atualiza(ini, "Flags", "NumPkt", "1  ", c.novo);
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(a.chamadas, 1);
        EXPECT_EQ(a.lido, c.lido);
        EXPECT_EQ(apoio::Le(ini), c.esperado);
        EXPECT_EQ(plat::IniLe(ini, "Flags", "NumPkt", "x"), c.novo);
        EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "MAVRO.INI|");
    }
}

// A value of the same length is written where it stands, in the file's own
// inode, with nothing to rename; another length replaces the file whole.
TEST_F(PlataformaIni, AtualizacaoNoLugarOuPorSubstituicao) {
    const auto inode = [&] {
        struct stat st {};
        ::stat(ini.c_str(), &st);
        return st.st_ino;
    };
    apoio::Grava(ini, "[Flags]\r\nNumPkt=41\r\n");
    const auto antes = inode();
    plat::teste::FalhaNaChamada(Chamada::Renomeia, 1);
    EXPECT_TRUE(Atualiza(ini, "Flags", "NumPkt", "1", "42").ok);
    EXPECT_EQ(inode(), antes);
    EXPECT_EQ(apoio::Le(ini), "[Flags]\r\nNumPkt=42\r\n");
    // The armed rename is still there for a value of another length.
    EXPECT_FALSE(Atualiza(ini, "Flags", "NumPkt", "1", "100").ok);
    EXPECT_EQ(apoio::Le(ini), "[Flags]\r\nNumPkt=42\r\n");
    EXPECT_TRUE(Atualiza(ini, "Flags", "NumPkt", "1", "100").ok);
    EXPECT_EQ(apoio::Le(ini), "[Flags]\r\nNumPkt=100\r\n");
    // The same value: nothing is written at all.
    plat::teste::FalhaNaChamada(Chamada::EscreveArquivo, 1);
    EXPECT_TRUE(Atualiza(ini, "Flags", "NumPkt", "1", "100").ok);
}

// The new value is asked for whatever happens, from what could be read, and
// no failure leaves the file shorter or changed.
TEST_F(PlataformaIni, AtualizacaoQueFalhaDeixaOArquivoComoEstava) {
    const std::string antigo = "[Sistema]\r\nPorta=COM5\r\n[Flags]\r\nNumPkt=41\r\n";
    struct Caso {
        const char* nome;
        Chamada chamada;
        const char* novo;
    } casos[] = {
        {"abertura para escrever", Chamada::AbreArquivo, "42"},
        {"escrita no lugar", Chamada::EscreveArquivo, "42"},
        {"escrita do temporario", Chamada::EscreveArquivo, "100"},
        {"troca de nome", Chamada::Renomeia, "100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::Grava(ini, antigo);
        plat::teste::FalhaNaChamada(c.chamada, 1);
        const Atualizacao a = Atualiza(ini, "Flags", "NumPkt", "1", c.novo);
        plat::teste::LimpaFalhas();
        EXPECT_EQ(a.resultado, plat::ResultadoAtualizacaoIni::NaoGravado);
        EXPECT_EQ(a.chamadas, 1);
        EXPECT_EQ(a.lido, "41");
        EXPECT_EQ(apoio::Le(ini), antigo);
        EXPECT_EQ(apoio::Conteudo(tmp.Caminho()), "MAVRO.INI|");
    }
    // A file that cannot be read: no value to give, and nothing written.
    apoio::Grava(ini, antigo);
    plat::posix::Sis().leArquivo.store(&LeFalhando);
    const Atualizacao ilegivel = Atualiza(ini, "Flags", "NumPkt", "1", "42");
    plat::teste::LimpaFalhas();
    EXPECT_EQ(ilegivel.resultado, plat::ResultadoAtualizacaoIni::Ilegivel);
    EXPECT_EQ(ilegivel.chamadas, 1);
    EXPECT_EQ(ilegivel.lido, "<ilegivel>");
    EXPECT_EQ(apoio::Le(ini), antigo);
    // A folder that is not there: the default, and nothing created.
    const Atualizacao a = Atualiza(tmp / "falta/MAVRO.INI", "Flags", "NumPkt", "1", "2");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.chamadas, 1);
    EXPECT_EQ(a.lido, "1");
    EXPECT_FALSE(std::filesystem::exists(tmp / "falta"));
}

}  // namespace
