#include "frame/formatos.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "platform/platform.h"

namespace mavro {

namespace {
bool EhDigito(char c) { return c >= '0' && c <= '9'; }

std::string FormataValorCasas(const std::string& texto, std::size_t casas) {
    std::string d = RemoveZerosEsquerda(ExtraiDigitos(texto));
    // Padding to casas + 1 digits guarantees one digit before the comma: with two places "5"
    // becomes "005" and then "0,05", "1234" gives "12,34" and an empty text "0,00".
    if (d.size() < casas + 1) d.insert(0, casas + 1 - d.size(), '0');
    d.insert(d.size() - casas, 1, ',');
    return d;
}
}  // namespace

std::string ExtraiDigitos(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (EhDigito(c)) r += c;
    return r;
}

// An empty text passes, so a caller that needs at least one digit must test for that itself.
bool VerificaNumerico(const std::string& texto) {
    for (char c : texto)
        if (!EhDigito(c)) return false;
    return true;
}

std::string RemoveZerosEsquerda(const std::string& texto) {
    std::size_t i = texto.find_first_not_of('0');
    // A text made of zeros alone comes back empty, not as "0".
    return i == std::string::npos ? std::string() : texto.substr(i);
}

std::string PreencheZerosEsquerda(const std::string& texto, int largura) {
    if (largura <= 0) return std::string();
    std::string d = ExtraiDigitos(texto);
    std::size_t w = static_cast<std::size_t>(largura);
    // The rightmost digits survive: "1.234,56" at width 4 gives "3456".
    if (d.size() > w) return d.substr(d.size() - w);
    return std::string(w - d.size(), '0') + d;
}

std::string PreencheEspacosDireita(const std::string& texto, int largura) {
    if (largura <= 0) return std::string();
    std::size_t w = static_cast<std::size_t>(largura);
    if (texto.size() >= w) return texto.substr(0, w);
    return texto + std::string(w - texto.size(), ' ');
}

std::string CopiaDireita(const std::string& texto, int n) {
    if (n <= 0) return std::string();
    std::size_t w = static_cast<std::size_t>(n);
    return texto.size() <= w ? texto : texto.substr(texto.size() - w);
}

std::string ExtraiCaractere(const std::string& texto, int posicao) {
    // Positions start at 1; one outside the text yields an empty string instead of an error.
    if (posicao < 1 || static_cast<std::size_t>(posicao) > texto.size()) return std::string();
    return std::string(1, texto[static_cast<std::size_t>(posicao) - 1]);
}

std::string FormataValor2Casas(const std::string& texto) { return FormataValorCasas(texto, 2); }
std::string FormataValor3Casas(const std::string& texto) { return FormataValorCasas(texto, 3); }

// Adds missing decimals but never removes extra ones. A comma is looked for before a point, and
// the separator found is kept: for two places "12" becomes "12,00" and "12.5" becomes "12.50".
void CompletaCasasDecimais(int casas, std::string& texto) {
    std::size_t p = texto.find(',');
    if (p == std::string::npos) p = texto.find('.');
    if (p == std::string::npos) {
        texto += ',';
        if (casas > 0) texto.append(static_cast<std::size_t>(casas), '0');
        return;
    }
    long d = static_cast<long>(texto.size() - p - 1);
    if (casas > d) texto.append(static_cast<std::size_t>(casas - d), '0');
}

std::string FormataData(const std::string& texto) {
    std::string d = ExtraiDigitos(texto);
    // Seven or eight digits are read as having a four-digit year, a lost leading zero being
    // restored: "1022024" gives "01/02/2024". Shorter input takes a two-digit year in the 2000s,
    // so "010224" gives the same date.
    if (d.size() > 6) {
        d = PreencheZerosEsquerda(d, 8);
        return d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 4);
    }
    d = PreencheZerosEsquerda(d, 6);
    return d.substr(0, 2) + "/" + d.substr(2, 2) + "/20" + d.substr(4, 2);
}

// When the two texts do not fit, the value is cut on the left so the line
// keeps its width: the printer's and the reports' lines are of fixed width.
std::string AlinhaEsquerdaDireita(const std::string& esquerda, const std::string& direita,
                                  int largura) {
    // Signed arithmetic is needed here, because the gap goes negative when the texts are too long.
    long a = static_cast<long>(largura) - static_cast<long>(esquerda.size()) -
             static_cast<long>(direita.size());
    if (a >= 0) return esquerda + std::string(static_cast<std::size_t>(a), ' ') + direita;
    if (largura <= 0) return std::string();
    std::size_t w = static_cast<std::size_t>(largura);
    if (esquerda.size() >= w) return esquerda.substr(0, w);
    // With width 10, "TOTAL" and "1234567" leave five places for the value, giving "TOTAL34567".
    return esquerda + CopiaDireita(direita, static_cast<int>(w - esquerda.size()));
}

bool ApagaArquivoSeExiste(const std::string& caminho) {
    // The result tells whether the file was there, not whether its removal succeeded.
    if (!plat::ArquivoExiste(caminho)) return false;
    plat::ApagaArquivo(caminho);
    return true;
}

bool AnexaTextoArquivo(const std::string& caminho, const std::string& texto) {
    return plat::AnexaArquivo(caminho, texto);
}

bool AnexaLinhaArquivo(const std::string& caminho, const std::string& texto) {
    return AnexaTextoArquivo(caminho, texto + "\r\n");
}

bool CopiaArquivo(const std::string& origem, const std::string& destino) {
    // A copy onto itself, under any spelling, would delete the only copy first.
    if (origem == destino || plat::MesmoArquivo(origem, destino)) return plat::ArquivoExiste(origem);
    // The copy is written beside the target and renamed over it, so a copy
    // that fails leaves the target as it was; only nothing to copy removes it.
    if (!plat::ArquivoExiste(origem)) {
        ApagaArquivoSeExiste(destino);
        return false;
    }
    return plat::CopiaArquivoPlataforma(origem, destino);
}

std::string Maiusculas(std::string texto) {
    // Accented letters and other bytes outside a-z pass unchanged.
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

// Control characters count as blanks too. The unsigned cast keeps bytes from 0x80 up from
// comparing as negative and being trimmed.
std::string SemBrancos(const std::string& texto) {
    std::size_t i = 0, f = texto.size();
    while (i < f && static_cast<unsigned char>(texto[i]) <= ' ') ++i;
    while (f > i && static_cast<unsigned char>(texto[f - 1]) <= ' ') --f;
    return texto.substr(i, f - i);
}

std::vector<std::string> DivideLinhas(const std::string& texto) {
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // A final line break adds no empty line, while blank lines in the middle are kept: "a", CRLF,
    // CRLF, "b" gives "a", "" and "b". An empty text gives no lines.
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        std::string linha = texto.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        linhas.push_back(linha);
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    return linhas;
}

// The whole text must be an optional sign and digits; valor is written only on success, so a
// caller's default survives a failure.
bool TextoParaInteiro(const std::string& texto, int& valor) {
    std::size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) {
        negativo = texto[i] == '-';
        ++i;
    }
    if (i >= texto.size()) return false;
    long long v = 0;
    for (; i < texto.size(); ++i) {
        if (!EhDigito(texto[i])) return false;
        v = v * 10 + (texto[i] - '0');
        // Lets 2147483648 through because a minus sign may still make it INT_MIN; the later range
        // test rejects it when positive. Stopping here also keeps v from overflowing on long
        // input.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negativo) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    valor = static_cast<int>(v);
    return true;
}

int NumeroPorta(const std::string& texto) {
    int n = 0;
    // Takes at most two characters after a three-character prefix, whatever that prefix is:
    // "COM12" gives 12.
    std::string parte = texto.size() > 3 ? texto.substr(3, 2) : std::string();
    // Leading blanks are skipped, as the decimal reading of the key does.
    parte.erase(0, parte.find_first_not_of(' ') == std::string::npos ? parte.size() : parte.find_first_not_of(' '));
    // A missing or unreadable number falls back to port 1, as with "COM" alone.
    if (!TextoParaInteiro(parte, n)) return 1;
    return n;
}

// ---------------------------------------------------------------- texts compared as printed

std::string NormalizaTexto(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        if (c == ' ') continue;
        r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return r;
}

namespace {

char Maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Both walk the texts in place: the generator asks them of every line of a
// print image, many times over.
bool ComecaNormalizado(const std::string& texto, const char* prefixo, std::size_t m) {
    std::size_t i = 0, j = 0;
    for (;;) {
        while (j < m && prefixo[j] == ' ') ++j;
        if (j == m) return true;
        while (i < texto.size() && texto[i] == ' ') ++i;
        if (i == texto.size() || Maiuscula(texto[i]) != Maiuscula(prefixo[j])) return false;
        ++i;
        ++j;
    }
}

bool ContemNormalizadoEm(const std::string& texto, const char* busca, std::size_t m) {
    std::size_t primeiro = 0;
    while (primeiro < m && busca[primeiro] == ' ') ++primeiro;
    if (primeiro == m) return false;
    // A match starts at the first searched character in either case; the
    // candidates are found with memchr, a case at a time (any one will do).
    const char inicial = Maiuscula(busca[primeiro]);
    const char minuscula = inicial >= 'A' && inicial <= 'Z' ? static_cast<char>(inicial - 'A' + 'a') : inicial;
    const char* const base = texto.data();
    const std::size_t n = texto.size();
    for (char c : {inicial, minuscula}) {
        for (const char* p = static_cast<const char*>(std::memchr(base, c, n)); p;
             p = static_cast<const char*>(std::memchr(p + 1, c, n - static_cast<std::size_t>(p + 1 - base)))) {
            std::size_t k = static_cast<std::size_t>(p - base), j = primeiro;
            for (;;) {
                while (j < m && busca[j] == ' ') ++j;
                if (j == m) return true;
                while (k < n && texto[k] == ' ') ++k;
                if (k == n || Maiuscula(texto[k]) != Maiuscula(busca[j])) break;
                ++k;
                ++j;
            }
        }
        if (minuscula == inicial) break;
    }
    return false;
}

}  // namespace

bool ComecaComNormalizado(const std::string& texto, const std::string& prefixo) {
    return ComecaNormalizado(texto, prefixo.data(), prefixo.size());
}
bool ComecaComNormalizado(const std::string& texto, const char* prefixo) {
    return ComecaNormalizado(texto, prefixo, prefixo ? std::char_traits<char>::length(prefixo) : 0);
}
bool ContemNormalizado(const std::string& texto, const std::string& busca) {
    return ContemNormalizadoEm(texto, busca.data(), busca.size());
}
bool ContemNormalizado(const std::string& texto, const char* busca) {
    return ContemNormalizadoEm(texto, busca, busca ? std::char_traits<char>::length(busca) : 0);
}

}  // namespace mavro
