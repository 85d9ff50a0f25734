# Steps shared by the package tests, sourced by zip_test.sh and installer_test.sh: named options,
# a private X display, a fresh Wine prefix, the package folder's checks and a start of the window.
# shellcheck shell=bash source-path=SCRIPTDIR
# shellcheck source=../../scripts/lib/display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/display.sh"
# shellcheck source=../../scripts/lib/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wine.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

step() { echo "== $* (at ${SECONDS} s)"; }

# "--some-name value" pairs become variables opt_some_name.
parse_options() {
  while [ $# -gt 0 ]; do
    [ $# -ge 2 ] || fail "option $1 has no value"
    local name=${1#--}
    printf -v "opt_${name//-/_}" '%s' "$2"
    shift 2
  done
}

require_options() {
  local name var
  for name in "$@"; do
    var="opt_${name//-/_}"
    [ -n "${!var:-}" ] || fail "option --$name is missing"
  done
}

# A work folder in the build tree, removed with the test's Wine server and display at exit or
# when the test is stopped. Folders that a killed earlier run of the same test left go first.
make_work_dir() {
  mkdir -p "$1" || fail "cannot create $1"
  rm -rf "$1"/run.*
  work=$(mktemp -d "$1/run.XXXXXX") || fail "cannot create a work folder in $1"
  trap cleanup EXIT
  trap 'exit 1' HUP INT TERM
}

# Ends only the test's own Wine server, never that of a prefix it was started with.
cleanup() {
  if [ -n "${own_prefix:-}" ] && [ -d "$own_prefix" ]; then
    WINEPREFIX=$own_prefix timeout 30 wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$own_prefix timeout 30 wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

# A display of the test's own, so its windows never take the focus from other tests' windows.
start_display() {
  start_xvfb "$work/display"
  await_display "$work/display" 10 || fail "Xvfb did not start within 10 s"
}

# A new prefix as a user's Windows would be: nothing of ours in it, no WINEPATH, and Arial, which
# Windows has, mapped to its metric twin.
fresh_prefix() {
  own_prefix="$work/prefix"
  wine_environment "$own_prefix"
  # No menu entries written into the real home folder.
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
  unset WINEPATH
  timeout 300 wineboot -i >"$work/wineboot.log" 2>&1 ||
    fail "wineboot did not set up a prefix within 300 s: $(tail -n 5 "$work/wineboot.log")"
  map_arial timeout 60 wine || fail "could not map Arial to Liberation Sans within 60 s"
  system_dir="$WINEPREFIX/drive_c/windows/system32"
  [ -f "$system_dir/kernel32.dll" ] || fail "the new prefix has no $system_dir/kernel32.dll"
}

# A fresh prefix maps C: to its drive_c, so a path there is converted without starting Wine: a
# winepath started while the prefix's last server is going away can fail.
windows_path() {
  local drive_c="$WINEPREFIX/drive_c/"
  if [[ $1 == "$drive_c"* ]]; then
    local rest=${1#"$drive_c"}
    echo "C:\\${rest//\//\\}"
    return
  fi
  timeout 30 winepath -w "$1" 2>/dev/null || fail "winepath could not convert $1"
}

# Waits until every program in the prefix has ended and the Wine server has gone.
settle() {
  timeout "$1" wineserver -w || fail "programs were still running in the prefix after $1 s ($2)"
}

imports_of() {
  local dump
  dump=$("$opt_objdump" -p "$1" 2>&1) || fail "objdump could not read $1: $dump"
  sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump" | tr -d '\r'
}

# Checks a package folder without running it: what it must hold, what it must not, and that its
# DLLs are exactly the ones its programs and plugins import, besides Windows' own.
check_package_folder() {
  local dir=$1 kind=$2 extra_files=${3:-}
  local file
  for file in Ventrel.exe reaper.exe LEIA-ME.txt platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll; do
    [ -f "$dir/$file" ] || fail "the $kind lacks $file"
  done
  local shadowing
  shadowing=$(cd "$dir" && find . -iname send.exe -o -iname receive.exe)
  [ -z "$shadowing" ] || fail "the $kind holds the virtual board's tools: $shadowing"
  check_readme "$dir/LEIA-ME.txt" "$kind"
  check_qt_translation "$dir" "$kind"
  check_dlls "$dir" "$kind" "$extra_files $qt_translation"
}

# Qt's own texts in Portuguese, where Ventrel.exe looks for them: a compiled Qt catalogue.
qt_translation=translations/qtbase_pt_BR.qm
check_qt_translation() {
  local file="$1/$qt_translation"
  [ -f "$file" ] || fail "the $2 lacks $qt_translation"
  [ "$(head -c 16 "$file" | od -An -tx1 | tr -d ' \n')" = 3cb86418caef9c95cd211cbf60a1bddd ] ||
    fail "the $2's $qt_translation is not a Qt translation file"
}

check_readme() {
  local file=$1 kind=$2
  iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 || fail "the $kind's LEIA-ME.txt is not UTF-8"
  [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' \n')" = efbbbf ] ||
    fail "the $kind's LEIA-ME.txt does not start with a UTF-8 byte-order mark"
  local bare
  bare=$(grep -n -v $'\r$' "$file" | head -n 3 || true)
  [ -z "$bare" ] || fail "the $kind's LEIA-ME.txt has lines without CRLF: $bare"
  [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' \n')" = 0d0a ] ||
    fail "the $kind's LEIA-ME.txt does not end with CRLF"
  local name
  for name in send.exe receive.exe python27.dll monitor.exe 'drivers\' micronucleus.exe .hex; do
    grep -qF "$name" "$file" || fail "the $kind's LEIA-ME.txt does not say where $name goes"
  done
}

# API set names (api-ms-win-..., ext-ms-win-...) are contracts that Windows' loader maps to its own
# DLLs; no file has such a name.
is_api_set() {
  case ${1,,} in
    api-ms-win-* | ext-ms-win-*) return 0 ;;
    *) return 1 ;;
  esac
}

# Follows the imports from every program and plugin. A program finds DLLs in its own folder, a
# plugin in the folder of the program that loads it (the top); anything else must be Windows'.
check_dlls() {
  local dir=$1 kind=$2 extra_files=$3
  local -A system=() present=() roots=() reached=()
  local file name key folder imports found
  for file in "$system_dir"/*.dll; do
    name=${file##*/}
    system[${name,,}]=1
  done
  # Windows looks names up without regard to case.
  while IFS= read -r file; do present[${file,,}]=$file; done < <(cd "$dir" && find . -type f)

  local -a queue=()
  while IFS= read -r file; do queue+=("$file"); done < <(cd "$dir" && find . -type f -iname '*.exe' | sort)
  queue+=(./platforms/qwindows.dll ./styles/qwindowsvistastyle.dll)
  for file in "${queue[@]}"; do roots[$file]=1; done

  while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    folder=.
    [[ ${file,,} == *.exe ]] && folder=${file%/*}
    imports=$(imports_of "$dir/$file")
    while IFS= read -r name; do
      [ -n "$name" ] || continue
      key="$folder/$name"
      found=${present[${key,,}]:-}
      if [ -n "$found" ]; then
        if [ -z "${reached[$found]:-}" ]; then
          reached[$found]=1
          queue+=("$found")
        fi
      elif [ -z "${system[${name,,}]:-}" ] && ! is_api_set "$name"; then
        fail "in the $kind, ${file#./} imports $name, which is neither in the $kind nor part of Windows"
      fi
    done <<<"$imports"
  done

  # Exactly what is needed: every other file is a DLL something imports, or the text.
  while IFS= read -r file; do
    [ -n "${roots[$file]:-}" ] || [ -n "${reached[$file]:-}" ] && continue
    [ "$file" = ./LEIA-ME.txt ] && continue
    case " $extra_files " in *" ${file#./} "*) continue ;; esac
    fail "the $kind holds ${file#./}, which nothing in it needs"
  done < <(cd "$dir" && find . -type f | sort)
}

# The user's part: the board's tools and the library they need, beside the program.
add_stand_ins() {
  cp "$opt_send" "$opt_receive" "$1/" || fail "cannot copy the stand-in tools into $1"
  : >"$1/python27.dll" || fail "cannot create python27.dll in $1"
}

# Starts the program through the probe (arguments after the folder), sees its window, checks that
# it runs in its folder and that the Qt plugins and every DLL not Windows' own came from there,
# and closes it.
check_window() {
  local shown_folder=$1 folder=${1,,}
  shift
  local out="$work/probe.out" err="$work/probe.err"
  # What the probe saw before it failed (the window's size and timings) tells a box with the
  # program's caption from the main window, and a slow start from a lost click.
  timeout 150 wine "$opt_window_probe" --title "$opt_title" --timeout-s 60 "$@" >"$out" 2>"$err" ||
    fail "the window did not come up as expected: $(tr -d '\r' <"$err" | tail -n 3)"$'\n'"the probe saw: $(tr -d '\r' <"$out" | grep -v '^module: ' | tr '\n' ' ')"
  tr -d '\r' <"$out" >"$out.txt"
  sed -n 's/^\(window\|box\) after: /probe: \1 after /p' "$out.txt"
  local size
  size=$(sed -n 's/^window: //p' "$out.txt")
  [ -n "$size" ] || fail "the probe saw no window: $(cat "$out.txt")"
  echo "window \"$opt_title\" shown, client area $size"
  # The main window, not a box with the same caption.
  [ "$size" = "$opt_client_area" ] ||
    fail "the window's client area is $size, not the main window's $opt_client_area"
  grep -qx 'exit: 0' "$out.txt" || fail "the program did not exit with code 0: $(grep '^exit' "$out.txt")"
  local workdir
  workdir=$(sed -n 's/^workdir: //p' "$out.txt")
  workdir=${workdir%\\}
  [ "${workdir,,}" = "$folder" ] ||
    fail "the program ran in \"$workdir\", not in its folder \"$shown_folder\""

  local module path
  local -A loaded=()
  while IFS= read -r module; do
    path=${module,,}
    loaded[$path]=1
    case $path in
      c:\\windows\\*) ;;
      "$folder"\\*) ;;
      *) fail "the program loaded $module from outside its folder $shown_folder" ;;
    esac
  done < <(sed -n 's/^module: //p' "$out.txt")
  echo "loaded from the folder:$(sed -n 's/^module: //p' "$out.txt" | grep -iF "$shown_folder\\" |
    sed 's/.*[\\]//' | tr '\n' ' ' | sed 's/^/ /')"
  local key
  for module in ventrel.exe platforms\\qwindows.dll styles\\qwindowsvistastyle.dll; do
    key="$folder\\$module"
    [ -n "${loaded[$key]:-}" ] || fail "the program did not load $module from $shown_folder"
  done
}
