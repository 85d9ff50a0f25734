# Steps shared by the .deb tests: the package tests' own helpers (../lib.sh: fail, step, options,
# a work folder, a private X display) and the unpacking of the package.
# shellcheck source=../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# Unpacks the package as dpkg would install it, under a root whose name holds a space and quotes,
# as a user's folder may: the programs find their reaper from their own folder, wherever it lies.
unpack_deb() {
  [ -f "$opt_deb" ] || fail "no package at $opt_deb"
  root="$work/un \"pacote\" it's/root"
  mkdir -p "$root"
  timeout 60 dpkg-deb -x "$opt_deb" "$root" || fail "dpkg-deb -x failed on $opt_deb"
}

# Waits up to $1 seconds for the command after it to succeed.
wait_until() {
  local bound=$1 _
  shift
  for _ in $(seq $((bound * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}
