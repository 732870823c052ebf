#!/usr/bin/env bash
# Builds both targets and runs every test: native, under AddressSanitizer and
# UndefinedBehaviorSanitizer, the 32-bit DLL under Wine, and the fuzz targets
# for a short while. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh all
jobs=$(nproc)
fuzz_seconds=${MAVRO_FUZZ_SECONDS:-15}

echo "== Win32: build/win32/MAVRO.DLL"
cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  -DMAVRO_TESTES=ON >/dev/null
cmake --build build/win32

echo "== Native: build/native/libmavro.so and the tests (with Wine)"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVRO_TESTES=ON -DMAVRO_WINE=ON \
  -DMAVRO_WIN32_DIR="$PWD/build/win32" >/dev/null
cmake --build build/native
ctest --test-dir build/native --output-on-failure -j"$jobs"

echo "== Native under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/sanitizers -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMAVRO_SANITIZERS=address,undefined \
  -DMAVRO_TESTES=ON -DMAVRO_WINE=OFF >/dev/null
cmake --build build/sanitizers
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitizers --output-on-failure -j"$jobs"

echo "== Fuzz targets (${fuzz_seconds}s each)"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMAVRO_FUZZ=ON -DMAVRO_TESTES=OFF -DMAVRO_SANITIZERS=address,undefined >/dev/null
cmake --build build/fuzz
for alvo in build/fuzz/fuzz_*; do
  [ -x "$alvo" ] || continue
  nome=$(basename "$alvo")
  corpus=fuzz/corpus/${nome#fuzz_}
  trabalho=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$trabalho"/
  echo "-- $nome"
  (cd "$trabalho" && "$OLDPWD/$alvo" -max_total_time="$fuzz_seconds" -print_final_stats=0 . >fuzz.log 2>&1) || {
    tail -n 40 "$trabalho/fuzz.log"; exit 1; }
  rm -rf "$trabalho"
done
echo "== All tests passed"
