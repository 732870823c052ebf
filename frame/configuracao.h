// "MAVRO.INI": where it is, the keys read at load, start-up and shutdown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace mavro {

// The keys of "MAVRO.INI" that operations read or write at their call
// (frame/chaves_chamada.h), named by their rows: no member writes a key's
// section or name itself.
enum class ChaveChamada {
#define MV_CHAVE(secao, chave, padrao, faz, lida, gravada) chave,
#include "frame/chaves_chamada.h"
#undef MV_CHAVE
};
struct LinhaChaveChamada {
    const char* secao;
    const char* chave;
    const char* padrao;   // the value when the key is missing; nullptr: no call reads it
    const char* faz;      // what the setting does; nullptr: a key of the load, described there
    const char* lida;     // when a call reads it; nullptr: none
    const char* gravada;  // which call writes it, and what; nullptr: none
};
const LinhaChaveChamada& LinhaChave(ChaveChamada chave);
// The rows, `n` set to their number.
const LinhaChaveChamada* ChavesChamada(std::size_t& n);

// One configuration file opened by its full path. Its keys are read from one
// snapshot of the file, taken at the first read: a file that is there but
// cannot be read now gives every key its default and says so (Lido() false),
// and then nothing is written to it through this object, so no default ever
// takes the place of a setting that could not be read. Every write reaches
// the file at once; a value's CR and LF become blanks so no text adds keys.
class ArquivoIni {
public:
    explicit ArquivoIni(std::string caminho) : caminho_(std::move(caminho)) {}
    std::string Le(const std::string& secao, const std::string& chave,
                   const std::string& padrao) const;
    // A key of the calls' list, with its default.
    std::string Le(ChaveChamada chave) const;
    bool Grava(const std::string& secao, const std::string& chave, const std::string& valor) const;
    // Several keys as one change of the file: all of them, or none.
    bool GravaVarias(std::vector<plat::ValorIniGravado> valores) const;
    // False when the file is there but could not be read.
    bool Lido() const;
    const std::string& Caminho() const { return caminho_; }

private:
    void Carrega() const;
    std::string caminho_;
    mutable bool carregado_ = false;
    mutable bool ilegivel_ = false;
    mutable std::string texto_;
};

// Values set at load; a key's value lives in the field of its own name.
struct ConfiguracaoCarga {
    std::uint8_t ModeloImpressora = 0;
    std::int32_t SubModelo = 0;

    bool Homologar = false;
    bool DEBUGGER = false;
    bool HabilitaICMSCupom = false;
    bool ImprimeICMSRJ = false;
    bool ChecaCTS = false;
    bool CorrigeRelogioZ = false;
    bool CupomManiaLido = false;
    bool LMFAutomaticoFeito = false;
    bool LMFAutomaticoEmCurso = false;

    std::int32_t ConfigRede = 0;
    std::int32_t DINHEIRO = 0;
    std::int32_t TimeOutRedZ = 0;
    std::int32_t TimeOutComandos = 0;
    std::int32_t EspacamentoDocumentos = 0;
    std::int32_t Gerencial = 0;

    std::string Path;
    std::string PathRFD;
    std::string IdAplicativo;
    std::string HabilitaCorte;
    std::string SANGRIA;
    std::string SUPRIMENTO;
    std::string GERA_RFD_REDZ;
    std::string ModoGaveta;
    std::string CupomManiaTotalImp;
    std::string CupomManiaValorAux;
    std::string LMFAUT_UltimaData;

    // Fiscal-file switches, given their defaults at the end of the start-up.
    std::int32_t EmiteLMF_RFD = 0;
    std::int32_t Storage = 0;
    std::int32_t TDMFlag = 0;
    std::int32_t SintegraAtivo = 0;
    std::string DataInicialRFD;
    std::string DataFinalRFD;
};

ConfiguracaoCarga& Configuracao();

std::string LocalizaArquivoIni();
// While one lives, LocalizaArquivoIni looks the file up once and hands out
// that path: a host call finds "MAVRO.INI" once, not at every step. Nested
// ones share the outer one's path.
class ArquivoIniDaChamada {
public:
    ArquivoIniDaChamada();
    ~ArquivoIniDaChamada();
    ArquivoIniDaChamada(const ArquivoIniDaChamada&) = delete;
    ArquivoIniDaChamada& operator=(const ArquivoIniDaChamada&) = delete;
};
// One key written to the configuration file found now, at once.
bool GravaChaveIni(ChaveChamada chave, const std::string& valor);

// Model selection of ModeloImp by the rows of modelos.h: exact,
// case-sensitive, first match wins.
void SelecionaModelo(const std::string& modeloImp, std::uint8_t& modelo, std::int32_t& subModelo);

// The keys of "MAVRO.INI" read at load, in load order: one row each, with
// what the value becomes and what goes back to the key at once. The port
// rows are read again by the port layer at each call that needs them. With
// the calls' list above they are every key of the file, and the README's
// reference of it.
struct ChaveCarga {
    const char* secao;
    const char* chave;
    const char* padrao;    // the value when the key is missing
    const char* faz;       // what the setting does; nullptr on a later row of a key
    const char* quando;    // nullptr: always; else the families it is read for
    const char* regra;     // what the value becomes
    const char* variavel;  // where it goes
    const char* gravado;   // what is written back at once; nullptr: nothing
    bool porta;            // read again with the port keys
    // Whether the row is read for the family chosen so far.
    bool (*vale)(const ConfiguracaoCarga& c);
    // Sets the variable from the value read; returns what is written back.
    std::string (*aplica)(const std::string& lido);
};
// The rows, in load order, `n` set to their number.
const ChaveCarga* ChavesCarga(std::size_t& n);

// Reads the rows (all of them, or the port rows only) from `ini` in load
// order and writes back what they write back, as one change of the file
// (all of them, or none when it cannot be written). When the file is there but
// could not be read, every variable gets its default and nothing is written:
// false.
bool AplicaChavesCarga(const ArquivoIni& ini, bool soPorta);

// Whether the settings of the load are known: false after a load that found
// "MAVRO.INI" there but could not read it. Then the first export call that
// needs them reads the file again (once per host call, however the call
// nests), and the load's keys are applied and written back as at start-up
// once it can be read.
bool ConfiguracaoLida();
bool ConfiguracaoDisponivel();

// What a layer above the frame starts afresh at every load (its own records
// and buffers), run in order after the status is reset and before the ports
// are closed and "MAVRO.INI" is read.
using ReinicioCarga = void (*)();
// The start-up: the records reset (the layers' own with them), "MAVRO.INI"
// read and the load's keys written back. The library's start-up
// (library/biblioteca.h) calls it with every family's resets.
void IniciaConfiguracao(const ReinicioCarga* reinicios, std::size_t n);
// The shutdown: the texts released, nothing closed or written.
void FinalizaConfiguracao();

}  // namespace mavro
