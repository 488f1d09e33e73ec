#!/bin/bash
# The program started in a folder that holds none of its files (no pictures,
# no ravola.ini) shows the window it shows beside them: the same size and the
# same pixels of the button rows (the method buttons' pictures are the ones
# it carries), says nothing, writes nothing until Kilépés, which writes the
# starting settings there. A damaged picture beside it counts as missing.
set -u
RAVOLA=$1 PROBE=$2 DATA=$3
WORK=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
trap end_session EXIT

# The controls' places and the pictures as the program finds them beside it.
start_desktop

# The window's size, and the pixels of its two rows of buttons: from the
# left edge of the client area across, as high as the method buttons.
size_of() {
    xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '
}
read -r _ colour_x colour_y < <("$PROBE" "$WORK" 2>/dev/null | grep '^colour1 ')
rows_top=$((colour_y - 12))
rows_height=$(((method_y - colour_y) + 25))
buttons() {
    import -silent -window "$window" -crop "x$rows_height+0+$rows_top" -depth 8 rgb:- 2>/dev/null |
        md5sum
}

start
beside_size=$(size_of)
beside_pixels=$(buttons)
xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
check "beside its files: ended" 0 "$(finish)"

# Started in an empty folder, and in one whose pictures are damaged.
mkdir "$WORK/empty" "$WORK/damaged"
for picture in "$DATA"/*.gif "$DATA"/*.jpg; do
    head -c 13 "$picture" >"$WORK/damaged/$(basename "$picture")"
done
for place in empty damaged; do
    cd "$WORK/$place" || exit 1
    before=$(ls -A | sort | md5sum)
    : >"$WORK/stderr.txt"
    start
    check "$place: the window's size" "$beside_size" "$(size_of)"
    pixels=
    for _ in $(seq 50); do
        pixels=$(buttons)
        [[ $pixels == "$beside_pixels" ]] && break
        sleep 0.1
    done
    check "$place: the buttons as beside the files" "$beside_pixels" "$pixels"
    check "$place: nothing written at the start" "$before" "$(ls -A | sort | md5sum)"
    xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
    check "$place: ended" 0 "$(finish)"
    check "$place: nothing said" "" "$(cat "$WORK/stderr.txt")"
done
check "Kilépés wrote the starting settings" "$(cat "$DATA/ravola.ini")" \
    "$(cat "$WORK/empty/ravola.ini" 2>&1)"
finish_checks
