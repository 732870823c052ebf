// The model a ModeloImp text loads is the one whose abilities the members
// ask: the load keeps only the family and SubModelo, and the members find
// the row again from SubModelo.
#include "frame/modelos.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/configuracao.h"
#include "library/biblioteca.h"
#include "tests/support/ambiente.h"

namespace mavro {
namespace {

TEST(Modelos, CadaTextoCarregaOModeloQueOsMembrosConsultam) {
    for (const ModeloImp& m : kModelos) {
        SCOPED_TRACE(m.nome);
        suporte::AmbienteTeste amb;
        amb.EscreveIni(std::string("[Sistema]\r\nModeloImp=") + m.nome + "\r\n");
        InicializaBiblioteca();
        EXPECT_EQ(Configuracao().ModeloImpressora, m.ModeloImpressora);
        // The other families have no model of the command language: theirs
        // is the default one, with no ability a member could ask.
        EXPECT_STREQ(ModeloKOVCarregado().nome, m.ModeloImpressora == 0 ? m.nome : "MAVRO_KOV");
        FinalizaBiblioteca();
    }
}

}  // namespace
}  // namespace mavro
