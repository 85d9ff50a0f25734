#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git procps
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev
  g++-mingw-w64-x86-64-posix wine64 wine
  xvfb xauth fonts-dejavu-core fonts-liberation libx11-dev
  dbus dbus-daemon at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng xdotool openbox
  nlohmann-json3-dev man-db
  dpkg-dev libwine-dev nsis zip unzip
  locales libc-l10n  # a Portuguese locale for the tests, and glibc's translated messages
  lintian desktop-file-utils appstream x11-utils  # the .deb: checked, validated, its window found
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
echo "Installing: ${missing[*]}"
as_root apt-get update -q
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
