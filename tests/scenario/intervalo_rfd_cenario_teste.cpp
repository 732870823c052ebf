// The conversion of a range of dates through RFD_ConvertedaMFDData and the
// month of Mavro_RelatorioSintegraMFD, on a simulated printer whose fiscal
// memory lists its reductions by date, with a stand-in for the conversion of
// one reduction that asks the printer for the reduction's last COO, as the
// generator's first read does, and notes what the run had set.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fiscal_files/intervalo_rfd.h"
#include "fiscal_files/sintegra.h"
#include "command_language/transceptor.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/simulators/memoria_fiscal_kov.h"
#include "tests/simulators/reducoes_kov.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/status.h"

namespace {

constexpr const char* kTemp = "C:\\pdv\\RFDTEMP\\";

// What one conversion found when it was called. The run clears or restores these settings before
// it returns, so they can only be checked from a copy taken during the run.
struct Conversao {
    std::string crz;
    std::string dataInicial, dataFinal;
    std::int32_t emiteLMF;
    std::int32_t sintegraAtivo;
    // True when RFDTEMP held no files at that moment, which shows whether the cleaning came before
    // the conversion.
    bool pastaVazia;
};

class IntervaloRfd : public suporte::CenarioKOV {
protected:
    void SetUp() override {
        sim::InstalaMemoriaFiscalKOV(*impressora);
        // Reductions 44 to 47: the last day of 2009, then 14 to 16 January 2010.
        Reducoes({{44, {31, 12, 2009}}, {45, {14, 1, 2010}}, {46, {15, 1, 2010}}, {47, {16, 1, 2010}}});
        mavro::teste::DefineConversaoReducao([this](const std::string& crz) { return Converte(crz); });
    }
    void TearDown() override { mavro::teste::DefineConversaoReducao({}); }

    void Reducoes(const std::vector<std::pair<std::int64_t, sim::DataKOV>>& datas) {
        impressora->ComRegistros([&](sim::RegistrosKOV& r) {
            // Starting again from the typical registers drops the reductions of an earlier call,
            // so a case sees only its own.
            r = sim::RegistrosKOV::Tipicos();
            for (const auto& d : datas) {
                sim::ReducaoZKOV z;
                z.crz = d.first;
                z.data = d.second;
                // COO and total follow from the counter, which lets tests foresee the printed
                // line: reduction 45 has last COO 450 and a total of 4500 hundredths, listed as
                // 0045 000450 and 45,00.
                z.cooFinal = d.first * 10;
                z.totaisVenda = {d.first * 100};
                sim::DefineReducaoKOV(r, z);
            }
        });
    }

    std::int32_t Converte(const std::string& crz) {
        const mavro::ConfiguracaoCarga& c = mavro::Configuracao();
        // Noted before any planned failure, so a conversion that fails still counts as attempted.
        conversoes.push_back({crz, c.DataInicialRFD, c.DataFinalRFD, c.EmiteLMF_RFD, c.SintegraAtivo,
                              plat::ListaArquivos(std::string(kTemp) + "*.*").empty()});
        const auto f = falhas.find(crz);
        if (f != falhas.end()) {
            // A failing conversion reports as the library does: code and message in the shared
            // state, and 0 as the result. The run looks at that code to decide whether the failure
            // may be forgiven.
            mavro::Estado().CodigoErro = f->second;
            mavro::Estado().MensagemErro = "falha da conversao";
            return 0;
        }
        if (linhaSintegra) {
            // The run has emptied the working folder by now, so the folder is seen to before the
            // line is appended.
            mavro::rfd::GarantePastaRFDTemp();
            mavro::rfd::TRegistro60M m;
            m.Data = "20100114";
            mavro::rfd::AnexaLinhaSint(mavro::rfd::ChaveSintegra("02", "20100114", "02"), mavro::rfd::LinhaRegistro60M(m));
        }
        // For a counter without a reduction the printer answers 1001, which is how the one after
        // the range ends.
        return mavro::ExecutaComandoKOV("LeInteiro", "NomeInteiro=\"COOReducao[" + crz + "]\"");
    }
    std::vector<std::string> Convertidas() const {
        std::vector<std::string> r;
        for (const Conversao& c : conversoes) r.push_back(c.crz);
        return r;
    }
    // Command and parameters joined by a space, so that one comparison covers the whole request.
    std::vector<std::string> Enviados() const {
        std::vector<std::string> r;
        for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) r.push_back(p.comando + " " + p.parametros);
        return r;
    }
    // Files of the host that a run deletes before its first conversion and must leave alone when
    // it converts nothing.
    void ArquivosDoHospede() {
        for (const char* nome : {"ALQ_0045.TXT", "DETALHE.TXT", "LEITMF.TXT", "SINT.TXT"})
            amb.EscreveArquivo(std::string(kTemp) + nome, "do hospede");
    }
    // Dates and the Sintegra switch must be back to empty and 0 after each run, failed or not. The
    // LMF switch must have the value from before the run, which the caller gives.
    void EsperaChavesLimpas(std::int32_t emiteLMF) {
        const mavro::ConfiguracaoCarga& c = mavro::Configuracao();
        EXPECT_EQ(c.DataInicialRFD, "");
        EXPECT_EQ(c.DataFinalRFD, "");
        EXPECT_EQ(c.SintegraAtivo, 0);
        EXPECT_EQ(c.EmiteLMF_RFD, emiteLMF);
    }

    std::vector<Conversao> conversoes;
    std::map<std::string, std::int32_t> falhas;  // crz -> CodigoErro of a conversion that fails
    bool linhaSintegra = false;
};

TEST_F(IntervaloRfd, ConverteCadaReducaoDoIntervaloEAProxima) {
    Carrega({{"Sistema", "Homologar", "1"}});
    ArquivosDoHospede();
    // The two limits are written differently on purpose; the conversions below must see both as
    // DD/MM/YYYY.
    EXPECT_EQ(RFD_ConvertedaMFDData("01/01/2010", "310110"), 1);
    // Reduction 44 is from 2009 and stays out. The 48 is one past the last listed, 47 + 1, and
    // doesn't exist on this printer.
    EXPECT_EQ(Convertidas(), (std::vector<std::string>{"45", "46", "47", "48"}));
    for (const Conversao& c : conversoes) {
        SCOPED_TRACE(c.crz);
        EXPECT_EQ(c.dataInicial, "01/01/2010");
        EXPECT_EQ(c.dataFinal, "31/01/2010");
        // The run holds this switch at 0 while it converts and puts back the 1 checked after it.
        EXPECT_EQ(c.emiteLMF, 0);
        EXPECT_EQ(c.sintegraAtivo, 0);
    }
    // The host's files went before the first conversion.
    EXPECT_TRUE(conversoes.front().pastaVazia);
    const std::vector<std::string> e = Enviados();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.front(),
              "EmiteLeituraMF Destino=\"S\" LeituraSimplificada=true DataInicial=#01/01/2010# DataFinal=#31/01/2010#");
    // The reduction after the range is not there yet: 1001, and the run succeeds.
    EXPECT_EQ(suporte::StatusImpressora().first, sim::kErroReducaoInexistenteKOV);
    EsperaChavesLimpas(1);
    const std::string leitura = amb.LeArquivo("C:\\pdv\\LEITMF.TXT");
    EXPECT_NE(leitura.find("0045 000450 14/01/2010"), std::string::npos) << leitura;
    const std::vector<std::string> log = amb.MensagensLog();
    auto noLog = [&](const std::string& m) { return std::find(log.begin(), log.end(), m) != log.end(); };
    // The log has the dates as the host typed them, with the first and last counter found: 0,0
    // before the reading and 45,47 after it. The interval then runs to 48.
    EXPECT_TRUE(noLog("*** Debug1(01/01/2010,310110Inicio=0,0"));
    EXPECT_TRUE(noLog("*** Debug2(01/01/2010,310110Inicio=45,47"));
    EXPECT_TRUE(noLog("*** Lendo intervalo(45 ate 48"));
    // The smallest counter starts at 9999 and the largest at 0. The heading leaves them so, and
    // the first reduction line brings both to 45. The literal is split because a hex escape takes
    // in every hex digit after it: the E would otherwise join \xD5.
    EXPECT_TRUE(noLog("***Lido(9999,0)=>REDU\xC7\xD5" "ES DI\xC1RIAS"));
    EXPECT_TRUE(noLog("***Lido(45,45)=>0045 000450 14/01/2010" + std::string(14, ' ') + "45,00"));
}

// Only the counter after the range may be missing; any other failure ends
// the run with it.
TEST_F(IntervaloRfd, FalhaDeUmaConversao) {
    // 1001 is forgiven only for the last counter, so on 46 it stops the run with 47 never tried.
    // On 48, a code other than 1001 is a failure like any other.
    struct Caso {
        const char* nome;
        std::map<std::string, std::int32_t> falhas;
        std::vector<std::string> convertidas;
        std::int32_t codigo;
    } casos[] = {
        {"1001 antes da ultima", {{"46", 1001}}, {"45", "46"}, 1001},
        {"outra falha na ultima", {{"48", -1}}, {"45", "46", "47", "48"}, -1},
        {"falha do dispositivo no meio", {{"47", 8000}}, {"45", "46", "47"}, 8000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The notes and the planned failures belong to one case; left over, they would mix with
        // the next.
        conversoes.clear();
        falhas = c.falhas;
        Carrega();
        EXPECT_EQ(RFD_ConvertedaMFDData("01/01/2010", "31/01/2010"), 0);
        EXPECT_EQ(Convertidas(), c.convertidas);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(c.codigo, std::string("falha da conversao")));
        EsperaChavesLimpas(1);
        mavro::FinalizaBiblioteca();
    }
}

// With 8089 (no reduction in the range) the reductions are asked for their
// dates, and the first one after the range is converted with the next.
TEST_F(IntervaloRfd, SemReducaoNoIntervaloProcuraAProximaPelaData) {
    std::vector<std::pair<std::int64_t, sim::DataKOV>> trinta;
    // Counters 1 to 11 fall on 1 to 11 October and 12 to 30 on 6 to 24 December (12 - 6 = 6), so
    // November has none.
    for (int n = 1; n <= 30; ++n) trinta.push_back({n, n < 12 ? sim::DataKOV{n, 10, 2009} : sim::DataKOV{n - 6, 12, 2009}});
    struct Caso {
        const char* nome;
        std::vector<std::pair<std::int64_t, sim::DataKOV>> reducoes;
        const char* removida;
        std::int32_t resultado;
        std::vector<std::string> convertidas;
        // The dates are asked in order from counter 1 until one lies after the range: 12 reads to
        // reach 6 December. With two reductions, both earlier, it ends after 2. With the date of 5
        // removed, the fifth read fails and ends the search.
        std::size_t datasLidas;
    } casos[] = {
        {"reducao 12 a primeira depois", trinta, "", 1, {"12", "13"}, 12},
        {"nenhuma reducao", {}, "", 0, {}, 0},
        {"todas antes", {{1, {1, 10, 2009}}, {2, {2, 10, 2009}}}, "", 0, {}, 2},
        {"uma data ilegivel", trinta, "DataReducao[5]", 0, {}, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conversoes.clear();
        Reducoes(c.reducoes);
        if (*c.removida) impressora->ComRegistros([&](sim::RegistrosKOV& r) { r.Remove(c.removida); });
        Carrega();
        // Only requests of the conversion itself are to be counted as date reads.
        impressora->LimpaPacotes();
        ArquivosDoHospede();
        EXPECT_EQ(RFD_ConvertedaMFDData("01/11/2009", "30/11/2009"), c.resultado);
        EXPECT_EQ(Convertidas(), c.convertidas);
        std::size_t datas = 0;
        // Matches the first six characters of the request, whatever parameters follow.
        for (const std::string& e : Enviados()) datas += e.compare(0, 6, "LeData") == 0;
        EXPECT_EQ(datas, c.datasLidas);
        // The status stays at the 8089 of the reading, even when the search ended on a date that
        // couldn't be read.
        if (c.resultado != 1) {
            EXPECT_EQ(suporte::StatusImpressora(),
                      std::make_pair(int32_t{8089}, std::string("ErroCMDDataInvalida - Data solicitada inexistente.")));
            // Nothing of the host's was deleted.
            EXPECT_EQ(amb.LeArquivo(std::string(kTemp) + "ALQ_0045.TXT"), "do hospede");
        }
        EsperaChavesLimpas(1);
        mavro::FinalizaBiblioteca();
    }
}

TEST_F(IntervaloRfd, LeituraQueFalhaOuNaoListaReducaoNaoConverteNada) {
    struct Caso {
        const char* nome;
        std::function<void(sim::ImpressoraKOV&)> prepara;
        std::int32_t codigo;
    } casos[] = {
        {"leitura recusada",
         [](sim::ImpressoraKOV& i) { i.Forca(sim::ErroKOV(8012, "ErroCMD", "Documento em emissao")); }, 8012},
        {"impressora calada", [](sim::ImpressoraKOV& i) { i.Forca(sim::NormalKOV(), sim::Comportamento::Silencio()); },
         -1},
        {"leitura so com a reducao 0000",
         [](sim::ImpressoraKOV& i) {
             // The reading succeeds, but its only line has counter 0000, which counts as no
             // reduction. The run returns 0 while the status code is 0 too.
             i.DefineTratador("EmiteLeituraMF", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV& r) {
                 r.DefineImpressao(std::vector<std::string>{
                     sim::ImagemKOV850({"REDU\xC7\xD5" "ES DI\xC1RIAS", "0000 000000 01/01/2010  0,00"})});
                 return sim::OkKOV();
             });
         },
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conversoes.clear();
        // A printer that keeps quiet costs the reading's whole wait.
        Carrega({{"Sistema", "TimeOutRedZ", "5"}});
        // Installed again in each round, before the case changes how this printer answers.
        sim::InstalaMemoriaFiscalKOV(*impressora);
        c.prepara(*impressora);
        ArquivosDoHospede();
        // Differs from the 1 of the other tests: a run that simply set the switch to 1 at its end,
        // instead of restoring it, would fail here.
        mavro::Configuracao().EmiteLMF_RFD = 0;  // as the host left it
        EXPECT_EQ(RFD_ConvertedaMFDData("01/01/2010", "31/01/2010"), 0);
        EXPECT_TRUE(conversoes.empty());
        EXPECT_EQ(suporte::StatusImpressora().first, c.codigo);
        // The host's files are deleted only once there is something to convert, so a failed or
        // empty reading leaves them in place.
        for (const char* nome : {"ALQ_0045.TXT", "LEITMF.TXT", "SINT.TXT"})
            EXPECT_TRUE(amb.Existe(std::string(kTemp) + nome)) << nome;
        EsperaChavesLimpas(0);
        mavro::FinalizaBiblioteca();
    }
}

// A reading that cannot be written to LEITMF.TXT lists nothing: the earlier
// reading the file keeps is never taken for this one.
TEST_F(IntervaloRfd, LeituraQueNaoSeGravaNaoUsaALeituraAnterior) {
    // Packet numbers of one length, written in place: the one rename is LEITMF.TXT's.
    Carrega({{"Flags", "NumPkt", "41"}});
    // A valid listing with reduction 45 inside the range asked for: if the run read this old file,
    // it would convert 45 and the list of conversions would not be empty.
    const std::string anterior = "REDU\xC7\xD5" "ES DI\xC1RIAS\r\n0045 000450 14/01/2010" + std::string(14, ' ') +
                                 "45,00\r\n";
    amb.EscreveArquivo("C:\\pdv\\LEITMF.TXT", anterior);
    // The new reading replaces LEITMF.TXT by a rename, so its failure leaves the earlier content
    // whole.
    plat::teste::FalhaNaChamada(plat::teste::Chamada::Renomeia, 1);
    EXPECT_EQ(RFD_ConvertedaMFDData("01/01/2010", "31/01/2010"), 0);
    plat::teste::LimpaFalhas();
    EXPECT_TRUE(conversoes.empty());
    EXPECT_EQ(suporte::StatusImpressora().first, -8);
    EXPECT_EQ(amb.LeArquivo("C:\\pdv\\LEITMF.TXT"), anterior);
    EsperaChavesLimpas(1);
}

// With DEBUGGER=1 the dates select nothing: no reading is asked for and counter 121 alone is
// converted.
TEST_F(IntervaloRfd, ModoDeTesteConverteSoA121) {
    Carrega({{"Sistema", "DEBUGGER", "1"}});
    ArquivosDoHospede();
    impressora->LimpaPacotes();
    // The one counter is the last of the run, so its 1001 is no failure.
    EXPECT_EQ(RFD_ConvertedaMFDData("01/01/2010", "31/01/2010"), 1);
    EXPECT_EQ(Convertidas(), std::vector<std::string>{"121"});
    EXPECT_TRUE(conversoes.front().pastaVazia);
    EXPECT_EQ(Enviados(), std::vector<std::string>{"LeInteiro NomeInteiro=\"COOReducao[121]\""});
}

// The month's dates, and the Sintegra file only when the run made one.
TEST_F(IntervaloRfd, RelatorioSintegraDoMes) {
    const char* kDestino = "C:\\pdv\\SINTEGRA_MES.TXT";
    auto relatorio = [&](const char* mes, const char* ano) {
        return Mavro_RelatorioSintegraMFD(0, kDestino, mes, ano, "RAZAO", "RUA", "1", "", "BAIRRO", "CIDADE",
                                          "01001000", "1133334444", "", "JOSE");
    };
    // Month and year arrive as text, and a month of one digit is padded, 4 to 04. A number that is
    // no month goes out as given with last day 00, and text that is no number counts as month 00.
    struct Datas {
        const char *mes, *ano, *leitura;
    } datas[] = {
        {"02", "2008", "DataInicial=#01/02/2008# DataFinal=#29/02/2008#"},
        {"2", "2100", "DataInicial=#01/02/2100# DataFinal=#29/02/2100#"},
        {"4", "2010", "DataInicial=#01/04/2010# DataFinal=#30/04/2010#"},
        {"13", "2010", "DataInicial=#01/13/2010# DataFinal=#00/13/2010#"},
        {"x", "2010", "DataInicial=#01/00/2010# DataFinal=#00/00/2010#"},
    };
    Carrega();
    for (const Datas& d : datas) {
        SCOPED_TRACE(d.mes);
        impressora->LimpaPacotes();
        // The result doesn't matter in this loop: the dates are checked in the first packet, sent
        // before it is known whether there are reductions.
        relatorio(d.mes, d.ano);
        ASSERT_FALSE(Enviados().empty());
        EXPECT_EQ(Enviados().front(), std::string("EmiteLeituraMF Destino=\"S\" LeituraSimplificada=true ") + d.leitura);
    }

    // January 2010: reductions 45 to 47, which write no Sintegra line.
    amb.EscreveArquivo(kDestino, "DO HOSPEDE\r\n");
    // The reductions convert, but with no Sintegra line there is no file to deliver: the call
    // fails with -8 and the host's file is kept.
    EXPECT_EQ(relatorio("01", "2010"), 0);
    EXPECT_EQ(suporte::StatusImpressora().first, -8);
    EXPECT_EQ(amb.LeArquivo(kDestino), "DO HOSPEDE\r\n");
    EXPECT_EQ(mavro::Configuracao().SintegraAtivo, 0);

    linhaSintegra = true;
    conversoes.clear();
    EXPECT_EQ(relatorio("01", "2010"), 1);
    // The switch is on during the conversions here, while a plain conversion by dates keeps it at
    // 0; both leave it at 0 afterwards.
    for (const Conversao& c : conversoes) EXPECT_EQ(c.sintegraAtivo, 1);
    // The file is built in the working folder and the destination gets the same bytes, starting
    // with record 10.
    EXPECT_EQ(amb.LeArquivo(kDestino), amb.LeArquivo(std::string(kTemp) + "SINTEGRA.TXT"));
    EXPECT_EQ(amb.LeArquivo(kDestino).substr(0, 2), "10");
    EXPECT_EQ(mavro::Configuracao().SintegraAtivo, 0);
}

}  // namespace
