#!/usr/bin/env bash
# Installs what the builds and tests need, and nothing when it is already there.
# Usage: tools/install-deps.sh [native|all]   (all adds mingw-w64 and Wine)
set -euo pipefail
want=${1:-all}

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev jq valgrind; do
  have_pkg "$p" || need+=("$p")
done
if [ "$want" = all ]; then
  have_pkg g++-mingw-w64-i686 || need+=(g++-mingw-w64-i686)
  if ! have_pkg wine32:i386 || ! have_pkg wine; then
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      dpkg --add-architecture i386
    fi
    need+=(wine wine32:i386)
  fi
fi
[ ${#need[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
