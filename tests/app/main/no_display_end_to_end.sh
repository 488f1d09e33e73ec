#!/bin/bash
# Starts the built ravola where there is no display, as over SSH or in a
# service: a message on standard error and exit status 1, no abort. --help
# and --version need no display: they print their text and exit 0.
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

# The usage: its options, the folder this (not installed) copy works in and
# the manual page; wherever --help stands, and before --version.
for args in "--help" "--version --help" "ignored --help"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    usage=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$BIN" $args 2>"$WORK/err.txt")
    check "$args: status" 0 "$?"
    check "$args: nothing on standard error" "" "$(cat "$WORK/err.txt")"
    check "$args: usage line" "Usage: ravola [--help | --version]" "$(head -1 <<<"$usage")"
    missing=
    for part in '  --help ' '  --version ' '$XDG_DATA_HOME/ravola' 'ravola(1)' \
        '  the current folder (this copy is not installed)'; do
        grep -qF -- "$part" <<<"$usage" || missing+="[$part] "
    done
    check "$args: options, folders and manual page named" "" "$missing"
done
rm -f "$WORK/err.txt"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$BIN" --version); status=$?
check "--version: status" 0 "$status"
check "--version: text" "ravola " "${version%%[0-9]*}"
check "nothing made by --help or --version" "" "$(ls -A "$WORK")"

finish_checks
