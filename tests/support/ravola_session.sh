# Sourced by the end-to-end scripts that drive the real ravola program on an
# X server of their own (Xvfb). Expects RAVOLA (the program), PROBE (the
# layout probe), WORK (the working directory, holding the pictures) and,
# for start_desktop, DATA (the folder of the program's pictures).
# Brings check.sh's check and finish_checks along.
#   screen_reader_session "$@"  (first, with the script's own arguments)
#                    the start of a script that reads the program as a
#                    screen reader does: in_dbus_session, WORK made with
#                    end_session as the EXIT trap, accessibility_on, then
#                    start_desktop
#   in_dbus_session "$@"  runs the script again, with its arguments, inside
#                    a D-Bus session of its own and exits with its status;
#                    inside that session it returns at once. The session's
#                    runtime folder is a temporary one: the accessibility
#                    bus keeps its socket there, where a run beside this
#                    one cannot replace it
#   accessibility_on makes the program serve screen readers: enables the
#                    accessibility bus (unless told "orca": orca enables
#                    it as it starts) and makes Qt read it at its start
#   start_xvfb       starts the server on the first free display and exports
#                    DISPLAY; XVFB_PID is its process
#   start_desktop    start_xvfb, the pictures of DATA copied into WORK, WORK
#                    the current folder, and probe_controls
#   probe_controls   reads where the controls are (close_x, method_x,
#                    input_x, help_x, ...)
#   focus_window TITLE  gives the keyboard focus to the window titled TITLE
#                    (waiting up to 30 s for it), as a window manager does
#                    when a window opens or closes (Xvfb runs none)
#   start            starts ravola in WORK and gives its window the focus;
#                    APP_PID is the shell around it, window its window
#   clipboard_becomes TEXT  waits up to 20 s for the clipboard to hold TEXT;
#                    prints what it holds
#   finish           waits up to 30 s for ravola to end; prints its status
#   copy_elsewhere WHAT  another program (xclip) copies WHAT: "text" (the
#                    text "newer text") or "picture" (the PNG file PICTURE only)
#   clipboard_holds WHAT  prints "newer text" or "picture" while the clipboard
#                    holds that copy, else what the clipboard offers
#   qt_warnings      prints the warnings that Qt logged in the runs so far
#                    (from WORK/stderr.txt, where start sends standard error)
#   end_session      stops what is left and removes WORK (the EXIT trap)
XVFB_PID=
APP_PID=
APP_PIDS=()
RUNTIME_DIR=
. "$(dirname "${BASH_SOURCE[0]}")/check.sh"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

end_session() {
    # Every ravola started, with what runs under it (a tracer, for one).
    local pid
    for pid in "${APP_PIDS[@]}"; do
        stop_tree "$pid"
        wait "$pid" 2>/dev/null
    done
    # Whatever else holds a connection (xclip, the clipboard keeper) ends
    # with the display.
    if [[ -n $XVFB_PID ]]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
    rm -rf "$WORK" ${RUNTIME_DIR:+"$RUNTIME_DIR"}
}

stop_tree() { # ends the process $1 and its descendants, the deepest first
    local child
    for child in $(pgrep -P "$1"); do
        stop_tree "$child"
    done
    kill "$1" 2>/dev/null
}

start_xvfb() {
    start_xvfb_server
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    # A desktop session has a runtime folder of its own; without one Qt warns.
    RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR=$RUNTIME_DIR
    # Whatever Qt logs starts with "qt-" and its kind, so qt_warnings tells
    # it apart from the program's own lines ("ravola: ...").
    export QT_MESSAGE_PATTERN='qt-%{type}: %{if-category}%{category}: %{endif}%{message}'
}

in_dbus_session() {
    [[ -n ${RAVOLA_IN_DBUS_SESSION:-} ]] && return 0
    local bus_dir status
    bus_dir=$(mktemp -d)
    env RAVOLA_IN_DBUS_SESSION=1 XDG_RUNTIME_DIR="$bus_dir" dbus-run-session -- "$0" "$@"
    status=$?
    rm -rf "$bus_dir"
    exit "$status"
}

accessibility_on() {
    # Programs find the accessibility bus through the session bus once it
    # is enabled, as a running screen reader enables it.
    if [[ ${1:-} != orca ]]; then
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
            variant:boolean:true >/dev/null
    fi
    # The program reads the accessibility bus's state at its start; this
    # makes sure that it serves it.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

screen_reader_session() {
    in_dbus_session "$@"
    WORK=$(mktemp -d)
    trap end_session EXIT
    accessibility_on
    start_desktop
}

start_desktop() {
    start_xvfb
    cp "$DATA"/*.gif "$DATA"/*.jpg "$WORK"/
    cd "$WORK" || exit 1
    probe_controls
}

focus_window() {
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [[ -n $id ]] && xdotool windowfocus --sync "$id" 2>/dev/null
}

qt_warnings() {
    grep -E '^qt-(warning|critical|fatal): ' "$WORK/stderr.txt" 2>/dev/null
}

probe_controls() {
    local where
    where=$("$PROBE" "$WORK" 2>/dev/null)
    read -r _ close_x close_y < <(grep '^close ' <<<"$where")
    read -r _ method_x method_y < <(grep '^method3 ' <<<"$where")
    read -r _ input_x input_y < <(grep '^input ' <<<"$where")
    read -r _ help_x help_y < <(grep '^help ' <<<"$where")
}

start() {
    rm -f "$WORK/status.txt"
    ( "$RAVOLA" 2>>"$WORK/stderr.txt"; echo $? > "$WORK/status.txt" ) &
    APP_PID=$!
    APP_PIDS+=("$APP_PID")
    window=$(xdotool search --sync --onlyvisible --name "$PROGRAM_NAME" 2>/dev/null | head -1)
    # Keyboard focus to the window, as a window manager gives it on a click.
    xdotool mousemove --sync --window "$window" "$input_x" "$input_y" click 1
    xdotool windowfocus --sync "$window" 2>/dev/null
    for _ in $(seq 50); do
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]] && break
        sleep 0.1
    done
    sleep 0.5
}

clipboard_becomes() {
    local now
    for _ in $(seq 200); do
        now=$(xclip -o -selection clipboard 2>/dev/null)
        [[ "$now" == "$1" ]] && break
        sleep 0.1
    done
    printf '%s' "$now"
}

finish() {
    for _ in $(seq 300); do
        if [[ -s "$WORK/status.txt" ]]; then
            cat "$WORK/status.txt"
            return
        fi
        sleep 0.1
    done
    echo "still running"
}

copy_elsewhere() {
    if [[ $1 == text ]]; then
        printf 'newer text' | xclip -selection clipboard
    else
        xclip -selection clipboard -t image/png -i "$PICTURE"
    fi
}

clipboard_holds() {
    if [[ $1 == text ]]; then
        xclip -o -selection clipboard 2>&1
    elif cmp -s "$PICTURE" <(xclip -o -selection clipboard -t image/png 2>/dev/null); then
        echo picture
    else
        xclip -o -selection clipboard -t TARGETS 2>&1 | tr '\n' ' '
    fi
}
