#!/bin/bash
# Runs the real main window on the toolkit's Windows API backend
# (ravola-widget-demo.exe, built by scripts/build-windows)
# under Wine, on an X server of its own (Xvfb), in a fresh Wine prefix made
# here in a temporary folder, with the pictures of data/ and a ravola.ini:
# the window appears with its title; a screen reader (MSAA, read by
# read-window.exe) finds its components by role and name; the screenshot
# shows the status line's colour where the layout put it; Tab moves the
# focus; a line typed with SendInput (send-keys.exe) and Enter reaches the
# clipboard, coloured, and the status line; F1 opens the help, Escape closes
# it; a click on a method button and on Kilépés saves the settings and ends
# the program with status 0; a second run ends on the close box with status
# 0 and saves nothing.
#   widget_demo_under_wine.sh WINDOWS_BUILD_DIR DATA_DIR
set -u
BUILD=$1
DATA=$(cd "$2" && pwd)
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$HERE/../../../support/wine_session.sh"
TITLE=$PROGRAM_NAME

require_tools "windows gui" "$WINE" xdotool xclip xwd Xvfb
start_wine_session --display
mkdir -p "$WORK/app"

cp "$DATA"/*.gif "$DATA"/*.jpg "$DATA"/ravola.ini "$WORK/app/"
copy_programs "$BUILD" ravola-widget-demo.exe send-keys.exe read-window.exe
cd "$WORK/app"

make_wine_prefix

start_demo() { start_program ../ravola-widget-demo.exe; }
# components: what read-window.exe reads of the main window, one line each.
components() { read_window "$TITLE"; }

# centre BOX: the middle of "LEFT TOP RIGHT BOTTOM".
centre() {
    local l t r b
    read -r l t r b <<<"$1"
    echo "$(( (l + r) / 2 )) $(( (t + b) / 2 ))"
}

# click BOX: a left click in the middle of a box on the screen.
click() {
    local x y
    read -r x y <<<"$(centre "$1")"
    xdotool mousemove --sync "$x" "$y" click 1
}

start_demo
window=$(find_window "$TITLE")
check "the window appears with its title" yes "$([[ -n $window ]] && echo yes || echo no)"

lines=$(components)
status_box=$(field "$lines" $ROLE_STATUSBAR "Kész." 6)
check "a screen reader finds the status line, a status bar named Kész." yes \
    "$([[ -n $status_box ]] && echo yes || echo no)"
check "the status line's value is its text" "Kész." "$(field "$lines" $ROLE_STATUSBAR "Kész." 4)"
check "the input line is an editable text named Szöveg" yes \
    "$([[ -n $(field "$lines" $ROLE_TEXT "Szöveg" 6) ]] && echo yes || echo no)"
check "the input line has the focus" yes "$(focused "$lines" "Szöveg")"
check "Szín1 is a push button described by its hover text and colour" \
    "A kezdőszínt választja ki. #00FFFF" "$(field "$lines" $ROLE_PUSHBUTTON "Szín1" 5)"
check "method 1 is a checked radio button" 10 \
    "$(printf '%x' $(( 16#$(field "$lines" $ROLE_RADIOBUTTON "Színezés a kezdőszínnel (Szín1)." 3) & 16#10 )))"

# The status line's colour, at its right end (clear of the text), on the
# screen that the X server shows.
xwd -root -silent >shot.xwd
read -r left top right bottom <<<"$status_box"
check "the screenshot shows the status line's colour where the layout put it" "0 36 74" \
    "$(python3 "$HERE/xwd_pixels.py" shot.xwd "$((right - 3)),$(( (top + bottom) / 2 ))")"

# Tab leaves the input line for Szín1; Shift+Tab comes back.
"$WINE" ../send-keys.exe --wait-title "$TITLE" key:tab >/dev/null 2>&1
check "Tab moves the focus to Szín1" yes "$(focused "$(components)" "Szín1")"
"$WINE" ../send-keys.exe --wait-title "$TITLE" key:shift+tab >/dev/null 2>&1
check "Shift+Tab moves it back to the input line" yes "$(focused "$(components)" "Szöveg")"

# Typed with accented capitals, then Enter: the coloured line on the
# clipboard (read from X while the program runs) and in the status line.
LINE="Árvíztűrő TÜKÖRFÚRÓGÉP ő"
"$WINE" ../send-keys.exe --wait-title "$TITLE" "text:$LINE" key:return >/dev/null 2>&1
sleep 1
check "Enter puts the coloured line on the clipboard" "\$00FFFF\$$LINE" \
    "$(xclip -selection clipboard -o -t UTF8_STRING 2>/dev/null)"
lines=$(components)
check "the status line shows the line" yes \
    "$([[ -n $(field "$lines" $ROLE_STATUSBAR "$LINE" 6) ]] && echo yes || echo no)"
# The alert that a screen reader reads out after Enter (raised with
# EVENT_SYSTEM_ALERT), named with the sentence.
check "an alert says what went to the clipboard" "A vágólapon: $LINE." \
    "$(awk -F'\t' -v role=$ROLE_ALERT '$1 == role { print $2; exit }' <<<"$lines")"

# F1 opens the help, whose text a screen reader reads as read-only text;
# Escape closes it.
HELP="Súgó -- $TITLE"
"$WINE" ../send-keys.exe --wait-title "$TITLE" key:f1 >/dev/null 2>&1
help=$(timeout 20 xdotool search --sync --onlyvisible --name "^$HELP\$" 2>/dev/null | head -1)
check "F1 opens the help" yes "$([[ -n $help ]] && echo yes || echo no)"
help_state=$(read_window "$HELP" |
    awk -F'\t' -v role=$ROLE_TEXT '$1 == role && $2 == "Súgó" { print $3; exit }')
check "the help's text is read-only text named Súgó" yes \
    "$([[ -n $help_state ]] && (( (16#$help_state & 16#40) != 0 )) && echo yes || echo no)"
"$WINE" ../send-keys.exe --wait-title "$HELP" key:escape >/dev/null 2>&1
for _ in $(seq 50); do
    [[ -z $(xdotool search --onlyvisible --name "^$HELP\$" 2>/dev/null) ]] && break
    sleep 0.1
done
check "Escape closes it" "" "$(xdotool search --onlyvisible --name "^$HELP\$" 2>/dev/null)"

# A click on Szín1 opens the colour chooser, whose palette, whiteness strip
# and number fields a screen reader finds; its close box closes it and the
# main window is the foreground window again, where the keyboard goes on.
CHOOSER="Színválasztás"
click "$(field "$(components)" $ROLE_PUSHBUTTON "Szín1" 6)"
chooser=$(timeout 20 xdotool search --sync --onlyvisible --name "^$CHOOSER\$" 2>/dev/null | head -1)
check "a click on Szín1 opens the colour chooser" yes "$([[ -n $chooser ]] && echo yes || echo no)"
chooser_lines=$(read_window "$CHOOSER")
# The palette and the whiteness strip are spin buttons (52) whose value is
# the colour in words.
check "the chooser's whiteness strip tells its colour" "#00FFFF, ciánkék" \
    "$(field "$chooser_lines" 52 "Fehérség" 4)"
check "the chooser's palette tells its colour" "#00FFFF, ciánkék" \
    "$(field "$chooser_lines" 52 "Színpaletta" 4)"
check "the chooser's red number shows the red of Szín1" 0 "$(field "$chooser_lines" $ROLE_TEXT "Vörös" 4)"
"$WINE" ../send-keys.exe --wait-title "$CHOOSER" close >/dev/null 2>&1
for _ in $(seq 50); do
    [[ -z $(xdotool search --onlyvisible --name "^$CHOOSER\$" 2>/dev/null) ]] && break
    sleep 0.1
done
check "the chooser's close box closes it" "" "$(xdotool search --onlyvisible --name "^$CHOOSER\$" 2>/dev/null)"
check "the main window is the foreground window again" yes \
    "$("$WINE" ../send-keys.exe --wait-title "$TITLE" >/dev/null 2>&1 && echo yes || echo no)"

# The pointer over Kilépés shows its hover text in the status line; out of
# the window, the status line is ready again.
lines=$(components)
read -r x y <<<"$(centre "$(field "$lines" $ROLE_PUSHBUTTON "Kilépés" 6)")"
xdotool mousemove --sync "$((x - 2))" "$y" mousemove --sync "$x" "$y"
sleep 0.5
check "the pointer over Kilépés shows its hover text" yes \
    "$([[ -n $(field "$(components)" $ROLE_STATUSBAR "Bezárja a Színezés ablakot." 6) ]] && echo yes || echo no)"
xdotool mousemove --sync 900 700
sleep 0.5
check "the pointer leaving the window makes the status line ready" yes \
    "$([[ -n $(field "$(components)" $ROLE_STATUSBAR "Kész." 6) ]] && echo yes || echo no)"

# A click on method 2, then on Kilépés: saved, and a clean end.
click "$(field "$lines" $ROLE_RADIOBUTTON "Az első színből színátmenet a másodikba." 6)"
sleep 0.5
click "$(field "$lines" $ROLE_PUSHBUTTON "Kilépés" 6)"
check "Kilépés ends the program with status 0" 0 "$(wait_status)"
check "Kilépés saved the method clicked" "Módszer=2" "$(grep '^Módszer=' ravola.ini)"
check "nothing on standard error" "" "$(cat err.txt)"

# Second run: method 3 clicked, then the close box: status 0, nothing saved.
start_demo
find_window "$TITLE" >/dev/null
lines=$(components)
click "$(field "$lines" $ROLE_RADIOBUTTON "Az első színből színátmenet a másodikba, majd vissza." 6)"
sleep 0.5
"$WINE" ../send-keys.exe --wait-title "$TITLE" close >/dev/null 2>&1
check "the close box ends the program with status 0" 0 "$(wait_status)"
check "the close box saved nothing" "Módszer=2" "$(grep '^Módszer=' ravola.ini)"

finish_checks
