#!/bin/bash
# The installed completion as bash-completion's loader finds it: installed under the command's
# own name, it is loaded on demand and completes ventrel-cli.
# Usage: completion_loader_test.sh <build folder> <scratch folder>
set -u
build=$1 work=$2
loader=/usr/share/bash-completion/bash_completion
if [[ ! -f $loader ]]; then
  echo "bash-completion is not installed ($loader): skipped"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
installed=$work/prefix/share/bash-completion/completions/ventrel-cli
[[ -f $installed ]] || {
  echo "no completion installed at $installed"
  exit 1
}
# Only the install's share folder and an empty user folder: nothing else can answer.
got=$(XDG_DATA_DIRS=$work/prefix/share BASH_COMPLETION_USER_DIR=$work/user \
  timeout 60 bash --norc --noprofile -i -c '
    source "$0" || exit 3
    complete -p ventrel-cli 2>/dev/null && { echo "loaded before the loader ran"; exit 1; }
    _completion_loader ventrel-cli
    complete -p ventrel-cli' "$loader" 2> "$work/stderr")
if [[ $got != "complete -F _ventrel_cli ventrel-cli" ]]; then
  echo "after _completion_loader ventrel-cli: [$got]"
  cat "$work/stderr"
  exit 1
fi
echo "the loader found $installed"
