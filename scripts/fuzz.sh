#!/usr/bin/env bash
# Builds the fuzz targets (the sanitizer build with libFuzzer) and runs every one of them for
# SECONDS (default 60), side by side, each on a fresh copy of its seed corpus in fuzz/corpus/.
# Exits 1 when any target finds a fault; its input is kept in build/fuzz/run/findings/<target>/.
#   scripts/fuzz.sh [SECONDS]      FUZZ_JOBS=N runs at most N targets at once (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets

run=build/fuzz/run
rm -rf "$run"
mkdir -p "$run"
# The targets write a file or two per input: keep them in memory where a tmpfs exists.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

targets=()
for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
max_jobs=${FUZZ_JOBS:-${#targets[@]}}

fuzz_one() {
  local t=$1
  mkdir -p "$run/corpus" "$run/findings/$t"
  cp -r "fuzz/corpus/$t" "$run/corpus/$t"
  local rc=0
  "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$run/findings/$t/" "$run/corpus/$t" >"$run/$t.log" 2>&1 || rc=$?
  echo "$rc" >"$run/$t.rc"
}

for t in "${targets[@]}"; do
  while (( $(jobs -rp | wc -l) >= max_jobs )); do sleep 1; done
  fuzz_one "$t" &
done
wait

failed=0
printf '%-20s %8s %12s %8s  %s\n' target exec/s executions corpus result
for t in "${targets[@]}"; do
  log="$run/$t.log"
  status=ok
  [[ "$(cat "$run/$t.rc")" == 0 ]] || { status="FAULT: $log, input in $run/findings/$t/"; failed=1; }
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  size=$(find "$run/corpus/$t" -type f | wc -l)
  printf '%-20s %8s %12s %8s  %s\n' "$t" "${rate:--}" "${execs:--}" "$size" "$status"
done
if (( failed )); then
  for t in "${targets[@]}"; do
    [[ "$(cat "$run/$t.rc")" == 0 ]] || { echo "== $t"; grep -m8 "^fuzz: \|ERROR\|^SUMMARY\|^    #[0-9] " "$run/$t.log"; }
  done
  exit 1
fi
