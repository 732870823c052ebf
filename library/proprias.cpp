// Exports of their own logic that cross families: they choose the family's
// member of another export, call other exports, or reach the fiscal files.
#include "command_language/documento.h"
#include "fiscal_files/rfd_reducao.h"
#include "fiscal_files/sintegra.h"
#include "frame/configuracao.h"
#include "frame/despacho.h"
#include "frame/formatos.h"
#include "frame/linhas_exportacao.h"
#include "frame/proprias.h"
#include "library/membros.h"
#include "mavro.h"

namespace mavro::proprio {

std::int32_t Sintegra_ApagaFiles() {
    rfd::ApagaArquivosSintegra();
    return 1;
}

std::int32_t RFD_ConvertedaMFD(const std::string& crz) { return ::mavro::RFD_ConvertedaMFD(crz); }

std::int32_t Mavro_ProgramaBaudRate(const std::string& velocidade) {
    static const char* const aceitas[] = {"9600", "19200", "38400", "57600", "115200"};
    bool aceita = false;
    for (const char* v : aceitas) aceita = aceita || velocidade == v;
    if (!aceita) {
        EstadoUltimoComando& e = Estado();
        e.MensagemErro = "Valores aceitos para esta fun\xE7\xE3o[9600,19200,38400,57600,115200]";
        GravaLog("---[" + e.MensagemErro + "]---");
        e.CodigoErro = -7;
        return 0;
    }
    std::string propria;
    std::int32_t r = quadro::Escolhe<quadro::Linha_Mavro_ProgramaBaudRate>(
        Configuracao().ModeloImpressora, propria, velocidade.c_str());
    // The slot's speed in memory changes only when the port keys are read again.
    if (r == 1) GravaChaveIni(ChaveChamada::BAUD, velocidade);
    return r;
}

// Each call is the whole export, with its own dispatch, fallback and outputs;
// the first that fails ends the sequence.
std::int32_t Mavro_LeParametrosPAF(const SaidaTexto& b1, const SaidaTexto& b2, const SaidaTexto& b3,
                                   const SaidaTexto& b4, const SaidaTexto& b5, const SaidaTexto& b6) {
    std::int32_t r = ::Mavro_CNPJ_IE(b1.Destino(), b4.Destino());
    if (r != 1) return r;
    r = ::Mavro_NumeroSerie(b4.Destino());
    if (r != 1) return r;
    r = ::Mavro_DataHoraImpressora(b2.Destino(), b3.Destino());
    if (r != 1) return r;
    r = ::Mavro_NumeroCaixa(b5.Destino());
    if (r != 1) return r;
    return ::Mavro_GrandeTotal(b6.Destino());
}

// A consumer identification left for an earlier coupon is dropped first.
// The host's texts are read only in the member's branch of the dispatch.
std::int32_t Mavro_AbreCupom(const char* cpf) {
    ApagaArquivoSeExiste("ID.TXT");
    std::string propria;
    return quadro::Escolhe<quadro::Linha_Mavro_AbreCupom>(Configuracao().ModeloImpressora, propria, cpf);
}

std::int32_t Mavro_AbreCupomMFD(const char* cpf, const char* nome, const char* endereco) {
    ApagaArquivoSeExiste("ID.TXT");
    std::string propria;
    return quadro::Escolhe<quadro::Linha_Mavro_AbreCupomMFD>(Configuracao().ModeloImpressora, propria, cpf, nome,
                                                             endereco);
}

std::int32_t Mavro_TerminaFechamentoCupom(const char* mensagem) {
    return ::Mavro_FechaCupom("", "", "", "", "", mensagem);
}

std::int32_t Mavro_VerificaEstadoImpressoraStr(const SaidaTexto& b1, const SaidaTexto& b2, const SaidaTexto& b3) {
    std::int32_t a = 0, s1 = 0, s2 = 0;
    std::int32_t r = ::Mavro_VerificaEstadoImpressora(&a, &s1, &s2);
    if (r != 1) return r;
    b1.Copia(std::to_string(a));
    b2.Copia(std::to_string(s1));
    b3.Copia(std::to_string(s2));
    return 1;
}

std::int32_t Mavro_RelatorioGerencial(const char* texto) {
    GravaFlagGerencial(0);
    std::string propria;
    // The text is read only in the member's branch.
    std::int32_t r = quadro::Escolhe<quadro::Linha_Mavro_RelatorioGerencial>(
        Configuracao().ModeloImpressora, propria, texto);
    // The report stays open: the next command that is not a read closes it.
    if (r == 1) GravaFlagGerencial(1);
    return r;
}

}  // namespace mavro::proprio
