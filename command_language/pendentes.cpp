#include "command_language/pendentes.h"

#include "command_language/documento.h"
#include "command_language/registradores.h"
#include "command_language/transceptor.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro {

std::string ParametroAspas(const std::string& nome, const std::string& valor) {
    return nome + "=\"" + TextoKOV(valor) + "\"";
}

std::int32_t MavroKOV_NumeroCupom(std::string& saida) { return LeRegistrador(saida, 6); }
std::int32_t MavroKOV_VersaoFirmware(std::string& saida) { return LeRegistrador(saida, 1); }
std::int32_t MavroKOV_NumeroLoja(std::string& saida) { return LeRegistrador(saida, 15); }
std::int32_t MavroKOV_NumeroCaixa(std::string& saida) { return LeRegistrador(saida, 14); }
std::int32_t MavroKOV_SimboloMoeda(std::string& saida) { return LeRegistrador(saida, 115); }

std::int32_t MavroKOV_DataHoraImpressora(std::string& data, std::string& hora) {
    data.clear();
    hora.clear();
    std::int32_t r = ExecutaComandoKOV("LeData", "NomeData=\"Data\"");
    if (r != 1) return r;
    const std::string& d = Estado().Resposta;
    data = d.substr(0, 4) + (d.size() > 6 ? d.substr(6, 2) : std::string());
    r = ExecutaComandoKOV("LeHora", "NomeHora=\"Hora\"");
    if (r == 1) hora = Estado().Resposta;
    return r;
}

std::int32_t MavroKOV_VerificaTruncamento(std::string& valor) {
    std::int32_t r = LeRegistrador(valor, 114);
    if (r == 1) valor = valor == "1" ? "1" : "0";
    return r;
}

std::int32_t MavroKOV_FlagsFiscais(std::int32_t* flags) {
    *flags = 0;
    EstadoUltimoComando& e = Estado();
    ExecutaComandoKOV("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\"");
    const bool cupom = e.Resposta == "3";
    std::int32_t r = ExecutaComandoKOV("LeIndicador", "NomeIndicador=\"DiaFechado\"");
    if (r != 1) return r;
    const bool diaFechado = e.Resposta != "00";
    r = ExecutaComandoKOV("LeTexto", "NomeTexto=\"NomeEstadoFiscal\"");
    if (r != 1) return r;
    e.Resposta = SemBrancos(e.Resposta);
    const bool totalizando = e.Resposta == "ESTADO_TOTALIZANDO" || e.Resposta == "ESTADO_PAGAMENTO";
    bool cancelavel = true;
    if (!cupom) {
        r = ExecutaComandoKOV("LeInteiro", "NomeInteiro=\"TipoUltimoDocEmitido\"");
        if (r != 1) return r;
        cancelavel = e.Resposta == "3";
    }
    r = ExecutaComandoKOV("LeIndicador", "NomeIndicador=\"HorarioVerao\"");
    if (r != 1) return r;
    const bool verao = e.Resposta == "11";
    *flags = (cupom ? 1 : 0) + (totalizando ? 2 : 0) + (verao ? 4 : 0) + (diaFechado ? 8 : 0) + (cancelavel ? 32 : 0);
    return 1;
}

std::int32_t MavroKOV_LeituraX() {
    std::int32_t r = ExecutaComandoKOV("EmiteLeituraX", ParametroOperador());
    if (r == 1) FinalizaDocumento();
    return r;
}

std::int32_t MavroKOV_AbreRelatorioGerencial() {
    Estado().CodigoErro = 8018;
    std::int32_t r = 0;
    for (int n = 0; n < 20 && Estado().CodigoErro == 8018; ++n)
        r = ExecutaComandoKOV("AbreGerencial", "CodGerencial=" + std::to_string(n));
    return r;
}

std::int32_t MavroKOV_RelatorioGerencial(const std::string& texto) {
    std::int32_t r = ExecutaComandoKOV("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\"");
    if (r != 1) return r;
    if (Estado().Resposta != "15") {
        r = MavroKOV_AbreRelatorioGerencial();
        if (r != 1) return r;
    }
    return ExecutaComandoKOV("ImprimeTexto", ParametroAspas("TextoLivre", texto));
}

std::int32_t MavroKOV_FechaRelatorioGerencial() {
    GravaFlagGerencial(0);
    return FechaDocumento(false, "");
}

}  // namespace mavro
