#!/bin/bash
# ravola.exe (built by scripts/build-windows) under Wine, in a fresh prefix,
# while another program holds the clipboard open (hold-clipboard.exe), as
# clipboard tools, remote-desktop clients and office programs do:
# (a) held for a moment after Enter (a second, within the time the program
#     goes on trying): once the clipboard is free the line lands there and
#     the input is emptied;
# (b) held for longer: the window answers a screen reader meanwhile, the
#     status line says that the clipboard is busy, the input keeps the line
#     and the clipboard keeps what it had; once it is free, Enter again puts
#     the line there.
#   clipboard_held_under_wine.sh WINDOWS_BUILD_DIR DATA_DIR
set -u
BUILD=$1
DATA=$(cd "$2" && pwd)
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$HERE/../../../support/wine_session.sh"
TITLE=$PROGRAM_NAME
REFUSED="A vágólap foglalt, a sor nem került rá. Enter: újra."

require_tools "windows gui" "$WINE" xdotool xclip Xvfb
start_wine_session --display
APP=$WORK/app
mkdir -p "$APP" "$WORK/elsewhere"
cp "$BUILD"/ravola.exe "$DATA"/*.gif "$DATA"/*.jpg "$APP/"
copy_programs "$BUILD" send-keys.exe read-window.exe hold-clipboard.exe
cd "$WORK/elsewhere"
make_wine_prefix

send_keys() { "$WINE" ../send-keys.exe --wait-title "$TITLE" "$@" >/dev/null 2>&1; }
input_line() { field "$(read_window "$TITLE")" $ROLE_TEXT "Szöveg" 4; }
status_line() { awk -F'\t' -v role=$ROLE_STATUSBAR '$1 == role { print $2; exit }' \
    <<<"$(read_window "$TITLE")"; }
clipboard() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
# Waits up to 10 s for the clipboard to hold $1; prints what it holds.
clipboard_becomes() {
    local now=
    for _ in $(seq 100); do
        now=$(clipboard)
        [[ $now == "$1" ]] && break
        sleep 0.1
    done
    printf '%s' "$now"
}
# Starts a holder; returns once it holds the clipboard. release() ends it.
hold() {
    rm -f "$WORK/release" holder.txt
    ("$WINE" ../hold-clipboard.exe 60 "$(windows_path "$WORK/release")" >holder.txt 2>&1 &)
    for _ in $(seq 300); do
        grep -q held holder.txt 2>/dev/null && return
        sleep 0.1
    done
    echo "FAIL: hold-clipboard.exe did not hold the clipboard: $(cat holder.txt)"
    exit 1
}
release() {
    touch "$WORK/release"
    for _ in $(seq 100); do
        grep -q released holder.txt 2>/dev/null && return
        sleep 0.1
    done
    echo "FAIL: hold-clipboard.exe did not let go: $(cat holder.txt)"
    exit 1
}

start_program "$APP/ravola.exe"
check "the window appears" yes "$([[ -n $(find_window "$TITLE") ]] && echo yes || echo no)"

# (a) Held for a second after Enter. The line is the first of a fresh
# start, with the initial settings: method 1, colour 1 cyan.
hold
send_keys "text:egy" key:return
sleep 1
release
check "(a) once the clipboard is free the line lands there" '$00FFFF$egy' \
    "$(clipboard_becomes '$00FFFF$egy')"
check "(a) and the input is emptied" "" "$(input_line)"

# (b) Held longer than the program goes on trying.
hold
send_keys "text:kettő" key:return
said=
for _ in $(seq 100); do
    said=$(status_line)
    [[ $said == "$REFUSED" ]] && break
    sleep 0.1
done
# Read through MSAA while the program goes on trying: the window answers.
check "(b) the status line says that the clipboard is busy" "$REFUSED" "$said"
check "(b) the input keeps the line" "kettő" "$(input_line)"
release
# Read once it is free (Wine answers X's requests by opening the clipboard).
check "(b) the clipboard keeps what it had" '$00FFFF$egy' "$(clipboard)"
send_keys key:return
check "(b) once it is free, Enter again puts the line there" '$00FFFF$kettő' \
    "$(clipboard_becomes '$00FFFF$kettő')"
check "(b) and the input is emptied" "" "$(input_line)"

send_keys close
check "the close box ends the program with status 0" 0 "$(wait_status)"
check "nothing on standard error" "" "$(cat err.txt)"
finish_checks
