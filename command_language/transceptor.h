// The command-language transceiver: the only way to the printers of family
// 0, over port slot 1 or through the exchange files in the Path folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "frame/estado.h"

namespace mavro {

// State of this layer that outlives one exchange.
struct EstadoKOV {
    // Filter of the tax-rate list readers: set by them, read by the
    // decoding of "LeAliquota" answers.
    int ModoListaAliquotas = 0;
};
EstadoKOV& KOV();
// Back to the state at load.
void ReiniciaKOV();

std::int32_t ExecutaComandoKOV(const std::string& comando, const std::string& parametros);
// The next packet number, stored in "MAVRO.INI" before it is used; 0 when it
// could not be read (status -23) or stored (-24), and then no packet may go.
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

// Bytes an answer may have, a piece of the print image included, as in every
// family. A longer one ends the wait as a failure.
constexpr std::size_t kLimiteRespostaKOV = kLimiteResposta;

// Takes the answer to one packet out of the bytes read, looking at each byte
// once. The answer counts only from a "{" followed by the packet's own number
// and ";": whatever comes before it (the rest of a late answer to an earlier
// packet, another packet's answer, noise) is dropped. It is complete when a
// piece leaves it ending in "}", and too long past `limite` bytes.
class LeitorRespostaKOV {
public:
    enum class Estado { Incompleta, Completa, Longa };

    explicit LeitorRespostaKOV(int numero, std::size_t limite = kLimiteRespostaKOV)
        : numero_(std::to_string(numero)), limite_(limite) {}
    Estado Acrescenta(const std::string& pedaco);
    const std::string& Resposta() const { return resposta_; }

private:
    std::string numero_;
    std::size_t limite_;
    std::string inicio_;  // "{" and the digits after it, while the number is read
    std::string resposta_;
    bool comecou_ = false;
    bool longa_ = false;
};

// Serial mode's wait: pieces from `le` until the answer is complete or too
// long (that state), or `limiteMs` has passed (Incompleta).
LeitorRespostaKOV::Estado AguardaRespostaKOV(LeitorRespostaKOV& leitor, std::int64_t limiteMs,
                                             const std::function<std::string()>& le);

// A host value that travels between double quotes: its own quotes and braces
// become the language's escapes ("\x22", "\x7B", "\x7D"), so it can neither
// end the value early nor add a frame; backslashes stay (hosts send "\n").
std::string TextoKOV(const std::string& valor);
// The exchange file holds a packet as one line: there every CR and LF, which
// only a text may hold, travels as "\x0D" and "\x0A".
std::string LinhaUnicaKOV(const std::string& texto);

}  // namespace mavro
