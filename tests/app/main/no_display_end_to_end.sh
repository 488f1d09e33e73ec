#!/bin/bash
# Starts the built ravola where there is no display, as over SSH or in a
# service: a message on standard error and exit status 1, no abort.
set -u
BIN=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/check.sh"

err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$BIN" 2>&1 >/dev/null); status=$?
check "no display: status" 1 "$status"
check "no display: message" 1 "$(grep -c 'cannot open the display: DISPLAY is not set' <<<"$err")"

# A Wayland address that leads nowhere is left to Qt, whose failure ends the
# start the same way.
err=$(env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=ravola-nowhere "$BIN" 2>&1 >/dev/null)
status=$?
check "no Wayland either: status" 1 "$status"
check "no Wayland either: message" 1 "$(grep -c '^ravola: cannot open the display: ' <<<"$err")"
check "nothing dumped" "" "$(ls "$WORK")"

finish_checks
