// Preprocessed by the build: each row of the export table becomes one record
// for gera_exportacoes.cmake: name, prototype, argument count, outputs, the
// writers of the text outputs and, for a second name, the export it stands
// for; each named maximum of the outputs and each export's description one
// record of their own.
#include "frame/tipos_exportacao.h"
#define MV_ESCRITORES_Despacho(s) MV_DESEMBRULHA s
#define MV_ESCRITORES_Propria(s) MV_DESEMBRULHA s
#define MV_ESCRITORES_SegundoNome(s)
#define MV_ALVO_Despacho(alvo)
#define MV_ALVO_Propria(alvo)
#define MV_ALVO_SegundoNome(alvo) alvo
#define MV_EXPORTA(nome, args, despacho, alvo, saidas)                                   \
    @@E nome @@P MAVRO_API int32_t MAVRO_CALL nome(MV_APLICA(MV_PARAM_C, args)); \
    @@N MV_CONTA(args) @@O MV_APLICA(MV_SAIDA, args)                                     \
    @@S MV_POR_CLASSE(MV_ESCRITORES_, despacho)(saidas) @@T MV_POR_CLASSE(MV_ALVO_, despacho)(alvo) @@F
#include "frame/tabela_exportacoes.h"
#define MV_REGISTRA_LIMITE(nome, bytes, excesso, texto) @@L nome @@V bytes @@X excesso @@D texto @@F
MV_LIMITES(MV_REGISTRA_LIMITE)
#define MV_DESCREVE(nome, texto) @@Q nome @@D texto @@F
#include "frame/descricoes_exportacoes.h"
