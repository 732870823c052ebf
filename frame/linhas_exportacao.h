// One Linha_<name> type per dispatching row of the export table: its
// variant, fallback, argument kinds and output writers, for the frame of
// despacho.h and for the families' MAVRO_MEMBRO registrations.
#pragma once

#include "frame/despacho.h"
#include "frame/tipos_exportacao.h"

namespace mavro::quadro {

// Every text buffer of a row has its writer, in order.
#define MV_LINHA_Despacho(nome, args, v, r, s)                                        \
    struct Linha_##nome {                                                            \
        static constexpr const char* exportacao = #nome;                             \
        static constexpr Variante variante = Variante::v;                            \
        static constexpr Reserva reserva = r;                                        \
        using Argumentos = Lista<MV_APLICA(MV_TIPO, args)>;                          \
        using Saidas = Lista<MV_DESEMBRULHA s>;                                      \
        static_assert(ContaBuffers(Argumentos{}) == ContaSaidas(Saidas{}),           \
                      #nome ": one writer per text buffer");                         \
    };
// A row of its own logic: its arguments and writers, for the maximums of its
// buffers.
#define MV_LINHA_Propria(nome, args, v, r, s)                                         \
    struct LinhaPropria_##nome {                                                     \
        using Argumentos = Lista<MV_APLICA(MV_TIPO, args)>;                          \
        using Saidas = Lista<MV_DESEMBRULHA s>;                                      \
        static_assert(ContaBuffers(Argumentos{}) == ContaSaidas(Saidas{}),           \
                      #nome ": one writer per text buffer");                         \
    };
#define MV_LINHA_SegundoNome(nome, args, v, r, s)
#define MV_EXPORTA(nome, args, despacho, reserva, saidas) \
    MV_POR_CLASSE(MV_LINHA_, despacho)(nome, args, despacho, reserva, saidas)
#include "frame/tabela_exportacoes.h"
#undef MV_EXPORTA
#undef MV_LINHA_Propria
#undef MV_LINHA_SegundoNome

// The dispatch step of exports with steps of their own around it.
MV_LINHA_Despacho(Mavro_ProgramaBaudRate, (Texto(velocidade)), SoFamilia0, " Mavro_ProgramaBaudRate", ())
MV_LINHA_Despacho(Mavro_RelatorioGerencial, (Texto(texto)), Completo, " Mavro_RelatorioGerencial", ())
MV_LINHA_Despacho(Mavro_AbreCupom, (Texto(cpf)), Completo, " Mavro_AbreCupom", ())
MV_LINHA_Despacho(Mavro_AbreCupomMFD, (Texto(cpf), Texto(nome), Texto(endereco)), Completo, "Mavro_AbreCupomMFD", ())
#undef MV_LINHA_Despacho

}  // namespace mavro::quadro
