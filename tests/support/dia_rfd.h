// The fixture day of the RFD generator (tests/dados/rfd/dia, written by
// gera_dia.py there): the print image of one Z reduction's documents, a
// fiscal-memory reading, the Storage inputs of CRZ 12, and the RFD file they
// must give. For the tests built with MAVRO_FONTES.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/formatos.h"
#include "tests/support/imagens_impressao.h"

namespace suporte {

constexpr const char* kArquivosDia[] = {"DETALHE.TXT", "LEITMF.TXT", "ALQ_0012.TXT", "E11_0012.TXT"};
// The name of the day's file: prefix, fabrication number, 14/01/2027.
constexpr const char* kNomeArquivoDia = "MV345678.E1R";

inline std::string ArquivoDia(const std::string& nome) { return LeDados("rfd/dia/" + nome); }

// [SoftwareHouse] of the day's MAVRO.INI.
inline std::string SoftwareHouseDia() {
    return "[SoftwareHouse]\r\nCNPJ=98.765.432/0001-10\r\nIE=222.333.444.555\r\nIM=9.876.543\r\n"
           "RazaoSocial=SOFTWARE HOUSE DO PDV LTDA\r\nNomeAplicativo=PDV MERCADO\r\nVersao=2.4.1\r\n"
           "COO=000001\r\nNumeroAplicativo=7\r\nLinha1=Linha um\r\nLinha2=Linha dois\r\n";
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
