#!/usr/bin/env bash
# The real Ventrel through the real AT-SPI stack, as a screen reader sees it: a virtual display,
# a D-Bus session bus and the accessibility bus of its own, Ventrel in a staged folder with the
# virtual board, and a pyatspi client that works the window by accessible names alone.
# Usage: atspi_e2e.sh VENTREL SEND RECEIVE REAPER CLIENT
set -euo pipefail
ventrel=$1 send=$2 receive=$3 reaper=$4 client=$5
bound=60  # seconds for each wait below

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "atspi_e2e: $*" >&2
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

# A display of its own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
display=$(first_line "$work/display" Xvfb)
export DISPLAY=":$display"

# A session bus of its own; the accessibility bus is found through it (and the display).
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
DBUS_SESSION_BUS_ADDRESS=$(first_line "$work/bus" dbus-daemon)
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR
export NO_AT_BRIDGE=0

# The accessibility bus and its registry, started now rather than on first demand.
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher not found (Debian package at-spi2-core)"
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
# Asking for the address before the launcher owns the bus's name would make the session bus start
# a second launcher of its own, so wait for the name first.
owned=""
for _ in $(seq $((bound * 10))); do
  owned=$(timeout 5 dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null || true)
  [[ $owned == *true* ]] && break
  sleep 0.1
done
[[ $owned == *true* ]] || fail "the accessibility bus did not come up within $bound s"
# Assistive technology is on, as a screen reader switches it on.
timeout 5 dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true || fail "could not switch accessibility on"

# Ventrel in its folder with the virtual board, a new board every run.
stage="$work/stage"
mkdir -p "$stage"
cp "$send" "$stage/send.exe"
cp "$receive" "$stage/receive.exe"
cp "$reaper" "$stage/reaper.exe"
: >"$stage/python27.dll"
export VENTREL_BOARD_STATE="$stage/virtual-board.txt"
# The client listens for events before Ventrel starts: Qt asks the registry who listens once,
# as it starts, and may miss a listener that registers while it does.
timeout $((bound * 2)) /usr/bin/python3 "$client" "$bound" "$work/listening" \
  >"$work/client.log" 2>&1 &
client_pid=$!
pids+=("$client_pid")
first_line "$work/listening" "the screen-reader client" >/dev/null

(cd "$stage" && exec env QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  LC_ALL=C.UTF-8 "$ventrel") >"$work/ventrel.log" 2>&1 &
ventrel_pid=$!
pids+=("$ventrel_pid")

wait "$client_pid" || fail "the screen-reader client failed"

cat "$work/client.log"
# What the board holds now is the frame the window sent.
kill -0 "$ventrel_pid" 2>/dev/null || fail "Ventrel ended before the client was done"
# PY2XYZ in Morse padded to 36, interval 25, tone 5, speed 2, beep 1, no time limit, tail 1000.
printf -v expected 'frame=}1%-36s2552100001000' '.--. -.-- ..--- -..- -.-- --.. '
grep -qxF "$expected" "$VENTREL_BOARD_STATE" ||
  fail "the board holds $(grep '^frame=' "$VENTREL_BOARD_STATE" || echo nothing), not: $expected"
echo "atspi_e2e: the board received the frame"
