#!/usr/bin/env bash
# The Windows build's stage folder (the program beside reaper.exe, the virtual board's send.exe
# and receive.exe, and a python27.dll stand-in), started there under Wine as scripts/run.sh starts
# the Linux one: its main window comes up, and a click on "Gravar Configurações" writes to the
# virtual board. Qt's DLLs come through WINEPATH, as for the other Windows suites.
#
#   stage_test.sh --stage <dir> --title <window title> --client-area <w>x<h> --click <x>,<y>
#                 --window-probe <exe> --work-root <dir>   (other options are ignored)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

parse_options "$@"
require_options stage title client-area click window-probe work-root
[ -f "$opt_stage/Ventrel.exe" ] || fail "no $opt_stage/Ventrel.exe (the build stages it)"
qt_path=${WINEPATH:?WINEPATH must name the folders of the Qt and MinGW DLLs}
make_work_dir "$opt_work_root"

step "fresh Wine prefix on a private display"
start_display
fresh_prefix
export WINEPATH=$qt_path

step "starting the staged Ventrel.exe and writing to the virtual board"
board="$work/virtual-board.txt"
seeded_frame=$(printf 'x%.0s' $(seq 51))
printf 'plugged=yes\nfirmware=new\narmed=no\nframe=%s\n' "$seeded_frame" >"$board" ||
  fail "cannot write $board"
VENTREL_BOARD_STATE=$(windows_path "$board")
export VENTREL_BOARD_STATE
folder=$(windows_path "$opt_stage")
out="$work/probe.out"
timeout 150 wine "$opt_window_probe" --title "$opt_title" --timeout-s 60 --exe "$folder\\Ventrel.exe" \
  --dir "$folder" --click "$opt_click" >"$out" 2>"$work/probe.err" </dev/null ||
  fail "the staged program did not run as expected: $(tr -d '\r' <"$work/probe.err" | tail -n 3)"
tr -d '\r' <"$out" >"$out.txt"
size=$(sed -n 's/^window: //p' "$out.txt")
# The main window, not the box that says a companion file is missing.
[ "$size" = "$opt_client_area" ] ||
  fail "the window's client area is \"$size\", not the main window's $opt_client_area"
grep -q '^box: ' "$out.txt" || fail "no message box answered the click on \"Gravar Configurações\""
frame=$(sed -n 's/^frame=//p' "$board" | tr -d '\r')
[ "$frame" != "$seeded_frame" ] || fail "the board still holds the seeded frame: send.exe did not write"
[ ${#frame} -eq 51 ] || fail "the board holds a frame of ${#frame} bytes, not 51: $frame"
echo "main window $size; the board now holds: $frame"
step "passed"
