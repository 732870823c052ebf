#!/usr/bin/env bash
# Builds the transceiver benchmark (build/native, target bench_transceptor),
# runs it on the simulated printer with the real clock and prints the figures
# against their limits: the median overhead after the answer under 1 ms, and
# a silent wait under 5% of one processor for the calling thread. Then the
# fiscal-file benchmark (bench_fiscal): the line sorter within 1.5 times the
# time of std::sort on a month of lines, and the Sintegra steps as the items
# of a month grow. Exits 1 when a figure is over its limit. Arguments go to
# the transceiver program; without any, each case runs 3 times (the two
# silent waits cost 5 s a run).
#   tools/bench.sh
#   tools/bench.sh --benchmark_filter=IdaEVolta --benchmark_repetitions=10
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/native/CMakeCache.txt ]; then
  cmake -S . -B build/native -G Ninja -DMAVRO_TESTES=ON >/dev/null
fi
cmake --build build/native --target bench_transceptor bench_fiscal || {
  echo "the benchmarks did not build: they need libbenchmark-dev (tools/install-deps.sh native)" >&2
  exit 1
}

args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--benchmark_repetitions=3)
json=$(mktemp --suffix=.json)
trap 'rm -f "$json"' EXIT
build/native/bench_transceptor --benchmark_counters_tabular=true \
  --benchmark_out="$json" --benchmark_out_format=json "${args[@]}"

if ! command -v jq >/dev/null; then
  echo "(jq is missing: no summary)"
  exit 0
fi
echo
echo "== Summary (the median of the repetitions, when repeated)"
# The median aggregates when there are repetitions, else the single runs.
resumo=$(jq -r '
  [.benchmarks[] | select(.aggregate_name == "median")] as $m
  | (if ($m | length) > 0 then $m else [.benchmarks[] | select(.run_type == "iteration")] end)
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
falhou=0
case $resumo in *"OVER THE LIMIT"* | *": ERROR "*) falhou=1 ;; esac

echo
echo "== Fiscal files"
build/native/bench_fiscal --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$json" --benchmark_out_format=json
fiscal=$(jq -r '
  [.benchmarks[] | select(.aggregate_name == "median")] as $m
  | ($m | map(select(.run_name | startswith("ListaOrdenadaDoMes"))) | .[0].real_time) as $lista
  | ($m | map(select(.run_name | startswith("StdSortDoMes"))) | .[0].real_time) as $sort
  | ($m | map(select(.run_name | startswith("SintegraDoMes"))) | .[]
     | "\(.run_name): \(.real_time | floor) \(.time_unit) for \(.itens) items, peak memory \(.memoria_max_mb | floor) MB"),
    "line sorter: \($lista | floor) ms, std::sort: \($sort | floor) ms, ratio \(($lista / $sort) * 100 | round / 100) "
    + (if $lista < 1.5 * $sort then "[ok: under 1.5]" else "[OVER THE LIMIT of 1.5]" end)' "$json")
echo "$fiscal"
case $fiscal in *"OVER THE LIMIT"*) falhou=1 ;; esac
exit $falhou
