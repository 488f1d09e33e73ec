#!/bin/bash
# The Windows downloads (packaging/windows/make-distribution.sh) made from
# the 64-bit build of scripts/build-windows and used as a
# user uses them, under Wine in a fresh prefix on an X server of its own:
# - the zip: its files (the read-me with CR LF); unpacked, ravola.exe started
#   from another folder works beside itself (Kilépés by keyboard saves its
#   ravola.ini there, byte for byte as the Linux program saves the same
#   settings, and nothing goes to %APPDATA%), and its ravola-render.exe,
#   run from elsewhere, reads that ravola.ini;
# - the installer, silent: an older version first, whose ravola.exe, with
#   a file in the place of %APPDATA%\Ravola, says so in a box, saves
#   nothing at Kilépés and says that too; then it shows
#   its window with the pictures copied into %APPDATA%\Ravola, where
#   Kilépés saves ravola.ini, writing nothing under Program Files; then the
#   build's own over it, which keeps the user's settings: the files under
#   Program Files with the marker, the Start menu's shortcuts to the program
#   and its uninstaller, the installer's record (reg query), the launcher's
#   resources as Windows reads them from the installed ravola.exe, and its
#   ravola-render.exe reading the settings in %APPDATA%\Ravola; while that
#   Ravola runs the uninstaller removes nothing (silent: status 2; clicked
#   through: it asks for Ravola to be closed, and once it is goes on and
#   says where the settings were kept); the silent uninstall removes the
#   program, its shortcuts and its record and keeps the user's settings.
#   Each message box of the program opens centred over its window.
#   Sizes, install and uninstall times are printed.
#   windows_distribution.sh SOURCE_ROOT WINDOWS_BUILD_DIR RAVOLA_RENDER
set -u
ROOT=$(cd "$1" && pwd)
BUILD=$(cd "$2/x86_64" && pwd)
RESOURCES=$(cd "$2/x86_64/resources" && pwd)
RENDER=$(realpath "$3")
HELPERS=$ROOT/tests/platform/toolkit/win32
. "$ROOT/tests/support/wine_session.sh"
TITLE=$PROGRAM_NAME
VERSION=$(cat "$2/x86_64/version.txt")
OLDER=0.0.1

require_tools "windows gui" "$WINE" xdotool xwd Xvfb zip makensis
start_wine_session --display
mkdir -p "$WORK/elsewhere" "$WORK/portable"
export LC_ALL=C.UTF-8

milliseconds() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

# The downloads of this build, and an installer of an older version.
"$ROOT/packaging/windows/make-distribution.sh" "$ROOT" "$BUILD" "$WORK/dist" >/dev/null ||
    { echo "FAIL: make-distribution.sh"; exit 1; }
"$ROOT/packaging/windows/make-distribution.sh" "$ROOT" "$BUILD" "$WORK/dist" "$OLDER" >/dev/null ||
    { echo "FAIL: make-distribution.sh $OLDER"; exit 1; }
ZIP=$WORK/dist/ravola-$VERSION-windows-x86_64.zip
SETUP=$WORK/dist/ravola-$VERSION-windows-x86_64-setup.exe
OLDER_SETUP=$WORK/dist/ravola-$OLDER-windows-x86_64-setup.exe
echo "(zip $(stat -c %s "$ZIP") bytes, installer $(stat -c %s "$SETUP") bytes)"

PROGRAM_FILES="Arrow_down.gif Arrow_up.gif Button1.gif Button2.gif Button3.gif Button5.gif \
Button6.gif OLVASSEL.txt RavolaIco.gif ZutLogoAni.gif color_pal.jpg ravola-render.exe ravola.exe \
ravola.ini"
listing=$(/usr/bin/python3 -c '
import sys, zipfile
for name in zipfile.ZipFile(sys.argv[1]).namelist():
    print(name)' "$ZIP" | LC_ALL=C sort | tr '\n' ' ')
check "the zip holds the folder Ravola and its files" \
    "Ravola/ $(for f in $PROGRAM_FILES; do printf 'Ravola/%s ' "$f"; done)" "$listing"
/usr/bin/python3 -m zipfile -e "$ZIP" "$WORK/portable"
PORTABLE=$WORK/portable/Ravola
check "the read-me has Windows line ends (CR LF) on every line" 0 \
    "$(grep -c -v $'\r$' "$PORTABLE/OLVASSEL.txt")"
check "the read-me names the version" yes \
    "$(grep -q "Ravola $VERSION Windowsra" "$PORTABLE/OLVASSEL.txt" && echo yes || echo no)"
check "the read-me says that the close box saves nothing" yes \
    "$(tr -d '\r' <"$PORTABLE/OLVASSEL.txt" | tr '\n' ' ' |
        grep -q "bezárógombja (X) mentés nélkül" && echo yes || echo no)"

started=$(date +%s%N)
make_wine_prefix
echo "(the Wine prefix took $(milliseconds "$started") ms)"
copy_programs "$BUILD" send-keys.exe read-window.exe resource-bytes.exe box-text.exe
cd "$WORK/elsewhere"

unix_path() { "$WINE" winepath.exe -u "$1" 2>/dev/null | tr -d '\r'; }
WINDOWS_APPDATA=$("$WINE" cmd.exe /c echo %APPDATA% 2>/dev/null | tr -d '\r')
APPDATA=$(unix_path "$WINDOWS_APPDATA")
INSTALLED=$(unix_path 'C:\Program Files\Ravola')
# A shortcut (NAME.lnk) in the Start menu of all users, wherever the prefix
# keeps it (found once installed).
find_shortcut() {
    find "$(unix_path 'C:\ProgramData')" -path "*/Start Menu/Programs/$1.lnk" 2>/dev/null | head -1
}
# The installer's record, under the key that the installer names.
ENTRY_KEY="HKLM\\$(sed -n 's/^!define RAVOLA_KEY "\(.*\)"$/\1/p' "$ROOT/packaging/windows/ravola.nsi")"
check "%APPDATA% is known" yes "$([[ $APPDATA == /* ]] && echo yes || echo no)"

# run_ravola EXE: starts it from here, checks that its window appears with
# the five method buttons' pictures, then Kilépés by keyboard (six Tabs
# from the input line, then Space); prints nothing, checks as it goes.
run_ravola() {
    local label=$1 exe=$2
    start_program "$exe"
    local window
    window=$(find_window "$TITLE")
    check "$label: the window appears" yes "$([[ -n $window ]] && echo yes || echo no)"
    sleep 1
    xwd -root -silent >shot.xwd
    local pictured=0 left top right bottom
    while read -r left top right bottom; do
        (($(python3 "$HELPERS/xwd_pixels.py" shot.xwd --colours "$left,$top,$right,$bottom") > 0)) &&
            pictured=$((pictured + 1))
    done < <(read_window "$TITLE" | awk -F'\t' -v role=$ROLE_RADIOBUTTON '$1 == role { print $6 }')
    check "$label: the five method buttons show their pictures" 5 "$pictured"
    "$WINE" ../send-keys.exe --wait-title "$TITLE" key:tab key:tab key:tab key:tab key:tab key:tab \
        key:space >/dev/null 2>&1
    check "$label: Kilépés ends the program with status 0" 0 "$(wait_status)"
}

same_bytes() { cmp -s "$1" "$2" && echo same || echo "differ: $(od -c "$1" | head -5)"; }

# Settings a user made: saved by Kilépés as the Linux program saves them.
printf '%s\r\n' "[Lombány]" "Szín1=123456" "Szín2=ABCDEF" "Módszer=4" "Prefix=/me «" \
    >"$WORK/edited.ini"
"$RENDER" --prefs "$WORK/edited.ini" --print-prefs >"$WORK/edited-saved.ini"
"$RENDER" --prefs "$ROOT/data/ravola.ini" --print-prefs >"$WORK/starting-saved.ini"

# The portable copy works beside itself.
cp "$WORK/edited.ini" "$PORTABLE/ravola.ini"
run_ravola "unpacked" "$PORTABLE/ravola.exe"
check "unpacked: Kilépés saved ravola.ini beside ravola.exe" same \
    "$(same_bytes "$PORTABLE/ravola.ini" "$WORK/edited-saved.ini")"
check "unpacked: nothing in %APPDATA%\\Ravola" no "$([[ -e $APPDATA/Ravola ]] && echo yes || echo no)"
check "unpacked: ravola-render.exe run from elsewhere reads the ravola.ini beside it" same \
    "$("$WINE" "$PORTABLE/ravola-render.exe" --print-prefs 2>&1 >print.ini;
        same_bytes print.ini "$WORK/edited-saved.ini")"

# The installer, silent: an older version first.
started=$(date +%s%N)
"$WINE" "$OLDER_SETUP" /S
check "the older installer ends with status 0" 0 $?
echo "(silent install: $(milliseconds "$started") ms)"
registered() {
    "$WINE" reg query "$ENTRY_KEY" \
        /v Version 2>/dev/null | tr -d '\r' | awk '$1 == "Version" { print $3 }'
}
check "the older version is registered" "$OLDER" "$(registered)"

# box_text: the text of the program's message box (captioned as its
# window), then the box closed with Return, waited for to go (what comes
# next is for the window of the same title).
box_text() {
    "$WINE" ../box-text.exe "$TITLE" 2>/dev/null | tr -d '\r'
    "$WINE" ../send-keys.exe key:return >/dev/null 2>&1
    "$WINE" ../box-text.exe --gone "$TITLE" >/dev/null 2>&1
}

# box_placed: where the program's message box is, as box-text.exe --where
# tells it, judged in each direction: "centred" when the middle pixels of its
# client area and its owner's are at most one pixel apart; "kept on the
# screen" when it lies moved from there towards the middle of the free area,
# inside it and against that edge (its frame at most 40 pixels wide); else
# what was found.
box_placed() {
    "$WINE" ../box-text.exe --where "$TITLE" 2>/dev/null | tr -d '\r' | awk '
        { left[$1] = $2; top[$1] = $3; right[$1] = $4; bottom[$1] = $5 }
        function judge(bs, be, os, oe, fs, fe,   twice, half, cs, ce) {
            twice = (bs + be - 1) - (os + oe - 1)
            if (twice >= -2 && twice <= 2) return "centred"
            half = int((be - bs - 1) / 2)
            cs = int((os + oe - 1) / 2) - half
            if (cs < bs && bs >= fs && bs <= fs + 40) return "kept on the screen"
            if (cs > bs && be <= fe && be >= fe - 40) return "kept on the screen"
            return "off: box " bs ".." be ", owner " os ".." oe ", free " fs ".." fe
        }
        END {
            if (!("owner" in left)) { print "no owner"; exit }
            print judge(left["box"], right["box"], left["owner"], right["owner"],
                        left["free"], right["free"]) ", " \
                  judge(top["box"], bottom["box"], top["owner"], bottom["owner"],
                        top["free"], bottom["free"])
        }'
}

# A file where %APPDATA%\Ravola belongs: the installed program says so in
# a box, runs with its installed settings, and at Kilépés a second box says
# that nothing was saved; nothing is written anywhere. Each box is centred
# over the window, wherever the window is, and stays on the screen.
before=$(cd "$INSTALLED" && find . -printf '%p %s %T@\n' | LC_ALL=C sort)
printf 'in the way' >"$APPDATA/Ravola"
start_program 'C:\Program Files\Ravola\ravola.exe'
placed=$(box_placed)
check "no settings folder: the box over the window in its corner, kept on the screen" yes \
    "$(grep -q -x -E '(centred|kept on the screen), (centred|kept on the screen)' \
        <<<"$placed" && echo yes || echo "no: $placed")"
text=$(box_text)
check "no settings folder: the box says so" yes \
    "$(grep -q -F 'A beállítások mappáját nem sikerült előkészíteni' <<<"$text" && echo yes || echo "no: $text")"
check "no settings folder: the box names the file in the way" yes \
    "$(grep -q -F "$WINDOWS_APPDATA\\Ravola" <<<"$text" && echo yes || echo "no: $text")"
"$WINE" ../send-keys.exe --wait-title "$TITLE" move:500,400 key:tab key:tab key:tab key:tab \
    key:tab key:tab key:space >/dev/null 2>&1
placed=$(box_placed)
check "no settings folder: the box over the moved window, centred on it" "centred, centred" \
    "$placed"
text=$(box_text)
check "no settings folder: Kilépés says that nothing was saved" yes \
    "$(grep -q -F 'nem sikerült menteni' <<<"$text" && echo yes || echo "no: $text")"
check "no settings folder: the program ends with status 0" 0 "$(wait_status)"
check "no settings folder: what was in the way stays" "in the way" "$(cat "$APPDATA/Ravola")"
check "no settings folder: nothing was written under Program Files" "$before" \
    "$(cd "$INSTALLED" && find . -printf '%p %s %T@\n' | LC_ALL=C sort)"
rm "$APPDATA/Ravola"

# The installed program works in %APPDATA%\Ravola, made at its first start,
# and writes nothing under Program Files.
run_ravola "installed" 'C:\Program Files\Ravola\ravola.exe'
check "installed: Kilépés saved ravola.ini in %APPDATA%\\Ravola" same \
    "$(same_bytes "$APPDATA/Ravola/ravola.ini" "$WORK/starting-saved.ini")"
check "installed: the pictures were copied there" \
    "$(cd "$INSTALLED" && ls -- *.gif *.jpg | LC_ALL=C sort | tr '\n' ' ')" \
    "$(cd "$APPDATA/Ravola" && ls -- *.gif *.jpg 2>&1 | LC_ALL=C sort | tr '\n' ' ')"
check "installed: nothing was written under Program Files" "$before" \
    "$(cd "$INSTALLED" && find . -printf '%p %s %T@\n' | LC_ALL=C sort)"

# The user's own settings, then this build's installer over the older one.
cp "$WORK/edited-saved.ini" "$APPDATA/Ravola/ravola.ini"
started=$(date +%s%N)
"$WINE" "$SETUP" /S
check "the installer ends with status 0" 0 $?
echo "(silent install over the older version: $(milliseconds "$started") ms)"
check "the upgrade kept the user's ravola.ini" same \
    "$(same_bytes "$APPDATA/Ravola/ravola.ini" "$WORK/edited-saved.ini")"
check "the files under Program Files, with the marker and the uninstaller" \
    "$(printf '%s\n' $PROGRAM_FILES installed uninstall.exe | LC_ALL=C sort | tr '\n' ' ')" \
    "$(ls "$INSTALLED" 2>&1 | LC_ALL=C sort | tr '\n' ' ')"
check "the upgrade replaced the program in its folder" same \
    "$(cmp -s "$PORTABLE/ravola.exe" "$INSTALLED/ravola.exe" && echo same || echo differs)"
SHORTCUT=$(find_shortcut Ravola)
UNINSTALL_SHORTCUT=$(find_shortcut "Ravola eltávolítása")
for shortcut in "$SHORTCUT ravola.exe" "$UNINSTALL_SHORTCUT uninstall.exe"; do
    file=${shortcut% *} target=${shortcut##* }
    check "the Start menu holds the shortcut to $target" yes "$([[ -f $file ]] && echo yes || echo no)"
    check "the Start menu's shortcut points at the installed $target" yes \
        "$(/usr/bin/python3 -c '
import sys
data = open(sys.argv[1], "rb").read()
target = "C:\\Program Files\\Ravola\\" + sys.argv[2]
print("yes" if target.encode() in data or target.encode("utf-16-le") in data else "no")' \
            "$file" "$target" 2>&1)"
done
entry=$("$WINE" reg query "$ENTRY_KEY" \
    2>/dev/null | tr -d '\r' | sed -n 's/^    \([A-Za-z]*\)    \(REG_[A-Z]*\)    \(.*\)$/\1 \3/p' |
    LC_ALL=C sort)
check "the installer's record" "InstallLocation C:\\Program Files\\Ravola
Version $VERSION" "$entry"
check "installed: ravola-render.exe reads the ravola.ini in %APPDATA%\\Ravola" same \
    "$("$WINE" 'C:\Program Files\Ravola\ravola-render.exe' --print-prefs 2>&1 >print.ini;
        same_bytes print.ini "$WORK/edited-saved.ini")"

# The launcher's resources as Windows' loader finds them in the installed
# program, beside its identity.
for resource in "6 2388 strings.bin" "10 1000 classes.bin" "10 1001 main-class.bin"; do
    read -r type name file <<<"$resource"
    "$WINE" ../resource-bytes.exe 'C:\Program Files\Ravola\ravola.exe' "$type" "$name" \
        >resource.bin 2>/dev/null
    check "installed ravola.exe: resource $type/$name is $file" same \
        "$(cmp -s resource.bin "$RESOURCES/$file" && echo same || echo differs)"
done

# The uninstaller while the installed Ravola runs. Silent and run in place
# (`_?=`, so that its status is its own), it gives up with status 2 and
# removes nothing. Clicked through, it asks for Ravola to be closed, removes
# nothing while it runs, goes on once it is closed and tried again, and says
# at the end where the user's settings were kept.
installation() {
    (cd "$INSTALLED" 2>/dev/null && find . -printf '%p %s\n' | LC_ALL=C sort)
    ls "$SHORTCUT" "$UNINSTALL_SHORTCUT" 2>&1
    "$WINE" reg query "$ENTRY_KEY" 2>&1 | tr -d '\r'
}
# The uninstaller's caption, which its message boxes carry; its wizard's
# title is the caption and a space.
UNINSTALLER="Ravola $VERSION Eltávolító"
# uninstaller_box WORDS: the text of the uninstaller's message box once it
# holds WORDS (waiting up to 30 s, as one box closes and the next opens),
# else the last text read; the box stays.
uninstaller_box() {
    local text
    for _ in $(seq 30); do
        text=$("$WINE" ../box-text.exe "$UNINSTALLER" 2>/dev/null | tr -d '\r')
        grep -q -F "$1" <<<"$text" && break
        sleep 1
    done
    echo "$text"
}
whole=$(installation)
start_program 'C:\Program Files\Ravola\ravola.exe'
check "Ravola running: its window appears" yes \
    "$([[ -n $(find_window "$TITLE") ]] && echo yes || echo no)"
# The folder's short name: `_?=` must come last and unquoted.
"$WINE" 'C:\Program Files\Ravola\uninstall.exe' /S \
    "_?=$("$WINE" winepath.exe -s 'C:\Program Files\Ravola' 2>/dev/null | tr -d '\r')"
check "Ravola running: the silent uninstaller gives up with status 2" 2 $?
check "Ravola running: the silent uninstaller removed nothing" "$whole" "$(installation)"
# Its copy in the temporary folder does the work, after it has ended.
"$WINE" 'C:\Program Files\Ravola\uninstall.exe' >/dev/null 2>&1
"$WINE" ../send-keys.exe --wait-title "$UNINSTALLER " key:return >/dev/null 2>&1
text=$(uninstaller_box 'Zárja be')
check "Ravola running: the uninstaller asks for Ravola to be closed" yes \
    "$(grep -q -F 'Zárja be a Ravola ablakát, és próbálja újra' <<<"$text" &&
        echo yes || echo "no: $text")"
check "Ravola running: the uninstaller removed nothing while it asks" "$whole" "$(installation)"
# Tried again while Ravola still runs: asked again.
"$WINE" ../send-keys.exe --wait-title "$UNINSTALLER" key:return >/dev/null 2>&1
text=$(uninstaller_box 'Zárja be')
check "Ravola still running: asked again, nothing removed" "yes $whole" \
    "$(grep -q -F 'Zárja be a Ravola ablakát' <<<"$text" && echo yes || echo no) $(installation)"
# Ravola closed by its close box (no saving), then tried again.
"$WINE" taskkill.exe /IM ravola.exe >/dev/null 2>&1
check "Ravola closed: it ends with status 0" 0 "$(wait_status)"
"$WINE" ../send-keys.exe --wait-title "$UNINSTALLER" key:return >/dev/null 2>&1
text=$(uninstaller_box 'eltávolítása kész')
check "Ravola closed: the uninstaller says that the settings were kept, and where" yes \
    "$(grep -q -F 'A beállításai megmaradtak' <<<"$text" &&
        grep -q -x -F "    $WINDOWS_APPDATA\Ravola" <<<"$text" && echo yes || echo "no: $text")"
"$WINE" ../send-keys.exe --wait-title "$UNINSTALLER" key:return >/dev/null 2>&1
check "Ravola closed: the uninstaller removed the program's folder, shortcuts and record" \
    "no no 1" "$([[ -e $INSTALLED ]] && echo yes || echo no) $(
        [[ -e $SHORTCUT || -e $UNINSTALL_SHORTCUT ]] && echo yes || echo no) $(
        "$WINE" reg query "$ENTRY_KEY" >/dev/null 2>&1; echo $?)"
check "Ravola closed: the uninstaller kept the user's settings" same \
    "$(same_bytes "$APPDATA/Ravola/ravola.ini" "$WORK/edited-saved.ini")"
"$WINE" ../send-keys.exe --wait-title "$UNINSTALLER " key:return >/dev/null 2>&1
"$WINE" "$SETUP" /S
check "installed again, for the silent uninstall" "$whole" "$(installation)"

# The silent uninstall: its copy in the temporary folder finishes the work
# after the uninstaller itself has ended, so the result is waited for.
started=$(date +%s%N)
"$WINE" 'C:\Program Files\Ravola\uninstall.exe' /S
check "the uninstaller ends with status 0" 0 $?
for _ in $(seq 300); do
    [[ -e $INSTALLED || -e $SHORTCUT || -e $UNINSTALL_SHORTCUT ]] || break
    sleep 0.1
done
echo "(silent uninstall: $(milliseconds "$started") ms until the program and shortcut were gone)"
"$WINESERVER" -w 2>/dev/null
check "the uninstall removed the program's folder" no "$([[ -e $INSTALLED ]] && echo yes || echo no)"
check "the uninstall removed the shortcuts" no \
    "$([[ -e $SHORTCUT || -e $UNINSTALL_SHORTCUT ]] && echo yes || echo no)"
"$WINE" reg query "$ENTRY_KEY" >/dev/null 2>&1
check "the uninstall removed the record (reg query finds no key)" 1 $?
check "the uninstall kept the user's settings" same \
    "$(same_bytes "$APPDATA/Ravola/ravola.ini" "$WORK/edited-saved.ini")"

finish_checks
