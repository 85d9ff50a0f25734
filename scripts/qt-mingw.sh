#!/usr/bin/env bash
# Builds Qt 6 (qtbase: Core, Gui, Widgets, Test, the windows and offscreen platform plugins) for
# 64-bit Windows with MinGW-w64, from Debian's own qt6-base source and with Debian's host Qt as the
# host tools. Builds once per machine into a cache folder outside the clone and reuses it after.
# The last line printed is the Qt prefix.
#
#   VENTREL_QT_CACHE  cache folder (default /var/cache/ventrel)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${VENTREL_QT_CACHE:-/var/cache/ventrel}
jobs=${VENTREL_QT_JOBS:-$(nproc)}

# Everything that decides what gets built goes into the recipe; its hash names the prefix, so a
# change of recipe builds anew instead of reusing a Qt made another way.
configure_args=(
  -release -shared -qt-host-path /usr -nomake examples -nomake tests
  -no-opengl -no-dbus -no-icu -no-pkg-config -no-feature-direct2d1_1
  -no-feature-sql -no-feature-network -no-feature-concurrent -no-feature-xml
  -no-feature-printsupport -no-feature-vulkan
  -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-doubleconversion
)
# The toolchain is the project's (cmake/mingw-w64.cmake) frozen here with the package search
# rooted too, so that editing the project's file never forces a half-hour rebuild of Qt.
toolchain=$(
  cat <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
)
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo none)
recipe="qtbase-src=$host_qt|${configure_args[*]}|$toolchain|wintab=wine-headers"
key=$(printf '%s' "$recipe" | sha256sum | cut -c1-12)
prefix=$cache/qt6-mingw-$key
stamp=$prefix/.ventrel-complete

if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.qt-mingw.lock"
flock 9
# Another run may have finished it while this one waited for the lock.
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

started=$(date +%s)
work=$cache/work-$key
src=
[ -d "$work" ] && src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -n 1)
if [ -n "$src" ] && [ -f "$work/.configured" ]; then
  # An earlier run configured this build and stopped: ninja carries on where it ended.
  echo "Resuming the Qt for MinGW-w64 build in $work" >&2
else
  echo "Building Qt for MinGW-w64 into $prefix (about half an hour on two cores)" >&2
  rm -rf "$work"
  mkdir -p "$work"
  # The source of the Qt the host has, so the host tools and the target libraries match.
  if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/ventrel-deb-src.sources
    apt-get update -q >&2
  fi
  (cd "$work" && apt-get source -q "qt6-base=$host_qt" >&2)
  src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'qt6-base-*' | head -n 1)
  [ -n "$src" ] || { echo "qt-mingw.sh: no qt6-base source unpacked in $work" >&2; exit 1; }
fi
rm -rf "$prefix"

# Debian's tarball drops the wintab headers that the windows platform plugin includes; Wine's
# LGPL headers declare the same interface, with Wine's macros for the A/W names and the calling
# convention that the original headers define.
mkdir -p "$src/src/3rdparty/wintab"
for h in wintab.h pktdef.h; do
  wrapper="#pragma once
#ifndef DECL_WINELIB_TYPE_AW
#  ifdef UNICODE
#    define WINELIB_NAME_AW(name) name##W
#  else
#    define WINELIB_NAME_AW(name) name##A
#  endif
#  define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#  define API WINAPI
#endif
#include \"/usr/include/wine/wine/windows/$h\""
  # Rewritten only when it differs, so a resumed build does not recompile what includes it.
  [ "$(cat "$src/src/3rdparty/wintab/$h" 2>/dev/null)" = "$wrapper" ] ||
    printf '%s\n' "$wrapper" >"$src/src/3rdparty/wintab/$h"
done

mkdir -p "$work/build"
(
  cd "$work/build"
  if [ ! -f "$work/.configured" ]; then
    printf '%s\n' "$toolchain" >"$work/mingw-w64-qt.cmake"
    "$src/configure" -prefix "$prefix" "${configure_args[@]}" -- \
      -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64-qt.cmake" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
    touch "$work/.configured"
  fi
  cmake --build . --parallel "$jobs" >&2
  cmake --install . >&2
)

for f in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll \
  plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll lib/cmake/Qt6/qt.toolchain.cmake; do
  [ -f "$prefix/$f" ] || { echo "qt-mingw.sh: $prefix/$f missing after the build" >&2; exit 1; }
done
printf '%s\n' "$recipe" >"$stamp"
rm -rf "$work"
echo "Qt for MinGW-w64 built in $(($(date +%s) - started)) s" >&2
echo "$prefix"
