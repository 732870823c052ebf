#!/usr/bin/env bash
# Builds the library and runs the example host against a simulated printer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh native
cmake -S . -B build/demo -G Ninja -DMAVRO_TESTES=OFF >/dev/null
cmake --build build/demo --target demo mavro
# The host's folder is where the library keeps MAVRO.INI: run from a fresh one.
pasta=build/demo-run
rm -rf "$pasta" && mkdir -p "$pasta"
cp build/demo/demo "$pasta/"
cd "$pasta" && ./demo "$PWD/../demo/libmavro.so"
