#!/bin/sh
# Runs a Windows test program under Wine with standard error appended to a log file.
# Wine hands that descriptor on to every process it starts for the program, and a console host
# that Wine leaves behind after a console tool was ended by force keeps it open: were it ctest's
# output pipe, ctest would wait for that host until the test's time-out.
#   wine_stderr.sh <log> <program> [arguments]
log=$1
shift
exec wine "$@" 2>>"$log"
