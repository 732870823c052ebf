# Turns the preprocessed export table into the public header and the .def
# files. Each row was expanded into one record
#   @@E name @@P prototype @@N count @@O outputs @@S writers @@T second-name target @@F
# (interface_exportacoes.cpp). Inputs: ENTRADA (preprocessed text), HEADER,
# DEF (plain names, for linking the DLL), DEF_DECORADO (stdcall names, for the
# import libraries), MAPA (version script of libmavro.so), VERSAO (the
# project's version, four numbers).
file(READ "${ENTRADA}" texto)
string(REPLACE "\n" " " texto "${texto}")
# A row that does not follow the table's format leaves its macros unexpanded.
if(texto MATCHES "(MV_[A-Za-z_0-9]+)")
  message(FATAL_ERROR "export table: ${CMAKE_MATCH_1} left unexpanded; every argument is Kind(name)")
endif()
# CMake lists split on ";": keep the prototypes' own out of the way.
string(REPLACE ";" "<PV>" texto "${texto}")
string(REPLACE "@@E" ";@@E" registros "${texto}")

# A writer of the table as the header's comment states it.
function(descreve_escritor escritor saida)
  string(STRIP "${escritor}" e)
  string(REPLACE " " "" e "${e}")
  if(e MATCHES "^SoNoSucesso<(.*)>$")
    descreve_escritor("${CMAKE_MATCH_1}" d)
    set(d "${d}, written only on success")
  elseif(e MATCHES "^Segunda<(.*)>$")
    descreve_escritor("${CMAKE_MATCH_1}" d)
  elseif(e MATCHES "^Zeros<([0-9]+)>$")
    set(d "${CMAKE_MATCH_1} digits")
  elseif(e MATCHES "^Espacos<([0-9]+)>$")
    set(d "${CMAKE_MATCH_1} characters")
  elseif(e STREQUAL "ComoEsta" OR e STREQUAL "Propria")
    set(d "variable length")
  else()
    message(FATAL_ERROR "export table: unknown writer '${escritor}'")
  endif()
  set(${saida} "${d}" PARENT_SCOPE)
endfunction()

function(limpa valor saida)
  string(REGEX REPLACE " +" " " v "${valor}")
  string(STRIP "${v}" v)
  set(${saida} "${v}" PARENT_SCOPE)
endfunction()

set(nomes "")
foreach(r IN LISTS registros)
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

set(prototipos "")
set(defs "")
set(decorados "")
set(mapa "")
foreach(n IN LISTS nomes)
  # A second name delivers what the export it stands for delivers.
  set(fonte "${n}")
  set(prefixo "")
  if(alvo_${n})
    set(fonte "${alvo_${n}}")
    set(prefixo "second name of ${fonte}; ")
  endif()
  set(escritores "${escritores_${fonte}}")
  string(REPLACE "," ";" escritores "${escritores}")
  set(partes "")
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
      descreve_escritor("${e}" d)
      list(APPEND partes "${b}: ${d}")
      math(EXPR i "${i} + 1")
    endif()
  endforeach()
  if(NOT i EQUAL nescritores)
    message(FATAL_ERROR "export table: ${n} has ${nescritores} writers for ${i} text outputs")
  endif()
  if(partes)
    string(REPLACE ";" "; " comentario "${partes}")
  else()
    set(comentario "no output")
  endif()
  set(p "${prototipo_${n}}")
  string(REPLACE " ," "," p "${p}")
  string(REPLACE "( " "(" p "${p}")
  string(REPLACE " )" ")" p "${p}")
  string(REPLACE " <PV>" "<PV>" p "${p}")
  string(REPLACE "<PV>" ";" p "${p}")
  string(REPLACE "()" "(void)" p "${p}")
  string(APPEND prototipos "/* ${prefixo}${comentario} */\n${p}\n")
  string(APPEND defs "    ${n}\n")
  math(EXPR bytes "${conta_${n}} * 4")
  string(APPEND decorados "    ${n}@${bytes}\n")
  string(APPEND mapa "    ${n};\n")
endforeach()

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
 * Texts in and out are NUL-terminated Windows-1252 bytes. The library never
 * knows the size of a buffer: a fixed-width output is exactly that wide (plus
 * its NUL), a variable one needs room for the longest answer. The comment
 * above each export gives its outputs. After a result of 0,
 * Mavro_RetornoImpressora gives the code and message of the failure. */
#ifndef MAVRO_H
#define MAVRO_H

#include <stdint.h>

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
#define MAVRO_ERRO_LEITURA_INI (-23)            /* MAVRO.INI is there but could not be read: nothing sent or written */
#define MAVRO_ERRO_GRAVACAO_INI (-24)           /* the packet number could not be stored in MAVRO.INI: packet not sent */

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
