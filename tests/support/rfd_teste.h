// A throw-away machine for the fiscal-file tests: the host folder is C:\pdv
// (so RFDTEMP is C:\pdv\RFDTEMP), the record store empty, the fiscal-file
// switches at their defaults, PathRFD C:\rfd. Everything put back after.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal_files/rfd/campo.h"
#include "fiscal_files/rfd/registros.h"
#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "tests/support/ambiente.h"

namespace suporte {

class TesteRfd : public ::testing::Test {
protected:
    static constexpr const char* kRfdTemp = "C:\\pdv\\RFDTEMP\\";

    void SetUp() override {
        mavro::rfd::ReiniciaRfd();
        anterior_ = mavro::Configuracao();
        mavro::Configuracao().SintegraAtivo = 0;
        mavro::Configuracao().TDMFlag = 1;
        mavro::Configuracao().PathRFD = "C:\\rfd\\";
    }
    void TearDown() override {
        mavro::rfd::ReiniciaRfd();
        mavro::Configuracao() = anterior_;
    }

    static std::string Temp(const std::string& nome) { return std::string(kRfdTemp) + nome; }
    std::vector<std::string> Linhas(const std::string& caminhoWindows) const {
        return mavro::DivideLinhas(ambiente_.LeArquivo(caminhoWindows));
    }
    mavro::rfd::EstadoRfd& E() { return mavro::rfd::Rfd(); }

    AmbienteTeste ambiente_;

private:
    mavro::ConfiguracaoCarga anterior_;
};

// A value every field of a layout can tell apart, as its kind writes it.
inline std::string ValorDeTeste(mavro::rfd::TipoCampo tipo, int k) {
    using mavro::rfd::TipoCampo;
    switch (tipo) {
        case TipoCampo::Data: return "2009" + std::string(k % 2 ? "11" : "12") + std::to_string(10 + k % 18);
        case TipoCampo::Hora: return "1" + std::to_string(k % 10) + "3" + std::to_string(k % 6) + "5" + std::to_string(k % 10);
        case TipoCampo::MesAno: return (k % 2 ? "11" : "02") + std::string("2010");
        case TipoCampo::N: return std::to_string(100 + k);
        default: return "V" + std::to_string(k) + "x";
    }
}

// For every field of a layout: the line has the layout's width with the
// buffer empty and with every field too long, and a line written from
// distinct values parses back into the same fields, each as its kind wrote
// it, and writes again into the same line.
template <class R>
void VerificaLeiaute(const mavro::rfd::Leiaute<R>& leiaute, std::size_t largura) {
    using namespace mavro::rfd;
    EXPECT_EQ(LarguraLinha(leiaute), largura);
    R vazio;
    EXPECT_EQ(MontaLinha(leiaute, vazio).size(), largura);
    R longo;
    for (const CampoLinha<R>& c : leiaute)
        if (c.membro) longo.*(c.membro) = std::string(300, c.tipo == TipoCampo::A ? 'x' : '9');
    EXPECT_EQ(MontaLinha(leiaute, longo).size(), largura);

    R origem;
    int k = 0;
    for (const CampoLinha<R>& c : leiaute)
        if (c.membro && c.tipo != TipoCampo::Literal) origem.*(c.membro) = ValorDeTeste(c.tipo, k++);
    const std::string linha = MontaLinha(leiaute, origem);
    ASSERT_EQ(linha.size(), largura);
    R lido;
    CarregaLinha(leiaute, linha, lido);
    std::size_t p = 0;
    for (const CampoLinha<R>& c : leiaute) {
        if (c.membro) {
            const std::string esperado =
                c.tipo == TipoCampo::Literal ? std::string(c.literal)
                                             : FormataCampo(c.tipo, c.largura, origem.*(c.membro));
            EXPECT_EQ(static_cast<const std::string&>(lido.*(c.membro)), esperado) << "field at " << p + 1;
        }
        p += static_cast<std::size_t>(c.largura);
    }
    EXPECT_EQ(MontaLinha(leiaute, lido), linha);
}

}  // namespace suporte
