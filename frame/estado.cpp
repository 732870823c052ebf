#include "frame/estado.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "platform/platform.h"
#include "frame/perene.h"

namespace mavro {

namespace {

// Path is joined as it stands, so it must carry its own closing separator; an empty Path leaves a
// name relative to the current directory.
std::string ArquivoRetorno() { return Configuracao().Path + "RETORNO.TXT"; }

void GravaArquivoRetorno(const std::string& texto) {
    // Not reported: the caller's buffer is filled all the same.
    plat::GravaArquivo(ArquivoRetorno(), texto + "\r\n");
}

const char kHex[] = "0123456789ABCDEF";

// Appends exactly two digits from the low eight bits, so 0x0A gives "0A" and byte positions in the
// output stay fixed.
void AnexaHex(std::string& s, unsigned v) {
    s += kHex[(v >> 4) & 0xF];
    s += kHex[v & 0xF];
}
}  // namespace

EstadoUltimoComando& Estado() {
    // Built on first use (the loader may run the start-up before this file's
    // static objects are constructed) and never destroyed (perene.h).
    static Perene<EstadoUltimoComando> instancia;
    return instancia.valor;
}
// Assigns over the existing record instead of replacing it, so references already taken from
// Estado() stay valid and see the defaults.
void ReiniciaEstado() { Estado() = EstadoUltimoComando(); }

// Retorno is emptied because the frame delivers the outputs even after a failure; otherwise the
// host would receive an earlier command's text.
std::int32_t ReportaNaoImplementado(const std::string& nome) {
    Estado().Retorno.clear();
    Estado().MensagemErro = "Nao Implementado:" + nome;
    GravaLog("---[" + Estado().MensagemErro + "]---");
    Estado().CodigoErro = -3;
    return 0;
}

std::int32_t ReportaComandoInexistente(const std::string& nome) {
    Estado().MensagemErro = "Comando Inexistente para este modelo:" + nome;
    GravaLog("---[" + Estado().MensagemErro + "]---");
    Estado().CodigoErro = -2;
    Estado().ST2 = 1;
    Estado().ST1 = 4;
    Estado().ACK = 6;
    return 0;
}

std::int32_t ReportaErroInterno() noexcept {
    EstadoUltimoComando& e = Estado();
    // The code is set before the text, since building the text may throw and the status must hold
    // even then.
    e.CodigoErro = -22;
    try {
        e.MensagemErro = "Erro interno da biblioteca";
        GravaLog("---[" + e.MensagemErro + "]---");
    } catch (...) {
        // Not even the text fits: the code alone says it.
    }
    return 0;
}

namespace {
// A status of the library's own: the message, its log line, the code; result 0.
std::int32_t ReportaPropria(std::int32_t codigo, const char* mensagem) {
    EstadoUltimoComando& e = Estado();
    e.MensagemErro = mensagem;
    GravaLog("---[" + e.MensagemErro + "]---");
    e.CodigoErro = codigo;
    return 0;
}
}  // namespace

std::int32_t ReportaOcupado() { return ReportaPropria(-20, "Biblioteca ocupada com outra chamada"); }

std::int32_t ReportaErroLeituraIni() { return ReportaPropria(-23, "Erro na leitura de MAVRO.INI"); }

std::int32_t ReportaErroGravacaoIni() { return ReportaPropria(-24, "Erro na gravacao de MAVRO.INI"); }

std::int32_t LimpaUltimoErro() {
    // ACK and ST1 keep their values; the result is 1, unlike the reporters' 0.
    Estado().ST2 = 0;
    Estado().CodigoErro = 0;
    Estado().MensagemErro.clear();
    return 1;
}

std::int32_t ReportaRespostaLonga() {
    EstadoUltimoComando& e = Estado();
    e.CodigoErro = -21;
    e.MensagemErro = "Resposta longa demais";
    return 0;
}

std::int32_t RecusaParametro() {
    EstadoUltimoComando& e = Estado();
    // Shares -2 with ReportaComandoInexistente; the message tells the two apart. This one writes
    // no log line.
    e.CodigoErro = -2;
    e.MensagemErro = "Parametro invalido";
    return 0;
}

std::int32_t ReportaSaidaLonga() { return ReportaPropria(-25, "Valor maior que o tamanho da saida"); }

bool SaidaTexto::Ajusta(std::string& texto) const {
    if (texto.size() < tamanho_) return true;
    if (excesso_ == Excesso::Corta) {
        texto.resize(tamanho_ == 0 ? 0 : tamanho_ - 1);
    } else {
        texto.clear();
        if (excedeu_) *excedeu_ = true;
    }
    return false;
}

void SaidaTexto::Copia(const std::string& texto) const {
    if (!destino_ || tamanho_ == 0) return;
    std::string t;
    const std::string* p = &texto;
    if (texto.size() >= tamanho_) {
        t = texto;
        Ajusta(t);
        p = &t;
    }
    std::memcpy(destino_, p->data(), p->size());
    destino_[p->size()] = '\0';
}

std::size_t SaidaTexto::ComprimentoAtual(std::size_t limite) const {
    if (!destino_) return 0;
    std::size_t n = 0;
    while (n < limite && destino_[n] != '\0') ++n;
    return n;
}

void CopiaRetorno(const SaidaTexto& buffer) {
    // The host's buffer is only scanned while logging is on, and not far.
    if (Configuracao().Homologar)
        GravaLog("LenParm=" + std::to_string(buffer.ComprimentoAtual(1024)));
    buffer.Ajusta(Estado().Retorno);
    buffer.Copia(Estado().Retorno);
    GravaArquivoRetorno(Estado().Retorno);
}

void CopiaRetornoZeros(int largura, const SaidaTexto& buffer) {
    // Keeps digits alone and fits them to the width: "12,5" at width 6 becomes "000125". The
    // padded text replaces Retorno, so later readers and the file see the same value as the host.
    Estado().Retorno = PreencheZerosEsquerda(Estado().Retorno, largura);
    buffer.Copia(Estado().Retorno);
    GravaArquivoRetorno(Estado().Retorno);
}

void CopiaRetornoEspacos(int largura, const SaidaTexto& buffer) {
    Estado().Retorno = PreencheEspacosDireita(Estado().Retorno, largura);
    buffer.Copia(Estado().Retorno);
    GravaArquivoRetorno(Estado().Retorno);
}

void CopiaRetorno2(const SaidaTexto& buffer) {
    buffer.Ajusta(Estado().Retorno2);
    buffer.Copia(Estado().Retorno2);
}

void CopiaRetorno2Zeros(int largura, const SaidaTexto& buffer) {
    Estado().Retorno2 = PreencheZerosEsquerda(Estado().Retorno2, largura);
    buffer.Copia(Estado().Retorno2);
}

void CopiaRetorno2Espacos(int largura, const SaidaTexto& buffer) {
    Estado().Retorno2 = PreencheEspacosDireita(Estado().Retorno2, largura);
    buffer.Copia(Estado().Retorno2);
}

std::string SegundosDoDia(int hora, int minuto, int segundo, int milissegundo, char separador) {
    double fracao = (hora * 3600.0 + minuto * 60.0 + segundo + milissegundo / 1000.0) / 86400.0;
    char buf[64];
    // Fifteen significant digits hide the rounding left by dividing and multiplying back:
    // 01:00:01.500 gives "3601.5", or "3601,5" with a comma as separator.
    std::snprintf(buf, sizeof buf, "%.15g", fracao * 86400.0);
    std::string s(buf);
    for (char& c : s)
        if (c == '.') c = separador;
    return s;
}

void GravaLog(const std::string& mensagem) {
    if (!Configuracao().Homologar) return;
    plat::DataHora t = plat::Agora();
    std::string homol = SegundosDoDia(t.hora, t.minuto, t.segundo, t.milissegundo,
                                      plat::SeparadorDecimal()) +
                        "**" + mensagem;
    // Each line reaches the system at once, so a killed process loses none;
    // flushing every line to the disk would cost more than the exchange.
    plat::AnexaArquivo("HOMOL.DAT", EmbaralhaLinhaHomol(homol) + "\r\n", plat::Descarga::Sistema);
    // The clock is read again, so the two files may show slightly different times for one message.
    t = plat::Agora();
    plat::AnexaArquivo("LOG.DAT",
                       plat::FormataDataCurta(t) + " " + plat::FormataHoraLonga(t) + "=>" + mensagem + "\r\n",
                       plat::Descarga::Sistema);
}

void GravaLogVersao() { GravaLog("---------------[1.0.0.2]------------"); }

std::string EmbaralhaLinhaHomol(const std::string& linha) {
    // Reseeded from the clock at every line; the mask travels with the data.
    std::minstd_rand gerador(static_cast<std::uint_fast32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // The upper bound is 254 so that adding 1 to an even draw still fits in a byte.
    std::uniform_int_distribution<unsigned> sorteio(0, 254);
    std::string r;
    r.reserve(linha.size() * 4);
    for (unsigned char c : linha) {
        unsigned m = sorteio(gerador);
        if (m % 2 == 0) m += 1;
        // Each byte becomes four digits, masked value first and mask second: 'A' (0x41) with a
        // draw of 16 uses mask 0x11 and gives "5011".
        AnexaHex(r, m ^ c);
        AnexaHex(r, m);
    }
    return r;
}

std::string CaminhoParaMensagem(const std::string& caminho) {
    if (caminho.empty() || caminho[0] != '/') return caminho;
    std::string c = caminho;
    for (char& ch : c)
        if (ch == '\\') ch = '/';
    return c;
}

std::string ConverteTextoHex(const std::string& dados) {
    std::string r;
    r.reserve(dados.size() * 3);
    // Every byte is followed by a blank, the last one included: "A" and CR give "41 0D ".
    for (unsigned char c : dados) {
        AnexaHex(r, c);
        r += ' ';
    }
    return r;
}

}  // namespace mavro
