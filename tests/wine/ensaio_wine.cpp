/*
 * Runs a Windows DLL through a host program under Wine and turns what the host prints into values
 * a test can check. SetUp makes sure the prefix exists and copies both binaries into a new folder.
 * ExecutaScript writes a script there, runs it through ExecutaNoWine and Executa, and has
 * AnalisaLinha parse the non-blank output lines. COM ports are symbolic links in the prefix's
 * dosdevices folder, which test processes running at the same time share, so creating a link is
 * also the lock on its number. TearDown removes the links and keeps the folder if a check failed.
 */
#include "tests/wine/ensaio_wine.h"

#include "frame/formatos.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/common/escapes.h"
#include "tests/simulators/dispositivo_serial.h"

namespace fs = std::filesystem;

namespace ensaio {

namespace {

constexpr int kPrimeiraCom = 20;
constexpr int kUltimaCom = 60;
// Start of the target of a reserving link; the owner's process id follows, as in
// /nonexistent/mavro-reserva-1234. The path leads nowhere, but another run can read the id from
// it.
const char kMarcaReserva[] = "/nonexistent/mavro-reserva-";

// /proc/self is a link whose target is the number of the process that reads it. The result is "0"
// when it cannot be read.
std::string Pid() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self", ec);
    return ec ? std::string("0") : p.string();
}

// The process id and the random seed separate processes, and the atomic counter separates calls
// within one, even from several threads. A name looks like mavro_proc_1234_56789_0.
std::string NomeUnico(const std::string& prefixo) {
    static std::atomic<unsigned> contador{0};
    static const unsigned semente = std::random_device{}();
    return prefixo + Pid() + "_" + std::to_string(semente % 100000) + "_" +
           std::to_string(contador++);
}

// Inside single quotes the shell interprets nothing, but a single quote cannot appear there. Each
// one closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string Shell(const std::string& s) {
    std::string r = "'";
    for (char c : s) {
        if (c == '\'')
            r += "'\\''";
        else
            r += c;
    }
    return r + "'";
}

std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    // Text made only of blanks ends here; substr would throw if given npos as its start.
    if (a == std::string::npos) return std::string();
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The casts matter: std::tolower is undefined for negative values, which bytes above 127 are where
// char is signed.
bool IguaisSemCaixa(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A link of ours or of a run that is gone: a reservation whose process has
// ended, or a pseudo-terminal that no longer exists.
bool LigacaoAbandonada(const fs::path& link) {
    std::error_code ec;
    fs::path alvo = fs::read_symlink(link, ec);
    // Not a link, or removed by someone else in the meantime: nothing to clean up.
    if (ec) return false;
    const std::string a = alvo.string();
    if (a.rfind(kMarcaReserva, 0) == 0) {
        // sizeof counts the terminating zero, hence the -1 to land on the first digit of the
        // process id.
        const std::string pid = a.substr(sizeof kMarcaReserva - 1);
        return pid.empty() || !fs::exists("/proc/" + pid, ec);
    }
    if (a.rfind("/dev/pts/", 0) == 0) return !fs::exists(alvo, ec);
    // A link to any other target counts as in use, so ports that a user linked to real devices are
    // not removed.
    return false;
}

}  // namespace

// ---------------------------------------------------------------- where things are

std::string PastaWin32() { return MAVRO_WIN32_DIR; }
std::string ExecutorWine() { return std::string(MAVRO_FONTES) + "/tools/wine-run.sh"; }

// An empty MAVRO_WINEPREFIX counts as not set.
std::string PastaPrefixo() {
    const char* p = std::getenv("MAVRO_WINEPREFIX");
    if (p && *p) return p;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.mavro/wineprefix";
}

std::string PastaDosdevices() { return PastaPrefixo() + "/dosdevices"; }

std::string CaminhoWindows(const std::string& caminhoPosix) {
    std::error_code ec;
    // The weak form resolves links in the part of the path that exists and accepts a tail that
    // does not, so files yet to be created can be converted too.
    fs::path alvo = fs::weakly_canonical(caminhoPosix, ec);
    if (ec) return std::string();
    std::string melhorLetra;
    fs::path melhorRaiz, melhorResto;
    for (const auto& e : fs::directory_iterator(PastaDosdevices(), ec)) {
        const std::string nome = e.path().filename().string();
        // Drive links have names such as "c:". The COM links in the same folder, and longer names
        // such as "c::", are skipped.
        if (nome.size() != 2 || nome[1] != ':' || !std::isalpha(static_cast<unsigned char>(nome[0])))
            continue;
        std::error_code ec2;
        fs::path raiz = fs::canonical(e.path(), ec2);
        if (ec2) continue;
        fs::path resto = alvo.lexically_relative(raiz);
        // A relative path that starts with ".." means that the target lies outside this drive.
        if (resto.empty() || *resto.begin() == "..") continue;
        // The deepest root wins. With z: on / and c: on /p/drive_c, the path /p/drive_c/a gives
        // C:\a and not Z:\p\drive_c\a.
        if (melhorLetra.empty() || raiz.string().size() > melhorRaiz.string().size()) {
            melhorLetra = nome;
            melhorRaiz = raiz;
            melhorResto = resto;
        }
    }
    if (melhorLetra.empty()) return std::string();
    std::string r(1, static_cast<char>(std::toupper(static_cast<unsigned char>(melhorLetra[0]))));
    r += ":\\";
    // The remainder is "." when the path is the drive's root itself; the result is then just the
    // letter, colon and backslash.
    if (melhorResto != ".") {
        std::string resto = melhorResto.string();
        for (char& c : resto)
            if (c == '/') c = '\\';
        r += resto;
    }
    return r;
}

// ---------------------------------------------------------------- processes

Resultado Executa(const std::vector<std::string>& argv, const std::string& pasta,
                  int limiteSegundos) {
    // std::system returns only a status, so output, errors and exit code travel through three
    // temporary files with a common unique base name.
    const fs::path base = fs::temp_directory_path() / NomeUnico("mavro_proc_");
    const std::string saida = base.string() + ".out", erros = base.string() + ".err",
                      codigo = base.string() + ".rc";
    // timeout sends TERM at the limit and KILL 5 s later to a program that is still there. If the
    // cd fails, && keeps the program from running in the wrong folder.
    std::string cmd = "cd " + Shell(pasta) + " && timeout -k 5 " + std::to_string(limiteSegundos);
    for (const std::string& a : argv) cmd += " " + Shell(a);
    cmd += " </dev/null >" + Shell(saida) + " 2>" + Shell(erros) + "; echo $? >" + Shell(codigo);
    Resultado r;
    // The command line ends with an echo, so its own status says nothing about the program.
    // Anything but 0 means that the shell failed or the code could not be written.
    if (std::system(cmd.c_str()) != 0) r.erros = "o shell falhou: " + cmd + "\n";
    LeTudo(saida, r.saida);
    std::string e, c;
    LeTudo(erros, e);
    r.erros += e;
    // When the code file cannot be read, codigo keeps its -1, which a caller can tell from a
    // normal exit code.
    if (LeTudo(codigo, c)) r.codigo = std::atoi(c.c_str());
    std::error_code ec;
    fs::remove(saida, ec);
    fs::remove(erros, ec);
    fs::remove(codigo, ec);
    return r;
}

Resultado ExecutaNoWine(const std::vector<std::string>& argv, const std::string& pasta,
                        int limiteSegundos) {
    std::vector<std::string> a{ExecutorWine()};
    a.insert(a.end(), argv.begin(), argv.end());
    return Executa(a, pasta, limiteSegundos);
}

void GarantePrefixo() {
    std::error_code ec;
    // system.reg is taken as the sign of a prefix that has already been set up, so later tests
    // return here at once.
    if (fs::exists(PastaPrefixo() + "/system.reg", ec)) return;
    // Any command makes Wine build a missing prefix, and this one does nothing else. The limit is
    // 280 s because the first start is slow.
    Resultado r = ExecutaNoWine({"cmd.exe", "/c", "exit"}, fs::temp_directory_path().string(), 280);
    // The file decides, not the exit code, which only goes into the message.
    if (!fs::exists(PastaPrefixo() + "/system.reg", ec))
        ADD_FAILURE() << "nao consegui criar o prefixo do Wine em " << PastaPrefixo()
                      << " (codigo " << r.codigo << "): " << r.erros;
}

// ---------------------------------------------------------------- files

std::vector<std::string> Linhas(const std::string& texto) { return mavro::DivideLinhas(texto); }

// On false, dados is left as it was. An empty file is a success and gives an empty string.
bool LeTudo(const std::string& caminho, std::string& dados) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    dados = s.str();
    return true;
}

void GravaTudo(const std::string& caminho, const std::string& dados) {
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    f.write(dados.data(), static_cast<std::streamsize>(dados.size()));
    if (!f) ADD_FAILURE() << "nao consegui gravar " << caminho;
}

std::vector<EntradaIni> LeIni(const std::string& caminho) {
    std::vector<EntradaIni> r;
    std::string dados;
    if (!LeTudo(caminho, dados)) return r;
    std::string secao;
    for (const std::string& bruta : Linhas(dados)) {
        const std::string l = Trim(bruta);
        if (l.empty() || l[0] == ';') continue;
        if (l[0] == '[') {
            std::size_t f = l.find(']');
            // The name runs up to the "]": in "[Flags]" that is at index 6, so 5 characters are
            // taken from index 1. Without a "]" the rest of the line is the name.
            secao = Trim(l.substr(1, f == std::string::npos ? std::string::npos : f - 1));
            continue;
        }
        // Only the first "=" splits the line, so "a=b=c" gives key a and value b=c.
        std::size_t igual = l.find('=');
        if (igual == std::string::npos) continue;
        r.push_back({secao, Trim(l.substr(0, igual)), Trim(l.substr(igual + 1))});
    }
    return r;
}

// When a key is repeated the first one counts. valor is not touched when nothing matches, so a
// caller can preset a default.
bool ValorIni(const std::vector<EntradaIni>& ini, const std::string& secao,
              const std::string& chave, std::string& valor) {
    for (const EntradaIni& e : ini)
        if (IguaisSemCaixa(e.secao, secao) && IguaisSemCaixa(e.chave, chave)) {
            valor = e.valor;
            return true;
        }
    return false;
}

std::vector<std::string> MensagensLog(const std::string& caminhoLog) {
    std::vector<std::string> r;
    std::string dados;
    if (!LeTudo(caminhoLog, dados)) return r;
    for (const std::string& l : Linhas(dados)) {
        std::size_t p = l.find("=>");
        // The blank after the arrow is kept: "10:00 => ok" gives " ok". Lines without an arrow are
        // left out, so positions in the result are not line numbers of the log.
        if (p != std::string::npos) r.push_back(l.substr(p + 2));
    }
    return r;
}

// ---------------------------------------------------------------- the host's output

LinhaHospede AnalisaLinha(const std::string& linha) {
    LinhaHospede r;
    r.texto = linha;
    std::size_t seta = linha.find(" -> ");
    // Such lines come back with only texto filled in and chamada false, so an error that happens
    // to contain an arrow is not taken for a call.
    if (seta == std::string::npos || linha.rfind("ERRO:", 0) == 0) return r;
    r.nome = linha.substr(0, seta);
    std::size_t i = seta + 4;
    char* fim = nullptr;
    r.resultado = static_cast<std::int32_t>(std::strtol(linha.c_str() + i, &fim, 10));
    // strtol did not move, so no number follows the arrow and the line is not a call, although
    // nome is already set.
    if (fim == linha.c_str() + i) return r;
    i = static_cast<std::size_t>(fim - linha.c_str());
    bool viuEsp = false;
    while (i < linha.size()) {
        while (i < linha.size() && linha[i] == ' ') ++i;
        if (linha.compare(i, 2, "i=") == 0) {
            i += 2;
            r.inteiros.push_back(static_cast<std::int32_t>(std::strtol(linha.c_str() + i, &fim, 10)));
            i = static_cast<std::size_t>(fim - linha.c_str());
        } else if (linha.compare(i, 3, "b=\"") == 0) {
            i += 3;
            std::string b;
            while (i < linha.size() && linha[i] != '"') {
                if (linha[i] == '\\' && i + 1 < linha.size()) {
                    char e = linha[i + 1];
                    // Both hex digits must lie within the line before they are read; otherwise the
                    // escape is treated as a plain escaped character.
                    const bool cabe = i + 3 < linha.size();
                    const int alto = cabe ? escapes::ValorHex(linha[i + 2]) : -1;
                    const int baixo = cabe ? escapes::ValorHex(linha[i + 3]) : -1;
                    if (e == 'x' && alto >= 0 && baixo >= 0) {
                        b += static_cast<char>(alto * 16 + baixo);
                        i += 4;
                    } else {
                        b += e;
                        i += 2;
                    }
                } else {
                    b += linha[i++];
                }
            }
            ++i;  // closing quote
            r.buffers.push_back(b);
        } else if (linha.compare(i, 6, "esp=ok") == 0) {
            r.espOk = viuEsp = true;
            i += 6;
        } else if (linha.compare(i, 7, "esp=BAD") == 0) {
            viuEsp = true;
            i += 7;
        } else if (linha.compare(i, 10, "guarda=BAD") == 0) {
            // guardaOk starts true and only this field clears it, while espOk starts false and
            // needs an explicit esp=ok.
            r.guardaOk = false;
            i += 10;
        } else {
            // An unknown field ends the parsing and the rest of the line is ignored. If esp= comes
            // after it, the line does not count as a call.
            break;
        }
    }
    r.chamada = viuEsp;
    return r;
}

std::string Literal(const std::string& bytes) { return escapes::EntreAspas(bytes); }

// ---------------------------------------------------------------- the fixture

void EnsaioWine::SetUp() {
    const std::string dll = PastaWin32() + "/MAVRO.DLL", host = PastaWin32() + "/hospede.exe";
    std::error_code ec;
    if (!fs::exists(dll, ec) || !fs::exists(host, ec))
        FAIL() << "falta a compilacao Win32 em " << PastaWin32()
               << " (MAVRO.DLL e hospede.exe): cmake -S . -B build/win32 -G Ninja "
                  "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake && ninja -C build/win32, "
                  "ou MAVRO_WIN32_DIR apontando para ela";
    GarantePrefixo();
    fs::path p;
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        p = fs::temp_directory_path() / NomeUnico("mavro_wine_");
        // create_directory gives false for a folder that already exists, so the loop ends only
        // with one made here and shared with no other test.
        if (fs::create_directory(p, ec)) break;
        p.clear();
    }
    ASSERT_FALSE(p.empty()) << "nao consegui criar uma pasta temporaria";
    // Set before the copies, because TearDown still runs when an ASSERT stops SetUp and needs the
    // path to deal with the folder.
    pasta_ = p.string();
    fs::copy_file(dll, p / "MAVRO.DLL", ec);
    ASSERT_FALSE(ec) << "copia de " << dll << ": " << ec.message();
    fs::copy_file(host, p / "hospede.exe", ec);
    ASSERT_FALSE(ec) << "copia de " << host << ": " << ec.message();
}

void EnsaioWine::TearDown() {
    std::error_code ec;
    // The links go first, before the early return, since the prefix outlives the test and a link
    // left there would hold its number.
    for (int n : comLigadas_) fs::remove(PastaDosdevices() + "/com" + std::to_string(n), ec);
    comLigadas_.clear();
    if (pasta_.empty()) return;
    if (HasFailure())
        std::fprintf(stderr, "pasta do ensaio mantida: %s\n", pasta_.c_str());
    else
        fs::remove_all(pasta_, ec);
}

std::string EnsaioWine::PastaWindowsTeste() const { return CaminhoWindows(pasta_); }
std::string EnsaioWine::Arquivo(const std::string& nome) const { return pasta_ + "/" + nome; }

// Expects bare "\n" ends: a "\r\n" in the text would come out as "\r\r\n".
void EnsaioWine::EscreveIni(const std::string& conteudo) {
    std::string crlf;
    for (char c : conteudo) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    GravaTudo(Arquivo("MAVRO.INI"), crlf);
}

int EnsaioWine::LigaCom(const std::string& alvo) {
    std::error_code ec;
    fs::create_directories(PastaDosdevices(), ec);
    const int faixa = kUltimaCom - kPrimeiraCom + 1;
    // Starting at a place that depends on the process id keeps parallel runs from all trying com20
    // first. With id 1234, 1234 % 41 is 4, so the search starts at com24 and wraps from com60 to
    // com20.
    const int inicio = std::atoi(Pid().c_str()) % faixa;
    for (int k = 0; k < faixa; ++k) {
        const int n = kPrimeiraCom + (inicio + k) % faixa;
        const fs::path link = PastaDosdevices() + "/com" + std::to_string(n);
        // symlink_status looks at the link itself; a plain status would follow it and fail on the
        // dangling targets sought here.
        if (fs::is_symlink(fs::symlink_status(link, ec)) && LigacaoAbandonada(link))
            fs::remove(link, ec);
        // Creating the link is the claim: it fails when someone holds it.
        fs::create_symlink(alvo, link, ec);
        if (!ec) {
            comLigadas_.push_back(n);
            return n;
        }
    }
    // The failure is recorded but does not stop the test, so callers still receive -1 and must
    // check for it.
    ADD_FAILURE() << "nenhuma porta COM livre de " << kPrimeiraCom << " a " << kUltimaCom
                  << " em " << PastaDosdevices();
    return -1;
}

// The link points nowhere, so opening the port fails, and the process id in it lets later runs see
// when the owner has gone.
int EnsaioWine::ComSemDispositivo() { return LigaCom(kMarcaReserva + Pid()); }

int EnsaioWine::LigaCom(sim::DispositivoSerial& dispositivo) {
    // The number is claimed with a reservation before the device is attached, so two tests cannot
    // pick the same one. TearDown removes the link by number, whatever it points to by then.
    int n = ComSemDispositivo();
    if (n > 0) dispositivo.LigaComo(PastaDosdevices(), n);
    return n;
}

std::vector<LinhaHospede> EnsaioWine::ExecutaScript(const std::vector<std::string>& linhas,
                                                    int limiteSegundos) {
    std::string script;
    for (const std::string& l : linhas) script += l + "\r\n";
    GravaTudo(Arquivo("roteiro.txt"), script);
    // The file names are relative because the host runs inside the test's folder. ultimo_ is
    // replaced by each run, so read it before starting another.
    ultimo_ = ExecutaNoWine({Arquivo("hospede.exe"), "MAVRO.DLL", "roteiro.txt"}, pasta_,
                            limiteSegundos);
    std::vector<LinhaHospede> r;
    for (const std::string& l : Linhas(ultimo_.saida))
        if (!l.empty()) r.push_back(AnalisaLinha(l));
    return r;
}

std::vector<LinhaHospede> EnsaioWine::Chamadas(const std::vector<LinhaHospede>& linhas) {
    std::vector<LinhaHospede> r;
    for (const LinhaHospede& l : linhas)
        if (l.chamada) r.push_back(l);
    return r;
}

// These checks do not stop the test, and the number of calls is not compared with the script. If
// the host ends early the list is shorter, so check its size before indexing.
std::vector<LinhaHospede> EnsaioWine::ExecutaChamadas(const std::vector<std::string>& linhas, int limiteSegundos) {
    std::vector<LinhaHospede> chamadas = Chamadas(ExecutaScript(linhas, limiteSegundos));
    EXPECT_EQ(ultimo_.codigo, 0) << ultimo_.saida << ultimo_.erros;
    for (const LinhaHospede& c : chamadas) {
        EXPECT_TRUE(c.espOk) << c.texto;
        EXPECT_TRUE(c.guardaOk) << c.texto;
    }
    return chamadas;
}

}  // namespace ensaio
