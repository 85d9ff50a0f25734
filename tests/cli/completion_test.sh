#!/bin/bash
# The bash completion written at build time, asked as bash asks it: COMP_WORDS as the shell splits
# the line (at blanks and at "="), the cursor at its end, and COMPREPLY checked with the options
# the function gave readline. Usage: completion_test.sh <completion script> <scratch folder>
set -u
script=$(realpath "$1") work=$2
rm -rf "$work" && mkdir -p "$work/placa" "$work/sub dir" || exit 1
: > "$work/a b.rpcfg" && : > "$work/it's.rpcfg" && : > "$work/placa.rpcfg" || exit 1
: > "$work/placa/dentro.rpcfg" || exit 1
cd "$work" || exit 1
# A UTF-8 locale, as a user's terminal has; C.UTF-8 is always there.
export LC_ALL=C.UTF-8

failures=0
# check EXPECTED OPTIONS WORD...: the words as COMP_WORDS holds them, the last one being completed.
# EXPECTED is COMPREPLY sorted and joined with "|"; OPTIONS what compopt was given, in order.
check() {
  local expected=$1 options=$2
  shift 2
  local got
  got=$(bash --norc --noprofile -c '
    compopt() { given+=("$*"); }
    source "$0" || exit 3
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=
    for word in "${COMP_WORDS[@]}"; do
      [[ -z $COMP_LINE || $word == = || ${COMP_LINE: -1} == = ]] && COMP_LINE+=$word || COMP_LINE+=" $word"
    done
    COMP_POINT=${#COMP_LINE}
    given=()
    _ventrel_cli
    sorted=$(printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort)
    printf "%s#%s" "${sorted//$'\''\n'\''/|}" "${given[*]}"
  ' "$script" "$@" 2>&1)
  if [[ $got != "$expected#$options" ]]; then
    printf 'FAIL %s: got [%s], not [%s]\n' "$*" "$got" "$expected#$options"
    failures=$((failures + 1))
  fi
}

# Commands and options; the program's own options where the command goes.
check 'write' '' ventrel-cli w
check 'set|show' '' ventrel-cli s
check '--version' '' ventrel-cli --v
check '--help|--quiet|--version|-h|-q|help|make|read|set|show|write' '' ventrel-cli ''
check '--quiet' '' ventrel-cli --q
check 'read' '' ventrel-cli -q r
check 'make' '' ventrel-cli help m
check '--help|-h' '' ventrel-cli help -
check '--help|--json|--quiet|--save|--tools' '' ventrel-cli read --
check '--help|--json|--quiet' '' ventrel-cli show --
check '--beacon|--beep|--callsign|--help|--interval|--output|--quiet|--rotating|--speed|--tail|--tone|--tot|-h|-o|-q' '' ventrel-cli make -
check '--tail|--tone|--tools|--tot' '' ventrel-cli set --t
# After "--" nothing is an option: a command's file whatever it starts with, else nothing.
check '' '-o filenames' ventrel-cli show -- --j
check "a b.rpcfg|it's.rpcfg|placa|placa.rpcfg|sub dir" '-o filenames' ventrel-cli show -- ''
check '' '' ventrel-cli make -- -
check '' '' ventrel-cli read -- --tools ''
check 'show' '' ventrel-cli -- sh
# Values after the option, and after "=", which the shell splits off or leaves in the word.
check 'off|on' '' ventrel-cli set --beacon ''
check 'off|on' '' ventrel-cli make --rotating o
check 'off|on' '' ventrel-cli set --beacon = ''
check 'off' '' ventrel-cli set --beacon = of
check '--beacon=on' '' ventrel-cli set --beacon=on
check '' '' ventrel-cli set --tail ''
check '' '' ventrel-cli set --tail = ''
# List entries, each one word: spaces escaped, accents as they are; matched as the program reads
# them, without case, accents or spaces.
check 'Lenta|Média|Rápida|Super\ Lenta|Super\ Rápida' '' ventrel-cli set --speed = ''
check 'Super\ Lenta|Super\ Rápida' '' ventrel-cli set --speed S
check 'Super\ Lenta|Super\ Rápida' '' ventrel-cli set --speed s
check 'Super\ Rápida' '' ventrel-cli set --speed 'Super\ R'
check 'Super\ Lenta' '' ventrel-cli set --speed 'super\ l'
check 'Média' '' ventrel-cli make --speed = M
check 'Média' '' ventrel-cli set --speed m
check 'Média' '' ventrel-cli set --speed me
check 'Média' '' ventrel-cli set --speed MÉ
check 'Rápida' '' ventrel-cli set --speed ra
check '--speed=Média' '' ventrel-cli make --speed=M
check '700\ Hz' '' ventrel-cli set --tone 7
check '1.000\ Hz|1.100\ Hz|1.200\ Hz' '' ventrel-cli set --tone = 1
check 'Bip\ 1' '' ventrel-cli make --beep 'Bip\ 1'
# Inside an open quote readline replaces what follows the quote: the words come as the quote
# takes them, and readline closes it.
check 'Super Rápida' '' ventrel-cli set --speed '"Super R'
check 'Super Lenta' '' ventrel-cli set --speed '"super l'
check 'Super Lenta' '' ventrel-cli set --speed "'Super L"
check 'Bip 1|Bip 2|Bip 3|Bip 4|Bip 5|Bip 6|Bip 7|Bip 8|Bip 9' '' ventrel-cli set --beep '"Bip'
check ' Lenta' '' ventrel-cli set --speed 'Super" L'
# Files: raw names for readline to quote and to mark as folders.
check "a b.rpcfg|it's.rpcfg|placa|placa.rpcfg|sub dir" '-o filenames' ventrel-cli show ''
check 'a b.rpcfg' '-o filenames' ventrel-cli show a
check 'a b.rpcfg' '-o filenames' ventrel-cli show 'a\ '
check 'a b.rpcfg' '-o filenames' ventrel-cli show '"a b'
check "it's.rpcfg" '-o filenames' ventrel-cli write "it\\'"
check 's.rpcfg' '-o filenames' ventrel-cli write "'it'\\''s"
check 'sub dir' '-o filenames' ventrel-cli show 'sub\ '
check 'placa/dentro.rpcfg' '-o filenames' ventrel-cli show placa/
check 'placa|placa.rpcfg' '-o filenames' ventrel-cli read --save pla
check 'placa|placa.rpcfg' '-o filenames' ventrel-cli read --save = pla
check 'a b.rpcfg' '-o filenames' ventrel-cli make -o = a
check 'a b.rpcfg' '-o filenames' ventrel-cli make -qo a
check '--save=a b.rpcfg' '-o filenames' ventrel-cli read --save=a
check '--tools=sub dir/' '-o filenames -o nospace' ventrel-cli read --tools=su
check 'placa|sub dir' '-o filenames' ventrel-cli write --tools ''
check 'sub dir' '-o filenames' ventrel-cli write --tools = s

if ((failures)); then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "all completion cases passed"
