#!/usr/bin/env bash
# Ventrel as a blind operator hears it: the real Orca, speaking through speech-dispatcher and
# espeak-ng into a silent sound device, on a virtual display with buses of its own; the window
# and its boxes walked by keyboard, and what Orca said after each key checked against a table.
# Usage: orca_e2e.sh VENTREL SEND RECEIVE REAPER WALKER TABLE [--record]
set -euo pipefail
ventrel=$1 send=$2 receive=$3 reaper=$4 walker=$5 table=$6
shift 6
bound=60  # seconds for each wait below

work=$(mktemp -d)
# Orca speaks English here, whatever the machine's language; Ventrel's numbers stay Portuguese
# ("1.500") in the C locale too.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
# A home and a runtime folder of its own: Orca's settings, the speech server's socket.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"
start_session
start_window_manager
stage_ventrel "$send" "$receive" "$reaper"

# Speech into a null sound device, through a speech server this test starts and ends.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cp -r /etc/speech-dispatcher "$work/speechd"
sed -i -e 's/^#* *AudioOutputMethod .*/AudioOutputMethod "alsa"/' "$work/speechd/speechd.conf"
grep -q '^AudioOutputMethod' "$work/speechd/speechd.conf" ||
  echo 'AudioOutputMethod "alsa"' >>"$work/speechd/speechd.conf"
mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
  --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
  --log-dir "$work/speechd-logs" >"$work/speechd.log" 2>&1 &
pids+=($!)
for _ in $(seq $((bound * 10))); do
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] ||
  fail "the speech server did not start within $bound s"

# Orca with its own empty settings folder (no first-run dialog), logging what it says; the log
# is written unbuffered so each utterance can be read as it is said. Never --replace: that ends
# every Orca of the user.
mkdir -p "$work/orca"
cat >"$work/orca/orca-customizations.py" <<'PY'
import orca.debug
import orca.settings
orca.debug.debugLevel = orca.debug.LEVEL_INFO
# Keys are not echoed: what is checked is what the window makes Orca say.
orca.settings.enableKeyEcho = False
PY
PYTHONUNBUFFERED=1 orca -u "$work/orca" >"$work/orca-debug.txt" 2>&1 &
pids+=($!)

# The bells the window rings, counted on the display, which repeats a held key as a desktop does.
/usr/bin/python3 "$(dirname "$0")/x_bells.py" >"$work/bells.txt" 2>"$work/bells.log" &
pids+=($!)
for _ in $(seq $((bound * 10))); do
  [ -s "$work/bells.txt" ] && break
  sleep 0.1
done
[ -s "$work/bells.txt" ] || fail "the bell counter did not start within $bound s"

timeout $((bound * 20)) /usr/bin/python3 "$walker" "$bound" "$work/orca-debug.txt" \
  "$work/ready" "$table" "$work/bells.txt" "$@" 2>"$work/walk.log" &
walker_pid=$!
pids+=("$walker_pid")
for _ in $(seq $((bound * 10))); do
  [ -s "$work/ready" ] && break
  kill -0 "$walker_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/ready" ] || fail "Orca did not come up"

start_ventrel "$ventrel"
if ! wait "$walker_pid"; then
  cat "$work/walk.log" >&2
  fail "Orca did not say what the table says"
fi
cat "$work/walk.log" >&2
kill -0 "$ventrel_pid" 2>/dev/null || fail "Ventrel ended during the walk"
echo "orca_e2e: Orca said what the table says"
