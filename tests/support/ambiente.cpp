/*
 * Builds a folder tree for one test, in which drive-letter paths become POSIX ones, and reads and
 * writes the test's files through it. The constructor changes state of the whole process (current
 * folder, MAVRO_DOSDEVICES, program folder) and the destructor resets it, so tests using it cannot
 * run side by side in one process. Caminho does the path translation for the methods that take a
 * Windows path. Text from IniPadraoCenario can go to EscreveIni as it is, since line ends already
 * CR LF are not doubled.
 */
#include "tests/support/ambiente.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "frame/formatos.h"
#include "platform/ganchos_teste.h"
#include "tests/simulators/dispositivo_serial.h"

namespace fs = std::filesystem;

namespace suporte {

namespace {

[[noreturn]] void Falha(const std::string& oque) {
    throw std::runtime_error("AmbienteTeste: " + oque);
}

// ASCII only, whatever the locale: accented letters match only when their bytes are equal.
char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IguaisSemCaixa(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    return true;
}

// The name inside `pasta` that matches `nome` ignoring case, exact first.
std::string NomeNaPasta(const fs::path& pasta, const std::string& nome) {
    // symlink_status does not follow the link, so a link whose target is gone still counts as an
    // existing name.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(pasta / nome, ec))) return nome;
    // With the error_code forms a missing or unreadable folder just ends the search instead of
    // throwing.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string candidato = it->path().filename().string();
        if (IguaisSemCaixa(candidato, nome)) return candidato;
    }
    // With no match the name is kept as given, so a path can be built for a file yet to be
    // created.
    return nome;
}

std::string ComCRLF(const std::string& texto) {
    std::string s;
    s.reserve(texto.size() + texto.size() / 16);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // The CR of a CR LF pair is dropped here because the LF that follows writes its own:
        // "a\r\nb\n" becomes "a\r\nb\r\n". A lone CR is kept.
        if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
        if (c == '\n') s += '\r';
        s += c;
    }
    return s;
}

void Grava(const std::string& caminho, const std::string& bytes) {
    std::error_code ec;
    const fs::path p(caminho);
    // The error is ignored on purpose of order: a folder that could not be made shows up as a
    // failed open just below.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
    if (!f) Falha("nao consegue gravar " + caminho);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) Falha("nao consegue gravar " + caminho);
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // the log writes upper case only
}

}  // namespace

AmbienteTeste::AmbienteTeste() : raiz_("mavro-teste-") {
    // A failure below leaves nothing behind: the root goes with raiz_.
    dosdevices_ = raiz_ / "dosdevices";
    hospedeira_ = raiz_ / "c/pdv";
    fs::create_directories(dosdevices_);
    fs::create_directories(hospedeira_);
    fs::create_directory_symlink(raiz_ / "c", dosdevices_ + "/c:");

    // Copied before setenv, which may invalidate the pointer. The optional keeps "not set" apart
    // from "set to empty" for the destructor.
    if (const char* antes = std::getenv("MAVRO_DOSDEVICES")) dosdevicesAnterior_ = antes;
    if (::setenv("MAVRO_DOSDEVICES", dosdevices_.c_str(), 1) != 0) Falha("setenv");
    plat::teste::DefinePastaPrograma(kPastaPrograma);

    // Must be read before the change below, or the destructor would have no folder to return to.
    pastaAnterior_ = fs::current_path().string();
    fs::current_path(hospedeira_);  // the library writes its logs in the current folder
}

// Members are destroyed after this body, so the process has already left the root when raiz_ goes.
// The error_code keeps a failed return from throwing out of the destructor.
AmbienteTeste::~AmbienteTeste() {
    std::error_code ec;
    if (!pastaAnterior_.empty()) fs::current_path(pastaAnterior_, ec);
    plat::teste::DefinePastaPrograma("");
    if (dosdevicesAnterior_)
        ::setenv("MAVRO_DOSDEVICES", dosdevicesAnterior_->c_str(), 1);
    else
        ::unsetenv("MAVRO_DOSDEVICES");
    // raiz_ removes the root afterwards (or keeps it, with MAVRO_MANTEM_TEMP=1).
}

// Goes through the path name by name. For "C:\pdv\log.dat" it starts at dosdevices/c:, adds "pdv",
// then "LOG.DAT" if the file exists in that case. "C:x" is taken from the root of the drive, and a
// path starting with "\" inside the host folder.
std::string AmbienteTeste::Caminho(const std::string& w) const {
    if (!w.empty() && w[0] == '/') return w;
    fs::path p;
    std::string resto;
    if (w.size() >= 2 && w[1] == ':' &&
        ((w[0] >= 'A' && w[0] <= 'Z') || (w[0] >= 'a' && w[0] <= 'z'))) {
        // The letter is lowered because the constructor names its link "c:".
        p = fs::path(dosdevices_) / (std::string(1, Minuscula(w[0])) + ":");
        resto = w.substr(2);
    } else {
        p = hospedeira_;
        resto = w;
    }
    std::string nome;
    auto junta = [&] {
        // Leading or doubled separators give empty names, which are skipped like "."; ".." is not
        // folded but left in the path for the system to resolve.
        if (nome.empty() || nome == ".") {
            nome.clear();
            return;
        }
        // Each name is searched in the folder matched so far, so the names have to be joined from
        // left to right.
        p /= NomeNaPasta(p, nome);
        nome.clear();
    };
    for (char c : resto) {
        if (c == '\\' || c == '/')
            junta();
        else
            nome += c;
    }
    // The last name has no separator after it to trigger the join.
    junta();
    return p.string();
}

void AmbienteTeste::EscreveIni(const std::string& texto) const {
    Grava(hospedeira_ + "/MAVRO.INI", ComCRLF(texto));
}

void AmbienteTeste::EscreveArquivo(const std::string& caminhoWindows, const std::string& bytes) const {
    Grava(Caminho(caminhoWindows), bytes);
}

std::string AmbienteTeste::LeArquivo(const std::string& caminhoWindows) const {
    std::ifstream f(Caminho(caminhoWindows), std::ios::binary);
    // A missing file and an empty one look the same here; Existe tells them apart.
    if (!f) return {};
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool AmbienteTeste::Existe(const std::string& caminhoWindows) const {
    std::error_code ec;
    return fs::exists(Caminho(caminhoWindows), ec);
}

std::vector<std::string> AmbienteTeste::MensagensLog() const {
    std::vector<std::string> r;
    for (const std::string& l : mavro::DivideLinhas(LeArquivo("C:\\pdv\\LOG.DAT"))) {
        // Cuts at the first "=>", so a later one stays in the message; lines without it are left
        // out.
        const std::size_t p = l.find("=>");
        if (p != std::string::npos) r.push_back(l.substr(p + 2));
    }
    return r;
}

void AmbienteTeste::LigaPorta(sim::DispositivoSerial& dispositivo, int n) const {
    dispositivo.LigaComo(dosdevices_, n);
}

std::string AmbienteTeste::IniPadraoCenario(const std::vector<ChaveIni>& trocas) {
    struct Secao {
        std::string nome;
        std::vector<std::pair<std::string, std::string>> chaves;
    };
    std::vector<Secao> secoes = {
        {"Sistema",
         {{"ModeloImp", "MAVRO_KOV"},
          {"Porta", "COM5"},
          {"ChecaCTS", "0"},
          {"LMFAutomatico", "0"},
          {"EspacamentoDocumentos", "0"},
          {"TimeOutComandos", "5"},
          {"Path", "C:\\pdv\\"}}},
        {"Flags", {{"Gerencial", "0"}}},
    };
    // Applied in order, so the last change to a key wins.
    for (const auto& t : trocas) {
        // Looked up afresh for each change, since push_back may move the sections and leave an
        // older pointer dangling.
        Secao* s = nullptr;
        for (auto& cand : secoes)
            if (IguaisSemCaixa(cand.nome, t.secao)) s = &cand;
        if (!s) {
            secoes.push_back({t.secao, {}});
            s = &secoes.back();
        }
        bool trocou = false;
        for (auto& kv : s->chaves) {
            if (IguaisSemCaixa(kv.first, t.chave)) {
                // Only the value changes: {"sistema", "porta", "COM3"} gives "Porta=COM3", in the
                // same place and spelling.
                kv.second = t.valor;
                trocou = true;
            }
        }
        if (!trocou) s->chaves.emplace_back(t.chave, t.valor);
    }
    std::string texto;
    for (const auto& s : secoes) {
        texto += "[" + s.nome + "]\r\n";
        for (const auto& kv : s.chaves) texto += kv.first + "=" + kv.second + "\r\n";
    }
    return texto;
}

std::optional<std::string> DecodificaHomol(const std::string& linha) {
    std::size_t fim = linha.size();
    if (fim > 0 && linha[fim - 1] == '\n') --fim;
    if (fim > 0 && linha[fim - 1] == '\r') --fim;
    // An empty line passes and gives an empty text, which is not the same as nullopt.
    if (fim % 4 != 0) return std::nullopt;
    std::string claro;
    claro.reserve(fim / 4);
    for (std::size_t i = 0; i < fim; i += 4) {
        int d[4];
        for (int k = 0; k < 4; ++k) {
            d[k] = ValorHex(linha[i + static_cast<std::size_t>(k)]);
            if (d[k] < 0) return std::nullopt;
        }
        const int dado = d[0] * 16 + d[1];
        const int mascara = d[2] * 16 + d[3];
        // For example "4A0B" has mask 0B, which is odd, and 4A xor 0B is 41, the letter "A";
        // "4A0A" would reject the whole line.
        if ((mascara & 1) == 0) return std::nullopt;
        claro += static_cast<char>(dado ^ mascara);
    }
    return claro;
}

// Fields not set here keep the defaults of DataHora.
void InstalaRelogioCenario(std::int64_t passoMs) {
    plat::DataHora inicio;
    inicio.ano = 2026;
    inicio.mes = 12;
    inicio.dia = 27;
    inicio.hora = 10;
    plat::teste::InstalaRelogioFalso(inicio, passoMs);
}

}  // namespace suporte
