#!/usr/bin/env bash
# Installs the Debian packages Ventrel needs. Safe to run again.
#   scripts/deps.sh                 what building the window and running it against the virtual
#                                   board need (scripts/run.sh)
#   scripts/deps.sh --test          that, and what the tests, the Windows build, the fuzzers, the
#                                   benchmarks and the packages need (scripts/test.sh)
#   scripts/deps.sh --list run|test prints one of the two lists, a package a line; installs nothing
set -euo pipefail

# Each for a file the run build or the running window uses; nothing that another of them already
# pulls in (qt6-base-dev brings moc, uic and the OpenGL headers Qt's CMake files ask for).
run_packages=(
  g++                   # the compiler (with gcc, which CMake's C language asks for)
  cmake ninja-build     # the build
  qt6-base-dev          # Qt 6 Widgets
  nlohmann-json3-dev    # ventrel-cli's JSON
  qt6-translations-l10n # Qt's own Portuguese texts in the window
  procps                # pkill, the reaper's way of ending receive.exe
)

test_packages=(
  build-essential pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  qt6-base-private-dev
  g++-mingw-w64-x86-64-posix wine64 wine
  xvfb xauth fonts-dejavu-core fonts-liberation libx11-dev
  dbus dbus-daemon at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng xdotool openbox
  man-db
  dpkg-dev libwine-dev nsis zip unzip
  locales libc-l10n # a Portuguese locale for the tests, and glibc's translated messages
  lintian desktop-file-utils appstream x11-utils # the .deb: checked, validated, its window found
  shared-mime-info # the .deb's file type, as the desktop will read it
  bash-completion  # the loader that finds ventrel-cli's completion
  python3          # drives an interactive bash on a terminal to test the completion
)

mode=run
case ${1:-} in
  "") ;;
  --test) mode=test ;;
  --list)
    case ${2:-} in
      run) printf '%s\n' "${run_packages[@]}" ;;
      test) printf '%s\n' "${test_packages[@]}" ;;
      *) echo "usage: $0 --list run|test" >&2; exit 2 ;;
    esac
    exit 0
    ;;
  *) echo "usage: $0 [--test | --list run|test]" >&2; exit 2 ;;
esac

# Missing packages of a list, by name.
missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
updated=no
# Installs what is missing of a list; apt's further arguments first.
install_missing() {
  local options=() missing
  while [ "$1" != -- ]; do options+=("$1"); shift; done
  shift
  mapfile -t missing < <(missing_of "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  [ "$updated" = yes ] || as_root apt-get update -q
  updated=yes
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${options[@]}" "${missing[@]}"
}

# Running needs no package's recommendations (a desktop's themes, icons, D-Bus): fewer to fetch.
install_missing --no-install-recommends -- "${run_packages[@]}"
[ "$mode" = test ] && install_missing -- "${test_packages[@]}"
exit 0
