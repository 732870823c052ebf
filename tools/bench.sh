#!/usr/bin/env bash
# Builds and runs the benchmarks on the simulated printer, with the real
# clock, and prints the figures against their goals:
#   - natively (bench_transceptor, build/native): the whole round trip of a
#     command through the export, beside a naive single-step design; the
#     overhead after the answer; a silent wait of a whole time-out; late
#     answers at silences from 50 ms to 3 s; a line that hangs up; the
#     packet number's write and a log line, to the system and to the disk;
#   - under Wine (bench_wine and bancada_win32.exe, build/win32): the whole
#     round trip through the real MAVRO.DLL beside the naive design in the
#     same run, the silent waits, 60 late answers, a line that hangs up, and
#     what flushing MAVRO.INI would cost;
#   - the sections of tools/bench.d (fiscal files, RFD generator, print image).
# Goals: under Wine the DLL's round trip at most 0.085 of the naive design's;
# natively at most 1 ms per command; a silent wait below 2% of one processor
# (the calling thread); every late answer noticed within a tenth of its
# silence plus 5 ms after it came, under Wine as natively; a hung-up line
# below 5% of one processor. Exits 1 when a goal is missed, and names the
# step when one fails.
# From a fresh clone it installs what is missing (tools/install-deps.sh) and
# builds what it needs; it writes only under build/: the two builds, and
# build/bench for its temporary files, its dosdevices folder and, unless
# MAVRO_WINEPREFIX names one, its Wine prefix.
# Arguments go to bench_transceptor; without any, each case runs 3 times.
# MAVRO_BENCH_WINE=0 leaves the Wine part out.
#   tools/bench.sh
#   tools/bench.sh --benchmark_filter=Rodada --benchmark_repetitions=10
set -Eeuo pipefail
cd "$(dirname "$0")/.."
raiz=$PWD
wine=${MAVRO_BENCH_WINE:-1}

passo="start"
trap 'echo "tools/bench.sh: failed at the step: $passo" >&2' ERR

# Everything the run writes besides the builds stays here.
bancada=$raiz/build/bench
mkdir -p "$bancada"
export TMPDIR=$bancada/tmp
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
export MAVRO_DOSDEVICES=${MAVRO_DOSDEVICES:-$bancada/dosdevices}
mkdir -p "$MAVRO_DOSDEVICES"
export MAVRO_WINEPREFIX=${MAVRO_WINEPREFIX:-$bancada/wineprefix}
# Where a new prefix would put its menus and caches.
export XDG_CONFIG_HOME=$bancada/xdg/config XDG_DATA_HOME=$bancada/xdg/data XDG_CACHE_HOME=$bancada/xdg/cache
json=$TMPDIR/bench_transceptor.json
wine_out=$TMPDIR/bench_wine.txt

passo="install what the builds need (tools/install-deps.sh)"
if [ "$wine" = 1 ]; then tools/install-deps.sh all; else tools/install-deps.sh native; fi

if [ "$wine" = 1 ]; then
  passo="configure the Win32 build (build/win32)"
  cmake -S . -B build/win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
    -DMAVRO_TESTES=ON >/dev/null
  passo="build MAVRO.DLL, the test host hospede.exe and bancada_win32.exe (build/win32)"
  cmake --build build/win32 --target mavro hospede bancada_win32
fi
passo="configure the native build (build/native)"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVRO_TESTES=ON \
  -DMAVRO_WIN32_DIR="$raiz/build/win32" >/dev/null
alvos=(bench_transceptor bench_fiscal bench_impressao bench_gerador_rfd)
[ "$wine" = 1 ] && alvos+=(bench_wine)
passo="build the benchmarks (build/native: ${alvos[*]})"
cmake --build build/native --target "${alvos[@]}"

args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--benchmark_repetitions=3)
passo="run the native benchmark (build/native/bench_transceptor)"
build/native/bench_transceptor --benchmark_counters_tabular=true \
  --benchmark_out="$json" --benchmark_out_format=json "${args[@]}"
if [ "$wine" = 1 ]; then
  echo
  echo "== Under Wine: MAVRO.DLL through bancada_win32.exe (prefix $MAVRO_WINEPREFIX)"
  passo="run the Wine benchmark (build/native/bench_wine)"
  if ! build/native/bench_wine >"$wine_out" 2>&1; then
    grep -E '^BANCADA|Failure|FAILED|Expected|Which is|falta|pasta' "$wine_out" >&2 || cat "$wine_out" >&2
    false
  fi
  grep -E '^BANCADA' "$wine_out" | grep -v ' atrasada ' || true
fi

passo="summarise the native figures (jq)"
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
  ( $b[] | select(has("atraso_excessos"))
    | "native late answers: \(.atrasadas) at silences from 50 ms to 3 s, returned after the answer came: median \(r2(.atraso_mediana_ms)) ms, p90 \(r2(.atraso_p90_ms)) ms, max \(r2(.atraso_max_ms)) ms "
      + (if .atraso_excessos == 0 then "[ok: each within a tenth of its silence plus 5 ms]" else "[OVER THE GOAL: \(.atraso_excessos) later than a tenth of the silence plus 5 ms]" end) ),
  ( $b[] | select(has("cpu_desligada_pct"))
    | "native hung-up line, a wait of \(r2(.espera_desligada_s)) s: calling thread \(r2(.cpu_desligada_pct))% of one processor "
      + (if .cpu_desligada_pct < 5 then "[ok: below 5%]" else "[OVER THE GOAL of 5%]" end) ),
  ( ["NumPkt", "LinhaLog"][] as $k | $p[$k + "/Sistema/real_time"] as $s | $p[$k + "/Disco/real_time"] as $d
    | select($s != null and $d != null)
    | "\(if $k == "NumPkt" then "packet number write" else "log line (both files)" end): to the system \(us($s) | floor) us, flushed to the disk \(us($d) | floor) us" )
  ' "$json")
if [ "$wine" = 1 ]; then
  passo="summarise the Wine figures"
  # "BANCADA <via> <measure> key=value ..." lines of bench_wine.
  valor() { { grep -E "^BANCADA $1 $2 " "$wine_out" || true; } | head -n1 | tr ' ' '\n' | sed -n "s/^$3=//p"; }
  pct() { awk -v c="$1" -v e="$2" 'BEGIN { printf "%.2f", 100 * c / e }'; }
  d=$(valor wine_serial dll mediana_us) n=$(valor wine_serial ingenua mediana_us)
  if [ -n "$d" ] && [ -n "$n" ]; then
    razao=$(awk -v d="$d" -v n="$n" 'BEGIN { printf "%.3f", d / n }')
    marca=$(awk -v r="$razao" 'BEGIN { print (r <= 0.085 ? "[ok: at most 0.085]" : "[OVER THE GOAL of 0.085]") }')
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
    [ -n "$p" ] && [ -n "$e" ] && resumo+=$'\n'"$via silent wait: the host $(pct "$c" "$e")% of one processor, every process of the Wine prefix $p%"
  done
  k=$(valor wine_serial atrasadas n) x=$(valor wine_serial atrasadas excessos)
  if [ -n "$k" ] && [ -n "$x" ]; then
    marca=$([ "$k" -ge 50 ] && [ "$x" = 0 ] && echo "[ok: each within a tenth of its silence plus 5 ms]" ||
      echo "[OVER THE GOAL: $x of $k later than a tenth of the silence plus 5 ms]")
    resumo+=$'\n'"Wine late answers: $k at silences from 50 ms to 3 s, returned after the answer came: min $(valor wine_serial atrasadas min_ms) ms, median $(valor wine_serial atrasadas mediana_ms) ms, p90 $(valor wine_serial atrasadas p90_ms) ms, max $(valor wine_serial atrasadas max_ms) ms $marca"
  else
    resumo+=$'\n'"Wine late answers: ERROR (no figures from bench_wine)"
  fi
  p=$(valor wine_desligada espera_desligada cpu_wine_pct) e=$(valor wine_desligada mudo espera_ms) c=$(valor wine_desligada mudo cpu_ms)
  if [ -n "$p" ] && [ -n "$e" ] && [ -n "$c" ]; then
    h=$(pct "$c" "$e")
    marca=$(awk -v h="$h" -v p="$p" 'BEGIN { print (h < 5 && p < 5 ? "[ok: below 5%]" : "[OVER THE GOAL of 5%]") }')
    resumo+=$'\n'"Wine hung-up line, a wait of $e ms: the host $h% of one processor, every process of the Wine prefix $p% $marca"
  else
    resumo+=$'\n'"Wine hung-up line: ERROR (no figures from bench_wine)"
  fi
  p=$(valor wine parado cpu_wine_pct)
  [ -n "$p" ] && resumo+=$'\n'"Wine prefix with the host asleep, no call made: $p% of one processor"
fi
echo "$resumo"
falhou=0
case $resumo in *"OVER THE GOAL"* | *": ERROR"* | *"ERROR ("*) falhou=1 ;; esac

# The other benchmarks, one script each in tools/bench.d: each prints its
# figures and exits 1 when one is over its limit or it could not run.
for secao in tools/bench.d/*.sh; do
  [ -f "$secao" ] || continue
  passo="the section $secao"
  if ! bash "$secao"; then
    echo "tools/bench.sh: $secao exited with a failure (a figure over its limit, or the step above)" >&2
    falhou=1
  fi
done
passo="finish"
[ "$falhou" = 0 ] && rm -rf "$TMPDIR"
exit $falhou
