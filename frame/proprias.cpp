// Exports of the frame that run logic of their own.
#include "frame/proprias.h"

#include "fiscal_files/rfd_reducao.h"
#include "fiscal_files/sintegra.h"
#include "frame/configuracao.h"
#include "frame/despacho.h"
#include "frame/formatos.h"
#include "frame/linhas_exportacao.h"
#include "frame/membros.h"
#include "frame/porta.h"
#include "frame/transforma.h"
#include "mavro.h"
#include "platform/platform.h"

namespace mavro::proprio {

std::int32_t Mavro_RetornoImpressora(std::int32_t* codigo, const SaidaTexto& mensagem) {
    EstadoUltimoComando& e = Estado();
    *codigo = e.CodigoErro;
    e.RespostaAuxiliar = e.MensagemErro;
    mensagem.Copia(e.RespostaAuxiliar);
    return 1;
}

std::int32_t Mavro_ProgramaOperador(const std::string& nome) {
    Estado().Operador = nome;
    return 1;
}

std::int32_t Mavro_IniciaPorta(const std::string& porta) {
    GravaChaveIni(ChaveChamada::Porta, "COM" + std::to_string(NumeroPorta(porta)));
    return TestaAberturaPorta();
}

std::int32_t Mavro_AbrePortaSerial() { return TestaAberturaPorta(); }

std::int32_t Sintegra_ApagaFiles() {
    rfd::ApagaArquivosSintegra();
    return 1;
}

std::int32_t RFD_ConvertedaMFD(const std::string& crz) { return ::mavro::RFD_ConvertedaMFD(crz); }

std::int32_t Mavro_ProgramaIdAplicativoMFD(const std::string& nome) {
    GravaChaveIni(ChaveChamada::IdAplicativo, nome);
    Configuracao().IdAplicativo = nome;
    return 1;
}

std::int32_t Mavro_VerificaReducaoZAutomatica(std::int32_t* flag) {
    *flag = 0;
    return 1;
}

std::int32_t Mavro_NumeroSerieDescriptografado(const std::string& texto, const SaidaTexto& buffer) {
    Estado().Retorno = TransformaNumeroSerie(texto);
    CopiaRetorno(buffer);
    return 1;
}

std::int32_t Mavro_LinhasEntreCupons(std::int32_t linhas) {
    Configuracao().EspacamentoDocumentos = linhas < 30 ? linhas : 30;
    GravaChaveIni(ChaveChamada::EspacamentoDocumentos, std::to_string(Configuracao().EspacamentoDocumentos));
    EstadoUltimoComando& e = Estado();
    e.ACK = 6;
    e.ST1 = 0;
    e.ST2 = 0;
    return 1;
}

std::int32_t Mavro_LeArquivoRetorno(const SaidaTexto& buffer) {
    const std::string arquivo = Configuracao().Path + "RETORNO.TXT";
    if (!plat::ArquivoExiste(arquivo)) return 0;
    std::string dados;
    plat::LeArquivo(arquivo, dados);  // unreadable reads as empty
    buffer.Copia(dados.substr(0, dados.find_first_of("\r\n")));
    return 1;
}

std::int32_t Mavro_TerminaFechamentoCupomCodigoBarrasMFD(const char*, const char*, const char*,
                                                         std::int32_t, std::int32_t, std::int32_t,
                                                         std::int32_t, std::int32_t, std::int32_t,
                                                         std::int32_t) {
    return ReportaComandoInexistente("Mavro_TerminaFechamentoCupomCodigoBarrasMFD");
}

std::int32_t Mavro_DownloadMF(std::int32_t) { return ReportaNaoImplementado("Mavro_DownloadMF"); }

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

}  // namespace mavro::proprio
