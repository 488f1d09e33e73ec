#!/bin/bash
# An installed copy (the program with its data folder at the installed path
# from it) on an X server of its own (Xvfb), with a user folder that cannot
# be made: the reason is shown in a box centred over the opened window, and
# at the exit button nothing is written anywhere, a second box says why and
# the program ends with 0. Then a folder that can be made: a picture link of an
# older install that dangles is repointed and the exit button saves there.
set -u
RAVOLA=$1 PROBE=$2 DATA=$3
WORK=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
trap end_session EXIT

start_xvfb
# Qt's runtime folder, so that standard error holds only what ravola says.
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
prefix=$WORK/prefix
mkdir -p "$prefix/bin" "$prefix/share/ravola" "$WORK/start"
cp "$RAVOLA" "$prefix/bin/ravola"
cp "$DATA"/*.gif "$DATA"/*.jpg "$DATA"/ravola.ini "$prefix/share/ravola/"
"$PROBE" "$prefix/share/ravola" >"$WORK/where" 2>/dev/null
read -r _ close_x close_y < <(grep '^close ' "$WORK/where")

visible_windows() {
    xdotool search --onlyvisible --name "$PROGRAM_NAME" 2>/dev/null
}

# Waits up to 30 s until `count` windows of ours are visible; prints "yes"
# or what it saw.
windows_become() {
    local seen
    for _ in $(seq 300); do
        seen=$(visible_windows | wc -l)
        ((seen == $1)) && { echo yes; return; }
        sleep 0.1
    done
    echo "$seen windows"
}

# Closes the visible message box (a window of the dialog type) with Return,
# as a user would; prints "closed" or "no box".
close_box() {
    local w
    for w in $(visible_windows); do
        if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
            xdotool windowfocus --sync "$w" 2>/dev/null
            xdotool key Return
            echo closed
            return
        fi
    done
    echo "no box"
}

# The visible message box (a window of the dialog type) and the main window.
box_window() {
    local w
    for w in $(visible_windows); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG &&
            { echo "$w"; return; }
    done
}
main_window() {
    local w
    for w in $(visible_windows); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
            { echo "$w"; return; }
    done
}

# A window's place and size on the screen, as "x y width height".
geometry_of() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    echo "$X $Y $WIDTH $HEIGHT"
}

# Where a span of `size` centred on `centre` starts, kept within 0 to
# `limit` (the box stays on the screen).
centred_start() {
    local start=$(($1 - $2 / 2))
    ((start > $3 - $2)) && start=$(($3 - $2))
    ((start < 0)) && start=0
    echo "$start"
}

# Whether the box stands centred over the main window, as far as the
# screen (1024 x 768) allows, within 2 pixels; prints "centred" or both
# geometries.
box_over_window() {
    local bx by bw bh wx wy ww wh x y
    read -r bx by bw bh < <(geometry_of "$(box_window)")
    read -r wx wy ww wh < <(geometry_of "$(main_window)")
    x=$(centred_start $((wx + ww / 2)) "${bw:-0}" 1024)
    y=$(centred_start $((wy + wh / 2)) "${bh:-0}" 768)
    if ((bx - x <= 2 && x - bx <= 2 && by - y <= 2 && y - by <= 2)); then
        echo centred
    else
        echo "box ${bw}x${bh} at $bx,$by, window ${ww}x${wh} at $wx,$wy"
    fi
}

# run NAME ENVIRONMENT... starts the installed copy in the start folder with
# that environment (each NAME=VALUE, or -u NAME to unset), closes the box at
# the start, presses the exit button, closes the box that follows.
run() {
    local name=$1
    shift
    rm -f "$WORK/status.txt" "$WORK/stderr.txt"
    ( cd "$WORK/start" && env -u XDG_DATA_HOME "$@" "$prefix/bin/ravola" 2>"$WORK/stderr.txt"
      echo $? >"$WORK/status.txt" ) &
    APP_PID=$!
    APP_PIDS+=("$APP_PID")
    check "$name: window and box at the start" yes "$(windows_become 2)"
    check "$name: the box over the window" centred "$(box_over_window)"
    check "$name: the box at the start" closed "$(close_box)"
    check "$name: the box closes, the window stays" yes "$(windows_become 1)"
    window=$(visible_windows | head -1)
    xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
    sleep 0.5
    check "$name: a box at the exit" closed "$(close_box)"
    check "$name: status" 0 "$(finish)"
    check "$name: nothing written in the start folder" "" "$(ls -A "$WORK/start")"
    check "$name: nothing written in the installed folder" "absent" \
        "$([[ -e $prefix/share/ravola/ravola.ini.bak ]] && echo present || echo absent)"
}

home=$WORK/home
mkdir -p "$home/.local/share"
printf 'mine' >"$home/.local/share/ravola"
run "a file in the way" HOME="$home"
check "a file in the way: the file stays" mine "$(cat "$home/.local/share/ravola")"
check "a file in the way: said" \
    "ravola: cannot make $home/.local/share/ravola: $home/.local/share/ravola is not a folder" \
    "$(head -1 "$WORK/stderr.txt")"
check "a file in the way: said at the exit" \
    "ravola: the settings were not saved: there is no folder for them (cannot make $home/.local/share/ravola: $home/.local/share/ravola is not a folder)" \
    "$(sed -n 2p "$WORK/stderr.txt")"

rm "$home/.local/share/ravola"
ln -s "$WORK/gone" "$home/.local/share/ravola"
run "a dangling link in the way" HOME="$home"
check "a dangling link in the way: said" \
    "ravola: cannot make $home/.local/share/ravola: $home/.local/share/ravola is a link to $WORK/gone, which does not exist" \
    "$(head -1 "$WORK/stderr.txt")"

run "a relative HOME" HOME=home
check "a relative HOME: said" "ravola: no folder for the settings: HOME is not an absolute path: home" \
    "$(head -1 "$WORK/stderr.txt")"

run "no HOME" -u HOME
check "no HOME: said" "ravola: no folder for the settings: HOME is not set" \
    "$(head -1 "$WORK/stderr.txt")"

# A folder that can be made, left by an older install under /opt: its
# picture link is repointed, the user's own picture stays, Kilépés saves.
rm "$home/.local/share/ravola"
mkdir "$home/.local/share/ravola"
ln -s /opt/ravola-old/share/ravola/Button1.gif "$home/.local/share/ravola/Button1.gif"
printf 'own' >"$home/.local/share/ravola/Button2.gif"
rm -f "$WORK/status.txt"
( cd "$WORK/start" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/ravola" 2>"$WORK/stderr.txt"
  echo $? >"$WORK/status.txt" ) &
APP_PID=$!
APP_PIDS+=("$APP_PID")
check "a usable folder: the window alone" yes "$(windows_become 1)"
sleep 1
check "a usable folder: no box" yes "$(windows_become 1)"
window=$(visible_windows | head -1)
xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
check "a usable folder: status" 0 "$(finish)"
check "a usable folder: the stale link is repointed" "$prefix/share/ravola/Button1.gif" \
    "$(readlink "$home/.local/share/ravola/Button1.gif")"
check "a usable folder: the user's picture stays" own "$(cat "$home/.local/share/ravola/Button2.gif")"
check "a usable folder: saved there" yes \
    "$([[ -f $home/.local/share/ravola/ravola.ini && -z $(ls -A "$WORK/start") ]] && echo yes || echo no)"
check "a usable folder: nothing said" "" "$(cat "$WORK/stderr.txt")"

finish_checks
