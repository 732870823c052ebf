// The command-language transceiver: the only way to the printers of family
// 0, over port slot 1 or through the exchange files in the Path folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mavro {

// State of this layer that outlives one exchange.
struct EstadoKOV {
    // Filter of the tax-rate list readers: set by them, read by the
    // decoding of "LeAliquota" answers.
    int ModoListaAliquotas = 0;
    // The number of the last packet sent, and whether "MAVRO.INI" failed to
    // take it: until a write goes through again, the numbers follow this one
    // rather than the file's stale value.
    int UltimoNumPkt = 0;
    bool NumPktSoNaMemoria = false;
};
EstadoKOV& KOV();

std::int32_t ExecutaComandoKOV(const std::string& comando, const std::string& parametros);
int AtualizaNumPkt();
bool AguardaCTS();

// Pure rules of the protocol.
std::string MontaPacoteKOV(int numero, const std::string& comando, const std::string& parametros);
int ProximoNumPkt(const std::string& guardado);
void SeparaCamposResposta(const std::string& resposta, std::string& status, std::string& dados);
std::string ExtraiCampoPorSeparador(const std::string& texto, int n, char separador);
std::string CopiaAteAspas(const std::string& texto);
std::string CopiaAteEspaco(const std::string& texto);
int TempoLimiteComando(const std::string& comando, const std::string& parametros);
bool EhLeitura(const std::string& comando);
std::int32_t CodigoErroDispositivo(const std::string& status);
std::string MensagemErroDispositivo(const std::string& resposta);

// The decoded values of a reading's data.
struct Leitura {
    std::string Resposta;
    std::optional<std::string> SegundoCampoResposta;
    std::optional<std::string> PermiteVinculado;
};
Leitura DecodificaLeitura(const std::string& dados, int modoListaAliquotas);

// Packet number of an answer that is framed by its own length field, or
// nothing when the text is not such an answer.
std::optional<int> NumeroRespostaEnquadrada(const std::string& resposta);
// Answers that carry another packet's number (late answers to an earlier
// command) are dropped from the front of the text read so far.
void DescartaRespostasAlheias(std::string& lido, int numero);

// A host value that travels between double quotes: its own quotes become
// the language's escape, so it cannot end the value early.
std::string TextoKOV(const std::string& valor);

}  // namespace mavro
