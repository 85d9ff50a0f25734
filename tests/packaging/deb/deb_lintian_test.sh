#!/usr/bin/env bash
# lintian's verdict on the .deb: no error. Everything it says is printed, warnings included.
# deb_lintian_test.sh --deb FILE --work-root DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
parse_options "$@"
require_options deb work-root
make_work_dir "$opt_work_root"
[ -f "$opt_deb" ] || fail "no package at $opt_deb"

step "lintian"
rc=0
# lintian keeps its own temporary files where TMPDIR says.
TMPDIR=$work timeout 120 lintian --display-info "$opt_deb" >"$work/lintian.log" 2>&1 ||
  rc=$?
cat "$work/lintian.log"
[ "$rc" -ne 124 ] || fail "lintian did not finish within 120 s"
! grep -E '^E: ' "$work/lintian.log" >/dev/null || fail "lintian found errors (E: above)"
[ "$rc" -eq 0 ] || fail "lintian failed with exit code $rc"
echo "PASS"
