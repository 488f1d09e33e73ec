# Sourced by the end-to-end scripts that drive the real program: a fresh
# working folder $WORK, an X server of its own (Xvfb) on the first free
# display with Qt pointed at it, and on exit the program started as $APP_PID
# stopped, the server stopped and $WORK removed. finish waits for the
# program's exit status in $WORK/status.txt.
WORK=$(mktemp -d)
XVFB_PID=
APP_PID=
cleanup() {
    [[ -n $APP_PID ]] && pkill -P "$APP_PID" 2>/dev/null
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# The server tells its display number through a pipe.
exec 5< <(Xvfb -displayfd 6 -screen 0 1024x768x24 -nolisten tcp 6>&1 2>/dev/null)
XVFB_PID=$!
read -r -t 20 display <&5 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$display
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

finish() { # waits up to 30 s for the program to end; prints its exit status
    for _ in $(seq 300); do
        if [[ -s "$WORK/status.txt" ]]; then
            cat "$WORK/status.txt"
            return
        fi
        sleep 0.1
    done
    echo "still running"
}
