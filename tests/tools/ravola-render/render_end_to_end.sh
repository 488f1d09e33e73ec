#!/bin/bash
# Runs the built ravola-render as a user does: in a working directory of its
# own, with arguments, pipes and exit statuses.
#   render_end_to_end.sh RAVOLA_RENDER BIN_TO_DATA
# BIN_TO_DATA is the path from an installed executable's folder to its data
# folder (share/ravola beside bin for a package).
set -u
BIN=$1
BIN_TO_DATA=$2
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
check "bad method message" "ravola-render: unreadable method for --method: '2x' (a decimal integer is needed); see ravola-render --help" "$err"
err=$("$BIN" --no-prefs --colors FF80 a 2>&1 >/dev/null); status=$?
check "short hex colour status" 2 "$status"
check "short hex colour message" "ravola-render: unreadable colour for --colors: 'FF80' (a hexadecimal colour has six digits, RRGGBB); see ravola-render --help" "$err"
check "#RRGGBB colour" '$FF8000$a' "$("$BIN" --no-prefs --colors '#ff8000' a)"
err=$(printf 'ok\n\xff\n' | "$BIN" --no-prefs 2>&1 >/dev/null); status=$?
check "bad input status" 2 "$status"
check "bad input message" "ravola-render: line 2 of the input is not valid UTF-8" "$err"
# A flag with "=" is refused, never read as an empty word that leaves the
# input unread.
out=$(echo piped | "$BIN" --no-prefs --raw= 2>"$WORK/flag.err"); status=$?
check "flag with = status" 2 "$status"
check "flag with = output" "" "$out"
check "flag with = message" "ravola-render: option --raw takes no value; see ravola-render --help" \
    "$(cat "$WORK/flag.err")"
mkdir unreadable.ini
"$BIN" --prefs unreadable.ini a >/dev/null 2>&1
check "unreadable preferences status" 2 $?

"$BIN" --help | grep -q '^Usage: ravola-render'
check "help" 0 $?

# A bot writes a line and waits: the answer comes before the next line is
# written, although the output is buffered.
coproc RENDER { "$BIN" --no-prefs --method 1 --colors 000001 --stats 2>"$WORK/coproc.err"; }
to_render=${RENDER[1]}
from_render=${RENDER[0]}
for word in first second; do
    echo "$word" >&"$to_render"
    reply="(nothing within 5 s)"
    read -r -t 5 reply <&"$from_render"
    check "answer to '$word' without waiting" "\$000001\$$word" "$reply"
done
exec {to_render}>&-
wait "$RENDER_PID"
check "coprocess status" 0 $?
check "coprocess totals" "total of 2 lines: 27 bytes; dropped: prefix 0, line 0, suffix 0" \
    "$(tail -n 1 "$WORK/coproc.err")"

# A write that fails is an error (status 1 and the reason), whatever was written.
for args in "--no-prefs hello" "--no-prefs --print-prefs" "--help" "--version"; do
    err=$("$BIN" $args 2>&1 >/dev/full); status=$?
    check "full disk status ($args)" 1 "$status"
    check "full disk message ($args)" "ravola-render: cannot write the output: No space left on device" "$err"
done
err=$(printf 'a\nb\n' | "$BIN" --no-prefs 2>&1 >/dev/full); status=$?
check "full disk status (stream)" 1 "$status"
check "full disk message (stream)" "ravola-render: cannot write the output: No space left on device" "$err"
err=$("$BIN" --no-prefs hello 2>&1 >&-); status=$?
check "closed output status" 1 "$status"
check "closed output message" "ravola-render: cannot write the output: Bad file descriptor" "$err"

# With --stats standard error is output too: lost figures give status 1, also
# when only the final flush fails.
printf 'a\nb\n' | "$BIN" --no-prefs --stats >/dev/null 2>/dev/full; status=$?
check "stats to a full disk" 1 "$status"
"$BIN" --no-prefs --stats word >/dev/null 2>/dev/full; status=$?
check "stats of words to a full disk" 1 "$status"
printf 'a\nb\n' | "$BIN" --no-prefs >/dev/null 2>/dev/full; status=$?
check "no stats asked, standard error unused" 0 "$status"

# So is a read that fails.
err=$("$BIN" --no-prefs 2>&1 </tmp >/dev/null); status=$?
check "unreadable input status" 1 "$status"
check "unreadable input message" "ravola-render: cannot read the input: Is a directory" "$err"

# A reader that stops early ends the filter quietly, as it ends other filters.
yes 'a line of text' | head -n 300000 | "$BIN" --no-prefs --method 2 2>"$WORK/pipe.err" | head -n 1 >/dev/null
status=${PIPESTATUS[2]}
[[ $status == 141 || $status == 1 ]] && status=quiet
check "closed pipe ends it" quiet "$status"
check "closed pipe says nothing" "" "$(cat "$WORK/pipe.err")"

# The same seed gives the same shades on every run.
first=$(printf 'abc def\nabc def\n' | "$BIN" --no-prefs --method 5 --seed 12345)
check "seeded run repeats" "$first" "$(printf 'abc def\nabc def\n' | "$BIN" --no-prefs --method 5 --seed 12345)"

# An installed copy (its data folder at BIN_TO_DATA from its own folder) reads
# the window's settings in the user's folder, from whatever folder it runs in.
mkdir -p installed/bin "installed/bin/$BIN_TO_DATA" xdg/ravola home/.local/share/ravola elsewhere
cp "$BIN" installed/bin/ravola-render
printf 'M\xf3dszer=1\r\nSz\xedn1=F87F00\r\n' > xdg/ravola/ravola.ini
printf 'Sz\xedn1=0000AA\r\n' > home/.local/share/ravola/ravola.ini
printf 'Sz\xedn1=000001\r\n' > elsewhere/ravola.ini
cd elsewhere
check "installed: the user's settings" '$F87F00$hello' \
    "$(XDG_DATA_HOME="$WORK/xdg" HOME="$WORK/home" ../installed/bin/ravola-render hello)"
check "installed: HOME when XDG_DATA_HOME is unset" '$0000AA$hello' \
    "$(env -u XDG_DATA_HOME HOME="$WORK/home" ../installed/bin/ravola-render hello)"
check "installed: --help names the file" "This copy reads: $WORK/xdg/ravola/ravola.ini" \
    "$(XDG_DATA_HOME="$WORK/xdg" ../installed/bin/ravola-render --help | grep -o 'This copy reads: .*')"
err=$(env -u XDG_DATA_HOME -u HOME ../installed/bin/ravola-render hello 2>&1 >/dev/null); status=$?
check "installed without a user's folder: status" 2 "$status"
check "installed without a user's folder: message" \
    "ravola-render: cannot find the window's settings: HOME is not set (give --prefs FILE or --no-prefs)" "$err"
check "installed: --prefs still wins" '$000001$hello' \
    "$(XDG_DATA_HOME="$WORK/xdg" ../installed/bin/ravola-render --prefs ravola.ini hello)"
# The build-tree copy keeps reading the working directory's file.
check "build tree: the working directory" '$000001$hello' \
    "$(XDG_DATA_HOME="$WORK/xdg" "$BIN" hello)"
cd "$WORK"

finish_checks
