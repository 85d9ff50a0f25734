#!/usr/bin/env bash
# The window's WM_CLASS on a real X display is "Ventrel", "Ventrel" in every release, and the
# desktop entry's StartupWMClass names it, so a dock groups the window under its menu entry.
#   wm_class_test.sh WINDOW_PROGRAM DESKTOP_ENTRY DISPLAY_SCRIPT
set -euo pipefail
program=$1 desktop=$2
# shellcheck source=scripts/lib/display.sh
source "$3"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
xvfb_pid=
window_pid=
# Ends what the test started; the test's own status stands.
finish() {
  local rc=$?
  local pid
  for pid in $window_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
  exit "$rc"
}
trap finish EXIT
start_xvfb "$work/display"
await_display "$work/display" 20 || fail "no X display within 20 s"

# The start check only looks for the files: stand-ins will do, no box comes up.
mkdir "$work/tools"
touch "$work/tools/send.exe" "$work/tools/reaper.exe"
# A bus address that leads nowhere: no bus is started for the window and none outlives it.
(cd "$work/tools" && QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
  exec "$program" >"$work/window.log" 2>&1) &
window_pid=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Ventrel v1\.5$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$window_pid" 2>/dev/null || fail "the window ended: $(cat "$work/window.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "no window titled \"Ventrel v1.5\" within 30 s"

wm_class=$(timeout 10 xprop -id "$window" WM_CLASS) || fail "xprop did not answer within 10 s"
[ "$wm_class" = 'WM_CLASS(STRING) = "Ventrel", "Ventrel"' ] || fail "the window has $wm_class"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ "$startup_class" = Ventrel ] || fail "the desktop entry's StartupWMClass is '$startup_class'"
echo "PASS: $wm_class, StartupWMClass=$startup_class"
