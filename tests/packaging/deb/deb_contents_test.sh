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
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/ventrel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/24x24/apps/ventrel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/ventrel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/ventrel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/ventrel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/ventrel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/ventrel.png
-rw-r--r-- root/root ./usr/share/mime/packages/ventrel.xml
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
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 procps qt6-translations-l10n; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
# Wine for the board maker's Windows tools, Qt's Wayland plugin; each a package Debian has.
recommends=$(field Recommends)
for package in xdg-utils wine qt6-wayland; do
  grep -qxF "$package" <<<"$(sed -E 's/, /\n/g' <<<"$recommends")" ||
    fail "Recommends lacks $package: $recommends"
  timeout 30 apt-cache show "$package" >/dev/null 2>&1 || fail "no Debian package $package"
done
grep -Eq 'libqt6widgets6 \(>= [^)]+\)' <<<"$depends" || fail "Depends has no versions: $depends"

step "desktop entry, metadata, manual pages"
unpack_deb
share="$root/usr/share"
desktop-file-validate "$share/applications/ventrel.desktop" ||
  fail "desktop-file-validate found errors"
entry="$share/applications/ventrel.desktop"
grep -qx 'Exec=Ventrel --user-tools %f' "$entry" ||
  fail "the desktop entry does not start Ventrel in the user's tools folder with the file opened"
grep -qx 'Icon=ventrel' "$entry" || fail "the entry's icon is not ventrel"
# deb_programs compares it with the running window's class.
grep -q '^StartupWMClass=.' "$entry" || fail "the entry has no StartupWMClass"
grep -qx 'MimeType=application/x-ventrel-config;' "$entry" ||
  fail "the entry does not open the settings files' type"
for size in 16 24 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x$size/apps/ventrel.png"
  # A PNG's width and height, big-endian, at bytes 16 to 23.
  dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dimensions" = "${size}x$size" ] || fail "$icon is $dimensions"
done

step "the settings files' type, as the desktop reads it"
# The package's MIME file alone, compiled as the package's trigger compiles /usr/share/mime.
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/ventrel.xml" "$work/mime/packages/"
timeout 60 update-mime-database "$work/mime" >"$work/mime.log" 2>&1 ||
  fail "update-mime-database failed: $(cat "$work/mime.log")"
grep -qx '50:application/x-ventrel-config:\*.rpcfg' "$work/mime/globs2" ||
  fail "*.rpcfg is not application/x-ventrel-config: $(cat "$work/mime/globs2")"
grep -qx 'application/x-ventrel-config:ventrel' "$work/mime/icons" ||
  fail "the type's icon is not ventrel: $(cat "$work/mime/icons" 2>/dev/null)"
grep -qx 'application/x-ventrel-config text/plain' "$work/mime/subclasses" ||
  fail "the type is not a kind of text/plain"
grep -q '<comment xml:lang="pt_BR">Arquivo de Configuração do Ventrel</comment>' \
  "$work/mime/application/x-ventrel-config.xml" || fail "the type has no Portuguese comment"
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
