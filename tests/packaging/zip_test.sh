#!/usr/bin/env bash
# The portable zip: unpacked into a fresh folder, checked, and started from there in a fresh Wine
# prefix with the board's stand-in tools beside it, as a user who unpacks it would.
#
#   zip_test.sh --zip <file> --folder <top folder> --title <window title> --client-area <w>x<h>
#               --window-probe <exe> --send <exe> --receive <exe> --objdump <program>
#               --work-root <dir>
set -euo pipefail
source "$(dirname "$0")/lib.sh"

parse_options "$@"
require_options zip folder title client-area window-probe send receive objdump work-root
[ -f "$opt_zip" ] || fail "no package $opt_zip (the packaging_build test makes it)"
make_work_dir "$opt_work_root"

step "fresh Wine prefix on a private display"
start_display
fresh_prefix

step "unpacking $(basename "$opt_zip")"
mkdir "$work/unpacked"
unzip -q "$opt_zip" -d "$work/unpacked" || fail "unzip could not unpack $opt_zip"
[ "$(ls -A "$work/unpacked")" = "$opt_folder" ] ||
  fail "the zip does not unpack into the one folder $opt_folder: $(ls -A "$work/unpacked" | tr '\n' ' ')"
dir="$work/unpacked/$opt_folder"

step "checking the folder"
check_package_folder "$dir" zip

step "starting Ventrel.exe from the folder"
add_stand_ins "$dir"
folder=$(windows_path "$dir")
check_window "$folder" --exe "$folder\\Ventrel.exe" --dir "$folder"

step "passed"
