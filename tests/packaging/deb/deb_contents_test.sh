#!/usr/bin/env bash
# The .deb's files, their modes and owners, its control fields, and its desktop entry, metadata and
# manual pages as their own validators see them.
# deb_contents_test.sh --deb FILE --version V --appstream-id ID --work-root DIR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
parse_options "$@"
require_options deb version appstream-id work-root
make_work_dir "$opt_work_root"

step "files"
listing=$(timeout 60 dpkg-deb -c "$opt_deb") || fail "dpkg-deb -c failed on $opt_deb"
files=$(awk '$1 !~ /^d/ { print $1, $2, $6 }' <<<"$listing" | sort -k3)
expected=$(sort -k3 <<EXPECTED
-rwxr-xr-x root/root ./usr/bin/Ventrel
-rwxr-xr-x root/root ./usr/bin/ventrel-cli
-rwxr-xr-x root/root ./usr/libexec/ventrel/reaper.exe
-rw-r--r-- root/root ./usr/share/applications/ventrel.desktop
-rw-r--r-- root/root ./usr/share/bash-completion/completions/ventrel-cli
-rw-r--r-- root/root ./usr/share/doc/ventrel/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/ventrel/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/ventrel.png
-rw-r--r-- root/root ./usr/share/man/man1/Ventrel.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/ventrel-cli.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$opt_appstream_id.metainfo.xml
EXPECTED
)
[ "$files" = "$expected" ] ||
  fail "the package's files differ from those expected:
$(diff <(echo "$expected") <(echo "$files") || true)"
# The virtual board's tools would shadow a real board's.
! grep -E '/(send|receive)\.exe$' <<<"$listing" >/dev/null || fail "the package holds a board tool"

step "control fields"
field() { timeout 30 dpkg-deb -f "$opt_deb" "$1"; }
[ "$(field Package)" = ventrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$opt_version" ] || fail "Version is '$(field Version)', not $opt_version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = hamradio ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
# From dpkg-shlibdeps: the libraries the programs link, with versions; and pkill's package.
names=$(sed -E 's/ \([^)]*\)//g; s/, /\n/g' <<<"$depends")
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 procps; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
grep -Eq 'libqt6widgets6 \(>= [^)]+\)' <<<"$depends" || fail "Depends has no versions: $depends"

step "desktop entry, metadata, manual pages"
unpack_deb
share="$root/usr/share"
desktop-file-validate "$share/applications/ventrel.desktop" ||
  fail "desktop-file-validate found errors"
grep -qx 'Exec=Ventrel --user-tools' "$share/applications/ventrel.desktop" ||
  fail "the desktop entry does not start Ventrel in the user's tools folder"
grep -qx 'Icon=ventrel' "$share/applications/ventrel.desktop" || fail "the entry's icon is not ventrel"
timeout 60 appstreamcli validate --no-net --pedantic \
  "$share/metainfo/$opt_appstream_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate failed: $(cat "$work/appstream.log")"
for page in Ventrel ventrel-cli; do
  gz="$share/man/man1/$page.1.gz"
  gzip -t "$gz" || fail "$page.1.gz is no gzip file"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 timeout 60 man --warnings -l "$gz" 2>&1 >/dev/null) ||
    fail "man could not show $page.1.gz"
  [ -z "$warnings" ] || fail "man warns about $page.1.gz: $warnings"
done
zcat "$share/man/man1/Ventrel.1.gz" | grep -q 'ventrel/ferramentas' ||
  fail "Ventrel's manual page does not say where the board's tools go"
echo "PASS"
