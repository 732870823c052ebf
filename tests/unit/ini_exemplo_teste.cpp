// The sample MAVRO.INI the kit ships (examples/MAVRO.INI) holds the defaults:
// a library loaded with it is set as one loaded without any file, its load
// writes back nothing different from what the sample says, every key a
// fresh load writes is in the sample, and its keys are those of the
// library's tables with their defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "frame/configuracao.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "platform/platform.h"
#include "tests/support/ambiente.h"

namespace {

// Section and key (section in capitals) to value, as the file holds them;
// comment lines skipped.
std::map<std::pair<std::string, std::string>, std::string> Chaves(const std::string& texto) {
    std::map<std::pair<std::string, std::string>, std::string> r;
    std::istringstream s(texto);
    std::string secao;
    for (std::string l; std::getline(s, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.empty() || l[0] == ';') continue;
        if (l[0] == '[') {
            secao = l.substr(1, l.find(']') - 1);
            continue;
        }
        const std::size_t igual = l.find('=');
        if (igual != std::string::npos) r[{secao, l.substr(0, igual)}] = l.substr(igual + 1);
    }
    return r;
}

std::string Amostra() {
    std::ifstream f(MAVRO_FONTES "/examples/MAVRO.INI", std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// What a load leaves set, field by field.
auto Carga() {
    const mavro::ConfiguracaoCarga& c = mavro::Configuracao();
    const mavro::SlotPorta& p = mavro::Portas().slot[1];
    return std::make_tuple(c.ModeloImpressora, c.SubModelo, c.Homologar, c.DEBUGGER, c.HabilitaICMSCupom,
                           c.ImprimeICMSRJ, c.ChecaCTS, c.CorrigeRelogioZ, c.CupomManiaLido, c.LMFAutomaticoFeito,
                           c.ConfigRede, c.DINHEIRO, c.TimeOutRedZ, c.TimeOutComandos, c.EspacamentoDocumentos,
                           c.Gerencial, c.Path, c.PathRFD, c.IdAplicativo, c.HabilitaCorte, c.SANGRIA, c.SUPRIMENTO,
                           c.GERA_RFD_REDZ, c.ModoGaveta, c.CupomManiaTotalImp, c.CupomManiaValorAux,
                           c.LMFAUT_UltimaData, p.NomePorta, p.BaudPorta, mavro::Portas().PortaLPTDados);
}

TEST(IniDeExemplo, TemOsPadroesDaCarga) {
    const std::string amostra = Amostra();
    ASSERT_FALSE(amostra.empty());
    EXPECT_EQ(amostra.find('\n'), amostra.find("\r\n") + 1) << "CR LF line ends, as the library writes";

    decltype(Carga()) semArquivo;
    std::map<std::pair<std::string, std::string>, std::string> escritas;
    {
        suporte::AmbienteTeste amb;
        mavro::InicializaBiblioteca();
        semArquivo = Carga();
        escritas = Chaves(amb.LeArquivo("C:\\pdv\\MAVRO.INI"));
        mavro::FinalizaBiblioteca();
    }
    const auto chaves = Chaves(amostra);
    for (const auto& [k, v] : escritas) {
        SCOPED_TRACE(k.first + " " + k.second);
        ASSERT_EQ(chaves.count(k), 1u) << "a key the load writes is missing from the sample";
        EXPECT_EQ(chaves.at(k), v) << "the sample's value is the one a fresh load writes";
    }

    suporte::AmbienteTeste amb;
    amb.EscreveIni(amostra);
    mavro::InicializaBiblioteca();
    EXPECT_EQ(Carga(), semArquivo) << "the sample sets what no file sets";
    EXPECT_EQ(Chaves(amb.LeArquivo("C:\\pdv\\MAVRO.INI")), chaves) << "the load writes back the sample's values";
    mavro::FinalizaBiblioteca();
}

// Every key of the load's table and of the calls' list, and no other, with
// the default the table gives the default printer (a key only one family
// reads, with that family's).
TEST(IniDeExemplo, TemAsChavesDasTabelas) {
    std::map<std::pair<std::string, std::string>, std::string> tabelas;
    std::size_t n = 0;
    const mavro::ChaveCarga* carga = mavro::ChavesCarga(n);
    const mavro::ConfiguracaoCarga padrao;
    for (std::size_t i = 0; i < n; ++i) {
        const std::pair<std::string, std::string> k{carga[i].secao, carga[i].chave};
        if (!tabelas.count(k) || carga[i].vale(padrao)) tabelas[k] = carga[i].padrao;
    }
    const mavro::LinhaChaveChamada* chamada = mavro::ChavesChamada(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::pair<std::string, std::string> k{chamada[i].secao, chamada[i].chave};
        if (!tabelas.count(k)) tabelas[k] = chamada[i].padrao ? chamada[i].padrao : "";
    }
    const auto amostra = Chaves(Amostra());
    for (const auto& [k, v] : tabelas) {
        if (!amostra.count(k)) {
            ADD_FAILURE() << "[" << k.first << "] " << k.second << " is missing from the sample";
            continue;
        }
        EXPECT_EQ(amostra.at(k), v) << "[" << k.first << "] " << k.second << ": the sample's value is its default";
    }
    for (const auto& [k, v] : amostra)
        EXPECT_EQ(tabelas.count(k), 1u) << "[" << k.first << "] " << k.second << ": a key the library does not know";
}

}  // namespace
