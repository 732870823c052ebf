// Exports of the frame that run logic of their own and speak to no family:
// the status, the operator, the port test and the settings they keep.
#include "frame/proprias.h"

#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "frame/porta.h"
#include "frame/transforma.h"
#include "platform/platform.h"

namespace mavro::proprio {

// A NULL `codigo` from the host arrives as the scratch integer of Converte, so the store needs no
// test. The message passes through RespostaAuxiliar, whose earlier content is lost.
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

// Delivers only the first line of the file. A missing file returns 0 and leaves the buffer
// untouched, while an unreadable or empty one returns 1 with an empty text. Without a line break
// the whole content is the line.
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

}  // namespace mavro::proprio
