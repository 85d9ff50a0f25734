#!/usr/bin/env bash
# Builds Ventrel and starts it against the virtual board, in a staged working directory that holds
# the window, reaper.exe and the virtual board's send.exe and receive.exe.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENTREL_BUILD_TESTS=OFF
# Only the staged programs: ventrel-cli, its pages and the packages wait for `cmake --build build/run`.
cmake --build build/run -j "$(nproc)" --target stage

stage=$PWD/build/run/stage
cd "$stage"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. The program is staged in $stage; to run it there without a display:"
  echo "  cd $stage && xvfb-run -a ./Ventrel           # a virtual X display"
  echo "  cd $stage && QT_QPA_PLATFORM=offscreen ./Ventrel"
  exit 0
fi
exec ./Ventrel
