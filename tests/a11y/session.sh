# Sourced by the screen-reader tests: a virtual display, a D-Bus session bus and the
# accessibility bus of their own, and Ventrel staged in a folder with the virtual board. The
# caller sets `work` (a fresh folder) and `bound` (seconds for each wait) and calls
# `start_session` once; everything started here is ended when the caller's shell exits.
# shellcheck shell=bash source-path=SCRIPTDIR
set -euo pipefail
# shellcheck source=../../scripts/lib/display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/display.sh"

pids=()
end_session() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  # VENTREL_KEEP_WORK=1 keeps the logs for a look after a failure.
  if [ "${VENTREL_KEEP_WORK:-0}" = 1 ]; then echo "kept: $work" >&2; else rm -rf "$work"; fi
}
trap end_session EXIT

fail() {
  echo "$(basename "$0"): $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 30 "$log" >&2; }
  done
  exit 1
}

# Reads one line that a started program writes to the file, within the bound.
first_line() {
  local file=$1 what=$2
  for _ in $(seq $((bound * 10))); do
    [ -s "$file" ] && { head -n 1 "$file"; return; }
    sleep 0.1
  done
  fail "$what did not start within $bound s"
}

start_display() {
  start_xvfb "$work/display" "$work/xvfb.log"
  pids+=("$xvfb_pid")
  await_display "$work/display" "$bound" || fail "Xvfb did not start within $bound s"
  timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "no X server answers on $DISPLAY"
}

# The accessibility bus is found through the session bus (and the display).
start_session_bus() {
  dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
  pids+=($!)
  DBUS_SESSION_BUS_ADDRESS=$(first_line "$work/bus" dbus-daemon)
  export DBUS_SESSION_BUS_ADDRESS
  unset AT_SPI_BUS_ADDRESS
  export NO_AT_BRIDGE=0
}

# The accessibility bus and its registry, started now rather than on first demand, and switched
# on as a screen reader switches it on.
start_accessibility_bus() {
  local launcher="" candidate owned=""
  for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
  done
  [ -n "$launcher" ] || fail "at-spi-bus-launcher not found (Debian package at-spi2-core)"
  "$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
  pids+=($!)
  # Asking for the address before the launcher owns the bus's name would make the session bus
  # start a second launcher of its own, so wait for the name first.
  for _ in $(seq $((bound * 10))); do
    owned=$(timeout 5 dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
      /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null ||
      true)
    [[ $owned == *true* ]] && break
    sleep 0.1
  done
  [[ $owned == *true* ]] || fail "the accessibility bus did not come up within $bound s"
  timeout 5 dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true || fail "could not switch accessibility on"
}

# A window manager, so windows are activated and given back the focus as on a desktop.
start_window_manager() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  local manager=$!
  pids+=("$manager")
  for _ in $(seq $((bound * 10))); do
    xdotool get_desktop >/dev/null 2>&1 && return
    kill -0 "$manager" 2>/dev/null || fail "the window manager ended as it started"
    sleep 0.1
  done
  fail "the window manager did not start within $bound s"
}

start_session() {
  start_display
  start_session_bus
  start_accessibility_bus
}

# Ventrel's folder with the virtual board, a new board every run: stage_ventrel SEND RECEIVE
# REAPER sets `stage` and VENTREL_BOARD_STATE.
stage_ventrel() {
  stage="$work/stage"
  mkdir -p "$stage"
  cp "$1" "$stage/send.exe"
  cp "$2" "$stage/receive.exe"
  cp "$3" "$stage/reaper.exe"
  : >"$stage/python27.dll"
  export VENTREL_BOARD_STATE="$stage/virtual-board.txt"
}

# Starts Ventrel in its folder with the accessibility bridge on; sets `ventrel_pid`.
start_ventrel() {
  (cd "$stage" && exec env QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@") >"$work/ventrel.log" 2>&1 &
  ventrel_pid=$!
  pids+=("$ventrel_pid")
}
