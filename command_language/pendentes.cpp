/*
 * Emits the X reading and opens, fills and closes the management report. Commands go through
 * ExecutaComandoKOV, and their answers and error codes are read back from the shared Estado().
 */
#include "command_language/pendentes.h"

#include "command_language/documento.h"
#include "command_language/consultas.h"
#include "command_language/transceptor.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro {

std::int32_t MavroKOV_LeituraX() {
    std::int32_t r = ExecutaComandoKOV("EmiteLeituraX", ParametroOperador());
    if (r == 1) FinalizaDocumento();
    return r;
}

std::int32_t MavroKOV_AbreRelatorioGerencial() {
    // Seeding 8018 lets the loop make its first pass. Codes 0 to 19 are then tried until the error
    // code is no longer 8018.
    Estado().CodigoErro = 8018;
    std::int32_t r = 0;
    for (int n = 0; n < 20 && Estado().CodigoErro == 8018; ++n)
        r = ExecutaComandoKOV("AbreGerencial", "CodGerencial=" + std::to_string(n));
    return r;
}

std::int32_t MavroKOV_RelatorioGerencial(const std::string& texto) {
    std::int32_t r = ExecutaComandoKOV("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\"");
    if (r != 1) return r;
    // Any answer but "15" opens a report before printing.
    if (Estado().Resposta != "15") {
        r = MavroKOV_AbreRelatorioGerencial();
        if (r != 1) return r;
    }
    return ExecutaComandoKOV("ImprimeTexto", ParametroAspas("TextoLivre", texto));
}

std::int32_t MavroKOV_FechaRelatorioGerencial() {
    // Cleared before the closing, whatever that returns.
    GravaFlagGerencial(0);
    return FechaDocumento(false, "");
}

}  // namespace mavro
