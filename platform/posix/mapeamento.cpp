#include "platform/posix/mapeamento.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace plat::posix {
namespace {

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool Letra(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Separador(char c) { return c == '\\' || c == '/'; }

std::string Barras(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c == '\\') c = '/';
    return r;
}

std::string Minusculas(std::string s) {
    for (char& c : s) c = Minuscula(c);
    return s;
}

// "COM" + decimal number, any case; 0 when the name is not a COM port.
unsigned long NumeroCom(const std::string& nome) {
    if (nome.size() < 4 || nome.size() > 8) return 0;
    if (Minuscula(nome[0]) != 'c' || Minuscula(nome[1]) != 'o' || Minuscula(nome[2]) != 'm') return 0;
    unsigned long n = 0;
    for (std::size_t i = 3; i < nome.size(); ++i) {
        if (nome[i] < '0' || nome[i] > '9') return 0;
        n = n * 10 + static_cast<unsigned long>(nome[i] - '0');
    }
    return n;
}

std::string MapeiaDispositivo(const std::string& nome) {
    const std::string entrada = PastaDosdevices() + "/" + Minusculas(Barras(nome));
    const unsigned long n = NumeroCom(nome);
    if (n == 0) return entrada;
    struct stat st;
    if (::lstat(entrada.c_str(), &st) == 0) return entrada;  // a link counts even when dangling
    return "/dev/ttyS" + std::to_string(n - 1);
}

}  // namespace

std::string PastaDosdevices() {
    std::string pasta;
    if (const char* e = std::getenv("MAVRO_DOSDEVICES"); e && *e) {
        pasta = e;
    } else {
        const char* home = std::getenv("HOME");
        std::string h = (home && *home) ? home : "";
        if (h.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) h = pw->pw_dir;
        }
        pasta = h + "/.mavro/dosdevices";
    }
    while (pasta.size() > 1 && pasta.back() == '/') pasta.pop_back();
    return pasta;
}

std::string MapeiaCaminho(const std::string& caminho) {
    const std::string& c = caminho;
    // Device namespace: "\\.\COM5", also "\\?\C:\..." which names a plain path.
    if (c.size() >= 4 && Separador(c[0]) && Separador(c[1]) && (c[2] == '.' || c[2] == '?') &&
        Separador(c[3])) {
        const std::string resto = c.substr(4);
        if (c[2] == '?' || (resto.size() >= 2 && Letra(resto[0]) && resto[1] == ':'))
            return MapeiaCaminho(resto);
        return MapeiaDispositivo(resto);
    }
    // A bare port name is a device wherever it is written, as on Windows.
    if (NumeroCom(c) != 0) return MapeiaDispositivo(c);
    // UNC share: Wine keeps them under dosdevices/unc.
    if (c.size() > 2 && c[0] == '\\' && c[1] == '\\')
        return PastaDosdevices() + "/unc/" + Barras(c.substr(2));
    if (c.size() >= 2 && Letra(c[0]) && c[1] == ':') {
        std::string r = PastaDosdevices() + "/" + Minuscula(c[0]) + ":";
        std::string resto = Barras(c.substr(2));
        if (!resto.empty() && resto[0] != '/') r += '/';
        return r + resto;
    }
    // Already POSIX ("/var/lib/pdv") or relative: only the separators change.
    return Barras(c);
}

}  // namespace plat::posix
