#!/usr/bin/env bash
# The fiscal-file benchmark (bench_fiscal, built by tools/bench.sh): the line
# sorter within 1.5 times the time of std::sort on a month of lines, and the
# Sintegra steps, and the Sintegra file of an Ato COTEPE file, as the items of
# a month grow.
set -euo pipefail
json=$(mktemp --suffix=.json)
trap 'rm -f "$json"' EXIT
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
    ($m | map(select(.run_name | startswith("SintegraDeArquivoDoMes"))) | .[]
     | "\(.run_name): \(.real_time | floor) \(.time_unit) for \(.itens) items"),
    "line sorter: \($lista | floor) ms, std::sort: \($sort | floor) ms, ratio \(($lista / $sort) * 100 | round / 100) "
    + (if $lista < 1.5 * $sort then "[ok: under 1.5]" else "[OVER THE LIMIT of 1.5]" end)' "$json")
echo "$fiscal"
case $fiscal in *"OVER THE LIMIT"*) exit 1 ;; esac
exit 0
