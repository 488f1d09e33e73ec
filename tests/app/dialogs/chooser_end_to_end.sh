#!/bin/bash
# Drives the real ravola program on an X server of its own (Xvfb): opens the
# colour chooser from Szín1 again and again, picks a colour on its palette and
# closes it with the window's close command (WM_DELETE_WINDOW). Every close
# must close the chooser, store nothing and leave the main window working;
# then OK after a pick does store the colour.
set -u
RAVOLA=$1 PROBE=$2 SEND_WM_DELETE=$3 DATA=$4
WORK=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
trap end_session EXIT
start_xvfb

cp "$DATA"/*.gif "$DATA"/*.jpg "$WORK"/
cd "$WORK"
probe=$("$PROBE" "$WORK" 2>/dev/null)
read -r _ close_x close_y < <(grep '^close ' <<<"$probe")
read -r _ colour_x colour_y < <(grep '^colour1 ' <<<"$probe")
# In the chooser's client area: a point of the palette, and the OK button.
palette_x=53 palette_y=53
ok_x=249 ok_y=205

start() {
    rm -f "$WORK/status.txt"
    ( "$RAVOLA" 2>>"$WORK/stderr.txt"; echo $? > "$WORK/status.txt" ) &
    APP_PID=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$PROGRAM_NAME\$" 2>/dev/null | head -1)
}
visible() { # whether window $1 is among the mapped windows titled $2
    xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1"
}
open_chooser() { # clicks Szín1 and waits up to 20 s for the chooser; sets $chooser
    chooser=
    xdotool mousemove --sync --window "$window" "$colour_x" "$colour_y" click 1
    chooser=$(timeout 20 xdotool search --sync --onlyvisible --name '^Színválasztás$' 2>/dev/null | head -1)
}
gone_within_10s() { # prints "closed" once window $1 is unmapped, else "still open"
    for _ in $(seq 100); do
        if ! visible "$1" '^Színválasztás$'; then
            echo closed
            return
        fi
        sleep 0.1
    done
    echo "still open"
}

# 1. Six times: open, pick a colour on the palette, close with the close box.
start
check "main window shown" yes "$([[ -n $window ]] && echo yes || echo no)"
for try in 1 2 3 4 5 6; do
    open_chooser
    check "chooser $try opens" yes "$([[ -n $chooser ]] && echo yes || echo no)"
    [[ -n $chooser ]] || break
    xdotool mousemove --sync --window "$chooser" "$palette_x" "$palette_y" click 1
    "$SEND_WM_DELETE" "$chooser"
    check "close box closes chooser $try" closed "$(gone_within_10s "$chooser")"
done
check "main window goes on" yes "$(visible "$window" "^$PROGRAM_NAME\$" && echo yes || echo no)"

# 2. Leaving through the exit button saves colour 1 as it was: no close
#    stored the picked colour.
xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
check "exit status" 0 "$(finish)"
check "closed choosers stored nothing" "Szín1=00FFFF" "$(grep '^Szín1=' ravola.ini 2>&1)"

# 3. The same pick confirmed with OK is stored.
rm -f ravola.ini
start
open_chooser
if [[ -n $chooser ]]; then
    xdotool mousemove --sync --window "$chooser" "$palette_x" "$palette_y" click 1
    xdotool mousemove --sync --window "$chooser" "$ok_x" "$ok_y" click 1
    check "OK closes the chooser" closed "$(gone_within_10s "$chooser")"
fi
xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
check "exit status after OK" 0 "$(finish)"
stored=$(grep '^Szín1=' ravola.ini 2>&1)
check "OK stores the picked colour" yes \
    "$([[ $stored =~ ^Szín1=[0-9A-F]{6}$ && $stored != Szín1=00FFFF ]] && echo yes || echo "no: $stored")"

check "no Qt warning in any run" "" "$(qt_warnings)"
((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
