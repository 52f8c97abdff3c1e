#!/usr/bin/env bash
# The long soak CI does not run: RUNS (default 1000) autoplayed runs, first in the release build
# (resident memory and the heap in use after the last run within 10% of after run 20), then in the
# sanitizer build (no error line, no sanitizer finding, the heap in use within 10%). Resident
# memory is not checked under the sanitizers: it also holds their quarantine of freed blocks,
# which fills ever more slowly for hundreds of runs and would hide or fake a leak.
# usage: scripts/soak.sh [RUNS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000}
seed=${2:-1}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

soak() {
  local build=$1
  shift
  local start
  start=$(date +%s)
  "./build/$build/tests/game_scenario" --autoplay "$runs" --seed "$seed" --session-runs 25 "$@" | tee "$out"
  echo "soak ($build): $runs runs in $(( $(date +%s) - start )) s, $(grep -c '"won":true' "$out") won"
}

cmake --preset release >/dev/null
cmake --build --preset release --target game_scenario
soak release --max-rss-growth 0.10 --max-heap-growth 0.10

cmake --preset asan >/dev/null
cmake --build --preset asan --target game_scenario
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
soak asan --max-heap-growth 0.10
