#!/bin/bash
# Runs one table of lines and options through the Linux ravola-render and
# through ravola-render.exe (the Windows build) under Wine, in a Wine prefix
# made here in a temporary folder, and requires the same bytes on standard
# output and standard error and the same exit status, row by row: Hungarian
# letters in the arguments, on standard input and in ravola.ini (UTF-8, and
# Windows-1250 with CR LF), "/me ", "$", long lines cut at the budget,
# --seed, --ansi, the settings of the working folder, usage errors. Input
# comes through a pipe, and for some rows from a file; output goes to a
# pipe. Then a line is answered before the next one is written, a full disk
# and a closed pipe end the run as on Linux, and in a console window (a
# terminal) the letters show whole.
#   render_matches_linux.sh LINUX_RAVOLA_RENDER WINDOWS_RAVOLA_RENDER_EXE
set -u
LINUX=$1
EXE=$2
. "$(dirname "${BASH_SOURCE[0]}")/../../../support/wine_session.sh"

require_tools windows "$WINE"
# No display: a console program needs none.
start_wine_session
# Wine reads the Unix arguments in the locale's character set: UTF-8.
export LC_ALL=C.UTF-8

# Static: it imports Windows' own DLLs only (the system's C runtime among them).
imports=$(x86_64-w64-mingw32-objdump -p "$EXE" | sed -n 's/^\tDLL Name: //p' | sort | tr '\n' ' ')
check "imports" "KERNEL32.dll msvcrt.dll " "$imports"
make_wine_prefix

# The two copies each work in a folder of their own, with the same files.
# The Windows one is an unpacked copy: it reads the ravola.ini beside it.
mkdir -p "$WORK/linux" "$WORK/windows" "$WORK/inputs"
cp "$EXE" "$WORK/windows/ravola-render.exe"
# A settings file with a Hungarian name, for --prefs.
for folder in linux windows; do
    printf 'Sz\xc3\xadn1=00AA00\nM\xc3\xb3dszer=1\n' >"$WORK/$folder/beállítás.ini"
done
run_linux() { (cd "$WORK/linux" && "$LINUX" "$@"); }
run_windows() { (cd "$WORK/windows" && "$WINE" "$WORK/windows/ravola-render.exe" "$@"); }

# ravola.ini of both folders: none, UTF-8 with LF, or Windows-1250 with CR LF.
settings() {
    local file
    for folder in linux windows; do
        file=$WORK/$folder/ravola.ini
        case $1 in
        none) rm -f "$file" ;;
        utf8) printf '[Lombány]\nSzín1=FF8000\nSzín2=0000FF\nMódszer=2\nPrefix=/me «ő»\nPreMódszer=1\nSzín4=00FF00\nPostfix= űŰ$\n' >"$file" ;;
        cp1250) printf 'Sz\xedn1=red\r\nSz\xedn2=blue\r\nM\xf3dszer=3\r\nPrefix=\xf5\xfb \xd5\xdb\r\nPreM\xf3dszer=2\r\nPostfix= :)\r\n' >"$file" ;;
        esac
    done
}

# Inputs, one file each.
printf 'árvíztűrő tükörfúrógép\r\nÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP\n\n  /me köszön  \n/me\n$$ és $FF0000$ár: 5$\nutolsó sor vége nélkül' >"$WORK/inputs/mixed"
{
    for _ in $(seq 400); do printf 'ő'; done
    printf '\n'
    for _ in $(seq 1500); do printf 'a'; done
    printf '\n/me '
    for _ in $(seq 700); do printf 'ű '; done
    printf '\n'
} >"$WORK/inputs/long"
printf 'első\nmásodik\nharmadik\n' >"$WORK/inputs/three"
printf '$FF0000$piros $00FF00$zöld $$ ár\n' >"$WORK/inputs/codes"
printf 'jó\n\xff\xfe\nnem jut ide\n' >"$WORK/inputs/broken"

# row NAME SETTINGS INPUT ARGS...: INPUT is "-" (none: the words are the
# line), "pipe:FILE" or "file:FILE" (standard input redirected from it).
rows=0
row() {
    local name=$1 ini=$2 input=$3
    shift 3
    settings "$ini"
    local side
    for side in linux windows; do
        case $input in
        -) "run_$side" "$@" </dev/null ;;
        pipe:*) cat "$WORK/inputs/${input#pipe:}" | "run_$side" "$@" ;;
        file:*) "run_$side" "$@" <"$WORK/inputs/${input#file:}" ;;
        esac >"$WORK/$side.out" 2>"$WORK/$side.err"
        echo $? >"$WORK/$side.status"
    done
    rows=$((rows + 1))
    if cmp -s "$WORK/linux.out" "$WORK/windows.out"; then
        echo "ok: $name: output ($(stat -c %s "$WORK/linux.out") bytes)"
    else
        check "$name: output" "$(od -An -c "$WORK/linux.out" | head -c 2000)" \
            "$(od -An -c "$WORK/windows.out" | head -c 2000)"
    fi
    check "$name: standard error" "$(cat "$WORK/linux.err")" "$(cat "$WORK/windows.err")"
    check "$name: exit status" "$(cat "$WORK/linux.status")" "$(cat "$WORK/windows.status")"
    if [[ ${ROW_STATUS:-0} != any ]]; then
        check "$name: the expected status" "${ROW_STATUS:-0}" "$(cat "$WORK/windows.status")"
    fi
}

row "Hungarian words, gradient" none - --method 2 --colors red,blue 'Árvíztűrő' 'tükörfúrógép ŐŰőű'
row "Hungarian prefix and suffix" none - --prefix 'őrző «»' --prefix-method 4 \
    --prefix-colors GREEN,ff00ff --suffix ' – ű' --suffix-method 2 köszönöm
row "lines from a pipe: CR LF, blank, /me, \$" none pipe:mixed --method 3 --colors FF8000,00FFFF
row "lines from a file" none file:mixed --method 1 --colors 123456 --prefix '/me ' --suffix '!'
row "/me with a prefix that starts with /me" none pipe:mixed --prefix '/me [x] ' --prefix-method 2 --suffix ' ;)'
row "--raw keeps /me and blanks" none pipe:mixed --raw --method 2
row "long lines cut at the budget" none pipe:long --method 2 --colors red,blue
row "long lines, --fit" none pipe:long --fit --method 4 --colors red,yellow,green
row "long lines, method 0 whole" none file:long --method 0 --prefix 'ő ' --suffix ' ű'
row "--seed" none pipe:three --method 5 --seed 42 --colors FF8000
row "--seed, the largest" none pipe:mixed --method 5 --seed 18446744073709551615 --prefix 'pré' --prefix-method 5
row "--ansi" none - --ansi --method 4 --colors red,yellow,green 'szivárvány ŰŐ $$'
row "--ansi, lines" none pipe:mixed --ansi --method 5 --seed 7
row "--view" none pipe:codes --view
row "--stats" none pipe:long --stats --method 2
row "settings: UTF-8 ravola.ini of the folder" utf8 pipe:mixed
row "settings: UTF-8 ravola.ini, options on top" utf8 - --suffix-method 0 --colors DEFAULT,green 'ő ű'
row "settings: Windows-1250 ravola.ini of the folder" cp1250 pipe:three
row "settings: Windows-1250 ravola.ini, --print-prefs" cp1250 - --print-prefs
row "--no-prefs beside a ravola.ini" cp1250 - --no-prefs 'nincs beállítás'
row "--prefs with a Hungarian name" none - --prefs 'beállítás.ini' x
row "--help" none - --help
row "--version" none - --version
ROW_STATUS=2
row "bad option" none - --bogus a
row "--raw= usage error" none pipe:three --raw=
row "bad method" none - --method 2x a
row "bad colour" none - --colors FF80 a
row "Hungarian value in a message" none - --colors 'őszi' a
row "a line that is not UTF-8" none pipe:broken --method 1
row "option without its value" none - --method
unset ROW_STATUS

# A bot writes a line and waits: the answer comes before the next line is
# written, although the output is buffered (the pipe is asked whether more
# input is waiting before a read).
cd "$WORK/windows"
coproc RENDER { "$WINE" "$WORK/windows/ravola-render.exe" --no-prefs --method 1 --colors 000001 2>/dev/null; }
to_render=${RENDER[1]}
from_render=${RENDER[0]}
for word in első második; do
    echo "$word" >&"$to_render"
    reply="(nothing within 20 s)"
    read -r -t 20 reply <&"$from_render"
    check "answer to '$word' without waiting" "\$000001\$$word" "$reply"
done
exec {to_render}>&-
wait "$RENDER_PID"
check "coprocess status" 0 $?

# A full disk: status 1 and the reason, as on Linux.
for args in "--no-prefs hello" "--help"; do
    linux_err=$(run_linux $args 2>&1 >/dev/full); linux_status=$?
    windows_err=$(run_windows $args 2>&1 >/dev/full); windows_status=$?
    check "full disk message ($args)" "$linux_err" "$windows_err"
    check "full disk status ($args)" "$linux_status" "$windows_status"
done

# A reader that goes away (| head -n 1): the run ends quietly, status 1.
yes 'ez egy sor' | head -n 200000 >"$WORK/inputs/many"
for side in linux windows; do
    "run_$side" --no-prefs --method 2 <"$WORK/inputs/many" 2>"$WORK/$side.err" | head -n 1 >"$WORK/$side.out"
    echo "${PIPESTATUS[0]}" >"$WORK/$side.status"
done
check "closed pipe: the line read" "$(cat "$WORK/linux.out")" "$(cat "$WORK/windows.out")"
check "closed pipe: standard error" "$(cat "$WORK/linux.err")" "$(cat "$WORK/windows.err")"
# Linux ends by SIGPIPE (141) or, where that is ignored, by the failed write
# (1); Windows has no signal: the failed write, 1.
linux_status=$(cat "$WORK/linux.status")
[[ $linux_status == 141 ]] && linux_status=1
check "closed pipe: status" "$linux_status" "$(cat "$WORK/windows.status")"

# A console window: with a terminal (script's) as its standard output and
# error, Wine gives the program a console, whose text goes out as UTF-16 and
# reaches the terminal in its UTF-8, Hungarian letters whole; the console
# ends a line with CR LF and hides the cursor around the output.
cd "$WORK/windows"
shown=$(timeout 60 script -qec "$WINE $WORK/windows/ravola-render.exe --no-prefs --method 1 --colors 000001 'Árvíztűrő ŐŰ'" /dev/null </dev/null)
check "console: status" 0 $?
check "console: the line" '$000001$Árvíztűrő ŐŰ' "$(printf '%s' "$shown" | sed 's/\x1b\[?25[lh]//g; s/\r//g')"
# (A message shorter than the terminal's 80 columns, which the console wraps.)
shown=$(timeout 60 script -qec "$WINE $WORK/windows/ravola-render.exe --szín" /dev/null </dev/null)
check "console: usage error status" 2 $?
check "console: usage error" "ravola-render: unknown option --szín; see ravola-render --help" \
    "$(printf '%s' "$shown" | sed 's/\x1b\[?25[lh]//g; s/\r//g')"

echo "$rows rows compared"
finish_checks
