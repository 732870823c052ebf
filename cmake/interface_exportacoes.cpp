// Preprocessed by the build: each row of the export table becomes a
// prototype line and a .def line for gera_exportacoes.cmake.
#include "frame/tipos_exportacao.h"
#define MV_EXPORTA(nome, n, args, despacho, fallback, saidas) \
    @@H MAVRO_API int32_t MAVRO_CALL nome(MV_APLICA(n, MV_PARAM_C, args)); @@D nome
#include "frame/tabela_exportacoes.h"
