#!/usr/bin/env bash
# Builds and runs the benchmarks on the simulated printer, with the real
# clock, and prints the figures against their goals:
#   - natively (bench_transceptor, build/native): the whole round trip of a
#     command through the export, beside a naive single-step design; the
#     overhead after the answer; a silent wait of a whole time-out; the
#     packet number's write and a log line, to the system and to the disk;
#   - under Wine (bench_wine and bancada_win32.exe, build/win32): the whole
#     round trip through the real MAVRO.DLL beside the naive design in the
#     same run, the silent waits, and what flushing MAVRO.INI would cost.
# Goals: under Wine the DLL's round trip at most 0.2 of the naive design's;
# natively at most 1 ms per command; a silent wait below 2% of one processor
# (the calling thread) in both modes. Exits 1 when a goal is missed.
# Arguments go to bench_transceptor; without any, each case runs 3 times.
# MAVRO_BENCH_WINE=0 leaves the Wine part out.
#   tools/bench.sh
#   tools/bench.sh --benchmark_filter=Rodada --benchmark_repetitions=10
set -euo pipefail
cd "$(dirname "$0")/.."
export MAVRO_WINEPREFIX=${MAVRO_WINEPREFIX:-$HOME/.mavro/wineprefix}
wine=${MAVRO_BENCH_WINE:-1}
command -v wine >/dev/null || wine=0
command -v i686-w64-mingw32-g++ >/dev/null || wine=0
# The Win32 build also makes the import libraries (tools/install-deps.sh win32).
command -v llvm-dlltool >/dev/null || wine=0

if [ "$wine" = 1 ]; then
  [ -f build/win32/CMakeCache.txt ] ||
    cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DMAVRO_TESTES=ON >/dev/null
  cmake --build build/win32 --target mavro bancada_win32
fi
[ -f build/native/CMakeCache.txt ] ||
  cmake -S . -B build/native -G Ninja -DMAVRO_TESTES=ON -DMAVRO_WIN32_DIR="$PWD/build/win32" >/dev/null
alvos=(bench_transceptor bench_fiscal bench_impressao bench_gerador_rfd)
[ "$wine" = 1 ] && alvos+=(bench_wine)
cmake --build build/native --target "${alvos[@]}" || {
  echo "the benchmarks did not build: they need libbenchmark-dev (tools/install-deps.sh native)" >&2
  exit 1
}

args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--benchmark_repetitions=3)
json=$(mktemp --suffix=.json)
wine_out=$(mktemp)
trap 'rm -f "$json" "$wine_out"' EXIT
build/native/bench_transceptor --benchmark_counters_tabular=true \
  --benchmark_out="$json" --benchmark_out_format=json "${args[@]}"
if [ "$wine" = 1 ]; then
  echo
  echo "== Under Wine: MAVRO.DLL through bancada_win32.exe"
  build/native/bench_wine | tee "$wine_out" | grep -E '^BANCADA|FAILED|Failure' || true
fi

if ! command -v jq >/dev/null; then
  echo "(jq is missing: no summary)"
  exit 0
fi
echo
echo "== Summary (the median of the repetitions, when repeated)"
# The median aggregates when there are repetitions, else the single runs.
resumo=$(jq -r '
  [.benchmarks[] | select(.aggregate_name == "median")] as $m
  | (if ($m | length) > 0 then $m else [.benchmarks[] | select(.run_type == "iteration")] end) as $b
  | ($b | map({(.run_name): .}) | add) as $p
  | def us(x): x.real_time * (if x.time_unit == "ms" then 1000 elif x.time_unit == "ns" then 0.001 else 1 end);
    def r2(x): x * 100 | round / 100;
  ( $b[] | select(.error_occurred) | "\(.run_name): ERROR \(.error_message)" ),
  ( $p["Rodada/PortaSerial/real_time"] as $d | $p["RodadaIngenua/PortaSerial/real_time"] as $n
    | select($d != null and $n != null)
    | "native round trip, serial port: DLL \(us($d) | floor) us, naive design \(us($n) | floor) us, ratio \(r2(us($d) / us($n))) "
      + (if us($d) <= 1000 then "[ok: at most 1 ms]" else "[OVER THE GOAL of 1 ms]" end) ),
  ( $p["Rodada/PortaSerialComLog/real_time"] as $l | select($l != null)
    | "native round trip with logging on: \(us($l) | floor) us" ),
  ( $p["Rodada/Arquivos/real_time"] as $a | select($a != null)
    | "native round trip, exchange files: \(us($a) | floor) us (the simulator looks every ms)" ),
  ( $b[] | select(has("folga_mediana_us"))
    | "\(.run_name): overhead after the answer: median \(.folga_mediana_us | floor) us, p90 \(.folga_p90_us | floor) us; CPU per command: thread \(.cpu_hilo_us | floor) us, process \(.cpu_processo_us | floor) us" ),
  ( $b[] | select(has("cpu_hilo_pct"))
    | "\(.run_name): silent wait of \(r2(.espera_s)) s, CPU: thread \(r2(.cpu_hilo_pct))% of one processor, process \(r2(.cpu_processo_pct))% "
      + (if .cpu_hilo_pct < 2 then "[ok: below 2%]" else "[OVER THE GOAL of 2%]" end) ),
  ( ["NumPkt", "LinhaLog"][] as $k | $p[$k + "/Sistema/real_time"] as $s | $p[$k + "/Disco/real_time"] as $d
    | select($s != null and $d != null)
    | "\(if $k == "NumPkt" then "packet number write" else "log line (both files)" end): to the system \(us($s) | floor) us, flushed to the disk \(us($d) | floor) us" )
  ' "$json")
if [ "$wine" = 1 ]; then
  # "BANCADA <via> <measure> key=value ..." lines of bench_wine.
  valor() { grep -E "^BANCADA $1 $2 " "$wine_out" | head -n1 | tr ' ' '\n' | sed -n "s/^$3=//p"; }
  d=$(valor wine_serial dll mediana_us) n=$(valor wine_serial ingenua mediana_us)
  if [ -n "$d" ] && [ -n "$n" ]; then
    razao=$(awk -v d="$d" -v n="$n" 'BEGIN { printf "%.3f", d / n }')
    marca=$(awk -v r="$razao" 'BEGIN { print (r <= 0.2 ? "[ok: at most 0.2]" : "[OVER THE GOAL of 0.2]") }')
    resumo+=$'\n'"Wine round trip, serial port: DLL $d us, naive design $n us, ratio $razao $marca"
  else
    resumo+=$'\n'"Wine round trip, serial port: ERROR (no figures from bench_wine)"
  fi
  l=$(valor wine_serial_log dll mediana_us)
  [ -n "$l" ] && resumo+=$'\n'"Wine round trip with logging on: DLL $l us"
  a=$(valor wine_arquivos dll mediana_us)
  [ -n "$a" ] && resumo+=$'\n'"Wine round trip, exchange files: DLL $a us"
  f=$(valor wine_serial descarga_ini mediana_us)
  [ -n "$f" ] && resumo+=$'\n'"Wine: flushing MAVRO.INI to the disk would add $f us per packet"
  for via in wine_serial wine_arquivos; do
    p=$(valor $via espera_muda cpu_wine_pct) e=$(valor $via mudo espera_ms) c=$(valor $via mudo cpu_ms)
    [ -n "$p" ] && [ -n "$e" ] && resumo+=$'\n'"$via silent wait: the host $(awk -v c="$c" -v e="$e" 'BEGIN { printf "%.2f", 100 * c / e }')% of one processor, every process of the Wine prefix $p%"
  done
  p=$(valor wine parado cpu_wine_pct)
  [ -n "$p" ] && resumo+=$'\n'"Wine prefix with the host asleep, no call made: $p% of one processor"
fi
echo "$resumo"
falhou=0
case $resumo in *"OVER THE GOAL"* | *": ERROR"* | *"ERROR ("*) falhou=1 ;; esac

# The other benchmarks, one script each in tools/bench.d: each prints its
# figures and exits 1 when one is over its limit.
for secao in tools/bench.d/*.sh; do
  [ -f "$secao" ] || continue
  bash "$secao" || falhou=1
done
exit $falhou
