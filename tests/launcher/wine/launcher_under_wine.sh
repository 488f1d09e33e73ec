#!/bin/bash
# Runs the Windows launcher (built by scripts/build-windows) under Wine, on an X
# server of its own (Xvfb), in a Wine prefix made here in a temporary folder:
# the engine DLL registered as the in-process server of the engine class,
# a start with ASCII and accented words, and the failure rows, each ending
# with the real message box (its text read through Windows itself by
# box-text.exe, then dismissed with a key press) and exit status 1.
# The string table that the resource compiler wrote must be, byte for byte,
# the block that this project's own resource writer makes.
#   launcher_under_wine.sh WINDOWS_BUILD_DIR RESOURCE_DIR
#   (the x86_64 build, and the folder of ravola-rc-script's files)
set -u
BUILD=$1
RESOURCES=$(cd "$2" && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/../../support/wine_session.sh"

require_tools "windows gui" "$WINE" xdotool Xvfb
start_wine_session --display
cp "$BUILD"/*.exe "$BUILD"/ravola-engine.dll "$WORK"/
cd "$WORK"

make_wine_prefix

ENGINE_KEY='HKLM\Software\Classes\CLSID\{3EFB1800-C2A1-11CF-960C-0080C7C2BA87}'
register_engine() {
    local dll
    dll=$(windows_path "$WORK/ravola-engine.dll")
    "$WINE" reg add "$ENGINE_KEY\\InprocServer32" /ve /d "$dll" /f >/dev/null 2>&1 &&
        "$WINE" reg add "$ENGINE_KEY\\InprocServer32" /v ThreadingModel /d Apartment /f \
            >/dev/null 2>&1
}

# dismiss_box: a key press on the box, given the keyboard focus first.
dismiss_box() {
    local box
    box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Error$' 2>/dev/null | head -1)
    [[ -n $box ]] || return
    xdotool mousemove --sync --window "$box" 20 20 2>/dev/null
    xdotool windowfocus "$box" 2>/dev/null
    for _ in $(seq 50); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$box" ]] && break
        sleep 0.1
    done
    xdotool key Return
}

# failure_row NAME EXE EXPECTED_TEXT: the launcher shows one box with the
# text, runs nothing and ends with 1.
failure_row() {
    local name=$1 exe=$2 expected=$3 text
    start_program "$exe"
    text=$("$WINE" box-text.exe 2>/dev/null) || echo "$name: no box appeared within 30 s"
    text=${text//$'\r'/}
    dismiss_box
    check "$name: the box's text" "$expected" "$text"
    check "$name: exit status" 1 "$(wait_status)"
    check "$name: nothing ran" "" "$(cat out.txt)"
}

"$WINE" resource-bytes.exe ravola-launcher.exe 6 2388 >strings.bin 2>/dev/null
check "string table 2388: the resource compiler's bytes are ours" same \
    "$(cmp -s strings.bin "$RESOURCES/strings.bin" && echo same || echo "differ: $(cmp strings.bin "$RESOURCES/strings.bin" 2>&1)")"
"$WINE" resource-bytes.exe ravola-launcher.exe 10 1001 >main-class.bin 2>/dev/null
check "RCDATA 1001: the main class name and its NUL" "5261766f6c6100" "$(od -An -tx1 main-class.bin | tr -d ' \n')"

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

# The launcher waits for its worker thread before it returns: the process
# never ends while the worker still leaves its apartment. Without the wait
# about one run in forty ended in a crash at exit; a crash shows here as a
# status other than 0 (Wine's crash dialog is off, so nothing waits), and
# what the first crash wrote (Wine's debugger: where it crashed) is shown.
crashes=0
for _ in $(seq 100); do
    if ! "$WINE" ravola-launcher.exe run >/dev/null 2>crash.txt; then
        ((crashes++ == 0)) && cp crash.txt first-crash.txt
    fi
done
check "100 starts and exits: none crashed" 0 "$crashes"
[[ -s first-crash.txt ]] && { echo "the first crash:"; cat first-crash.txt; }

failure_row "archive damaged" ravola-launcher-damaged-archive.exe \
    "$START  Invalid class resource."$'\n\n'"Invalid data."
failure_row "no main class name" ravola-launcher-no-main-class.exe \
    "$START  No main class specified."$'\n\n'"Resource name not found."
failure_row "class not in the archive" ravola-launcher-unknown-class.exe \
    "$START  Unable to locate class file."

finish_checks
