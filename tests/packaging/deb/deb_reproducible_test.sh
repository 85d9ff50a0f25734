#!/usr/bin/env bash
# Two builds of the .deb from one source, in folders of different names and at different times,
# give the same bytes; then lintian finds the hardening flags of a Debian build in it.
# deb_reproducible_test.sh --source DIR --jobs N --work-root DIR
# Extra cmake arguments for both configures (a compiler launcher, say) come in VENTREL_CMAKE_ARGS.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
parse_options "$@"
require_options source jobs work-root
make_work_dir "$opt_work_root"
read -ra extra <<<"${VENTREL_CMAKE_ARGS:-}"

# Configures, builds and packs one tree; the .deb's path in $deb.
build_deb() {
  local tree=$1
  timeout 600 cmake -S "$opt_source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVENTREL_BUILD_TESTS=OFF "${extra[@]}" >"$tree.log" 2>&1 ||
    fail "configuring $tree failed: $(tail -n 20 "$tree.log")"
  timeout 1800 cmake --build "$tree" -j "$opt_jobs" >>"$tree.log" 2>&1 ||
    fail "building $tree failed: $(tail -n 20 "$tree.log")"
  (cd "$tree" && env -u SOURCE_DATE_EPOCH timeout 600 cpack -G DEB) >>"$tree.log" 2>&1 ||
    fail "cpack failed in $tree: $(tail -n 20 "$tree.log")"
  deb=$(find "$tree/packages" -maxdepth 1 -name '*.deb' | head -n 1)
  [ -n "$deb" ] || fail "no .deb in $tree/packages"
}

step "first build"
build_deb "$work/a"
first=$deb
step "second build, in another folder"
build_deb "$work/the second build"
second=$deb

step "same bytes"
if ! cmp "$first" "$second"; then
  # Which member, and which file in it, differs.
  for dir in one two; do mkdir -p "$work/$dir"; done
  dpkg-deb -R "$first" "$work/one" && dpkg-deb -R "$second" "$work/two"
  diff -r "$work/one" "$work/two" || true
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") || true
  fail "two builds of the .deb differ"
fi
echo "$(basename "$first"): $(stat -c %s "$first") bytes, the same in both builds"

step "hardening"
TMPDIR=$work timeout 120 lintian --display-info "$first" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
# lintian cannot tell a program built with _FORTIFY_SOURCE that calls no function glibc fortifies
# (the reaper) from one built without it: that tag counts only where a compile lacked the flag.
# The flags of each compile (a link's FLAGS are the compiler's for the link).
flags=$(awk '/^build / { compile = / CXX_COMPILER__/ } compile && /^  FLAGS = / { print }' \
  "$work/a/build.ninja")
[ -n "$flags" ] || fail "no compile flags found in $work/a/build.ninja"
unfortified=$(grep -vc -- '-D_FORTIFY_SOURCE=2' <<<"$flags" || true)
[ "$unfortified" -eq 0 ] || fail "$unfortified compiles of the package's build lack _FORTIFY_SOURCE"
! grep -E 'hardening-' "$work/lintian.log" | grep -v 'hardening-no-fortify-functions' >/dev/null ||
  fail "lintian misses hardening flags"
echo "PASS"
