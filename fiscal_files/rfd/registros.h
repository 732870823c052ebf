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

// The leading fields of every record buffer.
struct CabecalhoRegistroE {
    Campo Tipo{3};  // stored, never written: the line writers write the literal
    Campo NumeroFabricacao{20};
    Campo MFAdicional{1};
    Campo ModeloECF{20};
    Campo NumeroUsuario{2};
    Campo COO{6};
    Campo CCF{6};
};

struct TRegistroE00 : CabecalhoRegistroE {
    Campo TipoECF{7}, Marca{20}, Modelo{20}, COOAplicativo{6}, NumeroAplicativo{6}, CNPJ{14},
        IE{14}, IM{14}, RazaoSocial{40}, NomeAplicativo{40}, Versao{10}, Linha1{42}, Linha2{42};
};

struct TRegistroE01 : CabecalhoRegistroE {
    Campo TipoECF{7}, Marca{20}, Modelo{20}, VersaoSB{10}, DataSB{8}, HoraSB{6},
        NumeroSequencialECF{3}, CNPJUsuario{14}, ComandoGeracao{3}, CRZInicial{6}, CRZFinal{6},
        DataInicial{8}, DataFinal{8}, VersaoBiblioteca{8}, VersaoAtoCotepe{15};
};

struct TRegistroE02 : CabecalhoRegistroE {
    Campo CNPJ{14}, IE{14}, NomeUsuario{40}, EnderecoUsuario{120}, DataCadastro{8},
        HoraCadastro{6}, CRO{6}, GT{18}, NumeroOrdemUsuario{2};
};

struct TRegistroE09 : CabecalhoRegistroE {
    Campo CRO{6}, DataIntervencao{8}, HoraIntervencao{6}, IndicadorIntervencao{1};
};

struct TRegistroE10 : CabecalhoRegistroE {
    Campo NumeroSequencial{6}, DataEmissao{8}, COOInicial{6}, COOFinal{6}, CNPJ{14};
};

struct TRegistroE12 : CabecalhoRegistroE {
    Campo CRZ{6}, CRO{6}, DataMovimento{8}, DataEmissao{8}, HoraEmissao{6}, VendaBruta{14},
        IncideDescontoISSQN{1}, COOInicial{6};
};

struct TRegistroE13 : CabecalhoRegistroE {
    Campo CRZ{6}, Totalizador{7}, Valor{13};
};

struct TRegistroE14 : CabecalhoRegistroE {
    Campo DataEmissao{8}, Subtotal{14}, Desconto{13}, TipoDesconto{1}, Acrescimo{13},
        TipoAcrescimo{1}, ValorTotal{14}, Cancelado{1}, CancelamentoAcrescimo{13},
        OrdemDescontoAcrescimo{1}, NomeAdquirente{40}, CPFCNPJAdquirente{14};
};

struct TRegistroE15 : CabecalhoRegistroE {
    Campo NumeroItem{3}, CodigoProduto{14}, Descricao{100}, Quantidade{7}, Unidade{3},
        ValorUnitario{8}, Desconto{8}, Acrescimo{8}, ValorTotal{14}, Totalizador{7}, Cancelado{1},
        QuantidadeCancelada{7}, ValorCancelado{13}, CancelamentoAcrescimo{13}, IAT{1},
        CasasDecimaisQuantidade{1}, CasasDecimaisValor{1};
};

struct TRegistroE16 : CabecalhoRegistroE {
    Campo GNF{6}, GRG{6}, CDC{4}, CRZ{6}, Denominacao{2}, DataFinalEmissao{8}, HoraFinalEmissao{6};
};

struct TRegistroE17 : CabecalhoRegistroE {
    Campo CRZ{6}, Totalizador{15}, Valor{13};
};

struct TRegistroE18 : CabecalhoRegistroE {
    Campo CRZ{6}, MeioPagamento{15}, Valor{13};
};

struct TRegistroE21 : CabecalhoRegistroE {
    Campo GNF{6}, MeioPagamento{15}, ValorPago{13}, Estorno{1}, ValorEstornado{13};
};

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

// The byte layout of one record of a typed file, for the store and its
// tests: encoding of a buffer and decoding of exactly TamanhoRegistroE bytes
// (a length byte above its field's capacity is taken as the capacity).
std::string CodificaRegistroE(int tipo);
bool DecodificaRegistroE(int tipo, const std::string& bytes);

}  // namespace mavro::rfd
