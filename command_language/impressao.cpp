#include "command_language/impressao.h"

#include <algorithm>
#include <array>

#include "command_language/texto_rico.h"
#include "command_language/transceptor.h"
#include "command_language/valor_sem_aspas.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/porta.h"
#include "platform/platform.h"

namespace mavro {

namespace {

constexpr unsigned char kESC = 27;
constexpr std::size_t kLarguraNormal = 48;
constexpr std::size_t kLarguraCondensada = 57;
constexpr int kPontosNormal = 8;
constexpr int kPontosTitulo = 15;
// What the log shows of an unknown escape sequence.
constexpr std::size_t kTrechoErroESC = 20;
// The download goes to the file in parts of about this size: a long image
// costs neither the memory of the whole nor a disk flush per piece.
constexpr std::size_t kParteGravacao = 1 << 20;

const std::array<unsigned char, 256> kMapaCP850 = [] {
    std::array<unsigned char, 256> m{};
    for (int i = 0; i < 256; ++i) m[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    const unsigned char pares[][2] = {{0x80, 0xC7}, {0x90, 0xC9}, {0xA0, 0x61}, {0xB5, 0xC1}, {0xC6, 0xE3},
                                      {0xC7, 0xC3}, {0xD6, 0x49}, {0xE0, 0xD3}, {0xE5, 0xD5}};
    for (const auto& p : pares) m[p[0]] = p[1];
    return m;
}();

bool SaoTracos(const std::string& linha) {
    return linha.size() == kLarguraNormal && std::all_of(linha.begin(), linha.end(), [](char c) { return c == '-'; });
}

// The walk over the image: the text since the last style change (linha),
// the characters of the printed line so far (contagem), the line's width,
// and whether the last write to the text ended a line.
class Conversao {
public:
    Conversao(bool comRTF, const RegistroConversao& registra)
        : comRTF_(comRTF), registra_(registra), rtf_(saida_.rtf, "Courier New", CorRTF{0, 0, 255}) {}

    ImpressaoConvertida Converte(const std::string& imagem) {
        saida_.texto.reserve(imagem.size() + imagem.size() / 16 + 2);
        if (comRTF_) saida_.rtf.reserve(imagem.size() + imagem.size() / 4 + 256);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(imagem.data());
        const std::size_t n = imagem.size();
        std::size_t i = 0;
        while (i < n) {
            const unsigned char c = kMapaCP850[b[i]];
            const std::size_t resta = n - i;
            if (c == kESC) {
                i += Escape(imagem, i);
                continue;
            }
            if (c == '\\') {
                // The byte after it is text as it came; a backslash that ends
                // the image adds nothing.
                if (resta < 2) break;
                Acrescenta(static_cast<char>(b[i + 1]));
                i += 2;
            } else {
                if (c != '\n') Acrescenta(static_cast<char>(c));
                ++i;
            }
            if (contagem_ >= largura_ || c == '\n' || (linha_.size() == kLarguraNormal && SaoTracos(linha_)))
                FimDeLinha();
        }
        if (!linha_.empty()) {
            if (SaoTracos(linha_)) pontos_ = kPontosNormal;
            saida_.texto += linha_;
            saida_.texto += "\r\n";
            Trecho(linha_);
            Paragrafo();
        } else if (!terminada_) {
            saida_.texto += "\r\n";
            Paragrafo();
        }
        if (comRTF_) rtf_.Termina();
        return std::move(saida_);
    }

private:
    void Acrescenta(char c) {
        linha_ += c;
        ++contagem_;
    }

    void Trecho(const std::string& t) {
        if (comRTF_) rtf_.Trecho(t, negrito_, pontos_);
    }
    void Paragrafo() {
        if (comRTF_) rtf_.Paragrafo();
    }

    void FimDeLinha() {
        saida_.texto += linha_;
        saida_.texto += "\r\n";
        terminada_ = true;
        if (SaoTracos(linha_)) pontos_ = kPontosNormal;
        Trecho(linha_);
        Paragrafo();
        linha_.clear();
        contagem_ = 0;
        largura_ = kLarguraNormal;
    }

    // Before a style change: the text so far goes out with the style it had;
    // the printed line goes on unless it is already full.
    void Descarrega() {
        if (!linha_.empty()) {
            Trecho(linha_);
            saida_.texto += linha_;
            terminada_ = false;
        }
        if (contagem_ >= largura_) {
            saida_.texto += "\r\n";
            Paragrafo();
            contagem_ = 0;
            terminada_ = true;
        }
        linha_.clear();
    }

    // The escape sequence at `i`; the bytes it takes, never past the end.
    std::size_t Escape(const std::string& imagem, std::size_t i) {
        const std::size_t resta = imagem.size() - i;
        if (resta < 2) return resta;
        const unsigned char seguinte = static_cast<unsigned char>(imagem[i + 1]);
        const bool temParametro = resta >= 3;
        const unsigned char parametro = temParametro ? static_cast<unsigned char>(imagem[i + 2]) : 0;
        switch (seguinte) {
        case ' ':
            return std::min<std::size_t>(4, resta);
        case '!':
            Descarrega();
            largura_ = temParametro && parametro == 0x01 ? kLarguraCondensada : kLarguraNormal;
            negrito_ = temParametro && parametro == 0x28;
            pontos_ = negrito_ ? kPontosTitulo : kPontosNormal;
            return std::min<std::size_t>(3, resta);
        case 'E':
            Descarrega();
            negrito_ = temParametro && parametro == '1';
            return std::min<std::size_t>(3, resta);
        default:
            if (registra_) registra_("Erro ESC:" + imagem.substr(i, kTrechoErroESC));
            return 2;
        }
    }

    bool comRTF_;
    const RegistroConversao& registra_;
    ImpressaoConvertida saida_;
    EscritorRTF rtf_;
    std::string linha_;
    std::size_t contagem_ = 0;
    std::size_t largura_ = kLarguraNormal;
    bool terminada_ = false;
    bool negrito_ = false;
    int pontos_ = kPontosNormal;
};

const char kErroGravacao[] = "Erro na gravacao de ";

std::int32_t FalhaArquivo(const std::string& nome) {
    EstadoUltimoComando& e = Estado();
    e.MensagemErro = kErroGravacao + CaminhoParaMensagem(nome);
    GravaLog("---[" + e.MensagemErro + "]---");
    e.CodigoErro = -8;
    return 0;
}

std::int32_t FalhaOrigem() {
    EstadoUltimoComando& e = Estado();
    e.MensagemErro = "Erro no Arquivo Origem";
    e.CodigoErro = -8;
    return -8;
}

bool ArquivoDeTrabalho(const std::string& caminho) {
    return plat::MesmoArquivo(caminho, kArquivoImpressao) || plat::MesmoArquivo(caminho, kArquivoImpressaoTexto);
}

// A capture the printer failed leaves no file behind, except a working
// file, whose image is the only copy. One that failed over the library's own
// files (a working file, the destination, the packet number) leaves the
// host's earlier file as it was.
bool FalhaDosArquivos() {
    const EstadoUltimoComando& e = Estado();
    return e.CodigoErro == -23 || e.CodigoErro == -24 ||
           (e.CodigoErro == -8 && e.MensagemErro.rfind(kErroGravacao, 0) == 0);
}

void ApagaDestino(const std::string& caminho) {
    if (!ArquivoDeTrabalho(caminho) && !FalhaDosArquivos()) ApagaArquivoSeExiste(caminho);
}

// Port slot 1 stays open between the exchanges of one download; closed
// again and released on every way out.
class PortaDuranteDownload {
public:
    PortaDuranteDownload() { Estado().PortaMantida = true; }
    ~PortaDuranteDownload() {
        FechaPorta(1);
        Estado().PortaMantida = false;
    }
};

enum class ResultadoConversao { Feita, OrigemIlegivel, GravacaoFalhou };

ResultadoConversao ConverteArquivo(const std::string& origem, bool rtf, const std::string& destino, std::string& falhou) {
    std::string imagem;
    if (!plat::LeArquivo(origem, imagem)) return ResultadoConversao::OrigemIlegivel;
    ImpressaoConvertida c = ConverteImagemImpressao(imagem, rtf, [](const std::string& l) { GravaLog(l); });
    imagem.clear();
    imagem.shrink_to_fit();
    if (!plat::GravaArquivo(kArquivoImpressaoTexto, c.texto)) {
        falhou = kArquivoImpressaoTexto;
        return ResultadoConversao::GravacaoFalhou;
    }
    // The text goes to the destination as written, so a destination that
    // names a working file is overwritten with what was asked and never lost;
    // it is written beside the destination and renamed over it, so the
    // host's earlier file gives way only to the whole new one.
    if (!plat::SubstituiArquivo(destino, rtf ? c.rtf : c.texto)) {
        falhou = destino;
        return ResultadoConversao::GravacaoFalhou;
    }
    return ResultadoConversao::Feita;
}

}  // namespace

unsigned char ConverteCaracterCP850(unsigned char c) { return kMapaCP850[c]; }

ImpressaoConvertida ConverteImagemImpressao(const std::string& imagem, bool comRTF, const RegistroConversao& registra) {
    return Conversao(comRTF, registra).Converte(imagem);
}

bool ConverteArquivoImpressao(const std::string& origem, bool rtf, const std::string& destino) {
    std::string falhou;
    return ConverteArquivo(origem, rtf, destino, falhou) == ResultadoConversao::Feita;
}

std::int32_t BaixaImpressao() {
    EstadoUltimoComando& e = Estado();
    PortaDuranteDownload porta;
    // The port opens whatever ConfigRede says.
    if (!AbrePorta(1)) {
        e.MensagemErro = "Erro Abertura Porta Serial";
        e.CodigoErro = -5;
        return -5;
    }
    std::int64_t bytes = 0;
    bool gravou = plat::GravaArquivo(kArquivoImpressao, "");
    std::int32_t r = 1;
    std::string parte;
    int vazios = 0;
    while (gravou && r == 1 && vazios < 2) {
        // A nested call sends nothing: the answer of an earlier read is no piece.
        const bool semTroca = e.Ocupado;
        r = ExecutaComandoKOV("LeImpressao", "");
        plat::ProcessaMensagens();
        if (r != 1) break;
        if (semTroca || e.Resposta.size() < 2) {
            ++vazios;
            continue;
        }
        parte += e.Resposta;
        bytes += static_cast<std::int64_t>(e.Resposta.size());
        vazios = 0;
        if (parte.size() >= kParteGravacao) {
            gravou = plat::AnexaArquivo(kArquivoImpressao, parte);
            parte.clear();
        }
    }
    // What came stays in the file, also when the download failed.
    if (gravou && !parte.empty()) gravou = plat::AnexaArquivo(kArquivoImpressao, parte);
    if (!gravou && r == 1) r = FalhaArquivo(kArquivoImpressao);
    GravaLog((r == 1 ? "cntBytes1(OK):" : "cntBytes1(FALHA):") + std::to_string(bytes));
    return r;
}

std::int32_t BaixaImpressaoParaArquivo(const std::string& destino) {
    std::int32_t r = BaixaImpressao();
    if (r == 1) {
        std::string falhou;
        const ResultadoConversao c = ConverteArquivo(kArquivoImpressao, false, destino, falhou);
        if (c == ResultadoConversao::Feita) return 1;
        r = FalhaArquivo(c == ResultadoConversao::OrigemIlegivel ? std::string(kArquivoImpressao) : falhou);
    }
    ApagaDestino(destino);
    return r;
}

std::string ParametrosDownloadMFD(const std::string& tipo, const std::string& inicio, const std::string& fim,
                                  const std::string& usuario) {
    std::string p;
    const char t = tipo.empty() ? '\0' : tipo[0];
    if (t == '0')
        p = "COOInicial=1 COOFinal=999999";
    else if (t == '1')
        p = "DataInicial=#" + FormataData(inicio) + "# DataFinal=#" + FormataData(fim) + "#";
    else if (t == '2')
        p = "COOInicial=" + inicio + " COOFinal=" + fim;
    p += " Destino=\"S\"";
    if (!usuario.empty()) p += " Proprietario=" + usuario;
    return p;
}

std::int32_t MavroKOV_DownloadMFD(const std::string& arquivo, const std::string& tipo, const std::string& inicio,
                                  const std::string& fim, const std::string& usuario) {
    // The COO range and the owner travel without quotes.
    if ((!tipo.empty() && tipo[0] == '2' && !ValoresSemAspasAceitos(inicio, fim)) || !ValorSemAspasAceito(usuario))
        return RecusaParametro();
    const std::string parametros = ParametrosDownloadMFD(tipo, inicio, fim, usuario);
    EstadoUltimoComando& e = Estado();
    e.CodigoErro = -1;
    std::int32_t r = 0;
    // A printer that stopped answering gets the whole request again.
    for (int passo = 0; passo < 3 && r == 0 && e.CodigoErro == -1; ++passo) {
        r = ExecutaComandoKOV("EmiteLeituraFitaDetalhe", parametros);
        if (r != 1) {
            ApagaDestino(arquivo);
            return r;
        }
        r = BaixaImpressao();
    }
    if (r == 1 && !CopiaArquivo(kArquivoImpressao, arquivo)) r = FalhaArquivo(arquivo);
    // No older or partial tape stays under the name of a failed one.
    if (r != 1) ApagaDestino(arquivo);
    return r;
}

std::int32_t MavroKOV_FormatoDadosMFD(const std::string& origem, const std::string& destino,
                                      const std::string& formato, const std::string&, const std::string&,
                                      const std::string&, const std::string&) {
    if (!plat::ArquivoExiste(origem)) return FalhaOrigem();
    std::string falhou;
    switch (ConverteArquivo(origem, formato == "1", destino, falhou)) {
    case ResultadoConversao::Feita: return 1;
    case ResultadoConversao::OrigemIlegivel: return FalhaOrigem();
    case ResultadoConversao::GravacaoFalhou: break;
    }
    // The destination was never touched.
    return FalhaArquivo(falhou);
}

}  // namespace mavro
