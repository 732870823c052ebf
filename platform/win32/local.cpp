// The machine's date, time and decimal formats, and the message box.
#include <cstdio>

#include "platform/win32/interno.h"

namespace plat {

namespace {

// The user's picture for a locale item, or the Brazilian default.
std::string Formato(LCTYPE item, const char* padrao) {
    char buf[128];
    // The returned length counts the terminating null: "dd/MM/yyyy" gives 11 and 10 characters are
    // kept. Zero is a failure and 1 an empty value, and both give the default.
    int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buf, sizeof buf);
    if (n <= 1 || n > static_cast<int>(sizeof buf)) return padrao;
    return std::string(buf, static_cast<std::size_t>(n - 1));
}

bool ParaSystemtime(const DataHora& d, SYSTEMTIME& s) {
    // The years are the limits of SYSTEMTIME. Day 31 passes for any month, so 31 February gets
    // through here; GetDateFormatA then refuses it and FormataDataCurta falls back to plain
    // digits.
    if (d.ano < 1601 || d.ano > 30827 || d.mes < 1 || d.mes > 12 || d.dia < 1 || d.dia > 31 ||
        d.hora < 0 || d.hora > 23 || d.minuto < 0 || d.minuto > 59 || d.segundo < 0 ||
        d.segundo > 59 || d.milissegundo < 0 || d.milissegundo > 999)
        return false;
    ZeroMemory(&s, sizeof s);
    s.wYear = static_cast<WORD>(d.ano);
    s.wMonth = static_cast<WORD>(d.mes);
    s.wDay = static_cast<WORD>(d.dia);
    s.wHour = static_cast<WORD>(d.hora);
    s.wMinute = static_cast<WORD>(d.minuto);
    s.wSecond = static_cast<WORD>(d.segundo);
    s.wMilliseconds = static_cast<WORD>(d.milissegundo);
    // The day of the week is filled in by a round trip, for pictures that show it.
    FILETIME f;
    if (SystemTimeToFileTime(&s, &f)) FileTimeToSystemTime(&f, &s);
    return true;
}

std::string Dois(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

}  // namespace

std::string FormataDataCurta(const DataHora& d) {
    SYSTEMTIME s;
    if (ParaSystemtime(d, s)) {
        std::string f = Formato(LOCALE_SSHORTDATE, "dd/MM/yyyy");
        char buf[256];
        int n = GetDateFormatA(LOCALE_USER_DEFAULT, 0, &s, f.c_str(), buf, sizeof buf);
        if (n > 1 && n <= static_cast<int>(sizeof buf))
            return std::string(buf, static_cast<std::size_t>(n - 1));
    }
    // Prints the fields unchecked in the Brazilian order, whatever the user's picture: day 3,
    // month 2, year 1500 gives 03/02/1500.
    char b[32];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.dia, d.mes, d.ano);
    return b;
}

std::string FormataHoraLonga(const DataHora& d) {
    SYSTEMTIME s;
    if (ParaSystemtime(d, s)) {
        std::string f = Formato(LOCALE_STIMEFORMAT, "HH:mm:ss");
        char buf[256];
        int n = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &s, f.c_str(), buf, sizeof buf);
        if (n > 1 && n <= static_cast<int>(sizeof buf))
            return std::string(buf, static_cast<std::size_t>(n - 1));
    }
    // ParaSystemtime checks the date as well, so a good time with month 0 also ends here: 7, 5, 9
    // gives 07:05:09.
    return Dois(d.hora) + ":" + Dois(d.minuto) + ":" + Dois(d.segundo);
}

char SeparadorDecimal() {
    std::string s = Formato(LOCALE_SDECIMAL, ",");
    // A locale's separator can be longer than one character; only the first is used.
    return s.empty() ? ',' : s[0];
}

void MostraMensagem(const std::string& texto) {
    // Captioned with the host program's name, as the framework's own box is.
    char buf[MAX_PATH];
    std::string titulo;
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    // A length equal to the buffer size means the path was cut short, and the title then stays
    // empty.
    if (n > 0 && n < sizeof buf) {
        titulo.assign(buf, n);
        std::size_t barra = titulo.find_last_of("\\/");
        // The folder goes before the extension, so a dot in a folder name is not mistaken for one:
        // C:\v1.2\Caixa.exe gives Caixa.
        if (barra != std::string::npos) titulo.erase(0, barra + 1);
        std::size_t ponto = titulo.rfind('.');
        if (ponto != std::string::npos) titulo.erase(ponto);
    }
    // Blocks the calling thread until the user closes the box; with no owner, no other window is
    // disabled meanwhile.
    MessageBoxA(nullptr, texto.c_str(), titulo.c_str(), MB_OK);
}

}  // namespace plat
