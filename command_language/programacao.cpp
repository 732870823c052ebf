// Programming and the configuration report of the command-language printers.
#include "command_language/programacao.h"

#include "command_language/consultas.h"
#include "command_language/exportacoes_kov.h"
#include "command_language/leituras.h"
#include "command_language/nao_fiscal.h"
#include "command_language/registradores.h"
#include "command_language/transceptor.h"
#include "command_language/valor_sem_aspas.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro {

namespace {

// The printer's line width: each line of the configuration report fills it.
constexpr int kLarguraLinha = 48;

// `nome` is a literal chosen in this file and is quoted directly, while `valor` comes from the
// host and goes through ParametroAspas.
std::int32_t EscreveTexto(const char* nome, const std::string& valor) {
    return ExecutaComandoKOV("EscreveTexto", "NomeTexto=\"" + std::string(nome) + "\" " +
                                                 ParametroAspas("ValorTexto", valor));
}

// EscreveInteiro("Arredondamento", 1) sends NomeInteiro="Arredondamento" ValorInteiro=1. The
// number is sent as given, with no range check here.
std::int32_t EscreveInteiro(const char* nome, std::int32_t valor) {
    return ExecutaComandoKOV("EscreveInteiro",
                             "NomeInteiro=\"" + std::string(nome) + "\" ValorInteiro=" + std::to_string(valor));
}

// "Define<tabela>" with the slot and its name.
std::int32_t DefineSlot(const std::string& tabela, const std::string& indice, const std::string& nome) {
    // The table name builds the command and both keys: "Gerencial" gives DefineGerencial with
    // CodGerencial and NomeGerencial. The slot goes unquoted, so a caller holding it as text must
    // check it first.
    return ExecutaComandoKOV("Define" + tabela,
                             "Cod" + tabela + "=" + indice + " " + ParametroAspas("Nome" + tabela, nome));
}

// DD/MM/20YY of DDMMYY and HH:MM:SS of HHMMSS, six digits either way.
std::string Separa(const std::string& seisDigitos, const char* separador, const char* seculo) {
    // Padding comes first because substr throws when its start lies past the end of the string.
    // "250324" with "/" and "20" gives 25/03/2024; "93005" becomes "093005" and, with ":" and no
    // century, 09:30:05.
    const std::string d = PreencheZerosEsquerda(seisDigitos, 6);
    return d.substr(0, 2) + separador + d.substr(2, 2) + separador + seculo + d.substr(4, 2);
}

}  // namespace

// ---------------------------------------------------------------- one command

std::int32_t MavroKOV_AlteraSimboloMoeda(const std::string& simbolo) { return EscreveTexto("SimboloMoeda", simbolo); }
std::int32_t MavroKOV_ProgramaMoedaSingular(const std::string& nome) { return EscreveTexto("NomeMoedaSingular", nome); }
std::int32_t MavroKOV_ProgramaMoedaPlural(const std::string& nome) { return EscreveTexto("NomeMoedaPlural", nome); }
// The register holds 1 for truncation, 0 for rounding.
std::int32_t MavroKOV_ProgramaTruncamento() { return EscreveInteiro("Arredondamento", 1); }
std::int32_t MavroKOV_ProgramaArredondamento() { return EscreveInteiro("Arredondamento", 0); }
std::int32_t MavroKOV_EspacoEntreLinhas(std::int32_t linhas) { return EscreveInteiro("EspacamentoLinhas", linhas); }
std::int32_t MavroKOV_AtivaDesativaVendaUmaLinhaMFD(std::int32_t modo) {
    return EscreveInteiro("ImprimeItem1Linha", modo);
}

std::int32_t MavroKOV_NomeiaDepartamento(std::int32_t indice, const std::string& nome) {
    return DefineSlot("Departamento", std::to_string(indice), nome);
}

std::int32_t MavroKOV_NomeiaTotalizadorNaoSujeitoIcms(std::int32_t indice, const std::string& nome) {
    return DefineSlot("NaoFiscal", std::to_string(indice), nome);
}

std::int32_t MavroKOV_NomeiaRelatorioGerencialMFD(const std::string& indice, const std::string& nome) {
    // This slot arrives as text, unlike the numeric ones above, so it is checked before going out
    // unquoted.
    if (!ValorSemAspasAceito(indice)) return RecusaParametro();
    return DefineSlot("Gerencial", indice, nome);
}

std::int32_t MavroKOV_AcionaGuilhotinaMFD(std::int32_t tipo) {
    // A type above 9 is sent as 0, so 10 gives TipoCorte=0; 9 and anything below, negatives
    // included, go unchanged.
    return ExecutaComandoKOV("CortaPapel", "TipoCorte=" + std::to_string(tipo > 9 ? 0 : tipo));
}

std::int32_t MavroKOV_AcionaGaveta() { return ExecutaComandoKOV("AbreGaveta", ""); }

std::int32_t MavroKOV_AbreRelatorioGerencialMFD(const std::string& indice) {
    // Opens exactly the report the caller names, with no search through other codes as
    // MavroKOV_AbreRelatorioGerencial does.
    if (!ValorSemAspasAceito(indice)) return RecusaParametro();
    return ExecutaComandoKOV("AbreGerencial", "CodGerencial=" + indice);
}

// ---------------------------------------------------------------- several steps

std::string ParametrosAliquota(const std::string& slot, const std::string& aliquota, std::int32_t tipo) {
    // The ICMS piece is added only when `tipo` is not 0; with 0 the parameter is left out rather
    // than sent as true.
    return "CodAliquotaProgramavel=" + slot + " PercentualAliquota=" + FormataValor2Casas(aliquota) +
           (tipo != 0 ? " AliquotaICMS = false" : "");
}

std::int32_t MavroKOV_ProgramaAliquota(const std::string& aliquota, std::int32_t tipo) {
    std::string slot;
    // The printer supplies the slot for the new rate, and its answer becomes
    // CodAliquotaProgramavel. If the read fails, nothing is defined.
    std::int32_t r = LeRegistrador(slot, 113);  // AliquotaDisponivel
    if (r != 1) return r;
    return ExecutaComandoKOV("DefineAliquota", ParametrosAliquota(slot, aliquota, tipo));
}

// Switches over: on when the printer says off, off otherwise (an answer
// without digits included).
std::int32_t MavroKOV_ProgramaHorarioVerao() {
    std::int32_t r = ExecutaComandoKOV("LeIndicador", "NomeIndicador=\"HorarioVerao\"");
    if (r != 1) return r;
    // Comparing from position 0 is valid even on an empty answer, which then differs from "0" and
    // counts as on. An answer of "0" sends EntradaHV=1.
    const bool desligado = Estado().Resposta.compare(0, 1, "0") == 0;
    return ExecutaComandoKOV("AcertaHorarioVerao", desligado ? "EntradaHV=1" : "EntradaHV=0");
}

// An existing method is redefined under the name the printer keeps; a new
// one is defined under the caller's. The definition goes out however the
// search ended.
std::int32_t MavroKOV_ProgramaFormaPagamentoMFD(const std::string& nome, const std::string& vinculado) {
    EstadoUltimoComando& e = Estado();
    // Both sides are put in upper case for the comparison, so "dinheiro" finds a stored "Dinheiro"
    // and the definition goes out as "Dinheiro".
    const std::string procurado = Maiusculas(nome);
    std::string encontrado;
    bool achou = false;
    std::int32_t r = 1;
    // Codes 0 to 14 are read in turn. The search ends at the first match or at the first failure
    // other than an empty slot.
    for (int n = 0; n <= 14 && r == 1 && !achou; ++n) {
        r = ExecutaComandoKOV("LeMeioPagamento", "CodMeioPagamentoProgram=" + std::to_string(n));
        if (r == 1) {
            achou = Maiusculas(e.Resposta) == procurado;
            if (achou) encontrado = e.Resposta;
        } else if (e.CodigoErro == 8014) {  // an empty slot
            // An empty slot is an expected answer, so its error is cleared and the result set back
            // to 1; otherwise the loop would stop at the first gap and miss methods stored after
            // it.
            LimpaUltimoErro();
            r = 1;
            e.Resposta.clear();
        }
    }
    // Only the exact text "1" allows linked vouchers; anything else, an empty string included,
    // sends false.
    return ExecutaComandoKOV("DefineMeioPagamento", ParametroAspas("NomeMeioPagamento", achou ? encontrado : nome) +
                                                        " PermiteVinculado=" + (vinculado == "1" ? "true" : "false"));
}

std::int32_t MavroKOV_UsaRelatorioGerencialMFD(const std::string& texto) { return MavroKOV_RelatorioGerencial(texto); }

std::int32_t MavroKOV_ImprimeDepartamentos() {
    std::int32_t r = MavroKOV_AbreRelatorioGerencial();
    if (r != 1) return r;
    r = ExecutaComandoKOV("ImprimeDadosDepartamento", "");
    if (r != 1) return r;
    return MavroKOV_FechaRelatorioGerencial();
}

std::string TextoConfiguracoes(const ConfiguracaoImpressa& c) {
    // The order here is the printed order. The last two lines test single bits of `flags`: 12
    // prints SIM on both, 4 only for summer time, and 0 prints NAO on both.
    const struct {
        const char* rotulo;
        std::string valor;
    } linhas[] = {
        {"NumeroSerie:", c.numeroSerie},
        {"Versao Software Basico:", c.versao},
        {"Data ECF:", Separa(c.data, "/", "20")},
        {"Hora ECF:", Separa(c.hora, ":", "")},
        {"Loja:", PreencheZerosEsquerda(c.loja, 3)},
        {"ECF:", PreencheZerosEsquerda(c.caixa, 3)},
        {"Simbolo Moeda:", c.simbolo},
        {"Metodo Arredondamento:", c.truncamento == "1" ? "Truncamento" : "Arredondamento"},
        {"Horario de Verao?", (c.flags & 4) ? "SIM" : "NAO"},
        {"Houve Reducao Z?", (c.flags & 8) ? "SIM" : "NAO"},
    };
    std::string t;
    // With no line breaks between them, the lines stay aligned only because each is filled to the
    // full width; one of another length would shift those after it.
    for (const auto& l : linhas) t += AlinhaEsquerdaDireita(l.rotulo, l.valor, kLarguraLinha);
    return t;
}

// A failed read leaves the report open and prints nothing. A refused print
// or close is the result: the report was not printed as asked.
std::int32_t MavroKOV_ImprimeConfiguracoesImpressora() {
    std::int32_t r = MavroKOV_AbreRelatorioGerencial();
    if (r != 1) return r;
    ConfiguracaoImpressa c;
    // The reads run one after another into `c`, and the first that fails ends the member with its
    // own result, so the text is never built from a partly filled structure.
    if ((r = MavroKOV_NumeroSerie(c.numeroSerie)) != 1) return r;
    if ((r = MavroKOV_VersaoFirmware(c.versao)) != 1) return r;
    if ((r = MavroKOV_DataHoraImpressora(c.data, c.hora)) != 1) return r;
    if ((r = MavroKOV_NumeroLoja(c.loja)) != 1) return r;
    if ((r = MavroKOV_NumeroCaixa(c.caixa)) != 1) return r;
    if ((r = MavroKOV_SimboloMoeda(c.simbolo)) != 1) return r;
    if ((r = MavroKOV_VerificaTruncamento(c.truncamento)) != 1) return r;
    if ((r = MavroKOV_FlagsFiscais(&c.flags)) != 1) return r;
    // From here on the closing is sent even if the print was refused. The first-failure record
    // keeps the print's error from being replaced by the outcome of the closing.
    IniciaPrimeiroErro();
    RegistraPrimeiroErro(MavroKOV_UsaRelatorioGerencialMFD(TextoConfiguracoes(c)));
    r = MavroKOV_FechaRelatorioGerencial();
    RegistraPrimeiroErro(r);
    return ResultadoPrimeiroErro(r);
}


}  // namespace mavro
