#!/bin/bash
# The real ravola program as a screen reader meets it: on an X server of its
# own (Xvfb), in a D-Bus session with the accessibility bus enabled, read
# through AT-SPI (screen_reader_check.py). Reads the main window's controls,
# types a line and presses Enter (the status line announces the line), tabs
# to the method buttons (one stop, as a radio group), moves the selection
# with the arrow keys and chooses with Space, opens the help with F1 and the
# dialogs with Space, closes them with Escape (the chooser from a number
# field) and leaves by the exit button.
set -u
RAVOLA=$1 RENDER=$2 PROBE=$3 DATA=$4
CHECK="/usr/bin/python3 $(dirname "${BASH_SOURCE[0]}")/screen_reader_check.py"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
screen_reader_session "$@"

# Waits (up to 60 s) until the focus is on `$1` ("role | name"); prints
# where it is.
focus_on() {
    $CHECK wait-focus "$1" 2>/dev/null
}

# Presses a key `$2` times, waiting for the focus to move on each time.
press() {
    for _ in $(seq "$2"); do
        xdotool key "$1"
        sleep 0.1
    done
}

start

# 1. The main window's controls: role | name | description | states.
check "main window as read" "frame | $PROGRAM_NAME |  | 
  text | Szöveg |  | focusable,focused,editable
  push button | Szín1 | A kezdőszínt választja ki. #00FFFF | focusable
  push button | Szín2 | A második színt választja ki. #FFFF00 | focusable
  push button | Szín3 | A harmadik színt választja ki. #FF00FF | focusable
  push button | Előtag | Az előtagot szerkeszti. | focusable
  push button | Utótag | Az utótagot szerkeszti. | focusable
  push button | Kilépés | Bezárja a Színezés ablakot. | focusable
  push button | Súgó | Segítséget nyújt a program használatához. | focusable
  status bar | Kész. |  | read only
    notification |  |  | 
  radio button | Színezés a kezdőszínnel (Szín1). |  | focusable,checked
  radio button | Az első színből színátmenet a másodikba. |  | 
  radio button | Az első színből színátmenet a másodikba, majd vissza. |  | 
  radio button | Az első színből átmenet a másodikba, majd a harmadikba. |  | 
  radio button | Véletlenszerű színezés az első színre (Szín1) alapozva. |  | " \
    "$($CHECK tree)"

# 2. A line and Enter: on the clipboard, and the status line says it (as
#    plain text) and announces it; the notification in it is shown with the
#    sentence that a screen reader reads out.
$CHECK watch-status "Szia" "A vágólapon: Szia." >"$WORK/watch.txt" 2>&1 &
watcher=$!
for _ in $(seq 300); do
    grep -q ready "$WORK/watch.txt" && break
    sleep 0.1
done
xdotool type --delay 30 'Szia'
xdotool key Return
expected=$("$RENDER" --no-prefs -- Szia)
check "clipboard after Enter" "$expected" "$(clipboard_becomes "$expected")"
check "status line read after Enter" "yes" \
    "$($CHECK wait-name "status bar" Szia | grep -qx Szia && echo yes || echo no)"
wait "$watcher"
check "status line announced" "ready
announced
notified" "$(cat "$WORK/watch.txt")"

# 3. Eight Tabs reach the method buttons, one stop, on the selected one;
#    Right twice moves the selection and the focus to the third, and Space
#    chooses it and gives the input line the focus back.
press Tab 8
method1="Színezés a kezdőszínnel (Szín1)."
method3="Az első színből színátmenet a másodikba, majd vissza."
check "Tab reaches the selected method" "radio button | $method1" \
    "$(focus_on "radio button | $method1")"
press Right 2
check "Right twice reaches method 3" "radio button | $method3" \
    "$(focus_on "radio button | $method3")"
check "the arrows checked method 3" "$method3" "$($CHECK checked)"
xdotool key space
check "focus back in the input line" "text | Szöveg" "$(focus_on "text | Szöveg")"
check "Space kept method 3" "$method3" "$($CHECK checked)"
xdotool type --delay 30 'abc'
xdotool key Return
expected=$("$RENDER" --no-prefs --method 3 abc)
check "clipboard with method 3" "$expected" "$(clipboard_becomes "$expected")"

# 4. F1 opens the help: a dialog with its text, read-only.
xdotool key F1
check "help as read" "dialog | Súgó -- $PROGRAM_NAME |  | 
  text | Súgó |  | read only
  label | Írta: a Ravola fejlesztője |  | read only
  panel |  |  | " "$($CHECK dialog "Súgó -- $PROGRAM_NAME")"
focus_window "Súgó -- $PROGRAM_NAME"
xdotool key Escape
focus_window "$PROGRAM_NAME"
check "help closed" "text | Szöveg" "$(focus_on "text | Szöveg")"

# 5. Tab and Space on Szín1 open the colour chooser; four Tabs from OK
#    reach the second number field (the first one's arrows are no stops),
#    and Escape closes the chooser from there.
press Tab 1
check "Tab reaches Szín1" "push button | Szín1" "$(focus_on "push button | Szín1")"
xdotool key space
chooser=$($CHECK dialog 'Színválasztás')
check "chooser's controls" "yes" "$(grep -q '^  spin button | Vörös | ' <<<"$chooser" &&
    grep -q '^  spin button | Színpaletta | ' <<<"$chooser" &&
    grep -q '^  spin button | Fehérség | ' <<<"$chooser" && echo yes || echo no)"
focus_window 'Színválasztás'
check "chooser's first focus" "push button | OK" "$(focus_on "push button | OK")"
press Tab 4
check "Tab reaches the green field" "text | Zöld" "$(focus_on "text | Zöld")"
xdotool key Escape
focus_window "$PROGRAM_NAME"
check "chooser closed" "text | Szöveg" "$(focus_on "text | Szöveg")"

# 6. The prefix editor, the same way.
press Tab 4
check "Tab reaches Előtag" "push button | Előtag" "$(focus_on "push button | Előtag")"
xdotool key space
editor=$($CHECK dialog 'Előtag')
check "editor's field" "yes" "$(grep -q '^  text | Előtag |  | focusable' \
    <<<"$editor" && echo yes || echo no)"
focus_window 'Előtag'
check "editor's first focus" "text | Előtag" "$(focus_on "text | Előtag")"
xdotool key Escape
focus_window "$PROGRAM_NAME"
check "editor closed" "text | Szöveg" "$(focus_on "text | Szöveg")"

# 7. Shift+Tab from the input line reaches the method buttons on the
#    selected one, the next leaves the group for Súgó and one more reaches
#    the exit button; Space ends the program as a click does.
press shift+Tab 1
check "Shift+Tab reaches method 3" "radio button | $method3" \
    "$(focus_on "radio button | $method3")"
press shift+Tab 1
check "Shift+Tab leaves the group" "push button | Súgó" "$(focus_on "push button | Súgó")"
press shift+Tab 1
check "Shift+Tab reaches Kilépés" "push button | Kilépés" "$(focus_on "push button | Kilépés")"
xdotool key space
check "exit by Space" 0 "$(finish)"
check "no Qt warning" "" "$(qt_warnings)"

((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
