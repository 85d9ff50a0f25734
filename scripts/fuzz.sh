#!/usr/bin/env bash
# Runs each codec fuzzer for a while on a scratch copy of its seed corpus and says per target
# whether it found something. Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_EACH]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [SECONDS_EACH]" >&2
  exit 2
fi
build=$(cd "$1" && pwd) || exit 2
seconds=${2:-60}
targets=(fuzz_strtoint fuzz_morse fuzz_board_reply fuzz_settings_file)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for target in "${targets[@]}"; do
  exe="$build/fuzz/$target"
  if [ ! -x "$exe" ]; then
    echo "$target: not built in $build, FINDING"
    status=1
    continue
  fi
  work="$scratch/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  # The seeds stay untouched: libFuzzer adds what it finds to the scratch copy only.
  cp -R "$root/fuzz/corpus/$target/." "$work/corpus/" 2>/dev/null || true
  log="$work/log"
  # halt_on_error makes any UBSan report end the run, so it counts as a finding.
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
    "$exe" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  if [ "$rc" -eq 0 ] && [ -n "$runs" ] && ! grep -q 'runtime error:' "$log"; then
    echo "$target: $runs executions, no finding"
  else
    keep="$build/fuzz-findings/$target"
    mkdir -p "$keep"
    cp "$log" "$keep/log"
    cp -R "$work/artifacts/." "$keep/" 2>/dev/null || true
    echo "$target: ${runs:-unknown} executions, FINDING (exit $rc; log and inputs in $keep)"
    grep -E 'ERROR:|runtime error:|property failed|uncaught|deadly signal|SUMMARY' "$log" | head -n 10
    status=1
  fi
done
exit "$status"
