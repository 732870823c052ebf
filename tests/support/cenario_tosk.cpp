/*
 * Runs the library against a simulated receipt printer and hands back the bytes it sent. Each
 * loader builds its list of settings keys, and Carrega writes them out, installs the fake clock
 * and only then starts the library. The serial and parallel read-backs empty their source, so a
 * second call in a row does not repeat the same bytes.
 */
#include "tests/support/cenario_tosk.h"

#include <cstdio>
#include <filesystem>

#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "receipt_printer/ganchos_teste.h"

namespace fs = std::filesystem;

namespace suporte {

namespace {

void Relogio() {
    plat::DataHora inicio;
    inicio.ano = 2026;
    inicio.mes = 12;
    inicio.dia = 27;
    inicio.hora = 10;
    plat::teste::InstalaRelogioFalso(inicio, 20);
}

// Appends without merging: a key present in both lists stays twice, the one from `trocas` last.
std::vector<ChaveIni> Mais(std::vector<ChaveIni> base, const std::vector<ChaveIni>& trocas) {
    base.insert(base.end(), trocas.begin(), trocas.end());
    return base;
}

}  // namespace

CenarioTosk::CenarioTosk() : impressora(std::make_shared<sim::ImpressoraTosk>()), dispositivo(impressora) {
    amb.LigaPorta(dispositivo, 6);
    cts.Define(kPorta, true, true);
    mavro::teste::EsqueceInpout32();
}

CenarioTosk::~CenarioTosk() {
    // The library ends first, while the fake clock is still installed; the simulated device and
    // CTS line, being members, outlive this whole body.
    mavro::FinalizaBiblioteca();
    mavro::teste::EsqueceInpout32();
    plat::teste::RemoveRelogioFalso();
    plat::teste::LimpaFalhas();
}

void CenarioTosk::Carrega(const std::vector<ChaveIni>& chaves) {
    amb.EscreveIni(AmbienteTeste::IniPadraoCenario(chaves));
    Relogio();
    mavro::InicializaBiblioteca();
}

void CenarioTosk::CarregaSerial(const std::vector<ChaveIni>& trocas) {
    Carrega(Mais({{"Sistema", "ModeloImp", "MAVRO_TOSK_SERIAL"}, {"Sistema", "Porta", "COM6"}, {"Sistema", "Homologar", "1"}},
                 trocas));
}

void CenarioTosk::CarregaParalela(const std::vector<ChaveIni>& trocas) {
    Carrega(Mais({{"Sistema", "ModeloImp", "MAVRO_TOSK_LPT"}, {"Sistema", "Porta", "LPT1"}, {"Sistema", "Homologar", "1"}},
                 trocas));
}

// Sets no ModeloImp, so the model is whatever the scenario settings give.
void CenarioTosk::CarregaFiscal() { Carrega({{"Sistema", "Porta", "COM6"}, {"Sistema", "Homologar", "1"}}); }

void CenarioTosk::InstalaInpout() {
    const fs::path destino = fs::path(amb.PastaHospedeira()) / plat::NomeArquivoBiblioteca("INPOUT32.DLL");
    fs::copy_file(MAVRO_INPOUT_FALSO, destino, fs::copy_options::overwrite_existing);
}

void CenarioTosk::RoteiroInpout(const std::string& roteiro) { amb.EscreveArquivo("C:\\pdv\\INPOUT32.ROT", roteiro); }

std::string CenarioTosk::RecebidoSerial(std::size_t esperados) {
    // With 0 expected, waits at most 100 ms instead of 3000, which keeps a check for silence
    // cheap.
    dispositivo.AguardaRecebido(esperados, esperados > 0 ? 3000 : 100);
    std::string r = dispositivo.Recebido();
    dispositivo.LimpaRecebido();
    return r;
}

std::string CenarioTosk::RecebidoParalelo() {
    char endereco[16];
    // Seven characters, then two hex digits: with the data port at 0x378, the line "O 0378 41"
    // yields "A". Other ports and Inp32 lines are skipped, yet are consumed from the register too.
    std::snprintf(endereco, sizeof endereco, "O %04X ", static_cast<unsigned>(mavro::Portas().PortaLPTDados));
    std::string dados;
    for (const std::string& l : RegistroInpout())
        if (l.size() == 9 && l.compare(0, 7, endereco) == 0)
            dados += static_cast<char>(std::stoi(l.substr(7, 2), nullptr, 16));
    return dados;
}

std::vector<std::string> CenarioTosk::RegistroInpout() {
    const std::string caminho = "C:\\pdv\\INPOUT32.REG";
    std::vector<std::string> r = mavro::DivideLinhas(amb.LeArquivo(caminho));
    // The line end of the last entry leaves an empty piece after the split.
    if (!r.empty() && r.back().empty()) r.pop_back();
    amb.EscreveArquivo(caminho, "");
    return r;
}

std::vector<std::string> CenarioTosk::Log() const { return amb.MensagensLog(); }

}  // namespace suporte
