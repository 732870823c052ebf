/*
 * Answers reads of registers that carry an index in brackets, and fills in the register values of
 * an idle printer. A read is matched against a table of register families, each with its command,
 * index range, existence test and error; the first family that fits decides the answer. The
 * existence tests look at the printer's own tables and its CRZ register, so the answer follows
 * what is programmed at that moment. A read that fits no family gives nullopt, which leaves it to
 * the caller.
 */
#include "tests/simulators/tabelas_kov.h"

#include <cstdint>
#include <functional>

#include "tests/simulators/texto_simulador.h"

namespace sim {

// The extern declaration in the header gives this constant external linkage; without that include,
// a const at namespace scope would be local to this translation unit and other users would fail to
// link.
const int kLargurasReducaoKOV[16] = {2, 18, 14, 14, 64, 266, 14, 14, 126, 36, 6, 6, 2, 6, 14, 14};

namespace {

// One kind of indexed register: its name, the read that asks for it, the
// indices it has, whether index n is there, and the error when it is not.
struct FamiliaKOV {
    const char* nome;
    const char* comando;
    // Both ends are included. The range is tested before existe, so existe is not asked about an
    // index outside it.
    int primeiro, ultimo;
    std::function<bool(const RegistrosKOV&, int)> existe;
    int erro;
    const char* circunstancia;
};

// Builds an existence test from a table getter. The getter is captured, not the table, so each
// call looks at the registers passed in and sees slots programmed after the families were built.
template <class M>
std::function<bool(const RegistrosKOV&, int)> NaTabela(const M& (RegistrosKOV::*tabela)() const) {
    return [tabela](const RegistrosKOV& r, int n) { return (r.*tabela)().count(n) > 0; };
}

// Reductions count from 1 up to CRZ: with CRZ at 3, indices 1 to 3 exist and 4 does not. Without a
// CRZ register the limit is 0 and none exists.
bool Reducao(const RegistrosKOV& r, int n) { return n >= 1 && n <= r.Inteiro("CRZ").value_or(0); }

const std::vector<FamiliaKOV>& Familias() {
    // Built at the first call and shared by later ones; initialisation of a local static is
    // thread-safe.
    static const std::vector<FamiliaKOV> f = [] {
        const auto aliquota = NaTabela(&RegistrosKOV::Aliquotas);
        const auto meio = NaTabela(&RegistrosKOV::MeiosPagamento);
        const auto naoFiscal = NaTabela(&RegistrosKOV::NaoFiscais);
        const auto departamento = NaTabela(&RegistrosKOV::Departamentos);
        // For counters that answer whether programmed or not, so the error 0 in their row is not
        // reached.
        const auto sempre = [](const RegistrosKOV&, int) { return true; };
        std::vector<FamiliaKOV> v = {
            {"TotalDiaValorAliquota", "LEMOEDA", 0, 15, aliquota, kErroAliquotaKOV, "Aliquota nao programada"},
            {"TotalDiaMeioPagamento", "LEMOEDA", 0, 14, meio, kErroMeioPagamentoKOV, "Meio de pagamento nao programado"},
            {"TotalDocMeioPagamento", "LEMOEDA", 0, 14, meio, kErroMeioPagamentoKOV, "Meio de pagamento nao programado"},
            {"TotalDiaNaoFiscal", "LEMOEDA", 0, 14, naoFiscal, kErroAliquotaKOV, "Totalizador nao programado"},
            {"TotalDiaValorVendasDepartamento", "LEMOEDA", 0, 19, departamento, kErroDepartamentoKOV,
             "Departamento nao programado"},
            {"TotalDiaQuantidadeVendasDepartamento", "LEMOEDA", 0, 19, departamento, kErroDepartamentoKOV,
             "Departamento nao programado"},
            {"CON", "LEINTEIRO", 0, 14, sempre, 0, ""},
            {"CER", "LEINTEIRO", 0, 19, NaTabela(&RegistrosKOV::Gerenciais), kErroGerencialKOV,
             "Relatorio gerencial nao definido"},
        };
        // The 99999 is just a wide outer bound; Reducao narrows it to CRZ. Index 0 already fails
        // the range test.
        for (const char* n : {"VendaBrutaReducao", "CancelamentosICMSReducao", "CancelamentosISSQNReducao",
                              "AcrescimosReducao", "AcrescimosISSQNReducao", "DescontosReducao",
                              "DescontosISSQNReducao"})
            v.push_back({n, "LEMOEDA", 1, 99999, Reducao, kErroRegistroKOV, "Reducao inexistente"});
        return v;
    }();
    return f;
}

}  // namespace

std::optional<ResultadoKOV> AtendeTabelasKOV(const std::string& comando, const PacoteRecebidoKOV& p,
                                             const RegistrosKOV& r) {
    const bool moeda = comando == "LEMOEDA";
    if (!moeda && comando != "LEINTEIRO") return std::nullopt;
    const auto nome = p.Parametro(moeda ? "NomeDadoMonetario" : "NomeInteiro");
    if (!nome) return std::nullopt;
    const std::size_t abre = nome->find('[');
    // An empty name stops at the first test, before back() is called on it. Past this line "["
    // comes before the final "]", so the length computed below cannot wrap around.
    if (abre == std::string::npos || nome->back() != ']') return std::nullopt;
    const std::string base = nome->substr(0, abre);
    for (const FamiliaKOV& f : Familias()) {
        // Command and name must both fit: a "LEINTEIRO" of a money register falls through to
        // nullopt.
        if (comando != f.comando || !texto::IguaisSemCaixa(base, f.nome)) continue;
        // For "CON[7]" abre is 3 and one character is taken, "7". Empty or non-numeric brackets
        // give no number and are answered like an index out of range.
        const auto n = texto::Inteiro<int>(nome->substr(abre + 1, nome->size() - abre - 2));
        if (!n || *n < f.primeiro || *n > f.ultimo)
            return ErroKOV(kErroRegistroKOV, "ErroCMD", "Registrador inexistente");
        if (!f.existe(r, *n)) return ErroKOV(f.erro, "ErroCMD", f.circunstancia);
        // The lookup key uses the family's spelling and a plain number, so "con[007]" reads
        // "CON[7]".
        const std::string canonico = std::string(f.nome) + "[" + std::to_string(*n) + "]";
        if (moeda) return OkKOV("ValorMoeda=" + MoedaKOV(r.Moeda(canonico).value_or(0)) + "00");
        return OkKOV("ValorInteiro=" + std::to_string(r.Inteiro(canonico).value_or(0)));
    }
    return std::nullopt;
}

std::string DadosReducaoKOV(const std::vector<std::string>& campos) {
    std::string d;
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t w = static_cast<std::size_t>(kLargurasReducaoKOV[i]);
        std::string v = i < campos.size() ? campos[i] : std::string();
        // Cutting first keeps w - v.size() from wrapping around below. In a field of width 2,
        // "123" becomes "23" and "7" becomes "07".
        if (v.size() > w) v = v.substr(v.size() - w);
        d += std::string(w - v.size(), '0') + v;
    }
    return d;
}

// Sets just the registers named here. A test that wants another state has to define it after this
// call, or its value is replaced.
void DefineRepousoKOV(RegistrosKOV& r) {
    for (const char* n : {"TipoDocEmEmissao", "TipoUltimoDocEmitido", "Indicadores"}) r.DefineInteiro(n, 0);
    for (const char* n : {"SemPapel", "SensorPoucoPapel", "SensorGaveta", "DiaFechado", "IntervencaoTecnica"})
        r.DefineIndicador(n, 0);
    for (const char* n : {"TotalDiaAcrescimos", "TotalDiaVendaBruta", "TotalDiaVendaLiquida", "TotalDiaTroco",
                          "TotalDiaDinheiro", "TotalDocDinheiro", "TotalDocTroco", "TotalDocValorPago",
                          "TotalDiaIsencaoICMS", "TotalDiaNaoTributadoICMS", "TotalDiaSubstituicaoTributariaICMS",
                          "TotalDiaIsencaoISSQN", "TotalDiaNaoTributadoISSQN",
                          "TotalDiaSubstituicaoTributariaISSQN", "TotalDiaCancelamentosISSQN"})
        r.DefineMoeda(n, 0);
    r.DefineTexto("NomeEstadoFiscal", "ESTADO_LIVRE");
    r.DefineTexto("Cliche", "MAVRO COMERCIO LTDA");
    r.DefineTexto("DadosUltimaReducaoZ", DadosReducaoKOV());
    r.DefineData("DataAbertura", {15, 1, 2010});
    r.DefineData("DataUltimoDoc", {14, 1, 2010});
    r.DefineHora("HoraUltimoDoc", {18, 30, 5});
}

}  // namespace sim
