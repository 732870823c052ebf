// Status of the last operation, the reporters, result delivery to the host's
// buffers and "RETORNO.TXT", and the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mavro {

// The process-wide record every subsystem reads and writes.
struct EstadoUltimoComando {
    std::int32_t CodigoErro = 0;
    std::string MensagemErro;
    std::int32_t ACK = 0;
    std::int32_t ST1 = 0;
    std::int32_t ST2 = 0;
    bool Ocupado = false;
    std::string Resposta;
    std::string DadosResposta;
    std::string SegundoCampoResposta;
    std::string PermiteVinculado;
    std::string Retorno;
    std::string Retorno2;
    std::string RespostaAuxiliar;
    std::string RespostaAuxiliar2;
    std::string MensagemErroSalva;
    std::int32_t CodigoErroSalvo = 0;
    // A failure is kept, whatever its code: a device status of "00" fails
    // with code 0 too.
    bool ErroSalvo = false;
    std::string Operador;
    bool PortaMantida = false;
};

EstadoUltimoComando& Estado();
// Back to the state of a freshly loaded library.
void ReiniciaEstado();

std::int32_t ReportaNaoImplementado(const std::string& nome);
std::int32_t ReportaComandoInexistente(const std::string& nome);
std::int32_t LimpaUltimoErro();
// An exception ended the export: result 0 with a status of its own, never the
// status an earlier call left. Throws nothing, out of memory included.
std::int32_t ReportaErroInterno() noexcept;
// A call from inside another call of the same thread (the host's messages
// run in the long waits) that finds an exchange in progress: result 0 and a
// status saying so; nothing is sent.
std::int32_t ReportaOcupado();
// "MAVRO.INI" is there but could not be read, so the settings the operation
// needs are unknown: result 0, -23 and "Erro na leitura de MAVRO.INI";
// nothing is sent and nothing is written.
std::int32_t ReportaErroLeituraIni();
// The packet number could not be stored in "MAVRO.INI": result 0, -24 and
// "Erro na gravacao de MAVRO.INI"; the packet is not sent, so no number ever
// goes out twice.
std::int32_t ReportaErroGravacaoIni();
// Bytes one answer of a printer may have, in every family: far above the
// longest one a printer sends. Past them the exchange ends with
// ReportaRespostaLonga.
constexpr std::size_t kLimiteResposta = 64 * 1024;
// Result 0, -21 and "Resposta longa demais".
std::int32_t ReportaRespostaLonga();
// A host value that the command cannot carry: result 0, -2 and
// "Parametro invalido", with nothing sent.
std::int32_t RecusaParametro();

// A text longer than its output's maximum: -25 and a message of its own. The
// host receives an empty text in its place, never a cut one.
std::int32_t ReportaSaidaLonga();

// What an output does with a text longer than its maximum: a datum would be
// wrong when cut, so it is dropped and the call fails; a message is cut.
enum class Excesso { Falha, Corta };

// A host buffer. The library is never told its size: the export's row states
// the output's maximum (bytes with the NUL), and no copy goes past it. A NULL
// buffer receives nothing; the unbounded form serves the library's own
// buffers only.
class SaidaTexto {
public:
    explicit SaidaTexto(char* destino) : destino_(destino) {}
    // `excedeu`, when given, is set when a text did not fit (Falha only).
    SaidaTexto(char* destino, std::size_t tamanho, Excesso excesso, bool* excedeu)
        : destino_(destino), tamanho_(tamanho), excesso_(excesso), excedeu_(excedeu) {}
    // Makes `texto` what this output can take: cut, or emptied and the
    // excess recorded. True when it was left whole.
    bool Ajusta(std::string& texto) const;
    void Copia(const std::string& texto) const;
    // Length of the NUL-terminated text already in the buffer, scanning at
    // most `limite` bytes.
    std::size_t ComprimentoAtual(std::size_t limite) const;
    bool Nulo() const { return destino_ == nullptr; }
    // The host's pointer, for handing the buffer on to another export.
    char* Destino() const { return destino_; }
    std::size_t Tamanho() const { return tamanho_; }

private:
    char* destino_;
    std::size_t tamanho_ = static_cast<std::size_t>(-1);
    Excesso excesso_ = Excesso::Falha;
    bool* excedeu_ = nullptr;
};

void CopiaRetorno(const SaidaTexto& buffer);
void CopiaRetornoZeros(int largura, const SaidaTexto& buffer);
void CopiaRetornoEspacos(int largura, const SaidaTexto& buffer);
void CopiaRetorno2(const SaidaTexto& buffer);
void CopiaRetorno2Zeros(int largura, const SaidaTexto& buffer);
void CopiaRetorno2Espacos(int largura, const SaidaTexto& buffer);

void GravaLog(const std::string& mensagem);
void GravaLogVersao();
std::string EmbaralhaLinhaHomol(const std::string& linha);
std::string ConverteTextoHex(const std::string& dados);

// A path as a message shows it: a POSIX one (the host program's folder on
// Linux, a Path starting with "/") with "/" throughout, as the system names
// it; a Windows path as the host wrote it.
std::string CaminhoParaMensagem(const std::string& caminho);

// Seconds since midnight (the day fraction times 86400) in the general
// floating format of up to 15 significant digits, with the given separator.
std::string SegundosDoDia(int hora, int minuto, int segundo, int milissegundo, char separador);

}  // namespace mavro
