#!/bin/bash
# A notice over the window as a blind user hears it: ravola.ini is a folder,
# so the program starts with its defaults and says why in a notice once the
# window shows. Debian's orca screen reader (tests/support/orca_session.sh,
# key echo off) reads the notice whole: the alert, what happened with the
# file's path, why, what to do and the system's reason, and its OK button.
# The transcript is printed at the end.
set -u
RAVOLA=$1 PROBE=$2 SEND_WM_DELETE=$3 DATA=$4
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/orca_session.sh"
orca_test_session "$@"

mkdir ravola.ini
start_orca
start

# The notice's words come as orca's lines (a line break in the text ends
# one); each is checked where it stands.
path=$(cd "$WORK" && pwd -P)/ravola.ini
said=$(wait_for_speech "Is a directory." 60)
# Then the button that has the focus (a loaded machine says it later).
wait_for_speech "OK push button." 20 >/dev/null
check "orca names the alert" "alert $PROGRAM_NAME." "$(grep -o -F -m 1 -- \
    "alert $PROGRAM_NAME." "$ORCA_DIR/said.txt")"
for words in "A beállításokat nem sikerült beolvasni ebből a fájlból: $path" \
    "A program az alapbeállításokkal indul." \
    "A fájl helyén egy mappa áll, nem közönséges fájl." \
    "Nevezze át vagy vigye máshová a mappát, hogy a program a helyére közönséges fájlt írhasson." \
    "Is a directory." "OK push button."; do
    check "orca reads: $words" "$words" "$(grep -o -F -m 1 -- "$words" "$ORCA_DIR/said.txt")"
done
[[ -n $said ]] || { echo "orca said:"; say_log; }
wait_for_silence 1
{ echo "[start, the notice]"; say_log; } >>"$TRANSCRIPT"
clear_say_log

# Orca ends before any key (see spoken_end_to_end.sh: a key that the
# program still holds for the screen reader when it ends is never freed;
# a key on the notice while orca reads it has been seen to stall orca).
# The notice is the window of that title that belongs to another (the main
# window); Enter on it closes it, then the close box ends the program.
stop_orca
for id in $(xdotool search --onlyvisible --name "^$PROGRAM_NAME\$" 2>/dev/null); do
    if xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'window id'; then
        box=$id
    else
        window=$id
    fi
done
check "the notice is a window of its own" "yes" "$([[ -n ${box:-} ]] && echo yes || echo no)"
if [[ -n ${box:-} ]]; then
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
fi
"$SEND_WM_DELETE" "$window"
check "closed by the close box" 0 "$(finish)"
check "no Qt warning (but orca's late answers about keys)" "" "$(late_key_warnings_left)"
finish_orca_test "What orca said:"
