// The counters line (E11) and the records of a fiscal-memory reading: E02,
// E05 to E10, and the Sintegra records 10 and 11 of the same user.
#include "command_language/registradores.h"
#include "command_language/transceptor.h"
#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/rfd_gerador.h"
#include "fiscal_files/sintegra.h"
#include "fiscal_files/texto_impressao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro::rfd {

namespace {

// Register indices of the counters.
constexpr int kRegGT = 3, kRegCOO = 6, kRegGNF = 7, kRegCRZ = 9, kRegCRO = 10, kRegGRG = 54, kRegCCF = 55,
              kRegCFD = 56;

// The section of the printed reading that the lines now being read belong to. Only equality is
// tested, so the gaps between the values carry no meaning.
enum EstadoMF { Nenhum = 0, Usuarios = 1, CodificacaoGT = 2, SoftwareBasico = 5, Reinicios = 6, FitaDetalhe = 7 };

// Works for any line type with these three fields. The CNPJ is left to the caller, since not every
// record is given it.
template <class L>
void Cabecalho(L& linha, const CabecalhoRegistroE& c) {
    linha.NumeroFabricacao = c.NumeroFabricacao;
    linha.MFAdicional = c.MFAdicional;
    linha.ModeloECF = c.ModeloECF;
}

// A state machine over the lines of one reading. Headings switch estado_, and the lines below them
// are read by PorEstado according to it. Finished records gather in saida_, while the user's data
// lives in the shared Rfd() and is taken from there by the later records. It holds g by reference,
// so g must outlive it.
class LeituraMF {
public:
    explicit LeituraMF(const GeradorRFD& g) : g_(g) {}

    // Headings are tested before anything else, so a heading never reaches PorEstado as data. The
    // "MOEDA:" and "MFD:" lines are complete records in themselves and leave the current section
    // open. Blank lines are dropped.
    void Linha(const std::string& l) {
        EstadoRfd& e = Rfd();
        if (ContemNormalizado(l, "REINICIO  OPERA\xC7\xC3O")) {
            estado_ = Reinicios;
        } else if (ContemNormalizado(l, "IMPRESS\xC3O FITA DETALHE")) {
            estado_ = FitaDetalhe;
            sequencia_ = 1;
        } else if (ContemNormalizado(l, "USU\xC1RIOS")) {
            estado_ = Usuarios;
        } else if (SemBrancos(l) == "CODIFICA\xC7\xC3O GT:") {
            estado_ = CodificacaoGT;
        } else if (ContemNormalizado(l, "SOFTWARE B\xC1SICO:")) {
            estado_ = SoftwareBasico;
        } else if (ContemNormalizado(l, "MOEDA:")) {
            TLinhaE06 r;
            Cabecalho(r, e.RegistroE02);
            // Takes whatever CNPJ the shared E02 holds now; a user line read later does not change
            // records already appended.
            r.CNPJ = e.RegistroE02.CNPJ;
            r.Data = ConverteDataParaAAAAMMDD(Colunas(l, 12, 21));
            r.Hora = ExtraiDigitos(Colunas(l, 23, 30));
            r.Simbolo = Colunas(l, 7, 10);
            Anexa(LinhaE06(r));
        } else if (Colunas(l, 1, 4) == "MFD:") {
            TLinhaE08 r;
            Cabecalho(r, e.RegistroE02);
            r.CNPJ = e.RegistroE02.CNPJ;
            r.NumeroSerieMFD = SemBrancos(Colunas(l, 6, static_cast<int>(l.size())));
            Anexa(LinhaE08(r));
        } else if (ContemNormalizado(l, "REDU\xC7\xD5" "ES DI\xC1RIAS")) {
            estado_ = Nenhum;
            // The E02 is written only here, once the user section has filled it. With several
            // users, each overwrites the one before, so the last one read is written. Records 10
            // and 11 are built at the same point because they take CNPJ and IE from this E02.
            Anexa(LinhaE02(e.RegistroE02));
            e.DadosInformanteSintegra.Registro10 = MontaRegistro10();
            e.DadosInformanteSintegra.Registro11 = MontaRegistro11();
        } else if (!SemBrancos(l).empty()) {
            PorEstado(l);
        }
    }

    const std::string& Texto() const { return saida_; }

private:
    void Anexa(const std::string& linha) {
        saida_ += linha;
        saida_ += "\r\n";
    }

    void PorEstado(const std::string& l) {
        EstadoRfd& e = Rfd();
        const CabecalhoRegistroE& cab = g_.CabecalhoDocumento;
        switch (estado_) {
            case Usuarios: {
                TRegistroE02& u = e.RegistroE02;
                CopiaCabecalhoRegistroE(u, cab);
                if (Colunas(l, 1, 8) == "Usuario:") {
                    u.NumeroOrdemUsuario = Colunas(l, 9, 10);
                    u.CRO = Colunas(l, 17, 19);
                    u.DataCadastro = ConverteDataParaAAAAMMDD(Colunas(l, 22, 31));
                    u.HoraCadastro = ExtraiDigitos(Colunas(l, 34, 41));
                } else if (ContemNormalizado(l, "CNPJ:")) {
                    u.CNPJ = ExtraiDigitos(Colunas(l, 8, 27)).substr(0, 14);
                } else if (ContemNormalizado(l, "IE:")) {
                    const std::string d = ExtraiDigitos(Colunas(l, 8, 27));
                    // A registration without digits, such as "ISENTO", is kept as text instead of
                    // becoming empty.
                    u.IE = (d.empty() ? SemBrancos(Colunas(l, 8, 27)) : d).substr(0, 14);
                }
                break;
            }
            case CodificacaoGT:
                // An E05 takes two lines: this one gives date and time, held in e05_ until the
                // line of letters completes it.
                if (Colunas(l, 1, 11) == "a partir de") {
                    TLinhaE05 r;
                    Cabecalho(r, e.RegistroE02);
                    r.CNPJ = e.RegistroE02.CNPJ;
                    r.Data = ConverteDataParaAAAAMMDD(Colunas(l, 13, 22));
                    r.Hora = ExtraiDigitos(Colunas(l, 24, 31));
                    e05_ = r;
                    temE05_ = true;
                } else {
                    std::string letras;
                    // Ten letters, at columns 3, 8, 13 and so on up to 48. The section closes
                    // after them, so a heading yields at most one E05.
                    for (int c = 3; c <= 48; c += 5) letras += Coluna(l, c);
                    estado_ = Nenhum;
                    // Letters without their "a partir de" line have no date
                    // to go with: no record.
                    if (temE05_) {
                        e05_.Codificacao = letras;
                        Anexa(LinhaE05(e05_));
                    }
                    temE05_ = false;
                }
                break;
            case SoftwareBasico: {
                TLinhaE07 r;
                Cabecalho(r, e.RegistroE02);
                r.Versao = Colunas(l, 1, 8);
                r.Data = ConverteDataParaAAAAMMDD(Colunas(l, 10, 19));
                Anexa(LinhaE07(r));
                // The E07 carries only the date; date and time also go to the shared E01, where
                // the last version line read prevails.
                e.RegistroE01.DataSB = r.Data;
                e.RegistroE01.HoraSB = ExtraiDigitos(Colunas(l, 23, 30));
                break;
            }
            case Reinicios:
                // Two restarts are printed side by side. For the one at column 27, the CRO is in
                // 27-29, the "#" mark in 30, the date in 32-41 and the time in the pairs at 43, 46
                // and 49.
                for (int p : {1, 27}) {
                    const std::string cro = Colunas(l, p, p + 2);
                    // A half without digits is a column title or an empty right side, not a
                    // restart.
                    if (cro.find_first_of("0123456789") == std::string::npos) continue;
                    TRegistroE09& r = e.RegistroE09;
                    r.CRO = cro;
                    r.DataIntervencao = ConverteDataParaAAAAMMDD(Colunas(l, p + 5, p + 14));
                    r.HoraIntervencao =
                        Colunas(l, p + 16, p + 17) + Colunas(l, p + 19, p + 20) + Colunas(l, p + 22, p + 23);
                    r.IndicadorIntervencao = Coluna(l, p + 3) == "#" ? "S" : "N";
                    CopiaCabecalhoRegistroE(r, cab);
                    Anexa(LinhaE09(r));
                }
                break;
            case FitaDetalhe: {
                TRegistroE10& r = e.RegistroE10;
                CopiaCabecalhoRegistroE(r, cab);
                // The title row must be skipped before the branch below, or it would use up a
                // sequence number.
                if (l.find("DATA") != std::string::npos) break;
                // The CNPJ line closes the record whose date and COO range came from the line
                // before it, so only here is the E10 written.
                if (Colunas(l, 1, 5) == "CNPJ:") {
                    r.CNPJ = ExtraiDigitos(Colunas(l, 6, 25)).substr(0, 14);
                    Anexa(LinhaE10(r));
                } else {
                    r.DataEmissao = ConverteDataParaAAAAMMDD(Colunas(l, 1, 10));
                    r.NumeroSequencial = std::to_string(sequencia_);
                    r.COOInicial = Colunas(l, 24, 29);
                    r.COOFinal = Colunas(l, 36, 41);
                    ++sequencia_;
                }
                break;
            }
            default:
                break;
        }
    }

    const GeradorRFD& g_;
    int estado_ = Nenhum;
    int sequencia_ = 1;
    TLinhaE05 e05_;
    // True while e05_ has its date but still waits for its letters.
    bool temE05_ = false;
    std::string saida_;
};

}  // namespace

// Gives the same layout as MontaLinhaContadores, 92 characters from a full line of 74. The date in
// columns 61-68 is turned around: "05032024" becomes "20240305".
std::string CorpoE11DaLinha(const std::string& l) {
    return Colunas(l, 1, 30) + std::string(12, '0') + Colunas(l, 31, 36) + std::string(6, '0') + Colunas(l, 37, 60) +
           Colunas(l, 65, 68) + Colunas(l, 63, 64) + Colunas(l, 61, 62) + Colunas(l, 69, 74);
}

// Answers 1 even when the file cannot be read or has no lines; corpo then keeps what the caller
// put in it. A crz of "57" reads "E11_0057.TXT".
std::int32_t LeLinhaE11(std::string& corpo, const std::string& crz) {
    std::string texto;
    const std::string arquivo = MontaPastaRFDTemp() + "E11_" + PreencheZerosEsquerda(crz, 4) + ".TXT";
    if (LeArquivoDeTrabalho(arquivo, texto)) {
        const std::vector<std::string> linhas = LinhasTexto(texto);
        if (!linhas.empty()) corpo = CorpoE11DaLinha(linhas[0]);
    }
    return 1;
}

// Stops at the first answer other than 1 and returns it, leaving corpo partly filled, so corpo
// counts only when the result is 1.
std::int32_t MontaLinhaContadores(std::string& corpo) {
    corpo.clear();
    std::string valor;
    auto le = [&](int indice) { return LeRegistrador(valor, indice); };
    // This is the order of the fields in the record, not that of the register indices.
    for (int indice : {kRegCRZ, kRegCRO, kRegCOO, kRegGNF, kRegCCF}) {
        const std::int32_t r = le(indice);
        if (r != 1) return r;
        corpo += PreencheZerosEsquerda(valor, 6);
    }
    std::int32_t r = le(kRegGRG);
    if (r != 1) return r;
    corpo += std::string(12, '0') + PreencheZerosEsquerda(valor, 6) + std::string(6, '0');
    if ((r = le(kRegCFD)) != 1) return r;
    corpo += PreencheZerosEsquerda(valor, 6);
    if ((r = le(kRegGT)) != 1) return r;
    corpo += PreencheZerosEsquerda(valor, 18);
    if ((r = ExecutaComandoKOV("LeData", "NomeData=\"Data\"")) != 1) return r;
    // The answer is used before LeHora runs, as both commands are read through Estado().Resposta.
    corpo += PreencheZerosEsquerda(ConverteDataParaAAAAMMDD(Estado().Resposta), 8);
    if ((r = ExecutaComandoKOV("LeHora", "NomeHora=\"Hora\"")) != 1) return r;
    corpo += PreencheZerosEsquerda(Estado().Resposta, 6);
    return r;
}

// One LeituraMF takes all the lines in printed order, since the section carries over from line to
// line. The file is appended to once, at the end, and not at all when no record came out.
void LeRegistrosMemoriaFiscal(const GeradorRFD& g, const std::vector<std::string>& linhas) {
    LeituraMF leitura(g);
    for (const std::string& l : linhas) leitura.Linha(l);
    if (!leitura.Texto().empty()) AnexaAoRFDDat(leitura.Texto());
}

}  // namespace mavro::rfd
