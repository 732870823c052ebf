#include "command_language/leituras.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "command_language/documento.h"
#include "command_language/impressao.h"
#include "command_language/registradores.h"
#include "command_language/transceptor.h"
#include "command_language/valor_sem_aspas.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro {

namespace {

GeradorArquivoReducao geradorArquivoReducao = nullptr;

// The value of this register also serves as the index into DataReducao and HoraReducao.
constexpr int kIndiceCRZ = 9;
// Up to this distance the wanted time is sent unchanged; beyond it the printer's clock moves by
// one step of 300 seconds.
constexpr int kLimiteAjusteSegundos = 290;
constexpr int kPassoAjusteMinutos = 5;
constexpr int kCodigoGerencialIndefinido = 8018;
constexpr int kSlotsGerencial = 20;
const char kGerencialEmEmissao[] = "15";
const char kDestinoHost[] = "Destino=\"S\"";

std::string DoisDigitos(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// s must hold at least `de` characters, or substr throws; both callers pad to six first. Text that
// is no number counts as 0.
int Numero(const std::string& s, std::size_t de, std::size_t n) { return std::atoi(s.substr(de, n).c_str()); }

// Characters a to b (1-based) of s, fewer where s is shorter.
std::string Colunas(const std::string& s, std::size_t a, std::size_t b) {
    // Only the start needs checking, because substr itself stops at the end of s when b lies
    // beyond it.
    if (a < 1 || a > s.size() || b < a) return std::string();
    return s.substr(a - 1, b - a + 1);
}

// Nothing is put between the two, so Path has to end with its own separator.
std::string ArquivoNoPath(const char* nome) { return Configuracao().Path + nome; }

std::string ParametrosPorData(const std::string& dataInicial, const std::string& dataFinal) {
    return " DataInicial=#" + FormataData(dataInicial) + "# DataFinal=#" + FormataData(dataFinal) + "#";
}

std::string ParametrosPorReducao(const std::string& reducaoInicial, const std::string& reducaoFinal) {
    // The numbers travel without quotes, so callers check them with ValoresSemAspasAceitos or pass
    // literals.
    return " ReducaoInicial=" + reducaoInicial + " ReducaoFinal=" + reducaoFinal;
}

// A printed reading: the document's feed and cut after it.
std::int32_t Impressa(const std::string& comando, const std::string& parametros) {
    std::int32_t r = ExecutaComandoKOV(comando, parametros);
    if (r != 1) return r;
    FinalizaDocumento();
    return 1;
}

// A reading sent to the host: its print image into IMPRESSAO.TXT.
std::int32_t Capturada(const std::string& comando, const std::string& parametros) {
    std::int32_t r = ExecutaComandoKOV(comando, parametros);
    // A refused command leaves an earlier IMPRESSAO.TXT in place, whereas a failed download
    // deletes it.
    if (r != 1) return r;
    return BaixaImpressaoParaArquivo(ArquivoNoPath("IMPRESSAO.TXT"));
}

std::string HoraDoComputador() {
    const plat::DataHora agora = plat::Agora();
    return DoisDigitos(agora.hora) + DoisDigitos(agora.minuto) + DoisDigitos(agora.segundo);
}

}  // namespace

void DefineGeradorArquivoReducao(GeradorArquivoReducao gerador) { geradorArquivoReducao = gerador; }

// ---------------------------------------------------------------- pure rules

int CalculaAjusteHora(const std::string& horaImpressora, std::string& horaAlvo) {
    // horaAlvo is both input and output: beyond the limit it becomes the printer's time moved five
    // minutes toward the wanted one. The return is the full distance before that step. With the
    // printer at 143000 and a target of 150000, horaAlvo becomes 143500 and the return is 1800.
    const std::string p = PreencheZerosEsquerda(horaImpressora, 6);
    const std::string a = PreencheZerosEsquerda(horaAlvo, 6);
    const int hP = Numero(p, 0, 2), mP = Numero(p, 2, 2), sP = Numero(p, 4, 2);
    const int d = (Numero(a, 0, 2) - hP) * 3600 + (Numero(a, 2, 2) - mP) * 60 + (Numero(a, 4, 2) - sP);
    const int distancia = std::abs(d);
    if (distancia <= kLimiteAjusteSegundos) return distancia;
    int h = hP, m = d > 0 ? mP + kPassoAjusteMinutos : mP - kPassoAjusteMinutos, s = sP;
    // The step may cross the hour: 10:57 forward gives minute 62, so 11:02; 10:03 backward gives
    // minute -2, so 09:58.
    if (m >= 60) {
        m -= 60;
        ++h;
    } else if (m < 0) {
        m += 60;
        --h;
    }
    // The parameter carries no date: the step stops at midnight instead of
    // sending an hour the printer does not have.
    if (h > 23) {
        // For instance 23:58:10 stepped forward would be 24:03:10 and is sent as 23:59:59.
        h = 23;
        m = 59;
        s = 59;
    } else if (h < 0) {
        h = m = s = 0;
    }
    // A printer clock that is no time of day gives no minute or second above 59.
    if (m > 59) m = 59;
    if (s > 59) s = 59;
    horaAlvo = DoisDigitos(h) + DoisDigitos(m) + DoisDigitos(s);
    return distancia;
}

bool EnviaHoraReducao(bool automatico, int diferencaSegundos, int mes) {
    // A time given by the caller is always sent. An automatic one depends on whole minutes, the
    // remainder dropped: 1859 seconds count as 30 and pass in any month, while 1860 count as 31
    // and pass only from March to September.
    const int minutos = diferencaSegundos / 60;
    return !automatico || minutos <= 30 || (minutos <= 60 && mes >= 3 && mes <= 9);
}

std::string HoraValida(const std::string& hora) {
    // The result is either six characters or empty, and empty means no usable time. Short input is
    // filled from the left, so "930" is read as 00:09:30.
    if (ExtraiDigitos(hora).empty()) return std::string();
    const std::string h = PreencheZerosEsquerda(hora, 6);
    if (Numero(h, 0, 2) > 23 || Numero(h, 2, 2) > 59 || Numero(h, 4, 2) > 59) return std::string();
    return h;
}

std::string LeituraSimplificada(const std::string& tipo, bool capturada) {
    const std::string t = Maiusculas(tipo);
    // The defaults differ: an empty tipo gives a simplified reading on paper but a complete one
    // when captured.
    const bool simplificada = capturada ? t == "S" : t != "C";
    return simplificada ? "true" : "false";
}

bool DataHoraSoftwareBasico(const std::string& leitura, std::string& data, std::string& hora) {
    bool secao = false, achou = false;
    for (const std::string& linha : DivideLinhas(leitura)) {
        // Blank lines are skipped before the section test; inside the section one would otherwise
        // overwrite the date and time with nothing.
        if (SemBrancos(linha).empty()) continue;
        // \xC1 is the accented A of code page 1252, which the image conversion produces. The
        // escape ends there because S is no hexadecimal digit.
        if (ContemNormalizado(linha, "SOFTWARE B\xC1SICO:")) {
            secao = true;
        } else if (ContemNormalizado(linha, "MOEDA:") || linha.compare(0, 4, "MFD:") == 0) {
            secao = false;
        } else if (secao) {
            // The year keeps two digits: 05/03/2009 in columns 10 to 19 becomes 05032009 and then
            // 050309. Each further line of the section replaces the values, so the last one
            // counts.
            const std::string d = ExtraiDigitos(Colunas(linha, 10, 19));
            data = Colunas(d, 1, 4) + Colunas(d, 7, 8);
            hora = ExtraiDigitos(Colunas(linha, 23, 30));
            achou = true;
        }
    }
    return achou;
}

// ---------------------------------------------------------------- members

std::int32_t MavroKOV_LeituraX() { return Impressa("EmiteLeituraX", ParametroOperador()); }

std::int32_t MavroKOV_LeituraXSerial() { return Capturada("EmiteLeituraX", kDestinoHost); }

std::int32_t MavroKOV_ReducaoZ(const std::string&, const std::string& hora) {
    const ConfiguracaoCarga& c = Configuracao();
    // A time without digits, or one that is no time of day, counts as none:
    // it would only step the printer's clock toward midnight.
    std::string alvo = HoraValida(hora);
    bool automatico = false;
    if (alvo.empty() && c.CorrigeRelogioZ) {
        alvo = HoraDoComputador();
        automatico = true;
    }
    std::string parametros;
    if (!alvo.empty()) {
        std::int32_t r = ExecutaComandoKOV("LeHora", "NomeHora=\"Hora\"");
        if (r != 1) return r;
        const int diferenca = CalculaAjusteHora(Estado().Resposta, alvo);
        if (EnviaHoraReducao(automatico, diferenca, plat::Agora().mes))
            parametros = "Hora=#" + alvo.substr(0, 2) + ":" + alvo.substr(2, 2) + ":" + alvo.substr(4, 2) + "#";
    }
    if (!SemBrancos(Estado().Operador).empty()) parametros += " " + ParametroOperador();
    std::int32_t r = ExecutaComandoKOV("EmiteReducaoZ", parametros);
    if (r != 1) return r;
    FinalizaDocumento();
    if (c.GERA_RFD_REDZ != "1") return 1;
    std::string crz;
    r = LeRegistrador(crz, kIndiceCRZ);
    // The reduction's file: its outcome is its own, not the reduction's.
    if (r == 1 && geradorArquivoReducao) geradorArquivoReducao(crz);
    return r;
}

std::int32_t MavroKOV_AbreRelatorioGerencial() {
    EstadoUltimoComando& e = Estado();
    // Preset so that the loop runs at least once. Slots 0 to 19 are tried while the printer keeps
    // answering with this code; success or any other error ends the search.
    e.CodigoErro = kCodigoGerencialIndefinido;
    std::int32_t r = 0;
    for (int n = 0; n < kSlotsGerencial && e.CodigoErro == kCodigoGerencialIndefinido; ++n)
        r = ExecutaComandoKOV("AbreGerencial", "CodGerencial=" + std::to_string(n));
    return r;
}

std::int32_t MavroKOV_RelatorioGerencial(const std::string& texto) {
    std::int32_t r = ExecutaComandoKOV("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\"");
    if (r != 1) return r;
    // A report already being issued is continued; otherwise one is opened first.
    if (Estado().Resposta != kGerencialEmEmissao) {
        r = MavroKOV_AbreRelatorioGerencial();
        if (r != 1) return r;
    }
    return ExecutaComandoKOV("ImprimeTexto", "TextoLivre=\"" + TextoKOV(texto) + "\"");
}

std::int32_t MavroKOV_FechaRelatorioGerencial() {
    // Cleared first, or the close itself would be preceded by the automatic one.
    GravaFlagGerencial(0);
    return FechaDocumento(false, "");
}

std::int32_t MavroKOV_LeituraMemoriaFiscalData(const std::string& dataInicial, const std::string& dataFinal,
                                               const std::string& tipo) {
    return Impressa("EmiteLeituraMF", "LeituraSimplificada=" + LeituraSimplificada(tipo, false) +
                                          ParametrosPorData(dataInicial, dataFinal));
}

std::int32_t MavroKOV_LeituraMemoriaFiscalReducao(const std::string& reducaoInicial,
                                                  const std::string& reducaoFinal, const std::string& tipo) {
    if (!ValoresSemAspasAceitos(reducaoInicial, reducaoFinal)) return RecusaParametro();
    return Impressa("EmiteLeituraMF", "LeituraSimplificada=" + LeituraSimplificada(tipo, false) +
                                          ParametrosPorReducao(reducaoInicial, reducaoFinal));
}

std::int32_t MavroKOV_LeituraMemoriaFiscalSerialData(const std::string& dataInicial, const std::string& dataFinal,
                                                     const std::string& tipo) {
    return Capturada("EmiteLeituraMF", std::string(kDestinoHost) + " LeituraSimplificada=" +
                                           LeituraSimplificada(tipo, true) + ParametrosPorData(dataInicial, dataFinal));
}

std::int32_t MavroKOV_LeituraMemoriaFiscalSerialReducao(const std::string& reducaoInicial,
                                                        const std::string& reducaoFinal, const std::string& tipo) {
    if (!ValoresSemAspasAceitos(reducaoInicial, reducaoFinal)) return RecusaParametro();
    return Capturada("EmiteLeituraMF", std::string(kDestinoHost) + " LeituraSimplificada=" +
                                           LeituraSimplificada(tipo, true) +
                                           ParametrosPorReducao(reducaoInicial, reducaoFinal));
}

std::int32_t MavroKOV_DataHoraReducao() {
    EstadoUltimoComando& e = Estado();
    // A read that fails hands on nothing of an earlier export.
    e.Retorno.clear();
    e.Retorno2.clear();
    std::string crz;
    std::int32_t r = LeRegistrador(crz, kIndiceCRZ);
    if (r != 1) return r;
    r = ExecutaComandoKOV("LeData", "NomeData=\"DataReducao[" + crz + "]\"");
    if (r != 1) return r;
    // The answer is taken as eight digits, 05032009 giving 050309. It must be read before LeHora,
    // whose answer replaces it.
    e.Retorno = Colunas(e.Resposta, 1, 4) + Colunas(e.Resposta, 7, 8);
    r = ExecutaComandoKOV("LeHora", "NomeHora=\"HoraReducao[" + crz + "]\"");
    // If this read fails, Retorno already holds the date while Retorno2 stays empty.
    if (r != 1) return r;
    e.Retorno2 = e.Resposta;
    return 1;
}

std::int32_t MavroKOV_DataHoraSoftwareBasico() {
    EstadoUltimoComando& e = Estado();
    // Without a basic-software line the outputs are empty, not an earlier
    // export's.
    e.Retorno.clear();
    e.Retorno2.clear();
    std::int32_t r = ExecutaComandoKOV("EmiteLeituraMF", std::string(kDestinoHost) +
                                                             " LeituraSimplificada=false" +
                                                             ParametrosPorReducao("1", "1"));
    if (r != 1) return r;
    const std::string arquivo = ArquivoNoPath("LEITMF.TXT");
    r = BaixaImpressaoParaArquivo(arquivo);
    // Not an earlier reading's line for a capture that failed.
    if (r != 1 || !plat::ArquivoExiste(arquivo)) return r;
    std::string leitura, data, hora;
    plat::LeArquivo(arquivo, leitura);
    if (DataHoraSoftwareBasico(leitura, data, hora)) {
        e.Retorno = data;
        e.Retorno2 = hora;
    }
    return r;
}

}  // namespace mavro
