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
  set(MAVRO_ARQUIVO_IMPORTACAO "${CMAKE_INSTALL_LIBDIR}/libMAVRO.dll.a")
else()
  install(TARGETS mavro LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Unspecified)
  set(MAVRO_LIB_PC "-lmavro")
  set(MAVRO_ARQUIVO_BIBLIOTECA "${CMAKE_INSTALL_LIBDIR}/libmavro.so.${PROJECT_VERSION}")
  set(MAVRO_ARQUIVO_IMPORTACAO "")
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
