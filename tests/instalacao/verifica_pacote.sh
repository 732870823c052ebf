#!/usr/bin/env bash
# cpack of a build folder, then the files of the archive it makes: the kit a
# host developer unpacks. Usage: verifica_pacote.sh <build folder> win32|linux
set -euo pipefail
build=$1
kit=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ "$kit" = win32 ]; then
  gerador=ZIP
  esperados=(bin/MAVRO.DLL lib/libMAVRO.dll.a lib/MAVRO.lib include/mavro.h share/mavro/MAVRO.INI
             share/mavro/README.md lib/pkgconfig/mavro.pc lib/cmake/mavro/mavro-config.cmake)
else
  gerador=TGZ
  esperados=(lib/libmavro.so.1 include/mavro.h share/mavro/MAVRO.INI share/mavro/README.md
             lib/pkgconfig/mavro.pc lib/cmake/mavro/mavro-config.cmake)
fi
(cd "$build" && cpack -G "$gerador" -B "$tmp" >/dev/null)
arquivos=("$tmp"/mavro-*-"$kit"*.*)
[ ${#arquivos[@]} -eq 1 ] && [ -f "${arquivos[0]}" ] || { echo "no single archive in $tmp:"; ls "$tmp"; exit 1; }
lista=$(cd "$tmp" && cmake -E tar tf "${arquivos[0]}")
echo "$lista"
raiz=$(basename "${arquivos[0]}"); raiz=${raiz%.zip}; raiz=${raiz%.tar.gz}
for f in "${esperados[@]}"; do
  echo "$lista" | grep -qx "$raiz/$f" || { echo "missing $raiz/$f in ${arquivos[0]}"; exit 1; }
done
# The kit carries the library, not the tests' builds.
if echo "$lista" | grep -Eiq 'teste|hospede|\.exe$'; then echo "test files in the kit"; exit 1; fi
echo "-- $(basename "${arquivos[0]}") holds the kit"
