#!/bin/sh
# Stands in for the web browser that Wine's winebrowser starts: keeps the addresses it was given,
# one a line, in a file beside itself named like it with .record.
record="${0%.sh}.record"
printf '%s\n' "$@" >"$record.partial" && mv "$record.partial" "$record"
