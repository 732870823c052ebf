/*
 * Builds print images of the fiscal memory and installs the handlers that hand them out. A
 * simplified reading starts as text lines in code page 1252, made from the numbered reduction
 * registers, and ImagemKOV850 then turns those lines into printer bytes. The handlers put the
 * result into the register store as the captured print. Each handler owns its prepared images,
 * because it runs long after the installing call has returned.
 */
#include "tests/simulators/memoria_fiscal_kov.h"

#include <cstdint>
#include <cstdio>

#include "tests/simulators/texto_simulador.h"

namespace sim {

namespace {

constexpr std::size_t kLargura = 48;
constexpr std::size_t kLarguraCondensada = 57;

// The accented capitals and small letters of the readings, code page 1252
// to code page 850.
unsigned char Para850(unsigned char c) {
    switch (c) {
        case 0xC7: return 0x80;  // Ç
        case 0xC9: return 0x90;  // É
        case 0xC1: return 0xB5;  // Á
        case 0xE3: return 0xC6;  // ã
        case 0xC3: return 0xC7;  // Ã
        case 0xD3: return 0xE0;  // Ó
        case 0xD5: return 0xE5;  // Õ
        default: return c;
    }
}

// Packs a date as yyyymmdd, so that comparing integers compares dates: 05/03/2024 becomes
// 20240305, below 20240401.
std::int64_t Numero(const DataKOV& d) { return d.ano * 10000 + d.mes * 100 + d.dia; }

std::string Data(const DataKOV& d) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.dia, d.mes, d.ano);
    return b;
}

// "#dd/mm/yyyy#" of a parameter.
std::optional<DataKOV> DataParametro(const PacoteRecebidoKOV& p, const char* nome) {
    const auto v = p.Parametro(nome);
    // The length of 12 makes the fixed offsets below valid: "#05/03/2024#" gives "05" at 1, "03"
    // at 4 and "2024" at 7.
    if (!v || v->size() != 12) return std::nullopt;
    const auto dia = texto::Inteiro<int>(v->substr(1, 2)), mes = texto::Inteiro<int>(v->substr(4, 2)),
               ano = texto::Inteiro<int>(v->substr(7, 4));
    if (!dia || !mes || !ano) return std::nullopt;
    return DataKOV{*dia, *mes, *ano};
}

// Pads on the left; a text already as wide as the column or wider comes back whole, never cut.
std::string Direita(const std::string& texto, std::size_t largura, char enche) {
    return texto.size() >= largura ? texto : std::string(largura - texto.size(), enche) + texto;
}

}  // namespace

std::string ImagemKOV850(const std::vector<std::string>& linhas) {
    std::string imagem;
    for (const std::string& l : linhas) {
        // The width is that of the source line, so the backslashes added below do not count
        // towards it.
        const bool condensada = l.size() == kLarguraCondensada;
        if (condensada) imagem += "\x1b!\x01";
        for (unsigned char c : l) {
            if (c == '\\' || c == '"') imagem += '\\';
            imagem += static_cast<char>(Para850(c));
        }
        // A full line ends by its width.
        if (l.size() < kLargura && !condensada) imagem += '\n';
    }
    return imagem;
}

std::optional<std::vector<std::string>> LeituraSimplificadaKOV(const RegistrosKOV& r, const DataKOV& inicio,
                                                                const DataKOV& fim) {
    std::vector<std::string> reducoes;
    // Without a "CRZ" register the count is 0 and the loop does not run, which ends in nullopt.
    const std::int64_t crz = r.Inteiro("CRZ").value_or(0);
    for (std::int64_t n = 1; n <= crz; ++n) {
        const std::string i = "[" + std::to_string(n) + "]";
        const auto data = r.Data("DataReducao" + i);
        // Both ends of the period are included. A number without a date register is skipped and
        // the search goes on, so gaps do not hide later reductions.
        if (!data || Numero(*data) < Numero(inicio) || Numero(*data) > Numero(fim)) continue;
        const std::string coo = std::to_string(r.Inteiro("COOReducao" + i).value_or(0));
        const std::int64_t bruta = r.Moeda("VendaBrutaReducao" + i).value_or(0);
        // The columns take 4 + 1 + 6 + 1 + 10 + 19 = 41 characters. That is below 48, so
        // ImagemKOV850 closes the line with LF.
        reducoes.push_back(Direita(std::to_string(n), 4, '0') + " " + Direita(coo, 6, '0') + " " + Data(*data) +
                           Direita(MoedaKOV(bruta), 19, ' '));
    }
    if (reducoes.empty()) return std::nullopt;
    // The heading literal is split after \xD5 because a hex escape takes in every hex digit that
    // follows, and the "E" of "ES" is one.
    std::vector<std::string> l = {
        "            LEITURA MEMORIA FISCAL",
        "                 SIMPLIFICADA",
        "PERIODO: " + Data(inicio) + " A " + Data(fim),
        std::string(kLargura, '-'),
        "REDU\xC7\xD5" "ES DI\xC1RIAS",
        "CRZ  COO    DATA        VENDA BRUTA(R$)",
    };
    l.insert(l.end(), reducoes.begin(), reducoes.end());
    l.push_back(std::string(kLargura, '-'));
    l.push_back("FAB:" + r.Texto("NumeroSerieECF").value_or("") + std::string(29, ' ') + "BR");
    return l;
}

std::optional<ResultadoKOV> AtendeReducaoInexistenteKOV(const std::string& comando, const PacoteRecebidoKOV& p,
                                                        const RegistrosKOV& r) {
    if (comando != "LEINTEIRO") return std::nullopt;
    const auto nome = p.Parametro("NomeInteiro");
    const std::string base = "COOREDUCAO[";
    // At least one character must stand between the brackets. "COOReducao[12]" has 14 characters
    // and the base 11, so the number is the 14 - 11 - 1 = 2 characters from position 11.
    if (!nome || nome->size() <= base.size() + 1 || texto::Maiusculas(nome->substr(0, base.size())) != base ||
        nome->back() != ']')
        return std::nullopt;
    const auto n = texto::Inteiro<std::int64_t>(nome->substr(base.size(), nome->size() - base.size() - 1));
    // The error is left for numbers outside 1 to CRZ with no register stored under that name: with
    // CRZ at 5, both 0 and 6 get it.
    if (!n || (*n >= 1 && *n <= r.Inteiro("CRZ").value_or(0)) || r.Inteiro(*nome)) return std::nullopt;
    return ErroKOV(kErroReducaoInexistenteKOV, "ErroCMDReducaoInexistente", "Reducao inexistente");
}

void InstalaMemoriaFiscalKOV(ImpressoraKOV& impressora, std::string imagemCompleta) {
    impressora.DefineTratador("EmiteLeituraMF", [completa = std::move(imagemCompleta)](
                                                    const PacoteRecebidoKOV& p, RegistrosKOV& r) -> ResultadoKOV {
        const auto destino = p.Parametro("Destino");
        const bool capturada = destino && texto::IguaisSemCaixa(*destino, "S");
        const auto simplificada = p.Parametro("LeituraSimplificada");
        const auto inicio = DataParametro(p, "DataInicial"), fim = DataParametro(p, "DataFinal");
        std::string imagem = completa;
        // The flag and two readable dates are needed together; if one is missing, the complete
        // image stands.
        if (simplificada && texto::IguaisSemCaixa(*simplificada, "true") && inicio && fim) {
            const auto leitura = LeituraSimplificadaKOV(r, *inicio, *fim);
            // An empty period is refused whether or not the reading is captured, and the earlier
            // print in the store stays.
            if (!leitura) return ErroKOV(kErroDataInvalidaKOV, "ErroCMDDataInvalida", "Data solicitada inexistente.");
            imagem = ImagemKOV850(*leitura);
        }
        if (capturada) r.DefineImpressao(std::vector<std::string>{imagem});
        return OkKOV();
    });
}

void InstalaFitaDetalheKOV(ImpressoraKOV& impressora, std::map<std::int64_t, std::string> imagensPorUltimoCOO) {
    impressora.DefineTratador("EmiteLeituraFitaDetalhe", [imagens = std::move(imagensPorUltimoCOO)](
                                                             const PacoteRecebidoKOV& p, RegistrosKOV& r) {
        const auto fim = p.Parametro("COOFinal");
        const auto coo = fim ? texto::Inteiro<std::int64_t>(*fim) : std::nullopt;
        // The keys are the last COO of each image, so lower_bound finds the first image reaching
        // the requested end. With keys 100 and 200, 100 takes the first, 101 the second, and 201
        // none. A missing or unreadable COOFinal also counts as none, which gives an empty print.
        const auto it = coo ? imagens.lower_bound(*coo) : imagens.end();
        r.DefineImpressao(std::vector<std::string>{it == imagens.end() ? std::string() : it->second});
        return OkKOV();
    });
}

}  // namespace sim
