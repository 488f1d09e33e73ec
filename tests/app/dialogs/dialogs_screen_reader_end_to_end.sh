#!/bin/bash
# The real ravola program's dialogs as a screen reader reaches them, through
# AT-SPI in a D-Bus session of the test's own (dialogs_screen_reader_check.py,
# Debian's python3-pyatspi): the questions about the input line's text that
# once hung it, the press action on Szín1 (it returns at once, and a second
# press behind the open chooser is refused), out-of-range values for the
# whiteness strip and the palette, and the help text's lines.
set -u
RAVOLA=$1 PROBE=$2 SEND_WM_DELETE=$3 DATA=$4
CHECK="/usr/bin/python3 $(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/dialogs_screen_reader_check.py"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
screen_reader_session "$@"
start

dialog_gone() { # waits up to 20 s for no window titled $1; prints "closed"
    for _ in $(seq 200); do
        if ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
            echo closed
            return
        fi
        sleep 0.1
    done
    echo "still open"
}

# 1. The word, the line and the character at the end of "abc": the word
#    once spun forever inside the native boundary finder.
xdotool type --delay 30 'abc'
sleep 0.5
check "text questions at the end of the input line" "word at end: 'abc' 0 3
line at end: 'abc' 0 3
char at end: '' -1 -1" "$($CHECK word-at-end 2>&1)"

# 2. Pressing Szín1 returns while the chooser it opens stays open; Szín2
#    pressed behind it opens nothing.
check "press returns, and one chooser only" "Szín1: returned
chooser open: yes
Szín2: returned
choosers: 1" "$($CHECK press-twice 2>&1)"

# 3. Values far out of range are clamped, without overflow (UBSan halts the
#    program on one).
check "strip and palette clamp what they are given" "Fehérség 2147483647: 210 of 0..210
Fehérség -2147483648: 0 of 0..210
Színpaletta 2147483647: 36749 of 0..36749
Színpaletta -2147483648: 0 of 0..36749" "$($CHECK strip-limits 2>&1)"

# 4. Mégse, pressed in the chooser, closes it.
check "Mégse pressed" returned "$($CHECK press Mégse 2>&1)"
check "chooser closed" closed "$(dialog_gone Színválasztás)"

# 5. The help text, line by line: each line below the one before, nothing
#    past the end.
check "Súgó pressed" returned "$($CHECK press Súgó 2>&1)"
check "help text read line by line" "yes
each below the one before: yes
more lines than paragraphs: yes
extents at the end: (0, 0, 0, 0)
line past the end: '' -1 -1" "$($CHECK help-lines 2>&1 | sed 's/^lines: [0-9]*, tiling the text: //')"
help=$(xdotool search --onlyvisible --name "^Súgó -- $PROGRAM_NAME\$" 2>/dev/null | head -1)
[[ -n $help ]] && xdotool windowfocus --sync "$help" 2>/dev/null
xdotool key Escape
check "help closed" closed "$(dialog_gone "Súgó -- $PROGRAM_NAME")"

"$SEND_WM_DELETE" "$window"
check "closed by the close box" 0 "$(finish)"
check "no Qt warning" "" "$(qt_warnings)"
((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
