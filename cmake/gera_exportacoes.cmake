# Turns the preprocessed export table into the public header and the .def
# files. Each row was expanded into one record
#   @@E name @@P prototype @@N count @@O outputs @@S writers @@T second-name target @@F
# each named maximum of the outputs into
#   @@L name @@V bytes @@X what a longer text does @@D "what it holds" @@F
# and each export's description into
#   @@Q name @@D "text" @@F
# (interface_exportacoes.cpp). Inputs: ENTRADA (preprocessed text), HEADER,
# DEF (plain names, for linking the DLL), DEF_DECORADO (stdcall names, for the
# import libraries), MAPA (version script of libmavro.so), VERSAO (the
# project's version, four numbers).
cmake_policy(SET CMP0057 NEW)
file(READ "${ENTRADA}" texto)
string(REPLACE "\n" " " texto "${texto}")
# A row that does not follow the table's format leaves its macros unexpanded.
if(texto MATCHES "(MV_[A-Za-z_0-9]+)")
  message(FATAL_ERROR "export table: ${CMAKE_MATCH_1} left unexpanded; every argument is Kind(name)")
endif()
# CMake lists split on ";": keep the prototypes' and the texts' own out of the way.
string(REPLACE ";" "<PV>" texto "${texto}")
string(REPLACE "@@E" ";@@E" texto "${texto}")
string(REPLACE "@@L" ";@@L" texto "${texto}")
string(REPLACE "@@Q" ";@@Q" registros "${texto}")

# The text of C string literals as a comment shows it: adjacent literals
# joined, escapes undone.
function(texto_literal literal saida)
  string(STRIP "${literal}" t)
  string(REPLACE "\\\\" "<BB>" t "${t}")
  string(REPLACE "\\\"" "<AS>" t "${t}")
  string(REGEX REPLACE "\" *\"" "" t "${t}")
  string(REGEX REPLACE "^\"(.*)\"$" "\\1" t "${t}")
  if(t MATCHES "\"" OR t MATCHES "\\*/")
    message(FATAL_ERROR "export table: a description is not one plain text: ${literal}")
  endif()
  string(REPLACE "<AS>" "\"" t "${t}")
  string(REPLACE "<BB>" "\\" t "${t}")
  set(${saida} "${t}" PARENT_SCOPE)
endfunction()

# A text as comment lines of at most 79 columns, each starting with " * ".
function(linhas_comentario texto saida)
  string(REGEX REPLACE " +" " " t "${texto}")
  string(STRIP "${t}" t)
  string(REPLACE " " ";" palavras "${t}")
  set(r "")
  set(linha "")
  foreach(p IN LISTS palavras)
    string(LENGTH "${linha} ${p}" n)
    if(linha STREQUAL "")
      set(linha "${p}")
    elseif(n GREATER 76)
      string(APPEND r " * ${linha}\n")
      set(linha "${p}")
    else()
      set(linha "${linha} ${p}")
    endif()
  endforeach()
  if(NOT linha STREQUAL "")
    string(APPEND r " * ${linha}\n")
  endif()
  set(${saida} "${r}" PARENT_SCOPE)
endfunction()

# A writer of the table: what the header says of its text (D), the size
# of its buffer with the NUL (T: a number or a named maximum) and whether a
# longer text is cut (C).
function(descreve_escritor escritor)
  string(STRIP "${escritor}" e)
  string(REPLACE " " "" e "${e}")
  set(c OFF)
  if(e MATCHES "^SoNoSucesso<(.*)>$")
    descreve_escritor("${CMAKE_MATCH_1}")
    set(d "${D}, written only on success")
    set(t "${T}")
    set(c "${C}")
  elseif(e MATCHES "^Segunda<(.*)>$")
    descreve_escritor("${CMAKE_MATCH_1}")
    set(d "${D}")
    set(t "${T}")
    set(c "${C}")
  elseif(e MATCHES "^Zeros<([0-9]+)>$")
    set(d "${CMAKE_MATCH_1} digits")
    math(EXPR t "${CMAKE_MATCH_1} + 1")
  elseif(e MATCHES "^Espacos<([0-9]+)>$")
    set(d "${CMAKE_MATCH_1} characters")
    math(EXPR t "${CMAKE_MATCH_1} + 1")
  elseif(e MATCHES "^(ComoEsta|Propria)<Ate<([0-9]+)>>$")
    set(d "text")
    set(t "${CMAKE_MATCH_2}")
  elseif(e MATCHES "^(ComoEsta|Propria)<([A-Za-z]+)>$")
    set(l "${CMAKE_MATCH_2}")
    if(NOT DEFINED limite_${l})
      message(FATAL_ERROR "export table: writer '${escritor}' names no maximum of MV_LIMITES")
    endif()
    set(d "text")
    string(TOUPPER "MAVRO_TAM_${l}" t)
    if(excesso_${l} STREQUAL "Corta")
      set(c ON)
    endif()
  else()
    message(FATAL_ERROR "export table: unknown writer '${escritor}'; a text is ComoEsta<maximum>")
  endif()
  set(D "${d}" PARENT_SCOPE)
  set(T "${t}" PARENT_SCOPE)
  set(C "${c}" PARENT_SCOPE)
endfunction()

function(limpa valor saida)
  string(REGEX REPLACE " +" " " v "${valor}")
  string(STRIP "${v}" v)
  set(${saida} "${v}" PARENT_SCOPE)
endfunction()

set(nomes "")
set(limites "")
set(descritas "")
foreach(r IN LISTS registros)
  if(r MATCHES "^@@L +([A-Za-z]+) +@@V +([0-9]+) +@@X +([A-Za-z]+) +@@D(.*)@@F")
    set(l "${CMAKE_MATCH_1}")
    set(limite_${l} "${CMAKE_MATCH_2}")
    set(excesso_${l} "${CMAKE_MATCH_3}")
    texto_literal("${CMAKE_MATCH_4}" texto_limite_${l})
    list(APPEND limites "${l}")
    continue()
  endif()
  if(r MATCHES "^@@Q +([A-Za-z_0-9]+) +@@D(.*)@@F")
    set(n "${CMAKE_MATCH_1}")
    if(DEFINED descricao_${n})
      message(FATAL_ERROR "export descriptions: ${n} is described twice")
    endif()
    texto_literal("${CMAKE_MATCH_2}" descricao_${n})
    list(APPEND descritas "${n}")
    continue()
  endif()
  if(NOT r MATCHES "^@@E +([A-Za-z_0-9]+) +@@P(.*)@@N +([0-9]+) +@@O(.*)@@S(.*)@@T(.*)@@F")
    continue()
  endif()
  set(n "${CMAKE_MATCH_1}")
  limpa("${CMAKE_MATCH_2}" prototipo_${n})
  set(conta_${n} "${CMAKE_MATCH_3}")
  set(saidas "${CMAKE_MATCH_4}")
  limpa("${CMAKE_MATCH_5}" escritores_${n})
  limpa("${CMAKE_MATCH_6}" alvo_${n})
  # The outputs in argument order: "b name" for a text, "i name" for an integer.
  string(REPLACE "," " " saidas "${saidas}")
  string(REPLACE "@@" ";" saidas "${saidas}")
  set(lista "")
  foreach(s IN LISTS saidas)
    string(STRIP "${s}" s)
    if(s)
      list(APPEND lista "${s}")
    endif()
  endforeach()
  set(saidas_${n} "${lista}")
  list(APPEND nomes "${n}")
endforeach()
list(LENGTH nomes quantas)
if(quantas EQUAL 0)
  message(FATAL_ERROR "export table: no row found in ${ENTRADA}")
endif()
# Every export but a second name says what it does, and no description
# names an export the table does not have.
foreach(n IN LISTS descritas)
  if(NOT DEFINED prototipo_${n})
    message(FATAL_ERROR "export descriptions: ${n} is not in the export table")
  endif()
endforeach()
foreach(n IN LISTS nomes)
  if(NOT alvo_${n} AND NOT DEFINED descricao_${n})
    message(FATAL_ERROR "export descriptions: ${n} has no description")
  endif()
endforeach()

set(maximos "")
foreach(l IN LISTS limites)
  string(TOUPPER "MAVRO_TAM_${l}" c)
  linhas_comentario("${c}, ${texto_limite_${l}}." linhas)
  string(APPEND maximos "/*\n${linhas} */\n#define ${c} ${limite_${l}}\n")
endforeach()

set(prototipos "")
set(defs "")
set(decorados "")
set(mapa "")
set(constantes_vistas "")
foreach(n IN LISTS nomes)
  # A second name delivers what the export it stands for delivers.
  set(fonte "${n}")
  if(alvo_${n})
    set(fonte "${alvo_${n}}")
    set(descricao "Second name of ${fonte}: the same call, dispatch, outputs and results.")
  else()
    set(descricao "${descricao_${n}}")
  endif()
  # The buffer-size constants of this export: MAVRO_TAM_ and the name in
  # capitals, without a leading "Mavro_", then the output's name.
  string(REGEX REPLACE "^Mavro_" "" raiz "${n}")
  string(TOUPPER "${raiz}" raiz)
  set(escritores "${escritores_${fonte}}")
  string(REPLACE "," ";" escritores "${escritores}")
  set(partes "")
  set(constantes "")
  set(i 0)
  list(LENGTH escritores nescritores)
  foreach(s IN LISTS saidas_${n})
    if(s MATCHES "^i (.*)$")
      list(APPEND partes "${CMAKE_MATCH_1}: int32")
    elseif(s MATCHES "^b (.*)$")
      set(b "${CMAKE_MATCH_1}")
      if(i GREATER_EQUAL nescritores)
        message(FATAL_ERROR "export table: ${n} has more text outputs than writers")
      endif()
      list(GET escritores ${i} e)
      descreve_escritor("${e}")
      string(TOUPPER "MAVRO_TAM_${raiz}_${b}" constante)
      if(constante IN_LIST constantes_vistas)
        message(FATAL_ERROR "export table: two outputs give the constant ${constante}")
      endif()
      list(APPEND constantes_vistas "${constante}")
      if(C)
        list(APPEND partes "${b}: ${D}, at most ${constante} bytes with the NUL (a longer one is cut)")
      else()
        list(APPEND partes "${b}: ${D}, ${constante} bytes with the NUL")
      endif()
      string(APPEND constantes "#define ${constante} ${T}\n")
      math(EXPR i "${i} + 1")
    endif()
  endforeach()
  if(NOT i EQUAL nescritores)
    message(FATAL_ERROR "export table: ${n} has ${nescritores} writers for ${i} text outputs")
  endif()
  if(partes)
    string(REPLACE ";" "<PV> " saida "${partes}")
    set(saida "Outputs: ${saida}.")
  else()
    set(saida "No output.")
  endif()
  linhas_comentario("${descricao}" linhas)
  linhas_comentario("${saida}" linhas_saida)
  set(p "${prototipo_${n}}")
  string(REPLACE " ," "," p "${p}")
  string(REPLACE "( " "(" p "${p}")
  string(REPLACE " )" ")" p "${p}")
  string(REPLACE " <PV>" "<PV>" p "${p}")
  string(REPLACE "()" "(void)" p "${p}")
  string(APPEND prototipos "\n/* ${n}\n${linhas}${linhas_saida} */\n${constantes}${p}\n")
  string(APPEND defs "    ${n}\n")
  math(EXPR bytes "${conta_${n}} * 4")
  string(APPEND decorados "    ${n}@${bytes}\n")
  string(APPEND mapa "    ${n};\n")
endforeach()
string(REPLACE "<PV>" ";" prototipos "${prototipos}")
string(REPLACE "<PV>" ";" maximos "${maximos}")

string(REPLACE "." ";" partes_versao "${VERSAO}")
list(LENGTH partes_versao nversao)
if(NOT nversao EQUAL 4)
  message(FATAL_ERROR "VERSAO must have four numbers: '${VERSAO}'")
endif()
list(GET partes_versao 0 v1)
list(GET partes_versao 1 v2)
list(GET partes_versao 2 v3)
list(GET partes_versao 3 v4)

file(WRITE "${HEADER}.tmp"
"/* Public interface of the Mavro fiscal-printer library. Generated from the
 * library's export table; do not edit.
 *
 * Every export returns a signed 32-bit result; on Win32 it uses __stdcall.
 * Texts in and out are NUL-terminated Windows-1252 bytes. The library is
 * never told the size of a buffer: the comment above each export names, for
 * each text output, a MAVRO_TAM_ constant, the size of the buffer it needs
 * with its NUL, and the library never writes more than that. A fixed-width
 * output is exactly that wide; a value longer than its output ends the call
 * with 0 and MAVRO_ERRO_SAIDA_LONGA, the output empty; a message is cut.
 * After a result of 0, Mavro_RetornoImpressora gives the code and message of
 * the failure. Amounts travel as digits with two implied decimals (\"1290\"
 * is 12,90), in and out, unless an export says otherwise. */
#ifndef MAVRO_H
#define MAVRO_H

/* The fixed-width integer type of every result and integer argument; old
 * Microsoft compilers have no <stdint.h>. */
#if defined(_MSC_VER) && _MSC_VER < 1600
typedef __int32 int32_t;
#else
#include <stdint.h>
#endif

/* The library's version, as its Windows version resource and its log give it. */
#define MAVRO_VERSAO \"${VERSAO}\"
#define MAVRO_VERSAO_MAIOR ${v1}
#define MAVRO_VERSAO_MENOR ${v2}
#define MAVRO_VERSAO_REVISAO ${v3}
#define MAVRO_VERSAO_COMPILACAO ${v4}

/* Results of the exports. */
#define MAVRO_RESULTADO_OK 1                     /* done */
#define MAVRO_RESULTADO_FALHA 0                  /* failed: see Mavro_RetornoImpressora */
#define MAVRO_RESULTADO_PARAMETRO_INVALIDO (-2)  /* invalid cheque parameter */
#define MAVRO_RESULTADO_ERRO_PORTA (-5)          /* the serial port did not open */
#define MAVRO_RESULTADO_IMPRESSORA_DESLIGADA (-6) /* Mavro_VerificaImpressoraLigada: no answer */
#define MAVRO_RESULTADO_ERRO_PASTA (-8)          /* a folder or file the operation needs is missing */
#define MAVRO_RESULTADO_PESO_NEGATIVO (-33)      /* Mavro_LeBalanca */
#define MAVRO_RESULTADO_PESO_INSTAVEL (-34)      /* Mavro_LeBalanca */
#define MAVRO_RESULTADO_PESO_EXCEDIDO (-35)      /* Mavro_LeBalanca */

/* Codes that Mavro_RetornoImpressora gives; a positive code is the printer's
 * own error number. */
#define MAVRO_ERRO_NENHUM 0
#define MAVRO_ERRO_COMUNICACAO (-1)             /* no answer within the time-out, or no CTS */
#define MAVRO_ERRO_COMANDO_INEXISTENTE (-2)     /* command not in this model; also an invalid parameter */
#define MAVRO_ERRO_NAO_IMPLEMENTADO (-3)        /* the operation does not exist for this printer family */
#define MAVRO_ERRO_ABERTURA_PORTA (-5)          /* the serial port did not open */
#define MAVRO_ERRO_QUANTIDADE (-6)              /* invalid quantity */
#define MAVRO_ERRO_VELOCIDADE (-7)              /* speed other than 9600, 19200, 38400, 57600, 115200 */
#define MAVRO_ERRO_PASTA (-8)                   /* folder in Path, CHEQUES.INI or source file missing, MAVRO.INI not written */
#define MAVRO_ERRO_IMPRESSORA_OFFLINE (-10)     /* printer off-line or switched off */
#define MAVRO_ERRO_INPOUT32 (-11)               /* INPOUT32.DLL did not load */
#define MAVRO_ERRO_MODELO_NAO_CADASTRADO (-12)  /* model without a national identification code */
#define MAVRO_ERRO_OCUPADA (-20)                /* a nested call met an exchange in progress */
#define MAVRO_ERRO_RESPOSTA_LONGA (-21)         /* the printer sent more than 64 KiB as one answer */
#define MAVRO_ERRO_INTERNO (-22)                /* the export failed inside (out of memory, for one) */
#define MAVRO_ERRO_SAIDA_LONGA (-25)            /* a value longer than its output's MAVRO_TAM_ size */

/* Sizes shared by several outputs, NUL included. */
${maximos}
#if defined(_WIN32)
#define MAVRO_CALL __stdcall
#else
#define MAVRO_CALL
#endif
#ifndef MAVRO_API
#if defined(_WIN32)
#define MAVRO_API __declspec(dllimport)
#else
#define MAVRO_API
#endif
#endif

#ifdef __cplusplus
extern \"C\" {
#endif

${prototipos}
#ifdef __cplusplus
}
#endif

#endif
")
file(WRITE "${DEF}.tmp" "LIBRARY MAVRO.DLL\nEXPORTS\n${defs}")
file(WRITE "${DEF_DECORADO}.tmp" "LIBRARY MAVRO.DLL\nEXPORTS\n${decorados}")
file(WRITE "${MAPA}.tmp" "{\n  global:\n${mapa}  local:\n    *;\n};\n")
# Only touch the outputs when they change, so nothing rebuilds needlessly.
foreach(saida "${HEADER}" "${DEF}" "${DEF_DECORADO}" "${MAPA}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${saida}.tmp" "${saida}")
endforeach()
