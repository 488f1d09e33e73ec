#!/bin/bash
# ravola.exe copied alone into an empty folder and started there, under Wine
# in a fresh prefix on an X server of its own (Xvfb): its window is whole, as
# when its pictures and ravola.ini lie beside it: the same client area, the
# same pixels on each of the five method buttons (pictures, not greys), the
# same controls' boxes; nothing said, nothing written until Kilépés, which
# writes the starting settings there.
#   ravola_exe_alone_under_wine.sh WINDOWS_BUILD_DIR DATA_DIR
set -u
BUILD=$1
DATA=$(cd "$2" && pwd)
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
HELPERS=$HERE/../../../platform/toolkit/win32
. "$HERE/../../../support/wine_session.sh"
TITLE=$PROGRAM_NAME

require_tools "windows gui" "$WINE" xdotool xwd Xvfb convert
start_wine_session --display
mkdir -p "$WORK/beside" "$WORK/alone"
cp "$BUILD"/ravola.exe "$DATA"/*.gif "$DATA"/*.jpg "$DATA"/ravola.ini "$WORK/beside/"
cp "$BUILD"/ravola.exe "$WORK/alone/"
copy_programs "$BUILD" send-keys.exe read-window.exe
make_wine_prefix

# look PLACE: starts WORK/PLACE/ravola.exe (which works in its own folder)
# from WORK/from-PLACE, where its output and status go, and prints what its
# window shows: the client area's size, each control's role, name and box
# relative to the client area, and a digest of each method button's pixels.
look() {
    mkdir -p "$WORK/from-$1"
    cd "$WORK/from-$1" || exit 1
    start_program "$WORK/$1/ravola.exe"
    # A loaded machine may take Wine a while to start.
    local shown=
    for _ in 1 2 3; do
        shown=$(find_window "$TITLE")
        [[ -n $shown ]] && break
    done
    [[ -n $shown ]] || { echo "no window"; return; }
    xdotool mousemove --sync 1020 760
    sleep 1
    local lines
    lines=$(read_window "$TITLE")
    xwd -root -silent >"$WORK/$1.xwd"
    awk -F'\t' '/^client / { split($0, c, " "); x = c[2]; y = c[3]
                             print "client " c[4] - x " " c[5] - y; next }
                { split($6, b, " ")
                  print $1 " | " $2 " | " b[1] - x " " b[2] - y " " b[3] - x " " b[4] - y }' \
        <<<"$lines"
    local left top right bottom
    while read -r left top right bottom; do
        echo "method button $(python3 "$HELPERS/xwd_pixels.py" "$WORK/$1.xwd" --colours \
            "$left,$top,$right,$bottom") colours, pixels $(/usr/bin/convert "xwd:$WORK/$1.xwd" \
            -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -depth 8 rgb:- | md5sum)"
    done < <(awk -F'\t' -v role="$ROLE_RADIOBUTTON" '$1 == role { print $6 }' <<<"$lines")
}

# leave: Kilépés by keyboard (six Tabs from the input line, then Space).
leave() {
    "$WINE" "$WORK/send-keys.exe" --wait-title "$TITLE" key:tab key:tab key:tab key:tab key:tab \
        key:tab key:space >/dev/null 2>&1
    wait_status
}

look beside >"$WORK/beside.txt"
beside=$(cat "$WORK/beside.txt")
check "beside its files: Kilépés ends it" 0 "$(leave)"
check "beside its files: the method buttons show pictures" 5 \
    "$(grep -c '^method button [1-9][0-9]* colours' <<<"$beside")"

look alone >"$WORK/alone.txt"
check "alone: the window as beside its files" "$beside" "$(cat "$WORK/alone.txt")"
check "alone: nothing written at the start" "ravola.exe" "$(ls "$WORK/alone")"
check "alone: Kilépés ends it" 0 "$(leave)"
check "alone: nothing on standard error" "" "$(cat "$WORK/from-alone/err.txt")"
check "alone: Kilépés wrote the starting settings" same \
    "$(cmp -s "$WORK/alone/ravola.ini" "$DATA/ravola.ini" && echo same ||
        od -c "$WORK/alone/ravola.ini" 2>&1)"
finish_checks
