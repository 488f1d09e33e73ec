#!/bin/bash
# Runs the built ravola-rcdata on files that are not executables: each gets a
# clear message and status 1, never a crash.
set -u
BIN=$1
EXE=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/../../support/check.sh"

mkdir "$WORK/folder"
err=$("$BIN" list "$WORK/folder" 2>&1 >/dev/null); status=$?
check "directory status" 1 "$status"
check "directory message" "ravola-rcdata: cannot read $WORK/folder: it is a directory" "$err"

err=$("$BIN" list /dev/zero 2>&1 >/dev/null); status=$?
check "device status" 1 "$status"
check "device message" "ravola-rcdata: cannot read /dev/zero: not a regular file" "$err"

err=$("$BIN" list "$WORK/missing" 2>&1 >/dev/null); status=$?
check "missing status" 1 "$status"
check "missing message" "ravola-rcdata: cannot read $WORK/missing: No such file or directory" "$err"

# A directory given as the data of a replacement is refused as well, and
# the executable is left as it was.
cp "$EXE" "$WORK/program"
before=$(cksum <"$WORK/program")
err=$("$BIN" replace "$WORK/program" rcdata 1001 "$WORK/folder" 2>&1 >/dev/null); status=$?
check "replace status" 1 "$status"
check "replace message" "ravola-rcdata: cannot read $WORK/folder: it is a directory" "$err"
check "program unchanged" "$before" "$(cksum <"$WORK/program")"

# A real executable still lists.
out=$("$BIN" list "$WORK/program"); status=$?
check "list status" 0 "$status"
check "list has the main class name" 1 "$(grep -c '^rcdata 1001 ' <<<"$out")"

finish_checks
