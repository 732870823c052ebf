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

// Dates are YYYYMMDD, amounts in cents, quantities with three decimals.
struct TRegistro10 {
    Campo CNPJ, IE, RazaoSocial, Municipio, UF, Fax, DataInicial, DataFinal;
};
struct TRegistro11 {
    Campo Logradouro, Numero, Complemento, Bairro, CEP, Contato, Telefone;
};
struct TRegistro60M {
    Campo Data, NumeroFabricacao, NumeroOrdem, COOInicial, COOFinal, CRZ, CRO, VendaBruta, GT;
};
struct TRegistro60A {
    Campo Data, NumeroFabricacao, Codigo, Valor;
};
struct TRegistro60I {
    Campo Data, NumeroFabricacao, COO, NumeroItem, CodigoProduto, Quantidade, ValorUnitario, BaseCalculo,
        SituacaoTributaria, ValorICMS;
};
struct TRegistro60D {
    Campo Data, NumeroFabricacao, CodigoProduto, Quantidade, Valor, BaseCalculo, SituacaoTributaria, ValorICMS;
};
struct TRegistro60R {
    Campo MesAno, CodigoProduto, Quantidade, Valor, BaseCalculo, SituacaoTributaria;  // MesAno: MMYYYY
};
struct TRegistro75 {
    Campo DataInicial, DataFinal, CodigoProduto, Descricao, Unidade, AliquotaICMS;
};
struct TRegistro90 {
    Campo CNPJ, IE, Total60, Total75, TotalGeral;
};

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
