#!/bin/bash
# A screen reader started while the program's window is already open, as a
# user who starts orca after Ravola (or a busy machine, where the desktop
# tells the program that a screen reader runs only after its window has
# come up): the program's accessibility starts then, and orca hears the
# window and the control that has the focus, as when it was there first.
# Debian's orca (tests/support/orca_session.sh) listens.
set -u
RAVOLA=$1 PROBE=$2 SEND_WM_DELETE=$3 DATA=$4
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../../support/orca_session.sh"
orca_test_session "$@"

# The program starts with no screen reader on the desktop: it reads the
# accessibility bus's state at its start and finds it off.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
start
start_orca

said=$(wait_for_speech "Szöveg text." 60)
check "orca names the window it came to" "$PROGRAM_NAME frame." \
    "$(grep -o -F -m 1 -- "$PROGRAM_NAME frame." "$ORCA_DIR/said.txt")"
check "orca reads the input line that has the focus" "Szöveg text." \
    "$(grep -o -F -m 1 -- "Szöveg text." <<<"$said")"
wait_for_silence 1
{ echo "[orca starts after the program]"; say_log; } >>"$TRANSCRIPT"

stop_orca
"$SEND_WM_DELETE" "$window"
check "closed by the close box" 0 "$(finish)"
check "no Qt warning (but orca's late answers about keys)" "" "$(late_key_warnings_left)"
finish_orca_test "What orca said:"
