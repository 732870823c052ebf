// The export frames, one per row of the export table. The public header is
// included so that every frame is checked against its prototype.
#include <cstdint>

#include "frame/proprias.h"
#include "frame/quadro.h"
#include "frame/tipos_exportacao.h"
#include "mavro.h"

#define MV_CORPO_Propria(nome, n, args, fallback, saidas)                                  \
    extern "C" MAVRO_API int32_t MAVRO_CALL nome(MV_APLICA(n, MV_PARAM_C, args)) {          \
        return ::mavro::quadro::Protegido(                                                  \
            [&]() -> std::int32_t { return ::mavro::proprio::nome(MV_APLICA(n, MV_CONVERTE, args)); }); \
    }
#define MV_EXPORTA(nome, n, args, despacho, fallback, saidas) \
    MV_CORPO_##despacho(nome, n, args, fallback, saidas)
#include "frame/tabela_exportacoes.h"
#undef MV_EXPORTA
