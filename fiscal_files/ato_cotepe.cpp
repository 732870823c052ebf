#include "fiscal_files/ato_cotepe.h"

#include "fiscal_files/ordena_linhas.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro::rfd {

namespace {

// The offset counts from 0 and skips the letter: "E12..." gives "12".
std::string TipoDaLinha(const std::string& linha) { return Trecho(linha, 1, 2); }

// Characters 2-3 of a line read as a number.
bool NumeroDoTipo(const std::string& linha, int& n) { return TextoParaInteiro(TipoDaLinha(linha), n); }

}  // namespace

MV_RFD_LINHA_DE(TRegistroE00, "E00", MV_CAMPOS_E00);
MV_RFD_LINHA_DE(TRegistroE01, "E01", MV_CAMPOS_E01);
MV_RFD_LINHA_DE(TRegistroE02, "E02", MV_CAMPOS_E02);
MV_RFD_LINHA_DE(TLinhaE05, "E05", MV_CAMPOS_E05);
MV_RFD_LINHA_DE(TLinhaE06, "E06", MV_CAMPOS_E06);
MV_RFD_LINHA_DE(TLinhaE07, "E07", MV_CAMPOS_E07);
MV_RFD_LINHA_DE(TLinhaE08, "E08", MV_CAMPOS_E08);
MV_RFD_LINHA_DE(TRegistroE09, "E09", MV_CAMPOS_E09);
MV_RFD_LINHA_DE(TRegistroE10, "E10", MV_CAMPOS_E10);
MV_RFD_LINHA_DE(TLinhaE11, "E11", MV_CAMPOS_E11);
MV_RFD_LINHA_DE(TRegistroE12, "E12", MV_CAMPOS_E12);
MV_RFD_LINHA_DE(TRegistroE13, "E13", MV_CAMPOS_E13);
MV_RFD_LINHA_DE(TRegistroE14, "E14", MV_CAMPOS_E14);
MV_RFD_LINHA_DE(TRegistroE15, "E15", MV_CAMPOS_E15);
MV_RFD_LINHA_DE(TRegistroE16, "E16", MV_CAMPOS_E16);
MV_RFD_LINHA_DE(TRegistroE17, "E17", MV_CAMPOS_E17);
MV_RFD_LINHA_DE(TRegistroE18, "E18", MV_CAMPOS_E18);
MV_RFD_LINHA_DE(TRegistroE21, "E21", MV_CAMPOS_E21);

const Leiaute<TRegistroE00>& LeiauteE00() { return LeiauteDe<TRegistroE00>(); }
const Leiaute<TRegistroE01>& LeiauteE01() { return LeiauteDe<TRegistroE01>(); }
const Leiaute<TRegistroE02>& LeiauteE02() { return LeiauteDe<TRegistroE02>(); }
const Leiaute<TLinhaE05>& LeiauteE05() { return LeiauteDe<TLinhaE05>(); }
const Leiaute<TLinhaE06>& LeiauteE06() { return LeiauteDe<TLinhaE06>(); }
const Leiaute<TLinhaE07>& LeiauteE07() { return LeiauteDe<TLinhaE07>(); }
const Leiaute<TLinhaE08>& LeiauteE08() { return LeiauteDe<TLinhaE08>(); }
const Leiaute<TRegistroE09>& LeiauteE09() { return LeiauteDe<TRegistroE09>(); }
const Leiaute<TRegistroE10>& LeiauteE10() { return LeiauteDe<TRegistroE10>(); }
const Leiaute<TLinhaE11>& LeiauteE11() { return LeiauteDe<TLinhaE11>(); }
const Leiaute<TRegistroE12>& LeiauteE12() { return LeiauteDe<TRegistroE12>(); }
const Leiaute<TRegistroE13>& LeiauteE13() { return LeiauteDe<TRegistroE13>(); }
const Leiaute<TRegistroE14>& LeiauteE14() { return LeiauteDe<TRegistroE14>(); }
const Leiaute<TRegistroE15>& LeiauteE15() { return LeiauteDe<TRegistroE15>(); }
const Leiaute<TRegistroE16>& LeiauteE16() { return LeiauteDe<TRegistroE16>(); }
const Leiaute<TRegistroE17>& LeiauteE17() { return LeiauteDe<TRegistroE17>(); }
const Leiaute<TRegistroE18>& LeiauteE18() { return LeiauteDe<TRegistroE18>(); }
const Leiaute<TRegistroE21>& LeiauteE21() { return LeiauteDe<TRegistroE21>(); }

std::string LinhaE00(const TRegistroE00& e00, const TRegistroE12& e12) {
    // Works on a copy, so the caller's record keeps its own values while the three identifying
    // fields of E12 replace them in the line.
    TRegistroE00 r = e00;
    r.NumeroFabricacao = e12.NumeroFabricacao;
    r.MFAdicional = e12.MFAdicional;
    r.NumeroUsuario = e12.NumeroUsuario;
    return MontaLinha(LeiauteE00(), r);
}

std::string LinhaE01(const TRegistroE01& e01, const TRegistroE00& e00, const TRegistroE12& e12) {
    // Fabrication number and memory letter come from E12, not from the E00 record, whose own
    // copies LinhaE00 also overrides; both lines thus identify the same printer.
    TRegistroE01 r = e01;
    r.NumeroFabricacao = e12.NumeroFabricacao;
    r.MFAdicional = e12.MFAdicional;
    r.TipoECF = e00.TipoECF;
    r.Marca = e00.Marca;
    r.Modelo = e00.Modelo;
    return MontaLinha(LeiauteE01(), r);
}

// From here on the record is written as it stands: nothing fills in the head, so the caller must
// have set it, for the bufferless lines through CabecalhoLinhaE::De.
std::string LinhaE02(const TRegistroE02& r) { return MontaLinha(LeiauteE02(), r); }
std::string LinhaE05(const TLinhaE05& r) { return MontaLinha(LeiauteE05(), r); }
std::string LinhaE06(const TLinhaE06& r) { return MontaLinha(LeiauteE06(), r); }
std::string LinhaE07(const TLinhaE07& r) { return MontaLinha(LeiauteE07(), r); }
std::string LinhaE08(const TLinhaE08& r) { return MontaLinha(LeiauteE08(), r); }
std::string LinhaE09(const TRegistroE09& r) { return MontaLinha(LeiauteE09(), r); }
std::string LinhaE10(const TRegistroE10& r) { return MontaLinha(LeiauteE10(), r); }
std::string LinhaE11(const TLinhaE11& r) { return MontaLinha(LeiauteE11(), r); }
std::string LinhaE12(const TRegistroE12& r) { return MontaLinha(LeiauteE12(), r); }
std::string LinhaE13(const TRegistroE13& r) { return MontaLinha(LeiauteE13(), r); }
std::string LinhaE14(const TRegistroE14& r) { return MontaLinha(LeiauteE14(), r); }
std::string LinhaE15(const TRegistroE15& r) { return MontaLinha(LeiauteE15(), r); }
std::string LinhaE16(const TRegistroE16& r) { return MontaLinha(LeiauteE16(), r); }
std::string LinhaE17(const TRegistroE17& r) { return MontaLinha(LeiauteE17(), r); }
std::string LinhaE18(const TRegistroE18& r) { return MontaLinha(LeiauteE18(), r); }
std::string LinhaE21(const TRegistroE21& r) { return MontaLinha(LeiauteE21(), r); }

// Explicit ASCII ranges keep the result independent of the locale and drop accented bytes.
// Characters are removed, not replaced: "AB/12.3" becomes "AB123", different inputs can end up
// equal, and a text with no accepted character gives an empty string.
std::string NomeArquivoSeguro(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            r += c;
    return r;
}

// COO "123" gives "RFD000123" plus the extension, the nine-character stem that EhArquivoRFDParcial
// looks for.
std::string ArquivoRFDParcial(const std::string& coo) {
    return MontaPastaRFDTemp() + "RFD" + PreencheZerosEsquerda(coo, 6) + ExtensaoDataRFD(Rfd().DataMovimentoRFD);
}

bool EhArquivoRFDParcial(const std::string& nome, const std::string& extensao) {
    // The length test must come first: substr throws when its start lies past the end of a short
    // name. It also rules out "RFD.DAT", whose 7 characters are fewer than the 9 of the stem
    // alone.
    if (nome.size() != 9 + extensao.size()) return false;
    if (Maiusculas(nome.substr(0, 3)) != "RFD" || !VerificaNumerico(nome.substr(3, 6))) return false;
    return Maiusculas(nome.substr(9)) == Maiusculas(extensao);
}

std::string NomeArquivoRFD(const std::string& prefixo, bool tdm, const plat::DataHora& agora) {
    // Blanks go first and then the other unaccepted characters, so the six characters taken in the
    // TDM form are counted on the cleaned number: "ABC0012345" gives "012345".
    const std::string fabricacao = NomeArquivoSeguro(SemBrancos(Rfd().RegistroE12.NumeroFabricacao));
    if (tdm)
        return NomeArquivoSeguro(prefixo) + CopiaDireita(fabricacao, 6) + ExtensaoDataRFD(Rfd().DataMovimentoRFD);
    // Each part is padded to two digits, so 9:05:07 gives "090507" and the name keeps a fixed
    // shape. The time makes a later run get a new name, whereas the TDM name repeats for the same
    // prefix, printer and date and so meets the merge in MontaArquivoFinalRFD.
    const std::string hora = PreencheZerosEsquerda(std::to_string(agora.hora), 2) +
                             PreencheZerosEsquerda(std::to_string(agora.minuto), 2) +
                             PreencheZerosEsquerda(std::to_string(agora.segundo), 2);
    return fabricacao + "_" + NomeArquivoSeguro(Rfd().DataMovimentoRFD) + "_" + hora + ".TXT";
}

bool MontaArquivoFinalRFD(const std::string& nome, bool tdm, bool copia) {
    const std::string pasta = MontaPastaRFDTemp();
    const std::string rfdDat = pasta + "RFD.DAT";
    const std::string final = pasta + nome;

    ListaOrdenada lista;
    std::size_t tamanho = 0;
    auto adiciona = [&](std::string& l) {
        tamanho += l.size() + 2;
        lista.Adiciona(std::move(l));
    };
    std::string texto;
    if (LeArquivoDeTrabalho(rfdDat, texto))
        for (std::string& l : DivideLinhas(texto)) adiciona(l);
    // An earlier file of the same name keeps its document records; the
    // identification and memory records come only from this conversion.
    if (LeArquivoDeTrabalho(final, texto))
        for (std::string& l : DivideLinhas(texto)) {
            int tipo = 0;
            if (NumeroDoTipo(l, tipo) && tipo > 11) adiciona(l);
        }

    std::string saida;
    saida.reserve(tamanho);
    const std::string* anterior = nullptr;
    for (const std::string& l : lista.Linhas()) {
        const bool repetida = anterior && *anterior == l;
        anterior = &l;
        if (repetida) continue;
        if (!tdm) {
            int tipo = 3;
            if (!NumeroDoTipo(l, tipo)) tipo = 3;
            if (tipo >= 3 && tipo <= 11) continue;
        }
        saida += l;
        saida += "\r\n";
    }
    // The earlier file, here and at PathRFD, gives way only to a whole new one.
    if (!plat::SubstituiArquivo(final, saida)) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(final));
    bool copiado = true;
    if (copia) {
        const std::string destino = Configuracao().PathRFD;
        if (!plat::PastaExiste(destino)) plat::CriaPasta(destino);
        copiado = plat::SubstituiArquivo(destino + nome, saida);
    }
    ApagaArquivoSeExiste(rfdDat);
    return copiado;
}

}  // namespace mavro::rfd
