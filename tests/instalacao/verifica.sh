#!/usr/bin/env bash
# cmake --install of a build into a temporary prefix, then a tiny consumer
# built against it once with pkg-config and once with find_package(mavro),
# and each run: natively, or with a toolchain file (the Win32 build) under
# tools/wine-run.sh beside the installed MAVRO.DLL. For the Win32 build the
# package links mingw against libMAVRO.dll.a, and a third consumer, MSVC-style
# (clang for the MSVC target and lld-link), against MAVRO.lib: that one is
# linked and its imports checked, not run (there is no MSVC run-time here).
# Usage: verifica.sh <build folder> <C compiler> [<toolchain file>]
set -euo pipefail
build=$1
cc=$2
toolchain=${3:-}
fontes=$(cd "$(dirname "$0")" && pwd)
wine_run=$fontes/../../tools/wine-run.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefixo=$tmp/prefixo
cmake --install "$build" --prefix "$prefixo" >/dev/null
for f in include/mavro.h lib/pkgconfig/mavro.pc lib/cmake/mavro/mavro-config.cmake \
         share/mavro/README.md share/mavro/MAVRO.INI; do
  [ -f "$prefixo/$f" ] || { echo "missing $f under the prefix"; exit 1; }
done

roda() {  # folder, program
  if [ -n "$toolchain" ]; then
    cp "$prefixo/bin/MAVRO.DLL" "$1/"
    (cd "$1" && "$wine_run" "$2.exe")
  else
    (cd "$1" && LD_LIBRARY_PATH="$prefixo/lib" "./$2")
  fi
}

echo "-- pkg-config"
mkdir "$tmp/pc"
saida=$tmp/pc/consumidor
[ -n "$toolchain" ] && saida=$saida.exe
if [ -z "$toolchain" ]; then
  # The run-time path the README's line gives, so the host finds libmavro.so.1.
  rpath="-Wl,-rpath,$(PKG_CONFIG_PATH="$prefixo/lib/pkgconfig" pkg-config --variable=libdir mavro)"
  # shellcheck disable=SC2046
  "$cc" "$fontes/consumidor.c" $(PKG_CONFIG_PATH="$prefixo/lib/pkgconfig" pkg-config --cflags --libs mavro) "$rpath" \
    -o "$tmp/pc/com_rpath"
  (cd "$tmp/pc" && env -u LD_LIBRARY_PATH ./com_rpath)
fi
# shellcheck disable=SC2046
"$cc" "$fontes/consumidor.c" $(PKG_CONFIG_PATH="$prefixo/lib/pkgconfig" pkg-config --cflags --libs mavro) -o "$saida"
roda "$tmp/pc" consumidor

echo "-- find_package"
opcoes=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_PREFIX_PATH="$prefixo")
if [ -n "$toolchain" ]; then
  # A cross build searches its own root: the package is named directly.
  opcoes=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -Dmavro_DIR="$prefixo/lib/cmake/mavro")
fi
cmake -S "$fontes" -B "$tmp/cmake" -G Ninja "${opcoes[@]}" >/dev/null
cmake --build "$tmp/cmake" >/dev/null
roda "$tmp/cmake" consumidor

# The import library the package chose, from the link line.
ligacao() { ninja -C "$1" -t commands consumidor | tail -n 1; }
if [ -n "$toolchain" ]; then
  ligacao "$tmp/cmake" | grep -q 'lib/libMAVRO.dll.a' || { echo "mingw consumer not linked against libMAVRO.dll.a"; ligacao "$tmp/cmake"; exit 1; }

  echo "-- find_package, MSVC-style (linked, not run)"
  msvcrt=$("$cc" -print-file-name=libmsvcrt.a)
  include_c=$(dirname "$(echo '#include <stdio.h>' | "$cc" -E -x c - | sed -n 's/^# 1 "\(.*\/stdio\.h\)".*/\1/p' | head -n 1)")
  cmake -S "$fontes" -B "$tmp/msvc" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$fontes/msvc-i686.cmake" -DMAVRO_MSVCRT="$msvcrt" -DMAVRO_INCLUDE_C="$include_c" \
    -Dmavro_DIR="$prefixo/lib/cmake/mavro" >/dev/null
  cmake --build "$tmp/msvc" >/dev/null
  ligacao "$tmp/msvc" | grep -q 'lib/MAVRO.lib' || { echo "MSVC-style consumer not linked against MAVRO.lib"; ligacao "$tmp/msvc"; exit 1; }
  importa=$("${cc%gcc}objdump" -p "$tmp/msvc/consumidor.exe")
  echo "$importa" | grep -q 'MAVRO.DLL' || { echo "consumidor.exe does not import MAVRO.DLL"; exit 1; }
  echo "$importa" | grep -qw 'Mavro_RetornoImpressora' || { echo "consumidor.exe does not import Mavro_RetornoImpressora by its plain name"; exit 1; }
fi
echo "-- the installed package builds and runs both ways"
