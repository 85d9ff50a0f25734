#!/usr/bin/env bash
# The real Ventrel through the real AT-SPI stack, as a screen reader sees it: a virtual display,
# a D-Bus session bus and the accessibility bus of its own, Ventrel in a staged folder with the
# virtual board, and a pyatspi client that works the window by accessible names alone.
# Usage: atspi_e2e.sh VENTREL SEND RECEIVE REAPER CLIENT
set -euo pipefail
ventrel=$1 send=$2 receive=$3 reaper=$4 client=$5
bound=60  # seconds for each wait below

work=$(mktemp -d)
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"
unset XDG_RUNTIME_DIR
start_session
stage_ventrel "$send" "$receive" "$reaper"
# The client listens for events before Ventrel starts: Qt asks the registry who listens once,
# as it starts, and may miss a listener that registers while it does.
timeout $((bound * 2)) /usr/bin/python3 "$client" "$bound" "$work/listening" \
  >"$work/client.log" 2>&1 &
client_pid=$!
pids+=("$client_pid")
first_line "$work/listening" "the screen-reader client" >/dev/null

start_ventrel env LC_ALL=C.UTF-8 "$ventrel"

wait "$client_pid" || fail "the screen-reader client failed"

cat "$work/client.log"
# What the board holds now is the frame the window sent.
kill -0 "$ventrel_pid" 2>/dev/null || fail "Ventrel ended before the client was done"
# PY2XYZ in Morse padded to 36, interval 25, tone 5, speed 2, beep 1, no time limit, tail 1000.
printf -v expected 'frame=}1%-36s2552100001000' '.--. -.-- ..--- -..- -.-- --.. '
grep -qxF "$expected" "$VENTREL_BOARD_STATE" ||
  fail "the board holds $(grep '^frame=' "$VENTREL_BOARD_STATE" || echo nothing), not: $expected"
echo "atspi_e2e: the board received the frame"
