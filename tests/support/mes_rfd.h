// A month on the simulated command-language printer, for the RFD files and
// the Sintegra file of its reductions read from the printer: three Z
// reductions (45 to 47, on 11 to 13 January 2027) whose detail tapes are the
// fixture day of the RFD generator (tests/dados/rfd/dia) with its date, COOs
// and counter moved, reduction 44 of 31 December 2026 before them and no
// reduction 48 yet. The printer lists them by date, hands out each tape by
// its COO range and the day's fiscal-memory reading, and keeps each
// reduction's registers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/formatos.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/memoria_fiscal_kov.h"
#include "tests/simulators/reducoes_kov.h"
#include "tests/support/ambiente.h"
#include "tests/support/dia_rfd.h"

namespace suporte {

struct ReducaoMes {
    std::int64_t crz;
    sim::DataKOV data;
    std::int64_t deslocamentoCOO;  // the day's COOs 101 to 110 moved by this
    const char* nomeArquivo;       // of its RFD file
};
inline const ReducaoMes kReducoesMes[] = {
    {45, {11, 1, 2027}, 0, "MV345678.B1R"},
    {46, {12, 1, 2027}, 10, "MV345678.C1R"},
    {47, {13, 1, 2027}, 20, "MV345678.D1R"},
};
// The last COO of each reduction: the day's Z reduction is its COO 109.
inline std::int64_t UltimoCOOMes(const ReducaoMes& r) { return 109 + r.deslocamentoCOO; }

inline std::string DataMes(const sim::DataKOV& d) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.dia, d.mes, d.ano);
    return b;
}

// The fixture day's detail tape as reduction r printed it: every COO of the
// day moved, the date and the reduction counter its own.
inline std::vector<std::string> DetalheMes(const ReducaoMes& r) {
    std::vector<std::string> linhas = mavro::DivideLinhas(ArquivoDia("DETALHE.TXT"));
    for (std::string& l : linhas) {
        for (std::size_t p = l.find("14/01/2027"); p != std::string::npos; p = l.find("14/01/2027", p))
            l.replace(p, 10, DataMes(r.data));
        const bool contadorZ = l.find("(CRZ):") != std::string::npos;
        // Runs of six digits: the COOs 101 to 110, or the counter of the Z.
        for (std::size_t i = 0; i + 6 <= l.size(); ++i) {
            const bool antes = i == 0 || !(l[i - 1] >= '0' && l[i - 1] <= '9');
            const bool depois = i + 6 == l.size() || !(l[i + 6] >= '0' && l[i + 6] <= '9');
            if (!antes || !depois || !mavro::VerificaNumerico(l.substr(i, 6))) continue;
            const long v = std::stol(l.substr(i, 6));
            if (contadorZ && v == 12)
                l.replace(i, 6, mavro::PreencheZerosEsquerda(std::to_string(r.crz), 6));
            else if (v >= 101 && v <= 110)
                l.replace(i, 6, mavro::PreencheZerosEsquerda(std::to_string(v + r.deslocamentoCOO), 6));
        }
    }
    return linhas;
}

// The reductions' registers, their tapes and the fiscal memory on the printer.
inline void PreparaMes(sim::ImpressoraKOV& impressora) {
    impressora.ComRegistros([](sim::RegistrosKOV& r) {
        r = sim::RegistrosKOV::Tipicos();
        sim::ReducaoZKOV anterior;
        anterior.crz = 44;
        anterior.data = {31, 12, 2026};
        anterior.cooFinal = 100;
        sim::DefineReducaoKOV(r, anterior);
        for (const ReducaoMes& m : kReducoesMes) {
            sim::ReducaoZKOV z;
            z.crz = m.crz;
            z.data = m.data;
            z.cooFinal = UltimoCOOMes(m);
            z.totaisVenda = {7680};
            // The day's tax table: T0000, T1800, T1200, S0500.
            z.slots = {{0, {0, true, 0}}, {1, {1800, true, 3289}}, {2, {1200, true, 1321}}, {3, {500, false, 0}}};
            sim::DefineReducaoKOV(r, z);
        }
        r.DefineInteiro("COO", 130);
        r.DefineMoeda("GT", 123464469);
    });
    std::map<std::int64_t, std::string> fitas;
    for (const ReducaoMes& m : kReducoesMes) fitas[UltimoCOOMes(m)] = sim::ImagemKOV850(DetalheMes(m));
    sim::InstalaFitaDetalheKOV(impressora, std::move(fitas));
    sim::InstalaMemoriaFiscalKOV(impressora, sim::ImagemKOV850(mavro::DivideLinhas(ArquivoDia("LEITMF.TXT"))));
}

// What "MAVRO.INI" needs beside the scenario settings: the software house of
// the identification records and the RFD files' folder.
inline std::vector<ChaveIni> ChavesMes(const std::string& pathRfd) {
    std::vector<ChaveIni> r = {{"Sistema", "PathRFD", pathRfd}};
    for (const std::string& l : mavro::DivideLinhas(SoftwareHouseDia())) {
        const std::size_t igual = l.find('=');
        if (igual != std::string::npos) r.push_back({"SoftwareHouse", l.substr(0, igual), l.substr(igual + 1)});
    }
    return r;
}

}  // namespace suporte
