// The table readers through the exports, on a simulated printer that holds
// its tables: every layout on a programmed printer, on one fresh from the
// factory, on one that stops answering and behind a port that does not
// open; the tax-rate filters; which refusals are empty slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_language/transceptor.h"
#include "frame/estado.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "tests/simulators/tabelas_kov.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/leitores.h"
#include "tests/support/status.h"

namespace {

using suporte::ChaveIni;
using suporte::Leitor;
using suporte::S;
using suporte::Z;

using suporte::kFalha;
// Tells the library which non-fiscal slots hold these two totals. They match slots 0 and 3 of the
// programmed printer, so 2000 and 5000 show up a second time in the partial totalizers.
const std::vector<ChaveIni> kSangriaSuprimento = {{"Sistema", "SANGRIA", "0"}, {"Sistema", "SUPRIMENTO", "3"}};

std::string Zeros(std::size_t n) { return std::string(n, '0'); }
std::string Brancos(std::size_t n) { return std::string(n, ' '); }
// Commas go only between fields, and empty fields keep their place: sixteen empty ones give
// fifteen commas.
std::string Junta(const std::vector<std::string>& campos) {
    std::string r;
    for (std::size_t i = 0; i < campos.size(); ++i) r += (i ? "," : "") + campos[i];
    return r;
}
// The width of each field between commas. It starts with one field of width 0, so an empty text
// counts as one empty field and a final comma adds another.
std::vector<std::size_t> Larguras(const std::string& texto) {
    std::vector<std::size_t> r(1, 0);
    for (char c : texto) {
        if (c == ',')
            r.push_back(0);
        else
            ++r.back();
    }
    return r;
}

// The last reduction's text: a letter per position, so that every piece
// shows where it was cut, with digits where the counters are taken.
std::string DadosReducao() {
    // Position p, counted from 1, holds letter p modulo 52, so position 1 is B and position 52 is
    // A. The replacements use offsets from 0: 568 puts 123456 in positions 569 to 574 and 654321
    // in 575 to 580, and 582 puts 140110 in 583 to 588. No comma occurs, so every comma in an
    // answer is a separator.
    const std::string letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string d;
    for (std::size_t p = 1; p <= 616; ++p) d += letras[p % letras.size()];
    d.replace(568, 12, "123456654321");
    d.replace(582, 6, "140110");
    return d;
}
// Both ends count from 1 and are included: positions 3 to 20 give 18 characters.
std::string Pedaco(const std::string& d, std::size_t de, std::size_t ate) { return d.substr(de - 1, ate - de + 1); }

// Adds to what the simulator already holds. Rate 1800 in slot 0, CARTAO, SUPRIMENTO, BEBIDAS and
// RELATORIO appear in the expected texts but are not set here, so a change to the simulator's own
// tables also changes those texts. In a rate, true stands for ICMS and false for ISS.
void ProgramaTabelas(sim::RegistrosKOV& r) {
    r.DefineAliquota(1, sim::AliquotaKOV{500, false});
    r.DefineAliquota(4, sim::AliquotaKOV{700, true});
    r.DefineAliquota(9, sim::AliquotaKOV{250, false});
    // At 20 characters this name is longer than its field of 16, so the list has to cut it. The
    // long receipt, department and report names below do the same for fields of 19, 10 and 17.
    r.DefineMeioPagamento(4, sim::MeioPagamentoKOV{"CARTAO CREDITO LONGO", false, std::nullopt});
    r.DefineNaoFiscal(0, std::string("SANGRIA"));
    r.DefineNaoFiscal(8, std::string("RECEBIMENTO DE CONTA DE LUZ"));
    r.DefineNaoFiscal(12, std::string("TAXA"));
    r.DefineDepartamento(5, std::string("LIMPEZA PESADA"));
    r.DefineGerencial(1, std::string("FECHAMENTO DE CAIXA DIARIO"));
    // Some values overflow their fields on purpose: GT has 19 digits for a field of 18. Registers
    // ending in [12] belong to the last reduction, because CRZ is set to 12 below.
    const std::pair<const char*, std::int64_t> moedas[] = {
        {"TotalDiaValorAliquota[0]", 12345}, {"TotalDiaValorAliquota[1]", 500}, {"TotalDiaValorAliquota[4]", 700},
        {"TotalDiaIsencaoICMS", 11},         {"TotalDiaIsencaoISSQN", 22},      {"TotalDiaDescontos", 33},
        {"TotalDiaCancelamentosISSQN", 44},  {"GT", 1234567890123456789},
        {"TotalDiaDinheiro", 3000},          {"TotalDocDinheiro", 1000},        {"TotalDiaMeioPagamento[3]", 7000},
        {"TotalDiaMeioPagamento[4]", 1234567890123456789},
        {"TotalDiaNaoFiscal[0]", 2000},      {"TotalDiaNaoFiscal[3]", 5000},    {"TotalDiaNaoFiscal[8]", 150},
        {"TotalDiaNaoFiscal[12]", 77},
        {"TotalDiaValorVendasDepartamento[0]", 10000}, {"TotalDiaQuantidadeVendasDepartamento[0]", 3000},
        {"TotalDiaValorVendasDepartamento[5]", 500},   {"TotalDiaQuantidadeVendasDepartamento[5]", 1000},
        {"CancelamentosICMSReducao[12]", 111}, {"CancelamentosISSQNReducao[12]", 222},
        {"AcrescimosReducao[12]", 333},        {"AcrescimosISSQNReducao[12]", 444},
        {"DescontosReducao[12]", 555},         {"DescontosISSQNReducao[12]", 666},
    };
    for (const auto& m : moedas) r.DefineMoeda(m.first, m.second);
    // CON[8] is 12345 while the counter field has four digits, so the lists must show 2345, the
    // low digits.
    for (const auto& i : std::vector<std::pair<const char*, std::int64_t>>{
             {"CON[0]", 2}, {"CON[3]", 1}, {"CON[8]", 12345}, {"CER[0]", 4}, {"CER[1]", 12}, {"CRO", 3}, {"CRZ", 12}})
        r.DefineInteiro(i.first, i.second);
    r.DefineTexto("DadosUltimaReducaoZ", DadosReducao());
}

// ---------------------------------------------------------------- expected layouts

std::string Meio(const std::string& nome, const std::string& dia, const std::string& doc, bool vinculado, std::size_t w) {
    // One entry is 16 + 2w + 1 characters: 57 with w = 20 and 45 with w = 14. Hence 52 entries and
    // 51 commas make 3015, and 20 entries and 19 commas make 919.
    return S(nome, 16) + Z(dia, w) + Z(doc, w) + (vinculado ? "1" : "0");
}
// Cash always comes first and keeps its name even on an empty printer. The printer's slots follow
// one place further on, so slot 3 is entry 4 and slot 4 is entry 5. Blank entries fill the list up
// to `entradas`.
std::string MeiosPagamento(bool programada, std::size_t w, std::size_t entradas) {
    const std::string vazia = Brancos(16) + Zeros(2 * w + 1);
    std::vector<std::string> e = {Meio("Dinheiro", programada ? "3000" : "", programada ? "1000" : "", false, w)};
    for (int s = 0; s <= 14; ++s) e.push_back(vazia);
    if (programada) {
        e[4] = Meio("CARTAO", "7000", "", true, w);
        e[5] = Meio("CARTAO CREDITO LONGO", "1234567890123456789", "", false, w);
    }
    while (e.size() < entradas) e.push_back(vazia);
    return Junta(e);
}

// Rates fill 16 places of 14 digits (224) and non-fiscal totals nine places (126). The zero runs
// stand for the slots between the set ones: Zeros(28) covers slots 2 and 3 of the rates, and
// Zeros(14 * 11) covers 5 to 15.
std::string Parciais(bool programada) {
    auto v = [&](const char* valor) { return Z(programada ? valor : "", 14); };
    std::string aliquotas = v("12345") + v("500") + Zeros(28) + v("700") + Zeros(14 * 11);
    std::string naoFiscais = v("2000") + Zeros(28) + v("5000") + Zeros(14 * 4) + v("150");
    return Junta({aliquotas, v("11"), Zeros(14), Zeros(14), naoFiscais, v("2000"), v("5000"),
                  Z(programada ? "1234567890123456789" : "", 18)});
}
std::string ParciaisMFD(bool programada) {
    auto v = [&](const char* valor) { return Z(programada ? valor : "", 14); };
    const std::string z = Zeros(14);
    std::string aliquotas = v("12345") + v("500") + Zeros(28) + v("700") + Zeros(14 * 11);
    // Thirty totals of 14 digits, 420 in all: slots 0 to 14, thirteen places of zeros, then the
    // SANGRIA and SUPRIMENTO totals again. Slot 12 with its 77 shows here but not in the nine-slot
    // list above.
    std::string naoFiscais = v("2000") + Zeros(28) + v("5000") + Zeros(14 * 4) + v("150") + Zeros(14 * 3) + v("77") +
                             Zeros(14 * 2) + Zeros(14 * 13) + v("2000") + v("5000");
    return Junta({aliquotas, v("11"), z, z, v("22"), z, z, v("33"), z, z, z, z, v("44"), naoFiscais, z, z, z,
                  Z(programada ? "1234567890123456789" : "", 18)});
}

// Twenty entries of 50 characters: value in 20 digits, quantity in 20, name in 10. With 19 commas
// that is 1019.
std::string Departamentos(bool programada) {
    std::vector<std::string> e(20, Zeros(40) + Brancos(10));
    if (programada) {
        e[0] = Z("10000", 20) + Z("3000", 20) + S("BEBIDAS", 10);
        // The cut name is written out by hand, so the cutting is checked without help from the
        // padding helper.
        e[5] = Z("500", 20) + Z("1000", 20) + "LIMPEZA PE";
    }
    return Junta(e);
}

struct NaoFiscal {
    int slot;
    const char* nome;
    const char* total;
    // Empty for TAXA because no counter is set for slot 12; the lists that show counters stop
    // before that slot.
    const char* contador;
};
// These texts repeat what ProgramaTabelas sets, and SUPRIMENTO is the simulator's own name for
// slot 3. Both places have to change together.
const NaoFiscal kNaoFiscais[] = {
    {0, "SANGRIA", "2000", "2"}, {3, "SUPRIMENTO", "5000", "1"}, {8, "RECEBIMENTO DE CONTA DE LUZ", "150", "12345"},
    {12, "TAXA", "77", ""}};

// Serves the lists of nine and of fifteen names. Only the longer one reaches slot 12 and shows
// TAXA.
std::string NomesNaoFiscais(bool programada, int slots) {
    std::vector<std::string> e(slots, Brancos(19));
    for (const NaoFiscal& n : kNaoFiscais)
        if (programada && n.slot < slots) e[n.slot] = S(n.nome, 19);
    return Junta(e);
}
// The list has 50 entries, but only the first ten slots are ever filled. Each is a counter of 4, a
// total of 20 and a name of 19; the rest stay zeros and blanks.
std::string Recebimentos(bool programada) {
    std::vector<std::string> e(50, Zeros(24) + Brancos(19));
    for (const NaoFiscal& n : kNaoFiscais)
        if (programada && n.slot < 10)
            e[n.slot] = Z(n.contador, 4) + Z(n.total, 20) + S(n.nome, 19);
    return Junta(e);
}
// Here the name comes first and the total has 14 digits, with no counter; 30 entries of 33
// characters and 29 commas make 1019.
std::string RecebimentosMFD(bool programada) {
    std::vector<std::string> e(30, Brancos(19) + Zeros(14));
    for (const NaoFiscal& n : kNaoFiscais)
        if (programada && n.slot < 10) e[n.slot] = S(n.nome, 19) + Z(n.total, 14);
    return Junta(e);
}
// A four-digit counter followed by 17 characters of the name, thirty times. The second entry is
// written whole to show where the long name is cut.
std::string Relatorios(bool programada) {
    std::vector<std::string> e(30, Zeros(4) + Brancos(17));
    if (programada) {
        e[0] = "0004" + S("RELATORIO", 17);
        e[1] = "0012FECHAMENTO DE CAI";
    }
    return Junta(e);
}

std::string DadosUltimaReducao() {
    const std::string d = DadosReducao();
    // The last position of each piece; every piece starts right after the one before it. The first
    // is 1 to 2, the second 3 to 20, and the last ends at 616, the end of the text, so nothing is
    // dropped.
    const std::size_t cortes[] = {2, 20, 34, 48, 112, 378, 392, 406, 532, 568, 574, 580, 582, 588, 602, 616};
    std::vector<std::string> campos;
    std::size_t de = 1;
    for (std::size_t ate : cortes) {
        campos.push_back(Pedaco(d, de, ate));
        de = ate + 1;
    }
    return Junta(campos);
}
// `d` "" when the text was not read; the counters and totals likewise.
std::string DadosUltimaReducaoMFD(bool programada) {
    // Pieces of the text vanish when it was not read, while counters and totals stay as zeros, so
    // the number of fields is always 37. The order differs from the text: positions 113 to 336
    // come before 337 to 350, which follow 365 to 378. The 126 characters of 407 to 532 are filled
    // out with 266 zeros to make 392.
    const std::string d = programada ? DadosReducao() : std::string();
    auto p = [&](std::size_t de, std::size_t ate) { return programada ? Pedaco(d, de, ate) : std::string(); };
    auto t = [&](const char* v) { return Z(programada ? v : "", 14); };
    const std::string z = Zeros(14);
    return Junta({p(1, 2), programada ? "0003" : "0000", programada ? "0012" : "0000", programada ? "123456" : Zeros(6),
                  programada ? "654321" : Zeros(6), Zeros(6), Zeros(6), Zeros(6), "0000", "0000", Zeros(120), Zeros(120),
                  "0000", "0000", "0000", p(3, 20), p(113, 336), p(351, 364), p(365, 378), p(337, 350), z, z, z,
                  t("555"), t("666"), t("333"), t("444"), t("111"), t("222"), p(407, 532) + Zeros(266), p(379, 392),
                  p(393, 406), z, z, z, p(49, 112), p(583, 588)});
}

// ---------------------------------------------------------------- the table

struct Caso {
    const char* exportacao;
    Leitor leitor;
    std::string programada, vazia;
    std::size_t comprimento;  // of the programmed printer's text
    // 0 for the two single totals, which have no register to read on an empty printer, and for the
    // MFD reduction data. The other lists treat a blank table as a good answer.
    int32_t resultadoVazia = 1;
    std::string semResposta = "";  // also behind a port that does not open
};

std::vector<Caso> Casos() {
    using namespace suporte;
    // An empty printer still gives sixteen rates of 0000 in the full list, while the filtered
    // lists leave undefined slots out and come back empty.
    const std::string zeros16 = Junta(std::vector<std::string>(16, "0000"));
    // Each row gives the export, its reader, the text from the programmed printer, the text from
    // the empty one and the length of the first. The two optional values differ only where an
    // export departs from "success when empty, no text when silent". The name "suprimento" in
    // lower case must still find the slot called SUPRIMENTO.
    return {
        {"RetornoAliquotas", Texto1(Mavro_RetornoAliquotas),
         "1800,0500,0000,0000,0700,0000,0000,0000,0000,0250,0000,0000,0000,0000,0000,0000", zeros16, 79},
        {"VerificaAliquotasIss", Texto1(Mavro_VerificaAliquotasIss), "0500,0250", "", 9},
        {"VerificaIndiceAliquotasIss", Texto1(Mavro_VerificaIndiceAliquotasIss), "01,09", "", 5},
        {"VerificaAliquotasICMS", Texto1(Mavro_VerificaAliquotasICMS), "1800,0700", "", 9},
        {"VerificaIndiceAliquotasICMS", Texto1(Mavro_VerificaIndiceAliquotasICMS), "00,04", "", 5},
        {"VerificaFormasPagamento", Texto1(Mavro_VerificaFormasPagamento), MeiosPagamento(true, 20, 52),
         MeiosPagamento(false, 20, 52), 3015},
        {"VerificaFormasPagamentoMFD", Texto1(Mavro_VerificaFormasPagamentoMFD), MeiosPagamento(true, 14, 20),
         MeiosPagamento(false, 14, 20), 919},
        {"VerificaTotalizadoresParciais", Texto1(Mavro_VerificaTotalizadoresParciais), Parciais(true), Parciais(false), 445},
        {"VerificaTotalizadoresParciaisMFD", Texto1(Mavro_VerificaTotalizadoresParciaisMFD), ParciaisMFD(true),
         ParciaisMFD(false), 889},
        {"VerificaDepartamentos", Texto1(Mavro_VerificaDepartamentos), Departamentos(true), Departamentos(false), 1019},
        {"ContadoresTotalizadoresNaoFiscais", Texto1(Mavro_ContadoresTotalizadoresNaoFiscais),
         "0002,0000,0000,0001,0000,0000,0000,0000,2345", Junta(std::vector<std::string>(9, "0000")), 44},
        {"ContadoresTotalizadoresNaoFiscaisMFD", Texto1(Mavro_ContadoresTotalizadoresNaoFiscaisMFD),
         "0002,0000,0000,0001,0000,0000,0000,0000,2345", Junta(std::vector<std::string>(9, "0000")), 44},
        {"VerificaTotalizadoresNaoFiscais", Texto1(Mavro_VerificaTotalizadoresNaoFiscais), NomesNaoFiscais(true, 9),
         NomesNaoFiscais(false, 9), 179},
        {"VerificaTotalizadoresNaoFiscaisMFD", Texto1(Mavro_VerificaTotalizadoresNaoFiscaisMFD),
         NomesNaoFiscais(true, 15), NomesNaoFiscais(false, 15), 299},
        {"VerificaRecebimentoNaoFiscal", Texto1(Mavro_VerificaRecebimentoNaoFiscal), Recebimentos(true),
         Recebimentos(false), 2199},
        {"VerificaRecebimentoNaoFiscalMFD", Texto1(Mavro_VerificaRecebimentoNaoFiscalMFD), RecebimentosMFD(true),
         RecebimentosMFD(false), 1019},
        {"VerificaRelatorioGerencialMFD", Texto1(Mavro_VerificaRelatorioGerencialMFD), Relatorios(true),
         Relatorios(false), 659},
        {"ValorTotalizadorNaoFiscal", ComTexto(Mavro_ValorTotalizadorNaoFiscal, "suprimento"), "5000", "", 4, 0},
        {"ValorTotalizadorNaoFiscalMFD", ComTexto(Mavro_ValorTotalizadorNaoFiscalMFD, "03"), "5000", "", 4, 0},
        {"DadosUltimaReducao", Texto1(Mavro_DadosUltimaReducao), DadosUltimaReducao(), std::string(15, ','), 631},
        // Built from what was read, whatever failed: with nothing read, zeros.
        {"DadosUltimaReducaoMFD", Texto1(Mavro_DadosUltimaReducaoMFD), DadosUltimaReducaoMFD(true),
         DadosUltimaReducaoMFD(false), 1278, 0, DadosUltimaReducaoMFD(false)},
    };
}

class Listas : public suporte::CenarioKOV {
protected:
    // Plants an old answer in the shared state before the call, so a reader that forgets to
    // replace it is caught. The output and RETORNO.TXT must agree, and the file is written with
    // its line end even when the text is empty or the call fails.
    void Executa(const Caso& c, int32_t resultado, const std::string& esperado) {
        mavro::Estado().Retorno = "TEXTO DE UMA EXPORTACAO ANTERIOR";
        std::string saida;
        EXPECT_EQ(c.leitor.chama(saida), resultado);
        EXPECT_EQ(saida, esperado);
        EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), esperado + "\r\n");
    }
};

TEST_F(Listas, CadaListaEmSeuLeiaute) {
    impressora->ComRegistros(ProgramaTabelas);
    Carrega(kSangriaSuprimento);
    const std::vector<Caso> casos = Casos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("programada: ") + c.exportacao);
        Executa(c, 1, c.programada);
        // A second check on the expected text itself: the builders above could share a mistake
        // with a layout, but the lengths are counted apart.
        EXPECT_EQ(c.programada.size(), c.comprimento);
        // Empty slots leave no status behind.
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(0, std::string()));
    }

    // Removes the simulator's own entries as well as the ones programmed above, which is why names
    // such as CARTAO disappear from the expected lists.
    impressora->ComRegistros([](sim::RegistrosKOV& r) { r.Esvazia(); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("vazia: ") + c.exportacao);
        Executa(c, c.resultadoVazia, c.vazia);
    }

    // A printer that does not answer: one time-out, nothing more sent.
    impressora->DefineComportamento(sim::Comportamento::Silencio());
    // A larger clock step lets each time-out run out after few readings of the fake clock.
    Relogio(1000);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("sem resposta: ") + c.exportacao);
        impressora->LimpaPacotes();
        Executa(c, 0, c.semResposta);
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string(kFalha)));
        // Waits for the packet to reach the simulator before counting, so that the count is not
        // taken too early. Exactly one then proves that a list does not go on to its next slot
        // after a time-out.
        impressora->AguardaPacotes(1);
        EXPECT_EQ(impressora->NumeroPacotes(), 1u);
    }

    // The library has to be ended before it can be loaded again with another port. The status and
    // the result are then both -5, and the text is the same as from a silent printer.
    mavro::FinalizaBiblioteca();
    Carrega({{"Sistema", "Porta", "COM97"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("porta fechada: ") + c.exportacao);
        Executa(c, -5, c.semResposta);
        EXPECT_EQ(suporte::StatusImpressora().first, -5);
    }
}

// The field widths stand apart from the texts above: where the commas are.
TEST_F(Listas, CamposSeparadosPorVirgulas) {
    impressora->ComRegistros(ProgramaTabelas);
    Carrega(kSangriaSuprimento);
    struct Caso {
        const char* exportacao;
        Leitor leitor;
        // In characters: 224 is 16 rates of 14, 126 is nine totals, 420 is thirty, and 392 is 126
        // characters of the text plus 266 zeros.
        std::vector<std::size_t> larguras;
    } casos[] = {
        {"parciais", suporte::Texto1(Mavro_VerificaTotalizadoresParciais), {224, 14, 14, 14, 126, 14, 14, 18}},
        {"parciais MFD", suporte::Texto1(Mavro_VerificaTotalizadoresParciaisMFD),
         {224, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 420, 14, 14, 14, 18}},
        {"ultima reducao", suporte::Texto1(Mavro_DadosUltimaReducao),
         {2, 18, 14, 14, 64, 266, 14, 14, 126, 36, 6, 6, 2, 6, 14, 14}},
        {"ultima reducao MFD", suporte::Texto1(Mavro_DadosUltimaReducaoMFD),
         {2, 4, 4, 6, 6, 6, 6, 6, 4, 4, 120, 120, 4, 4, 4, 18, 224, 14, 14, 14, 14, 14, 14,
          14, 14, 14, 14, 14, 14, 392, 14, 14, 14, 14, 14, 64, 6}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportacao);
        std::string saida;
        // Stops here on a failure, since the widths of a failed answer would say nothing.
        ASSERT_EQ(c.leitor.chama(saida), 1);
        EXPECT_EQ(Larguras(saida), c.larguras);
    }
}

TEST_F(Listas, FiltrosDeAliquotas) {
    using A = sim::AliquotaKOV;
    struct Caso {
        const char* descricao;
        // Slot, then rate and kind: {0, A{1800, true}} is an ICMS rate shown as 1800 in slot 0.
        // Slots not named are undefined; they show as 0000 in the full list and are skipped in the
        // filtered ones.
        std::vector<std::pair<int, A>> aliquotas;
        const char* todas;
        const char* iss;
        const char* indiceIss;
        const char* icms;
        const char* indiceIcms;
    } casos[] = {
        {"ICMS in 0, ISS in 1", {{0, A{1800, true}}, {1, A{500, false}}},
         "1800,0500,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000", "0500", "01", "1800", "00"},
        {"none", {}, "0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000", "", "", "", ""},
        {"only the last slot, ISS", {{15, A{250, false}}},
         "0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0250", "0250", "15", "", ""},
        {"all sixteen, alternating",
         {{0, A{100, true}}, {1, A{200, false}}, {2, A{300, true}}, {3, A{400, false}}, {4, A{500, true}},
          {5, A{600, false}}, {6, A{700, true}}, {7, A{800, false}}, {8, A{900, true}}, {9, A{1000, false}},
          {10, A{1100, true}}, {11, A{1200, false}}, {12, A{1300, true}}, {13, A{1400, false}},
          {14, A{2500, true}}, {15, A{9999, false}}},
         "0100,0200,0300,0400,0500,0600,0700,0800,0900,1000,1100,1200,1300,1400,2500,9999",
         "0200,0400,0600,0800,1000,1200,1400,9999", "01,03,05,07,09,11,13,15",
         "0100,0300,0500,0700,0900,1100,1300,2500", "00,02,04,06,08,10,12,14"},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        impressora->ComRegistros([&](sim::RegistrosKOV& r) {
            // Clears all sixteen slots first, because the simulator starts with a rate of its own
            // and the previous row's rates would otherwise remain.
            for (int s = 0; s <= 15; ++s) r.DefineAliquota(s, std::nullopt);
            for (const auto& a : c.aliquotas) r.DefineAliquota(a.first, a.second);
        });
        // The order of this array is the mode number that the library keeps: 0 for all rates, 1
        // for ISS, 2 for ISS indexes, 3 for ICMS, 4 for ICMS indexes. Rows must not be moved.
        const std::pair<int32_t (*)(char*), const char*> modos[] = {
            {Mavro_RetornoAliquotas, c.todas},   {Mavro_VerificaAliquotasIss, c.iss},
            {Mavro_VerificaIndiceAliquotasIss, c.indiceIss}, {Mavro_VerificaAliquotasICMS, c.icms},
            {Mavro_VerificaIndiceAliquotasICMS, c.indiceIcms}};
        // Goes up in the last check of the loop body, so the message of the check before it still
        // names the current mode.
        int modo = 0;
        for (const auto& m : modos) {
            char saida[128] = "anterior";
            EXPECT_EQ(m.first(saida), 1);
            EXPECT_STREQ(saida, m.second) << "mode " << modo;
            // The filter stays set for later tax-rate answers.
            EXPECT_EQ(mavro::KOV().ModoListaAliquotas, modo++);
        }
    }
}

// Which refusals are empty slots and which end the walk, and what each list
// then delivers.
TEST_F(Listas, RecusaNoMeioDaLista) {
    // A code that does not stand for an undefined slot, so a list has to decide whether to stop at
    // it.
    const sim::ResultadoKOV recusa = sim::ErroKOV(9999, "ErroCMD", "Erro interno");
    struct Caso {
        const char* descricao;
        Leitor leitor;
        std::size_t respondidas;  // answered as the printer would, before the refusal
        int32_t resultado;
        // After five answers the rates stop with five entries, and after three the counters stop
        // with three. The name lists go on: their fourth read is slot 3, the only name this
        // printer has, so refusing it leaves every name blank while the call still returns 1.
        std::string saida;
    } casos[] = {
        {"tax rates: the entries read", suporte::Texto1(Mavro_RetornoAliquotas), 5, 0, "1800,0000,0000,0000,0000"},
        {"counters: the entries read", suporte::Texto1(Mavro_ContadoresTotalizadoresNaoFiscais), 3, 0, "0000,0000,0000"},
        {"payment methods: nothing", suporte::Texto1(Mavro_VerificaFormasPagamento), 8, 0, ""},
        {"partial totalizers: nothing", suporte::Texto1(Mavro_VerificaTotalizadoresParciais), 20, 0, ""},
        {"departments: nothing", suporte::Texto1(Mavro_VerificaDepartamentos), 2, 0, ""},
        {"reports: nothing", suporte::Texto1(Mavro_VerificaRelatorioGerencialMFD), 1, 0, ""},
        {"non-fiscal names: the refused slot is empty", suporte::Texto1(Mavro_VerificaTotalizadoresNaoFiscais), 3, 1,
         NomesNaoFiscais(false, 9)},
        {"receipts: the refused slot is empty", suporte::Texto1(Mavro_VerificaRecebimentoNaoFiscal), 3, 1,
         Recebimentos(false)},
        {"reduction MFD: built from what was read", suporte::Texto1(Mavro_DadosUltimaReducaoMFD), 0, 0,
         DadosUltimaReducaoMFD(false)},
    };
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        std::vector<sim::PassoKOV> passos(c.respondidas, sim::PassoKOV{"", sim::NormalKOV()});
        passos.push_back({"", recusa});
        // Steps left over from a row that stopped early would otherwise answer the next list.
        impressora->LimpaRoteiro();
        impressora->Roteiro(passos);
        std::string saida;
        EXPECT_EQ(c.leitor.chama(saida), c.resultado);
        EXPECT_EQ(saida, c.saida);
        // Every step was used, so the refusal was really met and the list did not end before it.
        EXPECT_EQ(impressora->PassosRestantes(), 0u);
        // A refusal taken as an empty slot must leave no trace in the status; one that ends the
        // list stays there with its code.
        EXPECT_EQ(suporte::StatusImpressora().first, c.resultado == 1 ? 0 : 9999);
    }
}

// The lists that take every refusal as an empty slot still stop when the
// printer goes silent: a dead printer never gives a blank list and 1.
TEST_F(Listas, ImpressoraQueParaDeResponderNoMeio) {
    Carrega({}, 100);
    const std::pair<const char*, int32_t (*)(char*)> listas[] = {
        {"nomes", Mavro_VerificaTotalizadoresNaoFiscais},
        {"recebimentos", Mavro_VerificaRecebimentoNaoFiscal},
        {"contadores", Mavro_ContadoresTotalizadoresNaoFiscais},
    };
    for (const auto& l : listas) {
        SCOPED_TRACE(l.first);
        impressora->LimpaRoteiro();
        // The first slot is answered and the second request meets silence, so the failure falls
        // inside the list and not at its start.
        impressora->Roteiro({{"", sim::NormalKOV()}, {"", sim::NormalKOV(), sim::Comportamento::Silencio()}});
        char saida[4096] = "anterior";
        EXPECT_EQ(l.second(saida), 0);
        // The counters hand on the one entry already read, while the two name lists give nothing.
        EXPECT_EQ(std::string(saida), l.second == Mavro_ContadoresTotalizadoresNaoFiscais ? "0000" : "");
        EXPECT_EQ(suporte::StatusImpressora(), std::make_pair(-1, std::string(kFalha)));
    }
}

TEST_F(Listas, ValorDeUmTotalizadorNaoFiscal) {
    struct Caso {
        const char* entrada;
        // Digits are used directly as the index and kept as typed, so "03" asks for [03]. Any
        // other text is first looked up by name, and the slot found, 3, goes into the second
        // command. An empty text counts as an index and is refused by the printer; a name that is
        // not found ends the call after the lookup.
        std::vector<std::string> enviados;
        int32_t resultado;
        const char* valor;
    } casos[] = {
        {"03", {"LeMoeda NomeDadoMonetario=\"TotalDiaNaoFiscal[03]\""}, 1, "5000"},
        {"SUPRIMENTO", {"LeNaoFiscal NomeNaoFiscal=\"SUPRIMENTO\"", "LeMoeda NomeDadoMonetario=\"TotalDiaNaoFiscal[3]\""}, 1, "5000"},
        {"", {"LeMoeda NomeDadoMonetario=\"TotalDiaNaoFiscal[]\""}, 0, ""},
        {"CONTA \"LUZ\"", {"LeNaoFiscal NomeNaoFiscal=\"CONTA \\x22LUZ\\x22\""}, 0, ""},
    };
    impressora->ComRegistros(ProgramaTabelas);
    Carrega();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        impressora->LimpaPacotes();
        // Holds old text so that the failing rows show the output is emptied and not left alone.
        char valor[64] = "anterior";
        EXPECT_EQ(Mavro_ValorTotalizadorNaoFiscal(c.entrada, valor), c.resultado);
        EXPECT_STREQ(valor, c.valor);
        std::vector<std::string> enviados;
        for (const sim::PacoteRecebidoKOV& p : impressora->Pacotes()) enviados.push_back(p.comando + " " + p.parametros);
        EXPECT_EQ(enviados, c.enviados);
    }
}

TEST_F(Listas, UltimaReducaoCurtaNaoLeAlemDoTexto) {
    const std::string d = DadosReducao();
    impressora->ComRegistros(ProgramaTabelas);
    // Has to come after ProgramaTabelas, which sets the full 616 characters; this replaces them
    // with the first 300.
    impressora->DefineTexto("DadosUltimaReducaoZ", d.substr(0, 300));
    Carrega();
    char saida[4096];
    ASSERT_EQ(Mavro_DadosUltimaReducao(saida), 1);
    // The sixth piece, 113 to 378, is cut at 300. The ten pieces after it lie past the end and
    // stay as empty fields, so there are still sixteen.
    EXPECT_EQ(std::string(saida), Junta({Pedaco(d, 1, 2), Pedaco(d, 3, 20), Pedaco(d, 21, 34), Pedaco(d, 35, 48),
                                          Pedaco(d, 49, 112), Pedaco(d, 113, 300), "", "", "", "", "", "", "", "", "", ""}));
    // The date sits in positions 583 to 588, past the end of this text; the call succeeds with an
    // empty output.
    ASSERT_EQ(Mavro_DataMovimentoUltimaReducaoMFD(saida), 1);
    EXPECT_STREQ(saida, "");
    ASSERT_EQ(Mavro_DadosUltimaReducaoMFD(saida), 1);
    const std::vector<std::size_t> l = Larguras(saida);
    // Stops before the indexing below if any field is missing. A short text shortens fields but
    // must not remove them.
    ASSERT_EQ(l.size(), 37u);
    // This field is normally 224 wide, positions 113 to 336; with the text ending at 300 it keeps
    // 300 - 113 + 1 = 188.
    EXPECT_EQ(l[16], 188u) << "positions 113 to 300";
    EXPECT_EQ(l[29], 266u) << "only the zeros after an absent piece";
}

}  // namespace
