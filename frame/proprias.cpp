// Exports of the frame that run logic of their own.
#include "frame/proprias.h"

#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "frame/porta.h"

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
    const ArquivoIni ini(LocalizaArquivoIni());
    ini.Grava("Sistema", "Porta", "COM" + std::to_string(NumeroPorta(porta)));
    return TestaAberturaPorta();
}

std::int32_t Mavro_AbrePortaSerial() { return TestaAberturaPorta(); }

}  // namespace mavro::proprio
