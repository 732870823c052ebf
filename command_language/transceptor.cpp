#include "command_language/transceptor.h"

#include "command_language/documento.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/porta.h"
#include "platform/platform.h"
#include "frame/perene.h"

namespace mavro {

namespace {

const char kFalha[] = "Falha de comunica\xE7\xE3o";
const char kFalhaCts[] = "Falha de comunica\xE7\xE3o(CTS)";

// Text of `d` from the 1-based position `p` on; "" past its end.
std::string DesdePosicao(const std::string& d, std::size_t p) {
    if (p < 1 || p > d.size()) return std::string();
    return d.substr(p - 1);
}

// 1-based position of a key in the upper-cased data; 0 when missing, so the
// offsets then count from the start, as the printer's shapes expect.
std::size_t Posicao(const std::string& u, const char* chave) {
    std::size_t p = u.find(chave);
    return p == std::string::npos ? 0 : p + 1;
}

std::string SemUltimo(const std::string& s) { return s.empty() ? s : s.substr(0, s.size() - 1); }

bool ComecaCom(const std::string& u, const char* prefixo) { return u.rfind(prefixo, 0) == 0; }

// The end of one exchange, whatever happened: the port goes back unless held.
class FimDaTroca {
public:
    FimDaTroca() { Estado().Ocupado = true; }
    ~FimDaTroca() {
        if (!Estado().PortaMantida) FechaPorta(1);
        Estado().Ocupado = false;
    }
};

std::int32_t FalhaComunicacao(const char* mensagem) {
    EstadoUltimoComando& e = Estado();
    e.MensagemErro = mensagem;
    e.CodigoErro = -1;
    GravaLog(mensagem);
    return 0;
}

std::string ArquivoTroca(const char* nome) { return Configuracao().Path + "\\" + nome; }

// File mode: "STATUS.TXT" counts only once its first line ends with "}", so a
// file still being written is not taken.
LeitorRespostaKOV::Estado AguardaRespostaArquivo(int numero, std::int64_t limiteMs, std::string& resposta) {
    const std::string status = ArquivoTroca("STATUS.TXT");
    const std::int64_t inicio = plat::MonotonicoMs();
    while (plat::MonotonicoMs() - inicio < limiteMs) {
        // Only the first line, and no more of it than an answer may have: a
        // huge or endless file must not run the library out of memory.
        std::string linha;
        if (plat::ArquivoExiste(status) && plat::LePrimeiraLinhaArquivo(status, kLimiteRespostaKOV + 1, linha)) {
            LeitorRespostaKOV leitor(numero);
            const LeitorRespostaKOV::Estado e = leitor.Acrescenta(linha);
            if (e != LeitorRespostaKOV::Estado::Incompleta) {
                resposta = leitor.Resposta();
                return e;
            }
        }
        plat::Dorme(PausaDoSilencio(plat::MonotonicoMs() - inicio));
    }
    return LeitorRespostaKOV::Estado::Incompleta;
}

}  // namespace

EstadoKOV& KOV() {
    static Perene<EstadoKOV> instancia;
    return instancia.valor;
}

void ReiniciaKOV() { KOV() = EstadoKOV(); }

std::string MontaPacoteKOV(int numero, const std::string& comando, const std::string& parametros) {
    std::string corpo = std::to_string(numero) + ";" + comando + ";" + parametros + ";";
    return "{" + corpo + std::to_string(corpo.size()) + "}";
}

int ProximoNumPkt(const std::string& guardado) {
    int v = 1;
    if (!TextoParaInteiro(guardado, v)) v = 1;
    // Packet numbers run from 1 to 255: a negative stored value starts them again.
    if (v < 0) v = 0;
    return v >= 255 ? 1 : v + 1;
}

int AtualizaNumPkt() {
    const std::string arquivo = LocalizaArquivoIni();
    // Read and written back in one open, under the lock our processes share,
    // before the packet goes out. A number that cannot be stored is never
    // used: another process, or this one after a restart, would take it again
    // and the printer would take the new command for a repeat of the old one.
    // A holder lets go within milliseconds, so a failure is tried again.
    constexpr int kTentativas = 3;
    const LinhaChaveChamada& k = LinhaChave(ChaveChamada::NumPkt);
    plat::ResultadoAtualizacaoIni r = plat::ResultadoAtualizacaoIni::NaoGravado;
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        if (tentativa > 0) plat::Dorme(20);
        int n = 0;
        r = plat::IniAtualiza(arquivo, k.secao, k.chave, k.padrao, [&](const std::string* lido) {
            n = ProximoNumPkt(lido ? *lido : std::string(k.padrao));
            return std::to_string(n);
        });
        if (r == plat::ResultadoAtualizacaoIni::Gravado) return n;
    }
    if (r == plat::ResultadoAtualizacaoIni::Ilegivel) return ReportaErroLeituraIni();
    return ReportaErroGravacaoIni();
}

bool AguardaCTS() { return !Configuracao().ChecaCTS || AguardaCTSPorta(1, 2000); }

void SeparaCamposResposta(const std::string& resposta, std::string& status, std::string& dados) {
    status.clear();
    dados.clear();
    if (resposta.size() < 2) return;
    const std::string busca = resposta.substr(0, resposta.size() - 1);
    std::size_t p1 = busca.find(';');
    if (p1 == std::string::npos) return;
    std::size_t p2 = busca.find(';', p1 + 1);
    if (p2 == std::string::npos) return;
    status = busca.substr(p1 + 1, p2 - p1 - 1);
    std::size_t ultimo = busca.rfind(';');
    if (ultimo > p2) dados = busca.substr(p2 + 1, ultimo - p2 - 1);
}

std::string ExtraiCampoPorSeparador(const std::string& texto, int n, char separador) {
    if (n < 1) return std::string();
    std::size_t posicoes[20];
    int total = 0;
    for (std::size_t i = 0; i < texto.size() && total < 20; ++i)
        if (texto[i] == separador) posicoes[total++] = i;
    if (n - 1 > total) return std::string();
    std::size_t inicio = n == 1 ? 0 : posicoes[n - 2] + 1;
    std::size_t fim = n - 1 < total ? posicoes[n - 1] : texto.size();
    return texto.substr(inicio, fim - inicio);
}

std::string CopiaAteAspas(const std::string& texto) {
    std::size_t p = texto.find('"');
    return p == std::string::npos ? std::string() : texto.substr(0, p);
}

std::string CopiaAteEspaco(const std::string& texto) {
    std::size_t p = texto.find(' ');
    return p == std::string::npos ? std::string() : texto.substr(0, p);
}

int TempoLimiteComando(const std::string& comando, const std::string& parametros) {
    if (comando == "EmiteReducaoZ" || comando == "EmiteLeituraMF") return Configuracao().TimeOutRedZ;
    if (comando == "LeTexto" && parametros == "NomeTexto=\"CMC7Documento\"") return 40;
    if (comando == "EmiteLeituraFitaDetalhe") return 60;
    if (comando == "LeImpressao") return 40;
    return Configuracao().TimeOutComandos;
}

bool EhLeitura(const std::string& comando) { return Maiusculas(comando.substr(0, 2)) == "LE"; }

std::int32_t CodigoErroDispositivo(const std::string& status) {
    int v = 0;
    return TextoParaInteiro(status, v) ? v : 9999;
}

std::string MensagemErroDispositivo(const std::string& resposta) {
    std::string e = ExtraiCampoPorSeparador(resposta, 3, ';');
    return ExtraiCampoPorSeparador(e, 2, '"') + " - " + ExtraiCampoPorSeparador(e, 4, '"');
}

Leitura DecodificaLeitura(const std::string& d, int modoListaAliquotas) {
    const std::string u = Maiusculas(d);
    auto valor = [&](const char* chave, std::size_t deslocamento) {
        return DesdePosicao(d, Posicao(u, chave) + deslocamento);
    };
    Leitura l;
    if (ComecaCom(u, "TEXTOIMPRESSAO")) {
        l.Resposta = SemUltimo(DesdePosicao(d, 17));
    } else if (ComecaCom(u, "CODGERENCIAL")) {
        l.Resposta = CopiaAteAspas(valor("NOMEGERENCIAL", 15));
    } else if (ComecaCom(u, "CODDEPARTAMENTO")) {
        l.Resposta = CopiaAteAspas(valor("NOMEDEPARTAMENTO", 18));
    } else if (ComecaCom(u, "VALORMOEDA")) {
        std::string digitos = ExtraiDigitos(d);
        l.Resposta = digitos.size() > 2 ? digitos.substr(0, digitos.size() - 2) : std::string();
    } else if (ComecaCom(u, "VALORNUMERICOINDICADOR")) {
        l.Resposta = ExtraiDigitos(d);
    } else if (ComecaCom(u, "VALORTEXTO")) {
        l.Resposta = SemUltimo(DesdePosicao(d, 13));
    } else if (ComecaCom(u, "CODMEIOPAGAMENTO")) {
        l.Resposta = CopiaAteAspas(valor("NOMEMEIOPAGAMENTO", 19));
        l.SegundoCampoResposta = CopiaAteEspaco(valor("CODMEIOPAGAMENTOPROGRAM", 24));
        l.PermiteVinculado = ExtraiCaractere(d, static_cast<int>(Posicao(u, "PERMITEVINCULADO") + 17));
    } else if (ComecaCom(u, "CODNAOFISCAL")) {
        l.Resposta = CopiaAteAspas(valor("NOMENAOFISCAL", 15));
        l.SegundoCampoResposta = CopiaAteEspaco(valor("CODNAOFISCAL", 13));
    } else if (ComecaCom(u, "ALIQUOTAICMS")) {
        std::string resto = valor("PERCENTUALALIQUOTA", 19);
        l.Resposta = resto.substr(0, resto.find('"'));
        if (modoListaAliquotas > 0) {
            bool y = ExtraiCaractere(d, static_cast<int>(Posicao(u, "ALIQUOTAICMS") + 13)) == "Y";
            if (y == (modoListaAliquotas < 3)) l.Resposta.clear();
        }
    } else {
        l.Resposta = ExtraiDigitos(d);
    }
    return l;
}

LeitorRespostaKOV::Estado LeitorRespostaKOV::Acrescenta(const std::string& pedaco) {
    std::size_t i = 0;
    for (; i < pedaco.size() && !comecou_; ++i) {
        const char c = pedaco[i];
        if (c == '{') {
            inicio_ = "{";
        } else if (inicio_.empty()) {
            // Not part of our answer: dropped.
        } else if (c >= '0' && c <= '9' && inicio_.size() <= 10) {
            inicio_ += c;
        } else if (c == ';' && inicio_.size() > 1 && RemoveZerosEsquerda(inicio_.substr(1)) == numero_) {
            comecou_ = true;
            resposta_ = inicio_ + ";";
        } else {
            inicio_.clear();
        }
    }
    if (comecou_ && !longa_) {
        // Nothing beyond the bound is kept, however much the printer sends.
        const std::size_t cabe = limite_ > resposta_.size() ? limite_ - resposta_.size() : 0;
        longa_ = pedaco.size() - i > cabe;
        resposta_.append(pedaco, i, longa_ ? cabe : std::string::npos);
    }
    if (longa_) return Estado::Longa;
    return comecou_ && resposta_.back() == '}' ? Estado::Completa : Estado::Incompleta;
}

LeitorRespostaKOV::Estado AguardaRespostaKOV(LeitorRespostaKOV& leitor, std::int64_t limiteMs,
                                             const std::function<std::string()>& le) {
    LeitorRespostaKOV::Estado e = LeitorRespostaKOV::Estado::Incompleta;
    // Each piece goes into the reader once and is gone from the wait's text.
    AguardaPedacos(limiteMs, le, [&](std::string& pedacos) {
        e = leitor.Acrescenta(pedacos);
        pedacos.clear();
        return e != LeitorRespostaKOV::Estado::Incompleta;
    });
    return e;
}

std::string TextoKOV(const std::string& valor) {
    std::string r;
    for (char c : valor) {
        switch (c) {
        case '"': r += "\\x22"; break;
        // A brace-framed peer would take these for the end of the packet and
        // the start of another.
        case '{': r += "\\x7B"; break;
        case '}': r += "\\x7D"; break;
        default: r += c; break;
        }
    }
    return r;
}

std::string LinhaUnicaKOV(const std::string& texto) {
    std::string r;
    for (char c : texto) {
        if (c == '\r')
            r += "\\x0D";
        else if (c == '\n')
            r += "\\x0A";
        else
            r += c;
    }
    return r;
}

std::int32_t ExecutaComandoKOV(const std::string& comando, const std::string& parametros) {
    EstadoUltimoComando& e = Estado();
    // A nested exchange sends nothing and writes nothing, not even the
    // bookkeeping of the automatic steps; it says why it did nothing.
    if (e.Ocupado) return ReportaOcupado();
    if (std::optional<std::int32_t> r = ExecutaPassosAutomaticos(comando)) return *r;

    FimDaTroca fim;
    e.ACK = 6;
    e.ST1 = 0;
    e.ST2 = 0;
    const int numero = AtualizaNumPkt();
    if (numero == 0) return 0;
    const bool arquivos = Configuracao().ConfigRede == 1;

    if (!arquivos) {
        if (!e.PortaMantida && !AbrePorta(1)) return RegistraErroAberturaPorta();
        ConfiguraPortaSerial(1);
    }

    // "COMANDO.TXT" is one line: a CR or LF of the host's would split it.
    const std::string pacote = arquivos ? MontaPacoteKOV(numero, LinhaUnicaKOV(comando), LinhaUnicaKOV(parametros))
                                        : MontaPacoteKOV(numero, comando, parametros);
    const std::int64_t limiteMs = static_cast<std::int64_t>(TempoLimiteComando(comando, parametros)) * 1000;

    if (arquivos) {
        if (!plat::PastaExiste(Configuracao().Path)) {
            e.MensagemErro = "Erro no Diretorio especificado em Path";
            e.CodigoErro = -8;
            return -8;
        }
        ApagaArquivoSeExiste(ArquivoTroca("STATUS.TXT"));
        GravaLogVersao();
        const std::string nome = ArquivoTroca("COMANDO.TXT");
        GravaLog("ConfigRede=1 " + nome);
        ApagaArquivoSeExiste(nome);
        AnexaLinhaArquivo(nome, pacote);
    } else {
        if (!AguardaCTS()) return FalhaComunicacao(kFalhaCts);
        // Whatever is still queued answers an earlier packet.
        DescartaEntradaPorta(1);
        if (pacote.size() <= 255) {
            EnviaTextoPorta(1, pacote);
        } else {
            EnviaTextoPorta(1, pacote.substr(0, 255));
            EnviaTextoPorta(1, pacote.substr(255));
        }
    }
    GravaLog(pacote);
    const bool leitura = EhLeitura(comando);

    std::string resposta;
    LeitorRespostaKOV::Estado espera = LeitorRespostaKOV::Estado::Incompleta;
    if (arquivos) {
        espera = AguardaRespostaArquivo(numero, limiteMs, resposta);
    } else {
        LeitorRespostaKOV leitor(numero);
        espera = AguardaRespostaKOV(leitor, limiteMs, [] { return LePorta(1); });
        resposta = leitor.Resposta();
    }
    // A printer that sends more than any answer holds is not to be trusted.
    if (espera == LeitorRespostaKOV::Estado::Longa) {
        ReportaRespostaLonga();
        GravaLog(e.MensagemErro);
        return 0;
    }
    if (espera != LeitorRespostaKOV::Estado::Completa) return FalhaComunicacao(kFalha);

    std::string status, dados;
    SeparaCamposResposta(resposta, status, dados);
    e.DadosResposta = dados;
    e.ACK = 6;
    GravaLog(resposta);
    if (status != "0") {
        e.ST2 = 1;
        e.CodigoErro = CodigoErroDispositivo(status);
        e.MensagemErro = MensagemErroDispositivo(resposta);
        return 0;
    }
    e.ST1 = 0;
    e.CodigoErro = 0;
    e.MensagemErro.clear();
    if (leitura) {
        Leitura l = DecodificaLeitura(dados, KOV().ModoListaAliquotas);
        e.Resposta = l.Resposta;
        if (l.SegundoCampoResposta) e.SegundoCampoResposta = *l.SegundoCampoResposta;
        if (l.PermiteVinculado) e.PermiteVinculado = *l.PermiteVinculado;
    }
    return 1;
}

}  // namespace mavro
