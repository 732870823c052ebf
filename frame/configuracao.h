// "MAVRO.INI": where it is, the keys read at load, start-up and shutdown.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

// One configuration file opened by its full path. Every write reaches the
// file at once; a value's CR and LF become blanks so no text adds keys.
class ArquivoIni {
public:
    explicit ArquivoIni(std::string caminho) : caminho_(std::move(caminho)) {}
    std::string Le(const std::string& secao, const std::string& chave,
                   const std::string& padrao) const;
    bool Grava(const std::string& secao, const std::string& chave, const std::string& valor) const;
    const std::string& Caminho() const { return caminho_; }

private:
    std::string caminho_;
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
bool GravaChaveIni(const std::string& secao, const std::string& chave, const std::string& valor);

// Model selection of ModeloImp: exact, case-sensitive, first match wins.
void SelecionaModelo(const std::string& modeloImp, std::uint8_t& modelo, std::int32_t& subModelo);

// Reads [Sistema] Path with its rule, writes it back as read.
void LePath(const ArquivoIni& ini);

void InicializaBiblioteca();
void FinalizaBiblioteca();

}  // namespace mavro
