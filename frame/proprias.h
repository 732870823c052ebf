// Declarations of the exports that run logic of their own (dispatch
// Propria), with the argument types of tipos_exportacao.h.
#pragma once

#include <cstdint>
#include <string>

#include "frame/estado.h"
#include "frame/tipos_exportacao.h"

namespace mavro::proprio {

#define MV_DECLARA_Propria(nome, args) std::int32_t nome(MV_APLICA(MV_PARAM_P, args));
#define MV_DECLARA_Despacho(nome, args)
#define MV_DECLARA_SegundoNome(nome, args)
#define MV_EXPORTA(nome, args, despacho, fallback, saidas) \
    MV_POR_CLASSE(MV_DECLARA_, despacho)(nome, args)
#include "frame/tabela_exportacoes.h"
#undef MV_EXPORTA
#undef MV_DECLARA_Propria
#undef MV_DECLARA_Despacho
#undef MV_DECLARA_SegundoNome

}  // namespace mavro::proprio
