#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz: `fuzz.sh smoke` for a few seconds each (make test),
# `fuzz.sh long` for each target's full count of executions (make fuzz). Inputs found to be new
# are kept in build-fuzz/corpus/<target>; a crash or an input slower than 1 s fails the run and
# leaves its reproducer in build-fuzz/findings/.
set -euo pipefail
mode=${1:-smoke}
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-fuzz
mkdir -p "$out/findings"
status=0
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0"
for bin in "$out"/fuzz_*; do
  [ -x "$bin" ] && [ -f "$bin" ] || continue
  case "$bin" in *.seeds | *.runs) continue ;; esac
  name=$(basename "$bin")
  corpus=$out/corpus/${name#fuzz_}
  mkdir -p "$corpus"
  seeds=()
  while IFS= read -r d; do [ -n "$d" ] && [ -d "$d" ] && seeds+=("$d"); done <"$bin.seeds"
  if [ "$mode" = long ]; then
    limit=(-runs="$(cat "$bin.runs")")
  else
    limit=(-max_total_time="${FUZZ_SECONDS:-4}")
  fi
  log=$out/$name.log
  if "$bin" "${limit[@]}" -timeout=1 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name-" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $name: $runs executions, no crash"
  else
    echo "fuzz $name: FAILED, see $log and $out/findings/" >&2
    tail -30 "$log" >&2
    status=1
  fi
done
exit $status
