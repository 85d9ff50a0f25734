#!/usr/bin/env bash
# Renders the Windows program's main window, its troubleshooting panel and the firmware dialog
# under Wine, with Qt's windows platform on a virtual X display, into docs/windows/*.png; then
# makes the installer and takes its pages and the uninstaller's, installing into a fresh prefix
# with a folder of stand-in maker's tools (docs/windows/installer-*.png, uninstaller-*.png).
# Usage: scripts/screenshots-windows.sh [windows-build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/screenshots-windows}
source scripts/lib/credits.sh
source scripts/lib/wine.sh
source scripts/lib/windows_build.sh

qt=$(scripts/qt-mingw.sh | tail -n 1)
configure_windows "$qt" "$build" "-DVENTREL_CREDITS=$(documentation_credits)"
cmake --build "$build" -j 2 --target ventrel_screenshots installer_screenshots Ventrel reaper \
  ventrel-cli send receive

wine_environment "$root/$build/wineprefix"
WINEPATH=$(qt_wine_path "$qt")
export WINEPATH
make_prefix_once </dev/null
map_arial wine

mkdir -p docs/windows
fixed_layout timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' \
  wine "$build/tests/ui/ventrel_screenshots.exe" "Z:$root/docs/windows" -platform windows </dev/null
wineserver -k 2>/dev/null || true
ls -l docs/windows/main-window.png docs/windows/main-window-troubleshoot.png \
  docs/windows/firmware-dialog.png docs/windows/focus-frames.png

# The installer, in a prefix of its own that starts empty as a user's Windows does. Wine draws the
# windows' frames itself (no window manager on the virtual display), as Windows would.
(cd "$build" && cpack -G NSIS --config CPackConfig.cmake >/dev/null)
installer=$(ls "$build"/packages/Ventrel-*-win64.exe)
export WINEPREFIX="$root/$build/wineprefix-installer"
rm -rf "$WINEPREFIX"
fixed_layout wineboot -i >/dev/null 2>&1 </dev/null
fixed_layout wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
# The installer's windows must not go to a desktop that these steps started without a display.
wineserver -w
tools="$WINEPREFIX/drive_c/Placa Ventrel"
mkdir -p "$tools/drivers"
cp "$build/tools/virtual-board/send.exe" "$build/tools/virtual-board/receive.exe" "$tools/"
for file in python27.dll monitor.exe drivers/install.exe firmware.hex; do echo stand-in >"$tools/$file"; done
fixed_layout timeout 300 xvfb-run -a -s '-screen 0 1024x768x24 -noreset' \
  wine "$build/tests/packaging/installer_screenshots.exe" "$installer" "$(winepath -w "$tools")" \
  "Z:$root/docs/windows" </dev/null
wineserver -k 2>/dev/null || true
ls -l docs/windows/installer-*.png docs/windows/uninstaller-*.png
