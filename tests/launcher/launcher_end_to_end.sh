#!/bin/bash
# Runs the demo launcher as a user does, then broken copies of it made with
# ravola-rcdata: each ends with the right message on standard error and the
# right exit status. No display: the error boxes only write to standard error.
# With a third argument "program", DEMO is the real ravola program: its start
# opens the window (tested under Xvfb elsewhere), so only its resources and
# its broken copies are checked here.
set -u
DEMO=$1
RCDATA=$2
MODE=${3:-demo}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
unset DISPLAY
. "$(dirname "${BASH_SOURCE[0]}")/../support/check.sh"

# run COPY ARGS...: sets out, err and status.
run() {
    out=$("$@" 2>err.txt)
    status=$?
    err=$(cat err.txt)
}

broken() { # name: a fresh copy of the demo
    cp "$DEMO" "$1"
    chmod +x "$1"
}

if [[ $MODE == demo ]]; then
    run "$DEMO" one "two words"
    check "start: output" "Ravola.main: [one] [two words]" "$out"
    check "start: no message" "" "$err"
    check "start: status" 0 "$status"
fi

check "resources" $'string 2388 1033 798\nrcdata 1000 0 1203\nrcdata 1001 0 7' "$("$RCDATA" list "$DEMO")"

# The texts the executable carries: its string table block, UTF-16 with a
# length before each text; the texts are ASCII, so dropping the zero bytes
# leaves them readable between the lengths.
"$RCDATA" extract "$DEMO" string 2388 strings.bin
texts=$(tr -d '\0' <strings.bin)
for text in "The virtual machine does not support this application." \
    "Unable to start the application.  The virtual machine cannot be found." \
    "Unable to start the application.  You may need to install a newer virtual machine."; do
    check "carries: $text" yes "$([[ $texts == *"$text"* ]] && echo yes || echo no)"
done

broken no-name
"$RCDATA" remove no-name rcdata 1001
run ./no-name
check "no name: message" $'Unable to start the application.  No main class specified.\n\nThe specified resource name cannot be found in the image file.' "$err"
check "no name: status" 1 "$status"
check "no name: nothing ran" "" "$out"

broken unknown-class
printf 'Nobody\0' > name.bin
"$RCDATA" replace unknown-class rcdata 1001 name.bin
run ./unknown-class
check "unknown class: message" "Unable to start the application.  Unable to locate class file." "$err"
check "unknown class: status" 1 "$status"

broken unbound-class
printf 'Help\0' > name.bin
"$RCDATA" replace unbound-class rcdata 1001 name.bin
run ./unbound-class
check "class without entry: message" "Class Help has no entry point in this program." "$err"
check "class without entry: status" 1 "$status"

broken damaged-archive
"$RCDATA" extract damaged-archive rcdata 1000 archive.bin
printf 'X' | dd of=archive.bin bs=1 seek=0 conv=notrunc status=none
"$RCDATA" replace damaged-archive rcdata 1000 archive.bin
run ./damaged-archive
check "damaged archive: message" $'Unable to start the application.  Invalid class resource.\n\nThe data is invalid.' "$err"
check "damaged archive: status" 1 "$status"

broken no-archive
"$RCDATA" remove no-archive rcdata 1000
run ./no-archive
check "no archive: message" $'Unable to start the application.  Invalid class resource.\n\nThe specified resource name cannot be found in the image file.' "$err"
check "no archive: status" 1 "$status"

broken no-strings
"$RCDATA" remove no-strings string 2388
"$RCDATA" remove no-strings rcdata 1001
run ./no-strings
check "no string table: system text alone" $'\n\nThe specified resource name cannot be found in the image file.' "$err"
check "no string table: status" 1 "$status"

finish_checks
