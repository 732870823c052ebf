#!/usr/bin/env bash
# Builds the benchmarks (build/native) and prints their figures against
# their limits; exits 1 when a figure is over its limit.
#
# transceptor: the command-language transceiver on the simulated printer
#   with the real clock: the median overhead after the answer under 1 ms, and
#   a silent wait under 5% of one processor for the calling thread. Without
#   arguments each case runs 3 times (the two silent waits cost 5 s a run).
# impressao: the print-image conversion of 1, 4 and 10 MB images: at least
#   50 MB/s at 10 MB, and the time per MB at 10 MB within 1.5 times that at
#   1 MB (linear in the size).
#
#   tools/bench.sh                     # both
#   tools/bench.sh transceptor --benchmark_filter=IdaEVolta --benchmark_repetitions=10
#   tools/bench.sh impressao
set -euo pipefail
cd "$(dirname "$0")/.."
qual=todos
case ${1:-} in transceptor | impressao) qual=$1; shift ;; esac
if [ ! -f build/native/CMakeCache.txt ]; then
  cmake -S . -B build/native -G Ninja -DMAVRO_TESTES=ON >/dev/null
fi
cmake --build build/native --target bench_transceptor bench_impressao || {
  echo "the benchmarks did not build: they need libbenchmark-dev (tools/install-deps.sh native)" >&2
  exit 1
}
if ! command -v jq >/dev/null; then
  echo "(jq is missing: no summary)"
fi

args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--benchmark_repetitions=3)
json=$(mktemp --suffix=.json)
trap 'rm -f "$json"' EXIT
falhou=0

# The median aggregates when there are repetitions, else the single runs.
medianas='[.benchmarks[] | select(.aggregate_name == "median")] as $m
  | (if ($m | length) > 0 then $m else [.benchmarks[] | select(.run_type == "iteration")] end)'

if [ "$qual" != impressao ]; then
  build/native/bench_transceptor --benchmark_counters_tabular=true \
    --benchmark_out="$json" --benchmark_out_format=json "${args[@]}"
  if command -v jq >/dev/null; then
    echo
    echo "== Summary of the transceiver (the median of the repetitions, when repeated)"
    resumo=$(jq -r "$medianas"'
      | .[]
      | if .error_occurred then "\(.run_name): ERROR \(.error_message)"
        elif has("folga_mediana_us") then
          "\(.run_name): round trip \(.real_time | floor) \(.time_unit), overhead after the answer: median \(.folga_mediana_us | floor) us, p90 \(.folga_p90_us | floor) us; CPU per command: thread \(.cpu_hilo_us | floor) us, process \(.cpu_processo_us | floor) us "
          + (if .folga_mediana_us < 1000 then "[ok: under 1 ms]" else "[OVER THE LIMIT of 1 ms]" end)
        elif has("cpu_hilo_pct") then
          "\(.run_name): waited \(.espera_s * 100 | round / 100) s, CPU: thread \(.cpu_hilo_pct * 100 | round / 100)% of one processor, process \(.cpu_processo_pct * 100 | round / 100)% "
          + (if .cpu_hilo_pct < 5 then "[ok: under 5%]" else "[OVER THE LIMIT of 5%]" end)
        else empty end' "$json")
    echo "$resumo"
    case $resumo in *"OVER THE LIMIT"* | *": ERROR "*) falhou=1 ;; esac
  fi
fi

if [ "$qual" != transceptor ]; then
  build/native/bench_impressao --benchmark_repetitions=3 --benchmark_out="$json" --benchmark_out_format=json
  if command -v jq >/dev/null; then
    echo
    echo "== Summary of the print-image conversion (the median of 3 repetitions)"
    resumo=$(jq -r "$medianas"'
      | map(select(.error_occurred | not) | {
          variante: (.run_name | split("/")[1]), mb: (.run_name | split("/")[2] | tonumber),
          mbs: (.bytes_per_second / 1048576), ms_por_mb: (.real_time / .mb)})
      | group_by(.variante)[]
      | (map(select(.mb == 1))[0].ms_por_mb) as $base
      | .[]
      | "\(.variante) \(.mb) MB: \(.mbs | floor) MB/s, \(.ms_por_mb * 100 | round / 100) ms per MB "
        + (if .mb == 10 then
             (if .mbs >= 50 then "[ok: at least 50 MB/s]" else "[OVER THE LIMIT: under 50 MB/s]" end)
             + (if .ms_por_mb <= 1.5 * $base then " [ok: linear]" else " [OVER THE LIMIT: not linear]" end)
           else "" end)' "$json")
    echo "$resumo"
    case $resumo in *"OVER THE LIMIT"*) falhou=1 ;; esac
    [ -n "$resumo" ] || falhou=1
  fi
fi
exit $falhou
