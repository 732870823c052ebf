// Exports that always speak the command language, whatever the family.
#include "command_language/exportacoes_kov.h"

#include <limits>

#include "command_language/documento.h"
#include "command_language/registradores.h"
#include "command_language/transceptor.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/proprias.h"
#include "frame/transforma.h"
#include "platform/platform.h"

namespace mavro {

std::int32_t MavroKOV_ProgramaBaudRate(const std::string& velocidade) {
    return ExecutaComandoKOV("EscreveInteiro", "NomeInteiro=\"BaudRate\" ValorInteiro=" + velocidade);
}

std::int32_t EstadoFiscalEstendido(const std::string& nome) {
    if (nome == "ESTADO_TOTALIZANDO" || nome == "ESTADO_PAGAMENTO") return 8;
    if (nome == "ESTADO_GERENCIAL") return 4;
    if (nome == "ESTADO_VINCULADO") return 2;
    if (nome == "ESTADO_VENDA_NFISCAL") return 1;
    return 0;
}

namespace proprio {

// Raw commands pass through unchanged: sending them is the export's job.
std::int32_t Mavro_ExecutaComando(const std::string& comando, const std::string& parametros) {
    return ExecutaComandoKOV(comando, parametros);
}

std::int32_t Mavro_ExecutaLeitura(const std::string& comando, const std::string& parametros,
                                  const SaidaTexto& buffer) {
    std::int32_t r = ExecutaComandoKOV(comando, parametros);
    Estado().Retorno = Estado().DadosResposta;
    CopiaRetorno(buffer);
    return r;
}

std::int32_t Mavro_AvancaCorta(std::int32_t linhas, std::int32_t tipoCorte) {
    // The feed travels as a signed 32-bit count: a larger one is refused
    // before anything, the cut included, is sent.
    const long long avanco = static_cast<long long>(linhas) * 30;
    if (avanco > std::numeric_limits<std::int32_t>::max()) return RecusaParametro();
    std::int32_t r = 1;
    if (linhas > 0) r = ExecutaComandoKOV("AvancaPapel", "Avanco=" + std::to_string(avanco));
    if (tipoCorte != 9) {
        plat::Dorme(500);
        r = ExecutaComandoKOV("CortaPapel", "TipoCorte=" + std::to_string(tipoCorte));
    }
    return r;
}

std::int32_t Mavro_StatusEstendidoMFD(std::int32_t* estado) {
    *estado = 0;
    std::int32_t r = ExecutaComandoKOV("LeTexto", "NomeTexto=\"NomeEstadoFiscal\"");
    if (r != 1) return r;
    std::string& resposta = Estado().Resposta;
    std::size_t i = resposta.find_first_not_of(' ');
    resposta = i == std::string::npos ? std::string() : resposta.substr(i, resposta.find_last_not_of(' ') - i + 1);
    *estado = EstadoFiscalEstendido(resposta);
    return r;
}

std::int32_t Mavro_LeCodigoNacionalIdentificacaoECF(const SaidaTexto& codigo) {
    std::string versao, modelo;
    std::int32_t r = LeRegistrador(versao, 1);
    if (r != 1) return r;
    r = LeRegistrador(modelo, 102);
    if (r != 1) return r;
    EstadoUltimoComando& e = Estado();
    e.Retorno = CodigoNacionalECF(modelo, versao);
    if (e.Retorno.empty()) {
        e.MensagemErro = "Modelo nao cadastrado";
        GravaLog("---[" + e.MensagemErro + "]---");
        e.CodigoErro = -12;
        r = 0;
    }
    CopiaRetorno(codigo);
    return r;
}

// Other families get 0 with no status; a failed read leaves the buffer,
// Retorno and "RETORNO.TXT" as they were.
std::int32_t Mavro_NumeroSerieCriptografado(const SaidaTexto& buffer) {
    if (Configuracao().ModeloImpressora != 0) return 0;
    std::string serie;
    std::int32_t r = MavroKOV_NumeroSerie(serie);
    if (r != 1) return r;
    Estado().Retorno = TransformaNumeroSerie(serie);
    CopiaRetorno(buffer);
    return 1;
}

}  // namespace proprio
}  // namespace mavro
