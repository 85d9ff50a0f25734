#!/usr/bin/env bash
# Builds Ventrel and runs every test: the native build (warnings as errors), the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each fuzzer, and the Windows
# build cross-compiled with MinGW-w64 and run under Wine. Installs what it needs first.
set -euo pipefail
trap 'echo "test.sh: stopped by a failing command at line $LINENO" >&2' ERR
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
source scripts/lib/display.sh
source scripts/lib/wine.sh
source scripts/lib/windows_build.sh

scripts/deps.sh --test

export QT_QPA_PLATFORM=offscreen
export CTEST_OUTPUT_ON_FAILURE=1
summary=()

# Runs ctest in a build tree and remembers its counts for the closing line. ctest runs through the
# command CTEST_RUNNER names, if any.
run_ctest() {
  local name=$1 dir=$2
  shift 2
  local log="$dir/ctest.log" rc=0
  (cd "$dir" && ${CTEST_RUNNER:-} ctest --timeout 300 "$@") 2>&1 | tee "$log" || rc=$?
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$line" ]; then
    summary+=("$name: no test result (exit $rc)")
    failed_any=1
    return
  fi
  local failed total
  failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  passed_total=$((passed_total + total - failed))
  failed_total=$((failed_total + failed))
  summary+=("$name: $((total - failed)) passed, $failed failed")
  [ "$rc" -eq 0 ] && [ "$failed" -eq 0 ] || failed_any=1
}

passed_total=0
failed_total=0
failed_any=0

echo "== Native build =="
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVENTREL_WERROR=ON \
  -DVENTREL_BUILD_BENCH=ON
cmake --build build/native -j "$jobs"
run_ctest native build/native -j "$jobs"

echo "== The .deb, built twice =="
if bash tests/packaging/deb/deb_reproducible_test.sh --source "$root" --jobs "$jobs" \
  --work-root "$root/build/reproducible"; then
  summary+=("deb: two builds the same bytes, hardened")
else
  summary+=("deb: two builds differ, or flags missing")
  failed_any=1
fi

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build =="
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVENTREL_SANITIZE=ON \
  -DVENTREL_BUILD_UI=OFF
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_ctest sanitize build/sanitize -j "$jobs"

echo "== Fuzzers (short run) =="
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVENTREL_BUILD_FUZZ=ON -DVENTREL_BUILD_UI=OFF -DVENTREL_BUILD_TESTS=OFF
cmake --build build/fuzz -j "$jobs"
if scripts/fuzz.sh build/fuzz "${VENTREL_FUZZ_SECONDS:-10}"; then
  summary+=("fuzz: no finding")
else
  summary+=("fuzz: findings")
  failed_any=1
fi

echo "== Windows build under Wine =="
# Qt for MinGW-w64 is built once per machine (about half an hour) and reused after.
qt_mingw=$(scripts/qt-mingw.sh | tail -n 1)
configure_windows "$qt_mingw" build/windows -DVENTREL_WERROR=ON
cmake --build build/windows -j "$jobs"
# The suites that need a real window use Qt's windows platform on a virtual X display.
xvfb_fd=$(mktemp)
start_xvfb "$xvfb_fd"
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$xvfb_fd"' EXIT
await_display "$xvfb_fd" 10 || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
wine_for_windows_tests "$root/build/wineprefix"
# Every Wine process of the suites, the prefixes the tests make too, with a fixed layout.
CTEST_RUNNER=fixed_layout run_ctest windows build/windows -j 1
wineserver -k 2>/dev/null || true

echo
echo "== Summary =="
printf '%s\n' "${summary[@]}"
echo "total: $passed_total passed, $failed_total failed"
exit "$failed_any"
