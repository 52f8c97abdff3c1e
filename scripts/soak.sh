#!/usr/bin/env bash
# The long soak CI does not run: RUNS (default 1000) autoplayed runs in the sanitizer build, with
# no error line, no sanitizer finding and resident memory after the last run within 10% of after
# run 20.  usage: scripts/soak.sh [RUNS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000}
seed=${2:-1}
cmake --preset asan >/dev/null
cmake --build --preset asan --target game_scenario
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
start=$(date +%s)
./build/asan/tests/game_scenario --autoplay "$runs" --seed "$seed" --session-runs 25 --max-rss-growth 0.10 | tee "$out"
echo "soak: $runs runs in $(( $(date +%s) - start )) s, $(grep -c '"won":true' "$out") won"
