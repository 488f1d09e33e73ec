#!/bin/bash
# Runs the Windows launcher (built by build_windows.sh) under Wine, on an X
# server of its own (Xvfb), in a Wine prefix made here in a temporary folder:
# the engine DLL registered as the in-process server of the engine class,
# a start with ASCII and accented words, and the failure rows, each ending
# with the real message box (its text read through Windows itself by
# box-text.exe, then dismissed with a key press) and exit status 1.
#   launcher_under_wine.sh WINDOWS_BUILD_DIR   (its x86_64 build)
set -u
BUILD=$1
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
. "$(dirname "${BASH_SOURCE[0]}")/../../support/check.sh"

# No silent skip: without Wine this check fails.
if [[ ! -x $WINE ]]; then
    echo "FAIL: Wine is missing ($WINE); scripts/install-deps windows installs it"
    exit 1
fi

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    cd /
    "$WINESERVER" -k 2>/dev/null
    "$WINESERVER" -w 2>/dev/null
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

export WINEPREFIX=$WORK/prefix
export WINEDEBUG=-all
# No offers to install Wine's .NET and HTML engines into the new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="

exec 5< <(Xvfb -displayfd 6 -screen 0 1024x768x24 -nolisten tcp 6>&1 2>/dev/null)
XVFB_PID=$!
read -r -t 20 display <&5 || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$display

cp "$BUILD"/*.exe "$BUILD"/ravola-engine.dll "$WORK"/
cd "$WORK"

# One Wine server for the whole run; the prefix is made now.
"$WINESERVER" -p
"$WINE" wineboot --init >/dev/null 2>&1

ENGINE_KEY='HKLM\Software\Classes\CLSID\{3EFB1800-C2A1-11CF-960C-0080C7C2BA87}'
register_engine() {
    local dll="Z:${WORK//\//\\}\\ravola-engine.dll"
    "$WINE" reg add "$ENGINE_KEY\\InprocServer32" /ve /d "$dll" /f >/dev/null 2>&1 &&
        "$WINE" reg add "$ENGINE_KEY\\InprocServer32" /v ThreadingModel /d Apartment /f \
            >/dev/null 2>&1
}

# dismiss_box: a key press on the box, given the keyboard focus first.
dismiss_box() {
    local box
    box=$(timeout 15 xdotool search --sync --onlyvisible --name '^Error$' 2>/dev/null | head -1)
    [[ -n $box ]] || return
    xdotool mousemove --sync --window "$box" 20 20 2>/dev/null
    xdotool windowfocus "$box" 2>/dev/null
    for _ in $(seq 50); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$box" ]] && break
        sleep 0.1
    done
    xdotool key Return
}

# wait_status: the launcher's exit status, waiting up to 20 s.
wait_status() {
    for _ in $(seq 200); do
        if [[ -s status.txt ]]; then
            cat status.txt
            return
        fi
        sleep 0.1
    done
    echo "still running"
}

# failure_row NAME EXE EXPECTED_TEXT: the launcher shows one box with the
# text, runs nothing and ends with 1.
failure_row() {
    local name=$1 exe=$2 expected=$3 text
    rm -f status.txt out.txt
    ("$WINE" "$exe" >out.txt 2>/dev/null; echo $? >status.txt) &
    text=$("$WINE" box-text.exe 2>/dev/null | tr -d '\r')
    dismiss_box
    check "$name: the box's text" "$expected" "$text"
    check "$name: exit status" 1 "$(wait_status)"
    check "$name: nothing ran" "" "$(cat out.txt)"
}

START="Unable to start the application."
# Wine's system texts have none for COM's "class not registered" (Windows
# has one), so the box holds the launcher's text alone.
failure_row "engine not registered" ravola-launcher.exe \
    "$START  The virtual machine cannot be found."

register_engine || echo "FAIL: the engine's registry entries could not be written"

# Words reach the main class in order. The launcher reads the C runtime's
# ANSI argv: accents of the system's ANSI code page (1252 in this prefix)
# arrive intact, and letters outside it (ő, ű) arrive as Windows' best-fit
# replacements, as on a Western Windows.
out=$("$WINE" ravola-launcher.exe one "two words" Árvíz tükör "" tűrő 2>/dev/null)
status=$?
check "start: the main class's output" "Ravola.main: [one] [two words] [Árvíz] [tükör] [] [turo]" "$out"
check "start: exit status" 0 "$status"

failure_row "archive damaged" ravola-launcher-damaged-archive.exe \
    "$START  Invalid class resource."$'\n\n'"Invalid data."
failure_row "no main class name" ravola-launcher-no-main-class.exe \
    "$START  No main class specified."$'\n\n'"Resource name not found."
failure_row "class not in the archive" ravola-launcher-unknown-class.exe \
    "$START  Unable to locate class file."

finish_checks
