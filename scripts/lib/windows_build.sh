# shellcheck shell=bash
# The Windows build, cross-compiled with MinGW-w64: configured through the toolchain file of the
# Qt built for it (scripts/qt-mingw.sh), which loads the project's own toolchain file after it.

# Configures a Release build in BUILD_DIR with the given extra CMake arguments. Run from the
# repository's top folder. A failure is returned, not exited on, so that a caller's ERR trap
# names the caller's line.
#   configure_windows QT_PREFIX BUILD_DIR [CMAKE_ARGUMENT...]
configure_windows() {
  local qt=$1 build=$2
  shift 2
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" || return
}
