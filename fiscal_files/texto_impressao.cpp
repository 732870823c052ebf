/*
 * Takes print-image lines apart by blanks, separators and fixed columns. Item lines are read from
 * the right, because a description may itself hold blanks while the number of words after it is
 * known. Results leave through return values and reference parameters, except for the item fields:
 * SeparaCodigoDescricaoItem and ValidaValorItem store those straight into the shared RegistroE15.
 * Both date comparisons go through LeDataImpressa, which turns a printed date into a number whose
 * order is the order of the dates.
 */
#include "fiscal_files/texto_impressao.h"


#include "frame/formatos.h"

namespace mavro {

namespace {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// Characters of texto from the 0-based inicio on, at most n; a start before
// the text counts from its first character.
std::string Copia(const std::string& texto, long inicio, std::size_t n) {
    // ExtraiDataOuHora passes p - 2, which is negative when the separator stands in the first two
    // columns. Without the clamp the cast below would make it a huge offset and the result would
    // be empty.
    if (inicio < 0) inicio = 0;
    if (static_cast<std::size_t>(inicio) >= texto.size()) return std::string();
    return texto.substr(static_cast<std::size_t>(inicio), n);
}

// Without a blank, find gives npos and substr returns the whole text.
std::string AtePrimeiroBranco(const std::string& texto) { return texto.substr(0, texto.find(' ')); }

}  // namespace

// Walks back from the end, one word a turn. "AB CD  EF" with n 2 skips "EF", then the two blanks,
// and gives "CD" at 4. Trimming drops control characters too, but words are split at the blank
// alone, so a tab inside the text stays in its word. The cast to unsigned char keeps accented
// letters, negative as plain char, from being trimmed.
std::string ExtraiPalavraDaDireita(const std::string& texto, int n, int& posicao) {
    posicao = 0;
    if (n < 1) return std::string();
    // The trimmed text in place: t[0, tamanho) is texto[de, de + tamanho).
    std::size_t de = 0, ate = texto.size();
    while (de < ate && static_cast<unsigned char>(texto[de]) <= ' ') ++de;
    while (ate > de && static_cast<unsigned char>(texto[ate - 1]) <= ' ') --ate;
    if (de == ate) {
        if (n == 1) posicao = 1;
        return std::string();
    }
    const char* t = texto.data() + de;
    int contadas = 0;
    std::size_t fim = ate - de;
    while (fim > 0) {
        while (fim > 0 && t[fim - 1] == ' ') --fim;
        if (fim == 0) break;
        std::size_t inicio = fim;
        while (inicio > 0 && t[inicio - 1] != ' ') --inicio;
        if (++contadas == n) {
            posicao = static_cast<int>(inicio) + 1;
            return std::string(t + inicio, fim - inicio);
        }
        fim = inicio;
    }
    return std::string();
}

std::string ExtraiPalavraDaDireitaTexto(const std::string& texto, int n) {
    int posicao = 0;
    return ExtraiPalavraDaDireita(texto, n, posicao);
}

std::string ExtraiPrimeiraPalavra(const std::string& texto) { return AtePrimeiroBranco(texto); }

// With n 1, "001 789 CAFE PO 2UN X 3,00 6,00" loses its item number, and the fourth word from the
// right, "2UN", starts at 13 of the rest. The code is "789", and the 9 characters between it and
// position 13 give "CAFE PO".
void SeparaCodigoDescricaoItem(int n, int modo, const std::string& linha) {
    rfd::TRegistroE15& item = rfd::Rfd().RegistroE15;
    const std::size_t branco = linha.find(' ');
    const std::string resto = branco == std::string::npos ? std::string() : SemBrancos(linha.substr(branco + 1));
    if (resto.find(' ') == std::string::npos) {
        // No description to split: an earlier item's code must not stay.
        item.CodigoProduto = "";
        item.Descricao = "";
        return;
    }
    int p = 0;
    // Just the position is wanted. It stays 0 when the line has too few words, and the description
    // then comes out empty unless modo is 1.
    ExtraiPalavraDaDireita(resto, n + 3, p);
    const std::string codigo = AtePrimeiroBranco(resto);
    item.CodigoProduto = codigo;
    if (modo == 1) {
        item.Descricao = SemBrancos(resto.substr(codigo.size()));
        return;
    }
    // The text between the code and the quantity word (p, 1-based).
    const long inicio = static_cast<long>(codigo.size());
    const long fim = static_cast<long>(p) - 1;
    item.Descricao = fim > inicio ? SemBrancos(resto.substr(static_cast<std::size_t>(inicio),
                                                            static_cast<std::size_t>(fim - inicio)))
                                  : std::string();
}

// In modo 0 the value is the last word without its closing B0 byte. Otherwise it is the third word
// from the right, or the fourth when the second is "A" or "T". That letter is stored in
// RegistroE15 and iatLido set before the value is tested, so both stay even when the result is
// false.
bool ValidaValorItem(int modo, const std::string& linha, int& casasDecimais, bool& iatLido) {
    casasDecimais = 0;
    iatLido = false;
    const std::string palavra1 = ExtraiPalavraDaDireitaTexto(linha, 1);
    if (!palavra1.empty() && palavra1.back() != '\xB0') return false;
    std::string valor;
    if (modo == 0) {
        valor = palavra1.empty() ? std::string() : palavra1.substr(0, palavra1.size() - 1);
    } else {
        const std::string palavra2 = SemBrancos(ExtraiPalavraDaDireitaTexto(linha, 2));
        if (palavra2 == "A" || palavra2 == "T") {
            rfd::Rfd().RegistroE15.IAT = palavra2;
            iatLido = true;
            valor = ExtraiPalavraDaDireitaTexto(linha, 4);
        } else {
            valor = ExtraiPalavraDaDireitaTexto(linha, 3);
        }
    }
    // Without a comma the whole length counts as decimals. A text such as "123" therefore passes
    // the test for 2 or 3 and is turned down by the length test after it.
    const std::size_t virgula = valor.find(',');
    casasDecimais = static_cast<int>(virgula == std::string::npos ? valor.size() : valor.size() - (virgula + 1));
    if (casasDecimais != 2 && casasDecimais != 3) {
        casasDecimais = 0;
        return false;
    }
    if (valor.size() < 4) return false;
    // Six characters leave out the thousands point: "1.234,56" becomes "234,56", and without its
    // comma "23456". The length test above keeps the erase index from going below zero, as at
    // least 4 characters remain for at most 3 decimals.
    std::string fim = CopiaDireita(valor, 6);
    fim.erase(fim.size() - static_cast<std::size_t>(casasDecimais) - 1, 1);
    return VerificaNumerico(fim);
}

// "2,5KG" gives "2500" and "KG"; "3UN" has no comma and gives "3000" and "UN".
void SeparaQuantidadeUnidade(const std::string& texto, std::string& quantidade, std::string& unidade) {
    std::size_t i = 0;
    std::size_t virgula = std::string::npos;
    while (i < texto.size() && (EhDigito(texto[i]) || texto[i] == ',' || texto[i] == '.')) {
        if (texto[i] == ',' && virgula == std::string::npos) virgula = i;
        ++i;
    }
    std::string numero = texto.substr(0, i);
    unidade = texto.substr(i);
    if (virgula == std::string::npos) {
        numero += "000";
    } else {
        const std::size_t depois = numero.size() - virgula - 1;
        if (depois < 3) numero.append(3 - depois, '0');
        // Digits after the third decimal belong to the unit: "1,0002LT" gives "1000" and "2LT".
        if (depois > 3) {
            numero.resize(virgula + 4);
            unidade = texto.substr(virgula + 4);
        }
    }
    // A text that starts with no number at all counts as a quantity of one.
    if (numero == "000") numero = "1000";
    quantidade = ExtraiDigitos(numero).substr(0, 7);
    unidade = unidade.substr(0, 3);
}

std::string ConverteDataParaAAAAMMDD(const std::string& data) {
    const std::string d = ExtraiDigitos(data);
    return Copia(d, 4, 4) + Copia(d, 2, 2) + Copia(d, 0, 2);
}

// The sum is made in long long, so the largest int does not overflow. A text that is no number
// starts the sequence at "001".
std::string IncrementaSequencia(const std::string& texto) {
    int n = 0;
    if (!TextoParaInteiro(texto, n)) n = 0;
    return PreencheZerosEsquerda(std::to_string(static_cast<long long>(n) + 1), 3);
}

// With five lines k runs from 4 to 1 and reads indexes 3 to 0, so the current line is left out.
// The nearest line with the label ends the search, even when nothing follows the label there.
std::string ExtraiValorAposRotulo(const std::string& rotulo, const std::vector<std::string>& UltimasLinhas) {
    if (rotulo.empty()) return std::string();
    for (std::size_t k = UltimasLinhas.size(); k-- > 1;) {
        const std::string& linha = UltimasLinhas[k - 1];
        const std::size_t p = linha.find(rotulo);
        if (p == std::string::npos) continue;
        return AtePrimeiroBranco(SemBrancos(Copia(linha, static_cast<long>(p + rotulo.size()), 48)));
    }
    return std::string();
}

// Just the first separator of a line is tested, and it counts when the same character stands three
// places on, as in "14:35:20". Otherwise the line is passed over for an older one.
std::string ExtraiDataOuHora(char separador, const std::vector<std::string>& UltimasLinhas) {
    const std::size_t largura = separador == '/' ? 10 : 8;
    for (std::size_t k = UltimasLinhas.size(); k-- > 0;) {
        const std::string& linha = UltimasLinhas[k];
        const std::size_t p = linha.find(separador);
        if (p == std::string::npos || p + 3 >= linha.size() || linha[p + 3] != separador) continue;
        return AtePrimeiroBranco(SemBrancos(Copia(linha, static_cast<long>(p) - 2, largura)));
    }
    return std::string();
}

// aaaammdd is written on success alone. Day and month are padded to two digits, so the text is
// always 8 digits long when it reaches stol and fits a 32-bit long.
bool LeDataImpressa(const std::string& texto, long& aaaammdd) {
    const std::string t = SemBrancos(texto);
    const std::size_t b1 = t.find('/');
    const std::size_t b2 = b1 == std::string::npos ? b1 : t.find('/', b1 + 1);
    if (b2 == std::string::npos) return false;
    const std::string dia = t.substr(0, b1), mes = t.substr(b1 + 1, b2 - b1 - 1), ano = t.substr(b2 + 1);
    auto parte = [](const std::string& s, std::size_t minimo, std::size_t maximo) {
        return s.size() >= minimo && s.size() <= maximo && VerificaNumerico(s);
    };
    if (!parte(dia, 1, 2) || !parte(mes, 1, 2) || !parte(ano, 4, 4)) return false;
    const std::string d = ano + PreencheZerosEsquerda(mes, 2) + PreencheZerosEsquerda(dia, 2);
    if (!rfd::DataValida(d)) return false;
    aaaammdd = std::stol(d);
    return true;
}

bool VerificaDataNoIntervalo(const std::string& data, const std::string& inicio, const std::string& fim) {
    if (inicio.empty() || fim.empty()) return false;
    long d = 0, i = 0, f = 0;
    if (!LeDataImpressa(data, d) || !LeDataImpressa(inicio, i) || !LeDataImpressa(fim, f)) return false;
    return i <= d && d <= f;
}

// LeDataImpressa needs two slashes, so both texts pass through FormataData first.
int ComparaDatas(const std::string& a, const std::string& b) {
    long x = 0, y = 0;
    if (!LeDataImpressa(FormataData(a), x) || !LeDataImpressa(FormataData(b), y)) return 0;
    return x > y ? 1 : (x < y ? -1 : 0);
}

bool EhLinhaAliquota(const std::string& linha) {
    return !linha.empty() && (linha[0] == 'T' || linha[0] == 'S') && linha.find('=') != std::string::npos &&
           linha.find('%') != std::string::npos;
}

// Reads 21 characters after the four of the label: "FAB:XY123A" gives "XY123" and "A". Without a
// final A or B, MFAdicional becomes one blank, not an empty text.
void SeparaNumeroFabricacao(rfd::CabecalhoRegistroE& cabecalho, const std::string& linha) {
    const std::string t = SemBrancos(Copia(linha, 4, 21));
    if (!t.empty() && (t.back() == 'A' || t.back() == 'B')) {
        cabecalho.MFAdicional = t.substr(t.size() - 1);
        // The number is what stands before the letter, also after a blank.
        cabecalho.NumeroFabricacao = t.substr(0, t.size() - 1);
        return;
    }
    cabecalho.NumeroFabricacao = t;
    cabecalho.MFAdicional = " ";
}

bool EhLinhaConsumidor(const std::string& linha) {
    // ComecaComNormalizado upper-cases both texts itself.
    for (const char* p : {"CNPJ/CPF CONSUMIDOR:", "CPF do adquirente:", "Cliente:"})
        if (ComecaComNormalizado(linha, p)) return true;
    return false;
}

}  // namespace mavro
