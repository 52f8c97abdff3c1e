#!/usr/bin/env bash
# Builds everything and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release
# The window and its renderer in a real window: a virtual display with mesa's software GL. The
# screenshots of the game's screens stay in build/release/shots for a look.
mkdir -p build/release/shots
xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 FORGERUN_KEEP_SHOTS="$PWD/build/release/shots" \
  ./build/release/tests/window_tests
