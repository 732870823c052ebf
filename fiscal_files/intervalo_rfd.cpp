#include "fiscal_files/intervalo_rfd.h"

#include <exception>
#include <utility>

#include "command_language/consultas.h"
#include "command_language/impressao.h"
#include "command_language/transceptor.h"
#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/rfd_reducao.h"
#include "fiscal_files/sintegra.h"
#include "fiscal_files/texto_impressao.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/proprias.h"
#include "platform/platform.h"

namespace mavro {

namespace {

// A CRZ has four digits: no device count runs a scan past them.
constexpr std::int64_t kMaiorCRZ = 9999;

std::string Debug(const char* marca, const std::string& di, const std::string& df, std::int32_t primeiro,
                  std::int32_t ultimo) {
    return std::string(marca) + di + "," + df + "Inicio=" + std::to_string(primeiro) + "," +
           std::to_string(ultimo);
}

// The date filter, SintegraAtivo and, once the run emptied the folder, the
// reading switch are put back on every way out of a range run.
class FimDoIntervalo {
public:
    ~FimDoIntervalo() {
        ConfiguracaoCarga& c = Configuracao();
        if (restauraLMF) c.EmiteLMF_RFD = 1;
        c.DataInicialRFD.clear();
        c.DataFinalRFD.clear();
        c.SintegraAtivo = 0;
    }
    bool restauraLMF = false;
};

// With the printer's 8089 ("no reduction in the range"): the first reduction
// dated after the range's end, found by asking the date of each.
std::int32_t BuscaReducaoPosterior(const std::string& dataFinal, std::int32_t& n) {
    std::string crz;
    std::int32_t r = MavroKOV_NumeroReducoes(crz);
    std::int64_t total = 0;
    if (r != 1 || !DigitosParaInteiro(crz, total)) total = 0;
    if (total > kMaiorCRZ) total = kMaiorCRZ;
    for (std::int32_t i = 1; i <= total && r == 1; ++i) {
        r = ExecutaComandoKOV("LeData", "NomeData=\"DataReducao[" + std::to_string(i) + "]\"");
        if (r == 1 && ComparaDatas(dataFinal, Estado().Resposta) == -1) {
            n = i;
            return 1;
        }
    }
    EstadoUltimoComando& e = Estado();
    e.CodigoErro = 8089;
    e.MensagemErro = "ErroCMDDataInvalida - Data solicitada inexistente.";
    return r != 1 ? r : 0;
}

std::function<std::int32_t(const std::string&)>& ConversaoReducao() {
    static std::function<std::int32_t(const std::string&)> f;
    return f;
}

std::int32_t ConverteReducao(std::int32_t n) {
    try {
        const std::string crz = std::to_string(n);
        return ConversaoReducao() ? ConversaoReducao()(crz) : RFD_ConvertedaMFD(crz);
    } catch (const std::exception& e) {
        return FalhaArquivoFiscal(e.what());
    }
}

}  // namespace

std::int32_t FalhaFiscal(std::int32_t codigo, const std::string& mensagem) {
    EstadoUltimoComando& e = Estado();
    e.MensagemErro = mensagem;
    GravaLog("---[" + e.MensagemErro + "]---");
    e.CodigoErro = codigo;
    return 0;
}

std::int32_t RFD_SetaEmiteLMF_RFD(std::int32_t valor) {
    Configuracao().EmiteLMF_RFD = valor & 0xFF;
    if (Configuracao().EmiteLMF_RFD == 0) ApagaArquivoSeExiste(rfd::MontaPastaRFDTemp() + "LEITMF.TXT");
    return 1;
}

// Every file goes, whatever its attributes: a file left behind would be read
// by the next conversion as one of its own inputs.
void RFD_ApagaArquivos() {
    const std::string pasta = rfd::MontaPastaRFDTemp();
    for (const std::string& nome : plat::ListaArquivos(pasta + "*.*")) ApagaArquivoSeExiste(pasta + nome);
}

bool AnalisaLeituraCRZ(const std::vector<std::string>& linhas, IntervaloCRZ& intervalo,
                       const std::function<void(const IntervaloCRZ&, const std::string&)>& lido) {
    bool secao = false;
    for (const std::string& l : linhas) {
        if (!secao && !ContemNormalizado(l, "REDU\xC7\xD5" "ES DI\xC1RIAS")) continue;
        secao = true;
        if (l.size() >= 5 && VerificaNumerico(l.substr(0, 4)) && l[4] == ' ') {
            const std::int32_t c = (l[0] - '0') * 1000 + (l[1] - '0') * 100 + (l[2] - '0') * 10 + (l[3] - '0');
            if (c > intervalo.ultimo) intervalo.ultimo = c;
            if (c < intervalo.primeiro) intervalo.primeiro = c;
        }
        if (lido) lido(intervalo, l);
    }
    // 9999 is a reduction like any other: only a highest counter of 0 means
    // that none was listed.
    return intervalo.ultimo != 0;
}

std::int32_t LeIntervaloCRZPorData(const std::string& dataInicial, const std::string& dataFinal,
                                   std::int32_t& primeiro, std::int32_t& ultimo) {
    std::int32_t r = ExecutaComandoKOV("EmiteLeituraMF", "Destino=\"S\" LeituraSimplificada=true DataInicial=#" +
                                                             FormataData(dataInicial) + "# DataFinal=#" +
                                                             FormataData(dataFinal) + "#");
    if (r != 1) return r;
    const std::string arquivo = Configuracao().Path + "LEITMF.TXT";
    // A failed capture lists nothing, whatever an earlier reading left there.
    const bool capturada = BaixaImpressaoParaArquivo(arquivo) == 1;
    GravaLog("***(CMD) Analisando arq:" + arquivo);
    std::string texto;
    try {
        if (capturada) rfd::LeArquivoDeTrabalho(arquivo, texto);
    } catch (const rfd::FalhaArquivo& f) {
        // A reading that cannot be read back lists nothing it could be taken for.
        return FalhaArquivoFiscal(f.what());
    }
    IntervaloCRZ i;
    const bool achou = AnalisaLeituraCRZ(DivideLinhas(texto), i, [](const IntervaloCRZ& v, const std::string& l) {
        GravaLog("***Lido(" + std::to_string(v.primeiro) + "," + std::to_string(v.ultimo) + ")=>" + l);
    });
    primeiro = i.primeiro;
    ultimo = i.ultimo;
    return achou ? 1 : 0;
}

std::int32_t RFD_ConvertedaMFDData(const std::string& dataInicial, const std::string& dataFinal) {
    ConfiguracaoCarga& c = Configuracao();
    FimDoIntervalo fim;
    c.DataInicialRFD = FormataData(dataInicial);
    c.DataFinalRFD = FormataData(dataFinal);
    std::int32_t primeiro = 0, ultimo = 0;
    GravaLog(Debug("*** Debug1(", dataInicial, dataFinal, primeiro, ultimo));

    std::int32_t r = 1;
    if (c.DEBUGGER)
        primeiro = ultimo = 121;
    else
        r = LeIntervaloCRZPorData(dataInicial, dataFinal, primeiro, ultimo);
    GravaLog(Debug("*** Debug2(", dataInicial, dataFinal, primeiro, ultimo));
    if (r != 1) {
        if (Estado().CodigoErro != 8089) return r;
        std::int32_t n = 0;
        r = BuscaReducaoPosterior(dataFinal, n);
        if (r != 1) return r;
        primeiro = ultimo = n;
    }

    // The working folder starts empty, files the host placed there included.
    RFD_SetaEmiteLMF_RFD(0);
    fim.restauraLMF = true;
    rfd::ApagaArquivosSintegra();
    RFD_ApagaArquivos();
    GravaLog(Debug("*** Debug3(", dataInicial, dataFinal, primeiro, ultimo));
    if (c.DEBUGGER)
        plat::MostraMensagem("Modo Debug3 - Nao deve ser usado em producao");
    else
        ++ultimo;  // its documents may belong to the range; the date filter decides
    GravaLog("*** Lendo intervalo(" + std::to_string(primeiro) + " ate " + std::to_string(ultimo));

    std::int32_t n = primeiro;
    for (; n <= ultimo; ++n) {
        r = ConverteReducao(n);
        if (r != 1) break;
    }
    // The reduction after the range may not exist yet.
    if (r != 1 && n == ultimo && Estado().CodigoErro == 1001) r = 1;

    if (c.SintegraAtivo && r == 1) {
        try {
            rfd::MontaArquivoSintegra();
        } catch (const std::exception& e) {
            // No document in the range leaves no working file to assemble.
            r = FalhaArquivoFiscal(e.what());
        }
    }
    RFD_SetaEmiteLMF_RFD(1);
    return r;
}

namespace teste {
void DefineConversaoReducao(std::function<std::int32_t(const std::string& crz)> conversao) {
    ConversaoReducao() = std::move(conversao);
}
}  // namespace teste

namespace proprio {

std::int32_t RFD_SetaStorage(std::int32_t valor) {
    Configuracao().Storage = valor & 0xFF;
    return 1;
}

std::int32_t AtoCotepe_SetaTDMFlag(std::int32_t valor) {
    Configuracao().TDMFlag = valor & 0xFF;
    return 1;
}

std::int32_t RFD_SetaEmiteLMF_RFD(std::int32_t valor) { return ::mavro::RFD_SetaEmiteLMF_RFD(valor); }

std::int32_t RFD_ApagaArquivos() {
    ::mavro::RFD_ApagaArquivos();
    return 1;
}

std::int32_t RFD_ConvertedaMFDData(const std::string& dataInicial, const std::string& dataFinal) {
    return ::mavro::RFD_ConvertedaMFDData(dataInicial, dataFinal);
}

}  // namespace proprio

}  // namespace mavro
