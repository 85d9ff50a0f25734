#!/usr/bin/env bash
# The unpacked package's programs. ventrel-cli writes, reads and sets the virtual board from a
# tools folder without reaper.exe, with the reaper from libexec/ventrel; and the window, started
# by the desktop entry's command, opens in the user's tools folder: there, empty, it shows one box
# (send.exe's: the installed reaper counts) and ends; with the tools, it opens and writes the board.
# deb_programs_test.sh --deb FILE --version V --send FILE --receive FILE --title T
#   --client-area WxH --click X,Y --work-root DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
parse_options "$@"
require_options deb version send receive title client-area click work-root
make_work_dir "$opt_work_root"
window_pid=
stop_window() {
  if [ -n "${window_pid:-}" ]; then
    kill "$window_pid" 2>/dev/null || true
    wait "$window_pid" 2>/dev/null || true
    window_pid=
  fi
}
trap 'stop_window; cleanup' EXIT
unpack_deb
cli="$root/usr/bin/ventrel-cli"
installed_reaper="$root/usr/libexec/ventrel/reaper.exe"
[ -x "$installed_reaper" ] || fail "no reaper at $installed_reaper"

# Runs ventrel-cli from the work folder, bounded; its output in $out and $err, its code in $code.
run_cli() {
  code=0
  (cd "$work" && timeout 60 "$cli" "$@") >"$work/out" 2>"$work/err" || code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  [ "$code" -ne 124 ] || fail "ventrel-cli $* did not end within 60 s"
}
expect_cli() {
  run_cli "$@"
  [ "$code" -eq 0 ] || fail "ventrel-cli $* ended with $code: $err"
}

step "ventrel-cli --version and help"
expect_cli --version
grep -q "$opt_version" <<<"$out" || fail "--version printed '$out'"
expect_cli help
grep -q 'read' <<<"$out" || fail "help printed no command list: $out"

step "ventrel-cli against the virtual board, the reaper from libexec/ventrel"
tools="$work/ferramentas da placa"
mkdir -p "$tools"
cp "$opt_send" "$tools/send.exe"
cp "$opt_receive" "$tools/receive.exe"
export VENTREL_BOARD_STATE="$work/board.txt"
expect_cli write --callsign PY2XYZ --tail 1000 --verify --tools "$tools"
grep -q 'Conferido: a placa devolveu os valores gravados.' <<<"$out" ||
  fail "write --verify did not check the board: $out / $err"
expect_cli set --tail 900 --tools "$tools"
expect_cli read --json --tools "$tools"
grep -q '"indicativo": "PY2XYZ",' <<<"$out" || fail "read gave $out"
grep -q '"rabichoMs": 900$' <<<"$out" || fail "read gave $out"

step "which reaper a read launches"
# A stand-in that notes where it lies and goes on as the real reaper.
export VENTREL_TEST_REAPER_LOG="$work/reapers.log"
cat >"$work/reaper-wrapper" <<'WRAPPER'
#!/bin/sh
printf '%s\n' "$0" >>"$VENTREL_TEST_REAPER_LOG"
case $0 in */*) exec "$0.real" "$@" ;; *) exec "./$0.real" "$@" ;; esac
WRAPPER
chmod +x "$work/reaper-wrapper"
mv "$installed_reaper" "$installed_reaper.real"
cp "$work/reaper-wrapper" "$installed_reaper"
expect_cli read --tools "$tools"
[ "$(cat "$VENTREL_TEST_REAPER_LOG")" = "$installed_reaper" ] ||
  fail "the read launched '$(cat "$VENTREL_TEST_REAPER_LOG")', not $installed_reaper"
# The tools folder's own reaper comes first.
: >"$VENTREL_TEST_REAPER_LOG"
cp "$work/reaper-wrapper" "$tools/reaper.exe"
cp "$installed_reaper.real" "$tools/reaper.exe.real"
expect_cli read --tools "$tools"
[ "$(cat "$VENTREL_TEST_REAPER_LOG")" = "reaper.exe" ] ||
  fail "with a reaper in the tools folder the read launched '$(cat "$VENTREL_TEST_REAPER_LOG")'"
rm "$tools/reaper.exe" "$tools/reaper.exe.real" "$installed_reaper"
mv "$installed_reaper.real" "$installed_reaper"
# Without any reaper the read is refused before the board is asked.
mv "$installed_reaper" "$work/reaper.exe.away"
run_cli read --tools "$tools"
# The message names both places a reaper is looked for.
missing="ventrel-cli: Erro: Arquivo reaper.exe não foi encontrado! Procurado em: $tools; "
missing+="$(dirname "$installed_reaper") (--tools)."
[ "$code" -eq 1 ] && [ "${err%% Copie para *}" = "$missing" ] ||
  fail "without a reaper: exit $code, '$err'"
mv "$work/reaper.exe.away" "$installed_reaper"

step "the window, started as its desktop entry says"
desktop="$root/usr/share/applications/ventrel.desktop"
read -ra exec_words <<<"$(sed -n 's/^Exec=//p' "$desktop")"
# Started from the menu, with no file: a launcher drops the file field.
command=()
for word in "${exec_words[@]}"; do
  [[ $word == %[fFuU] ]] || command+=("$word")
done
[ "${#command[@]}" -gt 0 ] || fail "the desktop entry has no Exec"
start_display
home="$work/home"
mkdir -p "$home"
folder="$home/.local/share/ventrel/ferramentas"

# No session bus: an unreachable one, so that Qt starts none of its own.
start_window() {
  (cd "$home" && exec env -u XDG_DATA_HOME -u VENTREL_BOARD_STATE HOME="$home" \
    PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    "${command[@]}") >"$work/window.log" 2>&1 &
  window_pid=$!
}
in_folder() { [ "$(readlink "/proc/$window_pid/cwd")" = "$folder" ]; }
# The visible window with the title, once there; its id in $window.
find_window() {
  window=$(timeout 10 xdotool search --onlyvisible --name "^${opt_title//./\\.}\$" 2>/dev/null |
    head -n 1)
  [ -n "$window" ]
}
window_size() { timeout 10 xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'; }

# First start: the folder is made, the window works there, and the one box is send.exe's.
start_window
wait_until 20 test -d "$folder" || fail "the window did not make $folder within 20 s"
wait_until 20 in_folder ||
  fail "the window works in '$(readlink "/proc/$window_pid/cwd" || true)', not $folder"
wait_until 30 find_window || fail "no box within 30 s: $(cat "$work/window.log")"
[ "$(window_size)" != "$opt_client_area" ] || fail "the main window opened, not a box"
timeout 10 xdotool windowfocus --sync "$window" key Return ||
  fail "could not press Return in the box within 10 s"
ended=no
for _ in $(seq 150); do
  kill -0 "$window_pid" 2>/dev/null || { ended=yes; break; }
  sleep 0.1
done
[ "$ended" = yes ] || fail "the window did not end within 15 s of its box (a second box?)"
rc=0
wait "$window_pid" || rc=$?
window_pid=
[ "$rc" -eq 0 ] || fail "the window ended with $rc"

# With the tools there: the main window opens and writes the board in that folder.
cp "$opt_send" "$folder/send.exe"
cp "$opt_receive" "$folder/receive.exe"
start_window
main_window() { find_window && [ "$(window_size)" = "$opt_client_area" ]; }
wait_until 30 main_window ||
  fail "no main window of $opt_client_area within 30 s: $(cat "$work/window.log")"
in_folder || fail "the window works in '$(readlink "/proc/$window_pid/cwd" || true)'"
# A dock matches the entry's StartupWMClass with the window's WM_CLASS, its name or its class:
# both are "Ventrel", the same from one release to the next.
wm_class=$(timeout 10 xprop -id "$window" WM_CLASS)
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ "$wm_class" = "WM_CLASS(STRING) = \"$startup_class\", \"$startup_class\"" ] ||
  fail "the entry's StartupWMClass ($startup_class) is not both parts of the window's $wm_class"
timeout 10 xdotool mousemove --window "$window" "${opt_click%,*}" "${opt_click#*,}" click 1 ||
  fail "could not click the window within 10 s"
wait_until 20 grep -q '^frame=' "$folder/virtual-board.txt" ||
  fail "the write did not reach the board in $folder within 20 s"
kill -0 "$window_pid" 2>/dev/null || fail "the window ended"
stop_window
echo "PASS"
