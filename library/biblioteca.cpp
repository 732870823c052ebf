#include "library/biblioteca.h"

#include <iterator>

#include "command_language/leituras.h"
#include "command_language/transceptor.h"
#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/rfd_reducao.h"
#include "frame/configuracao.h"

namespace mavro {

namespace {

// What each family starts afresh at every load, in this order. The
// command-language state first; then the record buffers and the Sintegra
// flags' switches of the fiscal files.
const ReinicioCarga kReinicios[] = {ReiniciaKOV, rfd::ReiniciaRfd};

}  // namespace

void InicializaBiblioteca() {
    // A Z reduction makes the RFD file of the fiscal files, above its family.
    DefineGeradorArquivoReducao(RFD_ConvertedaMFD);
    IniciaConfiguracao(kReinicios, std::size(kReinicios));
}

void FinalizaBiblioteca() { FinalizaConfiguracao(); }

}  // namespace mavro
