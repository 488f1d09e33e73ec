#!/bin/bash
# Leaving never replaces a copy that another program made after Ravola's
# (text, or only a picture), whether it was made before the exit click,
# while Ravola saves its settings on a slow disk (each fsync slowed to half a
# second through strace), or after the keeper has taken Ravola's line over.
# Runs the real ravola program on an X server of its own (Xvfb).
set -u
REAL_RAVOLA=$1 RENDER=$2 PROBE=$3 DATA=$4 PICTURE=$5
RAVOLA=$REAL_RAVOLA
KEEPER=$(dirname "$RAVOLA")/ravola-clipboard-keeper
WORK=$(mktemp -d)
. "$(dirname "${BASH_SOURCE[0]}")/../../support/ravola_session.sh"
trap end_session EXIT

start_desktop

# Ravola on a slow disk: each fsync waits half a second. The leak checker
# cannot work in a traced process, so it is off there.
cat >"$WORK/slow-disk-ravola" <<SCRIPT
#!/bin/sh
ASAN_OPTIONS=\${ASAN_OPTIONS:-}:detect_leaks=0 exec strace -f -qq --seccomp-bpf -o /dev/null -e trace=fsync \\
    -e inject=fsync:delay_enter=500000 '$REAL_RAVOLA'
SCRIPT
chmod +x "$WORK/slow-disk-ravola"

keepers() { # the keeper processes of this build, one number a line
    pgrep -f -x "$KEEPER" || true
}
no_keeper_within_a_second() { # prints the keepers left after up to a second
    for _ in $(seq 10); do
        [[ -z $(keepers) ]] && break
        sleep 0.1
    done
    keepers
}
copy_line() { # enters the line $1 and waits until it is on the clipboard
    printf '%s' "$1" | xclip -selection clipboard
    xdotool key ctrl+v Return
    expected=$("$RENDER" --no-prefs -- "$1")
    check "$2: Ravola's line on the clipboard" "$expected" "$(clipboard_becomes "$expected")"
}
click_exit() {
    xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
}

while read -r what when; do
    case=$what\ $when
    : >"$WORK/stderr.txt"
    if [[ $when == during-a-slow-save ]]; then
        RAVOLA=$WORK/slow-disk-ravola
    else
        RAVOLA=$REAL_RAVOLA
    fi
    start
    copy_line "Szia $what" "$case"
    case $when in
    before-the-exit)
        copy_elsewhere "$what"
        sleep 0.3
        click_exit
        ;;
    during-a-slow-save)
        click_exit
        sleep 0.3
        copy_elsewhere "$what"
        ;;
    after-the-keeper-holds)
        click_exit
        check "$case: the keeper holds Ravola's line" "$expected" \
            "$(clipboard_becomes "$expected")"
        copy_elsewhere "$what"
        ;;
    esac
    check "$case: exit status" 0 "$(finish)"
    # Whatever the keeper did, it has had its chance by now.
    sleep 0.5
    newer=$([[ $what == text ]] && echo "newer text" || echo picture)
    check "$case: the other program's copy stays" "$newer" "$(clipboard_holds "$what")"
    check "$case: no keeper stays" "" "$(no_keeper_within_a_second)"
    check "$case: no complaint" "" "$(grep clipboard "$WORK/stderr.txt")"
    check "$case: no Qt warning" "" "$(qt_warnings)"
done <<'CASES'
text before-the-exit
picture before-the-exit
text during-a-slow-save
picture during-a-slow-save
text after-the-keeper-holds
picture after-the-keeper-holds
CASES

((failures > 0)) && cat "$WORK/stderr.txt"
finish_checks
