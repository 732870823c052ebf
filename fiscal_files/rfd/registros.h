// The record store of the fiscal-file builders: one buffer per Ato COTEPE
// record type, the typed working files "E12.DAT" to "E21.DAT" in RFDTEMP
// (one length byte and n bytes per field, fixed-size records), the informant
// data of the Sintegra files and the dates of the conversion under way.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal_files/rfd/campo.h"

namespace mavro::rfd {

// A file of the fiscal-file builders that cannot be created, opened, read
// or written, or a working file cut short. Caught where a fiscal-file
// export returns; never crosses an export.
class FalhaArquivo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The record tables (rows as campo.h says). The E lines are those of the
// Ato COTEPE file; the records E12 to E21 are also the fixed-size records
// of "E12.DAT" to "E21.DAT".

// The leading fields of every record buffer, in their store order. Tipo is
// stored and never written (the lines write their type text), and comes
// first: the stamping of stored headers copies the bytes after it. CCF is
// carried by every record and written only by E14, E15 and E21. The line
// form of each is the one its CABECALHO row takes in a line.
#define MV_CAMPOS_CABECALHO(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    GUARDADO(Tipo,            3)                                            \
    CAMPO(NumeroFabricacao,  20, A,  20)                                    \
    CAMPO(MFAdicional,        1, A,   1)                                    \
    CAMPO(ModeloECF,         20, A,  20)                                    \
    CAMPO(NumeroUsuario,      2, N,   2)                                    \
    CAMPO(COO,                6, N,   6)                                    \
    CAMPO(CCF,                6, N,   6)

// E00, identification of the application (no store file).
#define MV_CAMPOS_E00(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(NumeroUsuario)                                                \
    CAMPO(TipoECF,            7, A,   7)                                    \
    CAMPO(Marca,             20, A,  20)                                    \
    CAMPO(Modelo,            20, A,  20)                                    \
    CAMPO(COOAplicativo,      6, N,   6)                                    \
    CAMPO(NumeroAplicativo,   6, N,   2)                                    \
    CAMPO(CNPJ,              14, N,  14)                                    \
    CAMPO(IE,                14, N,  14)                                    \
    CAMPO(IM,                14, N,  14)                                    \
    CAMPO(RazaoSocial,       40, A,  40)                                    \
    CAMPO(NomeAplicativo,    40, A,  40)                                    \
    CAMPO(Versao,            10, A,  10)                                    \
    CAMPO(Linha1,            42, A,  42)                                    \
    CAMPO(Linha2,            42, A,  42)

// E01, identification of the ECF and of the file (no store file).
#define MV_CAMPOS_E01(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CAMPO(TipoECF,               7, A,      7)                              \
    CAMPO(Marca,                20, A,     20)                              \
    CAMPO(Modelo,               20, A,     20)                              \
    CAMPO(VersaoSB,             10, A,     10)                              \
    CAMPO(DataSB,                8, Data,   8)                              \
    CAMPO(HoraSB,                6, Hora,   6)                              \
    CAMPO(NumeroSequencialECF,   3, N,      3)                              \
    CAMPO(CNPJUsuario,          14, N,     14)                              \
    CAMPO(ComandoGeracao,        3, A,      3)                              \
    CAMPO(CRZInicial,            6, N,      6)                              \
    CAMPO(CRZFinal,              6, N,      6)                              \
    CAMPO(DataInicial,           8, Data,   8)                              \
    CAMPO(DataFinal,             8, Data,   8)                              \
    CAMPO(VersaoBiblioteca,      8, A,      8)                              \
    CAMPO(VersaoAtoCotepe,      15, A,     15)

// E02, current user (no store file).
#define MV_CAMPOS_E02(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CAMPO(CNPJ,                14, N,     14)                               \
    CAMPO(IE,                  14, A,     14)                               \
    CAMPO(NomeUsuario,         40, A,     40)                               \
    CAMPO(EnderecoUsuario,    120, A,    120)                               \
    CAMPO(DataCadastro,         8, Data,   8)                               \
    CAMPO(HoraCadastro,         6, Hora,   6)                               \
    CAMPO(CRO,                  6, N,      6)                               \
    CAMPO(GT,                  18, N,     18)                               \
    CAMPO(NumeroOrdemUsuario,   2, N,      2)

// E09, technical interventions (no store file).
#define MV_CAMPOS_E09(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CAMPO(CRO,                    6, N,      6)                             \
    CAMPO(DataIntervencao,        8, Data,   8)                             \
    CAMPO(HoraIntervencao,        6, Hora,   6)                             \
    CAMPO(IndicadorIntervencao,   1, C,      1)

// E10, detail-tape readings (no store file).
#define MV_CAMPOS_E10(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CAMPO(NumeroSequencial,   6, N,      6)                                 \
    CAMPO(DataEmissao,        8, Data,   8)                                 \
    CAMPO(COOInicial,         6, N,      6)                                 \
    CAMPO(COOFinal,           6, N,      6)                                 \
    CAMPO(CNPJ,              14, N,     14)

// E12, Z reduction: "E12.DAT". The line has no first COO.
#define MV_CAMPOS_E12(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CABECALHO(NumeroUsuario)                                                \
    CAMPO(CRZ,                   6, N,      6)                              \
    CABECALHO(COO)                                                          \
    CAMPO(CRO,                   6, N,      6)                              \
    CAMPO(DataMovimento,         8, Data,   8)                              \
    CAMPO(DataEmissao,           8, Data,   8)                              \
    CAMPO(HoraEmissao,           6, Hora,   6)                              \
    CAMPO(VendaBruta,           14, N,     14)                              \
    CAMPO(IncideDescontoISSQN,   1, C,      1)                              \
    GUARDADO(COOInicial,         6)

// E13, partial totalisers of the Z: "E13.DAT".
#define MV_CAMPOS_E13(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CABECALHO(NumeroUsuario)                                                \
    CAMPO(CRZ,           6, N,   6)                                         \
    CAMPO(Totalizador,   7, A,   7)                                         \
    CAMPO(Valor,        13, N,  13)

// E14, fiscal coupon: "E14.DAT".
#define MV_CAMPOS_E14(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CABECALHO(NumeroUsuario)                                                \
    CABECALHO(CCF)                                                          \
    CABECALHO(COO)                                                          \
    CAMPO(DataEmissao,              8, Data,   8)                           \
    CAMPO(Subtotal,                14, N,     14)                           \
    CAMPO(Desconto,                13, N,     13)                           \
    CAMPO(TipoDesconto,             1, A,      1)                           \
    CAMPO(Acrescimo,               13, N,     13)                           \
    CAMPO(TipoAcrescimo,            1, A,      1)                           \
    CAMPO(ValorTotal,              14, N,     14)                           \
    CAMPO(Cancelado,                1, C,      1)                           \
    CAMPO(CancelamentoAcrescimo,   13, N,     13)                           \
    CAMPO(OrdemDescontoAcrescimo,   1, A,      1)                           \
    CAMPO(NomeAdquirente,          40, A,     40)                           \
    CAMPO(CPFCNPJAdquirente,       14, N,     14)

// E15, coupon item: "E15.DAT".
#define MV_CAMPOS_E15(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CABECALHO(NumeroUsuario)                                                \
    CABECALHO(COO)                                                          \
    CABECALHO(CCF)                                                          \
    CAMPO(NumeroItem,                3, N,   3)                             \
    CAMPO(CodigoProduto,            14, A,  14)                             \
    CAMPO(Descricao,               100, A, 100)                             \
    CAMPO(Quantidade,                7, N,   7)                             \
    CAMPO(Unidade,                   3, A,   3)                             \
    CAMPO(ValorUnitario,             8, N,   8)                             \
    CAMPO(Desconto,                  8, N,   8)                             \
    CAMPO(Acrescimo,                 8, N,   8)                             \
    CAMPO(ValorTotal,               14, N,  14)                             \
    CAMPO(Totalizador,               7, A,   7)                             \
    CAMPO(Cancelado,                 1, C,   1)                             \
    CAMPO(QuantidadeCancelada,       7, N,   7)                             \
    CAMPO(ValorCancelado,           13, N,  13)                             \
    CAMPO(CancelamentoAcrescimo,    13, N,  13)                             \
    CAMPO(IAT,                       1, A,   1)                             \
    CAMPO(CasasDecimaisQuantidade,   1, N,   1)                             \
    CAMPO(CasasDecimaisValor,        1, N,   1)

// E16, other documents: "E16.DAT".
#define MV_CAMPOS_E16(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CABECALHO(NumeroUsuario)                                                \
    CABECALHO(COO)                                                          \
    CAMPO(GNF,                6, N,      6)                                 \
    CAMPO(GRG,                6, N,      6)                                 \
    CAMPO(CDC,                4, N,      4)                                 \
    CAMPO(CRZ,                6, N,      6)                                 \
    CAMPO(Denominacao,        2, A,      2)                                 \
    CAMPO(DataFinalEmissao,   8, Data,   8)                                 \
    CAMPO(HoraFinalEmissao,   6, Hora,   6)

// E17, non-fiscal totalisers of the Z: "E17.DAT".
#define MV_CAMPOS_E17(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CABECALHO(NumeroUsuario)                                                \
    CAMPO(CRZ,           6, N,   6)                                         \
    CAMPO(Totalizador,  15, A,  15)                                         \
    CAMPO(Valor,        13, N,  13)

// E18, payment methods of the Z: "E18.DAT".
#define MV_CAMPOS_E18(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CABECALHO(NumeroUsuario)                                                \
    CAMPO(CRZ,             6, N,   6)                                       \
    CAMPO(MeioPagamento,  15, A,  15)                                       \
    CAMPO(Valor,          13, N,  13)

// E21, payments of a coupon: "E21.DAT".
#define MV_CAMPOS_E21(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)       \
    CABECALHO(NumeroFabricacao)                                             \
    CABECALHO(MFAdicional)                                                  \
    CABECALHO(ModeloECF)                                                    \
    CABECALHO(NumeroUsuario)                                                \
    CABECALHO(COO)                                                          \
    CABECALHO(CCF)                                                          \
    CAMPO(GNF,              6, N,   6)                                      \
    CAMPO(MeioPagamento,   15, A,  15)                                      \
    CAMPO(ValorPago,       13, N,  13)                                      \
    CAMPO(Estorno,          1, C,   1)                                      \
    CAMPO(ValorEstornado,  13, N,  13)

struct CabecalhoRegistroE {
    MV_RFD_MEMBROS(MV_CAMPOS_CABECALHO)
};

// The form of each header field in the lines that place it.
namespace forma_cabecalho {
#define MV_RFD_FORMA_CABECALHO(nome, capacidade, tipo, largura) \
    constexpr FormaLinha nome{TipoCampo::tipo, largura};
MV_CAMPOS_CABECALHO(MV_RFD_FORMA_CABECALHO, MV_RFD_NADA2, MV_RFD_NADA1, MV_RFD_NADA3, MV_RFD_NADA1, MV_RFD_NADA2)
#undef MV_RFD_FORMA_CABECALHO
}  // namespace forma_cabecalho

struct TRegistroE00 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E00) };
struct TRegistroE01 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E01) };
struct TRegistroE02 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E02) };
struct TRegistroE09 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E09) };
struct TRegistroE10 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E10) };
struct TRegistroE12 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E12) };
struct TRegistroE13 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E13) };
struct TRegistroE14 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E14) };
struct TRegistroE15 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E15) };
struct TRegistroE16 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E16) };
struct TRegistroE17 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E17) };
struct TRegistroE18 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E18) };
struct TRegistroE21 : CabecalhoRegistroE { MV_RFD_MEMBROS(MV_CAMPOS_E21) };

// Informant of the Sintegra files; Registro10 and Registro11 are the lines
// of records 10 and 11 as the generator or the converter built them.
struct TDadosInformanteSintegra {
    std::string RazaoSocial, Logradouro, Numero, Complemento, Bairro, Municipio, UF, CEP, Telefone,
        Fax, Contato, Registro10, Registro11;
};

// The process-wide state of the unit. SintegraAtivo lives with the other
// fiscal-file switches of the configuration (Configuracao().SintegraAtivo).
struct EstadoRfd {
    TRegistroE00 RegistroE00;
    TRegistroE01 RegistroE01;
    TRegistroE02 RegistroE02;
    TRegistroE09 RegistroE09;
    TRegistroE10 RegistroE10;
    TRegistroE12 RegistroE12;
    TRegistroE13 RegistroE13;
    TRegistroE14 RegistroE14;
    TRegistroE15 RegistroE15;
    TRegistroE16 RegistroE16;
    TRegistroE17 RegistroE17;
    TRegistroE18 RegistroE18;
    TRegistroE21 RegistroE21;
    TDadosInformanteSintegra DadosInformanteSintegra;
    std::string DataMovimentoRFD;   // YYYYMMDD of the Z being converted
    std::string DataChaveSintegra;  // YYYYMMDD of the Sintegra line being keyed
    // Set by the Sintegra exports from their flags, read by the assembly.
    std::uint8_t GeraRegistro60D = 0;
    std::uint8_t IncluiRegistro60I = 0;
    std::uint8_t GeraRegistro60R = 0;
};

EstadoRfd& Rfd();
// Back to the state at load (every buffer empty). For the tests and the unload.
void ReiniciaRfd();

// TipoRegistroE: the number that selects a document-record type.
enum TipoRegistroE : int {
    TipoE12 = 2, TipoE13 = 3, TipoE14 = 4, TipoE15 = 5, TipoE16 = 6,
    TipoE17 = 7, TipoE18 = 8, TipoE19 = 9, TipoE20 = 10, TipoE21 = 11,
};
// Bytes of one record of the type's file (0 for types without a buffer).
std::size_t TamanhoRegistroE(int tipo);

// The folder of the host program's executable in its short form, followed
// by "RFDTEMP\". Every working file of the fiscal files lives there.
std::string MontaPastaRFDTemp();
// RFDTEMP is created when missing; FalhaArquivo("Impossivel Criar" + folder)
// when it cannot be.
void GarantePastaRFDTemp();

// A working file of the fiscal files read whole: false when nothing stands
// at its path, true with its bytes. One that is there and cannot be read (a
// file another holder keeps, a folder of that name) is never taken for an
// empty or absent one: FalhaArquivo("Erro ao abrir " + path).
bool LeArquivoDeTrabalho(const std::string& caminho, std::string& texto);

// The lines of a working file, split as DivideLinhas splits a text (at LF,
// one CR before it dropped), handed on one by one as the file is read a
// piece at a time, so a month's file is never held whole. False when
// nothing stands at its path; FalhaArquivo("Erro ao abrir " + path) when it
// is there and cannot be read, at its start or half-way.
bool LeLinhasDeTrabalho(const std::string& caminho, const std::function<void(std::string_view)>& linha);

// Lines of a working file, each ended by CR LF, written a piece at a time
// and every piece checked: FalhaArquivo("Erro ao gravar " + path) when one
// cannot be written. A new file starts empty and is made even without a
// line; otherwise the lines go after what the file holds.
class GravacaoEmPedacos {
public:
    GravacaoEmPedacos(std::string caminho, bool novo) : caminho_(std::move(caminho)), novo_(novo) {}
    void Linha(std::string_view linha);
    // Writes what is still pending.
    void Fecha();

private:
    void Grava();
    std::string caminho_;
    bool novo_;
    std::string pendente_;
};

// While one lives, the typed files are kept in memory, byte for byte as
// they would be in RFDTEMP, and RFDTEMP's own are left alone: a conversion
// of thousands of documents then creates and deletes no file per document.
// The partial files of the documents are kept there too, by their path.
// Starts empty; what it holds goes with the last one. Nested ones share it.
class ArmazemEmMemoria {
public:
    ArmazemEmMemoria();
    ~ArmazemEmMemoria();
    ArmazemEmMemoria(const ArmazemEmMemoria&) = delete;
    ArmazemEmMemoria& operator=(const ArmazemEmMemoria&) = delete;
};
// The partial files in memory, by path in name order; nullptr when no
// ArmazemEmMemoria lives.
std::map<std::string, std::string>* ParciaisEmMemoria();

void ApagaArquivoRegistroE(int tipo);
void ApagaArquivosRegistrosE();
// Writes the type's buffer as record `indice` of its file (E15 after the
// IAT rule). FalhaArquivo on any failure; a negative index writes nothing.
void GravaRegistroE(int tipo, int indice);
// 1 with record `indice` in the type's buffer; 0, the buffer unchanged,
// when the file is missing, the type has no buffer or the index is not
// below ContaRegistrosE. FalhaArquivo when the file cannot be read.
int LeRegistroE(int tipo, int indice);
// Whole records of the type's file; 0 when it is missing or has no buffer,
// FalhaArquivo when a folder stands in its place.
int ContaRegistrosE(int tipo);

void CopiaCabecalhoRegistroE(CabecalhoRegistroE& destino, const CabecalhoRegistroE& origem);
// Every stored record of the type takes the header (all but its type), as
// reading, stamping and writing each one back would do; the type's buffer
// then holds the last record.
void CarimbaCabecalhoRegistrosE(int tipo, const CabecalhoRegistroE& cabecalho);
void PreencheRegistroE14(const TRegistroE14& origem);
// The IAT rule, applied to an item before each write of its record.
void AplicaRegraIAT(TRegistroE15& item);

// "." and one character each for the day, the month and the year - 2000
// (digits below 10, then "A" for 10 to "Z" for 35); a value that is not a
// number or lies outside 0 to 35 gives "0".
std::string ExtensaoDataRFD(const std::string& aaaammdd);

// Split one Ato COTEPE line into the buffer of its type.
void CarregaRegistroE01(const std::string& linha);
void CarregaRegistroE02(const std::string& linha);
void CarregaRegistroE12(const std::string& linha);
void CarregaRegistroE13(const std::string& linha);
void CarregaRegistroE14(const std::string& linha);
void CarregaRegistroE15(const std::string& linha);

// Decoding of exactly TamanhoRegistroE bytes of a typed file into the
// type's buffer (a length byte above its field's capacity is taken as the
// capacity); false for any other size or a type without a buffer.
bool DecodificaRegistroE(int tipo, const std::string& bytes);

}  // namespace mavro::rfd
