#!/usr/bin/env bash
# Renders the Windows program's main window, its troubleshooting panel and the firmware dialog
# under Wine, with Qt's windows platform on a virtual X display, into docs/windows/*.png.
# Usage: scripts/screenshots-windows.sh [windows-build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/screenshots-windows}

credits='Desenvolvido pela equipe Ventrel\n\nTodos os direitos reservados.\n\nSuporte:\nsuporte@ventrel.example\n+55 (11) 0000-0000'
qt=$(scripts/qt-mingw.sh | tail -n 1)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" "-DVENTREL_CREDITS=$credits"
cmake --build "$build" -j 2 --target ventrel_screenshots

gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPREFIX="$root/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="Z:$qt/bin;Z:$gcc_dir;Z:$pthread_dir"
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1 </dev/null
# The window was laid out for Arial's metrics; Liberation Sans has the same.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f \
  >/dev/null 2>&1 </dev/null

mkdir -p docs/windows
timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' \
  wine "$build/tests/ui/ventrel_screenshots.exe" "Z:$root/docs/windows" -platform windows </dev/null
wineserver -k 2>/dev/null || true
ls -l docs/windows/main-window.png docs/windows/main-window-troubleshoot.png docs/windows/firmware-dialog.png
