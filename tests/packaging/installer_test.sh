#!/usr/bin/env bash
# The NSIS installer: installed silently into a fresh Wine prefix, checked, started through its
# Start-menu shortcut with the board's stand-in tools added, then uninstalled.
#
#   installer_test.sh --installer <exe> --title <window title> --client-area <w>x<h>
#                     --registry-key <name> --window-probe <exe> --shortcut-probe <exe>
#                     --send <exe> --receive <exe> --objdump <program> --work-root <dir>
set -euo pipefail
source "$(dirname "$0")/lib.sh"

parse_options "$@"
require_options installer title client-area registry-key window-probe shortcut-probe send receive objdump \
  work-root
[ -f "$opt_installer" ] || fail "no package $opt_installer (the packaging_build test makes it)"
make_work_dir "$opt_work_root"

# The uninstall entry as the prefix's registry file writes it.
uninstall_entry="[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\$opt_registry_key]"
target='C:\Program Files\Ventrel'

step "fresh Wine prefix on a private display"
start_display
fresh_prefix

step "installing silently into $target"
timeout 180 wine "$opt_installer" /S "/D=$target" </dev/null ||
  fail "the installer failed or did not end within 180 s"
settle 120 "after the installer"
dir="$WINEPREFIX/drive_c/Program Files/Ventrel"
[ -d "$dir" ] || fail "the installer made no folder $target"
grep -qF "$uninstall_entry" "$WINEPREFIX/system.reg" ||
  fail "the installer wrote no uninstall entry $uninstall_entry"

step "checking the install folder"
check_package_folder "$dir" installer Uninstall.exe
(cd "$dir" && find . -type f | sort) >"$work/installed"

step "checking the Start-menu shortcut"
shortcuts=$(find "$WINEPREFIX/drive_c" -name Ventrel.lnk)
[ -n "$shortcuts" ] || fail "the installer made no Ventrel.lnk"
[ "$(wc -l <<<"$shortcuts")" -eq 1 ] || fail "the installer made several shortcuts: $shortcuts"
case $shortcuts in
  */"Start Menu/Programs/"*) ;;
  *) fail "the shortcut is not in the Start menu: $shortcuts" ;;
esac
shortcut=$(windows_path "$shortcuts")
timeout 60 wine "$opt_shortcut_probe" "$shortcut" >"$work/shortcut.out" 2>&1 ||
  fail "could not read the shortcut: $(cat "$work/shortcut.out")"
tr -d '\r' <"$work/shortcut.out" >"$work/shortcut.txt"
link_target=$(sed -n 's/^target: //p' "$work/shortcut.txt")
link_dir=$(sed -n 's/^workdir: //p' "$work/shortcut.txt")
[ "${link_target,,}" = "${target,,}\\ventrel.exe" ] ||
  fail "the shortcut starts \"$link_target\", not \"$target\\Ventrel.exe\""
[ "${link_dir,,}" = "${target,,}" ] ||
  fail "the shortcut's working folder is \"$link_dir\", not the install folder \"$target\""
echo "$shortcut starts $link_target in $link_dir"

step "starting Ventrel through the shortcut"
add_stand_ins "$dir"
check_window "$target" --shortcut "$shortcut"
settle 60 "after Ventrel ended"

step "uninstalling"
# The uninstaller copies itself away and ends at once; the copy does the work.
timeout 60 wine "$target\\Uninstall.exe" /S </dev/null ||
  fail "the uninstaller did not start or end within 60 s"
settle 120 "after the uninstaller"
while IFS= read -r file; do
  [ ! -e "$dir/$file" ] || fail "the uninstaller left ${file#./}"
done <"$work/installed"
for file in send.exe receive.exe python27.dll; do
  [ -f "$dir/$file" ] || fail "the uninstaller removed $file, which the user put there"
done
[ ! -e "$shortcuts" ] || fail "the uninstaller left the shortcut $shortcuts"
[ ! -e "$(dirname "$shortcuts")" ] || fail "the uninstaller left the Start-menu folder $(dirname "$shortcuts")"
! grep -qF "$uninstall_entry" "$WINEPREFIX/system.reg" ||
  fail "the uninstaller left the uninstall entry $uninstall_entry"

step "passed"
