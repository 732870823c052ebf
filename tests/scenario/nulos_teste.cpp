// Every export of the table called with NULL for each pointer and 0 for each
// integer, on every family: each returns, none crashes.
#include <gtest/gtest.h>

#include <set>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/ganchos_teste.h"
#include "frame/quadro.h"
#include "frame/tipos_exportacao.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/ganchos_teste.h"
#include "tests/support/ambiente.h"

namespace {

template <class K>
struct Nulo;
template <>
struct Nulo<mavro::quadro::Texto> {
    static const char* Valor() { return nullptr; }
};
template <>
struct Nulo<mavro::quadro::TextoIgnorado> : Nulo<mavro::quadro::Texto> {};
template <>
struct Nulo<mavro::quadro::TextoRepassado> : Nulo<mavro::quadro::Texto> {};
template <>
struct Nulo<mavro::quadro::Int> {
    static int32_t Valor() { return 0; }
};
template <>
struct Nulo<mavro::quadro::Ignorado> : Nulo<mavro::quadro::Int> {};
template <>
struct Nulo<mavro::quadro::IntOut> {
    static int32_t* Valor() { return nullptr; }
};
template <>
struct Nulo<mavro::quadro::Buffer> {
    static char* Valor() { return nullptr; }
};
template <>
struct Nulo<mavro::quadro::BufferProprio> : Nulo<mavro::quadro::Buffer> {};
template <>
struct Nulo<mavro::quadro::Dados> : Nulo<mavro::quadro::Texto> {};

#define MV_NULO(a) Nulo<MV_TIPO(a)>::Valor()

struct Chamada {
    const char* nome;
    int32_t (*chama)();
};

const Chamada kChamadas[] = {
#define MV_EXPORTA(nome, args, despacho, reserva, saidas) \
    {#nome, [] { return nome(MV_APLICA(MV_NULO, args)); }},
#include "frame/tabela_exportacoes.h"
#undef MV_EXPORTA
};

TEST(PonteirosNulos, TodaExportacaoEmTodaFamilia) {
    suporte::AmbienteTeste amb;
    plat::DataHora inicio;
    inicio.ano = 2026;
    inicio.mes = inicio.dia = 1;
    plat::teste::InstalaRelogioFalso(inicio, 1000);
    // A port with no device behind it: the command-language members fail fast.
    amb.EscreveIni("[Sistema]\r\nPorta=COM97\r\nChecaCTS=0\r\nPath=C:\\pdv\\\r\n");
    std::set<int32_t> resultados;
    for (std::uint8_t modelo : {0, 1, 3, 4, 5}) {
        mavro::InicializaBiblioteca();
        mavro::teste::SelecionaFamilia(modelo);
        for (const Chamada& c : kChamadas) {
            SCOPED_TRACE(std::string(c.nome) + " on family " + std::to_string(modelo));
            int32_t r = c.chama();
            resultados.insert(r);
            // 2 is a state of the receipt printer's status exports; -6 the
            // printer-on query's own answer for a printer that is not there;
            // -8: a file the export needs is missing.
            EXPECT_TRUE(r == 1 || r == 0 || r == 2 || r == -5 || r == -6 || r == -7 || r == -8) << r;
            EXPECT_FALSE(mavro::Estado().Ocupado);
        }
        mavro::FinalizaBiblioteca();
    }
    plat::teste::RemoveRelogioFalso();
    EXPECT_EQ(std::size(kChamadas), 291u);
}

}  // namespace
