#!/bin/bash
# Two copies of ravola.exe (built by scripts/build-windows) at once under
# Wine, in a fresh prefix made here, on an X server of its own (Xvfb), from
# one unpacked folder: the second window opens one cascade step (20, 20)
# from the first instead of exactly over it.
#   two_copies_under_wine.sh WINDOWS_BUILD_DIR DATA_DIR
set -u
BUILD=$1
DATA=$(cd "$2" && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/../../../support/wine_session.sh"
TITLE=$PROGRAM_NAME

require_tools "windows gui" "$WINE" xdotool Xvfb
start_wine_session --display
APP=$WORK/app
mkdir -p "$APP" "$WORK/first" "$WORK/second"
cp "$BUILD"/ravola.exe "$DATA"/*.gif "$DATA"/*.jpg "$DATA"/ravola.ini "$APP/"
make_wine_prefix

# Each from a folder of its own, where start_program keeps its status.
cd "$WORK/first" && start_program "$APP/ravola.exe"
first=$(find_window "$TITLE")
check "the first window appears" yes "$([[ -n $first ]] && echo yes || echo no)"
sleep 1
cd "$WORK/second" && start_program "$APP/ravola.exe"
second=
for _ in $(seq 300); do
    second=$(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | grep -vx "$first" | head -1)
    [[ -n $second ]] && break
    sleep 0.1
done
check "the second window appears" yes "$([[ -n $second ]] && echo yes || echo no)"

# Where a window stands on the screen: "x y".
position() {
    xdotool getwindowgeometry "$1" 2>/dev/null |
        sed -n 's/^ *Position: \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\).*/\1 \2/p'
}
read -r x1 y1 < <(position "$first")
read -r x2 y2 < <(position "$second")
check "the second window one cascade step from the first" "20 20" \
    "$((${x2:-0} - ${x1:-0})) $((${y2:-0} - ${y1:-0}))"

finish_checks
