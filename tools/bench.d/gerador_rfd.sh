#!/usr/bin/env bash
# The RFD generator's benchmark (bench_gerador_rfd, built by tools/bench.sh):
# Storage-mode runs over 1, 10 and 30 days of 500 coupons, each size in a
# process of its own so its peak memory is its own. A month must take under
# 1 s, and time and memory per document must not grow with the month.
set -euo pipefail
# The host folders of the runs go under build/, like everything the
# benchmark writes.
mkdir -p build/bench-fiscal/tmp
export TMPDIR=$PWD/build/bench-fiscal/tmp
echo
echo "== RFD generator"
resultado=""
for dias in 1 10 30; do
  linha=$(build/native/bench_gerador_rfd "$dias" 500)
  read -r d c docs segundos kb <<<"$linha"
  echo "$d days of $c coupons ($docs documents): $segundos s, peak memory $((kb / 1024)) MB," \
    "$(awk -v s="$segundos" -v n="$docs" 'BEGIN { printf "%.1f us", s * 1e6 / n }') per document"
  resultado="$resultado $segundos"
done
read -r _ dez trinta <<<"$resultado"
awk -v dez="$dez" -v trinta="$trinta" 'BEGIN {
  ok = trinta < 1.0 && trinta / 30 < 1.5 * dez / 10
  printf "month: %.3f s %s\n", trinta, ok ? "[ok: under 1 s and linear]" : "[OVER THE LIMIT]"
  exit ok ? 0 : 1 }'
