/*
 * Carries out the commands that program the printer's tables. AtendeProgramacaoKOV compares the
 * command word and passes the packet to one handler, which checks its parameters completely before
 * its first write to the store. A refusal therefore leaves the tables as they were. The handlers
 * share the slot check and the refusal helper, and an unknown word comes back as nullopt so that
 * the caller can try elsewhere.
 */
#include "tests/simulators/programacao_kov.h"

#include <cstdint>

#include "tests/simulators/texto_simulador.h"

namespace sim {

namespace {

ResultadoKOV Recusa(const std::string& circunstancia) { return ErroKOV(kErroRegistroKOV, "ErroCMD", circunstancia); }

// A slot number from 0 to limite - 1.
std::optional<int> Slot(const PacoteRecebidoKOV& p, const std::string& nome, int limite) {
    const auto v = p.Parametro(nome);
    const auto n = v ? texto::Inteiro<int>(*v) : std::nullopt;
    // A missing parameter, an unreadable number and a slot outside the table all end as nullopt,
    // so callers have one case to refuse.
    if (!n || *n < 0 || *n >= limite) return std::nullopt;
    return n;
}

// "18,00" in hundredths: the printer takes exactly two decimals.
std::optional<std::int64_t> Centesimos(const std::string& v) {
    const std::size_t virgula = v.find(',');
    // The difference counts the comma and what follows it, so 3 means exactly two characters after
    // it. "18,00" gives 5 - 2 = 3 and is read as 1800, while "18,0" and "18" are refused.
    if (virgula == std::string::npos || v.size() - virgula != 3) return std::nullopt;
    const auto n = texto::Inteiro<std::int64_t>(v.substr(0, virgula) + v.substr(virgula + 1));
    if (!n || *n < 0) return std::nullopt;
    return n;
}

// The library writes the ISS mark with blanks around its "=".
bool MarcaISS(const std::string& parametros) {
    const std::string u = texto::Maiusculas(parametros);
    const std::string chave = "ALIQUOTAICMS";
    // An occurrence without "=" or with another value does not end the search; it resumes one
    // character further on.
    for (std::size_t at = u.find(chave); at != std::string::npos; at = u.find(chave, at + 1)) {
        std::size_t i = at + chave.size();
        while (i < u.size() && u[i] == ' ') ++i;
        if (i >= u.size() || u[i] != '=') continue;
        ++i;
        while (i < u.size() && u[i] == ' ') ++i;
        // `i` may equal the size when the text stops after "=". compare accepts that position and
        // simply finds no match.
        if (u.compare(i, 5, "FALSE") == 0) return true;
    }
    return false;
}

ResultadoKOV DefineAliquota(const PacoteRecebidoKOV& p, RegistrosKOV& r) {
    const auto slot = Slot(p, "CodAliquotaProgramavel", kSlotsAliquotaKOV);
    if (!slot) return Recusa("Aliquota fora da tabela");
    const auto percentual = Centesimos(p.Parametro("PercentualAliquota").value_or(""));
    if (!percentual) return Recusa("Parametro ausente ou invalido: PercentualAliquota");
    // The mark is sought in the raw parameter text, where the blanks around "=" are still present.
    // Without it the rate is stored as ICMS.
    r.DefineAliquota(*slot, AliquotaKOV{*percentual, !MarcaISS(p.parametros)});
    // The scan runs after the store, so the slot just filled counts as taken: with 0 and 1 in use,
    // defining 2 gives 3. Redefining a slot leaves the result unchanged.
    int livre = 0;
    while (livre < kSlotsAliquotaKOV && r.Aliquotas().count(livre)) ++livre;
    r.DefineInteiro("AliquotaDisponivel", livre);
    return OkKOV();
}

ResultadoKOV DefineMeioPagamento(const PacoteRecebidoKOV& p, RegistrosKOV& r) {
    const auto nome = p.Parametro("NomeMeioPagamento");
    const auto vinculado = p.Parametro("PermiteVinculado");
    if (!nome || !vinculado || (*vinculado != "true" && *vinculado != "false"))
        return Recusa("Parametro ausente ou invalido: NomeMeioPagamento ou PermiteVinculado");
    const std::string decodificado = TextoKOV(*nome);
    const bool permite = *vinculado == "true";
    // Existing names are tried before free slots, so defining a method again does not use up a
    // second slot. The name is decoded first because the table holds decoded names.
    for (const auto& m : r.MeiosPagamento()) {
        if (!texto::IguaisSemCaixa(m.second.nome, decodificado)) continue;
        // Working on a copy of the entry keeps its other fields; only the permission changes.
        MeioPagamentoKOV novo = m.second;
        novo.permiteVinculado = permite;
        r.DefineMeioPagamento(m.first, novo);
        return OkKOV();
    }
    // Going up from 0 fills gaps first: with slots 0 and 2 taken, the new method goes to 1.
    for (int s = 0; s < kSlotsMeioPagamentoKOV; ++s) {
        if (r.MeiosPagamento().count(s)) continue;
        r.DefineMeioPagamento(s, MeioPagamentoKOV{decodificado, permite, std::nullopt});
        return OkKOV();
    }
    return Recusa("Tabela de meios de pagamento cheia");
}

// Cod<tabela> and Nome<tabela> into one of the named tables.
template <class Define>
ResultadoKOV DefineNomeado(const PacoteRecebidoKOV& p, const std::string& tabela, int slots, Define define) {
    // The table name builds both parameter names, "Gerencial" giving "CodGerencial" and
    // "NomeGerencial". `define` decides which table of the store is written.
    const auto slot = Slot(p, "Cod" + tabela, slots);
    const auto nome = p.Parametro("Nome" + tabela);
    if (!slot || !nome) return Recusa("Parametro ausente ou invalido: Cod" + tabela + " ou Nome" + tabela);
    define(*slot, TextoKOV(*nome));
    return OkKOV();
}

}  // namespace

std::optional<ResultadoKOV> AtendeProgramacaoKOV(const std::string& comando, const PacoteRecebidoKOV& p,
                                                 RegistrosKOV& r) {
    if (comando == "DEFINEALIQUOTA") return DefineAliquota(p, r);
    if (comando == "DEFINEMEIOPAGAMENTO") return DefineMeioPagamento(p, r);
    // The lambdas here capture the store by reference, which holds because DefineNomeado calls
    // them before it returns and does not keep them.
    if (comando == "DEFINENAOFISCAL")
        return DefineNomeado(p, "NaoFiscal", kSlotsNaoFiscalKOV,
                             [&](int s, std::string n) { r.DefineNaoFiscal(s, std::move(n)); });
    if (comando == "DEFINEGERENCIAL")
        return DefineNomeado(p, "Gerencial", kSlotsGerencialKOV,
                             [&](int s, std::string n) { r.DefineGerencial(s, std::move(n)); });
    if (comando == "DEFINEDEPARTAMENTO")
        return DefineNomeado(p, "Departamento", kSlotsDepartamentoKOV,
                             [&](int s, std::string n) { r.DefineDepartamento(s, std::move(n)); });
    if (comando == "ACERTAHORARIOVERAO") {
        const auto v = p.Parametro("EntradaHV");
        if (!v || (*v != "0" && *v != "1")) return Recusa("Parametro ausente ou invalido: EntradaHV");
        r.DefineIndicador("HorarioVerao", *v == "1" ? 11 : 0);
        return OkKOV();
    }
    return std::nullopt;
}

}  // namespace sim
