// The reports of the last Z reduction and the day close through the exports,
// on a simulated printer that keeps a day's reduction: each report against
// its file of tests/dados/relatorios byte for byte, what a failed read at
// each step leaves in the Path folder, the first reduction, amounts above 32
// bits, the day's first and current values and the members this family
// lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/formatos.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/simulators/memoria_fiscal_kov.h"
#include "tests/simulators/reducoes_kov.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/dia_reducao.h"
#include "tests/support/imagens_impressao.h"
#include "tests/support/leitores.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;
using suporte::S;
using suporte::Z;

std::string Dados(const std::string& nome) { return suporte::LeDados("relatorios/" + nome); }

// The first n lines of a text of CR LF lines.
std::string Primeiras(const std::string& texto, std::size_t n) {
    // Counts n down and stops at zero, so a text with fewer than n lines comes back with those it
    // has. The CR LF is put back on each line because the split drops it and the expected files
    // are compared by bytes.
    std::string r;
    for (const std::string& l : mavro::DivideLinhas(texto)) {
        if (n-- == 0) break;
        r += l + "\r\n";
    }
    return r;
}

std::string Linha(const std::string& rotulo, const std::string& valor) {
    // Label at the left and value at the right of 48 columns. The accented labels in this file are
    // written as one-byte escapes such as \xE7, so a letter takes one column; UTF-8 literals would
    // shift the value.
    return mavro::AlinhaEsquerdaDireita(rotulo, valor, 48) + "\r\n";
}

// Fixture whose printer already holds the default day when a test body starts. A test changes the
// registers through Prepara or Remove and then calls Carrega, which loads the library against
// them.
class RelatoriosReducao : public suporte::CenarioKOV {
protected:
    void SetUp() override { Prepara(suporte::Dia()); }

    // Writes a day's reduction and the COO of the one before it into the simulated registers.
    // Loops call it again for each case, which also puts back what an earlier Remove took out.
    void Prepara(const sim::ReducaoZKOV& dia, std::int64_t cooAnterior = suporte::kCOOAnterior) {
        impressora->ComRegistros([&](sim::RegistrosKOV& r) { suporte::PreparaDia(r, dia, cooAnterior); });
    }
    // A register taken out makes the read of that name fail with sim::kErroRegistroKOV, which is
    // how the tests break a report at a chosen step.
    void Remove(const std::string& nome) {
        impressora->ComRegistros([&](sim::RegistrosKOV& r) { r.Remove(nome); });
    }
    // Joins command and parameters with one space, in the order received. The space is there even
    // when the parameters are empty, so an expected entry for such a command would need it too.
    std::vector<std::string> Enviados() const {
        std::vector<std::string> r;
        for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) r.push_back(p.comando + " " + p.parametros);
        return r;
    }
    std::string Arquivo(const char* nome) const { return amb.LeArquivo(std::string("C:\\pdv\\") + nome); }
    bool Existe(const char* nome) const { return amb.Existe(std::string("C:\\pdv\\") + nome); }

    // Known content put in RETORNO.TXT before an export. Finding it afterwards means the file was
    // not touched, while an empty file means the export had already started it anew.
    static constexpr const char* kAnterior = "RELATORIO ANTERIOR\r\n";
};

struct Relatorio {
    const char* nome;
    int32_t (*exportacao)();
    const char* arquivo;
};
// Six exports but four expected files: the two MFD names must give the same bytes as the plain
// ones, so a change to one of those reports has to hold under both names.
const Relatorio kRelatorios[] = {
    {"analitico", Mavro_RelatorioTipo60Analitico, "tipo60_analitico.txt"},
    {"analitico, segundo nome", Mavro_RelatorioTipo60AnaliticoMFD, "tipo60_analitico.txt"},
    {"mestre", Mavro_RelatorioTipo60Mestre, "tipo60_mestre.txt"},
    {"mapa resumo", Mavro_MapaResumo, "mapa_resumo.txt"},
    {"mapa resumo, segundo nome", Mavro_MapaResumoMFD, "mapa_resumo.txt"},
    {"registros 60", Mavro_RegistrosTipo60, "registros_tipo60.txt"},
};

TEST_F(RelatoriosReducao, CadaRelatorioIgualAoDoDiaByteAByte) {
    Carrega();
    for (const Relatorio& c : kRelatorios) {
        SCOPED_TRACE(c.nome);
        // Without the earlier content, leftovers from the previous report in the loop could pass
        // for this one's output, as two pairs of exports expect the same file.
        amb.EscreveArquivo("C:\\pdv\\RETORNO.TXT", kAnterior);
        EXPECT_EQ(c.exportacao(), 1);
        EXPECT_EQ(suporte::StatusImpressora().first, 0);
        EXPECT_EQ(Arquivo("RETORNO.TXT"), Dados(c.arquivo));
        // RETORNO.DAT is the summary map's working file; a finished report must leave none behind.
        EXPECT_FALSE(Existe("RETORNO.DAT"));
    }
}

// A report whose file cannot be written (a folder in its place) is no
// report done: 0 with -8, whatever the reads gave.
TEST_F(RelatoriosReducao, RelatorioQueNaoPodeSerGravadoFalha) {
    Carrega();
    // The folder stays in place for the whole loop, so each export meets the same obstacle. The
    // registers are complete, which leaves the write as the step that fails.
    ASSERT_TRUE(plat::CriaPasta("C:\\pdv\\RETORNO.TXT"));
    for (const Relatorio& c : kRelatorios) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.exportacao(), 0);
        EXPECT_EQ(suporte::StatusImpressora(),
                  std::make_pair(int32_t{-8}, std::string("Erro na gravacao de C:\\pdv\\RETORNO.TXT")));
    }
    // The day close writes 60M.TXT rather than RETORNO.TXT, so it needs its own obstacle, and its
    // status must name that file.
    ASSERT_TRUE(plat::CriaPasta("C:\\pdv\\60M.TXT"));
    EXPECT_EQ(Mavro_FechamentoDoDia(), 0);
    EXPECT_EQ(suporte::StatusImpressora(),
              std::make_pair(int32_t{-8}, std::string("Erro na gravacao de C:\\pdv\\60M.TXT")));
}

TEST_F(RelatoriosReducao, MestreLeOsContadoresNaOrdemEOCOOAnterior) {
    Carrega();
    ASSERT_EQ(Mavro_RelatorioTipo60Mestre(), 1);
    // The CRZ has to come before the COOs because it gives their index: a CRZ of 12 asks for
    // COOReducao[12], then for 12 - 1 = 11. The whole list is compared with no clearing before it,
    // so a packet left recorded by the loading would also fail here.
    EXPECT_EQ(Enviados(), (std::vector<std::string>{
                              "LeTexto NomeTexto=\"NumeroSerieECF\"",
                              "LeInteiro NomeInteiro=\"ECF\"",
                              "LeInteiro NomeInteiro=\"CRO\"",
                              "LeInteiro NomeInteiro=\"CRZ\"",
                              "LeInteiro NomeInteiro=\"COOReducao[12]\"",
                              "LeInteiro NomeInteiro=\"COOReducao[11]\"",
                              "LeTexto NomeTexto=\"DadosUltimaReducaoZ\"",
                          }));
}

// What a failed read leaves: RETORNO.TXT as before, empty, or the lines
// written up to it; the summary map's working file with its lines so far.
TEST_F(RelatoriosReducao, LeituraQueFalhaDeixaOsArquivosDeCadaPasso) {
    // Partial outputs are cut from the full expected files, so a change to those files moves these
    // cases as well. The number of lines kept is the number written before the failing read.
    const std::string analitico = Dados("tipo60_analitico.txt"), mapa = Dados("mapa_resumo.txt"),
                      registros = Dados("registros_tipo60.txt");
    // The map's working file holds the lines as read: the placeholder
    // gross sales third, no inserted lines.
    const std::string mapaLido = Linha("Contador de Reducao Z..:", "12") + Linha("COO....................:", "000356") +
                                 Linha("Venda Bruta............:", "0,00") +
                                 Linha("Cancelamentos..........:", "2,00") + Linha("Descontos..............:", "1,00") +
                                 Linha("Isen\xE7\xE3o................:", "10,00") +
                                 Linha("N\xE3o Incid\xEAncia.........:", "0,00") +
                                 Linha("Substitui\xE7\xE3o Tribut\xE1ria:", "20,00") +
                                 Linha("1800...................:", "100,00");
    // A report that reads before opening RETORNO.TXT leaves this text. The master does so for its
    // counters, but has emptied the file by the time it reads the reduction text; the map leaves
    // it in each of its cases, since its lines go to RETORNO.DAT first.
    const std::string anterior = kAnterior;
    // Stands for a file that is not there, so that a missing RETORNO.DAT and an empty one do not
    // compare as equal.
    const char* kAusente = "<ausente>";
    // One broken register per case, with the two files it must leave. For example, the map without
    // F1 stops after 7 lines, just before the tax substitution line. Without the total of slot 01
    // it still has its 9 lines, as slot 00 gave the 1800 line and slot 01 adds none of its own.
    // The analytic report writes the serial number's label even when the value fails.
    struct Caso {
        const char* nome;
        int32_t (*exportacao)();
        const char* removido;
        std::string retorno;
        std::string dat = "<ausente>";
    } casos[] = {
        {"analitico: CRZ", Mavro_RelatorioTipo60Analitico, "CRZ", ""},
        {"analitico: texto da reducao", Mavro_RelatorioTipo60Analitico, "DadosUltimaReducaoZ", ""},
        {"analitico: numero de serie", Mavro_RelatorioTipo60Analitico, "NumeroSerieECF",
         Primeiras(analitico, 3) + Linha("Numero de serie           :", "")},
        {"analitico: N1", Mavro_RelatorioTipo60Analitico, "TotalAliquotaN1Reducao[12]", Primeiras(analitico, 9)},
        {"analitico: total do slot 02", Mavro_RelatorioTipo60Analitico, "TotalAliquota02Reducao[12]",
         Primeiras(analitico, 15)},
        {"mestre: CRO", Mavro_RelatorioTipo60Mestre, "CRO", anterior},
        {"mestre: ultimo COO", Mavro_RelatorioTipo60Mestre, "COOReducao[12]", anterior},
        {"mestre: texto da reducao", Mavro_RelatorioTipo60Mestre, "DadosUltimaReducaoZ", ""},
        {"mapa: CRZ", Mavro_MapaResumo, "CRZ", anterior},
        {"mapa: ultimo COO", Mavro_MapaResumo, "COOReducao[12]", anterior, Primeiras(mapaLido, 1)},
        {"mapa: F1", Mavro_MapaResumo, "TotalAliquotaF1Reducao[12]", anterior, Primeiras(mapaLido, 7)},
        {"mapa: tipo do slot 02", Mavro_MapaResumo, "Aliquota02ICMSReducao[12]", anterior, mapaLido},
        {"mapa: total do slot 01", Mavro_MapaResumo, "TotalAliquota01Reducao[12]", anterior, mapaLido},
        {"registros: texto da reducao", Mavro_RegistrosTipo60, "DadosUltimaReducaoZ", anterior},
        {"registros: F1", Mavro_RegistrosTipo60, "TotalAliquotaF1Reducao[12]", Primeiras(registros, 3)},
        {"registros: tipo do slot 04", Mavro_RegistrosTipo60, "Aliquota04ICMSReducao[12]",
         Primeiras(registros, 11)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Restores the register the previous case removed; otherwise the failures would pile up
        // and a later case would stop at an earlier step than the one it names.
        Prepara(suporte::Dia());
        Remove(c.removido);
        Carrega();
        amb.EscreveArquivo("C:\\pdv\\RETORNO.TXT", kAnterior);
        // A failed map leaves its working file behind, and the next case would find it and take it
        // for its own.
        mavro::ApagaArquivoSeExiste("C:\\pdv\\RETORNO.DAT");
        EXPECT_EQ(c.exportacao(), 0);
        EXPECT_EQ(suporte::StatusImpressora().first, sim::kErroRegistroKOV);
        EXPECT_EQ(Arquivo("RETORNO.TXT"), c.retorno);
        EXPECT_EQ(Existe("RETORNO.DAT") ? Arquivo("RETORNO.DAT") : std::string(kAusente), c.dat);
        mavro::FinalizaBiblioteca();
    }
}

TEST_F(RelatoriosReducao, PrimeiraReducaoSemCOOAnteriorECOOAnteriorIlegivel) {
    sim::ReducaoZKOV primeira = suporte::Dia();
    primeira.crz = 1;
    sim::ReducaoZKOV segunda = suporte::Dia();
    segunda.crz = 2;
    // semEnviar lists commands that must not reach the printer. With a CRZ of 1 the previous index
    // would be 0, which is no reduction, so the report must write 000000 without asking for it.
    struct Caso {
        const char* nome;
        sim::ReducaoZKOV dia;
        bool removeAnterior;
        std::vector<std::string> semEnviar;
        const char* cooInicial;
    } casos[] = {
        {"CRZ 1", primeira, false, {"LeInteiro NomeInteiro=\"COOReducao[0]\""}, "000000"},
        // The first reduction with one before it.
        {"CRZ 2", segunda, false, {}, "000231"},
        // The report still stands, without a first COO taken from another answer.
        {"CRZ 12, reducao 11 ilegivel", suporte::Dia(), true, {}, "000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(c.dia);
        // An unreadable previous COO is tolerated: the report still returns 1 with 000000 as its
        // first COO. An unreadable COO of the last reduction, in contrast, makes the export fail.
        if (c.removeAnterior) Remove("COOReducao[11]");
        Carrega();
        impressora->LimpaPacotes();
        ASSERT_EQ(Mavro_RelatorioTipo60Mestre(), 1);
        EXPECT_NE(Arquivo("RETORNO.TXT").find(Linha("COO Inicial               :", c.cooInicial)), std::string::npos);
        ASSERT_EQ(Mavro_RegistrosTipo60(), 1);
        // The first and last COO stand side by side with six digits each, so a CRZ of 2 gives
        // 000231000356 at this position.
        EXPECT_EQ(Arquivo("RETORNO.TXT").substr(36, 12), c.cooInicial + std::string("000356"));
        for (const std::string& e : Enviados())
            for (const std::string& n : c.semEnviar) EXPECT_NE(e, n);
        mavro::FinalizaBiblioteca();
    }
}

TEST_F(RelatoriosReducao, TotaisAcimaDe32Bits) {
    sim::ReducaoZKOV z = suporte::Dia();
    // Amounts are in cents: 2000000000000 + 1500000000000 + 3000000000 = 3503000000000, far beyond
    // 32 bits.
    z.totaisVenda = {2000000000000, 1500000000000, 3000000000};  // 35 030 000 000,00
    z.i1 = 2500000000;
    // Each service total is above the signed 32-bit limit of 2147483647 but fits an unsigned one.
    // Their sum, 4500000000, fits neither, so the adding is tested as well as the reading.
    z.slots[1].total = 2200000000;
    z.slots[15].total = 2300000000;
    Prepara(z);
    Carrega();
    ASSERT_EQ(Mavro_RelatorioTipo60Mestre(), 1);
    EXPECT_NE(Arquivo("RETORNO.TXT").find(Linha("Venda Bruta               :", "35030000000,00")), std::string::npos);
    ASSERT_EQ(Mavro_RegistrosTipo60(), 1);
    const std::vector<std::string> r = mavro::DivideLinhas(Arquivo("RETORNO.TXT"));
    // front() and back() on an empty vector are undefined, so the test stops here if the report
    // came out empty.
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front().substr(57, 16), "0003503000000000");
    // Slots 1 and 15 share one closing ISS record: 2200000000 + 2300000000 = 4500000000 cents,
    // padded to 12 digits.
    EXPECT_EQ(r.back().substr(31, 16), "ISS 004500000000");
    ASSERT_EQ(Mavro_MapaResumo(), 1);
    const std::string mapa = Arquivo("RETORNO.TXT");
    // a = 25 000 000,00 + 20,00 + 100,00 + 45,50 + 5,00; b = 3,00 + 45 000 000,00.
    EXPECT_NE(mapa.find(Linha("Venda Liquida..........:", "25000170,50")), std::string::npos) << mapa;
    EXPECT_NE(mapa.find(Linha("ISS....................:", "45000003,00")), std::string::npos) << mapa;
    // The map's gross sales do not come from totaisVenda, which would give 35030000000,00. The
    // figure is built up from the map's own amounts: 25000170,50 + 45000003,00 + 3,00 =
    // 70000176,50.
    EXPECT_NE(mapa.find(Linha("Venda Bruta............:", "70000176,50")), std::string::npos) << mapa;
}

TEST_F(RelatoriosReducao, SemServicoNenhumRegistroISS) {
    sim::ReducaoZKOV z = suporte::Dia();
    // Slots 1 and 15 are the day's services. With both gone the ISS record must be left out, not
    // written with a zero total; the 11 lines before it stay as they were.
    z.slots.erase(1);
    z.slots.erase(15);
    Prepara(z);
    Carrega();
    ASSERT_EQ(Mavro_RegistrosTipo60(), 1);
    const std::string r = Arquivo("RETORNO.TXT");
    EXPECT_EQ(r, Primeiras(Dados("registros_tipo60.txt"), 11));
    EXPECT_EQ(r.find("ISS "), std::string::npos);
}

// A failed second read delivers zeros, not the text of an earlier export.
TEST_F(RelatoriosReducao, ValoresDoDiaEUmaSegundaLeituraQueFalha) {
    Carrega();
    // Removals add up here, as the registers are not prepared again between cases, so the cases
    // that succeed have to come first. An empty removido takes nothing out. The expected text is
    // the first value, a bar and the current value.
    struct Caso {
        const char* nome;
        int32_t (*exportacao)(char*, char*);
        const char* removido;
        int32_t resultado;
        std::string saida;
    } casos[] = {
        {"GTs", Mavro_InicioFimGTsMFD, "", 1, Z("1000000", 18) + "|" + Z("1234567", 18)},
        {"COOs", Mavro_InicioFimCOOsMFD, "", 1, "000231|000356"},
        {"GTs sem o inicial", Mavro_InicioFimGTsMFD, "GTInicial", 0, std::string(18, '0') + "|" + Z("1234567", 18)},
        {"COOs sem o inicial", Mavro_InicioFimCOOsMFD, "COOInicioDia", 0, "000000|000356"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.removido) Remove(c.removido);
        suporte::Buffers numero;
        // A successful export just before leaves an answer of its own behind, so a value not reset
        // to zeros would show up in the outputs below.
        ASSERT_EQ(Mavro_NumeroCupom(numero[0]), 1);
        std::string saida;
        EXPECT_EQ(suporte::Texto2(c.exportacao).chama(saida), c.resultado);
        EXPECT_EQ(saida, c.saida);
        // RETORNO.TXT gets the day's first value alone, without the current one, and holds the
        // zeros when that read failed.
        EXPECT_EQ(Arquivo("RETORNO.TXT"), saida.substr(0, saida.find('|')) + "\r\n");
    }
}

TEST_F(RelatoriosReducao, FechamentoDoDiaGuardaOsValoresDepoisDaReducao) {
    Carrega();
    ASSERT_EQ(Mavro_FechamentoDoDia(), 1);
    EXPECT_EQ(Arquivo("60M.TXT"), Dados("60M.TXT"));
    const std::vector<std::string> c = Comandos();
    // Guards the begin() + 4 below and leaves room for at least one command after the four reads.
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 4),
              (std::vector<std::string>{"LeMoeda", "LeMoeda", "LeInteiro", "LeInteiro"}));
    // The first four commands are known to be the reads of the two GTs and the two COOs, so
    // finding the reduction anywhere means it came after them. Once the reduction is done, the
    // values of the closed day could no longer be read as they stood.
    EXPECT_NE(std::find(c.begin(), c.end(), "EmiteReducaoZ"), c.end());
}

TEST_F(RelatoriosReducao, FechamentoDoDiaQueFalhaNaoEscreve60M) {
    // reducaoEnviada tells the two kinds of failure apart: if a value of the day cannot be read,
    // the reduction must not be sent at all, while a refused reduction has necessarily been sent.
    // Neither may leave 60M.TXT.
    struct Caso {
        const char* nome;
        std::function<void(sim::ImpressoraKOV&)> prepara;
        bool reducaoEnviada;
    } casos[] = {
        {"GT inicial", [](sim::ImpressoraKOV& i) { i.ComRegistros([](sim::RegistrosKOV& r) { r.Remove("GTInicial"); }); },
         false},
        {"COO do inicio do dia",
         [](sim::ImpressoraKOV& i) { i.ComRegistros([](sim::RegistrosKOV& r) { r.Remove("COOInicioDia"); }); }, false},
        {"reducao recusada",
         [](sim::ImpressoraKOV& i) {
             i.DefineTratador("EmiteReducaoZ", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) {
                 return sim::ErroKOV(8012, "ErroCMD", "Documento em emissao");
             });
         },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Prepara(suporte::Dia());
        // Runs after Prepara, which would otherwise write back the register this step removes.
        c.prepara(*impressora);
        Carrega();
        impressora->LimpaPacotes();
        EXPECT_EQ(Mavro_FechamentoDoDia(), 0);
        EXPECT_FALSE(Existe("60M.TXT"));
        const std::vector<std::string> e = Comandos();
        EXPECT_EQ(std::find(e.begin(), e.end(), "EmiteReducaoZ") != e.end(), c.reducaoEnviada);
        impressora->DefineTratador("EmiteReducaoZ", nullptr);
        mavro::FinalizaBiblioteca();
    }
}

// The detail tape of a COO range into the host's file; a range or owner
// that would add parameters to the command is refused before anything goes.
TEST_F(RelatoriosReducao, FitaDetalheDeUmIntervaloDeCOO) {
    sim::InstalaFitaDetalheKOV(*impressora, {{356, sim::ImagemKOV850({"CUPOM FISCAL", "TOTAL R$ 10,00"})}});
    Carrega();
    // An empty usuario adds no Proprietario to the command, and "2" adds Proprietario=2. The last
    // two cases carry a space and a second parameter inside one argument, which must end in -2
    // with nothing sent.
    struct Caso {
        const char* nome;
        const char *inicio, *fim, *usuario;
        int32_t resultado;
        std::vector<std::string> enviados;
    } casos[] = {
        {"intervalo", "231", "356", "", 1, {"EmiteLeituraFitaDetalhe COOInicial=231 COOFinal=356 Destino=\"S\""}},
        {"com proprietario", "231", "356", "2", 1,
         {"EmiteLeituraFitaDetalhe COOInicial=231 COOFinal=356 Destino=\"S\" Proprietario=2"}},
        {"proprietario com parametro", "231", "356", "1 Destino=\"P\"", 0, {}},
        {"fim com parametro", "231", "356 COOInicial=1", "", 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        amb.EscreveArquivo("C:\\pdv\\MFD.TXT", "ANTERIOR");
        impressora->LimpaPacotes();
        EXPECT_EQ(Mavro_DownloadMFD("C:\\pdv\\MFD.TXT", "2", c.inicio, c.fim, c.usuario), c.resultado);
        std::vector<std::string> e;
        // Drops the LeImpressao packets that fetch the captured text (11 is the length of that
        // name), as their number depends on the size of the image and not on the range asked for.
        for (const std::string& p : Enviados())
            if (p.compare(0, 11, "LeImpressao") != 0) e.push_back(p);
        EXPECT_EQ(e, c.enviados);
        if (c.resultado == 1) {
            EXPECT_EQ(Arquivo("MFD.TXT"), sim::ImagemKOV850({"CUPOM FISCAL", "TOTAL R$ 10,00"}));
        } else {
            EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(int32_t{-2}, std::string("Parametro invalido")));
            // A refused call must leave the host's earlier file as it was, so the arguments have
            // to be checked before the destination is opened.
            EXPECT_EQ(Arquivo("MFD.TXT"), "ANTERIOR");
        }
    }
}

TEST_F(RelatoriosReducao, OQueAFamiliaNaoTem) {
    Carrega();
    EXPECT_EQ(Mavro_DadosSintegra("a", "b"), 0);
    // The two refusals differ in form: this one has no space after the colon, carries the
    // MavroKOV_ prefix and ends in a space, while the one below has none of these. Hosts read the
    // text as it is, so the comparison is exact.
    EXPECT_EQ(suporte::StatusImpressora(),
              std::make_pair(int32_t{-3}, std::string("Nao Implementado:MavroKOV_DadosSintegra ")));
    mavro::FinalizaBiblioteca();

    Carrega({{"Sistema", "ModeloImp", "MAVRO_720"}});
    // Clears what the reload may have sent, so that the zero count below speaks for the refused
    // download alone.
    impressora->LimpaPacotes();
    EXPECT_EQ(Mavro_DownloadMFD("C:\\pdv\\MFD.TXT", "0", "", "", ""), 0);
    EXPECT_EQ(suporte::StatusImpressora(),
              std::make_pair(int32_t{-3}, std::string("Nao Implementado: Mavro_DownloadMFD")));
    EXPECT_EQ(impressora->NumeroPacotes(), 0u);
}

}  // namespace
