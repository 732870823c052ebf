// The Ato COTEPE/ICMS 17/04 file of one Z reduction ("AC1704 01.00.00"):
// the layout of every record line, the names of the partial and final files,
// and the final assembly of the sorted file.
#pragma once

#include <string>

#include "fiscal_files/rfd/campo.h"
#include "fiscal_files/rfd/registros.h"
#include "platform/platform.h"

namespace mavro::rfd {

// The three leading fields of the lines without a store buffer (E05 to E08,
// E11): fabrication number, additional memory letter and model.
struct CabecalhoLinhaE {
    Campo NumeroFabricacao, MFAdicional, ModeloECF;
    void De(const CabecalhoRegistroE& c) {
        NumeroFabricacao = c.NumeroFabricacao;
        MFAdicional = c.MFAdicional;
        ModeloECF = c.ModeloECF;
    }
};

// The tables of the lines without a store buffer (rows as campo.h says).

// E05, GT coding: the date (YYYYMMDD) and time from which it applies, and
// its ten code letters in digit order.
#define MV_CAMPOS_E05(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    CABECALHO(NumeroFabricacao)                                       \
    CABECALHO(MFAdicional)                                            \
    CABECALHO(ModeloECF)                                              \
    LINHA(CNPJ,        N,     14)                                     \
    LINHA(Data,        Data,   8)                                     \
    LINHA(Hora,        Hora,   6)                                     \
    LINHA(Codificacao, C,     10)

// E06, currency symbol: date (YYYYMMDD) and time of the change.
#define MV_CAMPOS_E06(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    CABECALHO(NumeroFabricacao)                                       \
    CABECALHO(MFAdicional)                                            \
    CABECALHO(ModeloECF)                                              \
    LINHA(CNPJ,    N,     14)                                         \
    LINHA(Data,    Data,   8)                                         \
    LINHA(Hora,    Hora,   6)                                         \
    LINHA(Simbolo, A,      4)

// E07, basic-software version and its date (YYYYMMDD).
#define MV_CAMPOS_E07(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    CABECALHO(NumeroFabricacao)                                       \
    CABECALHO(MFAdicional)                                            \
    CABECALHO(ModeloECF)                                              \
    LINHA(Versao, A,     10)                                          \
    LINHA(Data,   Data,   8)

// E08, serial number of the detail-tape memory.
#define MV_CAMPOS_E08(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    CABECALHO(NumeroFabricacao)                                       \
    CABECALHO(MFAdicional)                                            \
    CABECALHO(ModeloECF)                                              \
    LINHA(CNPJ,           N,  14)                                     \
    LINHA(NumeroSerieMFD, A,  20)

// E11, the counters at the time of the file.
#define MV_CAMPOS_E11(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    CABECALHO(NumeroFabricacao)                                       \
    CABECALHO(MFAdicional)                                            \
    CABECALHO(ModeloECF)                                              \
    LINHA(CRZ,  N,      6)                                            \
    LINHA(CRO,  N,      6)                                            \
    LINHA(COO,  N,      6)                                            \
    LINHA(GNF,  N,      6)                                            \
    LINHA(CCF,  N,      6)                                            \
    FIXO(Zeros, 12)                                                   \
    LINHA(GRG,  N,      6)                                            \
    FIXO(Zeros, 6)                                                    \
    LINHA(CFD,  N,      6)                                            \
    LINHA(GT,   N,     18)                                            \
    LINHA(Data, Data,   8)                                            \
    LINHA(Hora, Hora,   6)

struct TLinhaE05 : CabecalhoLinhaE { MV_RFD_MEMBROS(MV_CAMPOS_E05) };
struct TLinhaE06 : CabecalhoLinhaE { MV_RFD_MEMBROS(MV_CAMPOS_E06) };
struct TLinhaE07 : CabecalhoLinhaE { MV_RFD_MEMBROS(MV_CAMPOS_E07) };
struct TLinhaE08 : CabecalhoLinhaE { MV_RFD_MEMBROS(MV_CAMPOS_E08) };
struct TLinhaE11 : CabecalhoLinhaE { MV_RFD_MEMBROS(MV_CAMPOS_E11) };

// Line tables, in field order, with their kinds and widths.
const Leiaute<TRegistroE00>& LeiauteE00();
const Leiaute<TRegistroE01>& LeiauteE01();
const Leiaute<TRegistroE02>& LeiauteE02();
const Leiaute<TLinhaE05>& LeiauteE05();
const Leiaute<TLinhaE06>& LeiauteE06();
const Leiaute<TLinhaE07>& LeiauteE07();
const Leiaute<TLinhaE08>& LeiauteE08();
const Leiaute<TRegistroE09>& LeiauteE09();
const Leiaute<TRegistroE10>& LeiauteE10();
const Leiaute<TLinhaE11>& LeiauteE11();
const Leiaute<TRegistroE12>& LeiauteE12();
const Leiaute<TRegistroE13>& LeiauteE13();
const Leiaute<TRegistroE14>& LeiauteE14();
const Leiaute<TRegistroE15>& LeiauteE15();
const Leiaute<TRegistroE16>& LeiauteE16();
const Leiaute<TRegistroE17>& LeiauteE17();
const Leiaute<TRegistroE18>& LeiauteE18();
const Leiaute<TRegistroE21>& LeiauteE21();

// The lines. E00 takes the fabrication number, memory letter and user
// number from RegistroE12; E01 takes them from RegistroE12 and the type,
// make and model of the ECF from RegistroE00, as the generator keeps them.
std::string LinhaE00(const TRegistroE00& e00, const TRegistroE12& e12);
std::string LinhaE01(const TRegistroE01& e01, const TRegistroE00& e00, const TRegistroE12& e12);
std::string LinhaE02(const TRegistroE02& r);
std::string LinhaE05(const TLinhaE05& r);
std::string LinhaE06(const TLinhaE06& r);
std::string LinhaE07(const TLinhaE07& r);
std::string LinhaE08(const TLinhaE08& r);
std::string LinhaE09(const TRegistroE09& r);
std::string LinhaE10(const TRegistroE10& r);
std::string LinhaE11(const TLinhaE11& r);
std::string LinhaE12(const TRegistroE12& r);
std::string LinhaE13(const TRegistroE13& r);
std::string LinhaE14(const TRegistroE14& r);
std::string LinhaE15(const TRegistroE15& r);
std::string LinhaE16(const TRegistroE16& r);
std::string LinhaE17(const TRegistroE17& r);
std::string LinhaE18(const TRegistroE18& r);
std::string LinhaE21(const TRegistroE21& r);

// Only letters, digits, "_" and "-" of a piece of a file name built from
// device data.
std::string NomeArquivoSeguro(const std::string& texto);

// RFDTEMP + "RFD" + the COO as 6 digits + ExtensaoDataRFD(DataMovimentoRFD).
std::string ArquivoRFDParcial(const std::string& coo);
// Whether a file name (without folder) is a partial file of the given date
// extension: "RFD", six digits and the extension, letters in any case.
bool EhArquivoRFDParcial(const std::string& nome, const std::string& extensao);
// The final file's name. TDM form: prefixo + the last 6 characters of the
// trimmed fabrication number of RegistroE12 + ExtensaoDataRFD(DataMovimentoRFD);
// otherwise the trimmed fabrication number + "_" + DataMovimentoRFD + "_" +
// HHMMSS of `agora` + ".TXT".
std::string NomeArquivoRFD(const std::string& prefixo, bool tdm, const plat::DataHora& agora);

// The final assembly: the lines of RFDTEMP\"RFD.DAT" and the E12 to E21
// lines of an earlier RFDTEMP\nome, sorted, repeated lines once, without
// the E03 to E11 lines when tdm is off, written as RFDTEMP\nome; copied to
// PathRFD + nome (the folder made when missing) unless `copia` is off, and
// "RFD.DAT" deleted. An earlier file of the name, in either folder, is
// replaced only by the whole new one. False when the copy could not be
// written; FalhaArquivo when the final file cannot be written.
bool MontaArquivoFinalRFD(const std::string& nome, bool tdm, bool copia = true);

}  // namespace mavro::rfd
