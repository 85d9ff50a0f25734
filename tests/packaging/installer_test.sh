#!/usr/bin/env bash
# The NSIS installer, installed silently into a fresh Wine prefix, as a user would, then
# uninstalled.
#
#   --scope user: the default install, for the current user without elevation, with /TOOLS=
#     pointing at a folder of stand-in maker's tools: where it lands, the uninstall entry in HKCU,
#     exactly the companion files copied, the Start-menu shortcuts, Ventrel started through its
#     shortcut writing to the virtual board through the copied tools, .rpcfg files opening in it
#     (HKCU); the uninstaller keeping the tools and the user's files, removing the copied tools
#     only with /REMOVETOOLS, and removing the .rpcfg class unless another program took it over.
#   --scope all-users: /ALLUSERS, into Program Files with the entry and the .rpcfg class in
#     HKLM; the folder's contents, Ventrel started through its shortcut with the tools added by
#     hand, the uninstaller.
#   --scope walk: the installer's and the uninstaller's pages, gone through by hand (the walk
#     probe): their texts, the tools page's label, list and questions, the finish pages' buttons,
#     LEIA-ME.txt that cannot be opened, Ventrel started by the finish page.
#
#   installer_test.sh --scope user|all-users|walk --installer <exe> --zip <file>
#                     --folder <zip's folder> --title <window title> --client-area <w>x<h>
#                     --click <x>,<y> --registry-key <name> --window-probe <exe>
#                     --shortcut-probe <exe> --walk-probe <exe> --send <exe> --receive <exe>
#                     --objdump <program> --work-root <dir>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
# shellcheck source=file_association.sh
source "$(dirname "$0")/file_association.sh"

parse_options "$@"
require_options scope installer zip folder title client-area click registry-key window-probe \
  shortcut-probe walk-probe send receive objdump work-root
[ -f "$opt_installer" ] || fail "no package $opt_installer (the packaging_build test makes it)"
[ -f "$opt_zip" ] || fail "no package $opt_zip (the packaging_build test makes it)"
make_work_dir "$opt_work_root"
unset VENTREL_BOARD_STATE

uninstall_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$opt_registry_key"

# The install's files as the zip holds them (the same install tree), plus the uninstaller.
package_files() {
  unzip -Z1 "$opt_zip" | grep -v '/$' | sed "s|^$opt_folder/||" || fail "cannot list $opt_zip"
  echo Uninstall.exe
}

# The value of an uninstall entry, or nothing when there is no such entry.
entry_value() {
  local out
  out=$(timeout 60 wine reg query "$1\\$uninstall_key" /v "$2" </dev/null 2>/dev/null | tr -d '\r') ||
    return 0
  sed -n "s/^ *$2 *REG_SZ *//p" <<<"$out"
}

# A Windows environment variable as the prefix's programs see it.
windows_variable() {
  local value
  value=$(timeout 60 wine cmd /c echo "%$1%" </dev/null 2>/dev/null | tr -d '\r') ||
    fail "cmd did not tell %$1% within 60 s"
  [ -n "$value" ] && [ "$value" != "%$1%" ] || fail "the prefix has no %$1%"
  echo "$value"
}

install_silently() {
  step "installing silently: $*"
  timeout 180 wine "$opt_installer" /S "$@" </dev/null ||
    fail "the installer failed or did not end within 180 s"
  settle 120 "after the installer"
}

uninstall_silently() {
  step "uninstalling silently: $*"
  # The uninstaller copies itself away and ends at once; the copy does the work.
  timeout 60 wine "$target\\Uninstall.exe" /S "$@" </dev/null ||
    fail "the uninstaller did not start or end within 60 s"
  settle 120 "after the uninstaller"
}

# The uninstall entry: in the registry hive of the scope, with the install folder, and not in the
# other hive.
check_entry() {
  local hive=$1 other=$2 location
  location=$(entry_value "$hive" InstallLocation)
  [ -n "$location" ] || fail "the installer wrote no uninstall entry $hive\\$uninstall_key"
  [ "${location,,}" = "${target,,}" ] ||
    fail "the uninstall entry names the folder \"$location\", not \"$target\""
  [ -z "$(entry_value "$other" InstallLocation)" ] ||
    fail "the installer also wrote an uninstall entry in $other"
  echo "uninstall entry in $hive, InstallLocation $location"
}

check_no_entry() {
  [ -z "$(entry_value "$1" InstallLocation)" ] ||
    fail "the uninstaller left the uninstall entry $1\\$uninstall_key"
}

# The Start-menu folder of the scope: Ventrel.lnk starting the program in its folder, and a
# shortcut that opens the folder.
check_shortcuts() {
  local menu=$1
  shortcut_dir="$(winepath_unix "$menu")/Ventrel"
  [ -d "$shortcut_dir" ] || fail "the installer made no Start-menu folder $menu\\Ventrel"
  [ -z "$(find "$WINEPREFIX/drive_c" -name Ventrel.lnk -not -path "$shortcut_dir/*")" ] ||
    fail "the installer made a Ventrel.lnk outside $menu\\Ventrel"
  shortcut="$menu\\Ventrel\\Ventrel.lnk"
  read_shortcut "$shortcut"
  [ "${link_target,,}" = "${target,,}\\ventrel.exe" ] ||
    fail "the shortcut starts \"$link_target\", not \"$target\\Ventrel.exe\""
  [ "${link_dir,,}" = "${target,,}" ] ||
    fail "the shortcut's working folder is \"$link_dir\", not the install folder \"$target\""
  echo "$shortcut starts $link_target in $link_dir"
  read_shortcut "$menu\\Ventrel\\Pasta do Ventrel.lnk"
  [ "${link_target,,}" = "${target,,}" ] ||
    fail "the shortcut \"Pasta do Ventrel\" opens \"$link_target\", not the install folder \"$target\""
  echo "Pasta do Ventrel.lnk opens $link_target"
}

read_shortcut() {
  timeout 60 wine "$opt_shortcut_probe" "$1" >"$work/shortcut.out" 2>&1 </dev/null ||
    fail "could not read the shortcut $1: $(cat "$work/shortcut.out")"
  tr -d '\r' <"$work/shortcut.out" >"$work/shortcut.txt"
  link_target=$(sed -n 's/^target: //p' "$work/shortcut.txt")
  link_dir=$(sed -n 's/^workdir: //p' "$work/shortcut.txt")
}

# The Unix path under drive_c (winepath answers through the dosdevices link).
winepath_unix() {
  local path
  path=$(timeout 30 winepath -u "$1" 2>/dev/null) || fail "winepath could not convert $1"
  realpath -m "$path"
}

check_program_removed() {
  local file
  while IFS= read -r file; do
    [ ! -e "$dir/$file" ] || fail "the uninstaller left $file"
  done < <(package_files)
  [ ! -e "$shortcut_dir" ] || fail "the uninstaller left the Start-menu folder $shortcut_dir"
}

# The maker's download as a user unpacks it: the companion files among others that are not.
make_tools_folder() {
  tools="$WINEPREFIX/drive_c/Ferramentas da placa"
  mkdir -p "$tools/drivers" "$tools/fontes" "$tools/antigo.hex" || fail "cannot create $tools"
  cp "$opt_send" "$tools/send.exe" && cp "$opt_receive" "$tools/receive.exe" ||
    fail "cannot copy the stand-in tools into $tools"
  local file
  for file in python27.dll monitor.exe micronucleus.exe drivers/install.exe drivers/placa.inf \
    firmware-1.2.hex leia-me-do-fabricante.txt outro.exe python27.zip firmware.hexdump \
    fontes/send.c antigo.hex/notas.txt; do
    echo "stand-in $file" >"$tools/$file" || fail "cannot create $tools/$file"
  done
  companions="send.exe receive.exe python27.dll monitor.exe micronucleus.exe drivers/install.exe
drivers/placa.inf firmware-1.2.hex"
}

# The install folder holds the package and exactly the companion files, each as in the tools
# folder.
check_copied_tools() {
  local file
  (cd "$dir" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
  { package_files; tr ' ' '\n' <<<"$companions"; } | sort >"$work/expected"
  diff "$work/expected" "$work/installed" >"$work/files.diff" ||
    fail "the install folder does not hold exactly the package and the companion files" \
      "(< missing, > unexpected):"$'\n'"$(cat "$work/files.diff")"
  for file in $companions; do
    cmp -s "$tools/$file" "$dir/$file" || fail "$file in the install folder differs from the tools folder's"
  done
  echo "copied: $(tr '\n' ' ' <<<"$companions")"
}

check_user_files_kept() {
  local file
  for file in $companions virtual-board.txt repetidora.rpcfg; do
    [ -f "$dir/$file" ] || fail "the uninstaller removed $file"
  done
}

# The virtual board's state file as a user's earlier session left it: a frame that no write makes.
seed_board() {
  seeded_frame=$(printf 'x%.0s' $(seq 51))
  printf 'plugged=yes\nfirmware=new\narmed=no\nframe=%s\n' "$seeded_frame" >"$dir/virtual-board.txt" ||
    fail "cannot write $dir/virtual-board.txt"
}

check_board_written() {
  grep -q '^box: ' "$work/probe.out.txt" || fail "no message box answered the click on \"Gravar Configurações\""
  echo "the click brought up a $(sed -n 's/^box: //p' "$work/probe.out.txt") box"
  local frame
  frame=$(sed -n 's/^frame=//p' "$dir/virtual-board.txt" | tr -d '\r')
  [ "$frame" != "$seeded_frame" ] ||
    fail "the board still holds the seeded frame: send.exe did not write to it"
  [ ${#frame} -eq 51 ] || fail "the board holds a frame of ${#frame} bytes, not 51: $frame"
  echo "the board now holds: $frame"
}

user_scope() {
  target="$(windows_variable LOCALAPPDATA)\\Programs\\Ventrel"
  local menu
  menu="$(windows_variable APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
  make_tools_folder
  local tools_path
  tools_path=$(windows_path "$tools")
  install_silently "/TOOLS=$tools_path"
  dir=$(winepath_unix "$target")
  [ -d "$dir" ] || fail "the installer made no folder $target"
  step "checking the install in $target"
  check_entry HKCU HKLM
  [ "$(entry_value HKCU UninstallString)" = "\"$target\\Uninstall.exe\"" ] ||
    fail "the uninstall entry does not start $target\\Uninstall.exe"
  [ -z "$(find "$WINEPREFIX/drive_c" -ipath '*/program files*/ventrel' | head -n 1)" ] ||
    fail "the per-user install made a folder in Program Files"
  check_copied_tools
  check_shortcuts "$menu"
  check_association HKCU HKLM
  check_readme "$dir/LEIA-ME.txt" installer
  unzip -p "$opt_zip" "$opt_folder/LEIA-ME.txt" | cmp -s - "$dir/LEIA-ME.txt" ||
    fail "the installer's LEIA-ME.txt differs from the zip's"

  step "starting Ventrel through the shortcut and writing to the board"
  seed_board
  check_window "$target" --shortcut "$shortcut" --click "$opt_click"
  check_board_written
  settle 60 "after Ventrel ended"

  echo "my settings" >"$dir/repetidora.rpcfg"
  uninstall_silently
  check_program_removed
  check_user_files_kept
  check_no_entry HKCU
  check_no_association HKCU

  install_silently "/TOOLS=$tools_path"
  take_over_class HKCU
  uninstall_silently /REMOVETOOLS
  check_class_kept HKCU
  check_program_removed
  (cd "$dir" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ') >"$work/left"
  [ "$(cat "$work/left")" = "repetidora.rpcfg virtual-board.txt " ] ||
    fail "with /REMOVETOOLS the uninstaller should leave only the user's files, not: $(cat "$work/left")"
  check_no_entry HKCU
}

all_users_scope() {
  target="$(windows_variable ProgramFiles)\\Ventrel"
  local menu
  menu="$(windows_variable ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs"
  install_silently /ALLUSERS
  dir=$(winepath_unix "$target")
  [ -d "$dir" ] || fail "the installer made no folder $target"
  step "checking the install in $target"
  check_entry HKLM HKCU
  check_package_folder "$dir" installer Uninstall.exe
  check_shortcuts "$menu"
  check_association HKLM HKCU

  step "starting Ventrel through the shortcut"
  add_stand_ins "$dir"
  check_window "$target" --shortcut "$shortcut"
  settle 60 "after Ventrel ended"

  uninstall_silently
  check_program_removed
  for file in send.exe receive.exe python27.dll; do
    [ -f "$dir/$file" ] || fail "the uninstaller removed $file, which the user put there"
  done
  check_no_entry HKLM
  check_no_association HKLM
}

# The lines of the walk's block for a page: from "page: <name>" up to the next page's.
page_block() {
  awk -v page="page: $2" '$0 == page { on = 1; next } /^page: / { on = 0 } on' "$1"
}

expect_line() {
  local file=$1 page=$2 line=$3
  page_block "$file" "$page" | grep -Fxq -- "$line" ||
    fail "the $page page does not show: $line"$'\n'"it shows:"$'\n'"$(page_block "$file" "$page")"
}

expect_no_text() {
  local file=$1 page=$2 text=$3
  ! page_block "$file" "$page" | grep -Fq -- "$text" ||
    fail "the $page page shows \"$text\": $(page_block "$file" "$page" | grep -F -- "$text")"
}

# Every page's caption is the window's title alone, without a blank after it.
expect_captions() {
  local file=$1 caption=$2 wrong
  wrong=$(grep '^caption: ' "$file" | grep -Fxv "caption: \"$caption\"" || true)
  [ -z "$wrong" ] || fail "pages with a caption other than \"$caption\": $wrong"
}

walk_scope() {
  target="$(windows_variable LOCALAPPDATA)\\Programs\\Ventrel"
  make_tools_folder
  local without="$WINEPREFIX/drive_c/Pasta sem ferramentas"
  mkdir -p "$without" || fail "cannot create $without"
  echo "outra coisa" >"$without/notas.txt" || fail "cannot create $without/notas.txt"
  local tools_path without_path out="$work/walk.out" err="$work/walk.err"
  tools_path=$(windows_path "$tools")
  without_path=$(windows_path "$without")

  step "going through the installer's pages"
  timeout 500 wine "$opt_walk_probe" install "$(windows_path "$opt_installer")" "$tools_path" \
    "$without_path" "$target\\LEIA-ME.txt" "$opt_title" >"$out.raw" 2>"$err" </dev/null ||
    fail "the walk through the installer stopped: $(tr -d '\r' <"$err" | tail -n 3)"$'\n'"$(tr -d '\r' <"$out.raw" | tail -n 20)"
  tr -d '\r' <"$out.raw" >"$out"
  settle 120 "after the installer and Ventrel"
  dir=$(winepath_unix "$target")
  check_installer_pages "$out" "$without_path"

  step "going through the uninstaller's pages"
  timeout 300 wine "$opt_walk_probe" uninstall "$target\\Uninstall.exe" >"$out.un.raw" 2>"$err" </dev/null ||
    fail "the walk through the uninstaller stopped: $(tr -d '\r' <"$err" | tail -n 3)"$'\n'"$(tr -d '\r' <"$out.un.raw" | tail -n 20)"
  tr -d '\r' <"$out.un.raw" >"$out.un"
  settle 120 "after the uninstaller"
  check_uninstaller_pages "$out.un"
  local file
  for file in $companions; do
    [ -f "$dir/$file" ] || fail "the uninstaller removed $file, which the user chose to keep"
  done
}

check_installer_pages() {
  local out=$1 without_path=$2
  expect_captions "$out" "Instalação do Ventrel"
  echo "every page's caption: \"Instalação do Ventrel\""

  expect_line "$out" welcome "text: Este assistente instala o Ventrel, o configurador da controladora de repetidora, e copia para a pasta dele as ferramentas do fabricante da placa, se você indicar onde elas estão.\\n\\nClique em Próximo para continuar."
  expect_no_text "$out" welcome "arquivos de sistema"
  expect_no_text "$out" welcome "feche todos"

  # Named by a short label just before it, apart from the paragraph above.
  expect_line "$out" tools "field-label: Static &Pasta das ferramentas:"
  echo "the tools field: $(page_block "$out" tools | grep -E '^(field|list)-name: ' | tr '\n' ' ')"
  local events
  events=$(page_block "$out" tools | sed -n 's/^list-events: //p' | tr '\n' ' ')
  [ "$events" = "1 1 1 " ] ||
    fail "the found/missing list should announce each of its 3 changes once, not: $events"
  echo "the found/missing list announced each change: $events"
  expect_line "$out" tools "box: A pasta $without_path não contém nenhuma das ferramentas da placa: nada será copiado dela.\\n\\nContinuar mesmo assim?"
  expect_line "$out" tools "box: Nenhuma pasta foi indicada: nenhuma ferramenta da placa será copiada. Você pode copiá-las depois para a pasta do Ventrel.\\n\\nContinuar sem as ferramentas?"
  # Both asked with No as the default, and Enter kept the page.
  if [ "$(page_block "$out" tools | grep -cFx 'box-focus: 7')" -ne 2 ] ||
    [ "$(page_block "$out" tools | grep -cE '^box-button: 7 .* \(default\)$')" -ne 2 ]; then
    fail "the tools page's questions do not both have No as the default button"
  fi
  [ "$(page_block "$out" tools | grep -cFx 'after-box: tools page')" -eq 2 ] ||
    fail "Enter on a question of the tools page did not keep the page"
  echo "the tools page asks, No by default, for a folder without tools and for an empty field"

  expect_line "$out" finish "text: Instalação do Ventrel concluída"
  expect_no_text "$out" finish "Completando"
  expect_line "$out" finish "back: disabled"
  expect_line "$out" finish "checkbox: Iniciar o Ventrel = checked"
  expect_line "$out" finish "checkbox: Abrir o LEIA-ME.txt = checked"
  expect_line "$out" finish "box: Não foi possível abrir o LEIA-ME.txt. Ele está em $target\\LEIA-ME.txt: abra-o com o Bloco de Notas."
  echo "the finish page: its own title, no way back, and a LEIA-ME.txt that cannot be opened is said"

  local size workdir
  size=$(sed -n 's/^program-window: //p' "$out")
  [ "$size" = "$opt_client_area" ] ||
    fail "the finish page started no main window (client area \"$size\", not $opt_client_area)"
  workdir=$(sed -n 's/^program-workdir: //p' "$out")
  workdir=${workdir%\\}
  [ "${workdir,,}" = "${target,,}" ] ||
    fail "the finish page started Ventrel in \"$workdir\", not in its folder \"$target\""
  # Through the desktop's shell, not as a child of an installer that may run as administrator.
  grep -Fxq "program-parent: other" "$out" ||
    fail "the finish page started Ventrel as the installer's own child"
  echo "the finish page started Ventrel through the shell, in $workdir"
}

check_uninstaller_pages() {
  local out=$1
  expect_captions "$out" "Desinstalação do Ventrel"
  echo "every page's caption: \"Desinstalação do Ventrel\""
  expect_line "$out" finish "text: Desinstalação do Ventrel concluída"
  expect_line "$out" finish "text: O Ventrel foi removido deste computador.\\n\\nAs ferramentas da placa ficaram na pasta $target: send.exe, receive.exe, python27.dll, monitor.exe, micronucleus.exe, drivers\\install.exe, firmware-1.2.hex."
  expect_no_text "$out" finish "instalador"
  expect_line "$out" finish "back: disabled"
  echo "the uninstaller's finish page says where the tools were kept"
}

step "fresh Wine prefix on a private display"
start_display
fresh_prefix

step "checking that the installer asks for no elevation"
grep -qa 'requestedExecutionLevel level="asInvoker"' "$opt_installer" ||
  fail "the installer's manifest does not run it as the user who starts it"

case $opt_scope in
  user) user_scope ;;
  all-users) all_users_scope ;;
  walk) walk_scope ;;
  *) fail "--scope takes user, all-users or walk, not $opt_scope" ;;
esac
step "passed"
