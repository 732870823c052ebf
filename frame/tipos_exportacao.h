// Argument kinds of the exports and the macros that turn a row of the
// export table into parameter lists. Shared by the frames, the public
// header and the declarations of the exports with logic of their own.
//
// Each argument of a row is its kind with its name, `Texto(codigo)`: token
// pasting gives both the C parameter (`const char* codigo`) and the kind. A
// kind written without a name, or a name left out, does not compile.
#pragma once

// C types the host passes, per kind, with the argument's name.
#define MV_C_Texto(n) const char* n
#define MV_C_Int(n) int32_t n
#define MV_C_IntOut(n) int32_t* n
#define MV_C_Buffer(n) char* n
#define MV_C_Ignorado(n) int32_t n
#define MV_C_TextoIgnorado(n) const char* n
#define MV_C_TextoRepassado(n) const char* n
#define MV_C_BufferProprio(n) char* n
#define MV_C_Dados(n) const char* n

// Types an export with logic of its own receives, per kind: a NULL text
// reads as "", a NULL int out points at a scratch value, a buffer is a
// SaidaTexto that skips NULL.
#define MV_P_Texto(n) const std::string& n
#define MV_P_Int(n) std::int32_t n
#define MV_P_IntOut(n) std::int32_t* n
#define MV_P_Buffer(n) const ::mavro::SaidaTexto& n
#define MV_P_Ignorado(n) std::int32_t n
#define MV_P_TextoIgnorado(n) const char* n
#define MV_P_TextoRepassado(n) const char* n
#define MV_P_BufferProprio(n) const ::mavro::SaidaTexto& n
#define MV_P_Dados(n) const char* n

// The kind alone (a type of mavro::quadro) and the name alone.
#define MV_K_Texto(n) Texto
#define MV_K_Int(n) Int
#define MV_K_IntOut(n) IntOut
#define MV_K_Buffer(n) Buffer
#define MV_K_Ignorado(n) Ignorado
#define MV_K_TextoIgnorado(n) TextoIgnorado
#define MV_K_TextoRepassado(n) TextoRepassado
#define MV_K_BufferProprio(n) BufferProprio
#define MV_K_Dados(n) Dados
#define MV_N_Texto(n) n
#define MV_N_Int(n) n
#define MV_N_IntOut(n) n
#define MV_N_Buffer(n) n
#define MV_N_Ignorado(n) n
#define MV_N_TextoIgnorado(n) n
#define MV_N_TextoRepassado(n) n
#define MV_N_BufferProprio(n) n
#define MV_N_Dados(n) n

// The outputs of an export, for the comments of the public header: text
// buffers ("@@b name") and integers stored through a pointer ("@@i name").
#define MV_S_Texto(n)
#define MV_S_Int(n)
#define MV_S_IntOut(n) @@i n
#define MV_S_Buffer(n) @@b n
#define MV_S_Ignorado(n)
#define MV_S_TextoIgnorado(n)
#define MV_S_TextoRepassado(n)
#define MV_S_BufferProprio(n) @@b n
#define MV_S_Dados(n)

// The named maximums of the outputs: name, bytes with the NUL, what a longer
// text does, what it holds. mavro.h states each as MAVRO_TAM_<NAME>; a row's
// writer names one (ComoEsta<Resposta>) or gives its own (ComoEsta<Ate<80>>).
#define MV_LIMITES(X)                                                                                  \
    X(Mensagem, 512, Corta,                                                                             \
      "a status message (the printer's own text, or a message with a host path, which has at most 259 " \
      "characters on Windows); a longer one is cut")                                                    \
    X(Resposta, 65536, Falha,                                                                           \
      "a value as the printer answered it (the library takes no answer of more than 64 KiB)")

#define MV_PARAM_C(a) MV_C_##a
#define MV_PARAM_P(a) MV_P_##a
#define MV_NOME(a) MV_N_##a
#define MV_TIPO(a) ::mavro::quadro::MV_K_##a
#define MV_DESCARTA(a) (void)MV_N_##a
#define MV_SAIDA(a) MV_S_##a

#define MV_CAT_(a, b) a##b
#define MV_CAT(a, b) MV_CAT_(a, b)
#define MV_DESEMBRULHA(...) __VA_ARGS__

// MV_CONTA((Texto(a), Int(b))) gives 2, MV_CONTA(()) gives 0: an empty list
// is told apart by probing its first element.
#define MV_PRIMEIRO_(a, ...) a
#define MV_PRIMEIRO(...) MV_PRIMEIRO_(__VA_ARGS__, ~)
#define MV_SEGUNDO_(a, b, ...) b
#define MV_SEGUNDO(...) MV_SEGUNDO_(__VA_ARGS__, ~)
#define MV_SONDA_VAZIA() ~, 0
#define MV_TEM_(primeiro) MV_SEGUNDO(MV_SONDA_VAZIA primeiro (), 1)
#define MV_TEM(args) MV_TEM_(MV_PRIMEIRO args)
#define MV_CONTA_N_(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, n, ...) n
#define MV_CONTA_N(...) MV_CONTA_N_(__VA_ARGS__, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, ~)
#define MV_CONTA_0(args) 0
#define MV_CONTA_1(args) MV_CONTA_N(MV_DESEMBRULHA args)
#define MV_CONTA(args) MV_CAT(MV_CONTA_, MV_TEM(args))(args)

// MV_APLICA(M, (Texto(a), Int(b))) gives M(Texto(a)), M(Int(b)).
#define MV_APLICA_(L, M, ...) L(M, __VA_ARGS__)
#define MV_APLICA(M, args) MV_APLICA_(MV_CAT(MV_LISTA_, MV_CONTA(args)), M, MV_DESEMBRULHA args)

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
// MV_POR_CLASSE(MV_X_, despacho) gives MV_X_Despacho, MV_X_Propria or MV_X_SegundoNome.
#define MV_POR_CLASSE(prefixo, despacho) MV_CAT(prefixo, MV_CLASSE_##despacho)

// MV_APLICA_POS(M, (Texto(a), Int(b))) gives M(0, Texto(a)), M(1, Int(b)).
#define MV_APLICA_POS(M, args) MV_APLICA_(MV_CAT(MV_LISTAP_, MV_CONTA(args)), M, MV_DESEMBRULHA args)

#define MV_LISTA_0(M, ...)
#define MV_LISTA_1(M, a1) M(a1)
#define MV_LISTA_2(M, a1, a2) M(a1), M(a2)
#define MV_LISTA_3(M, a1, a2, a3) M(a1), M(a2), M(a3)
#define MV_LISTA_4(M, a1, a2, a3, a4) M(a1), M(a2), M(a3), M(a4)
#define MV_LISTA_5(M, a1, a2, a3, a4, a5) M(a1), M(a2), M(a3), M(a4), M(a5)
#define MV_LISTA_6(M, a1, a2, a3, a4, a5, a6) M(a1), M(a2), M(a3), M(a4), M(a5), M(a6)
#define MV_LISTA_7(M, a1, a2, a3, a4, a5, a6, a7) M(a1), M(a2), M(a3), M(a4), M(a5), M(a6), M(a7)
#define MV_LISTA_8(M, a1, a2, a3, a4, a5, a6, a7, a8) M(a1), M(a2), M(a3), M(a4), M(a5), M(a6), M(a7), M(a8)
#define MV_LISTA_9(M, a1, a2, a3, a4, a5, a6, a7, a8, a9) \
    M(a1), M(a2), M(a3), M(a4), M(a5), M(a6), M(a7), M(a8), M(a9)
#define MV_LISTA_10(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10) \
    M(a1), M(a2), M(a3), M(a4), M(a5), M(a6), M(a7), M(a8), M(a9), M(a10)
#define MV_LISTA_11(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11) \
    M(a1), M(a2), M(a3), M(a4), M(a5), M(a6), M(a7), M(a8), M(a9), M(a10), M(a11)
#define MV_LISTA_12(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12) \
    M(a1), M(a2), M(a3), M(a4), M(a5), M(a6), M(a7), M(a8), M(a9), M(a10), M(a11), M(a12)
#define MV_LISTA_13(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13) \
    M(a1), M(a2), M(a3), M(a4), M(a5), M(a6), M(a7), M(a8), M(a9), M(a10), M(a11), M(a12), M(a13)
#define MV_LISTA_14(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14) \
    M(a1), M(a2), M(a3), M(a4), M(a5), M(a6), M(a7), M(a8), M(a9), M(a10), M(a11), M(a12), M(a13), M(a14)
#define MV_LISTAP_0(M, ...)
#define MV_LISTAP_1(M, a1) \
    M(0, a1)
#define MV_LISTAP_2(M, a1, a2) \
    M(0, a1), M(1, a2)
#define MV_LISTAP_3(M, a1, a2, a3) \
    M(0, a1), M(1, a2), M(2, a3)
#define MV_LISTAP_4(M, a1, a2, a3, a4) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4)
#define MV_LISTAP_5(M, a1, a2, a3, a4, a5) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5)
#define MV_LISTAP_6(M, a1, a2, a3, a4, a5, a6) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6)
#define MV_LISTAP_7(M, a1, a2, a3, a4, a5, a6, a7) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6), M(6, a7)
#define MV_LISTAP_8(M, a1, a2, a3, a4, a5, a6, a7, a8) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6), M(6, a7), M(7, a8)
#define MV_LISTAP_9(M, a1, a2, a3, a4, a5, a6, a7, a8, a9) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6), M(6, a7), M(7, a8), M(8, a9)
#define MV_LISTAP_10(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6), M(6, a7), M(7, a8), M(8, a9), M(9, a10)
#define MV_LISTAP_11(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6), M(6, a7), M(7, a8), M(8, a9), M(9, a10), M(10, a11)
#define MV_LISTAP_12(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6), M(6, a7), M(7, a8), M(8, a9), M(9, a10), M(10, a11), M(11, a12)
#define MV_LISTAP_13(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6), M(6, a7), M(7, a8), M(8, a9), M(9, a10), M(10, a11), M(11, a12), M(12, a13)
#define MV_LISTAP_14(M, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14) \
    M(0, a1), M(1, a2), M(2, a3), M(3, a4), M(4, a5), M(5, a6), M(6, a7), M(7, a8), M(8, a9), M(9, a10), M(10, a11), M(11, a12), M(12, a13), M(13, a14)
