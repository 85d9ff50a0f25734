#!/usr/bin/env bash
# The run command's packages (scripts/deps.sh): none that only the tests, the Windows build or the
# packages need, none that the test list repeats, and each one needed: not pulled in by another,
# and bringing a file that the programs' build uses, or a file that the running window uses.
# run_packages_test.sh --source DIR --build-dir DIR --work-root DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
parse_options "$@"
require_options source build-dir work-root
make_work_dir "$opt_work_root"

mapfile -t run < <("$opt_source/scripts/deps.sh" --list run)
mapfile -t tests < <("$opt_source/scripts/deps.sh" --list test)
[ ${#run[@]} -gt 0 ] && [ ${#tests[@]} -gt 0 ] || fail "deps.sh --list gave an empty list"

step "no test-only package"
test_only='^(wine.*|.*mingw.*|nsis|orca|lintian|clang.*|libclang.*|googletest|lib(gtest|gmock|benchmark).*|xvfb|xauth|xdotool|openbox|speech-dispatcher.*|espeak.*|at-spi2-core|python3-pyatspi|appstream|desktop-file-utils|dpkg-dev|build-essential|.*-private-dev|zip|unzip|x11-utils|man-db)$'
for p in "${run[@]}"; do
  ! grep -Eqx "$test_only" <<<"$p" || fail "the run list holds $p, which only the tests need"
  ! printf '%s\n' "${tests[@]}" | grep -qxF "$p" || fail "$p is in both lists"
done

dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort -u \
  >"$work/installed"
# A package and everything it depends on, installed, one a line.
closure() {
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "$@" 2>/dev/null | grep -Ev '^( |<)' | sort -u |
    comm -12 - "$work/installed"
}

step "the files the programs' build used"
# The headers each program's objects were compiled with (not the tests'), and the tools and
# libraries that the build files and the cache name; symbolic links resolved.
{
  ninja -C "$opt_build_dir" -t deps | awk '
    /^[^ ]/ { keep = ($1 !~ /^(tests|bench|fuzz)\//) }
    /^    \// && keep { print $1 }'
  grep -ohE '/usr/[^ :;"$]+' "$opt_build_dir/build.ninja" "$opt_build_dir/CMakeCache.txt"
} | sort -u | xargs -d '\n' realpath -qe | sort -u | xargs -d '\n' stat -c '%F:%n' |
  sed -n 's/^regular[^:]*://p' >"$work/used" || true
[ "$(wc -l <"$work/used")" -gt 100 ] || fail "few files found in $opt_build_dir's build: is it built?"

# What the running window uses that no build step shows.
declare -A runtime_files=(
  [procps]=/usr/bin/pkill
  [qt6-translations-l10n]=/usr/share/qt6/translations/qtbase_pt_BR.qm
)

step "each package needed"
# Each package's own closure once; the others' closure is the union of theirs.
for p in "${run[@]}"; do closure "$p" >"$work/closure.$p"; done
for p in "${run[@]}"; do
  for q in "${run[@]}"; do [ "$q" = "$p" ] || cat "$work/closure.$q"; done | sort -u >"$work/others"
  # The window's own needs stay listed even where a build tool happens to bring them.
  if [ -n "${runtime_files[$p]:-}" ]; then
    owner=$(dpkg-query -S "${runtime_files[$p]}" 2>/dev/null | cut -d: -f1) || true
    [ "$owner" = "$p" ] || fail "${runtime_files[$p]} comes from '$owner', not $p"
    continue
  fi
  ! grep -qxF "$p" "$work/others" || fail "$p is listed, but another run package already brings it"
  # The files that only this package brings, with what it depends on.
  comm -23 "$work/closure.$p" "$work/others" | xargs -r dpkg -L 2>/dev/null |
    xargs -r -d '\n' realpath -qe 2>/dev/null | sort -u >"$work/brings" || true
  comm -12 "$work/brings" "$work/used" >"$work/both"
  used=$(head -n 3 "$work/both")
  [ -n "$used" ] || fail "$p brings nothing the programs' build used"
  echo "$p: $(tr '\n' ' ' <<<"$used")"
done
grep -q '"pkill"' "$opt_source/link/tools_posix.cpp" || fail "the reaper no longer runs pkill"
echo "PASS"
