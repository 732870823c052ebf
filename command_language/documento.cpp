#include "command_language/documento.h"

#include <vector>

#include "command_language/transceptor.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/modelos.h"
#include "platform/platform.h"

namespace mavro {

namespace {

bool ComecaComLe(const std::string& comando) { return comando.compare(0, 2, "Le") == 0; }

// The spacing is widened to long long before the product, so a large setting cannot overflow; a
// spacing of 5 gives "Avanco=150".
std::string Avanco() {
    return "Avanco=" + std::to_string(static_cast<long long>(Configuracao().EspacamentoDocumentos) * 30);
}

// At most 18 digits are accepted, which always fit a long long, so stoll cannot throw; anything
// else counts as 0.
long long InteiroOuZero(const std::string& texto) {
    if (texto.empty() || texto.size() > 18 || !VerificaNumerico(texto)) return 0;
    return std::stoll(texto);
}

// Clears the in-progress mark of the monthly reading on every way out.
class LeituraEmCurso {
public:
    LeituraEmCurso() { Configuracao().LMFAutomaticoEmCurso = true; }
    ~LeituraEmCurso() { Configuracao().LMFAutomaticoEmCurso = false; }
};

std::optional<std::int32_t> FechaGerencialAutomatico(const std::string& comando) {
    ConfiguracaoCarga& c = Configuracao();
    if (c.Gerencial == 0 || ComecaComLe(comando)) return std::nullopt;
    c.Gerencial = 0;
    std::int32_t r = ExecutaComandoKOV("EncerraDocumento", ParametroOperador());
    if (c.EspacamentoDocumentos > 0) ExecutaComandoKOV("AvancaPapel", Avanco());
    if (ModeloKOVCarregado().corte && c.HabilitaCorte != "0") {
        plat::Dorme(500);
        ExecutaComandoKOV("CortaPapel", "TipoCorte=0");
    }
    // Without an answer the report may still be open: the file keeps its
    // flag so the next load tries again.
    if (r == 0 && Estado().CodigoErro == -1) return 0;
    GravaFlagGerencial(0);
    return std::nullopt;
}

// Runs at most one reading for the month before the printer's date. Reads and "EmiteReducaoZ" pass
// straight through, and a failed query returns its result in place of the command.
std::optional<std::int32_t> LeituraMensalAutomatica(const std::string& comando) {
    ConfiguracaoCarga& c = Configuracao();
    if (c.LMFAutomaticoFeito || c.LMFAutomaticoEmCurso || ComecaComLe(comando) ||
        comando == "EmiteReducaoZ")
        return std::nullopt;
    LeituraEmCurso emCurso;
    std::int32_t r = ExecutaComandoKOV("LeData", "NomeData=\"Data\"");
    if (r != 1) return r;
    const std::string m = MesAnteriorLMF(Estado().Resposta);
    if (m == c.LMFAUT_UltimaData) {
        c.LMFAutomaticoFeito = true;
        return std::nullopt;
    }
    r = ExecutaComandoKOV("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\"");
    if (r != 1) return r;
    if (Estado().Resposta != "0") return std::nullopt;  // a document is open: try again later
    r = ExecutaComandoKOV("EmiteLeituraMF", "LeituraSimplificada=false DataInicial=#01/" + m +
                                                "# DataFinal=#31/" + m + "#");
    c.LMFAutomaticoFeito = true;
    // With code 8089 the month is not recorded, so the stored date still allows another attempt;
    // after any other outcome it is recorded, even when the failure is returned.
    if (r != 1 && Estado().CodigoErro == 8089) return r;
    GravaDataLMFAutomatica(m);
    if (r != 1) return r;
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> ExecutaPassosAutomaticos(const std::string& comando) {
    if (std::optional<std::int32_t> r = FechaGerencialAutomatico(comando)) return r;
    return LeituraMensalAutomatica(comando);
}

// "15032024" gives "02/2024" and "10012024" gives "12/2023". Unreadable parts fall back to month 1
// and year 2010, so an empty date gives "12/2009".
std::string MesAnteriorLMF(const std::string& data) {
    int mes = 1, ano = 2010;
    if (!TextoParaInteiro(data.size() > 2 ? data.substr(2, 2) : std::string(), mes)) mes = 1;
    // A month the calendar does not have counts as January.
    if (mes < 1 || mes > 12) mes = 1;
    if (!TextoParaInteiro(data.size() > 4 ? data.substr(4, 4) : std::string(), ano)) ano = 2010;
    if (--mes == 0) {
        mes = 12;
        --ano;
    }
    return PreencheZerosEsquerda(std::to_string(mes), 2) + "/" + PreencheZerosEsquerda(std::to_string(ano), 4);
}

// The breaks added here are the two characters backslash and n, not a newline character.
// "Obrigado" with application X and no block becomes Obrigado\nAplicativo:X.
std::string TextoFechamento(const std::string& texto, bool bloco, const std::string& totalImp,
                            const std::string& idAplicativo) {
    const bool emLinhaPropria = texto.compare(0, 2, "\\n") == 0 || (!texto.empty() && texto.back() == '\n');
    std::string t = texto;
    if (bloco) {
        std::string b = AlinhaEsquerdaDireita("VALOR TOTAL DE ICMS", totalImp, 48) + "\\n" +
                        "         VALIDO PARA O CUPOM MANIA\\n";
        if (texto.empty())
            t = b;
        else if (emLinhaPropria)
            t += b;
        else
            t += "\\n" + b;
    }
    if (!idAplicativo.empty()) {
        if (texto.empty() || emLinhaPropria)
            t += "Aplicativo:" + idAplicativo;
        else
            t += "\\nAplicativo:" + idAplicativo;
    }
    return t;
}

// Pads to three digits so one always stands before the separator: 5 gives "0,05" and 12345 gives
// "123,45" with a comma. The value must not be negative, which AtualizaCupomMania ensures.
std::string FormataCentesimos(long long centesimos, char separador) {
    std::string d = std::to_string(centesimos);
    if (d.size() < 3) d.insert(0, 3 - d.size(), '0');
    return d.substr(0, d.size() - 2) + separador + d.substr(d.size() - 2);
}

// The position of a line decides its key, so a blank line is skipped without shifting the later
// ones: with an empty second line, the third is still the address.
std::string ParametrosConsumidor(const std::string& conteudo) {
    static const char* const chaves[] = {"IdConsumidor=", " NomeConsumidor=", " EnderecoConsumidor="};
    const std::vector<std::string> linhas = DivideLinhas(conteudo);
    std::string p;
    for (std::size_t i = 0; i < 3 && i < linhas.size(); ++i)
        if (!SemBrancos(linhas[i]).empty()) p += chaves[i] + std::string("\"") + TextoKOV(linhas[i]) + "\"";
    return p;
}

std::string ParametroOperador() { return "Operador=\"" + TextoKOV(Estado().Operador) + "\""; }

void FinalizaDocumento() {
    const ConfiguracaoCarga& c = Configuracao();
    if (c.EspacamentoDocumentos > 0) ExecutaComandoKOV("AvancaPapel", Avanco());
    if (ModeloKOVCarregado().corte) {
        plat::Dorme(500);
        if (c.HabilitaCorte != "0") ExecutaComandoKOV("CortaPapel", "TipoCorte=0");
    }
}

// The coupon's tax is the day's ICMS total at closing minus the total kept at the start: 10150
// less 10000 gives 150, "1,50". CupomManiaLido stops a second opening read from replacing that
// start value.
std::int32_t AtualizaCupomMania(bool fechamento) {
    ConfiguracaoCarga& c = Configuracao();
    if (!c.HabilitaICMSCupom) return 1;
    if (!fechamento && c.CupomManiaLido) return 1;
    std::int32_t r = ExecutaComandoKOV("LeMoeda", "NomeDadoMonetario=\"TotalDiaImpostoICMS\"");
    if (r != 1) return r;
    if (!fechamento) {
        GravaFlagsCupomMania(0);
        return 1;
    }
    long long d = InteiroOuZero(Estado().Resposta) - InteiroOuZero(c.CupomManiaValorAux);
    c.CupomManiaTotalImp = FormataCentesimos(d < 0 ? 0 : d, plat::SeparadorDecimal());
    GravaFlagsCupomMania(2);
    return 1;
}

void GravaFlagsCupomMania(int modo) {
    ConfiguracaoCarga& c = Configuracao();
    switch (modo) {
    case 0:
        GravaChaveIni(ChaveChamada::CupomManiaLido, "1");
        GravaChaveIni(ChaveChamada::CupomManiaValorAux, Estado().Resposta);
        c.CupomManiaValorAux = Estado().Resposta;
        c.CupomManiaLido = true;
        break;
    case 1:
        GravaChaveIni(ChaveChamada::CupomManiaLido, "0");
        GravaChaveIni(ChaveChamada::CupomManiaValorAux, "0");
        c.CupomManiaLido = false;
        break;
    case 2: GravaChaveIni(ChaveChamada::CupomManiaTotalImp, c.CupomManiaTotalImp); break;
    default: break;
    }
}

void GravaFlagGerencial(int n) {
    Configuracao().Gerencial = n;
    GravaChaveIni(ChaveChamada::Gerencial, std::to_string(n));
}

void GravaDataLMFAutomatica(const std::string& mes) {
    Configuracao().LMFAUT_UltimaData = mes;
    GravaChaveIni(ChaveChamada::LMFAUT_UltimaData, mes);
}

std::int32_t FechaDocumento(bool comTexto, const std::string& texto) {
    const ConfiguracaoCarga& c = Configuracao();
    if (comTexto) {
        // Must come before TextoFechamento, because it refreshes the CupomManiaTotalImp printed in
        // the block.
        if (c.HabilitaICMSCupom) AtualizaCupomMania(true);
        std::string t = TextoFechamento(texto, c.HabilitaICMSCupom && c.ImprimeICMSRJ,
                                        c.CupomManiaTotalImp, c.IdAplicativo);
        ExecutaComandoKOV("ImprimeTexto", "TextoLivre=\"" + TextoKOV(t) + "\"");
        if (c.HabilitaICMSCupom) GravaFlagsCupomMania(1);
        if (plat::ArquivoExiste("ID.TXT")) {
            std::string conteudo;
            plat::LeArquivo("ID.TXT", conteudo);
            ExecutaComandoKOV("IdentificaConsumidor", ParametrosConsumidor(conteudo));
        }
        // Removed whatever the printer answered, so one consumer's data is not carried into the
        // next document.
        ApagaArquivoSeExiste("ID.TXT");
    }
    // Only this result is returned; those of the text, consumer, feed and cut commands do not
    // change it.
    std::int32_t r = ExecutaComandoKOV("EncerraDocumento", ParametroOperador());
    if (r == 1) FinalizaDocumento();
    return r;
}

}  // namespace mavro
