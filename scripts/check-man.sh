#!/bin/sh
# Renders each man page given with groff and with man, all warnings on, and fails when
# either reports anything or fails.
set -u
status=0
for page in "$@"; do
    out=$(groff -ww -z -man "$page" 2>&1) || { echo "$page: groff failed"; status=1; }
    [ -z "$out" ] || { echo "$page: groff: $out"; status=1; }
    out=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || { echo "$page: man failed"; status=1; }
    [ -z "$out" ] || { echo "$page: man: $out"; status=1; }
done
exit $status
