#!/bin/bash
# Two copies of the real ravola program in one folder, on an X server of
# their own (Xvfb): the second window opens one cascade step (20, 20) from
# the first instead of exactly over it, and the save at each Kilépés keeps
# what the other saved: the first leaves with method 3, then the second,
# which changed nothing, leaves too, and ravola.ini keeps method 3.
set -u
RAVOLA=$1 RENDER=$2 PROBE=$3 DATA=$4
WORK=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
trap end_session EXIT

start_desktop
start
first=$window
# The second copy, beside the first.
( "$RAVOLA" 2>>"$WORK/stderr.txt"; echo $? > "$WORK/second-status.txt" ) &
APP_PIDS+=("$!")
second=
for _ in $(seq 300); do
    second=$(xdotool search --onlyvisible --name "$PROGRAM_NAME" 2>/dev/null | grep -vx "$first" | head -1)
    [[ -n $second ]] && break
    sleep 0.1
done
check "the second window appears" yes "$([[ -n $second ]] && echo yes || echo no)"

# Where a window stands on the screen: "x y".
position() {
    xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/^ *Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p'
}
read -r x1 y1 < <(position "$first")
read -r x2 y2 < <(position "$second")
check "the first window at the screen's corner" "0 0" "${x1:-?} ${y1:-?}"
check "the second window one cascade step from the first" "20 20" \
    "$((${x2:-0} - ${x1:-0})) $((${y2:-0} - ${y1:-0}))"

# The first, brought over the second, takes method 3 and leaves.
xdotool windowraise "$first" 2>/dev/null
xdotool windowfocus --sync "$first" 2>/dev/null
xdotool mousemove --sync --window "$first" "$method_x" "$method_y" click 1
xdotool mousemove --sync --window "$first" "$close_x" "$close_y" click 1
check "the first leaves through Kilépés" 0 "$(finish)"
method3=$("$RENDER" --no-prefs --method 3 --print-prefs)
check "the first saved method 3" "$method3" "$(cat ravola.ini 2>&1)"

# The second read no file and changed nothing: its save keeps the first's.
xdotool windowfocus --sync "$second" 2>/dev/null
xdotool mousemove --sync --window "$second" "$close_x" "$close_y" click 1
for _ in $(seq 300); do
    [[ -s $WORK/second-status.txt ]] && break
    sleep 0.1
done
check "the second leaves through Kilépés" 0 "$(cat "$WORK/second-status.txt" 2>&1)"
check "the second's save keeps what the first saved" "$method3" "$(cat ravola.ini 2>&1)"
check "Qt logged no warning" "" "$(qt_warnings)"

finish_checks
