#!/bin/bash
# The clipboard keeper on an X server of its own (Xvfb), without Ravola: it
# takes the clipboard only with the time it is given, so a copy that another
# program made after that time (text, or only a picture) stays; holding the
# line, it answers pastes made since that time and refuses older ones; and it
# serves a MULTIPLE request as far as the list can be served, refusing the
# list whole when it cannot be read as pairs.
set -u
KEEPER=$1 CLIENT=$2 PICTURE=$3
WORK=$(mktemp -d)
KEEPER_PIDS=()
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
trap 'stop_keepers; end_session' EXIT

stop_keepers() {
    for pid in "${KEEPER_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    KEEPER_PIDS=()
}
hand_over() { # starts the keeper with the time $1 and the line $2; its answer in $answer
    : >"$WORK/answer"
    "$KEEPER" < <(printf '%s\n%s' "$1" "$2") >"$WORK/answer" 2>>"$WORK/stderr.txt" &
    KEEPER_PIDS+=($!)
    for _ in $(seq 100); do
        [[ -s $WORK/answer ]] && break
        sleep 0.05
    done
    answer=$(cat "$WORK/answer")
}
start_xvfb

# 1. Another program copied after the time the keeper is given: the server
#    refuses the keeper, which leaves the newer copy alone and ends.
for what in text picture; do
    since=$("$CLIENT" time)
    sleep 0.05
    copy_elsewhere "$what"
    hand_over "$since" "old line"
    check "$what copied later: the keeper's answer" newer "$answer"
    expected=$([[ $what == text ]] && echo "newer text" || echo picture)
    check "$what copied later: still on the clipboard" "$expected" "$(clipboard_holds "$what")"
    stop_keepers
done

# 2. Given the time of the newest copy, the keeper holds the line. Requests
#    made since that time are answered, even across the wrap of the server's
#    clock; one made before it is refused; CurrentTime is "now".
printf 'earlier' | xclip -selection clipboard
since=$("$CLIENT" time)
hand_over "$since" "Szia, ő"
check "current time: the keeper holds" held "$answer"
check "a paste" "Szia, ő" "$(xclip -o -selection clipboard 2>&1)"
check "asked at the time it was taken" "Szia, ő" "$("$CLIENT" convert UTF8_STRING "$since")"
check "asked with CurrentTime" "Szia, ő" "$("$CLIENT" convert UTF8_STRING 0)"
check "asked before it was taken" refused "$("$CLIENT" convert UTF8_STRING $((since - 1000)))"

# 3. MULTIPLE: each pair converted or given None; a list that is not format
#    32, too long, or not named at all is refused whole.
while IFS='|' read -r name format pairs target property expected; do
    check "MULTIPLE, $name" "$expected" "$("$CLIENT" multiple "$format" "$pairs" "$target" "$property")"
done <<'TABLE'
three text pairs|32|3|UTF8_STRING||3 converted 0 none
a target it cannot convert|32|2|image/png||0 converted 2 none
MULTIPLE inside MULTIPLE|32|1|MULTIPLE||0 converted 1 none
the longest list|32|512|STRING||512 converted 0 none
one pair too many|32|513|STRING||refused
format 8|8|3|UTF8_STRING||refused
no property named|32|1|UTF8_STRING|none|refused
TABLE
check "after MULTIPLE: the keeper still holds" "Szia, ő" "$(xclip -o -selection clipboard 2>&1)"

# 4. A newer copy ends the keeper.
copy_elsewhere picture
check "a newer picture" picture "$(clipboard_holds picture)"
for _ in $(seq 20); do
    kill -0 "${KEEPER_PIDS[-1]}" 2>/dev/null || break
    sleep 0.1
done
check "the keeper has ended" ended "$(kill -0 "${KEEPER_PIDS[-1]}" 2>/dev/null && echo running || echo ended)"
stop_keepers

# 5. What is not a hand-over is refused (status 1), and nothing is taken.
for input in $'0\nline' $'line' $'12\n\xC3'; do
    "$KEEPER" < <(printf '%s' "$input") >/dev/null 2>&1
    status=$?
    check "input $(printf '%q' "$input"): status" 1 "$status"
done
check "a refused input takes nothing" picture "$(clipboard_holds picture)"

((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
