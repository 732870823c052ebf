// Cheques, authentication and barcodes of the command-language printers.
#include "command_language/cheque.h"

#include <cstdio>

#include "command_language/consultas.h"
#include "command_language/transceptor.h"
#include "command_language/valor_sem_aspas.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/modelos.h"
#include "platform/platform.h"

namespace mavro {

namespace {

bool TemCheque() { return ModeloKOVCarregado().cheque; }
bool TemAutenticacao() { return ModeloKOVCarregado().autenticacao; }

// The operations this family names but never runs: not built on a model
// that has the ability, absent on the others.
std::int32_t SemOperacao(bool temHabilidade, const char* nome) {
    return temHabilidade ? ReportaNaoImplementado(nome) : ReportaComandoInexistente(nome);
}

// Gives at least two digits: 5 becomes "05" and 255 becomes "FF". A value outside 0 to 255 would
// give more than two, so the caller checks the range first.
std::string Hex2(std::int32_t v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>(v));
    return b;
}

}  // namespace

// ---------------------------------------------------------------- pure rules

const char* const kChavesPosicaoCheque[15] = {
    "HPosAno",       "HPosCidade",    "HPosDia",        "HPosExtensoLinha1", "HPosExtensoLinha2",
    "HPosFavorecido", "HPosMes",      "HPosMsgLinha1",  "HPosValor",         "VPosCidade",
    "VPosExtensoLinha1", "VPosExtensoLinha2", "VPosFavorecido", "VPosMsgLinha1", "VPosValor",
};

// Builds the fields in a fixed order: city, date, payee, amount, then the optional message lines.
// The date goes between # signs and the amount without quotes, each through its own formatter,
// while the free texts go through ParametroAspas.
std::string ParametrosCheque(const std::string& valor, const std::string& favorecido, const std::string& cidade,
                             const std::string& data, const std::string& mensagem) {
    // The cuts to 27 and 45 characters come before SemBrancos and before the quotes are added, so
    // they count characters of the caller's own text, blanks included.
    std::string p = ParametroAspas("Cidade", SemBrancos(cidade.substr(0, 27))) + " Data=#" + FormataData(data) +
                    "# " + ParametroAspas("Favorecido", SemBrancos(favorecido.substr(0, 45))) +
                    " Valor=" + FormataValor2Casas(valor);
    // SemBrancos only decides whether the line is sent; the text itself goes with its blanks. A
    // message of 100 characters gives 80 here and 20 in the second line, and whatever lies past
    // character 160 is dropped.
    if (!SemBrancos(mensagem).empty()) p += " " + ParametroAspas("MensagemDocLinha1 ", mensagem.substr(0, 80));
    // The second line is whatever the first could not hold, so a message
    // with leading blanks does not lose its end.
    const std::string segunda = Trecho(mensagem, 81, 160);
    if (!SemBrancos(segunda).empty()) p += " " + ParametroAspas("MensagemDocLinha2 ", segunda);
    return p;
}

// Values are paired with kChavesPosicaoCheque by index, so an empty one is skipped without moving
// the others. Each field starts with a blank, which lets the caller append the result straight to
// ParametrosCheque. After a false return, parametros may hold the fields accepted so far and must
// not be sent.
bool ParametrosPosicao(const std::vector<std::string>& valores, std::string& parametros) {
    parametros.clear();
    for (std::size_t i = 0; i < valores.size() && i < 15; ++i) {
        std::string v = valores[i];
        if (v.empty()) continue;
        if (i == 0) {
            // The year's position counts from 40 on the printer.
            int ano = 0;
            // A year that is not a number counts as 0. The result is rebuilt from an integer, so
            // it cannot carry a separator and needs no ValorSemAspasAceito check: "45" is sent as
            // 5 and "30" stays 30.
            if (!TextoParaInteiro(v, ano)) ano = 0;
            v = std::to_string(ano > 40 ? ano - 40 : ano);
        } else if (!ValorSemAspasAceito(v)) {
            // A layout value travels without quotes: one that holds a
            // separator would add fields to the cheque, its amount included.
            return false;
        }
        parametros += " " + std::string(kChavesPosicaoCheque[i]) + "=" + v;
    }
    return true;
}

// Limits the count to 0 through 9, with 9 also standing for a text that is not a number: "4" gives
// 4, "12" gives 9, "-3" gives 0 and "abc" gives 9. The default is set again after a failed
// conversion, so it does not depend on what TextoParaInteiro left in n.
int AvancosAutenticacao(const std::string& linhas) {
    int n = 9;
    if (!TextoParaInteiro(linhas, n)) n = 9;
    return n > 9 ? 9 : n < 0 ? 0 : n;
}

bool ParametrosConfiguraCodigoBarras(std::int32_t altura, std::int32_t largura, std::int32_t posicao,
                                     std::int32_t fonte, std::string& texto) {
    // All four values are checked before texto is touched, so a refusal leaves the caller's string
    // as it was.
    for (std::int32_t v : {altura, largura, posicao, fonte})
        if (v < 0 || v > 255) return false;
    // The doubled backslashes put the escape's characters in the command, not the control byte
    // itself. Width goes before height, the reverse of the parameter order: altura 80, largura 2,
    // posicao 2 and fonte 0 give \x1Dw\x02\x1Dh\x50\x1DH\x02\x1Df\x00 as text.
    texto = "\\x1Dw\\x" + Hex2(largura) + "\\x1Dh\\x" + Hex2(altura) + "\\x1DH\\x" + Hex2(posicao) + "\\x1Df\\x" +
            Hex2(fonte);
    return true;
}

// ---------------------------------------------------------------- cheques

std::int32_t MavroKOV_ImprimeCheque(const std::string& banco, const std::string& valor,
                                    const std::string& favorecido, const std::string& cidade,
                                    const std::string& data, const std::string& mensagem) {
    if (!TemCheque()) return ReportaComandoInexistente("Mavro_ImprimeCheque ");
    const std::string cheques = plat::PastaPrograma() + "CHEQUES.INI";
    if (!plat::ArquivoExiste(cheques)) {
        EstadoUltimoComando& e = Estado();
        e.MensagemErro = "CHEQUES.INI n\xE3o encontrado";
        e.CodigoErro = -8;
        return -8;
    }
    const ArquivoIni mavro(LocalizaArquivoIni());
    // A payee or city from the file is never a default that stands for one
    // that could not be read.
    if ((SemBrancos(cidade).empty() || SemBrancos(favorecido).empty()) && !mavro.Lido())
        return ReportaErroLeituraIni();
    const std::string c = SemBrancos(cidade).empty() ? mavro.Le(ChaveChamada::Cidade) : cidade;
    const std::string f = SemBrancos(favorecido).empty() ? mavro.Le(ChaveChamada::Favorecido) : favorecido;

    const ArquivoIni layout(cheques);
    const std::string observacao = layout.Le(banco, "Observacao", "");
    GravaLog(observacao.empty() ? "Nao encontrado dados Banco:[" + banco + "]"
                                : "Coletando dados Banco:" + banco + " =>" + observacao);
    std::vector<std::string> valores;
    for (const char* chave : kChavesPosicaoCheque) valores.push_back(layout.Le(banco, chave, ""));
    std::string posicoes;
    if (!ParametrosPosicao(valores, posicoes)) return RecusaParametro();
    return ExecutaComandoKOV("ImprimeCheque", ParametrosCheque(valor, f, c, data, mensagem) + posicoes);
}

std::int32_t MavroKOV_ImprimeChequeMFD(const std::string& banco, const std::string& valor,
                                       const std::string& favorecido, const std::string& cidade,
                                       const std::string& data, const std::string& mensagem,
                                       const std::string& setimo, const std::string&) {
    if (!TemCheque()) return ReportaComandoInexistente("Mavro_ImprimeChequeMFD");
    // Comparing one character through compare also works on an empty setimo, which simply does not
    // match. The refusal returns -2 whatever RecusaParametro returns, and the eighth parameter is
    // ignored.
    if (setimo.compare(0, 1, "1") == 0) {
        RecusaParametro();
        return -2;
    }
    return MavroKOV_ImprimeCheque(banco, valor, favorecido, cidade, data, mensagem);
}

// On any failure the host gets an empty line, never an earlier export's text.
std::int32_t MavroKOV_LeituraCheque() {
    // A reference into the shared state: the line reaches the host through Retorno, since the
    // function has no output parameter.
    std::string& cmc7 = Estado().Retorno;
    cmc7.clear();
    if (!TemCheque()) return ReportaComandoInexistente("Mavro_LeituraCheque");
    std::int32_t r = ExecutaComandoKOV("LeTexto", "NomeTexto=\"CMC7Documento\"");
    if (r == 1) cmc7 = Estado().Resposta;
    return r;
}

std::int32_t MavroKOV_VerificaStatusCheque(std::int32_t* estado) {
    if (!TemCheque()) return ReportaComandoInexistente("VerificaStatusCheque");
    // The output is 3 only when the read succeeds and the answer is exactly "11"; any other
    // answer, and a failed read too, gives 1. The caller must therefore look at the result before
    // trusting the 1. On a model without cheques the output is not written.
    std::int32_t r = ExecutaComandoKOV("LeIndicador", "NomeIndicador=\"SensorCheque\"");
    *estado = r == 1 && Estado().Resposta == "11" ? 3 : 1;
    return r;
}

// Both keys are written even when one fails; the host learns of a failure.
std::int32_t MavroKOV_IncluiCidadeFavorecido(const std::string& cidade, const std::string& favorecido) {
    const bool favorecidoGravado = GravaChaveIni(ChaveChamada::Favorecido, favorecido);
    const bool cidadeGravada = GravaChaveIni(ChaveChamada::Cidade, cidade);
    if (favorecidoGravado && cidadeGravada) return 1;
    EstadoUltimoComando& e = Estado();
    e.MensagemErro = "Erro na gravacao de MAVRO.INI";
    GravaLog("---[" + e.MensagemErro + "]---");
    e.CodigoErro = -8;
    return 0;
}

std::int32_t MavroKOV_CancelaImpressaoCheque() { return SemOperacao(TemCheque(), "Mavro_CancelaImpressaoCheque"); }
std::int32_t MavroKOV_ImprimeCopiaCheque() { return SemOperacao(TemCheque(), "Mavro_ImprimeCopiaCheque"); }
std::int32_t MavroKOV_ProgramaCaracterAutenticacao(const std::string&) {
    return SemOperacao(TemAutenticacao(), "Mavro_ProgramaCaracterAutenticacao");
}

// ---------------------------------------------------------------- authentication

std::int32_t MavroKOV_Autenticacao() {
    if (!TemAutenticacao()) return ReportaComandoInexistente("MavroKOV_Autenticacao");
    return ExecutaComandoKOV("ImprimeAutenticacao", "");
}

std::int32_t MavroKOV_AutenticacaoMFD(const std::string& linhas, const std::string& texto) {
    std::string t;
    for (int i = AvancosAutenticacao(linhas); i > 0; --i) t += "\\n";
    if (!TemAutenticacao()) return ReportaComandoInexistente("MavroKOV_AutenticacaoMFD");
    return ExecutaComandoKOV("ImprimeAutenticacao", ParametroAspas("TextoAutenticacao", t + texto));
}

// ---------------------------------------------------------------- barcodes

std::int32_t ImprimeCodigoBarras(CodigoBarras tipo, const std::string& dados) {
    static const char* const nomes[] = {
        "Mavro_CodigoBarrasUPCAMFD", "Mavro_CodigoBarrasUPCEMFD",   "Mavro_CodigoBarrasEAN13MFD",
        "Mavro_CodigoBarrasEAN8MFD", "Mavro_CodigoBarrasCODE39MFD", "Mavro_CodigoBarrasITFMFD",
        "Mavro_CodigoBarrasCODABARMFD",
    };
    const int m = static_cast<int>(tipo);
    if (m < 0 || m > 6) return RecusaParametro();
    if (!ModeloKOVCarregado().ImprimeCodigoBarras(tipo)) return ReportaComandoInexistente(nomes[m]);
    // GS k m, the data and NUL, as the printer's escapes.
    return ExecutaComandoKOV("ImprimeTexto", "TextoLivre=\"\\x1Dk\\x" + PreencheZerosEsquerda(std::to_string(m), 2) +
                                                 TextoKOV(dados) + "\\x00\"");
}

std::int32_t MavroKOV_CodigoBarrasUPCAMFD(const std::string& dados) {
    return ImprimeCodigoBarras(CodigoBarras::UPCA, dados);
}
std::int32_t MavroKOV_CodigoBarrasUPCEMFD(const std::string& dados) {
    return ImprimeCodigoBarras(CodigoBarras::UPCE, dados);
}
std::int32_t MavroKOV_CodigoBarrasEAN13MFD(const std::string& dados) {
    return ImprimeCodigoBarras(CodigoBarras::EAN13, dados);
}
std::int32_t MavroKOV_CodigoBarrasEAN8MFD(const std::string& dados) {
    return ImprimeCodigoBarras(CodigoBarras::EAN8, dados);
}
std::int32_t MavroKOV_CodigoBarrasCODE39MFD(const std::string& dados) {
    return ImprimeCodigoBarras(CodigoBarras::CODE39, dados);
}
std::int32_t MavroKOV_CodigoBarrasITFMFD(const std::string& dados) {
    return ImprimeCodigoBarras(CodigoBarras::ITF, dados);
}
std::int32_t MavroKOV_CodigoBarrasCODABARMFD(const std::string& dados) {
    return ImprimeCodigoBarras(CodigoBarras::CODABAR, dados);
}

// A value that does not fit a byte would reach the printer as a wrong byte
// followed by stray text: refused before anything is sent.
std::int32_t MavroKOV_ConfiguraCodigoBarrasMFD(std::int32_t altura, std::int32_t largura, std::int32_t posicao,
                                               std::int32_t fonte, std::int32_t quinto) {
    // Logged before the check, so a refused call leaves its values in the log as well. The fifth
    // value is used nowhere else.
    GravaLog("Debugando (" + std::to_string(altura) + ") (" + std::to_string(largura) + ") (" +
             std::to_string(posicao) + ") (" + std::to_string(fonte) + ") (" + std::to_string(quinto) + ")");
    std::string texto;
    if (!ParametrosConfiguraCodigoBarras(altura, largura, posicao, fonte, texto)) return RecusaParametro();
    return ExecutaComandoKOV("ImprimeTexto", "TextoLivre=\"" + texto + "\"");
}

}  // namespace mavro
