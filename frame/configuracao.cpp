#include "frame/configuracao.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "command_language/transceptor.h"
#include "fiscal_files/rfd/registros.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/porta.h"
#include "platform/platform.h"
#include "frame/perene.h"

namespace mavro {

namespace {

const char kSistema[] = "Sistema";
const char kFlags[] = "Flags";

int NumeroOu(const std::string& texto, int padrao) {
    int v = 0;
    return TextoParaInteiro(texto, v) ? v : padrao;
}

const char* UmZero(bool ligado) { return ligado ? "1" : "0"; }

}  // namespace

std::string ArquivoIni::Le(const std::string& secao, const std::string& chave,
                           const std::string& padrao) const {
    return plat::IniLe(caminho_, secao, chave, padrao);
}

bool ArquivoIni::Grava(const std::string& secao, const std::string& chave,
                       const std::string& valor) const {
    std::string v = valor;
    std::replace(v.begin(), v.end(), '\r', ' ');
    std::replace(v.begin(), v.end(), '\n', ' ');
    return plat::IniGrava(caminho_, secao, chave, v);
}

ConfiguracaoCarga& Configuracao() {
    // Built on first use (the loader may run the start-up before this file's
    // static objects are constructed) and never destroyed (perene.h).
    static Perene<ConfiguracaoCarga> instancia;
    return instancia.valor;
}

namespace {

struct Localizacao {
    int chamadas = 0;  // ArquivoIniDaChamada alive
    std::string caminho;  // found in this call; "" not yet
};

Localizacao& LocalizacaoAtual() {
    static Localizacao l;
    return l;
}

std::string ProcuraArquivoIni() {
    const std::string nome = "MAVRO.INI";
    const std::string candidatos[] = {
        plat::PastaPrograma() + nome,
        plat::PastaSistemaWindows() + "\\" + nome,
        plat::PastaWindows() + "\\" + nome,
    };
    for (const std::string& c : candidatos)
        if (plat::ArquivoExiste(c)) return c;
    return candidatos[0];
}

}  // namespace

ArquivoIniDaChamada::ArquivoIniDaChamada() { ++LocalizacaoAtual().chamadas; }

ArquivoIniDaChamada::~ArquivoIniDaChamada() {
    Localizacao& l = LocalizacaoAtual();
    if (--l.chamadas == 0) l.caminho.clear();
}

std::string LocalizaArquivoIni() {
    Localizacao& l = LocalizacaoAtual();
    if (l.chamadas == 0) return ProcuraArquivoIni();
    if (l.caminho.empty()) l.caminho = ProcuraArquivoIni();
    return l.caminho;
}

bool GravaChaveIni(const std::string& secao, const std::string& chave, const std::string& valor) {
    return ArquivoIni(LocalizaArquivoIni()).Grava(secao, chave, valor);
}

void SelecionaModelo(const std::string& modeloImp, std::uint8_t& modelo, std::int32_t& subModelo) {
    struct Linha {
        const char* texto;
        std::uint8_t modelo;
        std::int32_t subModelo;
    };
    static const Linha tabela[] = {
        {"MAVRO_720", 2, 0},      {"MAVRO_610", 1, 0},         {"MAVRO_R7", 0, 2},
        {"MAVRO_TOSK_LPT", 4, 0}, {"MAVRO_TOSK_SERIAL", 5, 0}, {"MAVRO_TR4100KV", 0, 1},
    };
    modelo = 0;
    subModelo = 0;
    for (const Linha& l : tabela) {
        if (modeloImp == l.texto) {
            modelo = l.modelo;
            subModelo = l.subModelo;
            return;
        }
    }
}

void LePath(const ArquivoIni& ini) {
    std::string lido = ini.Le(kSistema, "Path", "C:\\");
    // An empty value would leave no folder at all: it counts as the default.
    std::string p = lido.empty() ? std::string("C:\\") : lido;
    if (p.back() != '\\') p += '\\';
    Configuracao().Path = p;
    ini.Grava(kSistema, "Path", lido);
}

void InicializaBiblioteca() {
    ConfiguracaoCarga& c = Configuracao();
    c = ConfiguracaoCarga();
    ReiniciaEstado();
    KOV() = EstadoKOV();
    // The record buffers and the Sintegra flags' switches start empty at
    // every load.
    rfd::ReiniciaRfd();
    // Closed before the first key, so an interrupted start-up leaves no slot
    // looking open.
    ReiniciaPortas();
    // The fresh records above already clear DEBUGGER, ConfigRede, Operador
    // and the CupomMania values; the receipt printer's hold lives with the ports.
    Portas().MantemPortaTosk = false;

    // Write-backs that fail are skipped: the start-up always completes.
    const ArquivoIni ini(LocalizaArquivoIni());

    std::string modeloImp = ini.Le(kSistema, "ModeloImp", "MAVRO_KOV");
    SelecionaModelo(modeloImp, c.ModeloImpressora, c.SubModelo);
    ini.Grava(kSistema, "ModeloImp", modeloImp);

    c.Homologar = ini.Le(kSistema, "Homologar", "0") != "0";
    c.DEBUGGER = ini.Le(kSistema, "DEBUGGER", "0") != "0";

    LeConfiguracaoPorta(ini);  // Porta, Endereco, BAUD, Path
    LePath(ini);

    c.ConfigRede = NumeroOu(ini.Le(kSistema, "ConfigRede", "0"), 0);

    std::string pathRfd = ini.Le(kSistema, "PathRFD", "");
    if (pathRfd.empty())
        pathRfd = plat::CaminhoCurto(plat::PastaPrograma()) + "RFD\\";
    else if (pathRfd.back() != '\\')
        pathRfd += '\\';
    c.PathRFD = pathRfd;

    c.DINHEIRO = NumeroOu(ini.Le(kSistema, "DINHEIRO", "0"), 0);

    c.HabilitaICMSCupom = ini.Le(kSistema, "HabilitaICMSCupom", "0") == "1";
    ini.Grava(kSistema, "HabilitaICMSCupom", UmZero(c.HabilitaICMSCupom));

    std::string uf = Maiusculas(ini.Le("ECF", "UF", ""));
    c.ImprimeICMSRJ = uf == "RJ" && c.HabilitaICMSCupom;

    c.CupomManiaTotalImp = ini.Le(kFlags, "CupomManiaTotalImp", "0.00");
    c.IdAplicativo = ini.Le(kSistema, "IdAplicativo", "");

    c.TimeOutRedZ = NumeroOu(ini.Le(kSistema, "TimeOutRedZ", "40"), 40);
    ini.Grava(kSistema, "TimeOutRedZ", std::to_string(c.TimeOutRedZ));

    c.TimeOutComandos = std::max(5, NumeroOu(ini.Le(kSistema, "TimeOutComandos", "10"), 10));
    ini.Grava(kSistema, "TimeOutComandos", std::to_string(c.TimeOutComandos));

    std::string espacamento = ini.Le(kSistema, "EspacamentoDocumentos", "7");
    int e = 0;
    if (TextoParaInteiro(espacamento, e)) {
        c.EspacamentoDocumentos = e;
    } else {
        c.EspacamentoDocumentos = 7;
        espacamento = "7";
    }
    ini.Grava(kSistema, "EspacamentoDocumentos", espacamento);

    if (c.SubModelo != 0) {
        c.HabilitaCorte = std::to_string(NumeroOu(ini.Le(kSistema, "HabilitaCorte", "0"), 0));
        ini.Grava(kSistema, "HabilitaCorte", c.HabilitaCorte);
    }

    c.ChecaCTS = NumeroOu(ini.Le(kSistema, "ChecaCTS", "1"), 0) != 0;
    ini.Grava(kSistema, "ChecaCTS", UmZero(c.ChecaCTS));
    c.CorrigeRelogioZ = NumeroOu(ini.Le(kSistema, "CorrigeRelogioZ", "1"), 0) != 0;
    ini.Grava(kSistema, "CorrigeRelogioZ", UmZero(c.CorrigeRelogioZ));

    c.Gerencial = NumeroOu(ini.Le(kFlags, "Gerencial", "0"), 0);

    c.SANGRIA = ini.Le(kSistema, "SANGRIA", "1");
    c.SUPRIMENTO = ini.Le(kSistema, "SUPRIMENTO", "0");
    c.GERA_RFD_REDZ = ini.Le(kSistema, "GERA_RFD_REDZ", "0");
    ini.Grava(kSistema, "SANGRIA", c.SANGRIA);
    ini.Grava(kSistema, "SUPRIMENTO", c.SUPRIMENTO);

    c.ModoGaveta = ini.Le(kSistema, "ModoGaveta", "0");
    c.CupomManiaLido = NumeroOu(ini.Le(kFlags, "CupomManiaLido", "0"), 0) != 0;
    c.CupomManiaValorAux = ini.Le(kFlags, "CupomManiaValorAux", "0");

    bool lmf = NumeroOu(ini.Le(kSistema, "LMFAutomatico", "0"), 0) != 0;
    c.LMFAutomaticoFeito = !lmf;
    c.LMFAutomaticoEmCurso = false;
    c.LMFAUT_UltimaData = ini.Le(kFlags, "LMFAUT_UltimaData", "");
    ini.Grava(kSistema, "LMFAutomatico", UmZero(lmf));

    ReiniciaPortas();
    Estado().PortaMantida = false;
    c.EmiteLMF_RFD = 1;
    c.Storage = 0;
    c.TDMFlag = 1;
    c.DataInicialRFD.clear();
    c.DataFinalRFD.clear();
    c.SintegraAtivo = 0;
}

void FinalizaBiblioteca() {
    // A call still running on another thread (a host ending its process
    // from one thread while another waits on the printer) keeps its texts:
    // the process is going anyway.
    if (!plat::TentaTravaBiblioteca()) return;
    // Only the texts are released, their memory with them (the records are
    // never destroyed); no port is closed and nothing is written.
    auto libera = [](std::initializer_list<std::string*> textos) {
        for (std::string* t : textos) std::string().swap(*t);
    };
    EstadoUltimoComando& e = Estado();
    libera({&e.MensagemErro, &e.Resposta, &e.DadosResposta, &e.SegundoCampoResposta, &e.PermiteVinculado,
            &e.Retorno, &e.Retorno2, &e.RespostaAuxiliar, &e.RespostaAuxiliar2, &e.MensagemErroSalva, &e.Operador});
    ConfiguracaoCarga& c = Configuracao();
    libera({&c.Path, &c.PathRFD, &c.IdAplicativo, &c.HabilitaCorte, &c.SANGRIA, &c.SUPRIMENTO, &c.GERA_RFD_REDZ,
            &c.ModoGaveta, &c.CupomManiaTotalImp, &c.CupomManiaValorAux, &c.LMFAUT_UltimaData, &c.DataInicialRFD,
            &c.DataFinalRFD});
    for (int s = 1; s <= 2; ++s) libera({&Portas().slot[s].NomePorta, &Portas().slot[s].BaudPorta});
    plat::SaiTravaBiblioteca();
}

}  // namespace mavro
