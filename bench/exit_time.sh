#!/bin/bash
# How long leaving takes, with the clipboard hand-over: runs ravola on an X
# server of its own (Xvfb), and for each case clicks Kilépés and measures the
# time from the click until the window is unmapped and until the process has
# ended. Cases: nothing copied (no hand-over), a line copied without a
# clipboard manager (ravola-clipboard-keeper takes it), a line copied with a
# minimal clipboard manager (SAVE_TARGETS). Prints the median of each.
#   bench/exit_time.sh BUILD_DIR [RUNS]
# BUILD_DIR holds ravola and its tests' helpers (a release build with tests).
set -u
BUILD=$(realpath "$1") RUNS=${2:-5}
ROOT=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")
RAVOLA=$BUILD/ravola PROBE=$BUILD/tests/app/main/ravola_layout_probe
MANAGER=$BUILD/tests/app/main/test_clipboard_manager
WORK=$(mktemp -d)
MANAGER_PID=
. "$ROOT/tests/support/ravola_session.sh"
trap '[[ -n $MANAGER_PID ]] && kill "$MANAGER_PID" 2>/dev/null; end_session' EXIT

start_xvfb
cp "$ROOT"/data/*.gif "$ROOT"/data/*.jpg "$WORK"/
cd "$WORK"
probe_controls

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# One run: prints "UNMAPPED_MS ENDED_MS" from the click.
leave_timed() {
    local t0 unmapped=
    t0=$(now_ms)
    xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
    while [[ ! -s $WORK/status.txt ]]; do
        if [[ -z $unmapped ]] && ! xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; then
            unmapped=$(($(now_ms) - t0))
        fi
        sleep 0.002
    done
    echo "${unmapped:-$(($(now_ms) - t0))} $(($(now_ms) - t0))"
}

measure() { # $1 the case's name, $2 "copy" to copy a line first
    : >"$WORK/times.txt"
    for _ in $(seq "$RUNS"); do
        start
        if [[ $2 == copy ]]; then
            printf 'hello' | xclip -selection clipboard
            xdotool key ctrl+v Return
            sleep 0.3
        fi
        leave_timed >>"$WORK/times.txt"
        # Hand the clipboard to someone else, so a keeper ends between runs.
        printf 'x' | xclip -selection clipboard
    done
    printf '%-28s window gone %4s ms, process ended %4s ms (median of %s)\n' "$1" \
        "$(cut -d' ' -f1 "$WORK/times.txt" | median)" "$(cut -d' ' -f2 "$WORK/times.txt" | median)" \
        "$RUNS"
}

measure "nothing copied" none
measure "copied, no manager" copy
"$MANAGER" "$WORK/saved.txt" >"$WORK/manager.txt" &
MANAGER_PID=$!
sleep 0.5
measure "copied, with a manager" copy
