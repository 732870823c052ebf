#!/usr/bin/env bash
# Installs what the builds and tests need, and nothing when it is already there.
# Usage: tools/install-deps.sh [native|win32|all]
#   native: the Linux build and its tests; win32: adds mingw-w64 and the LLVM
#   tools of the import libraries and the MSVC-style sample; all: adds Wine.
set -euo pipefail
want=${1:-all}

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
# unrtf: the RTF reader that checks the rich text the print-image conversion writes;
# valgrind watches the shutdown of the library in the plain build.
for p in cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev jq pkg-config unrtf valgrind; do
  have_pkg "$p" || need+=("$p")
done
if [ "$want" = win32 ] || [ "$want" = all ]; then
  for p in g++-mingw-w64-i686 lld llvm; do
    have_pkg "$p" || need+=("$p")
  done
fi
if [ "$want" = all ]; then
  if ! have_pkg wine32:i386 || ! have_pkg wine; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      $SUDO dpkg --add-architecture i386
    fi
    need+=(wine wine32:i386)
  fi
fi
[ ${#need[@]} -eq 0 ] && exit 0

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
