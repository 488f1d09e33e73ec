#!/bin/bash
# The Windows program drawn as the Linux one. With the same ravola.ini and
# pictures, shows the main window, the colour chooser (a click on Szín1), the
# prefix editor (a click on Előtag) and the help (F1), first with the real
# ravola on an X server of its own (Xvfb), read through AT-SPI, then with
# ravola.exe under Wine in a fresh prefix on the same server, read through
# MSAA (read-window.exe), and compares, per window:
# - every control's box relative to the window's client area: equal;
# - the client area's pixels (the screen, cropped to the client area): equal
#   but where a rule below says why a control is drawn otherwise (RULES).
# How many pixels differ, and in which control, is printed for every window;
# on a failure the pictures and their differences (red) are saved into
# LOG_DIR for a person to look at.
#   drawn_as_on_linux.sh RAVOLA WINDOWS_BUILD_DIR DATA_DIR LOG_DIR
set -u
RAVOLA=$(realpath "$1") BUILD=$(realpath "$2") DATA=$(realpath "$3") LOG=$(realpath -m "$4")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
CHECK="/usr/bin/python3 $HERE/../screen_reader_check.py"
COMPARE="/usr/bin/python3 $HERE/compare_pixels.py"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
if [[ -z ${RAVOLA_IN_DBUS_SESSION:-} ]]; then
    # The accessibility bus in a runtime folder of this run's own (see
    # screen_reader_end_to_end.sh).
    BUS_DIR=$(mktemp -d)
    env RAVOLA_IN_DBUS_SESSION=1 XDG_RUNTIME_DIR="$BUS_DIR" dbus-run-session -- "$0" "$@" 2>&1 |
        grep -v -e '^dbus-daemon' -e '^SpiRegistry'
    status=${PIPESTATUS[0]}
    rm -rf "$BUS_DIR"
    exit "$status"
fi

# No silent skip: without Wine or the tools this check fails.
for tool in "$WINE" xdotool xwd Xvfb /usr/bin/convert /usr/bin/compare; do
    if ! command -v "$tool" >/dev/null; then
        echo "FAIL: $tool is missing; scripts/install-deps windows gui installs it"
        exit 1
    fi
done

WORK=$(mktemp -d)
. "$HERE/../../../support/ravola_session.sh"
cleanup() {
    cd /
    if [[ -n ${WINEPREFIX:-} ]]; then
        "$WINESERVER" -k 2>/dev/null
        "$WINESERVER" -w 2>/dev/null
    fi
    end_session
}
trap cleanup EXIT
rm -rf "$LOG"
mkdir -p "$LOG" "$WORK/linux" "$WORK/windows" "$WORK/app" "$WORK/home" "$WORK/tmp"
SHOTS=$WORK/shots
mkdir -p "$SHOTS"

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_xvfb

# The windows compared: a short name, the title, and how the window opens
# from the main window ("" for the main window itself).
WINDOWS=(main chooser editor help)
TITLE=$PROGRAM_NAME
declare -A TITLE_OF=([main]="$TITLE" [chooser]="Színválasztás" [editor]="Előtag"
    [help]="Súgó -- $TITLE")
declare -A OPEN_BY=([main]="" [chooser]="click Szín1" [editor]="click Előtag" [help]="key F1")

# What is drawn otherwise, control by control, and why ("exclude" leaves
# the control out; "near N" lets each colour channel differ by up to N;
# "pixels N" lets up to N of its pixels differ).
declare -A RULES
# The input line is Windows' own EDIT control: its sunken border, its
# caret (blinking, and Qt's is a bar of another width) and its text in the
# system's own measure, where Qt draws a focus frame of its own.
RULES[main]="exclude | text | Szöveg"
# The palette is a JPEG picture: Qt's and Windows' decoders round a few
# pixels' colour the other way (one step of one channel). The number fields
# are EDIT controls, as the input line.
RULES[chooser]="near 1 | spin button | Színpaletta
exclude | text | Vörös
exclude | text | Zöld
exclude | text | Kék"
# The prefix field is an EDIT control too (Qt draws its focus frame).
RULES[editor]="exclude | text | Előtag"
# The logo is an animated picture: which frame it shows depends on the
# moment of the shot. Wine's rasteriser draws the acute accent over the
# capital I (Í) with one pixel where FreeType under Qt draws two (the same
# font, rasterised otherwise): one pixel of the label may differ.
RULES[help]="exclude | panel | 
pixels 1 | label | Írta: a Ravola fejlesztője"

# The help's text is Windows' own multi-line EDIT control, which stacks its
# lines at the font's line height (12 pixels at 11), where Qt's text layout
# gives a line 13: the area, 18 rows high (as many as its text needs at 50
# columns), is 18 pixels shorter on Windows and what is below it stands 18
# pixels higher. Its box is compared with
# that, and the pixels below it (the area itself drawn otherwise anyway).
declare -A SHORTER=([help]="text | Súgó")
ROWS_SHORTER=18

# screen_shot SIDE NAME LEFT TOP WIDTH HEIGHT: the client area of a window,
# cut out of the screen, as SHOTS/NAME.SIDE.png (with the pointer out of
# the way, so no control shows it hovering).
screen_shot() {
    xdotool mousemove --sync 1020 760
    sleep 1
    xwd -root -silent >"$SHOTS/screen.xwd"
    /usr/bin/convert "xwd:$SHOTS/screen.xwd" -crop "$5x$6+$3+$4" +repage "$SHOTS/$2.$1.png"
}

# box_centre BOXES ROLE_AND_NAME: the middle of a control in the window.
box_centre() {
    local l t r b
    read -r l t r b <<<"$(awk -F' [|] ' -v want="$2" '$1 " | " $2 == want { print $3; exit }' \
        <<<"$1")"
    echo "$(( (l + r) / 2 )) $(( (t + b) / 2 ))"
}

# gone TITLE: waits up to 10 s for the window to go.
gone() {
    for _ in $(seq 100); do
        [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]] && return
        sleep 0.1
    done
}

# --- Linux: the real ravola, read through AT-SPI -------------------------
cp "$DATA"/*.gif "$DATA"/*.jpg "$DATA"/ravola.ini "$WORK/linux/"
cd "$WORK/linux" || exit 1
( "$RAVOLA" 2>>"$WORK/stderr.txt"; echo $? >"$WORK/status.txt" ) &
APP_PID=$!
APP_PIDS+=("$APP_PID")
main_id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -1)
for name in "${WINDOWS[@]}"; do
    title=${TITLE_OF[$name]}
    read -r how what <<<"${OPEN_BY[$name]}"
    main_boxes=$(cat "$WORK/linux/main.boxes" 2>/dev/null)
    eval "$(xdotool getwindowgeometry --shell "$main_id")"
    case $how in
    click)
        read -r x y <<<"$(box_centre "$main_boxes" "push button | $what")"
        xdotool mousemove --sync $((X + x)) $((Y + y)) click 1 ;;
    key)
        xdotool windowfocus --sync "$main_id" 2>/dev/null
        xdotool key "$what" ;;
    esac
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -1)
    $CHECK boxes "$title" >"$WORK/linux/$name.boxes"
    eval "$(xdotool getwindowgeometry --shell "$id")"
    screen_shot linux "$name" "$X" "$Y" "$WIDTH" "$HEIGHT"
    if [[ -n $how ]]; then
        xdotool windowfocus --sync "$id" 2>/dev/null
        xdotool key Escape
        gone "$title"
    fi
done
stop_tree "$APP_PID"
wait "$APP_PID" 2>/dev/null

# --- Windows: ravola.exe under Wine, read through MSAA -------------------
export WINEPREFIX=$WORK/prefix HOME=$WORK/home TMPDIR=$WORK/tmp
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cp "$BUILD"/ravola.exe "$DATA"/*.gif "$DATA"/*.jpg "$DATA"/ravola.ini "$WORK/app/"
cp "$BUILD"/send-keys.exe "$BUILD"/read-window.exe "$WORK/"
cd "$WORK/app" || exit 1
"$WINESERVER" -p 2>/dev/null
"$WINE" wineboot --init >/dev/null 2>&1
("$WINE" ravola.exe >"$WORK/out.txt" 2>"$WORK/err.txt"; echo $? >"$WORK/status.txt") &

# msaa_boxes TITLE: the window's client area ("client WIDTH HEIGHT") and its
# controls as screen_reader_check.py boxes prints them, from MSAA's roles
# (status bar 23, text 42, push button 43, radio button 45, spin button 52,
# pane 16 as a panel, static text 41 as a label), relative to the client
# area. The status line's alert (8) is a point of no size that is never
# drawn: AT-SPI has it as the status bar's notification, which is left out
# there as well. Prints the client area's corner on the screen to standard
# error.
msaa_boxes() {
    "$WINE" ../read-window.exe "$1" 2>/dev/null | tr -d '\r' | awk -F'\t' '
        BEGIN { r[16] = "panel"; r[23] = "status bar"; r[41] = "label"; r[42] = "text";
                r[43] = "push button"; r[45] = "radio button"; r[52] = "spin button" }
        /^client / { split($0, c, " "); x = c[2]; y = c[3]
                     print "client " c[4] - x " " c[5] - y
                     print x " " y > "/dev/stderr"; next }
        $1 == 8 { next }
        { split($6, b, " "); role = ($1 in r) ? r[$1] : "role " $1
          print role " | " $2 " | " b[1] - x " " b[2] - y " " b[3] - x " " b[4] - y }'
}

for name in "${WINDOWS[@]}"; do
    title=${TITLE_OF[$name]}
    read -r how what <<<"${OPEN_BY[$name]}"
    case $how in
    click)
        read -r x y <<<"$(box_centre "$(cat "$WORK/windows/main.boxes")" "push button | $what")"
        read -r cx cy <"$WORK/windows/main.corner"
        xdotool mousemove --sync $((cx + x)) $((cy + y)) click 1 ;;
    key)
        "$WINE" ../send-keys.exe --wait-title "$TITLE" "key:${what,,}" >/dev/null 2>&1 ;;
    esac
    timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null 2>&1
    msaa_boxes "$title" >"$WORK/windows/$name.boxes" 2>"$WORK/windows/$name.corner"
    read -r cx cy <"$WORK/windows/$name.corner"
    read -r _ width height < <(head -1 "$WORK/windows/$name.boxes")
    screen_shot windows "$name" "$cx" "$cy" "$width" "$height"
    if [[ -n $how ]]; then
        "$WINE" ../send-keys.exe --wait-title "$title" key:escape >/dev/null 2>&1
        gone "$title"
    fi
done

# bottom_of BOXES ROLE_AND_NAME: the bottom of a control's box.
bottom_of() {
    awk -F' [|] ' -v want="$2" '$1 " | " $2 == want { split($3, b, " "); print b[4]; exit }' "$1"
}

# moved BOXES FROM BY [SHORTER]: the boxes that reach below FROM moved up BY
# pixels, the client area and the control SHORTER (role | name) shortened.
moved() {
    awk -F' [|] ' -v from="$2" -v by="$3" -v shorter="${4:-}" '
        /^client / { split($0, c, " "); print "client " c[2] " " c[3] - by; next }
        { split($3, b, " ")
          if ($1 " | " $2 == shorter) { b[4] -= by } else if (b[4] > from) { b[2] -= by; b[4] -= by }
          print $1 " | " $2 " | " b[1] " " b[2] " " b[3] " " b[4] }' "$1"
}

# --- The comparison ------------------------------------------------------
sorted() { head -1 "$1"; tail -n +2 "$1" | LC_ALL=C sort; }
for name in "${WINDOWS[@]}"; do
    expected=$WORK/linux/$name.boxes
    if [[ -n ${SHORTER[$name]:-} ]]; then
        # Below the shorter control only, on both sides.
        from=$(bottom_of "$WORK/linux/$name.boxes" "${SHORTER[$name]}")
        to=$(bottom_of "$WORK/windows/$name.boxes" "${SHORTER[$name]}")
        check "$name: ${SHORTER[$name]} is a pixel a row shorter" "$ROWS_SHORTER" "$((from - to))"
        moved "$WORK/linux/$name.boxes" "$from" "$((from - to))" "${SHORTER[$name]}" >"$WORK/linux/$name.moved"
        expected=$WORK/linux/$name.moved
        for side in linux windows; do
            cut=$([[ $side == linux ]] && echo "$from" || echo "$to")
            /usr/bin/convert "$SHOTS/$name.$side.png" -crop "+0+$cut" +repage "$SHOTS/$name.$side.png"
        done
        moved "$WORK/linux/$name.boxes" 0 "$from" | tail -n +2 >"$WORK/$name.compared"
    else
        tail -n +2 "$WORK/linux/$name.boxes" >"$WORK/$name.compared"
    fi
    check "$name: the client area and every control's box as on Linux" \
        "$(sorted "$expected")" "$(sorted "$WORK/windows/$name.boxes")"
    printf '%s\n' "${RULES[$name]}" >"$WORK/$name.rules"
    result=$($COMPARE "$SHOTS/$name.linux.png" "$SHOTS/$name.windows.png" \
        "$WORK/$name.compared" "$WORK/$name.rules")
    echo "$name, pixels that differ from Linux's:"
    sed 's/^/    /' <<<"$result"
    check "$name: drawn as on Linux but where a rule says why not" "left 0" \
        "$(grep '^left \|^sizes differ' <<<"$result")"
    if [[ $(grep '^left \|^sizes differ' <<<"$result") != "left 0" ]]; then
        cp "$SHOTS/$name.linux.png" "$SHOTS/$name.windows.png" "$LOG/"
        cp "$WORK/linux/$name.boxes" "$LOG/$name.linux.boxes"
        cp "$WORK/windows/$name.boxes" "$LOG/$name.windows.boxes"
        /usr/bin/compare "$SHOTS/$name.linux.png" "$SHOTS/$name.windows.png" \
            "$LOG/$name.difference.png" 2>/dev/null
        echo "    (pictures in $LOG)"
    fi
done
check "Linux's ravola wrote nothing on standard error" "" \
    "$(cat "$WORK/stderr.txt" 2>/dev/null)"
check "nothing on ravola.exe's standard error" "" "$(cat "$WORK/err.txt")"

finish_checks
