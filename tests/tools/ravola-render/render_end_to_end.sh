#!/bin/bash
# Runs the built ravola-render as a user does: in a working directory of its
# own, with arguments, pipes and exit statuses.
set -u
BIN=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/check.sh"

# No ravola.ini here: the initial state, no error.
check "initial state" '$00FFFF$hello' "$("$BIN" hello)"

# ravola.ini of the working directory is read, as Windows-1250 with CR LF here.
printf 'Sz\xedn1=red\r\nSz\xedn2=blue\r\nM\xf3dszer=2\r\nPostfix= :)\r\n' > ravola.ini
check "working directory preferences" '$FF0000$a$80007F$b$0100FE$c$FF00FF$ :)' "$("$BIN" abc)"
check "--no-prefs" '$00FFFF$abc' "$("$BIN" --no-prefs abc)"

# Lines from a pipe, one result each, in order.
out=$(printf 'x\r\n\ny\n' | "$BIN" --no-prefs --method 1 --colors 000001)
check "piped lines" $'$000001$x\n\n$000001$y' "$out"

# What --print-prefs prints is a preferences file that reads back the same.
"$BIN" --print-prefs --prefix '/me =x' --suffix-method -3 > saved.ini
check "print-prefs status" 0 $?
check "print-prefs reload" "$(cat saved.ini)" "$("$BIN" --prefs saved.ini --print-prefs)"

# Errors: status 2 and one line on standard error.
err=$("$BIN" --method 2x a 2>&1 >/dev/null); status=$?
check "bad method status" 2 "$status"
check "bad method message" "ravola-render: unreadable method for --method: '2x' (a decimal integer is needed)" "$err"
err=$(printf 'ok\n\xff\n' | "$BIN" --no-prefs 2>&1 >/dev/null); status=$?
check "bad input status" 2 "$status"
check "bad input message" "ravola-render: line 2 of the input is not valid UTF-8" "$err"
mkdir unreadable.ini
"$BIN" --prefs unreadable.ini a >/dev/null 2>&1
check "unreadable preferences status" 2 $?

"$BIN" --help | grep -q '^Usage: ravola-render'
check "help" 0 $?

finish_checks
