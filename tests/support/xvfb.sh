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

#   hungarian_keyboard  gives the server's keyboard the Hungarian layout, on
#                       which á, é, ő, ű and the rest are keys of their own,
#                       so xdotool types them as it types "a". On the US
#                       layout it lends a key to each such letter and takes
#                       it back at once; a program that reads the key after
#                       the loan ended (a loaded machine) gets no letter.
#                       xdotool finds every key by its symbol, also the
#                       letters that the layout moves (z and y). Call it
#                       before the program starts.
hungarian_keyboard() {
    setxkbmap -layout hu || { echo "FAIL: setxkbmap could not set the Hungarian layout"; exit 1; }
}

