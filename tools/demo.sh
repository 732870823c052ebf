#!/usr/bin/env bash
# Builds the library and runs the example host against a simulated printer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh native
cmake -S . -B build/native -G Ninja -DMAVRO_TESTES=OFF -DMAVRO_WINE=OFF >/dev/null
cmake --build build/native --target demo mavro
# The host's folder is where the library keeps MAVRO.INI: run from a fresh one.
pasta=build/demo-run
rm -rf "$pasta" && mkdir -p "$pasta"
cp build/native/tools/demo/demo "$pasta/"
cd "$pasta" && ./demo "$PWD/../native/libmavro.so"
