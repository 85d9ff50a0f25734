# The .rpcfg association the installer registers, read back with Wine's reg: the extension's
# class, the class's icon and open command, in the hive of the install's scope only. Sourced by
# installer_test.sh after lib.sh (fail), with target set to the install folder.
# shellcheck shell=bash

rpcfg_class=Ventrel.rpcfg

# The default value of a key, or nothing when there is no such key.
default_value() {
  local out
  out=$(timeout 60 wine reg query "$1" /ve </dev/null 2>/dev/null | tr -d '\r') || return 0
  sed -n 's/^ *([^)]*) *REG_[A-Z_]* *//p' <<<"$out"
}

# Whether the hive holds the key at all.
has_key() {
  timeout 60 wine reg query "$1" </dev/null >/dev/null 2>&1
}

expect_default() {
  local key=$1 expected=$2 actual
  actual=$(default_value "$key")
  [ "$actual" = "$expected" ] || fail "$key holds \"$actual\", not \"$expected\""
}

# The extension opens the installed Ventrel.exe with the file, shows its icon, and nothing of it
# went to the other hive.
check_association() {
  local hive=$1 other=$2 classes="$1\\Software\\Classes"
  local program="$target\\Ventrel.exe"
  expect_default "$classes\\.rpcfg" "$rpcfg_class"
  expect_default "$classes\\$rpcfg_class\\shell\\open\\command" "\"$program\" \"%1\""
  expect_default "$classes\\$rpcfg_class\\DefaultIcon" "$program,0"
  ! has_key "$other\\Software\\Classes\\.rpcfg" ||
    fail "the installer also registered .rpcfg in $other"
  ! has_key "$other\\Software\\Classes\\$rpcfg_class" ||
    fail "the installer also wrote the class $rpcfg_class in $other"
  echo ".rpcfg in $hive: class $rpcfg_class, opened by \"$program\" \"%1\""
}

check_no_association() {
  local classes="$1\\Software\\Classes"
  ! has_key "$classes\\$rpcfg_class" || fail "the uninstaller left the class $classes\\$rpcfg_class"
  ! has_key "$classes\\.rpcfg" || fail "the uninstaller left the extension $classes\\.rpcfg"
}

# Another program took the class over: its command points elsewhere from now on.
take_over_class() {
  other_command="\"C:\\Outro\\Outro.exe\" \"%1\""
  timeout 60 wine reg add "$1\\Software\\Classes\\$rpcfg_class\\shell\\open\\command" /ve \
    /d "$other_command" /f </dev/null >/dev/null 2>&1 || fail "could not point the class at Outro.exe"
  expect_default "$1\\Software\\Classes\\$rpcfg_class\\shell\\open\\command" "$other_command"
}

# The uninstaller left the class that another program took over, and the extension naming it.
check_class_kept() {
  local classes="$1\\Software\\Classes"
  expect_default "$classes\\$rpcfg_class\\shell\\open\\command" "$other_command"
  expect_default "$classes\\.rpcfg" "$rpcfg_class"
  echo "the class that opens Outro.exe stayed after the uninstall"
}
