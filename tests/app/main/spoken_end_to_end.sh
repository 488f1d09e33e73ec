#!/bin/bash
# The real ravola program as a blind user hears it: Debian's orca screen
# reader, with its default settings (key echo off), listens on an X server
# of the test's own (Xvfb) in a D-Bus session of its own, and what it says
# is captured (tests/support/orca_session.sh). One Tab from the input line
# reaches Szín1, and orca says the button's name and role; the close box
# ends the program.
set -u
RAVOLA=$1 PROBE=$2 SEND_WM_DELETE=$3 DATA=$4
if [[ -z ${RAVOLA_IN_DBUS_SESSION:-} ]]; then
    exec env RAVOLA_IN_DBUS_SESSION=1 dbus-run-session -- "$0" "$@"
fi
WORK=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/orca_session.sh"
trap 'stop_orca; end_session' EXIT
# The program reads the accessibility bus's state at its start; orca has
# enabled it by then, and this makes sure.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

start_xvfb
cp "$DATA"/*.gif "$DATA"/*.jpg "$WORK"/
cd "$WORK"
probe_controls
start_orca
start

# The window opens with the focus in the input line, and orca says so.
check "orca reads the input line" "Szöveg text." "$(wait_for_speech "Szöveg" 60)"
wait_for_silence 1
clear_say_log

xdotool key Tab
heard=$(wait_for_speech "Szín1" 20)
check "orca says the focused button's name and role" "Szín1 push button." "$heard"
[[ -n $heard ]] || { echo "orca said since the Tab:"; say_log; }

# Orca ends first, while the program still answers it (it waits long on a
# program that is ending), and once it has answered every key: a key event
# that the program still holds for the screen reader when it ends is never
# freed. Then the close box ends the program.
wait_for_silence 1
stop_orca
"$SEND_WM_DELETE" "$window"
check "closed by the close box" 0 "$(finish)"
# Qt asks the screen reader about every key and warns when the answer
# comes late (orca is slow on a busy machine); it then handles the key
# itself.
check "no Qt warning" "" "$(qt_warnings | grep -v 'QSpiApplication::keyEventError')"

((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
