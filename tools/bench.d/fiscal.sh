#!/usr/bin/env bash
# The fiscal-file benchmark (bench_fiscal, built by tools/bench.sh), beside
# its reference in the same run: the same benchmark source built against the
# library of the revision before the Sintegra conversion of an Ato COTEPE
# file kept its memory bounded (MAVRO_BENCH_FISCAL_REF names another one),
# taken with `git archive` into build/bench-fiscal/. Each Sintegra case and
# size runs in a process of its own, so its peak memory is its own, the
# library and the reference in turn, and their files are compared byte for
# byte. Goals: the line sorter within 1.5 times std::sort on a month of
# lines; the Sintegra file of an Ato COTEPE file of 200 000 items within
# 100 MB of peak memory and 0.7 of the reference's time, its time growing
# linearly (per item at 200 000 within 1.5 times that at 50 000); every file
# the same bytes as the reference's. Writes nothing outside build/. Exits 1
# when a goal is missed.
set -euo pipefail
ref=${MAVRO_BENCH_FISCAL_REF:-1566c3b}
pasta=$PWD/build/bench-fiscal
mkdir -p "$pasta/tmp"
export TMPDIR=$pasta/tmp
echo
echo "== Fiscal files"

revisao=$(git rev-parse --verify -q "$ref^{commit}") || {
  echo "the reference revision $ref is not in this clone (MAVRO_BENCH_FISCAL_REF names one)" >&2
  exit 1
}
fonte=$pasta/ref-${revisao:0:12}
if [ ! -f "$fonte/fonte/CMakeLists.txt" ]; then
  rm -rf "$fonte"
  mkdir -p "$fonte/fonte"
  git archive "$revisao" | tar -x -C "$fonte/fonte"
fi
# The benchmark and its temporary-folder helper as they stand now; a header
# they name that the reference had under its older name.
for f in bench/bench_fiscal.cpp tests/common/pasta_temporaria.h; do
  cmp -s "$f" "$fonte/fonte/$f" || cp "$f" "$fonte/fonte/$f"
done
[ -f "$fonte/fonte/platform/ganchos_teste.h" ] || [ ! -f "$fonte/fonte/platform/test_hooks.h" ] ||
  echo '#include "platform/test_hooks.h"' >"$fonte/fonte/platform/ganchos_teste.h"
[ -f "$fonte/build/CMakeCache.txt" ] ||
  cmake -S "$fonte/fonte" -B "$fonte/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVRO_TESTES=OFF >/dev/null
cmake --build "$fonte/build" --target bench_fiscal >/dev/null || {
  echo "the reference's benchmark (revision ${revisao:0:12}) did not build" >&2
  exit 1
}
novo=build/native/bench_fiscal
antigo=$fonte/build/bench_fiscal

# One case and size in a process of its own, its files kept: "median_ms
# peak_mb folder" of three repetitions.
corre() {
  local json saida
  json=$(mktemp --suffix=.json)
  saida=$(MAVRO_MANTEM_TEMP=1 "$1" --benchmark_filter="^$2/$3\$" --benchmark_repetitions=3 \
    --benchmark_out="$json" --benchmark_out_format=json 2>&1 >/dev/null) || {
    echo "$1 $2/$3 failed: $saida" >&2
    return 1
  }
  jq -r --arg pasta "$(sed -n 's/^temporary folder kept: //p' <<<"$saida" | tail -n1)" '
    [.benchmarks[] | select(.run_type == "iteration")] as $r
    | ($r | map(.real_time) | sort | .[(length / 2 | floor)]) as $t
    | "\($t) \($r | map(.memoria_max_mb) | max) \($pasta)"' "$json"
  rm -f "$json"
}

falhou=0
resultado=""
for caso in SintegraDeArquivoDoMes SintegraDoMes; do
  case $caso in
    SintegraDeArquivoDoMes) nome="Sintegra of an Ato COTEPE file"; arquivos="SINTEGRA_MES.TXT RFDTEMP/SINT.TXT" ;;
    *) nome="Sintegra from a month's working file"; arquivos="RFDTEMP/SINTEGRA.TXT RFDTEMP/SINT.TXT" ;;
  esac
  for n in 10000 50000 200000; do
    medida=$(corre "$novo" "$caso" "$n") && referencia=$(corre "$antigo" "$caso" "$n") || { falhou=1; continue; }
    read -r t m p <<<"$medida"
    read -r rt rmem rp <<<"$referencia"
    iguais="the same files"
    for a in $arquivos; do cmp -s "$p/$a" "$rp/$a" || { iguais="FILES DIFFER ($a)"; falhou=1; }; done
    rm -rf "$p" "$rp"
    linha=$(awk -v nome="$nome" -v n="$n" -v t="$t" -v m="$m" -v rt="$rt" -v rm="$rmem" -v iguais="$iguais" 'BEGIN {
      printf "%s, %d items: %d ms, peak memory %d MB; reference %d ms, %d MB; %.2f of its time, %s",
        nome, n, t, m, rt, rm, t / rt, iguais }')
    if [ "$caso" = SintegraDeArquivoDoMes ] && [ "$n" = 200000 ]; then
      linha+=$(awk -v t="$t" -v m="$m" -v rt="$rt" 'BEGIN {
        print (m <= 100 && t <= 0.7 * rt) ? " [ok: at most 100 MB and 0.7 of the time]" : " [OVER THE GOAL of 100 MB and 0.7 of the time]" }')
      case $linha in *"OVER THE GOAL"*) falhou=1 ;; esac
    fi
    echo "$linha"
    [ "$caso" = SintegraDeArquivoDoMes ] && resultado="$resultado $t"
  done
done
read -r _ t50 t200 <<<"$resultado" || true
[ -n "${t200:-}" ] && awk -v a="$t50" -v b="$t200" 'BEGIN {
  r = (b / 200000) / (a / 50000)
  printf "Sintegra of an Ato COTEPE file, per item at 200 000 / at 50 000 items: %.2f %s\n", r,
    r <= 1.5 ? "[ok: linear, within 1.5]" : "[OVER THE LIMIT of 1.5]" }'
[ -n "${t200:-}" ] && awk -v a="$t50" -v b="$t200" 'BEGIN { exit (b / 200000) / (a / 50000) <= 1.5 ? 0 : 1 }' || falhou=1

json=$(mktemp --suffix=.json)
"$novo" --benchmark_filter='ListaOrdenadaDoMes|StdSortDoMes' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_out="$json" --benchmark_out_format=json >/dev/null 2>&1
ordenacao=$(jq -r '
  [.benchmarks[] | select(.aggregate_name == "median")] as $m
  | ($m | map(select(.run_name | startswith("ListaOrdenadaDoMes"))) | .[0].real_time) as $lista
  | ($m | map(select(.run_name | startswith("StdSortDoMes"))) | .[0].real_time) as $sort
  | "line sorter, 300 000 lines: \($lista | floor) ms, std::sort: \($sort | floor) ms, ratio \(($lista / $sort) * 100 | round / 100) "
    + (if $lista < 1.5 * $sort then "[ok: under 1.5]" else "[OVER THE LIMIT of 1.5]" end)' "$json")
rm -f "$json"
echo "$ordenacao"
case $ordenacao in *"OVER THE LIMIT"*) falhou=1 ;; esac
exit $falhou
