#!/bin/sh
# Makes a Wine prefix of its own for one test suite, once: Arial mapped to Liberation Sans, the
# screen's pixels per inch, and optionally the program Wine's winebrowser starts for web addresses.
# Reused while its recipe is the same; a half-made prefix is never taken for complete.
#   prefix.sh <prefix> <pixels-per-inch> [browser]
set -eu
# shellcheck source-path=SCRIPTDIR source=../../scripts/lib/wine.sh
. "$(dirname "$0")/../../scripts/lib/wine.sh"
prefix=$1
dpi=$2
browser=${3:-}
recipe="dpi=$dpi browser=$browser"
stamp=$prefix/.ventrel-prefix
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
  exit 0
fi

wine_environment "$prefix"
if [ -d "$prefix" ]; then
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
fi
mkdir -p "$(dirname "$prefix")"
echo "prefix.sh: making $prefix ($recipe)"
wineboot -i >/dev/null 2>&1 </dev/null
map_arial wine
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
  >/dev/null 2>&1 </dev/null
if [ -n "$browser" ]; then
  wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$browser" /f \
    >/dev/null 2>&1 </dev/null
fi
# The registry reaches the disk when the server ends.
wineserver -w
dpi_set=$(grep -A40 '^\[Control Panel\\\\Desktop\]' "$prefix/user.reg" | grep -m1 '"LogPixels"' || true)
if [ "$dpi_set" != "\"LogPixels\"=dword:$(printf '%08x' "$dpi")" ]; then
  echo "prefix.sh: LogPixels did not reach $prefix/user.reg (got: $dpi_set)" >&2
  exit 1
fi
echo "$recipe" >"$stamp"
