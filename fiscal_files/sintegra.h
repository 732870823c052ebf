// The Sintegra file of the fiscal coupons of a period: the records 10, 11,
// 60M, 60A, 60I, 60D, 60R, 75 and 90 (126 characters each), the working file
// RFDTEMP\"SINT.TXT" of keyed lines, the summaries 60D and 60R, and the
// assembly of RFDTEMP\"SINTEGRA.TXT".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal_files/ordena_linhas.h"
#include "fiscal_files/rfd/campo.h"
#include "fiscal_files/rfd/registros.h"

namespace mavro::rfd {

constexpr std::size_t kLarguraSintegra = 126;
constexpr std::size_t kLarguraChaveSintegra = 12;

// The tables of the records (rows as campo.h says), each line after its
// type text. Dates are YYYYMMDD, amounts in cents, quantities with three
// decimals.

// 10, informant; the period until the file is assembled holds placeholders.
#define MV_CAMPOS_10(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)  \
    LINHA(CNPJ,        N,  14)                                        \
    LINHA(IE,          A,  14)                                        \
    LINHA(RazaoSocial, A,  35)                                        \
    LINHA(Municipio,   A,  30)                                        \
    LINHA(UF,          A,   2)                                        \
    LINHA(Fax,         N,  10)                                        \
    LINHA(DataInicial, A,   8)                                        \
    LINHA(DataFinal,   A,   8)                                        \
    TEXTO("331")

// 11, informant's address.
#define MV_CAMPOS_11(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)  \
    LINHA(Logradouro,  A,  34)                                        \
    LINHA(Numero,      N,   5)                                        \
    LINHA(Complemento, A,  22)                                        \
    LINHA(Bairro,      A,  15)                                        \
    LINHA(CEP,         N,   8)                                        \
    LINHA(Contato,     A,  28)                                        \
    LINHA(Telefone,    N,  12)

// 60M, one per Z reduction.
#define MV_CAMPOS_60M(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    LINHA(Data,             Data,   8)                                \
    LINHA(NumeroFabricacao, A,     20)                                \
    LINHA(NumeroOrdem,      N,      3)                                \
    TEXTO("2D")                                                       \
    LINHA(COOInicial,       N,      6)                                \
    LINHA(COOFinal,         N,      6)                                \
    LINHA(CRZ,              N,      6)                                \
    LINHA(CRO,              N,      3)                                \
    LINHA(VendaBruta,       N,     16)                                \
    LINHA(GT,               N,     16)                                \
    FIXO(Brancos, 37)

// 60A, one per partial totaliser of a Z with a value.
#define MV_CAMPOS_60A(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    LINHA(Data,             Data,   8)                                \
    LINHA(NumeroFabricacao, A,     20)                                \
    LINHA(Codigo,           A,      4)                                \
    LINHA(Valor,            N,     12)                                \
    FIXO(Brancos, 79)

// 60I, one per coupon item.
#define MV_CAMPOS_60I(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    LINHA(Data,               Data,   8)                              \
    LINHA(NumeroFabricacao,   A,     20)                              \
    TEXTO("2D")                                                       \
    LINHA(COO,                N,      6)                              \
    LINHA(NumeroItem,         N,      3)                              \
    LINHA(CodigoProduto,      A,     14)                              \
    LINHA(Quantidade,         N,     13)                              \
    LINHA(ValorUnitario,      N,     13)                              \
    LINHA(BaseCalculo,        N,     12)                              \
    LINHA(SituacaoTributaria, A,      4)                              \
    LINHA(ValorICMS,          N,     12)                              \
    FIXO(Brancos, 16)

// 60D, one per day and product.
#define MV_CAMPOS_60D(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    LINHA(Data,               Data,   8)                              \
    LINHA(NumeroFabricacao,   A,     20)                              \
    LINHA(CodigoProduto,      A,     14)                              \
    LINHA(Quantidade,         N,     13)                              \
    LINHA(Valor,              N,     16)                              \
    LINHA(BaseCalculo,        N,     16)                              \
    LINHA(SituacaoTributaria, A,      4)                              \
    LINHA(ValorICMS,          N,     13)                              \
    FIXO(Brancos, 19)

// 60R, one per month (MMYYYY) and product.
#define MV_CAMPOS_60R(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO) \
    LINHA(MesAno,             MesAno,   6)                            \
    LINHA(CodigoProduto,      A,       14)                            \
    LINHA(Quantidade,         N,       13)                            \
    LINHA(Valor,              N,       16)                            \
    LINHA(BaseCalculo,        N,       16)                            \
    LINHA(SituacaoTributaria, A,        4)                            \
    FIXO(Brancos, 54)

// 75, one per product.
#define MV_CAMPOS_75(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)  \
    LINHA(DataInicial,   Data,   8)                                   \
    LINHA(DataFinal,     Data,   8)                                   \
    LINHA(CodigoProduto, A,     14)                                   \
    FIXO(Brancos, 8)                                                  \
    LINHA(Descricao,     A,     53)                                   \
    LINHA(Unidade,       A,      6)                                   \
    TEXTO("00000")                                                    \
    LINHA(AliquotaICMS,  N,      4)                                   \
    TEXTO("00000")                                                    \
    FIXO(Zeros, 13)

// 90, totals.
#define MV_CAMPOS_90(CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO, FIXO)  \
    LINHA(CNPJ,       N,  14)                                         \
    LINHA(IE,         A,  14)                                         \
    TEXTO("60")                                                       \
    LINHA(Total60,    N,   8)                                         \
    TEXTO("75")                                                       \
    LINHA(Total75,    N,   8)                                         \
    TEXTO("99")                                                       \
    LINHA(TotalGeral, N,   8)                                         \
    FIXO(Brancos, 65)                                                 \
    TEXTO("1")

struct TRegistro10 { MV_RFD_MEMBROS(MV_CAMPOS_10) };
struct TRegistro11 { MV_RFD_MEMBROS(MV_CAMPOS_11) };
struct TRegistro60M { MV_RFD_MEMBROS(MV_CAMPOS_60M) };
struct TRegistro60A { MV_RFD_MEMBROS(MV_CAMPOS_60A) };
struct TRegistro60I { MV_RFD_MEMBROS(MV_CAMPOS_60I) };
struct TRegistro60D { MV_RFD_MEMBROS(MV_CAMPOS_60D) };
struct TRegistro60R { MV_RFD_MEMBROS(MV_CAMPOS_60R) };
struct TRegistro75 { MV_RFD_MEMBROS(MV_CAMPOS_75) };
struct TRegistro90 { MV_RFD_MEMBROS(MV_CAMPOS_90) };

const Leiaute<TRegistro10>& Leiaute10();
const Leiaute<TRegistro11>& Leiaute11();
const Leiaute<TRegistro60M>& Leiaute60M();
const Leiaute<TRegistro60A>& Leiaute60A();
const Leiaute<TRegistro60I>& Leiaute60I();
const Leiaute<TRegistro60D>& Leiaute60D();
const Leiaute<TRegistro60R>& Leiaute60R();
const Leiaute<TRegistro75>& Leiaute75();
const Leiaute<TRegistro90>& Leiaute90();

std::string LinhaRegistro10(const TRegistro10& r);
std::string LinhaRegistro11(const TRegistro11& r);
std::string LinhaRegistro60M(const TRegistro60M& r);
std::string LinhaRegistro60A(const TRegistro60A& r);
std::string LinhaRegistro60I(const TRegistro60I& r);
std::string LinhaRegistro60D(const TRegistro60D& r);
std::string LinhaRegistro60R(const TRegistro60R& r);
std::string LinhaRegistro75(const TRegistro75& r);
std::string LinhaRegistro90(const TRegistro90& r);

// Records 10 and 11 of the informant, from CNPJ and IE of RegistroE02 and
// DadosInformanteSintegra; the period of record 10 holds the placeholders
// "xxxxxxxx" and "yyyyyyyy" until the file is assembled.
std::string MontaRegistro10();
std::string MontaRegistro11();

// The 60A code of an E13 totaliser (blanks trimmed); false for "AT" and
// "OPNF", which give no 60A record. A name the table does not know ("FS1",
// "Can-S", ...) gives its characters 4-7, blank-filled to 4.
bool CodigoSituacao60A(const std::string& totalizador, std::string& codigo);
// The 60I code of an item: "CANC" when cancelled, else from its totaliser.
std::string SituacaoTributaria60I(const std::string& totalizador, bool cancelado);
// The ICMS rate of record 75: the 60I code as 4 digits ("0000" for the
// letter codes, "ISS " and "CANC").
std::string AliquotaRegistro75(const std::string& situacao);

// Record 60M of a reduction: its E12 (COOInicial holding the first COO),
// the order number of E01 and the grand total of E02.
TRegistro60M Registro60MDaReducao(const TRegistroE12& z, const TRegistroE01& e01, const TRegistroE02& e02);
// Record 60A of a totaliser of the reduction z; false when it gives none (a
// value of zero, "AT", "OPNF").
bool Registro60ADoTotalizador(const TRegistroE13& t, const TRegistroE12& z, TRegistro60A& a);

// The record of an item and its coupon date, with the 60I code: the unit
// value goes in cents whatever the decimals of the printer's price.
TRegistro60I Registro60IDoItem(const TRegistroE15& item, const std::string& data, const std::string& situacao);
TRegistro75 Registro75DoItem(const TRegistroE15& item, const std::string& data, const std::string& situacao);

// ChaveSintegra: group (2) + date (8, as N8) + order (2).
std::string ChaveSintegra(const std::string& grupo, const std::string& data, const std::string& ordem);
// RFDTEMP\"SINT.TXT" and RFDTEMP\"SINTEGRA.TXT".
std::string ArquivoSint();
std::string ArquivoSintegra();
// Appends a keyed line to "SINT.TXT"; FalhaArquivo when it cannot.
void AnexaLinhaSint(const std::string& chave, const std::string& registro);

// Sintegra_ApagaFiles: deletes "SINT.TXT" and "SINTEGRA.TXT" where they exist.
void ApagaArquivosSintegra();

// base x aliquota div 10000, exact in 64 bits for every base (aliquota has
// two decimals).
std::int64_t MultiplicaDivide10000(std::int64_t base, std::int64_t aliquota);
// The running period YYYYMMDDYYYYMMDD widened to the month anoMes (YYYYMM);
// a month that is not 1 to 12 leaves the period as it was.
std::string CalculaPeriodoSintegra(const std::string& anoMes, const std::string& periodo);
// The assembly of a Sintegra run from its keyed working lines, handed in
// the order of "SINT.TXT": each line the file or a summary needs is kept
// once in memory, the 75s one per product, so a run writes the working
// file once and reads nothing back.
class MontagemSintegra {
public:
    // The daily and monthly summaries to make, and whether the lines are
    // kept for "SINTEGRA.TXT" (its 60I records with IncluiRegistro60I).
    MontagemSintegra(bool diarios, bool mensais, bool arquivo);
    void Linha(std::string_view linha);
    // The summaries asked for, the 60D then the 60R lines, built from the
    // 60I lines given: written to `sint` and taken in as lines of the run.
    void Resumos(GravacaoEmPedacos& sint);
    // "SINTEGRA.TXT" from the lines given; FalhaArquivo when it cannot be
    // written.
    void GravaArquivo();

private:
    // The first keyed 75 line in list order of a product's items sold, and
    // of all its items.
    struct Produto75 {
        std::string vendido, qualquer;
    };
    std::string_view Guarda(std::string_view linha);
    void Resumo(bool mensal, GravacaoEmPedacos& sint);

    bool diarios_, mensais_, arquivo_, com60I_;
    std::vector<std::unique_ptr<char[]>> blocos_;
    char* livre_ = nullptr;
    std::size_t restante_ = 0;
    std::vector<std::string_view> linhas_;  // of the file, but the 75s
    std::vector<std::string_view> itens_;   // the 60I lines, for the summaries
    std::map<std::string, Produto75, OrdemLista> produtos_;
    std::string periodo_, mesAnterior_;
    bool depoisDeCancelado_ = false;
};

// Appends the 60D (mensal false) or 60R (mensal true) lines built from the
// 60I lines of "SINT.TXT"; nothing when the file does not exist.
void GeraRegistros60D60R(bool mensal);
// Writes "SINTEGRA.TXT" from "SINT.TXT" when SintegraAtivo is set.
// FalhaArquivo when "SINT.TXT" cannot be read or "SINTEGRA.TXT" written.
void GeraArquivoSintegra();
// Both in one read of "SINT.TXT": the summaries the flags ask for
// (GeraRegistro60D, GeraRegistro60R) appended to it, then "SINTEGRA.TXT".
void MontaArquivoSintegra();

}  // namespace mavro::rfd
