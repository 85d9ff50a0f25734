#!/usr/bin/env bash
# Counts the Wine starts that end at once, as Debian's Wine without its preloader did about once in
# 5,000: "failed to map the shared user data" or any other failed `cmd /c exit`.
#   scripts/wine-starts.sh [STARTS] [MODE]
# MODE: preloader (Wine as installed: with wine64-preloader where that package is), plain (the
# first process without a preloader), fixed (plain, without address randomization: setarch -R).
set -euo pipefail
starts=${1:-1000}
mode=${2:-preloader}
cd "$(dirname "$0")/.."
source scripts/lib/wine.sh

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
wine_environment "$work/prefix"
wineboot -i >/dev/null 2>&1 </dev/null
keep_wine_server

case $mode in
  preloader) run() { wine cmd /c exit; } ;;
  plain) run() { WINELOADERNOEXEC=1 wine cmd /c exit; } ;;
  fixed) run() { WINELOADERNOEXEC=1 setarch -R wine cmd /c exit; } ;;
  *) echo "wine-starts.sh: unknown mode $mode" >&2; exit 2 ;;
esac

failed=0
mapping=0
began=$(date +%s)
for ((i = 1; i <= starts; i++)); do
  rc=0
  out=$(run 2>&1 </dev/null) || rc=$?
  [ "$rc" -eq 0 ] || { failed=$((failed + 1)); echo "exit $rc: ${out:0:200}" >>"$work/failures"; }
  case $out in *"shared user data"*) mapping=$((mapping + 1)) ;; esac
done
# The failures by kind, commonest first.
[ ! -f "$work/failures" ] || sort "$work/failures" | uniq -c | sort -rn | head -n 5
echo "$mode: $starts starts, $failed failed, $mapping of them \"failed to map the shared user data\"," \
  "$(($(date +%s) - began)) s"
