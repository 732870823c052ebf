/*
 * Reads rich text back through the unrtf program and brings both sides of a comparison to the same
 * form. LeRTF passes the document in a temporary file and cuts the program's output into lines.
 * Those lines go through SemBrancosRepetidos and the expected ones through ComoUnrtfMostra; both
 * end in Reduz, so differences in blanks do not count.
 */
#include "tests/support/leitor_rtf.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace suporte {

namespace {

// Unicode of the code page 1252 bytes 0x80-0x9F; 0 where the page has none.
const std::uint16_t kCp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Drops a blank at the start or after another blank, then those at the end: " A  B " gives "A B".
// Tabs are kept.
std::string Reduz(const std::string& linha) {
    std::string r;
    for (char c : linha) {
        if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
        r += c;
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

}  // namespace

std::optional<std::vector<std::string>> LeRTF(const std::string& rtf) {
    // An array and not a pointer to a literal, because mkstemp writes the final name over the X's.
    char nome[] = "/tmp/mavro-rtf-XXXXXX";
    const int fd = ::mkstemp(nome);
    if (fd < 0) return std::nullopt;
    ::close(fd);
    {
        // The inner block closes the file, so its contents are written out before unrtf opens it.
        std::ofstream f(nome, std::ios::binary);
        f.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
    }
    const std::string comando = std::string("unrtf --text '") + nome + "' 2>/dev/null";
    FILE* p = ::popen(comando.c_str(), "r");
    std::string saida;
    if (p) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) saida.append(buf, n);
    }
    const int estado = p ? ::pclose(p) : -1;
    ::unlink(nome);
    // The shell ends with status 127 when it finds no unrtf, so a missing program gives nullopt
    // too.
    if (estado == -1 || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return std::nullopt;
    // Its own header ends with a line of dashes; the document follows.
    const std::string marca = "-----------------\n";
    const std::size_t corpo = saida.find(marca);
    if (corpo == std::string::npos) return std::nullopt;
    std::vector<std::string> linhas;
    std::size_t i = corpo + marca.size();
    // Empty lines are kept, but the final line feed adds none: "A\n\nB\n" gives "A", "" and "B".
    while (i < saida.size()) {
        const std::size_t fim = saida.find('\n', i);
        linhas.push_back(saida.substr(i, fim == std::string::npos ? std::string::npos : fim - i));
        if (fim == std::string::npos) break;
        i = fim + 1;
    }
    return linhas;
}

std::vector<std::string> ComoUnrtfMostra(const std::vector<std::string>& linhas) {
    std::vector<std::string> r;
    for (const std::string& l : linhas) {
        std::string s;
        for (unsigned char c : l) {
            if (c >= 0x80 && c < 0xA0) {
                // 0x80 is U+20AC and becomes 0xAC; a byte the page leaves undefined, such as 0x81,
                // is dropped.
                if (const std::uint16_t u = kCp1252[c - 0x80]) s += static_cast<char>(u & 0xFF);
            } else {
                s += static_cast<char>(c);
            }
        }
        // Reduced only after the conversion, which can make new blanks: 0x86 is U+2020 and becomes
        // 0x20.
        r.push_back(Reduz(s));
    }
    return r;
}

std::vector<std::string> SemBrancosRepetidos(const std::vector<std::string>& linhas) {
    std::vector<std::string> r;
    for (const std::string& l : linhas) r.push_back(Reduz(l));
    return r;
}

}  // namespace suporte
