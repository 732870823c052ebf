#!/usr/bin/env bash
# The print-image conversion (bench_impressao, built by tools/bench.sh): a
# day's detail tape repeated to 1, 4 and 10 MB, into text lines and into
# text lines and rich text; at 10 MB at least 50 MB/s, and a time per MB
# within 1.5 times that at 1 MB (linear in the image's size).
set -euo pipefail
json=$(mktemp --suffix=.json)
trap 'rm -f "$json"' EXIT
echo
echo "== The print-image conversion"
build/native/bench_impressao --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_out="$json" --benchmark_out_format=json
# Per variant, against its own 1 MB run.
impressao=$(jq -r '
  [.benchmarks[] | select(.aggregate_name == "median" and (.error_occurred | not))
   | {variante: (.run_name | split("/")[1]), mb: (.run_name | split("/")[2] | tonumber),
      ms_por_mb: (.real_time / .mb)} | .mbs = 1000 / .ms_por_mb]
  | if length == 0 then "print-image conversion: ERROR (no figures from bench_impressao)" else
    (group_by(.variante)[]
     | (map(select(.mb == 1))[0].ms_por_mb) as $base
     | .[]
     | "print-image conversion \(.variante), \(.mb) MB: \(.mbs | floor) MB/s, \(.ms_por_mb * 100 | round / 100) ms per MB"
       + (if .mb == 10 then
            (if .mbs >= 50 then " [ok: at least 50 MB/s]" else " [OVER THE LIMIT of 50 MB/s]" end)
            + (if .ms_por_mb <= 1.5 * $base then " [ok: linear]" else " [OVER THE LIMIT: not linear]" end)
          else "" end)) end' "$json")
echo "$impressao"
case $impressao in *"OVER THE LIMIT"* | *"ERROR"*) exit 1 ;; esac
exit 0
