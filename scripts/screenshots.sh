#!/usr/bin/env bash
# Renders the main window, the main window with the troubleshooting panel open, the firmware
# dialog and every stop of the tab order with its focus frame offscreen into docs/*.png.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/screenshots}
source scripts/lib/credits.sh

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVENTREL_BUILD_UI=ON \
  -DVENTREL_BUILD_TESTS=ON "-DVENTREL_CREDITS=$(documentation_credits)"
cmake --build "$build" -j 2 --target ventrel_screenshots

mkdir -p docs
QT_QPA_PLATFORM=offscreen "$build/tests/ui/ventrel_screenshots" docs
ls -l docs/main-window.png docs/main-window-troubleshoot.png docs/firmware-dialog.png docs/focus-frames.png
