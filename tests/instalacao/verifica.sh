#!/usr/bin/env bash
# cmake --install of a build into a temporary prefix, then a tiny consumer
# built against it once with pkg-config and once with find_package(mavro),
# and each run: natively, or with a toolchain file (the Win32 build) under
# tools/wine-run.sh beside the installed MAVRO.DLL.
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
for f in include/mavro.h lib/pkgconfig/mavro.pc lib/cmake/mavro/mavro-config.cmake; do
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
echo "-- the installed package builds and runs both ways"
