#!/bin/bash
# Drives the real ravola program on an X server of its own (Xvfb): types a
# line with accents, reads the clipboard from another process, leaves through
# the exit button (settings saved) and through the close box (nothing saved);
# then a broken copy shows its start-up error in a real box. Along the way:
# the window's class is the desktop entry's StartupWMClass, the help opens
# and closes on a key, and no run makes Qt log a warning.
set -u
RAVOLA=$1 RENDER=$2 PROBE=$3 SEND_WM_DELETE=$4 DATA=$5 RCDATA=$6
WORK=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
trap end_session EXIT

start_desktop
DESKTOP_ENTRY=$(dirname "${BASH_SOURCE[0]}")/../../../packaging/hu.ravola.Ravola.desktop

# 1. Type a line with accents; the clipboard holds exactly what ravola-render
#    gives for it with the same (initial) settings. The accented part is
#    pasted: xdotool types letters beyond the keyboard map by remapping a key
#    for each, and on a loaded machine now and then loses one.
start
line='Szia, ő és ű $5 /me'
xdotool type --delay 30 'Szia, '
printf '%s' 'ő és ű $5 /me' | xclip -selection clipboard
xdotool key ctrl+v Return
expected=$("$RENDER" --no-prefs -- "$line")
check "clipboard after Enter" "$expected" "$(clipboard_becomes "$expected")"
# Docks match the window to its menu entry and icon through WM_CLASS's class.
wm_class=$(xprop -id "$window" WM_CLASS 2>&1 | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
check "window class is the desktop entry's StartupWMClass" \
    "$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")" "$wm_class"

# 2. Choose method 3 and leave through the exit button: ravola.ini is written.
xdotool mousemove --sync --window "$window" "$method_x" "$method_y" click 1
xdotool type --delay 30 'abc'
xdotool key Return
expected=$("$RENDER" --no-prefs --method 3 abc)
check "clipboard with method 3" "$expected" "$(clipboard_becomes "$expected")"
# The help, with its animated logo, opens and closes on a key; its logo's
# timer must end with the program without a word from Qt (checked below).
xdotool mousemove --sync --window "$window" "$help_x" "$help_y" click 1
help=$(timeout 20 xdotool search --sync --onlyvisible --name "^Súgó -- $PROGRAM_NAME\$" 2>/dev/null | head -1)
check "help shown" yes "$([[ -n $help ]] && echo yes || echo no)"
if [[ -n $help ]]; then
    sleep 0.5 # a few frames of the logo
    # Typed through the server to the focused help: sent to the help window
    # itself, the key's release would find the window gone.
    xdotool windowfocus --sync "$help" 2>/dev/null
    xdotool key space
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^Súgó' 2>/dev/null | grep -qx "$help" || break
        sleep 0.1
    done
    check "a key closes the help" no \
        "$(xdotool search --onlyvisible --name '^Súgó' 2>/dev/null | grep -qx "$help" && echo yes || echo no)"
fi
xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
check "exit button status" 0 "$(finish)"
check "exit button saves" "$("$RENDER" --no-prefs --method 3 --print-prefs)" "$(cat ravola.ini 2>&1)"

# 3. The close box ends the program with status 0 and writes nothing.
rm -f ravola.ini
start
xdotool mousemove --sync --window "$window" "$method_x" "$method_y" click 1
"$SEND_WM_DELETE" "$window"
check "close box status" 0 "$(finish)"
check "close box saves nothing" "absent" "$([[ -e ravola.ini ]] && echo present || echo absent)"
check "no Qt warning in any run" "" "$(qt_warnings)"

# 4. A copy without its main class name: the error box appears on the
#    display (and the text on standard error); closing it ends the start with 1.
#    The copy finds its error box helper beside itself, as in a build folder.
cp "$RAVOLA" "$WORK/broken"
ln -sf "$(dirname "$RAVOLA")/ravola-errorbox" "$WORK/ravola-errorbox"
"$RCDATA" remove "$WORK/broken" rcdata 1001
rm -f "$WORK/status.txt"
( "$WORK/broken" 2>"$WORK/broken.txt"; echo $? > "$WORK/status.txt" ) &
APP_PID=$!
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Error$' 2>/dev/null | head -1)
check "error box shown" "yes" "$([[ -n $box ]] && echo yes || echo no)"
check "error box holds the start" "" "$(cat "$WORK/status.txt" 2>/dev/null)"
if [[ -n $box ]]; then
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key --window "$box" Return
fi
check "error box status" 1 "$(finish)"
check "error box text" "Unable to start the application.  No main class specified." \
    "$(head -1 "$WORK/broken.txt")"

((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
