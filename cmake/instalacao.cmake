# What `cmake --install` puts under the prefix: the header, the libraries, a
# pkg-config file (mavro.pc) and a CMake package (find_package(mavro) gives
# the target mavro::mavro). The package files find the prefix from their own
# place, so an installed tree can be moved.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(FILES ${MAVRO_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
set(MAVRO_PASTA_CMAKE ${CMAKE_INSTALL_LIBDIR}/cmake/mavro)
set(MAVRO_PASTA_PC ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(WIN32)
  install(TARGETS mavro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${MAVRO_IMPLIB} ${MAVRO_IMPLIB_MSVC} ${MAVRO_DEF} DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(MAVRO_LIB_PC "-lMAVRO")
  set(MAVRO_ARQUIVO_BIBLIOTECA "${CMAKE_INSTALL_BINDIR}/MAVRO.DLL")
  # The consumer's toolchain picks the import library: MAVRO.lib for an
  # MSVC-style one (cl, clang-cl, clang for an MSVC target, lld-link),
  # libMAVRO.dll.a for mingw.
  set(MAVRO_CONFIG_LIGACAO
"  if(MSVC OR CMAKE_C_SIMULATE_ID STREQUAL \"MSVC\" OR CMAKE_CXX_SIMULATE_ID STREQUAL \"MSVC\")
    set_target_properties(mavro::mavro PROPERTIES IMPORTED_IMPLIB \"\${_mavro_prefixo}/${CMAKE_INSTALL_LIBDIR}/MAVRO.lib\")
  else()
    set_target_properties(mavro::mavro PROPERTIES IMPORTED_IMPLIB \"\${_mavro_prefixo}/${CMAKE_INSTALL_LIBDIR}/libMAVRO.dll.a\")
  endif()
")
else()
  install(TARGETS mavro LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Unspecified)
  set(MAVRO_LIB_PC "-lmavro")
  set(MAVRO_ARQUIVO_BIBLIOTECA "${CMAKE_INSTALL_LIBDIR}/libmavro.so.${PROJECT_VERSION}")
  set(MAVRO_CONFIG_LIGACAO
"  set_target_properties(mavro::mavro PROPERTIES IMPORTED_SONAME \"libmavro.so.${PROJECT_VERSION_MAJOR}\")
")
endif()

# Paths from the package files back to the prefix.
file(RELATIVE_PATH MAVRO_PC_PARA_PREFIXO "/raiz/${MAVRO_PASTA_PC}" "/raiz")
file(RELATIVE_PATH MAVRO_CMAKE_PARA_PREFIXO "/raiz/${MAVRO_PASTA_CMAKE}" "/raiz")
string(REGEX REPLACE "/$" "" MAVRO_PC_PARA_PREFIXO "${MAVRO_PC_PARA_PREFIXO}")
string(REGEX REPLACE "/$" "" MAVRO_CMAKE_PARA_PREFIXO "${MAVRO_CMAKE_PARA_PREFIXO}")
configure_file(cmake/mavro.pc.in ${CMAKE_BINARY_DIR}/mavro.pc @ONLY)
configure_file(cmake/mavro-config.cmake.in ${CMAKE_BINARY_DIR}/mavro-config.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/mavro-config-version.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/mavro.pc DESTINATION ${MAVRO_PASTA_PC})
install(FILES ${CMAKE_BINARY_DIR}/mavro-config.cmake ${CMAKE_BINARY_DIR}/mavro-config-version.cmake
  DESTINATION ${MAVRO_PASTA_CMAKE})

# Beside them, for the host developer: the README and a commented sample of
# MAVRO.INI with every key and its default.
set(MAVRO_PASTA_DOC ${CMAKE_INSTALL_DATADIR}/mavro)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/examples/MAVRO.INI DESTINATION ${MAVRO_PASTA_DOC})

# `cpack` in a build folder packs what the install puts under a prefix: a zip
# of the Win32 kit (MAVRO.DLL, libMAVRO.dll.a, MAVRO.lib, mavro.h, the
# sample MAVRO.INI, the README), a tar.gz of the Linux one.
set(CPACK_PACKAGE_NAME mavro)
set(CPACK_PACKAGE_VENDOR "Mavro")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mavro fiscal-printer library")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/pacotes)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_FILE_NAME mavro-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
