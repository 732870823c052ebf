// plataforma_win32.exe <folder> [COMn]: checks of the Win32 platform layer
// under Wine, run by the native Wine suite. With a COM port given, that port
// must lead to a device that answers "PING\n" with "PONG\n" twice and
// then "LIXO\n" with "SUJO\n". Prints one line per failed check and a summary line
// "resumo: N ok, M falhas"; the exit code is 0 only when nothing failed.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/ganchos_teste.h"

namespace {

// Confere alone changes these totals. main reads them for the summary and the exit code, so a
// check made without Confere would not count.
int ok = 0, falhas = 0;

// A failed check is counted and printed, but nothing stops: the calling function goes on, so one
// broken step can bring further failures in the steps that build on it.
void Confere(bool condicao, const char* expressao, int linha, const std::string& detalhe = "") {
    if (condicao) {
        ++ok;
        return;
    }
    ++falhas;
    std::printf("FALHA linha %d: %s %s\n", linha, expressao, detalhe.c_str());
    // Flushed at once so that the line is already out if a later call crashes or hangs the
    // process.
    std::fflush(stdout);
}
// It has to be a macro: #c and __LINE__ must be taken where the check is written, or each failure
// would show the same text and line.
#define CONFERE(c) Confere((c), #c, __LINE__)

// These overloads give the text for a failure line. Strings pass unchanged and numbers go through
// std::to_string, so a char prints as its code: a parity of 'e' shows as 101.
std::string Texto(const std::string& s) { return s; }
template <typename T>
std::string Texto(const T& v) {
    return std::to_string(v);
}
std::string Texto(const std::vector<std::string>& v) {
    std::string r;
    for (const auto& s : v) r += (r.empty() ? "" : ",") + s;
    return r;
}

// Each side is evaluated once: some calls consume an armed failure.
template <typename A, typename B>
void ConfereIgual(const A& a, const B& b, const char* expressao, int linha) {
    // Only the left side is turned into text, so the value under test goes on the left and the
    // expected one on the right. The right side needs no Texto overload, just an operator==.
    Confere(a == b, expressao, linha, "[" + Texto(a) + "]");
}
#define CONFERE_IGUAL(a, b) ConfereIgual((a), (b), #a " == " #b, __LINE__)

// Reads the Windows tick count directly and not through plat, so it keeps real time while a fake
// clock is installed.
std::int64_t RealMs() { return static_cast<std::int64_t>(GetTickCount64()); }

bool IgualData(const plat::DataHora& d, int a, int m, int di, int h, int mi, int s, int ms) {
    return d.ano == a && d.mes == m && d.dia == di && d.hora == h && d.minuto == mi &&
           d.segundo == s && d.milissegundo == ms;
}

// The marker keeps a file that cannot be read apart from an empty one, which gives an empty
// string.
std::string Le(const std::string& caminho) {
    std::string d;
    if (!plat::LeArquivo(caminho, d)) return "<ilegivel>";
    return d;
}

// Needs a base that ends in a backslash and a folder with no leftovers: the steps reuse a.txt and
// b.txt in order, CriaPasta must find no "sub", and log.dat must not exist before the first
// append.
void Arquivos(const std::string& base) {
    const std::string a = base + "a.txt", b = base + "b.txt";
    CONFERE(plat::PastaExiste(base));
    CONFERE(!plat::ArquivoExiste(base));
    // The explicit length of 7 (3 letters, the zero byte, 3 letters) keeps the embedded zero.
    // Without it the string would end at "abc" and the check would say nothing about binary
    // content.
    CONFERE(plat::GravaArquivo(a, std::string("abc\0def", 7)));
    CONFERE(plat::ArquivoExiste(a));
    CONFERE(!plat::PastaExiste(a));
    CONFERE_IGUAL(Le(a), std::string("abc\0def", 7));
    CONFERE(plat::GravaArquivo(a, "xy"));  // empties first
    CONFERE_IGUAL(Le(a), "xy");

    // Only the first line, never more than asked.
    std::string linha;
    // The first line has 8 characters and the limit is 100, so the line end must stop the read,
    // well before the 100000 bytes that follow.
    CONFERE(plat::GravaArquivo(b, "{2;0;;5}\r\n" + std::string(100000, 'x')));
    CONFERE(plat::LePrimeiraLinhaArquivo(b, 100, linha));
    CONFERE_IGUAL(linha, "{2;0;;5}");
    CONFERE(plat::LePrimeiraLinhaArquivo(b + "x", 100, linha) == false);
    // Here the limit decides: the line has 8 characters before its lone CR, and a limit of 5 must
    // give "abcde".
    CONFERE(plat::GravaArquivo(b, "abcdefgh\rsegunda"));
    CONFERE(plat::LePrimeiraLinhaArquivo(b, 5, linha));
    CONFERE_IGUAL(linha, "abcde");

    const std::string log = base + "log.dat";
    CONFERE(plat::AnexaArquivo(log, "um\r\n"));
    CONFERE(plat::AnexaArquivo(log, "dois"));
    CONFERE(plat::AnexaArquivo(log, "\r\ntres\r\n"));
    CONFERE_IGUAL(Le(log), "um\r\ndois\r\ntres\r\n");
    // Appending creates a missing file, as the first append to log.dat shows, but not a missing
    // folder.
    CONFERE(!plat::AnexaArquivo(base + "naoha\\x.dat", "x"));

    CONFERE(plat::CopiaArquivoPlataforma(a, b));
    CONFERE_IGUAL(Le(b), "xy");
    CONFERE(plat::GravaArquivo(a, "novo"));
    CONFERE(plat::CopiaArquivoPlataforma(a, b));  // replaces
    CONFERE_IGUAL(Le(b), "novo");
    // The same file under another spelling: nothing happens, nothing is lost.
    std::string outro = base + "sub\\..\\A.TXT";
    CONFERE(plat::CriaPasta(base + "sub"));
    // A folder that already exists is reported as false, so callers cannot take false to mean that
    // the folder is absent.
    CONFERE(!plat::CriaPasta(base + "sub"));
    CONFERE(plat::CopiaArquivoPlataforma(a, outro));
    CONFERE_IGUAL(Le(a), "novo");
    CONFERE(!plat::CopiaArquivoPlataforma(base + "naoha.txt", base + "c.txt"));

    CONFERE(plat::GravaArquivo(base + "C.txt", "c"));
    CONFERE(plat::CriaPasta(base + "d.txt"));  // a folder matching the mask
    // The expected order ignores case: by byte value "C.txt" would come first, since 'C' is 67 and
    // 'a' is 97. The folder d.txt must be left out. The extra parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    CONFERE_IGUAL(plat::ListaArquivos(base + "*.txt"),
                  (std::vector<std::string>{"a.txt", "b.txt", "C.txt"}));
    CONFERE(plat::ListaArquivos(base + "*.nada").empty());
    CONFERE(plat::ListaArquivos(base + "naoha\\*.*").empty());

    CONFERE(plat::ApagaArquivo(b));
    CONFERE(!plat::ApagaArquivo(b));
    CONFERE(!plat::ArquivoExiste(b));

    const std::string curto = plat::CaminhoCurto(base);
    CONFERE(plat::PastaExiste(curto));
    // A path that does not exist has no short form and must come back unchanged.
    CONFERE_IGUAL(plat::CaminhoCurto(base + "naoha\\"), base + "naoha\\");

    const std::string programa = plat::PastaPrograma();
    CONFERE(!programa.empty() && programa.back() == '\\');
    CONFERE(plat::ArquivoExiste(programa + "plataforma_win32.exe"));
    // The override must give way to the real folder again after the second call, which is why the
    // result is compared with the value read before it.
    plat::teste::DefinePastaPrograma("C:\\Outro\\");
    CONFERE_IGUAL(plat::PastaPrograma(), "C:\\Outro\\");
    plat::teste::DefinePastaPrograma("");
    CONFERE_IGUAL(plat::PastaPrograma(), programa);

    const std::string sistema = plat::PastaSistemaWindows(), windows = plat::PastaWindows();
    // Unlike PastaPrograma, these two come without a final backslash, so a caller must add one
    // before a file name.
    CONFERE(plat::PastaExiste(sistema) && sistema.back() != '\\');
    CONFERE(plat::PastaExiste(windows) && windows.back() != '\\');
}

void Falhas(const std::string& base) {
    using plat::teste::Chamada;
    const std::string f = base + "falhas.dat";
    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 2);
    CONFERE(plat::AnexaArquivo(f, "1"));
    CONFERE(!plat::AnexaArquivo(f, "2"));
    CONFERE(plat::AnexaArquivo(f, "3"));
    CONFERE_IGUAL(Le(f), "13");

    plat::teste::FalhaNaChamada(Chamada::EscreveArquivo, 1);
    CONFERE(!plat::GravaArquivo(f, "x"));
    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1);
    std::string d;
    CONFERE(!plat::LeArquivo(f, d));

    const std::string ini = base + "falhas.ini";
    CONFERE(plat::IniGrava(ini, "Sistema", "Porta", "COM1"));
    const std::string antes = Le(ini);
    plat::teste::FalhaNaChamada(Chamada::EscreveArquivo, 1);
    CONFERE(!plat::IniGrava(ini, "Sistema", "Porta", "COM2"));
    CONFERE_IGUAL(Le(ini), antes);
    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1);
    CONFERE_IGUAL(plat::IniLe(ini, "Sistema", "Porta", "padrao"), "padrao");
    CONFERE_IGUAL(plat::IniLe(ini, "Sistema", "Porta", "padrao"), "COM1");

    // The one-open update of a key: a failure leaves the file as it was and
    // still asks for the value, from what could be read.
    const std::string numpkt = base + "numpkt.ini";
    const std::string original = "[Flags]\r\nNumPkt=41\r\n";
    CONFERE(plat::GravaArquivo(numpkt, original));
    struct {
        Chamada chamada;
        const char* novo;
    } falhasNumPkt[] = {{Chamada::AbreArquivo, "42"}, {Chamada::EscreveArquivo, "42"},
                        {Chamada::EscreveArquivo, "100"}, {Chamada::Renomeia, "100"}};
    for (const auto& c : falhasNumPkt) {
        std::string lido;
        plat::teste::FalhaNaChamada(c.chamada, 1);
        CONFERE(plat::IniAtualiza(numpkt, "Flags", "NumPkt", "1", [&](const std::string* v) {
                    lido = v ? *v : "<ilegivel>";
                    return std::string(c.novo);
                }) == plat::ResultadoAtualizacaoIni::NaoGravado);
        plat::teste::LimpaFalhas();
        CONFERE_IGUAL(lido, "41");
        CONFERE_IGUAL(Le(numpkt), original);
    }
    CONFERE_IGUAL(plat::ListaArquivos(base + "*numpkt.ini*"), std::vector<std::string>{"numpkt.ini"});
    // No handle stays open: the profile functions, which share nothing, get in.
    CONFERE(plat::IniAtualiza(numpkt, "Flags", "NumPkt", "1", [](const std::string*) { return "42"; }) ==
            plat::ResultadoAtualizacaoIni::Gravado);
    CONFERE(plat::IniGrava(numpkt, "Flags", "Gerencial", "1"));
    CONFERE_IGUAL(plat::IniLe(numpkt, "Flags", "NumPkt", "x"), "42");

    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1);
    plat::teste::LimpaFalhas();
    CONFERE(plat::AnexaArquivo(f, "4"));

    plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1);
    CONFERE(!plat::CopiaArquivoPlataforma(f, base + "copia.dat"));
    CONFERE(!plat::ArquivoExiste(base + "copia.dat"));
}

DWORD WINAPI SoltaDepois(LPVOID h) {
    Sleep(50);
    CloseHandle(static_cast<HANDLE>(h));
    return 0;
}

// The error a refused call reports is the one asked for; every kind of file
// call is counted; the INI snapshot tells a missing file from one it could
// not read, and tries again while another holds it.
void FalhasEscolhidas(const std::string& base) {
    using plat::teste::Chamada;
    using plat::teste::Erro;
    const std::string f = base + "escolhidas.dat";
    struct {
        Erro erro;
        DWORD esperado;
    } erros[] = {{Erro::Padrao, ERROR_ACCESS_DENIED}, {Erro::SemEspaco, ERROR_DISK_FULL}, {Erro::ES, ERROR_IO_DEVICE},
                 {Erro::AcessoNegado, ERROR_ACCESS_DENIED}, {Erro::EmUso, ERROR_SHARING_VIOLATION}};
    for (const auto& e : erros) {
        plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1, e.erro);
        SetLastError(0);
        CONFERE(!plat::GravaArquivo(f, "x"));
        CONFERE_IGUAL(GetLastError(), e.esperado);
    }
    CONFERE(plat::GravaArquivo(f, "abc"));
    plat::teste::ZeraContagens();
    std::string d;
    CONFERE(plat::LeArquivo(f, d));
    CONFERE(plat::SubstituiArquivo(f, "novo"));
    CONFERE(plat::ApagaArquivo(f));
    for (Chamada c : {Chamada::AbreArquivo, Chamada::LeArquivo, Chamada::EscreveArquivo, Chamada::DescarregaArquivo,
                      Chamada::Renomeia, Chamada::ApagaArquivo})
        CONFERE(plat::teste::ContaChamadas(c) > 0);
    // Three failures in a row, then through.
    CONFERE(plat::GravaArquivo(f, "abc"));
    plat::teste::FalhaNaChamada(Chamada::LeArquivo, 1, Erro::ES, 3);
    CONFERE(!plat::LeArquivo(f, d));
    CONFERE(!plat::LeArquivo(f, d));
    CONFERE(!plat::LeArquivo(f, d));
    CONFERE(plat::LeArquivo(f, d));
    // A failed flush or rename leaves the old file and no temporary.
    for (Chamada c : {Chamada::DescarregaArquivo, Chamada::Renomeia}) {
        plat::teste::FalhaNaChamada(c, 1, Erro::SemEspaco);
        CONFERE(!plat::SubstituiArquivo(f, "nunca"));
        CONFERE_IGUAL(Le(f), "abc");
        CONFERE_IGUAL(plat::ListaArquivos(base + "*escolhidas.dat*"), std::vector<std::string>{"escolhidas.dat"});
    }

    const std::string ini = base + "copia.ini";
    std::string texto = "x";
    CONFERE(plat::LeTextoIni(ini, texto) == plat::LeituraIni::Ausente);
    CONFERE_IGUAL(texto, "");
    CONFERE(plat::GravaArquivo(ini, "[S]\r\nk=1\r\n"));
    CONFERE(plat::LeTextoIni(ini, texto) == plat::LeituraIni::Lido);
    CONFERE_IGUAL(texto, "[S]\r\nk=1\r\n");
    for (Erro e : {Erro::EmUso, Erro::AcessoNegado, Erro::ES}) {
        plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1, e, plat::teste::kSempre);
        const std::int64_t antes = RealMs();
        CONFERE(plat::LeTextoIni(ini, texto) == plat::LeituraIni::Ilegivel);
        const std::int64_t ms = RealMs() - antes;
        plat::teste::LimpaFalhas();
        CONFERE(ms >= 200 && ms < 3000);
        plat::teste::FalhaNaChamada(Chamada::AbreArquivo, 1, e, 2);
        CONFERE(plat::LeTextoIni(ini, texto) == plat::LeituraIni::Lido);
        plat::teste::LimpaFalhas();
    }
    // The lock of our processes never taken: the packet number is not stored.
    plat::teste::FalhaNaChamada(Chamada::TravaArquivo, 1, Erro::Padrao, plat::teste::kSempre);
    CONFERE(plat::IniAtualiza(ini, "Flags", "NumPkt", "1", [](const std::string*) { return "2"; }) ==
            plat::ResultadoAtualizacaoIni::NaoGravado);
    plat::teste::LimpaFalhas();
    CONFERE_IGUAL(Le(ini), "[S]\r\nk=1\r\n");
    // Another program holding the file for a moment: the update waits for it.
    HANDLE outro = CreateFileA(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CONFERE(outro != INVALID_HANDLE_VALUE);
    HANDLE solta = CreateThread(nullptr, 0, &SoltaDepois, outro, 0, nullptr);
    CONFERE(plat::IniAtualiza(ini, "Flags", "NumPkt", "1", [](const std::string*) { return "2"; }) ==
            plat::ResultadoAtualizacaoIni::Gravado);
    WaitForSingleObject(solta, INFINITE);
    CloseHandle(solta);
    CONFERE_IGUAL(plat::IniLe(ini, "Flags", "NumPkt", "x"), "2");
}

// Runs this program again with `argumento`; its process handle.
HANDLE Filho(const char* argumento) {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string linha = std::string("\"") + exe + "\" " + argumento;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &linha[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Temporaries of a replacement beside its target: the next replacement of
// the same target removes those of processes no longer running and leaves
// those of running ones.
void Temporarios(const std::string& base) {
    const std::string alvo = base + "ALVO.TXT";
    CONFERE(plat::GravaArquivo(alvo, "antigo"));
    HANDLE morto = Filho("--sai");
    HANDLE vivo = Filho("--espera");
    CONFERE(morto != nullptr && vivo != nullptr);
    if (!morto || !vivo) return;
    WaitForSingleObject(morto, INFINITE);
    const std::string deMorto = ".ALVO.TXT.~" + std::to_string(GetProcessId(morto)) + ".1";
    const std::string deVivo = ".ALVO.TXT.~" + std::to_string(GetProcessId(vivo)) + ".1";
    const std::string proprio = ".ALVO.TXT.~" + std::to_string(GetCurrentProcessId()) + ".777";
    for (const std::string& t : {deMorto, deVivo, proprio, std::string(".OUTRO.TXT.~1.1")})
        CONFERE(plat::GravaArquivo(base + t, "deixado"));
    CONFERE(plat::SubstituiArquivo(alvo, "novo"));
    CONFERE_IGUAL(Le(alvo), "novo");
    CONFERE(!plat::ArquivoExiste(base + deMorto));
    CONFERE(!plat::ArquivoExiste(base + proprio));
    CONFERE(plat::ArquivoExiste(base + deVivo));
    CONFERE(plat::ArquivoExiste(base + ".OUTRO.TXT.~1.1"));
    TerminateProcess(vivo, 0);
    WaitForSingleObject(vivo, INFINITE);
    plat::RemoveTemporariosAbandonados(alvo);
    CONFERE(!plat::ArquivoExiste(base + deVivo));
    CloseHandle(morto);
    CloseHandle(vivo);
}

void Relogio() {
    // The second argument is the step by which an empty serial read moves the clock. Reading the
    // time does not move it, so the difference below can be exactly 10000.
    plat::teste::InstalaRelogioFalso({2009, 12, 31, 23, 59, 59, 500}, 7);
    CONFERE(plat::teste::RelogioFalsoAtivo());
    CONFERE(IgualData(plat::Agora(), 2009, 12, 31, 23, 59, 59, 500));
    const std::int64_t m0 = plat::MonotonicoMs();
    const std::int64_t real0 = RealMs();
    plat::Dorme(10000);
    CONFERE(RealMs() - real0 < 1000);
    CONFERE_IGUAL(plat::MonotonicoMs() - m0, 10000);
    // 23:59:59.500 on 31 December plus 10 s is 00:00:09.500 on 1 January, so each field down from
    // the year has to carry.
    CONFERE(IgualData(plat::Agora(), 2010, 1, 1, 0, 0, 9, 500));
    // January and February 2010 have 31 + 28 = 59 days, which leads from 1 January to 1 March. The
    // LL is needed because the product, 5097600000 ms, does not fit in 32 bits.
    plat::teste::AvancaRelogio(86400000LL * 59);
    CONFERE(IgualData(plat::Agora(), 2010, 3, 1, 0, 0, 9, 500));
    plat::teste::InstalaRelogioFalso({2012, 2, 28, 23, 0, 0, 0});
    // 2012 is a leap year, so two hours after 23:00 on 28 February it is 01:00 on the 29th, not 1
    // March.
    plat::teste::AvancaRelogio(2 * 3600000);
    CONFERE(IgualData(plat::Agora(), 2012, 2, 29, 1, 0, 0, 0));
    plat::teste::RemoveRelogioFalso();
    CONFERE(!plat::teste::RelogioFalsoAtivo());
    CONFERE(plat::Agora().ano >= 2020);
    const std::int64_t r0 = plat::MonotonicoMs();
    plat::Dorme(30);
    // Asks for 25 ms after a sleep of 30 because system timer ticks are coarse and the measured
    // time can fall a little short.
    CONFERE(plat::MonotonicoMs() - r0 >= 25);

    const plat::DataHora d{2009, 3, 4, 5, 6, 7, 0};
    const std::string data = plat::FormataDataCurta(d), hora = plat::FormataHoraLonga(d);
    // The short date follows the user's locale, so only the year is looked for, in four or two
    // digits. For the time it is the minute, 06, since the hour may be written 5 or 05.
    CONFERE(data.find("2009") != std::string::npos || data.find("09") != std::string::npos);
    CONFERE(hora.find("06") != std::string::npos);
    // Dates the system cannot format fall back to the Brazilian forms.
    CONFERE_IGUAL(plat::FormataDataCurta(plat::DataHora{}), "00/00/0000");
    // Hour 25 is out of range for the system's formatter, so the fallback must print the fields as
    // they stand.
    CONFERE_IGUAL(plat::FormataHoraLonga(plat::DataHora{1, 1, 1, 25, 0, 0, 0}), "25:00:00");
    const char sep = plat::SeparadorDecimal();
    CONFERE(sep == ',' || sep == '.');
    plat::ProcessaMensagens();  // nothing queued: returns at once
}

// Works on the structure alone and needs no port, so it runs even when no COM port is given.
void Modo() {
    plat::EstadoLinha e;
    e.ctsSaida = true;
    e.controleRts = 2;
    CONFERE(plat::SerialAplicaModo("baud=19200 parity=e data=7 stop=2", e));
    CONFERE_IGUAL(e.baud, 19200u);
    CONFERE_IGUAL(e.paridade, 'e');
    CONFERE_IGUAL(e.bitsDados, 7);
    CONFERE_IGUAL(e.bitsParada, 2);
    // Snapshot of the accepted settings: a mode string that is refused must leave the speed and
    // parity as they were.
    plat::EstadoLinha antes = e;
    CONFERE(!plat::SerialAplicaModo("", e));
    CONFERE(!plat::SerialAplicaModo("baud=abc parity=q", e));
    CONFERE_IGUAL(e.baud, antes.baud);
    CONFERE_IGUAL(e.paridade, antes.paridade);
}

// The hook is passed as a plain function address and can capture nothing, so the port name it
// receives comes out through this variable.
std::string NomeCts;
bool CtsLigado(const std::string& nome, bool& cts) {
    NomeCts = nome;
    cts = true;
    return true;
}
bool CtsFalha(const std::string&, bool&) { return false; }

// Reads until `esperado` has arrived or a real second went by.
std::string LeAte(plat::Handle h, const std::string& esperado) {
    std::string r;
    // The deadline is 3000 ms of real time, so an installed fake clock cannot stretch or shorten
    // it. What arrived is returned even when the expected text did not, so callers search the
    // result again.
    const std::int64_t fim = RealMs() + 3000;
    while (r.find(esperado) == std::string::npos && RealMs() < fim) r += plat::SerialLe(h, 1024);
    return r;
}

void Serial(const std::string& com) {
    const std::string nome = "\\\\.\\" + com;
    plat::teste::FalhaNaChamada(plat::teste::Chamada::AbreSerial, 1);
    CONFERE(plat::SerialAbre(nome) == plat::HandleInvalido);

    // Empties the record of written settings, so that what UltimaConfiguracao finds below comes
    // from this opening of the port.
    plat::teste::LimpaConfiguracoes();
    plat::Handle h = plat::SerialAbre(nome);
    CONFERE(h != plat::HandleInvalido);
    if (h == plat::HandleInvalido) return;

    CONFERE(plat::SerialFilas(h, 4092, 256));
    // The state is read, changed and written back, so that fields not set here keep the driver's
    // values.
    plat::EstadoLinha e;
    CONFERE(plat::SerialLeEstado(h, e));
    CONFERE(plat::SerialAplicaModo("baud=9600 parity=e data=8 stop=1", e));
    e.ctsSaida = false;
    e.controleRts = 1;
    CONFERE(plat::SerialGravaEstado(h, e));
    plat::EstadoLinha lido;
    CONFERE(plat::SerialLeEstado(h, lido));
    // A pseudo-terminal keeps the speed but forces 8 bits and no parity: the
    // parity shows in the record of what was written instead.
    CONFERE_IGUAL(lido.baud, 9600u);
    plat::TemposSerial t{0, 0, 5, 0, 1000};
    CONFERE(plat::SerialDefineTempos(h, t));

    plat::teste::ConfiguracaoGravada c;
    CONFERE(plat::teste::UltimaConfiguracao(nome, c));
    CONFERE(c.temEstado && c.temTempos && c.temFilas);
    CONFERE_IGUAL(c.filaEntrada, 4092u);
    CONFERE_IGUAL(c.filaSaida, 256u);
    CONFERE_IGUAL(c.tempos.constanteLeitura, 5u);
    CONFERE_IGUAL(c.tempos.constanteEscrita, 1000u);
    CONFERE_IGUAL(c.estado.paridade, 'e');
    CONFERE(!plat::teste::UltimaConfiguracao("\\\\.\\COM99", c));

    // Nothing waiting: the read comes back within its 5 ms time-out.
    std::int64_t r0 = RealMs();
    CONFERE_IGUAL(plat::SerialLe(h, 1024), "");
    CONFERE(RealMs() - r0 < 500);

    // The result is the number of bytes written, here 5; a failed write gives -1.
    CONFERE_IGUAL(plat::SerialEscreve(h, "PING\n", 5), 5L);
    CONFERE(LeAte(h, "PONG\n").find("PONG\n") != std::string::npos);

    // What has come is taken at once, whatever the time-out: the read asks
    // the driver only for what it holds, or for one byte when it holds none.
    CONFERE(plat::SerialDefineTempos(h, plat::TemposSerial{0, 0, 3000, 0, 1000}));
    r0 = RealMs();
    CONFERE_IGUAL(plat::SerialEscreve(h, "PING\n", 5), 5L);
    CONFERE(LeAte(h, "PONG\n").find("PONG\n") != std::string::npos);
    // A read that sat out its full 3000 ms time-out would break this 2000 ms bound.
    CONFERE(RealMs() - r0 < 2000);
    // Puts the 5 ms time-out back, or each empty read below could wait 3 s.
    CONFERE(plat::SerialDefineTempos(h, t));

    // A late answer dropped before it is read.
    CONFERE_IGUAL(plat::SerialEscreve(h, "LIXO\n", 5), 5L);
    // Real time for the answer to arrive. Discarding too soon would find nothing to drop, and the
    // answer would then turn up in the read.
    Sleep(300);
    plat::SerialDescartaEntrada(h);
    CONFERE_IGUAL(plat::SerialLe(h, 1024), "");

    plat::teste::FalhaNaChamada(plat::teste::Chamada::EscreveSerial, 1);
    CONFERE_IGUAL(plat::SerialEscreve(h, "X", 1), -1L);
    plat::teste::FalhaNaChamada(plat::teste::Chamada::LeSerial, 1);
    // A failed read looks the same as one with no data: both give an empty string.
    CONFERE_IGUAL(plat::SerialLe(h, 1024), "");

    // An empty read moves the fake clock on by its step.
    plat::teste::InstalaRelogioFalso({2010, 1, 1, 0, 0, 0, 0}, 7);
    const std::int64_t m0 = plat::MonotonicoMs();
    CONFERE_IGUAL(plat::SerialLe(h, 1024), "");
    // Without this step a loop that polls the port until a MonotonicoMs deadline would never end
    // under the fake clock.
    CONFERE_IGUAL(plat::MonotonicoMs() - m0, 7);
    plat::teste::RemoveRelogioFalso();

    bool cts = false;
    plat::teste::DefineCTS(&CtsLigado);
    CONFERE(plat::SerialLeCTS(h, cts) && cts);
    // The hook must get the name the port was opened with, although the caller passes only the
    // handle.
    CONFERE_IGUAL(NomeCts, nome);
    plat::teste::DefineCTS(&CtsFalha);
    CONFERE(!plat::SerialLeCTS(h, cts));
    plat::teste::DefineCTS(nullptr);
    plat::SerialLeCTS(h, cts);  // the real query: whatever the pseudo-terminal says

    plat::SerialFecha(h);
    // After the close each call on the old handle must report failure in its own way: false, an
    // empty string or -1.
    CONFERE(!plat::SerialFilas(h, 1, 1));
    CONFERE_IGUAL(plat::SerialLe(h, 10), "");
    CONFERE_IGUAL(plat::SerialEscreve(h, "X", 1), -1L);
    plat::SerialFecha(h);  // twice: nothing happens
    CONFERE(plat::SerialAbre("\\\\.\\COM99") == plat::HandleInvalido);
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc < 2) {
        std::printf("uso: plataforma_win32.exe <pasta> [COMn]\n");
        return 2;
    }
    // The processes the temporaries' check starts.
    if (std::string(argv[1]) == "--sai") return 0;
    if (std::string(argv[1]) == "--espera") {
        Sleep(60000);
        return 0;
    }
    std::string base = argv[1];
    if (base.empty() || base.back() != '\\') base += '\\';
    Arquivos(base);
    Falhas(base);
    FalhasEscolhidas(base);
    Temporarios(base);
    Relogio();
    Modo();
    if (argc >= 3) Serial(argv[2]);
    std::printf("resumo: %d ok, %d falhas\n", ok, falhas);
    return falhas == 0 ? 0 : 1;
}
