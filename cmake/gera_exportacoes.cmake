# Turns the preprocessed export table into the public header and the .def
# file. Each row was expanded into "@@H <prototype>" and "@@D <def line>".
# Inputs: ENTRADA (preprocessed text), HEADER, DEF.
file(READ "${ENTRADA}" texto)
string(REPLACE "\n" " " texto "${texto}")
# CMake lists split on ";": keep the prototypes' own out of the way.
string(REPLACE ";" "<PV>" texto "${texto}")
string(REPLACE "@@" ";@@" linhas "${texto}")
set(prototipos "")
set(defs "")
foreach(l IN LISTS linhas)
  string(STRIP "${l}" l)
  if(l MATCHES "^@@H (.*)$")
    string(REGEX REPLACE " +" " " p "${CMAKE_MATCH_1}")
    string(REPLACE " ," "," p "${p}")
    string(REPLACE "( " "(" p "${p}")
    string(REPLACE " )" ")" p "${p}")
    string(REPLACE " <PV>" "<PV>" p "${p}")
    string(REPLACE "<PV>" ";" p "${p}")
    string(REPLACE "()" "(void)" p "${p}")
    string(APPEND prototipos "${p}\n")
  elseif(l MATCHES "^@@D (.*)$")
    string(REGEX REPLACE " +" "" d "${CMAKE_MATCH_1}")
    string(APPEND defs "    ${d}\n")
  endif()
endforeach()
file(WRITE "${HEADER}.tmp"
"/* Public interface of the Mavro fiscal-printer library. Generated from the
 * library's export table; do not edit. */
#ifndef MAVRO_H
#define MAVRO_H

#include <stdint.h>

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
# Only touch the outputs when they change, so nothing rebuilds needlessly.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${HEADER}.tmp" "${HEADER}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${DEF}.tmp" "${DEF}")
