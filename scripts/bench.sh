#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them, printing their figures and ratios:
#   scripts/bench.sh linux     the native build
#   scripts/bench.sh windows   the Windows build under Wine (builds Qt for MinGW-w64 first if needed)
# The figures are of one run on this machine as it is now; run it on an idle machine. Nothing
# here passes or fails on a figure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
system=${1:-linux}
source scripts/lib/display.sh
source scripts/lib/wine.sh
source scripts/lib/windows_build.sh
scripts/deps.sh --test

# A virtual X display for the start-time figures, ended on exit.
start_display() {
  fd_file=$(mktemp)
  start_xvfb "$fd_file"
  trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$fd_file"; rm -rf "$start_dir"' EXIT
  await_display "$fd_file" 10 || { echo "bench.sh: Xvfb did not start" >&2; exit 1; }
}

# The working folder Ventrel starts in: its companion files are there, so no box opens.
start_dir=$(mktemp -d)
touch "$start_dir/reaper.exe" "$start_dir/send.exe" "$start_dir/python27.dll"

targets=(bench_runner bench_tool bench_read start_probe Ventrel minimal_window)
case "$system" in
linux)
  tree=build/bench
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVENTREL_BUILD_TESTS=OFF \
    -DVENTREL_BUILD_BENCH=ON
  cmake --build "$tree" --target "${targets[@]}"
  start_display
  "$tree/bench/bench_runner"
  echo
  "$tree/bench/bench_read"
  echo
  # A desktop session has a session bus; without one, Qt's accessibility bridge would start a bus
  # of its own (dbus-launch) inside the measured start.
  QT_QPA_PLATFORM=xcb dbus-run-session -- "$tree/bench/start_probe" "$root/$tree/ui/Ventrel" \
    "$root/$tree/bench/minimal_window" "$start_dir" 15
  ;;
windows)
  tree=build/windows-bench
  qt=$(scripts/qt-mingw.sh | tail -n 1)
  configure_windows "$qt" "$tree" -DVENTREL_BUILD_TESTS=OFF -DVENTREL_BUILD_BENCH=ON
  cmake --build "$tree" --target "${targets[@]}"
  start_display
  wine_environment "$root/build/wineprefix"
  make_prefix_once || true
  wineserver -p 2>/dev/null || true
  start_wine_services
  # Wine hands QT_* on as WINEQT_*.
  WINEPATH=$(qt_wine_path "$qt")
  export WINEPATH WINEQT_QPA_PLATFORM=windows
  fixed_layout wine "$tree/bench/bench_runner.exe"
  echo
  fixed_layout wine "$tree/bench/bench_read.exe"
  echo
  fixed_layout wine "$tree/bench/start_probe.exe" "Z:$root/$tree/ui/Ventrel.exe" \
    "Z:$root/$tree/bench/minimal_window.exe" "Z:$start_dir" 15
  ;;
*)
  echo "usage: scripts/bench.sh linux|windows" >&2
  exit 2
  ;;
esac
