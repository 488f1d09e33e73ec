#!/bin/bash
# The real ravola program as a blind user hears it through one keyboard
# session, from the start to the close box: Debian's orca screen reader, with
# its default settings but key echo (off, so that keys do not drown what the
# program says), listens on an X server of the test's own (Xvfb) in a D-Bus
# session of its own, and what it says is captured
# (tests/support/orca_session.sh). The session: the start (the input line),
# Tab round the whole window (each control's name and role), a line typed
# and Enter (what went to the clipboard), Enter on the emptied line, orca's
# "read status bar" command, a method chosen by the arrow keys and Space
# (the focus goes back to the input line), a line cut at the budget (how
# much was kept), the colour chooser opened by Space with the arrow keys in
# its palette, and F1 (the help). The
# whole transcript is printed at the end (ctest keeps it in its log).
set -u
RAVOLA=$1 PROBE=$2 SEND_WM_DELETE=$3 DATA=$4
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/orca_session.sh"
orca_test_session "$@"
hungarian_keyboard

# heard STEP: waits until orca has been quiet for a second, then moves what
# it said since the last step into the transcript under STEP and prints it.
heard() {
    wait_for_silence 1
    local said
    said=$(say_log)
    clear_say_log
    printf '[%s]\n%s\n' "$1" "$said" >>"$TRANSCRIPT"
    printf '%s\n' "$said"
}

# expect NAME TEXT [SECONDS]: waits until an utterance holds TEXT and
# checks it (the utterance as orca said it, or nothing).
expect() {
    local utterance
    utterance=$(wait_for_speech "$2" "${3:-20}")
    check "$1" "$2" "$(grep -o -F -- "$2" <<<"$utterance" | head -1)"
}

# end_run: orca ends first, while the program still answers it (it waits
# long on a program that is ending). Then the close box ends the program.
end_run() {
    wait_for_silence 1
    stop_orca
    "$SEND_WM_DELETE" "$window"
    check "$1: closed by the close box" 0 "$(finish)"
}

# 0. Orca as it comes: typed keys are said, then Enter's key and sentence.
ORCA_KEY_ECHO=on start_orca
start
expect "defaults: orca reads the input line" "Szöveg text." 60
wait_for_silence 1
clear_say_log
# Lower case: a capital's Shift is said, or not, as orca is quick enough.
# Each key waits for its echo: on a loaded machine orca drops the echo of a
# key that comes while it is still busy with the one before, as it would
# for a fast typist.
echoes=()
for key in s z i a; do
    clear_say_log
    xdotool key "$key"
    echoes+=("$(wait_for_speech "$key" 20 | tr -d ' ')")
done
check "defaults: typed keys are said" "s z i a" "${echoes[*]}"
wait_for_silence 1
clear_say_log
xdotool key Return
expect "defaults: Enter's key" "return"
expect "defaults: Enter says what was copied" "A vágólapon: szia."
end_run "defaults"

# The keyboard session.
start_orca
start

# 1. The window opens with the focus in the input line, and orca says so.
expect "orca names the window" "$PROGRAM_NAME frame." 60
expect "orca reads the input line" "Szöveg text."
heard "start" >/dev/null

# 2. Tab round the whole window: each push button by its name and role, the
#    method group on its selected button, then the input line again.
for button in Szín1 Szín2 Szín3 Előtag Utótag Kilépés Súgó; do
    xdotool key Tab
    expect "Tab: $button" "$button push button."
    heard "Tab" >/dev/null
done
xdotool key Tab
expect "Tab: the method group" "Színezés a kezdőszínnel (Szín1)."
expect "Tab: the method's role" "selected radio button"
heard "Tab" >/dev/null
xdotool key Tab
expect "Tab: back to the input line" "Szöveg text."
heard "Tab" >/dev/null

# 3. A line typed (key echo is off: nothing is said) and Enter: the line
#    that went to the clipboard, without its colour codes.
xdotool type --delay 20 "Szia, világ"
check "typing is not echoed" "" "$(heard "typing")"
xdotool key Return
expect "Enter says what was copied" "A vágólapon: Szia, világ."
heard "Enter" >/dev/null
check "the clipboard holds the line" '$00FFFF$Szia, világ' "$(clipboard_becomes '$00FFFF$Szia, világ')"
# Enter again, on the emptied line: nothing is copied, and that is said;
# once more, and the same sentence is said again.
xdotool key Return
expect "Enter on an empty line says so" "A sor üres, a vágólap nem változott."
wait_for_silence 1
xdotool key Return
wait_for_silence 1
check "the same sentence again is said again" 2 \
    "$(grep -c -x -F "A sor üres, a vágólap nem változott." "$ORCA_DIR/said.txt")"
heard "Enter twice on an empty line" >/dev/null

# 4. Orca's "read status bar" (Insert+KP_Enter twice, the desktop layout)
#    reads the status line as it shows: the line without its codes.
xdotool key Insert+KP_Enter Insert+KP_Enter
expect "the status bar is read" "Szia, világ statusbar."
heard "status bar" >/dev/null

# 5. Shift+Tab reaches the method group, Right moves to method 2, Space
#    chooses it and the focus goes back to the input line.
xdotool key shift+Tab
expect "Shift+Tab: the method group" "Színezés a kezdőszínnel (Szín1)."
heard "Shift+Tab" >/dev/null
xdotool key Right
expect "Right: method 2" "Az első színből színátmenet a másodikba."
heard "Right" >/dev/null
xdotool key space
expect "Space: back to the input line" "Szöveg text."
heard "Space" >/dev/null

# 6. A line of 299 letters, pasted: method 2 writes a code before each, and
#    111 of them fit in the budget.
printf 'a%.0s' $(seq 299) | xclip -selection clipboard
xdotool key ctrl+v
heard "paste" >/dev/null
xdotool key Return
expect "a cut line says how much was kept" \
    "A sor túl hosszú volt, 299 karakterből 111 maradt meg. A vágólapon: $(printf 'a%.0s' $(seq 111))."
heard "Enter on a long line" >/dev/null

# 7. Tab to Szín1 and Space open the colour chooser on its OK button; Tab
#    reaches the palette, and the arrow keys move its crosshair.
xdotool key Tab
expect "Tab: Szín1" "Szín1 push button."
heard "Tab" >/dev/null
xdotool key space
expect "the chooser opens" "Színválasztás dialog."
expect "on its OK button" "OK push button."
focus_window 'Színválasztás'
heard "Space on Szín1" >/dev/null
xdotool key Tab
expect "Tab: the palette with its colour" "Színpaletta #00FFFF, ciánkék spin button."
heard "Tab in the chooser" >/dev/null
# Each arrow is said as the colour the palette now holds, in hex and in
# Hungarian words.
xdotool key Down
expect "Down: the palette's new colour" "#00F9F5, ciánkék"
heard "Down in the palette" >/dev/null
xdotool key Escape
focus_window "$PROGRAM_NAME"
heard "Escape" >/dev/null

# 8. F1 opens the help.
xdotool key F1
expect "F1 opens the help" "Súgó -- $PROGRAM_NAME dialog"
focus_window "Súgó -- $PROGRAM_NAME"
heard "F1" >/dev/null
xdotool key Escape
focus_window "$PROGRAM_NAME"
heard "Escape" >/dev/null

end_run "the session"
check "no Qt warning (but orca's late answers about keys)" "" "$(late_key_warnings_left)"
finish_orca_test "What orca said, step by step:"
