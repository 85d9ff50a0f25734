# shellcheck shell=bash
# A virtual X display of the caller's own. The caller owns the end: it kills $xvfb_pid in its own
# exit trap, set between the two steps so that a display that never answers is ended too.

# Starts Xvfb on the first free display number; it writes that number into FILE once it takes
# clients. Its output goes to LOG (default: nowhere). Sets xvfb_pid.
#   start_xvfb FILE [LOG]
# -noreset: by default the server resets when its last client leaves and drops a client that
# connects meanwhile, whose XOpenDisplay then fails (a window manager started right after a
# readiness probe did).
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1" >"${2:-/dev/null}" 2>&1 &
  # shellcheck disable=SC2034 # the caller ends it
  xvfb_pid=$!
}

# Waits up to SECONDS for the number in FILE and exports DISPLAY; fails when none came.
#   await_display FILE SECONDS
await_display() {
  local _
  for _ in $(seq $(($2 * 10))); do
    [ -s "$1" ] && break
    sleep 0.1
  done
  [ -s "$1" ] || return 1
  DISPLAY=":$(head -n 1 "$1")"
  export DISPLAY
}
