#!/bin/bash
# The colour chooser as a blind user hears it: Debian's orca screen reader
# (tests/support/orca_session.sh) listens while the keyboard opens the
# chooser from Szín1 and moves the palette's crosshair and the whiteness
# strip's triangle with the arrow keys. Each step must be spoken as the
# colour the chooser now holds, "#RRGGBB" with its Hungarian words.
set -u
RAVOLA=$1 PROBE=$2 SEND_WM_DELETE=$3 DATA=$4
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/orca_session.sh"
orca_test_session "$@"

start_orca
start
wait_for_speech "Szöveg" 60 >/dev/null
wait_for_silence 1

# tab_to NAME: presses Tab (at most 20 times) until orca names NAME.
tab_to() {
    local i
    for i in $(seq 20); do
        clear_say_log
        xdotool key Tab
        wait_for_silence 1
        grep -q -F -- "$1" <(say_log) && return 0
    done
    return 1
}
# arrow KEY: presses KEY and prints what orca said about it.
arrow() {
    clear_say_log
    xdotool key "$1"
    wait_for_speech "#" 10 >/dev/null
    wait_for_silence 1
    say_log | sed 's/ *$//' | paste -sd ' '
}

tab_to "Szín1"
clear_say_log
xdotool key space
chooser=$(timeout 20 xdotool search --sync --onlyvisible --name '^Színválasztás$' 2>/dev/null | head -1)
check "Space on Szín1 opens the chooser" yes "$([[ -n $chooser ]] && echo yes || echo no)"
wait_for_silence 1

# The palette and the strip are spin boxes to orca: it speaks a focused spin
# box's text when its value changes, where a slider's or colour chooser's
# value would be a bare number. The palette starts at Szín1's colour itself,
# and each step is said as the colour picked there.
check "Tab reaches the palette" yes "$(tab_to "Színpaletta" && echo yes || say_log)"
check "orca names the palette with its colour" "Színpaletta #00FFFF, ciánkék spin button." \
    "$(say_log | grep -F Színpaletta)"
check "Down on the palette is said as the new colour" "#00F9F5, ciánkék" "$(arrow Down)"
check "Right on the palette is said as the new colour" "#00D3F9, ciánkék" "$(arrow Right)"
# The strip holds the colour the palette picked; Down adds white.
check "Tab reaches the strip" yes "$(tab_to "Fehérség" && echo yes || say_log)"
check "orca names the strip with its colour" "Fehérség #00D3F9, ciánkék spin button." \
    "$(say_log | grep -F Fehérség)"
check "Down on the strip is said as the new colour" "#06D4F9, ciánkék" "$(arrow Down)"
check "Shift+Down on the strip too" "#07D4F9, ciánkék" "$(arrow shift+Down)"

# Escape closes the chooser; orca ends while the program still answers it,
# then the close box ends the program.
xdotool key Escape
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Színválasztás$' >/dev/null 2>&1 || break
    sleep 0.1
done
wait_for_silence 1
stop_orca
"$SEND_WM_DELETE" "$window"
check "closed by the close box" 0 "$(finish)"
check "no Qt warning (but orca's late answers about keys)" "" "$(late_key_warnings_left)"
((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
