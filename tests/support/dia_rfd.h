// The fixture day of the RFD generator (tests/dados/rfd/dia, written by
// gera_dia.py there): the print image of one Z reduction's documents and of
// a fiscal-memory reading, the Storage inputs of CRZ 12 (their text lines,
// the tax table and the counters), and the RFD file they must give. For the
// tests built with MAVRO_FONTES.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/formatos.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/support/ambiente.h"
#include "tests/support/enviados.h"
#include "tests/support/imagens_impressao.h"

namespace suporte {

constexpr const char* kArquivosDia[] = {"DETALHE.TXT", "LEITMF.TXT", "ALQ_0012.TXT", "E11_0012.TXT"};
// The name of the day's file: prefix, fabrication number, 14/01/2027.
constexpr const char* kNomeArquivoDia = "MV345678.E1R";

inline std::string ArquivoDia(const std::string& nome) { return LeDados("rfd/dia/" + nome); }

// The day's print images as the printer hands them out, and the Storage
// inputs they convert to: the detail tape of the reduction's documents
// ("DETALHE.TXT") and the fiscal-memory reading ("LEITMF.TXT").
inline ImagemImpressao FitaDetalheDia() {
    return {"dia/fita_detalhe", ArquivoDia("fita_detalhe.prn"), ArquivoDia("DETALHE.TXT")};
}
inline ImagemImpressao LeituraMFDia() {
    return {"dia/leitura_mf", ArquivoDia("leitura_mf.prn"), ArquivoDia("LEITMF.TXT")};
}

// The printer of the day: its reduction 12 of COO 101 to 109, the print
// images it hands out (readings on), the tax table of the reduction (slot 0
// a zero ICMS rate, 18 % and 12 % ICMS, 5 % ISS, the rest empty), and the
// counters as they stand after the reading the conversion emits (the
// simulator counts the COO of a reading itself).
inline void ImpressoraDoDia(sim::ImpressoraKOV& impressora) {
    impressora.AtivaRelatorios();
    impressora.ComRelatorios([](sim::RelatoriosKOV& r) {
        r.DefineImagem(sim::ImagemKOV::FitaDetalhe, FitaDetalheDia().imagem);
        r.DefineImagem(sim::ImagemKOV::MemoriaFiscal, LeituraMFDia().imagem);
        r.DefineTamanhoPedaco(240);
    });
    impressora.ComRegistros([](sim::RegistrosKOV& r) {
        r.DefineInteiro("COOReducao[12]", 109);
        r.DefineInteiro("COOReducao[11]", 100);
        const std::int64_t taxas[] = {0, 1800, 1200, 500};
        for (int n = 0; n < 16; ++n) {
            const std::string nn = mavro::PreencheZerosEsquerda(std::to_string(n), 2);
            r.DefineIndicador("Aliquota" + nn + "ICMSReducao[12]", n == 3 ? 0 : 11);
            r.DefineMoeda("Aliquota" + nn + "Reducao[12]", n < 4 ? taxas[n] : 0);
        }
        r.DefineInteiro("CRZ", 12);
        r.DefineInteiro("CRO", 2);
        r.DefineInteiro("COO", 109);
        r.DefineInteiro("GNF", 45);
        r.DefineInteiro("CCF", 52);
        r.DefineInteiro("GRG", 7);
        r.DefineInteiro("CFD", 3);
        r.DefineMoeda("GT", 123464999);
        r.DefineData("Data", sim::DataKOV{14, 1, 2027});
        r.DefineHora("Hora", sim::HoraKOV{22, 5, 10});
    });
}

// What the conversion of CRZ 12 asks of that printer, in order, but the
// pieces of the print images ("LeImpressao").
inline std::vector<Enviado> ConversaoDoDia() {
    std::vector<Enviado> e = {{"LeInteiro", "NomeInteiro=\"COOReducao[12]\""},
                              {"LeInteiro", "NomeInteiro=\"COOReducao[11]\""},
                              {"EmiteLeituraFitaDetalhe", "COOInicial=101 COOFinal=109 Destino=\"S\""}};
    for (int n = 0; n < 16; ++n) {
        const std::string nn = mavro::PreencheZerosEsquerda(std::to_string(n), 2);
        e.push_back({"LeIndicador", "NomeIndicador=\"Aliquota" + nn + "ICMSReducao[12]\""});
        e.push_back({"LeMoeda", "NomeDadoMonetario=\"Aliquota" + nn + "Reducao[12]\""});
    }
    e.push_back({"EmiteLeituraMF", "Destino=\"S\" LeituraSimplificada=false ReducaoInicial=1 ReducaoFinal=1"});
    for (const char* r : {"CRZ", "CRO", "COO", "GNF", "CCF", "GRG", "CFD"})
        e.push_back({"LeInteiro", std::string("NomeInteiro=\"") + r + "\""});
    e.push_back({"LeMoeda", "NomeDadoMonetario=\"GT\""});
    e.push_back({"LeData", "NomeData=\"Data\""});
    e.push_back({"LeHora", "NomeHora=\"Hora\""});
    return e;
}
inline std::vector<Enviado> SemPedacos(const sim::ImpressoraKOV& impressora) {
    std::vector<Enviado> r;
    for (const Enviado& e : Enviados(impressora))
        if (e.comando != "LeImpressao") r.push_back(e);
    return r;
}

// [SoftwareHouse] of the day's MAVRO.INI.
inline std::string SoftwareHouseDia() {
    return "[SoftwareHouse]\r\nCNPJ=98.765.432/0001-10\r\nIE=222.333.444.555\r\nIM=9.876.543\r\n"
           "RazaoSocial=SOFTWARE HOUSE DO PDV LTDA\r\nNomeAplicativo=PDV MERCADO\r\nVersao=2.4.1\r\n"
           "COO=000001\r\nNumeroAplicativo=7\r\nLinha1=Linha um\r\nLinha2=Linha dois\r\n";
}

// The same [SoftwareHouse], key by key, after PathRFD C:\rfd\: the settings of
// a scenario that makes the day's file through the exports.
inline std::vector<ChaveIni> ChavesRFDDia() {
    std::vector<ChaveIni> r = {{"Sistema", "PathRFD", "C:\\rfd\\"}};
    for (const std::string& l : mavro::DivideLinhas(SoftwareHouseDia())) {
        const std::size_t igual = l.find('=');
        if (igual != std::string::npos) r.push_back({"SoftwareHouse", l.substr(0, igual), l.substr(igual + 1)});
    }
    return r;
}

// Line by line, with the first differing column and the bytes around it.
inline ::testing::AssertionResult MesmasLinhas(const std::string& esperado, const std::string& obtido) {
    const std::vector<std::string> e = mavro::DivideLinhas(esperado), o = mavro::DivideLinhas(obtido);
    for (std::size_t i = 0; i < e.size() || i < o.size(); ++i) {
        const std::string a = i < e.size() ? e[i] : "<none>", b = i < o.size() ? o[i] : "<none>";
        if (a == b) continue;
        std::size_t c = 0;
        while (c < a.size() && c < b.size() && a[c] == b[c]) ++c;
        const std::size_t de = c > 10 ? c - 10 : 0;
        return ::testing::AssertionFailure()
               << "line " << i + 1 << " differs at column " << c + 1 << ":\n  expected ..."
               << a.substr(de, 40) << "\n  obtained ..." << b.substr(de, 40) << "\n  expected: " << a
               << "\n  obtained: " << b;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace suporte
