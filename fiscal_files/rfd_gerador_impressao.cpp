// The two passes over the print image of one Z reduction's documents and the
// consolidation of the partial files they leave.
#include <algorithm>
#include <cstring>

#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/rfd/linhas_documento.h"
#include "fiscal_files/rfd_gerador.h"
#include "fiscal_files/texto_impressao.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro::rfd {

namespace {

// The accented letters are written as single-byte escapes, so the match does not depend on the
// encoding of the source. The two blanks before the Z are part of the title.
constexpr char kReducaoZ[] = "REDU\xC7\xC3O  Z";
constexpr char kVersao[] = "VERS\xC3O:";

// One printer model as printed: the text to look for and what it sets. `tipo`, `marca` and
// `modelo` go to E00, `prefixoMV` changes the file prefix from "HK" to "MV", and `versao` has the
// version read from the last five lines.
struct LinhaModelo {
    const char* busca;
    const char* tipo;
    const char* marca;
    const char* modelo;
    bool prefixoMV;
    int leiaute;  // -1: unchanged
    bool versao;
};

// Tried from top to bottom, and the first text found in the line ends the search, so a longer text
// that contains a shorter one has to come before it.
const LinhaModelo kModelos[] = {
    {"MAVRO      QM4                  ECF-PDV", "ECF-PDV", "MAVRO", "QM4", true, 2, false},
    {"MAVRO      R7                    ECF-IF", "ECF-IF", "MAVRO", "R7", true, 2, false},
    {"HKD        HKD/1KOV LOGGER      ECF-IF", "ECF-IF", "HKD", "HKD/1KOV LOGGER", false, -1, false},
    {"HKD        HKD/2QLT LOGGER      ECF-IF", "ECF-IF", "HKD", "HKD/2QLT LOGGER", false, -1, false},
    {"MAVRO      TR 4100KV", "ECF-IF", "MAVRO", "TR 4100KV", true, -1, false},
    {"MAVRO      MAVRO KOV", "ECF-IF", "MAVRO", "MAVRO KOV", true, -1, true},
};

// A slot number of the print, or -1 when it names no slot of the table.
int SlotImpresso(const std::string& digitos) {
    int n = 0;
    // Text that is not a number counts as slot 0; -1 is left for numbers outside 0 to 15.
    if (!TextoParaInteiro(digitos, n)) n = 0;
    return n >= 0 && n < kSlotsAliquota ? n : -1;
}

// One line of the header pass. The taxpayer lines at the top are counted first; then nothing is
// read until a "COO:" line, and after that only the Z reduction title opens the rest. `estado`
// stays 5 once set, so the lines of later documents are tested too. `segue` turns false only on a
// movement date out of range.
void LinhaCabecalho(GeradorRFD& g, const std::string& l, int& estado, bool& cabecalhoVisto, bool& segue) {
    EstadoRfd& e = Rfd();
    if (g.ContadorLinhasContribuinte < 4) {
        // The CNPJ label or a rule of dashes ends the taxpayer block early: the jump to 4 keeps
        // this line out of both the name and the address.
        if (Colunas(l, 1, 5) == "CNPJ:" || Colunas(l, 1, 10) == "----------") g.ContadorLinhasContribuinte = 4;
        // Count 0 is the name and counts 1 to 3 are the address, each line padded to 48 columns.
        // Three full lines would make 144 characters, so the address is cut at 120.
        if (g.ContadorLinhasContribuinte == 0)
            e.RegistroE02.NomeUsuario = SemBrancos(l);
        else if (g.ContadorLinhasContribuinte <= 3)
            e.RegistroE02.EnderecoUsuario = (e.RegistroE02.EnderecoUsuario + PreencheEspacosDireita(l, 48)).substr(0, 120);
        // A blank line does not move the count, so a blank read as the name is replaced by the
        // next line.
        if (!SemBrancos(l).empty()) ++g.ContadorLinhasContribuinte;
    }
    if (!cabecalhoVisto) {
        if (Colunas(l, 39, 42) == "COO:") cabecalhoVisto = true;
        return;
    }
    if (ContemNormalizado(l, kReducaoZ)) {
        estado = 5;
        g.leitura.IndiceE13 = 0;
        return;
    }
    if (estado != 5) return;
    // A rate with its slot number: letter in column 1, slot in columns 2 and 3, rate in columns 5
    // to 9. "S02=" writes slot 2 whatever the table held there. Having a column 4 also guarantees
    // that l[0] exists.
    if (Coluna(l, 4) == "=") {
        if (l[0] != 'T' && l[0] != 'S') return;
        const int n = SlotImpresso(Colunas(l, 2, 3));
        if (n >= 0) g.TabelaAliquotasRFD[n] = l.substr(0, 1) + PreencheZerosEsquerda(Colunas(l, 5, 9), 4);
        return;
    }
    // A rate without a slot number, its percent sign in column 7. It can only go to the next
    // position, which AliquotasDoArquivo left after the slots it filled.
    if (Coluna(l, 7) == "%") {
        // Only the host's table of a Storage run leaves slots to fill.
        if (Configuracao().Storage != 0 && g.ProximaPosicaoAliquota >= 0 &&
            g.ProximaPosicaoAliquota < kSlotsAliquota) {
            g.TabelaAliquotasRFD[g.ProximaPosicaoAliquota] =
                l.substr(0, 1) + PreencheZerosEsquerda(Colunas(l, 2, 6), 4);
            ++g.ProximaPosicaoAliquota;
        }
        return;
    }
    // The date is stored before the range test, and it later gives the extension of the partial
    // files to be joined. The test needs both limits: with either one empty, every date passes.
    if (ComecaComNormalizado(l, "MOVIMENTO DO DIA:")) {
        const std::string data = SemBrancos(Ultimos(l, 15));
        e.DataMovimentoRFD = ConverteDataParaAAAAMMDD(Ultimos(l, 15));
        const ConfiguracaoCarga& c = Configuracao();
        if (!c.DataInicialRFD.empty() && !c.DataFinalRFD.empty() &&
            !VerificaDataNoIntervalo(data, c.DataInicialRFD, c.DataFinalRFD))
            segue = false;
        return;
    }
    if (ContemNormalizado(l, "TOTALIZADOR GERAL:")) {
        e.RegistroE02.GT = ExtraiDigitos(SemBrancos(Colunas(l, 20, static_cast<int>(l.size())))).substr(0, 18);
        return;
    }
    for (const LinhaModelo& m : kModelos) {
        if (!ContemNormalizado(l, m.busca)) continue;
        e.RegistroE00.TipoECF = m.tipo;
        e.RegistroE00.Marca = m.marca;
        e.RegistroE00.Modelo = m.modelo;
        if (m.prefixoMV) g.PrefixoArquivoRFD = "MV";
        // Rows with -1 keep the layout already set, which starts as 1. Trailer uses it to choose
        // where a document's closing date and time are read.
        if (m.leiaute >= 0) g.LeiauteDataDocumento = m.leiaute;
        if (m.versao) e.RegistroE01.VersaoSB = ExtraiValorAposRotulo(kVersao, g.UltimasLinhas());
        return;
    }
    // The model copied here is the one a model line has put in E00 by now. The version is looked
    // for in the last five lines, which already include this one.
    if (Colunas(l, 1, 4) == "FAB:") {
        SeparaNumeroFabricacao(g.CabecalhoDocumento, l);
        g.CabecalhoDocumento.ModeloECF = e.RegistroE00.Modelo;
        e.RegistroE01.VersaoSB = ExtraiValorAposRotulo(kVersao, g.UltimasLinhas());
        // Version "01.00.00" overrides the layout of the model: with 0, Trailer takes the date and
        // time from the "FAB:" line itself.
        if (e.RegistroE01.VersaoSB == "01.00.00") g.LeiauteDataDocumento = 0;
    }
}

// Whether the line, upper-cased, starts with the prefix (in capitals).
bool ComecaEmMaiusculas(const std::string& linha, const char* prefixo) {
    std::size_t i = 0;
    for (; prefixo[i]; ++i) {
        if (i >= linha.size()) return false;
        // Only a to z are raised, independent of the locale; accented bytes are compared as they
        // are.
        const char c = linha[i] >= 'a' && linha[i] <= 'z' ? static_cast<char>(linha[i] - 'a' + 'A') : linha[i];
        if (c != prefixo[i]) return false;
    }
    return true;
}

// The line without the blanks and control characters at its ends, in place,
// for the title tests of every line.
class Aparada {
public:
    // Keeps a pointer into the caller's string, so it must not outlive it. The unsigned cast
    // matters: as negative chars, accented bytes would count as blanks and be trimmed.
    explicit Aparada(const std::string& l) : p_(l.data()), n_(l.size()) {
        while (n_ > 0 && static_cast<unsigned char>(*p_) <= ' ') ++p_, --n_;
        while (n_ > 0 && static_cast<unsigned char>(p_[n_ - 1]) <= ' ') --n_;
    }
    // The whole trimmed line must match, so "CUPOM FISCAL" does not accept "CUPOM FISCAL
    // CANCELADO". The length is compared first, which keeps memcmp inside the line.
    bool operator==(const char* t) const {
        return std::char_traits<char>::length(t) == n_ && std::memcmp(p_, t, n_) == 0;
    }

private:
    const char* p_;
    std::size_t n_;
};

// The records of the finished document become lines of its partial file.
void Descarrega(GeradorRFD& g) {
    // The lines must be made before the records are deleted. Clearing the flag then limits this to
    // once per document, until the next Trailer sets it again.
    GeraArquivosRFD();
    ApagaArquivosRegistrosE();
    g.leitura.DescargaPendente = false;
}

// Closes a document at its "FAB:" line, the point where its header is complete. The state picks
// the records: E14 for coupons, E16 for states 4 to 9, and E12 as well for a Z reduction. A coupon
// cancellation writes nothing here, since LinhaDocumento has already recorded the E14.
void Trailer(GeradorRFD& g, const std::string& l) {
    EstadoRfd& e = Rfd();
    EstadoLeituraRFD& s = g.leitura;
    CabecalhoRegistroE& cab = g.CabecalhoDocumento;
    cab.ModeloECF = e.RegistroE00.Modelo;
    e.RegistroE01.NumeroSequencialECF = ExtraiValorAposRotulo("ECF:", g.UltimasLinhas());
    e.RegistroE01.VersaoSB = ExtraiValorAposRotulo(kVersao, g.UltimasLinhas());
    s.CabecalhoVisto = false;
    SeparaNumeroFabricacao(cab, l);

    const int estado = s.EstadoDocumento;
    if (estado == 1 || estado == 2) {
        CopiaCabecalhoRegistroE(g.CupomEmLeitura, cab);
        PreencheRegistroE14(g.CupomEmLeitura);
        // Set after PreencheRegistroE14, because the coupon being read carries the "N" that
        // InicioCupom gave it.
        if (estado == 2) e.RegistroE14.Cancelado = "S";
        GravaRegistroE(TipoE14, 0);
        // The E15 and E21 records were made while the coupon was being read, before this line gave
        // the serial number, so they get the header now.
        CarimbaCabecalhoRegistrosE(TipoE15, cab);
        CarimbaCabecalhoRegistrosE(TipoE21, cab);
    } else if (estado >= 4 && estado <= 9) {
        TRegistroE16& r = e.RegistroE16;
        CopiaCabecalhoRegistroE(r, cab);
        // Layout 2 prints date and time on the line before this one: of the five kept, index 4 is
        // the current line and 3 the previous. "12/05/2010 14:30:07" from column 29 gives the date
        // in 29 to 38 and the time "143007".
        if (g.LeiauteDataDocumento == 2) {
            const std::string& antes = g.UltimasLinhas()[3];
            r.DataFinalEmissao = ConverteDataParaAAAAMMDD(Colunas(antes, 29, 38));
            r.HoraFinalEmissao = Colunas(antes, 40, 41) + Colunas(antes, 43, 44) + Colunas(antes, 46, 47);
        } else if (g.LeiauteDataDocumento == 0) {
            r.DataFinalEmissao = ConverteDataParaAAAAMMDD(Colunas(l, 28, 37));
            r.HoraFinalEmissao = Colunas(l, 39, 40) + Colunas(l, 42, 43) + Colunas(l, 45, 46);
        } else {
            // Layout 1 has no fixed columns: the date and the time are found by their separators
            // in the last five lines.
            r.DataFinalEmissao = ConverteDataParaAAAAMMDD(ExtraiDataOuHora('/', g.UltimasLinhas()));
            r.HoraFinalEmissao = ExtraiDigitos(ExtraiDataOuHora(':', g.UltimasLinhas()));
        }
        if (estado == 6 || estado == 7 || estado == 9) r.GNF = cab.CCF;
        static const char* const kDenominacao[] = {"LX", "RZ", "RG", "CC", "MF", "CN"};
        // State 4 is the first entry, so 5 gives "RZ" and 9 gives "CN"; the range test above keeps
        // the index inside the table.
        r.Denominacao = kDenominacao[estado - 4];
        if (estado == 5) r.CRZ = s.ContadorDocumento;
        if (estado == 6) r.GRG = s.ContadorDocumento;
        // Keeps the last four of the six digits: "000012" becomes "0012".
        if (estado == 7) r.CDC = Colunas(s.ContadorDocumento, 3, 6);
        GravaRegistroE(TipoE16, 0);
        if (estado == 5) {
            TRegistroE12& z = e.RegistroE12;
            CopiaCabecalhoRegistroE(z, cab);
            z.DataMovimento = e.DataMovimentoRFD;
            // Despite its place in the coupon, this date is set from the header line of each
            // document, so here it is the Z reduction's own.
            z.DataEmissao = g.CupomEmLeitura.DataEmissao;
            z.HoraEmissao = s.HoraDocumento;
            z.IncideDescontoISSQN = "N";
            GravaRegistroE(TipoE12, 0);
        }
    }
    // The records are not flushed yet. State 0 holds them in the store until the next document is
    // recognised, because a cancellation printed next still has to mark this coupon.
    s.EstadoDocumento = 0;
    s.DescargaPendente = true;
    g.CupomEmLeitura.CPFCNPJAdquirente = "";
    g.CupomEmLeitura.NomeAdquirente = "";
}

void InicioCupom(GeradorRFD& g) {
    EstadoLeituraRFD& s = g.leitura;
    // The document before goes to its file first, so none of the coupon's
    // own records lands among its records.
    if (s.DescargaPendente) Descarrega(g);
    s.EstadoDocumento = 1;
    TRegistroE14& c = g.CupomEmLeitura;
    c.Subtotal = "0";
    c.Acrescimo = "0";
    c.Desconto = "0";
    c.ValorTotal = "0";
    c.CancelamentoAcrescimo = "0";
    c.Cancelado = "N";
    c.TipoDesconto = "V";
    c.TipoAcrescimo = "V";
    c.OrdemDescontoAcrescimo = "D";
    // Fallback when the header pass found no movement date: the first coupon's date is used.
    if (Rfd().DataMovimentoRFD.empty()) Rfd().DataMovimentoRFD = c.DataEmissao;
    s.SequenciaItem = IncrementaSequencia("0");
    s.ItensEsgotados = false;
    // A coupon that ended without its payments' closing line, or with a
    // description still open, does not lend them to this one.
    s.EmPagamentos = false;
    s.DescricaoPendente = false;
}

// One line of the document pass. A document opens with its "COO:" line, gets its state from a
// title, passes its other lines to the content handlers and closes at "FAB:", which makes the next
// "COO:" line be awaited.
void LinhaDocumento(GeradorRFD& g, const std::string& l) {
    EstadoRfd& e = Rfd();
    EstadoLeituraRFD& s = g.leitura;
    if (!s.CabecalhoVisto) {
        if (Colunas(l, 39, 42) != "COO:") return;
        g.CabecalhoDocumento.CCF = Colunas(l, 27, 32);
        g.CabecalhoDocumento.COO = Colunas(l, 43, 48);
        // The date is turned round: "05/03/2010 14:30:07" gives "20100305" here and "143007" as
        // the time.
        g.CupomEmLeitura.DataEmissao = Colunas(l, 7, 10) + Colunas(l, 4, 5) + Colunas(l, 1, 2);
        s.HoraDocumento = Colunas(l, 12, 13) + Colunas(l, 15, 16) + Colunas(l, 18, 19);
        s.LinhaAposCabecalho = true;
        s.CabecalhoVisto = true;
        return;
    }
    // The state is set by the title line, so the earlier document is flushed on the line after it.
    // That one-line delay lets "CANCELAMENTO" reach the earlier coupon first.
    if (s.EstadoDocumento != 0 && s.DescargaPendente) Descarrega(g);

    const Aparada aparada(l);
    if (EhLinhaConsumidor(l)) {
        g.CupomEmLeitura.CPFCNPJAdquirente = ExtraiDigitos(l).substr(0, 14);
    } else if (ComecaEmMaiusculas(l, "CGC / CPF:-")) {
        g.CupomEmLeitura.CPFCNPJAdquirente = ExtraiDigitos(Colunas(l, 11, static_cast<int>(l.size())));
    } else if (ComecaEmMaiusculas(l, "NOME:")) {
        // A name counts only directly below a consumer line, which is index 3 of the last five.
        if (EhLinhaConsumidor(g.UltimasLinhas()[3]))
            g.CupomEmLeitura.NomeAdquirente = Colunas(l, 7, static_cast<int>(l.size()));
    } else if (aparada == "CUPOM FISCAL") {
        // Only remembered: the next line decides between a cancellation and a new coupon.
        s.TituloCupomVisto = true;
    } else if (aparada == "CUPOM FISCAL CANCELADO") {
        s.EstadoDocumento = 2;
    } else if (aparada == "CANCELAMENTO" && s.TituloCupomVisto) {
        s.EstadoDocumento = 3;
        s.TituloCupomVisto = false;
        // The coupon before, still in the store, is the one cancelled.
        e.RegistroE14.Cancelado = "S";
        GravaRegistroE(TipoE14, 0);
    } else if (aparada == "LEITURA  X") {
        s.EstadoDocumento = 4;
    } else if (aparada == "RELATORIO GERENCIAL") {
        s.EstadoDocumento = 6;
    } else if (aparada == "COMPROVANTE NAO-FISCAL") {
        s.EstadoDocumento = 9;
    } else if (aparada == "COMPROVANTE CREDITO OU DEBITO") {
        s.EstadoDocumento = 7;
    } else if (ContemNormalizado(l, kReducaoZ)) {
        s.EstadoDocumento = 5;
    } else if (ContemNormalizado(l, "LEITURA MEMORIA FISCAL")) {
        s.EstadoDocumento = 8;
    } else if (Colunas(l, 1, 4) == "FAB:") {
        Trailer(g, l);
        return;
    } else {
        if (s.EstadoDocumento == 5) TrataLinhaReducaoZ(g, l);
        // Comes before the coupon handler, so the line that starts the coupon is also read as its
        // content.
        if (s.TituloCupomVisto) InicioCupom(g);
        if (s.EstadoDocumento == 1) TrataLinhaCupomFiscal(g, l);
        // Only the first untitled line after the header can hold the counter: "GRG:000012" gives
        // "000012", and other text gives "0".
        if (s.LinhaAposCabecalho) {
            const std::string rotulo = Colunas(l, 1, 4);
            s.ContadorDocumento = rotulo == "CDC:" || rotulo == "GRG:" ? Colunas(l, 5, 10) : "0";
        }
        s.TituloCupomVisto = false;
        s.LinhaAposCabecalho = false;
    }
    // Repeated on each line of these documents, so Trailer finds zeros and fills in only the
    // counters of its own state.
    if (s.EstadoDocumento >= 4 && s.EstadoDocumento <= 9) {
        e.RegistroE16.GRG = "0";
        e.RegistroE16.CDC = "0";
        e.RegistroE16.CRZ = "0";
        e.RegistroE16.GNF = "0";
    }
}

}  // namespace

std::vector<std::string> LinhasTexto(const std::string& texto) {
    std::vector<std::string> linhas;
    const std::size_t n = texto.size();
    linhas.reserve(n / 32 + 1);
    const char* const b = texto.data();
    // The next CR and the next LF from the line's start, each looked for
    // again only once passed.
    auto proximo = [&](char c, std::size_t de) {
        const void* p = de < n ? std::memchr(b + de, c, n - de) : nullptr;
        return p ? static_cast<std::size_t>(static_cast<const char*>(p) - b) : n;
    };
    std::size_t inicio = 0, cr = proximo('\r', 0), lf = proximo('\n', 0);
    // A line end at the very end of the text adds no empty line: "A\r\nB\r\n" gives two lines. An
    // absent CR or LF stays at n and is never looked for again.
    while (inicio < n) {
        if (cr < inicio) cr = proximo('\r', inicio);
        if (lf < inicio) lf = proximo('\n', inicio);
        const std::size_t i = std::min(cr, lf);
        if (i == n) {
            linhas.emplace_back(texto, inicio, n - inicio);
            break;
        }
        linhas.emplace_back(texto, inicio, i - inicio);
        // CR LF is passed as one end, so "A\r\n\nB" gives "A", an empty line and "B".
        inicio = (i == cr && i + 1 < n && b[i + 1] == '\n') ? i + 2 : i + 1;
    }
    return linhas;
}

// Both ends are inclusive: columns 4 to 9 of "ABCDE" give "DE".
std::string Colunas(const std::string& linha, int a, int b) {
    if (a < 1) a = 1;
    if (b < a || static_cast<std::size_t>(a) > linha.size()) return std::string();
    return linha.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

std::string Coluna(const std::string& linha, int a) { return Colunas(linha, a, a); }

std::string Ultimos(const std::string& linha, int n) {
    if (n <= 0) return std::string();
    const std::size_t k = static_cast<std::size_t>(n);
    return linha.size() <= k ? linha : linha.substr(linha.size() - k);
}

void GeradorRFD::NovaLinha(const std::string& linha) {
    // The new line takes the place of the oldest, and the next slot becomes the oldest.
    anel_[maisAntiga_] = linha;
    maisAntiga_ = (maisAntiga_ + 1) % anel_.size();
    emOrdemValida_ = false;
}

void GeradorRFD::LimpaUltimasLinhas() {
    for (std::string& l : anel_) l.clear();
    maisAntiga_ = 0;
    emOrdemValida_ = false;
}

// Gives five entries, empty for lines not read yet, the current line last. The order is rebuilt
// only after a new line; the reference is to that one vector, so its content changes with later
// calls.
const std::vector<std::string>& GeradorRFD::UltimasLinhas() const {
    if (emOrdemValida_) return emOrdem_;
    emOrdem_.resize(anel_.size());
    for (std::size_t i = 0; i < anel_.size(); ++i) emOrdem_[i] = anel_[(maisAntiga_ + i) % anel_.size()];
    emOrdemValida_ = true;
    return emOrdem_;
}

bool LeCabecalhoImpressaoRFD(GeradorRFD& g, const std::vector<std::string>& linhas) {
    plat::ProcessaMensagens();
    g.LimpaUltimasLinhas();
    bool cabecalhoVisto = false, segue = true;
    int estado = 0;
    for (const std::string& l : linhas) {
        // Stored before it is handled, so the handlers find the current line at index 4.
        g.NovaLinha(l);
        LinhaCabecalho(g, l, estado, cabecalhoVisto, segue);
        if (!segue) return false;
    }
    ApagaArquivosRegistrosE();
    return true;
}

void LeDocumentosImpressaoRFD(GeradorRFD& g, const std::vector<std::string>& linhas) {
    g.LimpaUltimasLinhas();
    const int indiceE13 = g.leitura.IndiceE13;
    const int indiceE17 = g.leitura.IndiceE17, indiceE18 = g.leitura.IndiceE18;
    const bool emNaoFiscais = g.leitura.EmTotalizadoresNaoFiscais, emMeios = g.leitura.EmMeiosPagamento;
    // The document state starts anew, but the Z reduction indices and flags are carried over,
    // among them the IndiceE13 reset in the header pass.
    g.leitura = EstadoLeituraRFD();
    g.leitura.IndiceE13 = indiceE13;
    g.leitura.IndiceE17 = indiceE17;
    g.leitura.IndiceE18 = indiceE18;
    g.leitura.EmTotalizadoresNaoFiscais = emNaoFiscais;
    g.leitura.EmMeiosPagamento = emMeios;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        plat::ProcessaMensagens();
        // Blank lines never reach the tests, unless the file ends with one.
        while (i + 1 < linhas.size() && EmBranco(linhas[i])) ++i;
        g.NovaLinha(linhas[i]);
        LinhaDocumento(g, linhas[i]);
    }
    // No further document follows to flush the last one, so it is done here, before the partial
    // files are joined.
    GeraArquivosRFD();
    ApagaArquivosRegistrosE();
    ConsolidaArquivosRFD();
}

// Joins the partial files of the movement date into a new "RFD.DAT", from memory when they are
// kept there and otherwise from the disk. Those of other dates stay where they are.
void ConsolidaArquivosRFD() {
    const std::string pasta = MontaPastaRFDTemp();
    const std::string extensao = ExtensaoDataRFD(Rfd().DataMovimentoRFD);
    const std::string mascara = pasta + "RFD*" + extensao;
    GravaLog("***(CMD1)  Consolidando RFD.DAT ***" + mascara);
    const std::string rfdDat = pasta + "RFD.DAT";
    ApagaArquivoSeExiste(rfdDat);
    std::string todas;
    auto junta = [&](const std::string& nome, const std::string& texto) {
        GravaLog("***(CMD1A):Lendo " + pasta + nome + " ***");
        // Each line as the text has it, ended by CR LF.
        std::size_t inicio = 0;
        while (inicio < texto.size()) {
            std::size_t fim = texto.find('\n', inicio);
            const std::size_t proximo = fim == std::string::npos ? texto.size() : fim + 1;
            if (fim == std::string::npos) fim = texto.size();
            // Drops the CR of a CR LF pair, which the append below puts back. A last line without
            // an end gets one too.
            if (fim > inicio && texto[fim - 1] == '\r') --fim;
            todas.append(texto, inicio, fim - inicio);
            todas += "\r\n";
            inicio = proximo;
        }
    };
    std::vector<std::string> lidos;
    if (std::map<std::string, std::string>* memoria = ParciaisEmMemoria()) {
        std::size_t tamanho = 0;
        for (const auto& p : *memoria) tamanho += p.second.size();
        todas.reserve(tamanho);
        for (auto p = memoria->begin(); p != memoria->end();) {
            // For a key without a backslash, npos + 1 wraps to 0 and the whole key is the name.
            const std::string nome = p->first.substr(p->first.rfind('\\') + 1);
            if (p->first.compare(0, pasta.size(), pasta) != 0 || !EhArquivoRFDParcial(nome, extensao)) {
                ++p;
                continue;
            }
            junta(nome, p->second);
            // erase returns the next entry, so the loop advances here without touching the removed
            // one.
            p = memoria->erase(p);
        }
    } else {
        for (const std::string& nome : plat::ListaArquivos(mascara)) {
            // The mask may match more than partial files, so each name is checked again.
            if (!EhArquivoRFDParcial(nome, extensao)) continue;
            std::string texto;
            // A partial file that cannot be read stops the run before "RFD.DAT" is written, so the
            // joined file never lacks one unnoticed.
            if (!plat::LeArquivo(pasta + nome, texto)) throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(pasta + nome));
            junta(nome, texto);
            lidos.push_back(nome);
        }
    }
    // The partial files go only once their lines are in "RFD.DAT".
    if (!plat::GravaArquivo(rfdDat, todas)) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(rfdDat));
    for (const std::string& nome : lidos) plat::ApagaArquivo(pasta + nome);
}

}  // namespace mavro::rfd
