# Sourced by the scripts that run the Windows build under Wine (wine64): each
# run gets a fresh Wine prefix inside a temporary folder of its own, and
# with it the home folder and temporary files that Wine would otherwise
# write to; quiet Wine (no debug output, no offers to install its .NET and
# HTML engines, no menu entries). Brings check.sh's check and finish_checks
# along.
#   WINE, WINESERVER     Wine's loader and server
#   require_tools GROUPS TOOL...
#                        exits the script with a failure (no silent skip)
#                        when a TOOL is missing, naming the groups of
#                        scripts/install-deps that install it
#   start_wine_session [--display]
#                        makes WORK (a temporary folder), the prefix
#                        WORK/prefix and HOME and TMPDIR inside WORK; with
#                        --display an X server of its own (Xvfb, XVFB_PID)
#                        as DISPLAY, else no display (console programs need
#                        none). At the script's exit (its EXIT trap) Wine's
#                        server ends, waited for, with what runs under it,
#                        the X server ends and WORK is removed
#   make_wine_prefix     starts one Wine server for the whole run (quiet
#                        also when it ends after the prefix is gone) and
#                        makes the prefix, with Wine's crash dialog off: a
#                        program that crashes ends at once (nothing waits
#                        for a click) and Wine's debugger writes where it
#                        crashed to the program's standard error
#   copy_programs DIR FILE...
#                        copies the built FILEs from DIR into WORK; exits
#                        the script with a failure when one is missing
#   windows_path PATH    PATH as Windows programs see it (drive Z:)
#   start_program EXE [ARG...]
#                        runs EXE under Wine in the background from the
#                        current folder; its output goes to out.txt and
#                        err.txt, its exit status to status.txt there
#   wait_status          the exit status in the current folder's status.txt,
#                        waiting up to 20 s for it; else "still running"
#   find_window TITLE    the X window titled exactly TITLE, waiting up to
#                        30 s for it to show; prints nothing when none does
#   unmanaged_windows    makes Wine's windows unmanaged: this X server runs
#                        no window manager, for which Wine's X11 driver
#                        waits two seconds at each managed window's end
# Reading a window as a screen reader does, through MSAA (read-window.exe
# copied into WORK by copy_programs):
#   read_window TITLE    the window's components, one line each: role, name,
#                        state (hex), value, description and box ("LEFT TOP
#                        RIGHT BOTTOM"), separated by tabs
#   field LINES ROLE NAME COLUMN
#                        a column (1 role, 2 name, 3 state, 4 value,
#                        5 description, 6 box) of the component with that
#                        role and name in read_window's LINES
#   focused LINES NAME   "yes" when the named component has the focus
#                        (STATE_SYSTEM_FOCUSED, 0x4), else "no"
#   ROLE_...             MSAA's roles that the checks look for
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
WORK=
XVFB_PID=
ROLE_ALERT=8 ROLE_STATUSBAR=23 ROLE_TEXT=42 ROLE_PUSHBUTTON=43 ROLE_RADIOBUTTON=45
. "$(dirname "${BASH_SOURCE[0]}")/check.sh"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

require_tools() {
    local groups=$1 tool
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "FAIL: $tool is missing; scripts/install-deps $groups installs it"
            exit 1
        fi
    done
}

# Every step may fail quietly (the script may run with set -e): the folder
# is removed whatever happened.
end_wine_session() {
    cd /
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    if [[ -n $XVFB_PID ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}

start_wine_session() {
    WORK=$(mktemp -d)
    trap end_wine_session EXIT
    export WINEPREFIX=$WORK/prefix
    export HOME=$WORK/home TMPDIR=$WORK/tmp
    unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DISPLAY WAYLAND_DISPLAY
    mkdir -p "$HOME" "$TMPDIR"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [[ ${1:-} == --display ]]; then
        start_xvfb_server
    fi
}

make_wine_prefix() {
    "$WINESERVER" -p 2>/dev/null || true
    "$WINE" wineboot --init >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
}

copy_programs() {
    local dir=$1 file
    shift
    for file in "$@"; do
        cp "$dir/$file" "$WORK/" || { echo "FAIL: $file is not in $dir"; exit 1; }
    done
}

windows_path() { echo "Z:${1//\//\\}"; }

start_program() {
    rm -f status.txt out.txt err.txt
    ("$WINE" "$@" >out.txt 2>err.txt; echo $? >status.txt) &
}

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

find_window() {
    timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}

unmanaged_windows() {
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

read_window() {
    "$WINE" "$WORK/read-window.exe" "$1" 2>/dev/null | tr -d '\r'
}

field() {
    awk -F'\t' -v role="$2" -v name="$3" -v column="$4" \
        '$1 == role && $2 == name { print $column; exit }' <<<"$1"
}

focused() {
    local state
    state=$(awk -F'\t' -v name="$2" '$2 == name { print $3; exit }' <<<"$1")
    [[ -n $state ]] && (( (16#$state & 4) != 0 )) && echo yes || echo no
}
