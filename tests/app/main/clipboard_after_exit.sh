#!/bin/bash
# The coloured line outlasts the real ravola program on an X server of its
# own (Xvfb). Without a clipboard manager the keeper beside the program holds
# it until another program takes the clipboard; with one (a minimal manager
# of the tests) the line is handed over and no keeper stays. Leaving with
# nothing copied starts nothing; the exit status stays 0. Text copied from
# the input line after the line is what stays; a dropped connection to the
# server, or a missing keeper, is named at exit.
set -u
RAVOLA=$1 RENDER=$2 PROBE=$3 SEND_WM_DELETE=$4 DATA=$5 MANAGER=$6
KEEPER=$(dirname "$RAVOLA")/ravola-clipboard-keeper
WORK=$(mktemp -d)
MANAGER_PID=
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
trap '[[ -n $MANAGER_PID ]] && kill "$MANAGER_PID" 2>/dev/null; end_session' EXIT

start_desktop

keepers() { # the keeper processes of this build, one number a line
    pgrep -f -x "$KEEPER" || true
}
gone_within_a_second() { # prints "gone" once none of the processes $@ runs
    for _ in $(seq 10); do
        local alive=0
        for pid in "$@"; do
            # An ended process waiting for init to collect it counts as gone.
            [[ $(ps -o stat= -p "$pid" 2>/dev/null) == [^Z]* ]] && alive=1
        done
        ((alive == 0)) && { echo gone; return; }
        sleep 0.1
    done
    echo "still running"
}
copy_line() { # enters the line $1 and waits until it is on the clipboard
    # Pasted into the input line: typing letters beyond the keyboard map
    # through xdotool now and then loses one.
    printf '%s' "$1" | xclip -selection clipboard
    xdotool key ctrl+v Return
    expected=$("$RENDER" --no-prefs -- "$1")
    check "$2: clipboard after Enter" "$expected" "$(clipboard_becomes "$expected")"
}
leave() { # leaves through $1: "exit button" or "close box"
    if [[ $1 == "exit button" ]]; then
        xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
    else
        "$SEND_WM_DELETE" "$window"
    fi
    check "$1: exit status" 0 "$(finish)"
}

# 1. Leaving with nothing copied starts nothing.
for way in "close box" "exit button"; do
    start
    leave "$way"
    check "$way, nothing copied: no keeper" "" "$(keepers)"
done

# 2. No clipboard manager: the line stays on the clipboard, exactly, the
#    moment the program has ended, until another program takes it over.
for way in "exit button" "close box"; do
    start
    copy_line "Szia, ő és ű $way" "$way"
    leave "$way"
    check "$way: the line after exit" "$expected" "$(xclip -o -selection clipboard 2>&1)"
    check "$way: STRING has '?' for what Latin-1 lacks" \
        "$(printf '%s' "$expected" | sed 's/ő/?/g; s/ű/?/g' | iconv -f UTF-8 -t LATIN1)" \
        "$(xclip -o -selection clipboard -t STRING 2>&1)"
    keeper=$(keepers)
    check "$way: one keeper" 1 "$(wc -w <<<"$keeper")"
    printf 'other text' | xclip -selection clipboard
    check "$way: keeper gone when another program copies" gone "$(gone_within_a_second $keeper)"
    check "$way: the other program's text" "other text" "$(xclip -o -selection clipboard 2>&1)"
done

# 3. Text that the user copies from the input line (Ctrl+C) after the
#    coloured line is what stays, not the older line.
start
copy_line "színes" "before Ctrl+C"
xdotool type --delay 30 'kijelolt szoveg'
xdotool key ctrl+a ctrl+c
check "Ctrl+C: the text on the clipboard" "kijelolt szoveg" "$(clipboard_becomes 'kijelolt szoveg')"
leave "close box"
check "Ctrl+C: the copied text after exit" "kijelolt szoveg" "$(xclip -o -selection clipboard 2>&1)"
printf 'other text' | xclip -selection clipboard
check "Ctrl+C: keeper gone" gone "$(gone_within_a_second $(keepers))"

# 4. The X server drops the connection that follows the clipboard's owner
#    (its client killed): the program stops watching it instead of polling
#    it in a busy loop (tens of thousands of polls a second), and says at
#    exit why its line ends with it.
polls_in_a_second() { # the polls that the running ravola makes in a second
    local calls
    calls=$(timeout 1 strace -c -f -e trace=poll,ppoll -p "$(pgrep -P "$APP_PID")" 2>&1 |
        awk '$NF == "total" { print $4 }')
    echo "${calls:-0}"
}
start
copy_line "elveszett" "follower killed"
xkill -id "$(xdotool search --name '^Ravola clipboard follower$')" >/dev/null
sleep 0.5
polls=$(polls_in_a_second)
check "follower killed: no busy loop" "fewer than 1000 polls" \
    "$( ((polls < 1000)) && echo "fewer than 1000 polls" || echo "$polls polls")"
leave "close box"
check "follower killed: the reason at exit" \
    "ravola: the clipboard ends with the program: the X server closed the connection that followed who owns it" \
    "$(grep '^ravola: the clipboard' "$WORK/stderr.txt")"
check "follower killed: no keeper" "" "$(keepers)"

# A copy of the program without its keeper beside it says so, as every
# message of the program starts: with "ravola:".
mkdir "$WORK/alone"
ln "$RAVOLA" "$WORK/alone/ravola" 2>/dev/null || cp "$RAVOLA" "$WORK/alone/ravola"
RAVOLA=$WORK/alone/ravola start
copy_line "egyedül" "no keeper beside it"
leave "exit button"
check "no keeper beside it: the message" \
    "ravola: the clipboard ends with the program: its keeper is missing" \
    "$(grep 'keeper is missing' "$WORK/stderr.txt")"

# 5. A second run's line replaces the first's: one keeper at a time.
start
copy_line "first" "first run"
leave "exit button"
first=$(keepers)
start
copy_line "second" "second run"
leave "close box"
check "second run: the first keeper gone" gone "$(gone_within_a_second $first)"
check "second run: one keeper" 1 "$(keepers | wc -l)"
check "second run: its line" "$expected" "$(xclip -o -selection clipboard 2>&1)"
printf 'other text' | xclip -selection clipboard
check "second run: keeper gone" gone "$(gone_within_a_second $(keepers))"

# 6. A clipboard manager runs: it gets the line through SAVE_TARGETS as the
#    program ends, and no keeper stays.
"$MANAGER" "$WORK/saved.txt" >"$WORK/manager.txt" &
MANAGER_PID=$!
for _ in $(seq 100); do
    [[ -s $WORK/manager.txt ]] && break
    sleep 0.1
done
check "manager ready" ready "$(cat "$WORK/manager.txt")"
for way in "exit button" "close box"; do
    rm -f "$WORK/saved.txt"
    start
    copy_line "Kész $way" "$way with a manager"
    leave "$way"
    check "$way: the manager saved the line" "$expected" "$(cat "$WORK/saved.txt" 2>&1)"
    check "$way: the manager hands it out" "$expected" "$(xclip -o -selection clipboard 2>&1)"
    check "$way: no keeper with a manager" "" "$(keepers)"
done

check "no Qt warning in any run" "" "$(qt_warnings)"
((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
