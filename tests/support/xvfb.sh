# Sourced by the scripts that need an X server of their own.
#   start_xvfb_server  starts Xvfb on the first free display, exports DISPLAY
#                      and sets XVFB_PID; the caller stops it. Fails the
#                      script when the server does not start.
# The server tells its display number through a pipe. -noreset: an X server
# resets when its last client leaves and drops connections that come in
# meanwhile, so a program started just after another ended could not open
# the display (a desktop always has a client, Xvfb may not).
start_xvfb_server() {
    local display
    exec 5< <(Xvfb -displayfd 6 -noreset -screen 0 1024x768x24 -nolisten tcp 6>&1 2>/dev/null)
    XVFB_PID=$!
    read -r -t 20 display <&5 || { echo "FAIL: Xvfb did not start"; exit 1; }
    export DISPLAY=:$display
}
