/*
 * Plays a printer that speaks text packets of the form {number;command;parameters;length}. Recebe
 * cuts packets out of the byte stream with Enquadra, and Atende splits each one with Desmonta,
 * picks a scripted answer or asks Normal for one, sends it and records the exchange. Normal reads
 * and writes the named registers and numbered slots of a RegistrosKOV, which tests can also change
 * directly. Everything the printer holds is guarded by one recursive mutex, since handlers and
 * AnotaErro may lock it again while a packet is being served.
 */
#include "tests/simulators/impressora_kov.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "tests/simulators/memoria_fiscal_kov.h"
#include "tests/simulators/tabelas_kov.h"
#include "tests/simulators/texto_simulador.h"
#include "tests/simulators/programacao_kov.h"

namespace sim {

namespace {

// Without a packet in this many bytes the other side is only sending noise.
constexpr std::size_t kMaximoPendente = 64 * 1024;
// A longer length field cannot be a length the library wrote.
constexpr std::size_t kMaximoDigitosTamanho = 9;
// The library writes a longer packet as this many characters and then the rest.
constexpr std::size_t kPrimeiraEscrita = 255;

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Pads to at least two digits; the buffer has room for any int, sign included.
std::string DoisDigitos(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// A value put inside our own quotes must not end them early.
std::string SemAspas(std::string s) {
    for (char& c : s)
        if (c == '"') c = '\'';
    return s;
}

// The characters a parameter name may have when FechoEstrito looks for the next Name= after a
// quote.
bool CaractereNome(char c) {
    return Digito(c) || (texto::Maiuscula(c) >= 'A' && texto::Maiuscula(c) <= 'Z') || c == '_' || c == '[' ||
           c == ']';
}

// After a closing quote at `k`: the end, or blanks and then Name=.
bool FechoEstrito(const std::string& p, std::size_t k) {
    // For the text A" B=1 the quote closes, because a blank and then B= follow it. For A" B" the
    // first quote does not, because the word after it ends in a quote instead of an equals sign.
    std::size_t i = k + 1;
    if (i == p.size()) return true;
    if (p[i] != ' ') return false;
    while (i < p.size() && p[i] == ' ') ++i;
    const std::size_t inicio = i;
    while (i < p.size() && CaractereNome(p[i])) ++i;
    return i > inicio && i < p.size() && p[i] == '=';
}

// ---------------------------------------------------------------- framing

struct Quadro {
    std::size_t lixo = 0;     // bytes to drop at the front
    std::size_t tamanho = 0;  // the packet right after them; 0: none complete yet
    bool tamanhoCerto = true;
};

// A packet runs from a "{" to a "}" preceded by ";<digits>", the digits
// counting the characters after the "{" up to and including that ";". The
// earliest "{" that starts such a packet wins; what is before it is garbage.
// With none, an ending that closes what was received marks a packet with a
// wrong length, unless it may be only the first of the library's two writes.
Quadro Enquadra(const std::string& p) {
    // Worked example: in {1;X;;5} the closing brace is at 7, the digit at 6 and the last ";" at 5.
    // The length 5 counted back from 5 gives 0, where the "{" is, so the packet has start 0 and
    // size 8.
    Quadro q;
    const std::size_t primeiro = p.find('{');
    if (primeiro == std::string::npos) {
        q.lixo = p.size();
        return q;
    }
    // Provisional: if nothing complete is found, the bytes before the first "{" can go at once,
    // while everything from it on is kept.
    q.lixo = primeiro;

    std::optional<std::pair<std::size_t, std::size_t>> melhor;  // start, end
    std::optional<std::size_t> ultimo;  // the last end of any length
    // Every "}" is tried, since one may also stand inside a text parameter. The scan runs to the
    // end of the buffer even after a match, as a later ending can belong to an earlier "{".
    for (std::size_t e = primeiro + 1; e < p.size(); ++e) {
        if (p[e] != '}') continue;
        std::size_t j = e;
        while (j > primeiro + 1 && Digito(p[j - 1])) --j;
        const std::size_t digitos = e - j;
        // Without digits, or without a ";" right before them, this brace is ordinary text.
        if (digitos == 0 || p[j - 1] != ';') continue;
        const std::size_t pv = j - 1;
        std::optional<std::size_t> tamanho;
        // Nine digits at most fit the integer, so from_chars cannot overflow. A longer field
        // leaves tamanho empty but still counts as an ending below.
        if (digitos <= kMaximoDigitosTamanho) {
            std::size_t v = 0;
            std::from_chars(p.data() + j, p.data() + e, v);
            tamanho = v;
        }
        // Checked before the subtraction, which is unsigned and would wrap for a length larger
        // than the position.
        if (tamanho && *tamanho <= pv) {
            const std::size_t s = pv - *tamanho;
            // The strict comparison keeps the nearest ending when two endings point to the same
            // start.
            if (s >= primeiro && p[s] == '{' && (!melhor || s < melhor->first)) melhor = {{s, e}};
        }
        ultimo = e;
    }
    if (melhor) {
        q.lixo = melhor->first;
        q.tamanho = melhor->second - melhor->first + 1;
        return q;
    }
    // An ending with more bytes after it is not reported as a wrong length yet: the true ending
    // may still be on its way.
    if (ultimo && *ultimo + 1 == p.size()) {
        // Exactly 255 bytes may be the first of the library's two writes:
        // wait for the rest. (So a packet of exactly 255 with a wrong length
        // gets no answer; nothing calls us again without new bytes.)
        const std::size_t total = *ultimo - primeiro + 1;
        if (total == kPrimeiraEscrita) return q;
        q.tamanho = total;
        q.tamanhoCerto = false;
    }
    return q;
}

// Splits a framed packet into its fields.
PacoteRecebidoKOV Desmonta(std::string bruto, bool tamanhoCerto) {
    // Expects bytes already framed by Enquadra. For {1;X;A=2;8} it gives number "1", command "X"
    // and parameters "A=2". Only the first two semicolons separate, so the parameters may hold
    // more of them.
    PacoteRecebidoKOV p;
    p.bruto = std::move(bruto);
    p.tamanhoCerto = tamanhoCerto;
    const std::string& b = p.bruto;
    // The ";" before the length digits closes the body.
    std::size_t j = b.size() - 1;
    while (j > 1 && Digito(b[j - 1])) --j;
    const std::size_t pv = j - 1;  // Enquadra made sure it is a ";" after the "{"
    // Starts after the "{" and takes pv characters, which includes the closing ";" itself.
    const std::string corpo = b.substr(1, pv);
    const std::size_t p1 = corpo.find(';');
    const std::size_t p2 = p1 == std::string::npos ? std::string::npos : corpo.find(';', p1 + 1);
    // The second ";" is missing or is the closing one, so there is no parameter field. {1;X;4}
    // ends here, with "1" and "X" still filled in so that the error answer can carry the number.
    // An empty field, as in {1;X;;5}, is well formed.
    if (p2 == std::string::npos || p2 + 1 >= corpo.size()) {
        p.bemFormado = false;
        p.numPkt = corpo.substr(0, std::min(p1, corpo.size() - 1));
        if (p1 != std::string::npos && p1 + 1 < corpo.size())
            p.comando = corpo.substr(p1 + 1, corpo.size() - 1 - (p1 + 1));
        return p;
    }
    p.numPkt = corpo.substr(0, p1);
    p.comando = corpo.substr(p1 + 1, p2 - p1 - 1);
    p.parametros = corpo.substr(p2 + 1, corpo.size() - 1 - (p2 + 1));
    return p;
}

// Leading zeros pass: "007" is valid, while "0", "256" and "0001" are not. The limit of three
// digits, checked first, also keeps stoi within range.
bool NumeroPacoteValido(const std::string& n) {
    if (n.empty() || n.size() > 3) return false;
    for (char c : n)
        if (!Digito(c)) return false;
    const int v = std::stoi(n);
    return v >= 1 && v <= 255;
}

// ---------------------------------------------------------------- readings

std::string FormataData(const DataKOV& d) {
    // Day 15, month 1, year 2010 comes out as #15/01/2010#, the marks being part of the value.
    char b[32];
    std::snprintf(b, sizeof b, "#%02d/%02d/%04d#", d.dia, d.mes, d.ano);
    return b;
}

std::string FormataHora(const HoraKOV& h) {
    char b[32];
    std::snprintf(b, sizeof b, "#%02d:%02d:%02d#", h.hora, h.minuto, h.segundo);
    return b;
}

std::string FormataIndicador(std::int64_t v) {
    // A single digit gets a leading zero, so 5 becomes "05"; 10 and negative values go out as they
    // are.
    if (v >= 0 && v < 10) return DoisDigitos(static_cast<int>(v));
    return std::to_string(v);
}

// Shares its error number with ErroRegistro; the circumstance text tells a bad parameter from an
// unknown register.
ResultadoKOV ErroParametro(const std::string& nome) {
    return ErroKOV(kErroRegistroKOV, "ErroCMD", "Parametro ausente ou invalido: " + SemAspas(nome));
}

ResultadoKOV ErroRegistro(const std::string& nome) {
    return ErroKOV(kErroRegistroKOV, "ErroCMD", "Registrador inexistente: " + SemAspas(nome));
}

// Points at the map's own entry, so the caller gets slot number and value together; null means not
// found. It stays good until that entry is erased, so it must not outlive a change to the table.
template <class T>
using Slot = const std::pair<const int, T>*;

// Text that is not an integer gives null just like an unprogrammed slot, so the caller answers
// both in the same way.
template <class T>
Slot<T> PorCodigo(const std::map<int, T>& tabela, const std::string& valor) {
    const auto n = texto::Inteiro<int>(valor);
    if (!n) return nullptr;
    const auto it = tabela.find(*n);
    return it == tabela.end() ? nullptr : &*it;
}

// Ignores case. The map is ordered, so with duplicate names the lowest slot wins.
template <class T, class Nome>
Slot<T> PorNome(const std::map<int, T>& tabela, const std::string& valor, Nome nomeDe) {
    for (const auto& e : tabela)
        if (texto::IguaisSemCaixa(nomeDe(e.second), valor)) return &e;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- texts

std::string PacoteKOV(int numPkt, const std::string& comando, const std::string& parametros) {
    // The length counts the body with its final ";" but neither the braces nor the digits
    // themselves: number 1, command X and no parameters give "1;X;;", hence {1;X;;5}. Enquadra
    // checks by the same rule.
    const std::string corpo = std::to_string(numPkt) + ";" + comando + ";" + parametros + ";";
    return "{" + corpo + std::to_string(corpo.size()) + "}";
}

std::string RespostaKOV(const std::string& numPkt, const std::string& status,
                        const std::string& dados) {
    // The number is taken as text, so the answer repeats exactly what the request carried, leading
    // zeros or invalid characters included.
    const std::string corpo = numPkt + ";" + status + ";" + dados + ";";
    return "{" + corpo + std::to_string(corpo.size()) + "}";
}

std::string DadosErroKOV(const std::string& nomeErro, const std::string& circunstancia) {
    return "NomeErro=\"" + nomeErro + "\" Circunstancia=\"" + circunstancia + "\"";
}

std::string MoedaKOV(std::int64_t centesimos) {
    // The sign is written apart from the digits, because the whole part may be zero: -5 gives
    // "-0,05", and 123456 gives "1234,56".
    const bool negativo = centesimos < 0;
    // Unsigned, so that the smallest value has a magnitude too.
    const std::uint64_t m = negativo ? 0 - static_cast<std::uint64_t>(centesimos)
                                     : static_cast<std::uint64_t>(centesimos);
    return (negativo ? "-" : "") + std::to_string(m / 100) + "," +
           DoisDigitos(static_cast<int>(m % 100));
}

// Returns the pairs in their order of appearance, duplicates included. A value may be quoted,
// between # marks or bare up to the next blank; quotes are removed, # marks are kept.
std::vector<std::pair<std::string, std::string>> ParametrosKOV(const std::string& p) {
    std::vector<std::pair<std::string, std::string>> r;
    const std::size_t n = p.size();
    std::size_t i = 0;
    while (i < n) {
        while (i < n && p[i] == ' ') ++i;
        if (i >= n) break;
        const std::size_t inicio = i;
        while (i < n && p[i] != '=' && p[i] != ' ') ++i;
        // The word is skipped and the scan goes on from the blank, so a stray word does not spoil
        // the parameters after it.
        if (i >= n || p[i] == ' ') continue;  // no "=": not a parameter
        std::string nome = p.substr(inicio, i - inicio);
        ++i;
        std::string valor;
        if (i < n && p[i] == '"') {
            const std::size_t de = i + 1;
            std::size_t fecho = std::string::npos;
            // Quotes inside a value are not escaped, so the first choice is a quote followed by
            // the end or by another Name=. In T="a" b" X=1 the quote after a fails that test and
            // the one after b passes, so T is a" b and X is still found.
            for (std::size_t k = de; k < n && fecho == std::string::npos; ++k)
                if (p[k] == '"' && FechoEstrito(p, k)) fecho = k;
            // Second choice, when no quote passed the strict test: one followed by a blank or the
            // end, whatever comes next.
            for (std::size_t k = de; k < n && fecho == std::string::npos; ++k)
                if (p[k] == '"' && (k + 1 == n || p[k + 1] == ' ')) fecho = k;
            if (fecho == std::string::npos) {  // unterminated: the rest
                valor = p.substr(de);
                i = n;
            } else {
                valor = p.substr(de, fecho - de);
                i = fecho + 1;
            }
        } else if (i < n && p[i] == '#') {
            // The search starts after the opening mark, so blanks between the marks belong to the
            // value. Without a second mark the value runs to the end.
            const std::size_t k = p.find('#', i + 1);
            const std::size_t fim = k == std::string::npos ? n : k + 1;
            valor = p.substr(i, fim - i);
            i = fim;
        } else {
            const std::size_t k = p.find(' ', i);
            const std::size_t fim = k == std::string::npos ? n : k;
            valor = p.substr(i, fim - i);
            i = fim;
        }
        // A value with no name before its "=" has been consumed by now, which keeps the scan
        // moving, but it is not returned.
        if (!nome.empty()) r.emplace_back(std::move(nome), std::move(valor));
    }
    return r;
}

// The first match wins when a name is repeated. The text is parsed again on each call, so the
// value can be moved out of the temporary list.
std::optional<std::string> ParametroKOV(const std::string& parametros, const std::string& nome) {
    for (auto& par : ParametrosKOV(parametros))
        if (texto::IguaisSemCaixa(par.first, nome)) return std::move(par.second);
    return std::nullopt;
}

// Turns \n into a line feed and \x with two hex digits into that byte: \x41 becomes "A". Any other
// backslash stays as it is, including an escape cut off by the end of the text, and a double
// backslash is not an escape.
std::string TextoKOV(const std::string& b) {
    auto hex = [](char c) -> int {
        if (Digito(c)) return c - '0';
        const char m = texto::Maiuscula(c);
        return m >= 'A' && m <= 'F' ? m - 'A' + 10 : -1;
    };
    std::string r;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\\' && i + 1 < b.size() && b[i + 1] == 'n') {
            r += '\n';
            ++i;
        } else if (b[i] == '\\' && i + 3 < b.size() && b[i + 1] == 'x' && hex(b[i + 2]) >= 0 &&
                   hex(b[i + 3]) >= 0) {
            r += static_cast<char>(hex(b[i + 2]) * 16 + hex(b[i + 3]));
            // Three here and one from the loop step over the four characters of the escape.
            i += 3;
        } else {
            r += b[i];
        }
    }
    return r;
}

// ---------------------------------------------------------------- the store

RegistrosKOV::RegistrosKOV() {
    // Even an otherwise empty store answers reads of Data and Hora.
    DefineData("Data", {15, 1, 2010});
    DefineHora("Hora", {10, 2, 30});
}

// Builds a store with enough in it for the common reads to succeed. Amounts are in hundredths, and
// so are rates: 1800 reads back as 18,00.
RegistrosKOV RegistrosKOV::Tipicos() {
    RegistrosKOV r;
    const std::pair<const char*, const char*> textos[] = {
        {"NumeroSerieECF", "MV0000000000001"}, {"VersaoSW", "01.00.08"},
        {"Marca", "MAVRO"},                    {"Modelo", "MAVRO KOV"},
        {"TipoECF", "ECF-IF"},                 {"CNPJ", "00000000000191"},
        {"IE", "111111111111"},                {"IM", "22222222"},
        {"NumeroSerieMFD", "MFD000000000001"}, {"SimboloMoeda", "R$"},
    };
    for (const auto& t : textos) r.DefineTexto(t.first, t.second);
    for (const char* m : {"GT", "TotalDiaCancelamentosICMS", "TotalDiaDescontos", "TotalDocLiquido"})
        r.DefineMoeda(m, 0);
    const std::pair<const char*, std::int64_t> inteiros[] = {
        {"COO", 1},
        {"GNF", 0},
        {"CFC", 0},
        {"CRZ", 0},
        {"CRO", 1},
        {"ContadorDocUltimoItemVendido", 0},
        {"ECF", 1},
        {"Loja", 1},
        {"TempoOperacional", 0},
        {"TempoEmitindoDocFiscal", 0},
        {"CDC", 0},
        {"NFC", 0},
        {"GRG", 0},
        {"CCF", 0},
        {"CFD", 0},
        {"NCN", 0},
        {"ContadorProprietarios", 1},
        {"CRZRestantes", 3000},
        {"MFDLivre", 1048576},
        {"PercentualMFDUtilizada", 0},
        {"AliquotaDisponivel", 15},
        {"Arredondamento", 0},
    };
    for (const auto& i : inteiros) r.DefineInteiro(i.first, i.second);
    r.DefineIndicador("HorarioVerao", 0);
    r.DefineAliquota(0, AliquotaKOV{1800, true});
    r.DefineMeioPagamento(-2, MeioPagamentoKOV{"Dinheiro", false, std::nullopt});
    // No code of its own is given, so LEMEIOPAGAMENTO reports the slot number, 3, in its place.
    r.DefineMeioPagamento(3, MeioPagamentoKOV{"CARTAO", true, std::nullopt});
    r.DefineNaoFiscal(3, std::string("SUPRIMENTO"));
    r.DefineGerencial(0, std::string("RELATORIO"));
    r.DefineDepartamento(0, std::string("BEBIDAS"));
    DefineRepousoKOV(r);
    return r;
}

namespace {
// Upper-cases the name before looking it up. The setters store upper-cased keys, so names match in
// any case; the result is a copy, not a reference into the map.
template <class M>
std::optional<typename M::mapped_type> Busca(const M& m, const std::string& nome) {
    const auto it = m.find(texto::Maiusculas(nome));
    if (it == m.end()) return std::nullopt;
    return it->second;
}
// An empty optional erases the slot, which is how the setters below unprogram an entry; a value
// adds or replaces it.
template <class M, class V>
void PoeOuTira(M& m, int slot, std::optional<V> v) {
    if (v)
        m[slot] = std::move(*v);
    else
        m.erase(slot);
}
}  // namespace

// Integers, indicators, amounts, texts, dates and hours live in separate maps, so the same name
// can exist in several of them with unrelated values.
void RegistrosKOV::DefineInteiro(const std::string& n, std::int64_t v) { inteiros_[texto::Maiusculas(n)] = v; }
std::optional<std::int64_t> RegistrosKOV::Inteiro(const std::string& n) const { return Busca(inteiros_, n); }
void RegistrosKOV::DefineIndicador(const std::string& n, std::int64_t v) { indicadores_[texto::Maiusculas(n)] = v; }
std::optional<std::int64_t> RegistrosKOV::Indicador(const std::string& n) const { return Busca(indicadores_, n); }
void RegistrosKOV::DefineMoeda(const std::string& n, std::int64_t v) { moedas_[texto::Maiusculas(n)] = v; }
std::optional<std::int64_t> RegistrosKOV::Moeda(const std::string& n) const { return Busca(moedas_, n); }
void RegistrosKOV::DefineTexto(const std::string& n, const std::string& v) { textos_[texto::Maiusculas(n)] = v; }
std::optional<std::string> RegistrosKOV::Texto(const std::string& n) const { return Busca(textos_, n); }
void RegistrosKOV::DefineData(const std::string& n, DataKOV v) { datas_[texto::Maiusculas(n)] = v; }
std::optional<DataKOV> RegistrosKOV::Data(const std::string& n) const { return Busca(datas_, n); }
void RegistrosKOV::DefineHora(const std::string& n, HoraKOV v) { horas_[texto::Maiusculas(n)] = v; }
std::optional<HoraKOV> RegistrosKOV::Hora(const std::string& n) const { return Busca(horas_, n); }

// Clears the name from all six maps, because the caller does not say which kind it means.
// Afterwards a read finds no register, unlike after Esvazia.
void RegistrosKOV::Remove(const std::string& nome) {
    const std::string k = texto::Maiusculas(nome);
    inteiros_.erase(k);
    indicadores_.erase(k);
    moedas_.erase(k);
    textos_.erase(k);
    datas_.erase(k);
    horas_.erase(k);
}

// Numbers go to zero and texts to empty but their names stay, so reads still succeed. Dates, hours
// and the pending print image are left alone.
void RegistrosKOV::Esvazia() {
    for (auto* m : {&inteiros_, &indicadores_, &moedas_})
        for (auto& v : *m) v.second = 0;
    for (auto& v : textos_) v.second.clear();
    aliquotas_.clear();
    // Payment slot -2 survives. The iterator is replaced by what erase returns, since the erased
    // one is no longer valid.
    for (auto it = meios_.begin(); it != meios_.end();) it = it->first == -2 ? std::next(it) : meios_.erase(it);
    naoFiscais_.clear();
    gerenciais_.clear();
    departamentos_.clear();
}

void RegistrosKOV::DefineAliquota(int s, std::optional<AliquotaKOV> a) { PoeOuTira(aliquotas_, s, a); }
void RegistrosKOV::DefineMeioPagamento(int s, std::optional<MeioPagamentoKOV> m) {
    PoeOuTira(meios_, s, std::move(m));
}
void RegistrosKOV::DefineNaoFiscal(int s, std::optional<std::string> n) { PoeOuTira(naoFiscais_, s, std::move(n)); }
void RegistrosKOV::DefineGerencial(int s, std::optional<std::string> n) { PoeOuTira(gerenciais_, s, std::move(n)); }
void RegistrosKOV::DefineDepartamento(int s, std::optional<std::string> n) {
    PoeOuTira(departamentos_, s, std::move(n));
}

// Replaces whatever was still queued; the pieces go out one per request, in this order and with
// these sizes.
void RegistrosKOV::DefineImpressao(std::vector<std::string> pedacos) {
    impressao_.assign(std::make_move_iterator(pedacos.begin()), std::make_move_iterator(pedacos.end()));
}

void RegistrosKOV::DefineImpressao(const std::string& imagem, std::size_t tamanhoPedaco) {
    impressao_.clear();
    // A piece size of 0 means the whole image in one piece. With 10 bytes and size 4 the pieces
    // have 4, 4 and 2 bytes; the minimum of 1 keeps the step from being zero.
    const std::size_t passo = tamanhoPedaco > 0 ? tamanhoPedaco : std::max<std::size_t>(imagem.size(), 1);
    for (std::size_t i = 0; i < imagem.size(); i += passo) impressao_.push_back(imagem.substr(i, passo));
}

// Removes what it returns, so reading is not repeatable: to send an image again it must be defined
// again.
std::optional<std::string> RegistrosKOV::ProximoPedacoImpressao() {
    if (impressao_.empty()) return std::nullopt;
    std::string p = std::move(impressao_.front());
    impressao_.pop_front();
    return p;
}

// ---------------------------------------------------------------- answers

ResultadoKOV OkKOV(std::string dados) { return ResultadoKOV{"0", std::move(dados)}; }

// The number travels in the status field and the name and circumstance in the data, where success
// has status "0". The texts go inside quotes unchanged, so outside text should pass through
// SemAspas first.
ResultadoKOV ErroKOV(int numero, const std::string& nomeErro, const std::string& circunstancia) {
    return ResultadoKOV{std::to_string(numero), DadosErroKOV(nomeErro, circunstancia)};
}

// The bytes go out with no framing added, so a test can send a broken packet, or one with another
// number.
RespostaRoteiroKOV BrutaKOV(std::string bytes) {
    RespostaRoteiroKOV r;
    r.tipo = RespostaRoteiroKOV::Tipo::Bruta;
    r.bruta = std::move(bytes);
    return r;
}

RespostaRoteiroKOV NormalKOV() { return RespostaRoteiroKOV(); }

// An empty pattern matches any packet, and one starting with "{" must equal it byte for byte. "X"
// alone accepts any parameters, "X A=1" needs exactly A=1, and "X " with a trailing blank needs
// none. Case matters here, although Normal ignores it in commands.
bool ConfereKOV(const std::string& esperado, const PacoteRecebidoKOV& p) {
    if (esperado.empty()) return true;
    if (esperado[0] == '{') return p.bruto == esperado;
    const std::size_t b = esperado.find(' ');
    if (b == std::string::npos) return p.comando == esperado;
    return p.comando == esperado.substr(0, b) && p.parametros == esperado.substr(b + 1);
}

// ---------------------------------------------------------------- the printer

ImpressoraKOV::ImpressoraKOV(RegistrosKOV registros) : registros_(std::move(registros)) {}

// One call may serve several packets or none; an unfinished one stays in pendente. The mutex is
// taken per packet, not for the whole loop, so other threads can get in between two packets.
void ImpressoraKOV::Recebe(std::string& pendente, Saida& saida) {
    for (;;) {
        const Quadro q = Enquadra(pendente);
        if (q.lixo > 0) {
            // Noted before the erase, as the message quotes the very bytes about to be dropped.
            AnotaErro("lixo antes do pacote: \"" + Visivel(pendente.substr(0, q.lixo)) + "\"");
            pendente.erase(0, q.lixo);
        }
        if (q.tamanho == 0) break;
        std::string bruto = pendente.substr(0, q.tamanho);
        pendente.erase(0, q.tamanho);
        Atende(std::move(bruto), q.tamanhoCerto, saida);
    }
    // Tested after the loop, so a large packet that arrived complete has already been served. What
    // remains is a "{" without a usable ending, which Enquadra would scan again on each call.
    if (pendente.size() > kMaximoPendente) {
        AnotaErro("mais de " + std::to_string(kMaximoPendente) + " bytes sem pacote: descartados");
        pendente.clear();
    }
}

// Serves one framed packet under the lock, from parsing to recording. Errors noted here do not
// stop it: a packet number outside 1 to 255 is still answered, with that same number.
void ImpressoraKOV::Atende(std::string bruto, bool tamanhoCerto, Saida& saida) {
    std::lock_guard<std::recursive_mutex> l(m_);
    PacoteRecebidoKOV p = Desmonta(std::move(bruto), tamanhoCerto);
    if (!p.tamanhoCerto) AnotaErro("tamanho errado: \"" + Visivel(p.bruto) + "\"");
    if (!p.bemFormado)
        AnotaErro("pacote mal formado: \"" + Visivel(p.bruto) + "\"");
    else if (!NumeroPacoteValido(p.numPkt))
        AnotaErro("NumPkt fora de 1 a 255: \"" + Visivel(p.bruto) + "\"");

    std::optional<RespostaRoteiroKOV> roteiro;
    // Starts from the printer's own behaviour; a matching step that carries one replaces it for
    // this answer.
    std::optional<Comportamento> comportamento = comportamento_;
    if (!roteiro_.empty()) {
        // Only the front step is compared. On a mismatch it stays there, the packet gets its
        // normal answer, and later packets are tried against the same step.
        PassoKOV& passo = roteiro_.front();
        if (ConfereKOV(passo.esperado, p)) {
            // passo refers to the queue's front element, so its answer and behaviour must be taken
            // before pop_front destroys it.
            roteiro = std::move(passo.resposta);
            if (passo.comportamento) comportamento = passo.comportamento;
            roteiro_.pop_front();
        } else {
            AnotaErro("roteiro: esperado \"" + Visivel(passo.esperado) + "\", chegou \"" +
                      Visivel(p.bruto) + "\"");
        }
    }

    if (roteiro && roteiro->tipo == RespostaRoteiroKOV::Tipo::Bruta) {
        p.resposta = roteiro->bruta;
    } else {
        // A scripted result is still framed with the request's number. Normal runs only when there
        // is no such result, so a scripted answer, raw or not, leaves the registers untouched.
        ResultadoKOV r = roteiro && roteiro->tipo == RespostaRoteiroKOV::Tipo::Resultado
                             ? roteiro->resultado
                             : Normal(p);
        p.resposta = RespostaKOV(p.numPkt, r.status, r.dados);
    }
    p.comportamento = comportamento;
    if (comportamento)
        saida.Envia(p.resposta, *comportamento);
    else
        saida.Envia(p.resposta);
    // Comes after the sending because the packet, answer included, is moved away here. A thread
    // waiting in AguardaPacotes therefore sees it once the answer has been handed over.
    pacotes_.push_back(std::move(p));
    cv_.notify_all();
}

// Tries the sources in a fixed order: framing errors, test handlers, reports, the coupon, tables,
// reductions, then the reads and writes below. The first to give a result ends the search, so an
// earlier one hides a later one for the same command.
ResultadoKOV ImpressoraKOV::Normal(const PacoteRecebidoKOV& p) {
    if (!p.tamanhoCerto)
        return ErroKOV(kErroProtocoloKOV, "ErroProtocolo", "Tamanho do pacote invalido");
    if (!p.bemFormado) return ErroKOV(kErroProtocoloKOV, "ErroProtocolo", "Pacote mal formado");

    const std::string cmd = texto::Maiusculas(p.comando);
    // A handler set by the test comes before the built-in commands and can replace any of them. It
    // runs with the mutex held and works on the live registers; changes it made before throwing
    // stay.
    const auto t = tratadores_.find(cmd);
    if (t != tratadores_.end()) {
        try {
            return t->second(p, registros_);
        } catch (const std::exception& e) {
            AnotaErro("tratador de " + p.comando + " falhou: " + e.what());
            return ErroKOV(kErroRegistroKOV, "ErroCMD", "Falha do simulador");
        }
    }
    RegistrosKOV& r = registros_;
    if (std::optional<ResultadoKOV> d = AtendeRelatorios(cmd, p.parametros)) return std::move(*d);
    // With the coupon switched off its commands are not refused; they go on to the steps below.
    if (cupomAtivo_) {
        if (std::optional<ResultadoKOV> c = cupom_.Atende(cmd, p.parametros, r)) return std::move(*c);
    }
    if (std::optional<ResultadoKOV> t = AtendeTabelasKOV(cmd, p, r)) return std::move(*t);
    if (std::optional<ResultadoKOV> z = AtendeReducaoInexistenteKOV(cmd, p, r)) return std::move(*z);

    // A named register: the parameter names it, the store holds it.
    auto registro = [&](const char* parametro, auto ler, auto formata) -> ResultadoKOV {
        // A missing parameter and an unknown register both become error answers; only a value that
        // was found reaches formata.
        const auto nome = p.Parametro(parametro);
        if (!nome) return ErroParametro(parametro);
        const auto v = ler(*nome);
        if (!v) return ErroRegistro(*nome);
        return OkKOV(formata(*v));
    };
    if (cmd == "LEINTEIRO")
        return registro("NomeInteiro", [&](const std::string& n) { return r.Inteiro(n); },
                        [](std::int64_t v) { return "ValorInteiro=" + std::to_string(v); });
    if (cmd == "LEINDICADOR")
        return registro("NomeIndicador", [&](const std::string& n) { return r.Indicador(n); },
                        [](std::int64_t v) { return "ValorNumericoIndicador=" + FormataIndicador(v); });
    // An amount stored as 123456 is answered as ValorMoeda=1234,5600.
    if (cmd == "LEMOEDA")
        return registro("NomeDadoMonetario", [&](const std::string& n) { return r.Moeda(n); },
                        // Two more decimals than the library keeps.
                        [](std::int64_t v) { return "ValorMoeda=" + MoedaKOV(v) + "00"; });
    if (cmd == "LETEXTO")
        return registro("NomeTexto", [&](const std::string& n) { return r.Texto(n); },
                        [](const std::string& v) { return "ValorTexto=\"" + v + "\""; });
    if (cmd == "LEDATA")
        return registro("NomeData", [&](const std::string& n) { return r.Data(n); },
                        [](const DataKOV& v) { return "ValorData=" + FormataData(v); });
    if (cmd == "LEHORA")
        return registro("NomeHora", [&](const std::string& n) { return r.Hora(n); },
                        [](const HoraKOV& v) { return "ValorHora=" + FormataHora(v); });

    // The rate is formatted like money because both are in hundredths. Slot 0 of Tipicos gives
    // AliquotaICMS=Y CodAliquotaProgramavel=0 PercentualAliquota=18,00.
    if (cmd == "LEALIQUOTA") {
        const auto cod = p.Parametro("CodAliquotaProgramavel");
        if (!cod) return ErroParametro("CodAliquotaProgramavel");
        const auto s = PorCodigo(r.Aliquotas(), *cod);
        if (!s) return ErroKOV(kErroAliquotaKOV, "ErroCMD", "Aliquota nao programada");
        return OkKOV(std::string("AliquotaICMS=") + (s->second.icms ? "Y" : "N") +
                     " CodAliquotaProgramavel=" + std::to_string(s->first) +
                     " PercentualAliquota=" + MoedaKOV(s->second.percentual));
    }
    // Looks up by slot, by name or by the printer's code, in that order. The first parameter
    // present decides: if it finds nothing, the answer is an error, even when another one would
    // match.
    if (cmd == "LEMEIOPAGAMENTO") {
        const auto& t = r.MeiosPagamento();
        Slot<MeioPagamentoKOV> s = nullptr;
        if (const auto v = p.Parametro("CodMeioPagamentoProgram")) {
            s = PorCodigo(t, *v);
        } else if (const auto v = p.Parametro("NomeMeioPagamento")) {
            s = PorNome(t, *v, [](const MeioPagamentoKOV& m) { return m.nome; });
        } else if (const auto v = p.Parametro("CodMeioPagamento")) {
            // The printer's own code, which may differ from the slot.
            const auto n = texto::Inteiro<int>(*v);
            // An entry without a code answers to its slot number. Slot 3 with code 7 is found by 7
            // and not by 3; with equal codes the lowest slot is kept.
            for (const auto& e : t)
                if (!s && n && e.second.codigo.value_or(e.first) == *n) s = &e;
        } else {
            return ErroParametro("CodMeioPagamentoProgram");
        }
        if (!s) return ErroKOV(kErroMeioPagamentoKOV, "ErroCMD", "Meio de pagamento nao programado");
        const MeioPagamentoKOV& m = s->second;
        return OkKOV("CodMeioPagamento=" + std::to_string(m.codigo.value_or(s->first)) +
                     " CodMeioPagamentoProgram=" + std::to_string(s->first) +
                     " NomeMeioPagamento=\"" + m.nome + "\" PermiteVinculado=" +
                     (m.permiteVinculado ? "S" : "N"));
    }
    // Slots answered with their code and name, named by either.
    auto nomeado = [&](const std::map<int, std::string>& tabela, const std::string& chave,
                       int erro, const char* circunstancia) -> ResultadoKOV {
        // The parameter names come from the key: "Gerencial" gives CodGerencial and NomeGerencial,
        // used both to read the request and to write the answer.
        const std::string cod = "Cod" + chave, nome = "Nome" + chave;
        Slot<std::string> s = nullptr;
        if (const auto v = p.Parametro(cod))
            s = PorCodigo(tabela, *v);
        else if (const auto v = p.Parametro(nome))
            s = PorNome(tabela, *v, [](const std::string& n) { return n; });
        else
            return ErroParametro(cod);
        if (!s) return ErroKOV(erro, "ErroCMD", circunstancia);
        return OkKOV(cod + "=" + std::to_string(s->first) + " " + nome + "=\"" + s->second + "\"");
    };
    if (cmd == "LENAOFISCAL")
        return nomeado(r.NaoFiscais(), "NaoFiscal", kErroAliquotaKOV, "Totalizador nao programado");
    if (cmd == "LEGERENCIAL")
        return nomeado(r.Gerenciais(), "Gerencial", kErroGerencialKOV, "Relatorio gerencial nao definido");
    if (cmd == "LEDEPARTAMENTO")
        return nomeado(r.Departamentos(), "Departamento", kErroDepartamentoKOV,
                       "Departamento nao programado");
    // Each request uses up one piece. When none is left the answer is still a success, with an
    // empty text, so an empty piece in the middle looks the same as the end.
    if (cmd == "LEIMPRESSAO")
        return OkKOV("TextoImpressao=\"" + r.ProximoPedacoImpressao().value_or("") + "\"");

    // Creates the register if it did not exist, so a write does not fail for an unknown name,
    // while a read does.
    if (cmd == "ESCREVEINTEIRO") {
        const auto nome = p.Parametro("NomeInteiro");
        if (!nome) return ErroParametro("NomeInteiro");
        const auto v = p.Parametro("ValorInteiro");
        // An absent value and one that is not a number both end in the same ValorInteiro error,
        // before anything is stored.
        const auto n = v ? texto::Inteiro<std::int64_t>(*v) : std::nullopt;
        if (!n) return ErroParametro("ValorInteiro");
        r.DefineInteiro(*nome, *n);
        return OkKOV();
    }
    if (cmd == "ESCREVETEXTO") {
        const auto nome = p.Parametro("NomeTexto");
        if (!nome) return ErroParametro("NomeTexto");
        const auto v = p.Parametro("ValorTexto");
        if (!v) return ErroParametro("ValorTexto");
        r.DefineTexto(*nome, *v);
        return OkKOV();
    }
    if (std::optional<ResultadoKOV> d = AtendeProgramacaoKOV(cmd, p, r)) return std::move(*d);
    // A command that nothing above claimed is answered with status 0, so a misspelt one does not
    // show in the answer; the recorded packet does show it.
    return OkKOV();
}

// ---------------------------------------------------------------- scripting and records

void ImpressoraKOV::ComRegistros(const std::function<void(RegistrosKOV&)>& f) {
    std::lock_guard<std::recursive_mutex> l(m_);
    f(registros_);
}

// A snapshot: changing it does not affect the printer, and later packets do not affect it.
RegistrosKOV ImpressoraKOV::Registros() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return registros_;
}

// This and the setters that follow go through ComRegistros for the lock; each call is a separate
// step, so use ComRegistros directly when several values must change together.
void ImpressoraKOV::DefineInteiro(const std::string& n, std::int64_t v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineInteiro(n, v); });
}
void ImpressoraKOV::DefineIndicador(const std::string& n, std::int64_t v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineIndicador(n, v); });
}
void ImpressoraKOV::DefineMoeda(const std::string& n, std::int64_t v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineMoeda(n, v); });
}
void ImpressoraKOV::DefineTexto(const std::string& n, const std::string& v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineTexto(n, v); });
}
void ImpressoraKOV::DefineData(const std::string& n, DataKOV v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineData(n, v); });
}
void ImpressoraKOV::DefineHora(const std::string& n, HoraKOV v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineHora(n, v); });
}
// The readers lock by themselves, as they are const and need no live reference. They see what the
// client wrote as well as what the test set.
std::optional<std::int64_t> ImpressoraKOV::Inteiro(const std::string& n) const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return registros_.Inteiro(n);
}
std::optional<std::int64_t> ImpressoraKOV::Indicador(const std::string& n) const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return registros_.Indicador(n);
}
std::optional<std::int64_t> ImpressoraKOV::Moeda(const std::string& n) const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return registros_.Moeda(n);
}
std::optional<std::string> ImpressoraKOV::Texto(const std::string& n) const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return registros_.Texto(n);
}
std::optional<DataKOV> ImpressoraKOV::Data(const std::string& n) const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return registros_.Data(n);
}
std::optional<HoraKOV> ImpressoraKOV::Hora(const std::string& n) const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return registros_.Hora(n);
}
// An empty optional unprograms the slot, and the matching read command then answers with its
// error; the other slot setters work alike.
void ImpressoraKOV::DefineAliquota(int s, std::optional<AliquotaKOV> v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineAliquota(s, std::move(v)); });
}
void ImpressoraKOV::DefineMeioPagamento(int s, std::optional<MeioPagamentoKOV> v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineMeioPagamento(s, std::move(v)); });
}
void ImpressoraKOV::DefineNaoFiscal(int s, std::optional<std::string> v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineNaoFiscal(s, std::move(v)); });
}
void ImpressoraKOV::DefineGerencial(int s, std::optional<std::string> v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineGerencial(s, std::move(v)); });
}
void ImpressoraKOV::DefineDepartamento(int s, std::optional<std::string> v) {
    ComRegistros([&](RegistrosKOV& r) { r.DefineDepartamento(s, std::move(v)); });
}

void ImpressoraKOV::DefineImpressao(std::vector<std::string> pedacos) {
    std::lock_guard<std::recursive_mutex> l(m_);
    registros_.DefineImpressao(std::move(pedacos));
}

// An empty function removes the handler and brings the built-in behaviour back. The key is
// upper-cased because Normal looks commands up that way.
void ImpressoraKOV::DefineTratador(const std::string& comando, TratadorKOV tratador) {
    std::lock_guard<std::recursive_mutex> l(m_);
    if (tratador)
        tratadores_[texto::Maiusculas(comando)] = std::move(tratador);
    else
        tratadores_.erase(texto::Maiusculas(comando));
}

// Changes the switch alone: the coupon keeps its state and counts while it is off, and continues
// from there when it is on again.
void ImpressoraKOV::AtivaCupom(bool ativo) {
    std::lock_guard<std::recursive_mutex> l(m_);
    cupomAtivo_ = ativo;
}

bool ImpressoraKOV::CupomAtivo() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return cupomAtivo_;
}

EstadoCupomKOV ImpressoraKOV::EstadoCupom() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return cupom_.Estado();
}

DadosCupomKOV ImpressoraKOV::CupomAtual() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return cupom_.Atual();
}

std::optional<DadosCupomKOV> ImpressoraKOV::UltimoCupom() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return cupom_.Ultimo();
}

int ImpressoraKOV::CuponsFechados() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return cupom_.Fechados();
}

int ImpressoraKOV::CuponsCancelados() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return cupom_.Cancelados();
}

// Adds to the end of the script, so steps left from an earlier call are still expected first.
void ImpressoraKOV::Roteiro(std::vector<PassoKOV> passos) {
    std::lock_guard<std::recursive_mutex> l(m_);
    for (auto& p : passos) roteiro_.push_back(std::move(p));
}

// The empty pattern matches whatever packet arrives. The step waits behind those already queued,
// so it answers the next packet only if the script was empty.
void ImpressoraKOV::Forca(RespostaRoteiroKOV resposta, std::optional<Comportamento> comportamento) {
    std::lock_guard<std::recursive_mutex> l(m_);
    roteiro_.push_back(PassoKOV{"", std::move(resposta), std::move(comportamento)});
}

// Zero means that the whole script was used. A step that did not match keeps this above zero, with
// a note in Erros.
std::size_t ImpressoraKOV::PassosRestantes() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return roteiro_.size();
}

void ImpressoraKOV::LimpaRoteiro() {
    std::lock_guard<std::recursive_mutex> l(m_);
    roteiro_.clear();
}

// Applies to packets served from now on; an empty optional makes Atende send answers with no
// behaviour attached.
void ImpressoraKOV::DefineComportamento(std::optional<Comportamento> c) {
    std::lock_guard<std::recursive_mutex> l(m_);
    comportamento_ = std::move(c);
}

std::vector<PacoteRecebidoKOV> ImpressoraKOV::Pacotes() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return pacotes_;
}

std::size_t ImpressoraKOV::NumeroPacotes() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return pacotes_.size();
}

// The count restarts too, so a later AguardaPacotes must ask for packets from this point on.
void ImpressoraKOV::LimpaPacotes() {
    std::lock_guard<std::recursive_mutex> l(m_);
    pacotes_.clear();
}

bool ImpressoraKOV::AguardaPacotes(std::size_t n, int timeoutMs) const {
    std::unique_lock<std::recursive_mutex> l(m_);
    // The condition is tested before waiting, so packets already recorded count, and the result is
    // false if the time runs out first. The wait releases one level of the recursive mutex: called
    // from inside ComRegistros it would still hold the lock, and no packet could come in.
    return cv_.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return pacotes_.size() >= n; });
}

std::vector<std::string> ImpressoraKOV::Erros() const {
    std::lock_guard<std::recursive_mutex> l(m_);
    return erros_;
}

void ImpressoraKOV::LimpaErros() {
    std::lock_guard<std::recursive_mutex> l(m_);
    erros_.clear();
}

// Takes the lock itself because Recebe calls it without holding it; from Atende and Normal the
// same thread just locks once more.
void ImpressoraKOV::AnotaErro(const std::string& erro) {
    std::lock_guard<std::recursive_mutex> l(m_);
    erros_.push_back(erro);
}

}  // namespace sim
