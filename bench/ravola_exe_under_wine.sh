#!/bin/bash
# The size of ravola.exe and its start under Wine against a minimal Windows
# program (bench/win32/MinimalWin32Window.cpp: one window drawing one line
# of text), in the same run, on an X server of its own (Xvfb) and a fresh
# Wine prefix: the time from starting the process to its window standing
# painted (shown, and nothing left to paint in it or its children), as
# start-and-close.exe measures it. The two programs take turns, RUNS times
# each, with Wine's windows managed (its default) and then unmanaged;
# prints the medians and their ratios.
#   bench/ravola_exe_under_wine.sh [WINDOWS_BUILD_DIR [RUNS]]
# WINDOWS_BUILD_DIR is the 64-bit Windows build of
# scripts/build-windows (default:
# build/sanitize/windows/x86_64, which ctest's wine_windows_build makes).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build/sanitize/windows/x86_64}" && pwd)
RUNS=${2:-20}
. "$ROOT/tests/support/wine_session.sh"

start_wine_session --display
mkdir -p "$WORK/app"
x86_64-w64-mingw32-strip -o "$WORK/app/ravola.exe" "$BUILD/ravola.exe"
cp "$ROOT"/data/*.gif "$ROOT"/data/*.jpg "$ROOT"/data/ravola.ini "$WORK/app/"
copy_programs "$BUILD" minimal-win32-window.exe start-and-close.exe
cd "$WORK"
make_wine_prefix

# One start of PROGRAM with the window TITLE: the milliseconds to its
# painted window.
measure() {
    "$WINE" start-and-close.exe "$1" "$(windows_path "$2")" | tr -d '\r' | awk 'NR == 1 { print $2 }'
}
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare HOW: both programs in turn, RUNS times, and the medians.
compare() {
    # A start of each first, so that neither pays for a cold cache alone.
    measure "$PROGRAM_NAME" "$WORK/app/ravola.exe" >/dev/null
    measure "Minimal" "$WORK/minimal-win32-window.exe" >/dev/null
    : >ravola.txt
    : >minimal.txt
    for _ in $(seq "$RUNS"); do
        measure "$PROGRAM_NAME" "$WORK/app/ravola.exe" >>ravola.txt
        measure "Minimal" "$WORK/minimal-win32-window.exe" >>minimal.txt
    done
    local ravola minimal
    ravola=$(median ravola.txt)
    minimal=$(median minimal.txt)
    printf 'start to painted window, median of %d under wine64, %s:\n' "$RUNS" "$1"
    printf '  ravola.exe            %8.1f ms\n' "$ravola"
    printf '  minimal Win32 window  %8.1f ms\n' "$minimal"
    awk -v r="$ravola" -v m="$minimal" 'BEGIN { printf "  ratio                 %8.2f\n", r / m }'
}

size=$(stat -c %s "$WORK/app/ravola.exe")
awk -v s="$size" 'BEGIN { printf "ravola.exe, stripped: %d bytes (%.2f MB)\n", s, s / 1000000 }'
# Wine's default first (managed windows, which expect a window manager;
# this X server has none), then unmanaged windows, which need none.
compare "managed windows (Wine's default)"
if unmanaged_windows; then
    compare "unmanaged windows"
else
    echo "(Wine's windows could not be made unmanaged: no second comparison)"
fi
