/*
 * Maps numeric register indices to the read command and name the printer knows them by, and reads
 * them. LeRegistrador finds the entry, builds its parameter, runs the command and copies the
 * answer out of the shared state. A separate table gives the national code for a model and
 * firmware pair.
 */
#include "command_language/registradores.h"

#include "command_language/transceptor.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro {

namespace {

// The indices have gaps (2, 11 and 13, for instance), so an entry is found by its `indice` and not
// by its position.
const Registrador TabelaRegistradores[] = {
    {0, "LeTexto", "NumeroSerieECF"},
    {1, "LeTexto", "VersaoSW"},
    {3, "LeMoeda", "GT"},
    {4, "LeMoeda", "TotalDiaCancelamentosICMS"},
    {5, "LeMoeda", "TotalDiaDescontos"},
    {6, "LeInteiro", "COO"},
    {7, "LeInteiro", "GNF"},
    {8, "LeInteiro", "CFC"},
    {9, "LeInteiro", "CRZ"},
    {10, "LeInteiro", "CRO"},
    {12, "LeInteiro", "ContadorDocUltimoItemVendido"},
    {14, "LeInteiro", "ECF"},
    {15, "LeInteiro", "Loja"},
    {18, "LeInteiro", "TempoOperacional"},
    {19, "LeInteiro", "TempoEmitindoDocFiscal"},
    {52, "LeInteiro", "CDC"},
    {53, "LeInteiro", "NFC"},
    {54, "LeInteiro", "GRG"},
    {55, "LeInteiro", "CCF"},
    {56, "LeInteiro", "CFD"},
    {100, "LeMoeda", "TotalDocLiquido"},
    {101, "LeTexto", "Marca"},
    {102, "LeTexto", "Modelo"},
    {103, "LeTexto", "TipoECF"},
    {104, "LeInteiro", "NCN"},
    {105, "LeInteiro", "ContadorProprietarios"},
    {106, "LeTexto", "CNPJ"},
    {107, "LeTexto", "IE"},
    {108, "LeTexto", "IM"},
    {109, "LeTexto", "NumeroSerieMFD"},
    {110, "LeInteiro", "CRZRestantes"},
    {111, "LeInteiro", "MFDLivre"},
    {112, "LeInteiro", "PercentualMFDUtilizada"},
    {113, "LeInteiro", "AliquotaDisponivel"},
    {114, "LeInteiro", "Arredondamento"},
    {115, "LeTexto", "SimboloMoeda"},
    {116, "LeIndicador", "HorarioVerao"},
};

struct CodigoNacional {
    const char* modelo;  // upper case
    const char* firmware;
    const char* codigo;
};

// The codes below are placeholders of our own, not the national register's:
// the real six-digit identifications must be filled in from the register
// before the library is certified.
const CodigoNacional TabelaCodigoNacionalECF[] = {
    {"MAVRO KOV", "01.00.08", "900101"},
    {"TR 4100KV", "01.00.08", "900102"},
    {"QM4", "01.00.07", "900103"},
    {"R7", "01.00.07", "900104"},
    {"HKD/1KOV LOGGER", "03.03.04", "900105"},
    {"HKD/2QLT LOGGER", "03.03.04", "900106"},
};

}  // namespace

// The pointer refers to the static table, so the caller must not free it. It is null for an index
// not listed, which callers have to test.
const Registrador* BuscaRegistrador(int indice) {
    for (const Registrador& r : TabelaRegistradores)
        if (r.indice == indice) return &r;
    return nullptr;
}

// Index 113 gives NomeInteiro="AliquotaDisponivel". A command other than the three tested falls to
// NomeInteiro, so a new kind of read needs its own case here.
std::string ParametroRegistrador(const Registrador& r) {
    const std::string comando = r.comando;
    const char* chave = comando == "LeTexto"    ? "NomeTexto="
                        : comando == "LeMoeda"  ? "NomeDadoMonetario="
                        : comando == "LeIndicador" ? "NomeIndicador="
                                                   : "NomeInteiro=";
    return std::string(chave) + "\"" + r.nome + "\"";
}

std::int32_t LeRegistrador(std::string& saida, int indice) {
    // Cleared first, so that a failure leaves the output empty instead of holding an earlier
    // value. An unlisted index returns 0 without sending a command.
    saida.clear();
    const Registrador* r = BuscaRegistrador(indice);
    if (!r) return 0;
    std::int32_t resultado = ExecutaComandoKOV(r->comando, ParametroRegistrador(*r));
    if (resultado == 1) saida = Estado().Resposta;
    return resultado;
}

std::string CodigoNacionalECF(const std::string& modelo, const std::string& firmware) {
    // Only the caller's model is put in upper case, so table models must be upper case to match.
    // The firmware must match exactly, and an unknown pair gives an empty string.
    const std::string m = Maiusculas(modelo);
    for (const CodigoNacional& l : TabelaCodigoNacionalECF)
        if (m == l.modelo && firmware == l.firmware) return l.codigo;
    return std::string();
}

}  // namespace mavro
