#!/bin/bash
# Runs ravola.exe (built by scripts/build-windows) under Wine
# as a user runs the unpacked program: from another working directory, in a
# fresh Wine prefix made here, on an X server of its own (Xvfb), with the
# pictures of data/ and a ravola.ini (Windows-1250, CR LF) beside it. The
# window appears with its pictures; a screen reader (MSAA, read-window.exe)
# finds the same controls, roles and names as AT-SPI finds on Linux; a line
# typed with accented capitals (send-keys.exe) and Enter put on the
# clipboard exactly what ravola-render gives for the same settings; Kilépés
# by keyboard saves ravola.ini byte for byte as the Linux program does and
# ends with status 0; the close box saves nothing; then RUNS starts, each
# closed by its close box (start-and-close.exe), end cleanly.
#   ravola_exe_under_wine.sh WINDOWS_BUILD_DIR DATA_DIR RAVOLA_RENDER [RUNS]
set -u
BUILD=$1
DATA=$(cd "$2" && pwd)
RENDER=$3
RUNS=${4:-100}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
HELPERS=$HERE/../../../platform/toolkit/win32
. "$HERE/../../../support/wine_session.sh"
TITLE=$PROGRAM_NAME

require_tools "windows gui" "$WINE" xdotool xclip xwd Xvfb iconv
start_wine_session --display
mkdir -p "$WORK/app" "$WORK/elsewhere"

# The unpacked program: ravola.exe, its pictures and its settings, which a
# user edited on Windows (Windows-1250, CR LF, a line of no use).
APP=$WORK/app
cp "$BUILD"/ravola.exe "$DATA"/*.gif "$DATA"/*.jpg "$APP/"
copy_programs "$BUILD" send-keys.exe read-window.exe start-and-close.exe
printf '%s\r\n' "[Lombány]" "Szín1=FF0000" "Szín2=00FF00" "Szín3=0000FF" "Szín4=FFFFFF" \
    "Szín5=FFFF00" "Szín6=FF00FF" "Szín7=00FFFF" "Módszer=4" "PreMódszer=2" "PostMódszer=3" \
    "Prefix=/me «" "Postfix= »" "Egyéb=1" | iconv -f UTF-8 -t WINDOWS-1250 >"$WORK/edited.ini"
cp "$WORK/edited.ini" "$APP/ravola.ini"
# What the Linux programs make of the same settings.
LINE="ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP ő"
expected_line=$("$RENDER" --prefs "$WORK/edited.ini" -- "$LINE")
"$RENDER" --prefs "$WORK/edited.ini" --print-prefs >"$WORK/linux-saved.ini"
cd "$WORK/elsewhere"

make_wine_prefix

start_ravola() { start_program "$APP/ravola.exe"; }
components() { read_window "$TITLE"; }

start_ravola
window=$(find_window "$TITLE")
check "the window appears with its title" yes "$([[ -n $window ]] && echo yes || echo no)"
sleep 1
lines=$(components)

# The controls as a screen reader finds them: on Linux (AT-SPI, see
# tests/app/main/screen_reader_end_to_end.sh) role | name | description,
# here the same from MSAA's roles (alert 8, status bar 23, text 42, push
# button 43, radio button 45; the notification in the status bar is an
# alert), sorted, with the settings of this run's ravola.ini.
LINUX_TREE="status bar | Kész. | 
notification |  | 
push button | Előtag | Az előtagot szerkeszti.
push button | Kilépés | Bezárja a Színezés ablakot.
push button | Súgó | Segítséget nyújt a program használatához.
push button | Szín1 | A kezdőszínt választja ki. #FF0000
push button | Szín2 | A második színt választja ki. #00FF00
push button | Szín3 | A harmadik színt választja ki. #0000FF
push button | Utótag | Az utótagot szerkeszti.
radio button | Az első színből színátmenet a másodikba, majd vissza. | 
radio button | Az első színből színátmenet a másodikba. | 
radio button | Az első színből átmenet a másodikba, majd a harmadikba. | 
radio button | Színezés a kezdőszínnel (Szín1). | 
radio button | Véletlenszerű színezés az első színre (Szín1) alapozva. | 
text | Szöveg | "
msaa_tree=$(awk -F'\t' 'BEGIN { r[8] = "notification"; r[23] = "status bar"; r[42] = "text";
                                r[43] = "push button"; r[45] = "radio button" }
    $1 !~ /^client / { role = ($1 in r) ? r[$1] : "role " $1
                     print role " | " $2 " | " (role == "push button" ? $5 : "") }' <<<"$lines" |
    LC_ALL=C sort)
check "MSAA lists the controls, roles and names that AT-SPI lists on Linux" \
    "$(LC_ALL=C sort <<<"$LINUX_TREE")" "$msaa_tree"
check "the checked method is the one ravola.ini names (4)" 10 \
    "$(printf '%x' $(( 16#$(field "$lines" $ROLE_RADIOBUTTON "Az első színből átmenet a másodikba, majd a harmadikba." 3) & 16#10 )))"
check "the input line has the focus" yes "$(focused "$lines" "Szöveg")"

# The screen: the status line's colour where the layout put it, and the
# method buttons' pictures (colours where a button without its picture
# would show greys only).
xwd -root -silent >shot.xwd
read -r left top right bottom <<<"$(field "$lines" $ROLE_STATUSBAR "Kész." 6)"
check "the screenshot shows the status line's colour" "0 36 74" \
    "$(python3 "$HELPERS/xwd_pixels.py" shot.xwd "$((right - 3)),$(( (top + bottom) / 2 ))")"
pictured=0
while read -r left top right bottom; do
    colours=$(python3 "$HELPERS/xwd_pixels.py" shot.xwd --colours "$left,$top,$right,$bottom")
    (( colours > 0 )) && pictured=$((pictured + 1))
done < <(awk -F'\t' -v role=$ROLE_RADIOBUTTON '$1 == role { print $6 }' <<<"$lines")
check "the five method buttons show their pictures" 5 "$pictured"

# A line with Hungarian accented capitals, then Enter: the clipboard holds
# what ravola-render gives (read from X while the program still runs).
"$WINE" ../send-keys.exe --wait-title "$TITLE" "text:$LINE" key:return >/dev/null 2>&1
clipboard=
for _ in $(seq 50); do
    clipboard=$(xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null)
    [[ $clipboard == "$expected_line" ]] && break
    sleep 0.1
done
check "Enter puts on the clipboard the bytes that ravola-render gives" "$expected_line" "$clipboard"

# Kilépés by keyboard: six Tabs from the input line, then Space.
"$WINE" ../send-keys.exe --wait-title "$TITLE" key:tab key:tab key:tab key:tab key:tab key:tab \
    >/dev/null 2>&1
check "six Tabs reach Kilépés" yes "$(focused "$(components)" "Kilépés")"
"$WINE" ../send-keys.exe --wait-title "$TITLE" key:space >/dev/null 2>&1
check "Kilépés ends the program with status 0" 0 "$(wait_status)"
check "Kilépés saved ravola.ini byte for byte as the Linux program does" same \
    "$(cmp -s "$APP/ravola.ini" "$WORK/linux-saved.ini" && echo same || od -c "$APP/ravola.ini")"
check "nothing on standard error" "" "$(cat err.txt)"
check "no file left beside it" "" \
    "$(cd "$APP" && ls | grep -v -x -e ravola.exe -e ravola.ini -e '.*\.gif' -e '.*\.jpg')"

# The close box saves nothing.
cp "$WORK/edited.ini" "$APP/ravola.ini"
start_ravola
find_window "$TITLE" >/dev/null
"$WINE" ../send-keys.exe --wait-title "$TITLE" "text:nem mentett" close >/dev/null 2>&1
check "the close box ends the program with status 0" 0 "$(wait_status)"
check "the close box saved nothing" same \
    "$(cmp -s "$APP/ravola.ini" "$WORK/edited.ini" && echo same || echo changed)"

# Many starts and ends: each shows its window, painted, and ends with
# status 0 on its close box. Wine's X11 driver waits two seconds at each
# window's end for a window manager that this X server does not have to
# withdraw it; as unmanaged windows (no window manager needed) the runs
# spend no time on that.
unmanaged_windows
# The program's path as Windows sees it: the file system is drive Z:.
windows_exe=$(windows_path "$APP/ravola.exe")
started=$(date +%s%N)
"$WINE" ../start-and-close.exe --runs "$RUNS" "$TITLE" "$windows_exe" >runs.txt 2>&1 || true
tr -d '\r' <runs.txt >runs.clean
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
check "$RUNS starts and ends without a crash" "runs $RUNS clean $RUNS" "$(tail -1 runs.clean)"
# A run that was not clean, and what Wine wrote meanwhile (its debugger's
# backtrace of a crash).
if [[ $(tail -1 runs.clean) != "runs $RUNS clean $RUNS" ]]; then
    grep -v -E '^[0-9]+ [0-9.]+ 0 [0-9.]+$' runs.clean
fi
echo "($RUNS starts and ends took $elapsed ms)"

finish_checks
