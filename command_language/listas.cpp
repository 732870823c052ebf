/*
 * Turns many single reads of the printer into the fixed-width, comma-joined texts the host
 * expects. Every read goes through LeituraKOV, which leaves its status in the shared Estado();
 * SlotVazio inspects that status at once, before another read can replace it, to tell an
 * unprogrammed slot from a real failure. LeSlot groups the reads of one slot, PercorreSlots
 * repeats them over a range, and LeParciais does the same for a prepared list of money names. Most
 * lists are built in a local text and handed over only when complete, while the tax rates and the
 * non-fiscal counters grow in the output itself. The last part cuts the text of the latest Z
 * reduction by position and, for the MFD layout, mixes it with counters and totals read
 * separately.
 */
#include "command_language/listas.h"

#include <vector>

#include "command_language/consultas.h"
#include "command_language/transceptor.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro {

// The widths are also the positions: a field starts one past the sum of the widths before it, and
// together they make 616. Changing one moves every later field, and the fixed positions in
// MavroKOV_DadosUltimaReducaoMFD would have to move with it.
const int LargurasDadosUltimaReducao[kCamposDadosUltimaReducao] = {2,  18, 14, 14, 64, 266, 14, 14,
                                                                   126, 36, 6,  6,  2,  6,   14, 14};
// Matched by index with the array `contadores` in MavroKOV_DadosUltimaReducaoMFD, so both must
// keep the same order.
const int LargurasContadoresReducaoMFD[14] = {4, 4, 6, 6, 6, 6, 6, 4, 4, 120, 120, 4, 4, 4};

namespace {

// Any error the printer itself answered: the slot lists that take every
// refusal as an empty slot. And reads with no empty slot at all.
constexpr std::int32_t kQualquerRecusa = 0;
// Travels in the same parameter as real error numbers such as 8014. SlotVazio tests it first, so
// with it every refusal stays a failure.
constexpr std::int32_t kSemSlotVazio = -1;

// An empty value becomes all zeros, which is how an empty slot keeps the width of its entry.
std::string Z(const std::string& v, int w) { return PreencheZerosEsquerda(v, w); }
std::string S(const std::string& v, int w) { return PreencheEspacosDireita(v, w); }
std::string Indexado(const std::string& nome, const std::string& i) { return nome + "[" + i + "]"; }
std::string Indexado(const std::string& nome, int i) { return Indexado(nome, std::to_string(i)); }
std::string Moeda(const std::string& nome) { return ParametroAspas("NomeDadoMonetario", nome); }

struct LeituraSlot {
    std::string comando, parametros;
};

// Whether a failed read is an empty slot: the printer answered, with the
// given number (any number for kQualquerRecusa). A missing answer or a port
// that does not open never is. An empty slot clears the status and turns the
// result into 1.
bool SlotVazio(std::int32_t& r, std::int32_t numero) {
    // A reference to the live state, not a copy, so the error number has to be compared before
    // LimpaUltimoErro runs.
    const EstadoUltimoComando& e = Estado();
    // Only a result of 0 with ST2 at 1 counts as an answered refusal; a successful read (r = 1)
    // leaves here too, so callers can ask after any read.
    if (numero == kSemSlotVazio || r != 0 || e.ST2 != 1) return false;
    if (numero != kQualquerRecusa && e.CodigoErro != numero) return false;
    r = LimpaUltimoErro();
    // The refused command's answer is dropped together with its status, so nothing of it remains
    // for the code that runs next.
    Estado().Resposta.clear();
    return true;
}

// The reads of one slot in order, each while the ones before succeeded; a
// value not read stays "". An empty slot leaves every value "".
std::int32_t LeSlot(const std::vector<LeituraSlot>& leituras, std::int32_t vazio, std::vector<std::string>& valores) {
    // Sized before the first read, so the entry builders can index every value even when the walk
    // stopped early.
    valores.assign(leituras.size(), std::string());
    std::int32_t r = 1;
    for (std::size_t i = 0; i < leituras.size() && r == 1; ++i)
        r = LeituraKOV(leituras[i].comando, leituras[i].parametros, valores[i]);
    if (SlotVazio(r, vazio)) valores.assign(leituras.size(), std::string());
    return r;
}

// Slots 0 to n - 1, one entry each, joined by ","; then the fillers, each
// after a ",". Any failure but an empty slot ends the walk and the list is "".
template <class Leituras, class Entrada>
std::int32_t PercorreSlots(int slots, std::int32_t vazio, Leituras leituras, Entrada entrada,
                           const std::string& preenchimento, int preenchimentos, std::string& saida) {
    saida.clear();
    std::string texto;
    std::vector<std::string> v;
    for (int n = 0; n < slots; ++n) {
        std::int32_t r = LeSlot(leituras(n), vazio, v);
        if (r != 1) return r;
        texto += (n ? "," : "") + entrada(v);
    }
    for (int i = 0; i < preenchimentos; ++i) texto += "," + preenchimento;
    // Handed over only here, so a failure at the last slot still leaves the caller with "" and not
    // a truncated list.
    saida = texto;
    return 1;
}

LeituraSlot NomeNaoFiscal(int n) { return {"LeNaoFiscal", "CodNaoFiscal=" + std::to_string(n)}; }
LeituraSlot TotalNaoFiscal(int n) { return {"LeMoeda", Moeda(Indexado("TotalDiaNaoFiscal", n))}; }
LeituraSlot ContadorNaoFiscal(int n) { return {"LeInteiro", ParametroAspas("NomeInteiro", Indexado("CON", n))}; }

// A partial totalizer: a money read of the name ("" gives zeros without a
// read), a "," before it or not, its width.
struct Parcial {
    std::string nome;
    bool virgula;
    int largura;
};

// Concatenates the entries in the order given. A tariff slot refused with 8005 counts as zero; any
// other refusal, a missing answer included, abandons the text, so a partial sum of fields is never
// delivered.
std::int32_t LeParciais(const std::vector<Parcial>& entradas, std::string& saida) {
    saida.clear();
    std::string texto;
    for (const Parcial& p : entradas) {
        std::string v;
        if (!p.nome.empty()) {
            std::int32_t r = LeituraKOV("LeMoeda", Moeda(p.nome), v);
            // The value is cleared because the refused read may have left something in it;
            // SlotVazio has by now set r to 1, so the next test lets the loop go on.
            if (SlotVazio(r, kAliquotaNaoProgramada)) v.clear();
            if (r != 1) return r;
        }
        texto += (p.virgula ? "," : "") + Z(v, p.largura);
    }
    saida = texto;
    return 1;
}

// The 16 rates form one run of 224 digits without commas. It must come first in a list, because
// not even its first entry puts a comma before itself.
void PoeAliquotas(std::vector<Parcial>& e) {
    for (int n = 0; n <= 15; ++n) e.push_back({Indexado("TotalDiaValorAliquota", n), false, 14});
}
// Only slot 0 carries the comma, so the totals form one field: slots 0 to 8 make 126 digits, 0 to
// 14 make 210.
void PoeNaoFiscais(std::vector<Parcial>& e, int ultimo) {
    for (int n = 0; n <= ultimo; ++n) e.push_back({Indexado("TotalDiaNaoFiscal", n), n == 0, 14});
}
// The two slots are numbers from the configuration, so the same totals may also appear among those
// added by PoeNaoFiscais. Without commas they extend the field before them.
void PoeSangriaSuprimento(std::vector<Parcial>& e, bool virgula) {
    e.push_back({Indexado("TotalDiaNaoFiscal", Configuracao().SANGRIA), virgula, 14});
    e.push_back({Indexado("TotalDiaNaoFiscal", Configuracao().SUPRIMENTO), virgula, 14});
}
void PoeZeros(std::vector<Parcial>& e, int n, bool virgula) {
    for (int i = 0; i < n; ++i) e.push_back({"", virgula, 14});
}

}  // namespace

// ---------------------------------------------------------------- tax rates

std::int32_t LeListaAliquotas(int modo, std::string& saida) {
    // Set before the first read, because it has to be in force while the answers are taken in.
    KOV().ModoListaAliquotas = modo;
    saida.clear();
    std::int32_t r = 1;
    int k = 0;
    for (int n = 0; n <= 15 && r == 1; ++n) {
        std::string taxa;
        r = LeituraKOV("LeAliquota", "CodAliquotaProgramavel=" + std::to_string(n), taxa);
        if (SlotVazio(r, kAliquotaNaoProgramada)) taxa.clear();
        if (r != 1) break;
        if (modo == 0) {
            saida += (n ? "," : "") + Z(taxa, 4);
        } else if (modo >= 1 && modo <= 4 && !taxa.empty()) {
            // Commas follow k, the entries written so far, since n may already be past 0 when the
            // first kept slot appears.
            saida += (k++ ? "," : "") + (modo % 2 ? Z(taxa, 4) : Z(std::to_string(n), 2));
        }
    }
    return r;
}

std::int32_t MavroKOV_RetornoAliquotas(std::string& saida) { return LeListaAliquotas(0, saida); }
std::int32_t MavroKOV_VerificaAliquotasIss(std::string& saida) { return LeListaAliquotas(1, saida); }
std::int32_t MavroKOV_VerificaIndiceAliquotasIss(std::string& saida) { return LeListaAliquotas(2, saida); }
std::int32_t MavroKOV_VerificaAliquotasICMS(std::string& saida) { return LeListaAliquotas(3, saida); }
std::int32_t MavroKOV_VerificaIndiceAliquotasICMS(std::string& saida) { return LeListaAliquotas(4, saida); }

// ---------------------------------------------------------------- payment methods

std::int32_t MavroKOV_ValorTotalizadorNaoFiscal(const std::string& indiceOuNome, std::string& valor) {
    valor.clear();
    std::string indice = indiceOuNome;
    if (!VerificaNumerico(indiceOuNome)) {
        // A code left by an earlier answer must not stand in for this one's.
        Estado().SegundoCampoResposta.clear();
        std::string nome;
        std::int32_t r = LeituraKOV("LeNaoFiscal", ParametroAspas("NomeNaoFiscal", indiceOuNome), nome);
        if (r != 1) return r;
        // The name read back is not used; the slot number arrives as the second field of the same
        // answer.
        indice = Estado().SegundoCampoResposta;
    }
    return LeituraKOV("LeMoeda", Moeda(Indexado("TotalDiaNaoFiscal", indice)), valor);
}

// Each entry is name, day total, document total and a final flag: 57 characters in layout 0 and 45
// in layout 1. Sixteen entries come from the printer and the rest are fillers, 36 or 4 of them, so
// layout 0 totals 3015 characters with its 51 commas.
std::int32_t LeTabelaMeiosPagamento(std::string& saida, int layout) {
    const int w = layout == 0 ? 20 : 14, entradas = layout == 0 ? 52 : 20;
    const std::string vazia = std::string(16, ' ') + std::string(2 * w + 1, '0');
    saida.clear();
    std::string texto;
    // Cash is code -2 and the next code is 0, so the step jumps over -1: -2, 0, 1 and on to 14,
    // which makes 16 entries.
    for (int s = -2; s <= 14; s = s == -2 ? 0 : s + 1) {
        EstadoUltimoComando& e = Estado();
        // Cleared for each slot so that an answer without this field does not inherit the one
        // before; anything but "N" then counts as allowed.
        e.PermiteVinculado.clear();
        std::string nome;
        std::int32_t r = LeituraKOV("LeMeioPagamento", "CodMeioPagamentoProgram=" + std::to_string(s), nome);
        if (SlotVazio(r, kMeioPagamentoNaoProgramado)) {
            texto += vazia + ",";
            continue;
        }
        if (r != 1) return r;
        const bool vinculado = e.PermiteVinculado != "N";
        std::vector<std::string> totais;
        // Once the method itself exists, a refusal of either total is a real failure and ends the
        // table.
        r = LeSlot({{"LeMoeda", Moeda(s == -2 ? "TotalDiaDinheiro" : Indexado("TotalDiaMeioPagamento", s))},
                    {"LeMoeda", Moeda(s == -2 ? "TotalDocDinheiro" : Indexado("TotalDocMeioPagamento", s))}},
                   kSemSlotVazio, totais);
        if (r != 1) return r;
        texto += S(nome, 16) + Z(totais[0], w) + Z(totais[1], w) + (vinculado ? "1," : "0,");
    }
    // Each of the 16 real entries already ended with a comma, so the first filler goes without one
    // and the text does not end in one.
    for (int i = 16; i < entradas; ++i) texto += (i > 16 ? "," : "") + vazia;
    saida = texto;
    return 1;
}

std::int32_t MavroKOV_VerificaFormasPagamento(std::string& saida) { return LeTabelaMeiosPagamento(saida, 0); }
std::int32_t MavroKOV_VerificaFormasPagamentoMFD(std::string& saida) { return LeTabelaMeiosPagamento(saida, 1); }

// ---------------------------------------------------------------- partial totalizers

std::int32_t MavroKOV_VerificaTotalizadoresParciais(std::string& saida) {
    std::vector<Parcial> e;
    PoeAliquotas(e);
    for (const char* n : {"TotalDiaIsencaoICMS", "TotalDiaNaoTributadoICMS", "TotalDiaSubstituicaoTributariaICMS"})
        e.push_back({n, true, 14});
    PoeNaoFiscais(e, 8);
    PoeSangriaSuprimento(e, true);
    e.push_back({"GT", true, 18});
    return LeParciais(e, saida);
}

// The fields follow a fixed layout in which places with no reading are zeros. The 15 non-fiscal
// totals, 13 zero amounts and the two configured slots run together as one field of 30 amounts,
// 420 digits.
std::int32_t MavroKOV_VerificaTotalizadoresParciaisMFD(std::string& saida) {
    std::vector<Parcial> e;
    PoeAliquotas(e);
    for (const char* n : {"TotalDiaIsencaoICMS", "TotalDiaNaoTributadoICMS", "TotalDiaSubstituicaoTributariaICMS",
                          "TotalDiaIsencaoISSQN", "TotalDiaNaoTributadoISSQN", "TotalDiaSubstituicaoTributariaISSQN",
                          "TotalDiaDescontos", "TotalDiaAcrescimos", "TotalDiaCancelamentosICMS"})
        e.push_back({n, true, 14});
    PoeZeros(e, 2, true);
    e.push_back({"TotalDiaCancelamentosISSQN", true, 14});
    PoeNaoFiscais(e, 14);
    PoeZeros(e, 13, false);
    PoeSangriaSuprimento(e, false);
    PoeZeros(e, 3, true);
    e.push_back({"GT", true, 18});
    return LeParciais(e, saida);
}

// ---------------------------------------------------------------- departments, non-fiscal totalizers, reports

std::int32_t MavroKOV_VerificaDepartamentos(std::string& saida) {
    return PercorreSlots(
        20, kDepartamentoNaoProgramado,
        [](int n) {
            return std::vector<LeituraSlot>{
                {"LeDepartamento", "CodDepartamento=" + std::to_string(n)},
                {"LeMoeda", Moeda(Indexado("TotalDiaValorVendasDepartamento", n))},
                {"LeMoeda", Moeda(Indexado("TotalDiaQuantidadeVendasDepartamento", n))}};
        },
        [](const std::vector<std::string>& v) { return Z(v[1], 20) + Z(v[2], 20) + S(v[0], 10); }, "", 0, saida);
}

// No refusal counts as an empty slot here, so the first one stops the walk.
std::int32_t MavroKOV_ContadoresTotalizadoresNaoFiscais(std::string& saida) {
    saida.clear();
    std::int32_t r = 1;
    for (int n = 0; n <= 8 && r == 1; ++n) {
        std::string contador;
        const LeituraSlot l = ContadorNaoFiscal(n);
        r = LeituraKOV(l.comando, l.parametros, contador);
        if (r == 1) saida += (n ? "," : "") + Z(contador, 4);
    }
    return r;
}

namespace {
std::int32_t NomesNaoFiscais(int slots, std::string& saida) {
    return PercorreSlots(
        slots, kQualquerRecusa, [](int n) { return std::vector<LeituraSlot>{NomeNaoFiscal(n)}; },
        [](const std::vector<std::string>& v) { return S(v[0], 19); }, "", 0, saida);
}
}  // namespace

std::int32_t MavroKOV_VerificaTotalizadoresNaoFiscais(std::string& saida) { return NomesNaoFiscais(9, saida); }
std::int32_t MavroKOV_VerificaTotalizadoresNaoFiscaisMFD(std::string& saida) { return NomesNaoFiscais(15, saida); }

// Read as name, total, counter but written as counter, total, name. The filler has the same 43
// characters as an empty slot, so the host cannot tell them apart; 50 entries make 2199
// characters.
std::int32_t MavroKOV_VerificaRecebimentoNaoFiscal(std::string& saida) {
    return PercorreSlots(
        10, kQualquerRecusa,
        [](int n) { return std::vector<LeituraSlot>{NomeNaoFiscal(n), TotalNaoFiscal(n), ContadorNaoFiscal(n)}; },
        [](const std::vector<std::string>& v) { return Z(v[2], 4) + Z(v[1], 20) + S(v[0], 19); },
        std::string(24, '0') + std::string(19, ' '), 40, saida);
}

// Here the name comes first and no counter is read: 33 characters an entry, 30 entries.
std::int32_t MavroKOV_VerificaRecebimentoNaoFiscalMFD(std::string& saida) {
    return PercorreSlots(
        10, kQualquerRecusa, [](int n) { return std::vector<LeituraSlot>{NomeNaoFiscal(n), TotalNaoFiscal(n)}; },
        [](const std::vector<std::string>& v) { return S(v[0], 19) + Z(v[1], 14); },
        std::string(19, ' ') + std::string(14, '0'), 20, saida);
}

std::int32_t MavroKOV_VerificaRelatorioGerencialMFD(std::string& saida) {
    return PercorreSlots(
        20, kGerencialNaoDefinido,
        [](int n) {
            return std::vector<LeituraSlot>{{"LeGerencial", "CodGerencial=" + std::to_string(n)},
                                        {"LeInteiro", ParametroAspas("NomeInteiro", Indexado("CER", n))}};
        },
        [](const std::vector<std::string>& v) { return Z(v[1], 4) + S(v[0], 17); },
        std::string(4, '0') + std::string(17, ' '), 10, saida);
}

// ---------------------------------------------------------------- the last Z reduction

std::int32_t LeDadosUltimaReducaoZ(std::string& dados) {
    return LeituraKOV("LeTexto", "NomeTexto=\"DadosUltimaReducaoZ\"", dados);
}

// Positions count from 1 and both ends are included. Field 7 starts after 2 + 18 + 14 + 14 + 64 +
// 266 = 378 characters, so it is 379 to 392. A number outside 1 to 16 gives "".
std::string CampoDadosUltimaReducao(const std::string& dados, int campo) {
    if (campo < 1 || campo > kCamposDadosUltimaReducao) return std::string();
    int inicio = 1;
    for (int i = 0; i < campo - 1; ++i) inicio += LargurasDadosUltimaReducao[i];
    return Trecho(dados, inicio, inicio + LargurasDadosUltimaReducao[campo - 1] - 1);
}

std::string SeparaDadosUltimaReducao(const std::string& dados) {
    std::string texto;
    for (int c = 1; c <= kCamposDadosUltimaReducao; ++c) texto += (c > 1 ? "," : "") + CampoDadosUltimaReducao(dados, c);
    return texto;
}

std::int32_t MavroKOV_DadosUltimaReducao(std::string& saida) {
    saida.clear();
    std::string d;
    std::int32_t r = LeDadosUltimaReducaoZ(d);
    if (r == 1) saida = SeparaDadosUltimaReducao(d);
    return r;
}

// There is no early return: each step runs only while r is 1, and the layout is then assembled
// from what exists, so the number of fields stays at 37 and the first failing result is returned.
// A caller must check the result, since zeros can mean a value that was not read.
std::int32_t MavroKOV_DadosUltimaReducaoMFD(std::string& saida) {
    std::string d, contadores[14];
    std::int32_t r = LeDadosUltimaReducaoZ(d);
    if (r == 1) r = MavroKOV_NumeroIntervencoes(contadores[0]);
    if (r == 1) r = MavroKOV_NumeroReducoes(contadores[1]);
    if (r == 1) {
        // Fields 11 and 12 of the text, cut by position.
        contadores[2] = Trecho(d, 569, 574);
        contadores[3] = Trecho(d, 575, 580);
    }
    contadores[8] = "0";
    // Cancellations ICMS and ISSQN, surcharges, discounts, of the reduction.
    const char* const nomes[6] = {"CancelamentosICMSReducao", "CancelamentosISSQNReducao", "AcrescimosReducao",
                                  "AcrescimosISSQNReducao",   "DescontosReducao",          "DescontosISSQNReducao"};
    std::string totais[6];
    for (int i = 0; i < 6 && r == 1; ++i)
        r = LeituraKOV("LeMoeda", Moeda(Indexado(nomes[i], contadores[1])), totais[i]);

    const std::string zeros(14, '0');
    std::vector<std::string> campos = {Trecho(d, 1, 2)};
    for (int i = 0; i < 14; ++i) campos.push_back(Z(contadores[i], LargurasContadoresReducaoMFD[i]));
    // Positions 113 to 378 are one field in the device's text. Here it is split into the 224
    // digits of 16 amounts and three single amounts, with the first of the three, 337 to 350,
    // moved to the end.
    for (const std::string& c : {Trecho(d, 3, 20), Trecho(d, 113, 336), Trecho(d, 351, 364), Trecho(d, 365, 378),
                                 Trecho(d, 337, 350), zeros, zeros, zeros})
        campos.push_back(c);
    // The output order differs from the read order: discounts, surcharges, cancellations, each
    // ICMS before ISSQN.
    for (int i : {4, 5, 2, 3, 0, 1}) campos.push_back(Z(totais[i], 14));
    // The 126 digits hold 9 amounts; 266 zeros add 19 more to fill a field of 28.
    for (const std::string& c : {Trecho(d, 407, 532) + std::string(266, '0'), Trecho(d, 379, 392),
                                 Trecho(d, 393, 406), zeros, zeros, zeros, Trecho(d, 49, 112), Trecho(d, 583, 588)})
        campos.push_back(c);
    saida.clear();
    for (std::size_t i = 0; i < campos.size(); ++i) saida += (i ? "," : "") + campos[i];
    return r;
}

}  // namespace mavro
