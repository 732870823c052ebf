// The real 32-bit DLL under Wine: its export table, its load in a bare
// folder, the port test on a simulated device, and the INI layer side by
// side with our own reader and writer.
#include <algorithm>
#include <memory>
#include <filesystem>
#include <set>
#include <sstream>

#include <optional>

#include "tests/common/ini_primeira_carga.h"
#include "tests/simulators/dispositivo_serial.h"
#include "tests/support/ambiente.h"
#include "tests/wine/ensaio_wine.h"

namespace fs = std::filesystem;

namespace ensaio {
namespace {

// Builds a folder name from the prefix, a hash of the running test's name and the process id
// (/proc/self links to it), so test processes running side by side do not share a folder. It must
// be called from inside a test, because current_test_info() is null elsewhere. Two calls with the
// same prefix in one test give the same folder, and the second call empties it, so each use needs
// its own prefix.
fs::path PastaNova(const std::string& nome) {
    fs::path p = fs::temp_directory_path() /
                 (nome + std::to_string(std::hash<std::string>{}(
                             ::testing::UnitTest::GetInstance()->current_test_info()->name())) +
                  "_" + fs::read_symlink("/proc/self").string());
    // A process id can come round again, so whatever an earlier run left under this name goes
    // first.
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Export names the DLL must carry: the first token of each line after
// EXPORTS in the generated MAVRO.def ("name" or "name@N").
std::vector<std::string> NomesDoDef(const std::string& def) {
    std::vector<std::string> r;
    std::string dados;
    // An unreadable file gives an empty list, the same as a file with no EXPORTS line; the caller
    // has to refuse an empty result.
    if (!LeTudo(def, dados)) return r;
    bool dentro = false;
    for (const std::string& l : Linhas(dados)) {
        std::istringstream s(l);
        std::string t;
        // The extraction fails on a blank line, so t[0] is only read when there is a token. A
        // leading ';' marks a comment in a .def file.
        if (!(s >> t) || t[0] == ';') continue;
        if (t == "EXPORTS") {
            dentro = true;
            continue;
        }
        if (!dentro) continue;
        // Without an '@', find gives npos and substr keeps the whole token; "Nome@8" becomes
        // "Nome". Anything after the first blank, such as a separate ordinal, was never read into
        // t.
        r.push_back(t.substr(0, t.find('@')));
    }
    return r;
}

// Names of the export table as objdump -p prints it.
std::vector<std::string> NomesExportados(const std::string& despejo) {
    std::vector<std::string> r;
    bool dentro = false;
    for (const std::string& l : Linhas(despejo)) {
        // The heading has brackets of its own, so it is skipped here before the row test below
        // could take it for an entry.
        if (l.find("[Ordinal/Name Pointer] Table") != std::string::npos) {
            dentro = true;
            continue;
        }
        if (!dentro) continue;
        std::size_t fecha = l.find(']');
        // Rows carry their index in brackets, so the first line without a pair ends the table and
        // the rest of the dump is not read. A row like "[   3] Nome" yields "Nome", the first
        // token after the first ']'.
        if (l.find('[') == std::string::npos || fecha == std::string::npos) break;
        std::istringstream s(l.substr(fecha + 1));
        std::string nome;
        if (s >> nome) r.push_back(nome);
    }
    return r;
}

// ---------------------------------------------------------------- INI side by side

TEST(IniLadoALado, ProfileDoWineENossoLeitorDaoOMesmoRelatorio) {
    // Runs the same case table twice, once as a Windows program under Wine and once as a native
    // program, each in its own empty folder, and compares the two reports line by line.
    const std::string exe = PastaWin32() + "/ini_casos.exe";
    ASSERT_TRUE(fs::exists(exe)) << "falta " << exe << ": compile a arvore Win32 (ninja -C "
                                 << PastaWin32() << ")";
    // The prefix has to exist before CaminhoWindows below, which looks the folder up in the
    // prefix's drive links.
    GarantePrefixo();
    const fs::path pastaWine = PastaNova("mavro_ini_wine_");
    const fs::path pastaNativa = PastaNova("mavro_ini_nativo_");
    const std::string windows = CaminhoWindows(pastaWine.string());
    ASSERT_FALSE(windows.empty()) << "nenhuma unidade do prefixo mapeia " << pastaWine;

    Resultado w = ExecutaNoWine({exe, windows}, pastaWine.string());
    ASSERT_EQ(w.codigo, 0) << w.erros;
    Resultado n = Executa({MAVRO_INI_CASOS_NATIVO, pastaNativa.string()}, pastaNativa.string());
    ASSERT_EQ(n.codigo, 0) << n.erros;

    const std::vector<std::string> a = Linhas(w.saida), b = Linhas(n.saida);
    // Two empty or cut-off reports would compare equal, so a minimum length is required before the
    // comparison means anything.
    ASSERT_GT(a.size(), 20u) << "relatorio do Wine curto demais:\n" << w.saida;
    std::ostringstream dif;
    int diferencas = 0;
    std::string caso;
    // Goes to the end of the longer report. With 30 lines against 28, the last two are compared
    // with "<sem linha>" and count as differences.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string la = i < a.size() ? a[i] : "<sem linha>";
        const std::string lb = i < b.size() ? b[i] : "<sem linha>";
        // Lines starting with '[' head a case. The heading is remembered before equal lines are
        // skipped, so a later difference can name the case it belongs to, going by the Wine
        // report.
        if (!la.empty() && la[0] == '[') caso = la;
        if (la == lb) continue;
        // Only the first 25 differences are written out, since one missing line shifts all that
        // follow; the count itself goes on.
        if (++diferencas <= 25)
            dif << "linha " << i + 1 << " (" << caso << ")\n  wine:   " << la << "\n  nativo: " << lb
                << "\n";
    }
    EXPECT_EQ(diferencas, 0) << dif.str() << "arquivos mantidos em " << pastaWine << " e "
                             << pastaNativa;
    // The folders go only when the reports agree. After a difference, or an ASSERT that ended the
    // test earlier, the files stay for inspection.
    if (diferencas == 0) {
        fs::remove_all(pastaWine);
        fs::remove_all(pastaNativa);
    }
}

// ---------------------------------------------------------------- the PE file

TEST(TabelaExportacoes, DllDe32BitsExportaOsNomesDaTabelaSemDecoracao) {
    const std::string dll = PastaWin32() + "/MAVRO.DLL", def = PastaWin32() + "/MAVRO.def";
    const std::string objdump = MAVRO_OBJDUMP;
    ASSERT_TRUE(fs::exists(dll)) << "falta " << dll;
    ASSERT_TRUE(fs::exists(def)) << "falta " << def;
    // CMake leaves a value ending in NOTFOUND when it cannot find a program, so this stops with a
    // clear message instead of trying to run that text.
    ASSERT_TRUE(objdump.find("NOTFOUND") == std::string::npos && !objdump.empty())
        << "i686-w64-mingw32-objdump nao encontrado na configuracao";

    Resultado f = Executa({objdump, "-f", dll}, PastaWin32());
    ASSERT_EQ(f.codigo, 0) << f.erros;
    // objdump gives this format name to 32-bit x86 PE images; a 64-bit build would show
    // pei-x86-64.
    EXPECT_NE(f.saida.find("file format pei-i386"), std::string::npos) << f.saida;

    Resultado p = Executa({objdump, "-p", dll}, PastaWin32());
    ASSERT_EQ(p.codigo, 0) << p.erros;
    std::vector<std::string> exportados = NomesExportados(p.saida);
    std::vector<std::string> esperados = NomesDoDef(def);
    // If both lists came out empty they would compare equal below, so the expected one must hold
    // something.
    ASSERT_FALSE(esperados.empty()) << "nenhum nome depois de EXPORTS em " << def;
    // The expected names have lost their "@N", so a decorated export would fail the comparison
    // below too; this loop points at the culprit by name.
    for (const std::string& nome : exportados)
        EXPECT_EQ(nome.find('@'), std::string::npos) << "nome decorado: " << nome;
    // Sorting both sides takes the order out of the comparison, while missing, extra and repeated
    // names still show.
    std::sort(exportados.begin(), exportados.end());
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(exportados, esperados);
}

// Names a PE file imports from MAVRO.DLL, as objdump -p prints them.
std::vector<std::string> ImportadosDaMavro(const std::string& despejo) {
    std::vector<std::string> r;
    bool dentro = false;
    for (const std::string& l : Linhas(despejo)) {
        if (l.find("DLL Name:") != std::string::npos) {
            // Every "DLL Name:" line decides afresh, so the rows of another DLL are not collected
            // even when its block follows directly.
            dentro = l.find("DLL Name: MAVRO.DLL") != std::string::npos;
            continue;
        }
        std::istringstream s(l);
        std::string vma, dica, nome;
        // An import row has at least three tokens: address, hint and name. A blank line gives
        // none, which closes the block until the next "DLL Name:" line.
        if (!dentro || !(s >> vma >> dica >> nome)) {
            dentro = false;  // the DLL's list ends at its first blank line
            continue;
        }
        // The column heading also has three tokens and passes the test above; its first token,
        // "vma:", gives it away.
        if (vma != "vma:") r.push_back(nome);
    }
    return r;
}

// What the README gives as the least Windows: MAVRO.DLL needs only the
// system's own DLLs, and none of the calls Windows 8 and later added, so
// Windows 7 (TryAcquireSRWLockExclusive) runs it.
TEST(TabelaExportacoes, DllSoPedeOSistemaDesdeOWindows7) {
    // Walks the import rows as ImportadosDaMavro does, but for every DLL in the dump, gathering
    // DLL names and function names in two sets.
    Resultado p = Executa({MAVRO_OBJDUMP, "-p", PastaWin32() + "/MAVRO.DLL"}, PastaWin32());
    ASSERT_EQ(p.codigo, 0) << p.erros;
    std::set<std::string> dlls, chamadas;
    bool dentro = false;
    for (const std::string& l : Linhas(p.saida)) {
        const std::size_t i = l.find("DLL Name: ");
        if (i != std::string::npos) {
            // 10 is the length of "DLL Name: ", so what is kept is the bare file name.
            dlls.insert(l.substr(i + 10));
            dentro = true;
            continue;
        }
        std::istringstream s(l);
        std::string vma, dica, nome;
        if (!dentro || !(s >> vma >> dica >> nome)) {
            dentro = false;
            continue;
        }
        if (vma != "vma:") chamadas.insert(nome);
    }
    // The whole set has to match, letter case included. A new dependency, for instance a compiler
    // runtime DLL left out of the static link, fails here.
    EXPECT_EQ(dlls, (std::set<std::string>{"KERNEL32.dll", "USER32.dll", "msvcrt.dll"}));
    // Besides fixing the minimum Windows, this proves that function names were collected; with an
    // empty set all the zero counts below would pass.
    EXPECT_EQ(chamadas.count("TryAcquireSRWLockExclusive"), 1u);
    // Only these names are looked for. A call to some other newer function has to be added to the
    // list to be caught.
    for (const char* nova : {"GetSystemTimePreciseAsFileTime", "WaitOnAddress", "WakeByAddressSingle",
                             "WakeByAddressAll", "CreateFile2", "GetCurrentThreadStackLimits", "SetThreadDescription",
                             "InitializeSynchronizationBarrier", "PrefetchVirtualMemory", "CreateFileMappingFromApp"})
        EXPECT_EQ(chamadas.count(nova), 0u) << nova << " needs a Windows later than 7";
}

// The sample host as mingw links it against libMAVRO.dll.a and as an
// MSVC-style linker links it against MAVRO.lib: both bind the header's
// __stdcall declarations to the plain names the DLL exports.
TEST(TabelaExportacoes, BibliotecasDeImportacaoLevamAosNomesSemDecoracao) {
    const std::string objdump = MAVRO_OBJDUMP;
    for (const char* exe : {"venda.exe", "venda_msvc.exe"}) {
        SCOPED_TRACE(exe);
        const std::string caminho = PastaWin32() + "/" + exe;
        ASSERT_TRUE(fs::exists(caminho)) << "falta " << caminho;
        Resultado p = Executa({objdump, "-p", caminho}, PastaWin32());
        ASSERT_EQ(p.codigo, 0) << p.erros;
        std::vector<std::string> nomes = ImportadosDaMavro(p.saida);
        std::sort(nomes.begin(), nomes.end());
        // The expected list is written in sorted order to match the sort above. A name bound as
        // "_Mavro_SubTotal@4" or the like would not be equal to its plain form.
        EXPECT_EQ(nomes, (std::vector<std::string>{
                             "Mavro_AbreCupom", "Mavro_AcrescimoDescontoItemMFD", "Mavro_EfetuaFormaPagamento",
                             "Mavro_ProgramaOperador", "Mavro_RetornoImpressora", "Mavro_SubTotal",
                             "Mavro_TerminaFechamentoCupom", "Mavro_VendeItem"}));
    }
}

// The DLL that ships: its version resource says 1.0.0.2 (the log banner's
// version) and it carries no debug sections.
TEST(TabelaExportacoes, DllDeReleaseComRecursoDeVersao) {
    std::string dll;
    ASSERT_TRUE(LeTudo(PastaWin32() + "/MAVRO.DLL", dll));
    // VS_FIXEDFILEINFO: signature, structure version, then the file version
    // as two 32-bit halves (major.minor, build.revision).
    const std::string assinatura("\xBD\x04\xEF\xFE", 4);
    const std::size_t i = dll.find(assinatura);
    ASSERT_NE(i, std::string::npos) << "no version resource";
    // The last read below is the word at i + 12, which ends at byte i + 15, so 16 bytes from the
    // signature are enough.
    ASSERT_LE(i + 16, dll.size());
    // Puts a little-endian 32-bit value together byte by byte. The cast to unsigned char keeps
    // bytes from 0x80 up from spreading their sign over the higher bits.
    auto palavra = [&](std::size_t j) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(dll[j])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(dll[j + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(dll[j + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(dll[j + 3])) << 24;
    };
    EXPECT_EQ(palavra(i + 8), 0x00010000u);   // 1.0
    EXPECT_EQ(palavra(i + 12), 0x00000002u);  // 0.2
    std::string versaoUtf16;
    // Version resource strings are UTF-16LE, so each ASCII character is followed by a zero byte
    // and the seven characters become 14 bytes. The braces build a two-character string;
    // parentheses would select the count-and-character constructor.
    for (char c : std::string("1.0.0.2")) versaoUtf16 += std::string{c, '\0'};
    EXPECT_NE(dll.find(versaoUtf16), std::string::npos) << "FileVersion text";

    Resultado h = Executa({MAVRO_OBJDUMP, "-h", PastaWin32() + "/MAVRO.DLL"}, PastaWin32());
    ASSERT_EQ(h.codigo, 0) << h.erros;
#ifdef MAVRO_RELEASE
    EXPECT_EQ(h.saida.find(".debug_"), std::string::npos) << h.saida;
#endif
}

// Two builds of one commit give the same MAVRO.DLL, so the hash a
// point-of-sale registration records holds: no link time in the file
// header, the export table or the resources, the checksum the one the
// bytes give, and no path of the build machine inside.
TEST(TabelaExportacoes, DllReproduzivelSemDataDeLigacao) {
    std::string dll;
    ASSERT_TRUE(LeTudo(PastaWin32() + "/MAVRO.DLL", dll));
    auto palavra = [&](std::size_t j) -> std::uint32_t {
        // An offset past the end reads as all ones, so a wrong header field fails the expectations
        // of zero instead of reading outside the string.
        if (j + 4 > dll.size()) return 0xFFFFFFFFu;
        return static_cast<std::uint32_t>(static_cast<unsigned char>(dll[j])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(dll[j + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(dll[j + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(dll[j + 3])) << 24;
    };
    // The word at 0x3C of the DOS header holds the file offset of the PE signature. The length
    // given to the string below keeps its two zero bytes in the comparison.
    const std::size_t pe = palavra(0x3C);
    ASSERT_EQ(dll.compare(pe, 4, std::string("PE\0\0", 4)), 0);
    // The file header follows the 4-byte signature and is 20 bytes long; the optional header comes
    // right after it.
    const std::size_t coff = pe + 4, opcional = coff + 20;
    EXPECT_EQ(palavra(coff + 4), 0u) << "TimeDateStamp of the file header";
    // The optional header's size is a 16-bit field at offset 16 of the file header, hence the
    // mask. The section table starts where the optional header ends.
    const std::size_t secoes = opcional + (palavra(coff + 16) & 0xFFFF);
    // The read at offset 2 also takes in the low half of the time stamp, which the mask drops.
    const std::size_t nSecoes = palavra(coff + 2) & 0xFFFF;
    // A directory's file offset from its virtual address, through the sections.
    auto posicao = [&](std::uint32_t rva) -> std::size_t {
        for (std::size_t i = 0; i < nSecoes; ++i) {
            // Section headers are 40 bytes each, with the virtual size at 8, the virtual address
            // at 12 and the file offset at 20. For a section at address 0x5000 stored at 0x3000,
            // address 0x5010 gives 0x3010.
            const std::size_t h = secoes + 40 * i;
            const std::uint32_t va = palavra(h + 12), tamanho = palavra(h + 8), bruto = palavra(h + 20);
            if (rva >= va && rva < va + tamanho) return bruto + (rva - va);
        }
        return std::string::npos;
    };
    // The data directories start 96 bytes into a PE32 optional header; the 64-bit format has them
    // at 112.
    const std::size_t diretorios = opcional + 96;  // PE32
    for (const auto& [n, nome] : {std::pair<int, const char*>{0, "export table"}, {2, "resources"}}) {
        // Each directory entry is 8 bytes, address then size, so number 2 sits 16 bytes in. Only
        // the address is needed here.
        const std::size_t p = posicao(palavra(diretorios + 8 * n));
        ASSERT_NE(p, std::string::npos) << nome;
        // The export and the resource directory both begin with a 4-byte flags field followed by
        // the time stamp, so one offset serves for both.
        EXPECT_EQ(palavra(p + 4), 0u) << "TimeDateStamp of the " << nome;
    }
    // The checksum of the optional header: 16-bit sums of the file, that
    // field left out, folded, plus the length.
    const std::size_t campo = opcional + 64;
    std::uint64_t soma = 0;
    for (std::size_t i = 0; i + 1 < dll.size() + 1; i += 2) {
        // The 4-byte field covers two of the 16-bit words, and both are left out because the
        // checksum is computed without itself.
        if (i == campo || i == campo + 2) continue;
        std::uint32_t v = static_cast<unsigned char>(dll[i]);
        // In a file of odd length the last byte has no partner and is added as the low half of its
        // word.
        if (i + 1 < dll.size()) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(dll[i + 1])) << 8;
        soma += v;
        // Folds the carry back in after every word: 0xFFFF + 0x0002 = 0x10001 becomes 0x0002.
        soma = (soma & 0xFFFF) + (soma >> 16);
    }
    soma = (soma & 0xFFFF) + (soma >> 16);
    EXPECT_EQ(palavra(campo), static_cast<std::uint32_t>(soma + dll.size())) << "checksum";
    // Looks for the source folder and the build folder as plain text, which is how assertion
    // messages and debug data would carry them.
    for (const std::string& pasta : {std::string(MAVRO_FONTES), PastaWin32()})
        EXPECT_EQ(dll.find(pasta), std::string::npos) << "the DLL names " << pasta;
}

// ---------------------------------------------------------------- the DLL at work

using CargaDaDll = EnsaioWine;

TEST_F(CargaDaDll, PastaSemIniDaStatusLimpoECriaOMavroIni) {
    // The file's absence has to hold first, or finding it after the run would not show that the
    // DLL made it.
    ASSERT_FALSE(fs::exists(Arquivo("MAVRO.INI")));
    auto linhas = ExecutaScript({"call Mavro_RetornoImpressora &i &b"});
    ASSERT_EQ(ultimo_.codigo, 0) << ultimo_.saida << ultimo_.erros;
    auto chamadas = Chamadas(linhas);
    ASSERT_EQ(chamadas.size(), 1u) << ultimo_.saida;
    const LinhaHospede& c = chamadas[0];
    EXPECT_EQ(c.nome, "Mavro_RetornoImpressora");
    EXPECT_EQ(c.resultado, 1);
    EXPECT_EQ(c.inteiros, std::vector<std::int32_t>{0});
    EXPECT_EQ(c.buffers, std::vector<std::string>{""});
    EXPECT_TRUE(c.espOk) << c.texto;

    // The start-up writes its keys back, so the first load leaves the file
    // in the host program's folder.
    std::string ini;
    ASSERT_TRUE(LeTudo(Arquivo("MAVRO.INI"), ini));
    // Compares the whole content, so key order, blanks and line ends count too.
    EXPECT_EQ(ini, ini_primeira_carga::kConteudo);
    EXPECT_FALSE(fs::exists(Arquivo("LOG.DAT"))) << "loading logs nothing";
}

TEST_F(CargaDaDll, ChamadasComTextoPonteiroNuloESemArgumentosMantemAPilha) {
    // The arguments cover a byte above 0x7F with escaped quotes, null pointers for text and for
    // outputs, and a buffer that is not empty beforehand. ExecutaChamadas itself checks the exit
    // code, the stack and the guard bytes for every call.
    auto chamadas = ExecutaChamadas({
        "call Mavro_ProgramaOperador \"Jos\\xE9 \\\"Z\\\"\"",
        "call Mavro_ProgramaOperador NULL",
        "call Mavro_RetornoImpressora NULL NULL",
        "call Mavro_RetornoImpressora &i &b=lixo_anterior",
        "unload",
        "load",
        "call Mavro_RetornoImpressora &i &b",
    });
    // Seven script lines give five results, because "unload" and "load" are not call lines.
    ASSERT_EQ(chamadas.size(), 5u) << ultimo_.saida;
    for (const LinhaHospede& c : chamadas) EXPECT_EQ(c.resultado, 1) << c.texto;
    // Index 3 is the call whose buffer began as "lixo_anterior"; an empty result shows that the
    // DLL overwrote the old text.
    EXPECT_EQ(chamadas[3].buffers, std::vector<std::string>{""});
}

TEST_F(CargaDaDll, NomeQueADllNaoExportaFalhaComMotivo) {
    // Uses ExecutaScript rather than ExecutaChamadas, which would fail the test on the very exit
    // code expected here.
    auto linhas = ExecutaScript({"call Mavro_NaoExiste 1 2"});
    EXPECT_NE(ultimo_.codigo, 0);
    ASSERT_FALSE(linhas.empty());
    EXPECT_NE(linhas[0].texto.find("GetProcAddress"), std::string::npos) << linhas[0].texto;
}

// ---------------------------------------------------------------- the port test

using PortaSerialNoWine = EnsaioWine;

TEST_F(PortaSerialNoWine, IniciaPortaAbreOSimuladorRegistraNoLogEFecha) {
    sim::DispositivoSerial dispositivo;
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);
    const std::string com = "COM" + std::to_string(n);
    // ChecaCTS=0 and the port go in before the host starts, since the DLL reads its settings from
    // this file.
    EscreveIni("[Sistema]\nHomologar=1\nChecaCTS=0\nPorta=" + com + "\n");

    auto chamadas = Chamadas(ExecutaScript({"call Mavro_IniciaPorta " + Literal(com),
                                            "call Mavro_RetornoImpressora &i &b"}));
    ASSERT_EQ(ultimo_.codigo, 0) << ultimo_.saida << ultimo_.erros;
    ASSERT_EQ(chamadas.size(), 2u) << ultimo_.saida;
    EXPECT_EQ(chamadas[0].resultado, 1) << chamadas[0].texto;
    EXPECT_EQ(chamadas[1].inteiros, std::vector<std::int32_t>{0});
    EXPECT_EQ(chamadas[1].buffers, std::vector<std::string>{""});

    const std::vector<std::string> log = MensagensLog(Arquivo("LOG.DAT"));
    // Exact equality allows the banner and one opening line, nothing else. The "\\.\" prefix in
    // the message is the Win32 device form, which CreateFile needs for COM numbers above 9;
    // LigaCom hands out 20 to 60.
    const std::string banner = "---------------[1.0.0.2]------------";
    const std::string aberta = "<<Porta (\\\\.\\" + com + ")(115200) Aberta com sucesso>>";
    EXPECT_EQ(log, (std::vector<std::string>{banner, aberta}));
    // The homologation log holds the same lines, each scrambled with its masks.
    std::string homol;
    ASSERT_TRUE(LeTudo(Arquivo("HOMOL.DAT"), homol));
    std::vector<std::string> claras;
    for (const std::string& l : Linhas(homol)) {
        std::optional<std::string> d = suporte::DecodificaHomol(l);
        ASSERT_TRUE(d.has_value()) << l;
        // Keeps what follows the first "**" of the decoded line, so the text can be compared with
        // the same two messages as the plain log.
        claras.push_back(d->substr(d->find("**") + 2));
    }
    EXPECT_EQ(claras, (std::vector<std::string>{banner, aberta}));

    // Waits for the close to reach the simulator before the counters are read, as they belong to
    // the device side and not to the host that has just ended.
    EXPECT_TRUE(dispositivo.AguardaFechamentos(1)) << "a porta nao foi fechada";
    EXPECT_EQ(dispositivo.Aberturas(), 1);
    EXPECT_EQ(dispositivo.Fechamentos(), 1);
    EXPECT_FALSE(dispositivo.Aberto());
}

TEST_F(PortaSerialNoWine, IniciaPortaSemDispositivoDaMenos5) {
    const int n = ComSemDispositivo();
    ASSERT_GT(n, 0);
    const std::string com = "COM" + std::to_string(n);
    // No Porta key is written here, so the value read back further down can only come from the
    // call.
    EscreveIni("[Sistema]\nHomologar=1\nChecaCTS=0\n");

    auto chamadas = Chamadas(ExecutaScript({"call Mavro_IniciaPorta " + Literal(com),
                                            "call Mavro_RetornoImpressora &i &b"}));
    ASSERT_EQ(ultimo_.codigo, 0) << ultimo_.saida << ultimo_.erros;
    ASSERT_EQ(chamadas.size(), 2u) << ultimo_.saida;
    EXPECT_EQ(chamadas[0].resultado, -5);
    // The query itself succeeds with 1, while the integer it fills in still carries the -5 of the
    // failed call before it.
    EXPECT_EQ(chamadas[1].resultado, 1);
    EXPECT_EQ(chamadas[1].inteiros, std::vector<std::int32_t>{-5});
    EXPECT_EQ(chamadas[1].buffers, std::vector<std::string>{"Erro Abertura Porta Serial"});

    // The export writes the port it was given before testing it.
    std::string porta;
    EXPECT_TRUE(ValorIni(LeIni(Arquivo("MAVRO.INI")), "Sistema", "Porta", porta));
    EXPECT_EQ(porta, com);
    const std::vector<std::string> log = MensagensLog(Arquivo("LOG.DAT"));
    const std::string falha = "<<Falha na Abertura da Porta (\\\\.\\" + com + ") a 115200>>";
    // Searches for the line instead of comparing the whole log, so other messages around it do not
    // matter.
    EXPECT_NE(std::find(log.begin(), log.end(), falha), log.end()) << "sem " << falha;
}

// ---------------------------------------------------------------- the Win32 layer itself

using CamadaWin32 = EnsaioWine;

TEST_F(CamadaWin32, ArquivosFalhasRelogioELinhaSerialNumDispositivoSimulado) {
    const std::string exe = PastaWin32() + "/plataforma_win32.exe";
    ASSERT_TRUE(fs::exists(exe)) << "falta " << exe;
    fs::copy_file(exe, Arquivo("plataforma_win32.exe"));
    fs::create_directories(Arquivo("dados"));

    auto roteiro = std::make_shared<sim::ProtocoloRoteiro>(sim::AteTerminador("\n"));
    // The device expects these requests in this order, each ended by a line feed, and sends the
    // reply paired with it.
    roteiro->Espera("PING\n", "PONG\n").Espera("PING\n", "PONG\n").Espera("LIXO\n", "SUJO\n");
    sim::DispositivoSerial dispositivo(roteiro);
    const int n = LigaCom(dispositivo);
    ASSERT_GT(n, 0);

    Resultado r = ExecutaNoWine({Arquivo("plataforma_win32.exe"),
                                 CaminhoWindows(Arquivo("dados")), "COM" + std::to_string(n)},
                                Pasta());
    EXPECT_EQ(r.codigo, 0) << r.saida << r.erros;
    EXPECT_NE(r.saida.find("resumo: "), std::string::npos) << r.saida << r.erros;
    // The comma and blank in front matter: "10 falhas" contains "0 falhas" but not ", 0 falhas".
    EXPECT_NE(r.saida.find(", 0 falhas"), std::string::npos) << r.saida;
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(roteiro->Erros().empty()) << roteiro->Erros().front();
    // Correct replies are not enough; a program that stopped early would leave steps unused.
    EXPECT_EQ(roteiro->PassosRestantes(), 0u);
    EXPECT_TRUE(dispositivo.AguardaFechamentos(1));
    EXPECT_FALSE(dispositivo.Aberto());
}


// ---------------------------------------------------------------- the export frame

using QuadroNoWine = EnsaioWine;

// Every argument count the table uses, called through stdcall pointers: a
// wrong argument size in a frame would leave the host's stack pointer off.
TEST_F(QuadroNoWine, ChamadasDeTodasAsAridadesMantemAPilha) {
    // The printer-state query and the Sintegra month speak the command
    // language on every model: to a port with no device behind it.
    const int porta = ComSemDispositivo();
    ASSERT_GT(porta, 0);
    // The model decides which answer each export gives, so it is fixed here along with the port
    // that has no device.
    EscreveIni("[Sistema]\nModeloImp=MAVRO_TOSK_SERIAL\nPorta=COM" + std::to_string(porta) + "\n");
    struct Passo {
        const char* linha;
        int32_t resultado;
        const char* mensagem;
    } passos[] = {
        {"call Mavro_LeituraX", 0, "Nao Implementado: Mavro_LeituraX"},
        {"call Mavro_NumeroCupom &b", 0, "Nao Implementado: Mavro_NumeroCupom"},
        {"call Mavro_CNPJ_IE &b &b", 0, "Nao Implementado: Mavro_CNPJ_IE"},
        {"call Mavro_IdentificaConsumidor \"1\" \"2\" \"3\"", 0, "Nao Implementado: Mavro_IdentificaConsumidor"},
        {"call Mavro_AcrescimoDescontoItemMFD \"1\" \"A\" \"$\" \"1\"", 0,
         "Nao Implementado: Mavro_AcrescimoDescontoItemMFD "},
        {"call Mavro_ConfiguraCodigoBarrasMFD 1 2 3 4 5", 0, "Nao Implementado: Mavro_ConfiguraCodigoBarrasMFD"},
        {"call Mavro_LeParametrosPAF &b &b &b &b &b &b", 0, "Nao Implementado: Mavro_CNPJ_IE"},
        {"call Mavro_FormatoDadosMFD \"a\" \"b\" \"c\" \"d\" \"e\" \"f\" \"g\"", 0,
         "Nao Implementado:Mavro_FormatoDadosMFD"},
        {"call Mavro_ImprimeChequeMFD \"1\" \"2\" \"3\" \"4\" \"5\" \"6\" \"7\" \"8\"", 0,
         "Nao Implementado: Mavro_ImprimeChequeMFD"},
        {"call Mavro_VendeItem \"1\" \"ARROZ\" \"FF\" \"I\" \"1\" 2 \"100\" \"%\" \"0\"", 0,
         "Nao Implementado: Mavro_VendeItem"},
        {"call Mavro_TerminaFechamentoCupomCodigoBarrasMFD \"a\" \"b\" \"c\" 1 2 3 4 5 6 7", 0,
         "Comando Inexistente para este modelo:Mavro_TerminaFechamentoCupomCodigoBarrasMFD"},
        {"call Mavro_RelatorioSintegraMFD 1 \"a\" \"b\" \"c\" \"d\" \"e\" \"f\" \"g\" \"h\" \"i\" \"j\" \"k\" \"l\" \"m\"", -5,
         "Erro Abertura Porta Serial"},
        {"call Mavro_VerificaEstadoImpressoraMFD &i &i &i 0", -5, "Erro Abertura Porta Serial"},
    };
    std::vector<std::string> script;
    for (const Passo& p : passos) {
        script.push_back(p.linha);
        // A status query follows every call, because its message has to be read before the next
        // call sets another.
        script.push_back("call Mavro_RetornoImpressora &i &b");
    }
    auto chamadas = ExecutaChamadas(script);
    ASSERT_EQ(chamadas.size(), script.size()) << ultimo_.saida;
    // Results come in pairs: step i is at 2 * i and its status query at 2 * i + 1, so step 2 is
    // found at 4 and 5.
    for (std::size_t i = 0; i < std::size(passos); ++i) {
        const LinhaHospede& c = chamadas[2 * i];
        const LinhaHospede& s = chamadas[2 * i + 1];
        EXPECT_EQ(c.resultado, passos[i].resultado) << c.texto;
        // The texts must match to the last blank: one expected message ends in a space and some
        // have none after the colon.
        EXPECT_EQ(s.buffers, std::vector<std::string>{passos[i].mensagem}) << c.texto;
    }
    // Index 2 is the second step, Mavro_NumeroCupom, which fills its buffer with zeros even though
    // it returns 0.
    EXPECT_EQ(chamadas[2].buffers, std::vector<std::string>{"000000"});
    // Index 4 is the third step, Mavro_CNPJ_IE; its two buffers come back as 18 and 15 blanks, in
    // argument order.
    EXPECT_EQ(chamadas[4].buffers, (std::vector<std::string>{std::string(18, ' '), std::string(15, ' ')}));
}

}  // namespace
}  // namespace ensaio
