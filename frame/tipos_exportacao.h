// Argument kinds of the exports and the macros that turn a row of the
// export table into parameter lists. Shared by the frames, the public
// header and the declarations of the exports with logic of their own.
#pragma once

// C types the host passes, per kind.
#define MV_C_Texto const char*
#define MV_C_Int int32_t
#define MV_C_IntOut int32_t*
#define MV_C_Buffer char*
#define MV_C_Ignorado int32_t
#define MV_C_TextoIgnorado const char*
#define MV_C_TextoRepassado const char*
#define MV_C_BufferProprio char*

// Types an export with logic of its own receives, per kind: a NULL text
// reads as "", a NULL int out points at a scratch value, a buffer is a
// SaidaTexto that skips NULL.
#define MV_P_Texto const std::string&
#define MV_P_Int std::int32_t
#define MV_P_IntOut std::int32_t*
#define MV_P_Buffer const ::mavro::SaidaTexto&
#define MV_P_Ignorado std::int32_t
#define MV_P_TextoIgnorado const char*
#define MV_P_TextoRepassado const char*
#define MV_P_BufferProprio const ::mavro::SaidaTexto&

#define MV_DESEMBRULHA(...) __VA_ARGS__
#define MV_APLICA_(L, M, ...) L(M, __VA_ARGS__)
// MV_APLICA(2, M, (Texto, Int)) gives M(Texto, 1), M(Int, 2).
#define MV_APLICA(n, M, args) MV_APLICA_(MV_LISTA_##n, M, MV_DESEMBRULHA args)

#define MV_PARAM_C(k, i) MV_C_##k p##i
#define MV_PARAM_P(k, i) MV_P_##k
#define MV_NOME(k, i) p##i
#define MV_CONVERTE(k, i) ::mavro::quadro::Converte(::mavro::quadro::k{}, p##i)
#define MV_TIPO(k, i) ::mavro::quadro::k
#define MV_DESCARTA(k, i) (void)p##i

// Which kind of body a dispatch value gives: a frame over the family
// members, the export's own logic, or a second name.
#define MV_CLASSE_Completo Despacho
#define MV_CLASSE_SemBinario Despacho
#define MV_CLASSE_SemNumerico Despacho
#define MV_CLASSE_SoFamilia0 Despacho
#define MV_CLASSE_Portao0 Despacho
#define MV_CLASSE_SempreKOV Despacho
#define MV_CLASSE_Propria Propria
#define MV_CLASSE_SegundoNome SegundoNome
#define MV_CAT_(a, b) a##b
#define MV_CAT(a, b) MV_CAT_(a, b)
// MV_POR_CLASSE(MV_X_, despacho) gives MV_X_Despacho, MV_X_Propria or MV_X_SegundoNome.
#define MV_POR_CLASSE(prefixo, despacho) MV_CAT(prefixo, MV_CLASSE_##despacho)

#define MV_LISTA_0(M, ...) 
#define MV_LISTA_1(M, a1) M(a1, 1)
#define MV_LISTA_2(M, a1, a2) M(a1, 1), M(a2, 2)
#define MV_LISTA_3(M, a1, a2, a3) M(a1, 1), M(a2, 2), M(a3, 3)
#define MV_LISTA_4(M, a1, a2, a3, a4) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4)
#define MV_LISTA_5(M, a1, a2, a3, a4, a5) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5)
#define MV_LISTA_6(M, a1, a2, a3, a4, a5, a6) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6)
#define MV_LISTA_7(M, a1, a2, a3, a4, a5, a6, a7) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6), M(a7, 7)
#define MV_LISTA_8(M, a1, a2, a3, a4, a5, a6, a7, a8) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6), M(a7, 7), M(a8, 8)
#define MV_LISTA_9(M, a1, a2, a3, a4, a5, a6, a7, a8, a9) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6), M(a7, 7), M(a8, 8), M(a9, 9)
#define MV_LISTA_10(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6), M(a7, 7), M(a8, 8), M(a9, 9), M(a10, 10)
#define MV_LISTA_11(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6), M(a7, 7), M(a8, 8), M(a9, 9), M(a10, 10), M(a11, 11)
#define MV_LISTA_12(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6), M(a7, 7), M(a8, 8), M(a9, 9), M(a10, 10), M(a11, 11), M(a12, 12)
#define MV_LISTA_13(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6), M(a7, 7), M(a8, 8), M(a9, 9), M(a10, 10), M(a11, 11), M(a12, 12), M(a13, 13)
#define MV_LISTA_14(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14) M(a1, 1), M(a2, 2), M(a3, 3), M(a4, 4), M(a5, 5), M(a6, 6), M(a7, 7), M(a8, 8), M(a9, 9), M(a10, 10), M(a11, 11), M(a12, 12), M(a13, 13), M(a14, 14)
