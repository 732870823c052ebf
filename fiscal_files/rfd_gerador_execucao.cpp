// One run of the RFD generator: set-up, the tax table and the captures by
// mode, the passes over the print image, the fiscal-memory records, the
// identification records and the final file.
#include <exception>

#include "command_language/transceptor.h"
#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/rfd_gerador.h"
#include "fiscal_files/rfd_reducao.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro {

// Runs the conversion of one Z reduction from the CRZ to the final RFD file. ExecutaGeradorRFD
// checks the CRZ and clears the working folder; Executa then fills the tax table, obtains the
// print image according to the mode and makes the header and document passes. MemoriaFiscal and
// GeraArquivoFinalRFD append their records to RFD.DAT in RFDTEMP, so the steps must keep their
// order. The state of the run lives in GeradorRFD and in the process-wide Rfd(). A result other
// than 1 from a printer command is passed back, and exceptions for files end as 0 with -8.
std::int32_t RFD_ConvertedaMFD(const std::string& crz) { return rfd::ExecutaGeradorRFD(crz); }

}  // namespace mavro

namespace mavro::rfd {

namespace {

// This text and the next fill their E01 fields exactly, 8 and 15 characters.
constexpr char kVersaoBiblioteca[] = "01.02.28";
constexpr char kVersaoAtoCotepe[] = "AC1704 01.00.00";

std::string Pasta() { return MontaPastaRFDTemp(); }

// A file of the run that cannot be read or written ends it with 0 and -8.
std::int32_t FalhaDeArquivo(const std::string& mensagem) {
    EstadoUltimoComando& e = Estado();
    e.CodigoErro = -8;
    e.MensagemErro = mensagem;
    GravaLog("---[" + mensagem + "]---");
    return 0;
}

// An answer of the printer that should be a number and is not one.
std::int32_t RespostaInvalida() {
    EstadoUltimoComando& e = Estado();
    e.CodigoErro = 9999;
    e.MensagemErro = "Resposta invalida";
    return 0;
}

// Twelve digits at most, so neither stoll nor the later addition of 1 can overflow; valor is left
// unchanged on refusal.
bool NumeroDecimal(const std::string& texto, long long& valor) {
    if (texto.empty() || texto.size() > 12 || !VerificaNumerico(texto)) return false;
    valor = std::stoll(texto);
    return true;
}

// The CRZ reaches register names and file names: digits only.
bool CRZValido(const std::string& crz) { return !crz.empty() && crz.size() <= 6 && VerificaNumerico(crz); }

// The lines of a working file; false when it is not there.
bool LinhasArquivo(const std::string& caminho, std::vector<std::string>& linhas) {
    std::string texto;
    if (!LeArquivoDeTrabalho(caminho, texto)) return false;
    linhas = LinhasTexto(texto);
    return true;
}

// Working files an earlier run left behind (a run that failed half-way)
// must not end up in this reduction's file.
void ApagaRestosDeExecucao() {
    const std::string pasta = Pasta();
    ApagaArquivosRegistrosE();
    ApagaArquivoSeExiste(pasta + "RFD.DAT");
    // The pattern can also match files that are not partial files, so EhArquivoRFDParcial decides
    // on each name, given the extension from its first dot.
    for (const std::string& nome : plat::ListaArquivos(pasta + "RFD*.*")) {
        const std::size_t ponto = nome.find('.');
        if (ponto != std::string::npos && EhArquivoRFDParcial(nome, nome.substr(ponto)))
            plat::ApagaArquivo(pasta + nome);
    }
}

// Rfd() outlives a run, so the address and movement date of an earlier one are emptied here; the
// date would otherwise be able to reach the new E01.
void Preparacao(GeradorRFD& g) {
    EstadoRfd& e = Rfd();
    e.RegistroE02.EnderecoUsuario = "";
    e.DataMovimentoRFD = "";
    g.leitura = EstadoLeituraRFD();
    GarantePastaRFDTemp();
    ApagaRestosDeExecucao();
    g.status = 1;
}

bool AliquotaZero(const std::string& slot) { return slot == "T0000" || slot == "S0000"; }

}  // namespace

void AliquotasDoArquivo(GeradorRFD& g) {
    g.TabelaAliquotasRFD.fill("T0000");
    std::string linha;
    const std::string arquivo = Pasta() + "ALQ_" + PreencheZerosEsquerda(g.crz, 4) + ".TXT";
    std::string texto;
    if (LeArquivoDeTrabalho(arquivo, texto) && !texto.empty()) {
        const std::vector<std::string> linhas = LinhasTexto(texto);
        if (!linhas.empty()) linha = linhas[0];
    }
    const long long n = static_cast<long long>(linha.size());
    int w = 0;
    // A line longer than the table fills its 16 slots; the rest is ignored.
    for (; 5LL * w - 4 < n && w < kSlotsAliquota; ++w)
        g.TabelaAliquotasRFD[static_cast<std::size_t>(w)] = Colunas(linha, 5 * w + 1, 5 * w + 5);
    g.ProximaPosicaoAliquota = w;
    if (AliquotaZero(g.TabelaAliquotasRFD[0])) g.ProximoIndiceAliquota = 1;
}

namespace {

// A fixed table for the DEBUGGER mode. Nothing is captured from the printer, so the passes read
// whatever DETALHE.TXT already lies in RFDTEMP.
void AliquotasDeTeste(GeradorRFD& g) {
    static const char* const kSlots[] = {"T0700", "T1200", "T1800", "T2500", "S0203", "T0800", "T1320",
                                         "T2600", "T0012", "T9999", "T8000", "T6000", "T4000", "T2000"};
    g.ProximoIndiceAliquota = 1;
    Rfd().RegistroE12.COOInicial = "700";
    // The 14 rates go to slots 1 to 14; slots 0 and 15 stay empty.
    for (std::size_t i = 0; i < 14; ++i) g.TabelaAliquotasRFD[i + 1] = kSlots[i];
    plat::MostraMensagem("Modo Debug1 iCountAliq=(1)- Nao deve ser usado em producao");
    g.ProximaPosicaoAliquota = 1;
}

std::string Parametro(const char* nome, const std::string& valor) {
    return std::string(nome) + "=\"" + valor + "\"";
}

std::string DoisDigitos(int n) { return PreencheZerosEsquerda(std::to_string(n), 2); }

// The printer's table of the Z and the print image of its documents.
std::int32_t AliquotasECapturas(GeradorRFD& g) {
    EstadoUltimoComando& e = Estado();
    const std::string pasta = Pasta();
    g.status = ExecutaComandoKOV("LeInteiro", Parametro("NomeInteiro", "COOReducao[" + g.crz + "]"));
    if (g.status != 1) return g.status;
    g.COOFinalReducao = e.Resposta;
    long long final = 0, anterior = 0, c = 0;
    if (!NumeroDecimal(g.COOFinalReducao, final) || !NumeroDecimal(g.crz, c)) return RespostaInvalida();
    if (c > 1) {
        g.status = ExecutaComandoKOV("LeInteiro",
                                     Parametro("NomeInteiro", "COOReducao[" + std::to_string(c - 1) + "]"));
        if (g.status != 1) return g.status;
    } else {
        e.Resposta = "1";
    }
    if (!NumeroDecimal(e.Resposta, anterior)) return RespostaInvalida();
    g.COOInicialReducao = std::to_string(anterior + 1);
    Rfd().RegistroE12.COOInicial = g.COOInicialReducao;

    // A conversion that fails must leave no earlier reduction's lines to be
    // read as this one's.
    const std::string origem = pasta + "DETORG.TXT", detalhe = pasta + "DETALHE.TXT";
    ApagaArquivoSeExiste(origem);
    ApagaArquivoSeExiste(detalhe);
    g.status = CapturaFitaDetalhe(origem, g.COOInicialReducao, g.COOFinalReducao);
    if (g.status != 1) return g.status;

    for (int n = 0; n < kSlotsAliquota && g.status == 1; ++n) {
        std::string& slot = g.TabelaAliquotasRFD[static_cast<std::size_t>(n)];
        g.status = ExecutaComandoKOV(
            "LeIndicador", Parametro("NomeIndicador", "Aliquota" + DoisDigitos(n) + "ICMSReducao[" + g.crz + "]"));
        slot = e.Resposta == "11" ? "T" : "S";
        if (g.status == 1) {
            g.status = ExecutaComandoKOV(
                "LeMoeda", Parametro("NomeDadoMonetario", "Aliquota" + DoisDigitos(n) + "Reducao[" + g.crz + "]"));
            slot += PreencheZerosEsquerda(e.Resposta, 4);
        }
        if (AliquotaZero(g.TabelaAliquotasRFD[0])) g.ProximoIndiceAliquota = 1;
    }
    if (g.status != 1) return g.status;

    // An image that cannot be turned into lines would leave a file without
    // the reduction's documents: the run ends with that failure instead.
    const std::int32_t convertida = ConverteFitaDetalhe(origem, detalhe, g.COOInicialReducao, g.COOFinalReducao);
    if (convertida != 1) return convertida;
    CopiaArquivo(detalhe, pasta + "DET_" + g.crz + ".TXT");
    g.ProximaPosicaoAliquota = 0;
    return 1;
}

// The first failure of a capture that the run went on after: the result of
// the run and the status the host reads, whatever later steps did.
struct FalhaGuardada {
    bool houve = false;
    std::int32_t resultado = 1, codigo = 0;
    std::string mensagem;
    // Only the first failure is kept, and its code and message are copied at once because later
    // commands write to the same Estado().
    void Guarda(std::int32_t r) {
        if (houve || r == 1) return;
        houve = true;
        resultado = r;
        codigo = Estado().CodigoErro;
        mensagem = Estado().MensagemErro;
    }
    // A later failure goes through as it is. Only a result of 1 is replaced, together with the
    // status fields that belong to the stored failure.
    std::int32_t Aplica(std::int32_t r) const {
        if (!houve || r != 1) return r;
        Estado().CodigoErro = codigo;
        Estado().MensagemErro = mensagem;
        return resultado;
    }
};

// Steps 4 and 5: the fiscal-memory reading and its records, the counters.
std::int32_t MemoriaFiscal(GeradorRFD& g, FalhaGuardada& falha) {
    const ConfiguracaoCarga& c = Configuracao();
    const std::string leitura = Pasta() + "LEITMF.TXT";
    GravaLog("***(CMD2)  FIM PROCESSAMENTO LEITURA DE MFD ***");
    if (c.DEBUGGER) {
        plat::MostraMensagem("Modo Debug2 - Nao deve ser usado em producao");
    } else {
        if (c.Storage == 0 && (c.EmiteLMF_RFD != 0 || !plat::ArquivoExiste(leitura))) {
            g.status = ExecutaComandoKOV("EmiteLeituraMF",
                                         "Destino=\"S\" LeituraSimplificada=false ReducaoInicial=1 ReducaoFinal=1");
            if (g.status != 1) return g.status;
            g.status = CapturaLeitura(leitura);
            g.LeituraEmitida = true;
            falha.Guarda(g.status);
        }
        if (c.TDMFlag != 0) {
            std::string corpo;
            GravaLog("***(CMD3)  Gerando E11 ***");
            g.status = c.Storage != 0 ? LeLinhaE11(corpo, g.crz) : MontaLinhaContadores(corpo);
            if (g.status != 1) return g.status;
            if (!corpo.empty()) {
                const CabecalhoRegistroE& cab = g.CabecalhoDocumento;
                TLinhaE11 r;
                CarregaLinha(LeiauteE11(), "E11" + PreencheEspacosDireita(cab.NumeroFabricacao, 20) +
                                               PreencheEspacosDireita(cab.MFAdicional, 1) +
                                               PreencheEspacosDireita(cab.ModeloECF, 20) + corpo,
                             r);
                r.De(cab);
                AnexaAoRFDDat(LinhaE11(r) + "\r\n");
            }
        }
    }
    std::vector<std::string> linhas;
    // A capture that failed gives no records, whatever an earlier one left.
    if (!falha.houve && LinhasArquivo(leitura, linhas)) LeRegistrosMemoriaFiscal(g, linhas);
    return g.status;
}

std::int32_t Executa(GeradorRFD& g) {
    const ConfiguracaoCarga& c = Configuracao();
    const std::string pasta = Pasta();
    if (c.Storage != 0) {
        AliquotasDoArquivo(g);
    } else if (c.DEBUGGER) {
        AliquotasDeTeste(g);
    } else {
        const std::int32_t r = AliquotasECapturas(g);
        if (r != 1) return r;
    }
    g.CabecalhoDocumento.NumeroUsuario = "01";

    {
        std::vector<std::string> linhas;
        if (LinhasArquivo(pasta + "DETALHE.TXT", linhas)) {
            if (!LeCabecalhoImpressaoRFD(g, linhas)) return g.status;
            LeDocumentosImpressaoRFD(g, linhas);
        }
    }
    FalhaGuardada falha;
    const std::int32_t memoria = MemoriaFiscal(g, falha);
    // A failed capture of the reading is the only failure the run goes on
    // after: to a file without the fiscal-memory records, which stays in
    // RFDTEMP. A run that does not succeed leaves PathRFD as it was.
    if (memoria != 1 && !(falha.houve && memoria == falha.resultado && c.TDMFlag == 0)) return memoria;
    const std::int32_t final = GeraArquivoFinalRFD(g, !falha.houve);
    return final != 1 ? final : falha.Aplica(1);
}

}  // namespace

void AnexaAoRFDDat(const std::string& texto) {
    const std::string arquivo = Pasta() + "RFD.DAT";
    if (!plat::AnexaArquivo(arquivo, texto, plat::Descarga::Sistema)) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(arquivo));
}

// With 10 to 12 in the earlier line, CRZ 13 gives 10 to 13, CRZ 8 gives 8 to 12 and CRZ 11 changes
// nothing. Without a line both ends are the CRZ itself, and a number that cannot be read counts as
// 1.
void FaixaCRZ(const std::string* linhaE01, const std::string& crz, std::string& inicial, std::string& final) {
    auto numero = [](const std::string& t) {
        int v = 0;
        return TextoParaInteiro(SemBrancos(t), v) ? static_cast<long long>(v) : 1LL;
    };
    const long long c = numero(crz);
    long long a = c, b = c;
    if (linhaE01) {
        // These columns must match where LinhaE01 puts CRZInicial and CRZFinal; a change of that
        // layout has to be made here too.
        a = numero(Colunas(*linhaE01, 116, 121));
        b = numero(Colunas(*linhaE01, 122, 127));
        // The file keeps the reductions already in it: the range only grows.
        if (c < a) a = c;
        if (c > b) b = c;
    }
    inicial = std::to_string(a);
    final = std::to_string(b);
}

std::int32_t GeraArquivoFinalRFD(GeradorRFD& g, bool copia) {
    EstadoRfd& e = Rfd();
    const ConfiguracaoCarga& c = Configuracao();
    const std::string pasta = Pasta();

    // The application's identification is never made from defaults that
    // stand for keys that could not be read: nothing reaches PathRFD.
    const ArquivoIni ini(LocalizaArquivoIni());
    if (!ini.Lido()) return ReportaErroLeituraIni();
    TRegistroE00& sh = e.RegistroE00;
    sh.CNPJ = ExtraiDigitos(ini.Le(ChaveChamada::CNPJ)).substr(0, 14);
    sh.IE = ExtraiDigitos(ini.Le(ChaveChamada::IE)).substr(0, 14);
    sh.IM = ExtraiDigitos(ini.Le(ChaveChamada::IM)).substr(0, 14);
    sh.RazaoSocial = ini.Le(ChaveChamada::RazaoSocial);
    sh.NomeAplicativo = ini.Le(ChaveChamada::NomeAplicativo);
    sh.Versao = ini.Le(ChaveChamada::Versao);
    sh.COOAplicativo = ini.Le(ChaveChamada::COO);
    sh.NumeroAplicativo = ini.Le(ChaveChamada::NumeroAplicativo);
    sh.Linha1 = ini.Le(ChaveChamada::Linha1);
    sh.Linha2 = ini.Le(ChaveChamada::Linha2);
    std::string linhas = LinhaE00(sh, e.RegistroE12) + "\r\n";

    TRegistroE01& id = e.RegistroE01;
    const plat::DataHora agora = plat::Agora();
    const std::string curto = pasta + NomeArquivoRFD(g.PrefixoArquivoRFD, true, agora);
    std::string inicial, final;
    std::vector<std::string> anteriores;
    if (LinhasArquivo(curto, anteriores)) {
        const std::string* e01 = nullptr;
        for (const std::string& l : anteriores)
            if (l.compare(0, 3, "E01") == 0) {
                e01 = &l;
                break;
            }
        FaixaCRZ(e01, g.crz.substr(0, 6), inicial, final);
    } else {
        FaixaCRZ(nullptr, g.crz.substr(0, 6), inicial, final);
    }
    id.CRZInicial = inicial;
    id.CRZFinal = final;
    id.CNPJUsuario = e.RegistroE02.CNPJ;
    id.ComandoGeracao = c.TDMFlag != 0 ? "TDM" : "MFD";
    id.DataInicial = e.DataMovimentoRFD;
    id.DataFinal = e.DataMovimentoRFD;
    id.VersaoBiblioteca = kVersaoBiblioteca;
    id.VersaoAtoCotepe = kVersaoAtoCotepe;
    linhas += LinhaE01(id, sh, e.RegistroE12) + "\r\n";
    AnexaAoRFDDat(linhas);
    GravaLog("***(CMD4)  Antes Ordenacao ***");

    const std::string nome = NomeArquivoRFD(g.PrefixoArquivoRFD, c.TDMFlag != 0, agora);
    // A file that never reaches PathRFD is no success; it stays in RFDTEMP.
    const std::int32_t r = MontaArquivoFinalRFD(nome, c.TDMFlag != 0, copia)
                               ? 1
                               : FalhaDeArquivo("Erro na gravacao de " + CaminhoParaMensagem(c.PathRFD + nome));
    GravaLog("***(CMD5)  FIM ***");
    return r;
}

std::int32_t ExecutaGeradorRFD(const std::string& crz) {
    ArquivoIniDaChamada ini;
    // Refused before anything in RFDTEMP is touched.
    if (!CRZValido(crz)) return RecusaParametro();
    GeradorRFD g;
    g.crz = crz;
    try {
        try {
            // Must run before the memory store exists: while one lives, the typed files in RFDTEMP
            // are left alone, and leftovers on disk would not be deleted.
            Preparacao(g);
        } catch (const FalhaArquivo& f) {
            return FalhaDeArquivo(f.what());
        }
        // Lives until Executa returns or throws, so what it holds is released on either way out.
        const ArmazemEmMemoria armazem;
        return Executa(g);
    } catch (const FalhaArquivo& f) {
        return FalhaDeArquivo(f.what());
    } catch (const std::exception& f) {
        // FalhaArquivo is itself a std::exception, so its handler comes first and keeps its
        // message without this prefix; the broader one stops other standard exceptions from
        // crossing the export.
        return FalhaDeArquivo(std::string("Erro no RFD: ") + f.what());
    }
}

}  // namespace mavro::rfd
