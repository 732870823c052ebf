#!/usr/bin/env bash
# Builds the library and the sample host (examples/venda.c) and runs the
# demo: the host makes a whole sale on a simulated printer. With --wine, the
# same host, built by mingw against libMAVRO.dll.a, runs on the real MAVRO.DLL
# under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$PWD
pasta=build/demo-run
if [ "${1:-}" = "--wine" ]; then
  tools/install-deps.sh all
  cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
    -DMAVRO_TESTES=ON >/dev/null
  cmake --build build/win32 --target mavro venda
else
  tools/install-deps.sh native
fi
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVRO_TESTES=OFF >/dev/null
cmake --build build/demo --target demo venda
# The host's folder is where the library keeps MAVRO.INI: run from a fresh one.
rm -rf "$pasta" && mkdir -p "$pasta"
cp build/demo/demo "$pasta/"
if [ "${1:-}" = "--wine" ]; then
  exec "$pasta/demo" --wine "$raiz/build/win32" "$raiz/tools/wine-run.sh"
fi
exec "$pasta/demo" "$raiz/build/demo/venda"
