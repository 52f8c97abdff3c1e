#!/usr/bin/env bash
# Builds the release benchmarks and prints the headline figures as one table:
#   bash scripts/bench.sh
# The window's frame rate needs a display: a virtual one (Xvfb with software GL) is used.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh jq time
cmake --preset release >/dev/null
cmake --build --preset release --target game_bench game_scenario game_fps >/dev/null
build=build/release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One benchmark's JSON: median of its repetitions where it has them.
"$build/bench/game_bench" --benchmark_filter='BM_BootToMergeTable|BM_CrowdFrame/|BM_WholeRun|BM_SaveMergeTableRecord' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null
# A benchmark's median aggregate; its run name may carry suffixes such as "/repeats:9".
pick='[.benchmarks[] | select((.run_name | split("/")[0]) == $n and .aggregate_name == "median")][0]'
median() {  # NAME FIELD -> that field of the median
  jq -r --arg n "$1" --arg f "$2" "$pick | .[\$f]" "$work/bench.json"
}
ms() {  # NAME -> median real time in milliseconds
  jq -r --arg n "$1" "$pick"' | .real_time * ({"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[.time_unit])' "$work/bench.json"
}

boot=$(ms BM_BootToMergeTable)
frame=$(ms BM_CrowdFrame)
run=$(median BM_WholeRun x_realtime)
save=$(ms BM_SaveMergeTableRecord)

# Peak resident memory of the whole process over ten autoplayed runs.
/usr/bin/time -f '%M' -o "$work/rss" "$build/tests/game_scenario" --autoplay 10 --seed 1 >/dev/null
rss=$(awk '{ printf "%.1f", $1 / 1024 }' "$work/rss")

# The window during a run with the full crowd: a save past the first merge, then game_fps.
mkdir -p "$work/data"
sed "s|^boot .*|boot --data-dir $work/data --seed 3|" tests/scenarios/first-merge.scenario | "$build/tests/game_scenario" - >/dev/null
fps=$(xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 \
  "$build/tests/game_fps" --frames 900 --window 540x960 --data-dir "$work/data" | sed -n 's/.*: \([0-9.]*\) frames per second/\1/p')

row() { printf '| %-46s | %12s | %-10s |\n' "$1" "$2" "$3"; }
row "figure" "measured" "target"
row "----------------------------------------------" "------------" "----------"
row "boot to the merge table (ms)" "$(printf '%.1f' "$boot")" "< 150"
row "frame of play with the full crowd (ms)" "$(printf '%.3f' "$frame")" "< 0.1"
row "a whole run, multiple of real time" "$(printf '%.0f' "$run")" ">= 100"
row "atomic save of a record (ms)" "$(printf '%.2f' "$save")" "< 2"
row "peak resident memory, 10 autoplayed runs (MB)" "$rss" "< 150"
row "window at 540 x 960, software GL, a run (fps)" "$fps" ">= 60"
