// The export frames, one per row of the export table. The public header is
// included so that every frame is checked against its prototype.
#include <cstdint>

#include "frame/linhas_exportacao.h"
#include "library/membros.h"
#include "frame/proprias.h"
#include "frame/quadro.h"
#include "frame/tipos_exportacao.h"
#include "mavro.h"

#define MV_ASSINATURA(nome, args) \
    extern "C" MAVRO_API int32_t MAVRO_CALL nome(MV_APLICA(MV_PARAM_C, args))

#define MV_CORPO_Despacho(nome, args, alvo, chamada)                                                 \
    MV_ASSINATURA(nome, args) {                                                                       \
        return ::mavro::quadro::Despacha<::mavro::quadro::Linha_##nome>(MV_APLICA(MV_NOME, args)); \
    }
// The export's own logic; each buffer it receives holds its writer's maximum.
#define MV_CONVERTE_POSICAO(i, a) \
    ::mavro::quadro::ConvertePosicao<MvLinha, i>(::mavro::quadro::MV_K_##a{}, MV_N_##a, mv_excedeu)
#define MV_CORPO_Propria(nome, args, alvo, chamada)                                        \
    MV_ASSINATURA(nome, args) {                                                             \
        return ::mavro::quadro::ExecutaPropria(                                             \
            [&](bool* mv_excedeu) -> std::int32_t {                                         \
                using MvLinha = ::mavro::quadro::LinhaPropria_##nome;                       \
                (void)mv_excedeu, (void)sizeof(MvLinha);                                    \
                return ::mavro::proprio::nome(MV_APLICA_POS(MV_CONVERTE_POSICAO, args));   \
            },                                                                              \
            ::mavro::quadro::PrecisaConfiguracao(#nome));                                   \
    }
// A second name: everything is the other export's.
#define MV_CORPO_SegundoNome(nome, args, alvo, chamada) \
    MV_ASSINATURA(nome, args) {                          \
        MV_APLICA(MV_DESCARTA, args);                    \
        return ::alvo chamada;                           \
    }
#define MV_EXPORTA(nome, args, despacho, alvo, chamada) \
    MV_POR_CLASSE(MV_CORPO_, despacho)(nome, args, alvo, chamada)
#include "frame/tabela_exportacoes.h"
#undef MV_EXPORTA
