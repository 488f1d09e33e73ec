#!/bin/bash
# tools/check-layers on small made-up trees: a table and includes that point
# down pass; an include that points up, Qt outside a Qt row, a table with a
# cycle or a row naming a folder without a row of its own fail; a header
# generated from a template (NAME.h.in) belongs to the template's folder.
#   check_layers_end_to_end.sh CHECK_LAYERS
set -u
CHECK=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/../../support/check.sh"

# tree NAME ROW...: a fresh tree (a git work tree, as the check lists files
# with git) whose layer table has the given rows; low/Low.h and high/High.cpp,
# which includes it.
tree() {
    local dir=$WORK/$1
    shift
    mkdir -p "$dir/low" "$dir/high"
    git -C "$dir" init -q
    {
        echo '<!-- layers -->'
        echo '| folder | targets | includes from |'
        echo '|---|---|---|'
        printf '%s\n' "$@"
        echo '<!-- /layers -->'
    } >"$dir/ARCHITECTURE.md"
    echo '#pragma once' >"$dir/low/Low.h"
    printf '#include "Low.h"\n' >"$dir/high/High.cpp"
    cd "$dir"
}

# verdict: runs the check here; sets out (both streams) and status.
verdict() {
    out=$("$CHECK" . 2>&1)
    status=$?
}

has() { [[ $out == *"$1"* ]] && echo yes || echo "no: $out"; }

LOW='| `low/` | `low` | the standard library only |'
HIGH='| `high/` | `high` | `low/` |'

tree down "$LOW" "$HIGH"
verdict
check "down: passes" 0 "$status"
check "down: says so" yes "$(has "2 layers, every include points down")"

tree up "$LOW" "$HIGH"
echo '#pragma once' >high/High.h
printf '#include "High.h"\n' >low/Low.cpp
verdict
check "up: fails" 1 "$status"
check "up: names the include" yes \
    "$(has "low/Low.cpp: low/ includes High.h from high/, which is not below it")"

tree qt "$LOW" "$HIGH"
printf '#include <QString>\n' >high/High.cpp
verdict
check "Qt outside a Qt row: fails" 1 "$status"
check "Qt outside a Qt row: names it" yes "$(has "high/ includes Qt's <QString>")"

tree cycle '| `low/` | `low` | `high/` |' "$HIGH"
verdict
check "cycle: fails" 1 "$status"
check "cycle: names it" yes "$(has "the table has a cycle: low/ reaches itself")"

tree cycle-of-three '| `low/` | `low` | `top/` |' "$HIGH" '| `top/` | `top` | `high/` |'
verdict
check "longer cycle: fails" 1 "$status"
check "longer cycle: names it" yes "$(has "the table has a cycle")"

tree unknown "$LOW" '| `high/` | `high` | `low/`, `middle/` |'
verdict
check "unknown folder: fails" 1 "$status"
check "unknown folder: names it" yes "$(has "the row of high/ names middle/, which has no row")"

tree generated "$LOW" "$HIGH"
echo '#define NAME "@NAME@"' >low/Config.h.in
printf '#include "Config.h"\n' >high/High.cpp
verdict
check "generated header below: passes" 0 "$status"
printf '#include "Config.h"\n' >high/High.h
printf '#include "High.h"\n' >low/Low.cpp
verdict
check "include above a generated header: fails" 1 "$status"

finish_checks
