#!/bin/bash
# tools/check-layers on small made-up trees: a table and includes that point
# down pass; an include that points up, a library's header in a folder whose
# own row does not name that library, a table with a cycle, a row naming a
# folder without a row of its own or a name the check does not know, and a
# row it cannot read fail, as does a check that reads no source; a header generated from a template (NAME.h.in)
# belongs to the template's folder; nested folders are rows of their own; a
# row for a folder not made yet is fine.
#   check_layers_end_to_end.sh CHECK_LAYERS
set -u
CHECK=$(realpath "$1") # the trees are made and checked elsewhere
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
    cd "$dir" || exit 1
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
check "down: says so" yes "$(has "2 layers, 2 files, every include points down")"

# A check that reads nothing proves nothing: outside a git checkout, and in a
# checkout whose layer folders hold no source, it fails.
tree not-a-checkout "$LOW" "$HIGH"
rm -rf .git
verdict
check "outside a checkout: fails" 2 "$status"
check "outside a checkout: says why" yes "$(has "cannot list the sources")"
tree empty "$LOW" "$HIGH"
rm low/Low.h high/High.cpp
verdict
check "no sources: fails" 2 "$status"
check "no sources: says why" yes "$(has "no source file in any layer's folder was read")"

tree up "$LOW" "$HIGH"
echo '#pragma once' >high/High.h
printf '#include "High.h"\n' >low/Low.cpp
verdict
check "up: fails" 1 "$status"
check "up: names the include" yes \
    "$(has "low/Low.cpp: low/ includes High.h from high/, which is not below it")"

tree up-indented "$LOW" "$HIGH"
echo '#pragma once' >high/High.h
printf '#if defined(HIGH)\n  #  include "High.h"\n#endif\n' >low/Low.cpp
verdict
check "up, indented in an #if: fails" 1 "$status"
check "up, indented in an #if: names the include" yes \
    "$(has "low/Low.cpp: low/ includes High.h from high/, which is not below it")"

# library_case LIBRARY TEXT [SHOWN]: high/High.cpp holds TEXT (after its
# include of Low.h), whose include of <SHOWN> (by default TEXT's own <...>) is
# LIBRARY's. With high/'s row naming only low/ the check fails and names the
# file, the folder, the include and the library; with the row naming LIBRARY
# as well it passes.
library_case() {
    local library=$1 text=$2 shown=${3:-}
    [[ -n $shown ]] || { shown=${text#*<}; shown=${shown%%>*}; }
    local name="<$shown> (${text//$'\n'/ })"
    tree library "$LOW" "$HIGH"
    printf '#include "Low.h"\n%s\n' "$text" >high/High.cpp
    verdict
    check "$name, row without $library: fails" 1 "$status"
    check "$name, row without $library: names it" yes \
        "$(has "high/High.cpp: high/ includes <$shown> from $library, which its row does not name")"
    cd "$WORK" && rm -rf "$WORK/library"
    tree library "$LOW" "| \`high/\` | \`high\` | \`low/\`, $library |"
    printf '#include "Low.h"\n%s\n' "$text" >high/High.cpp
    verdict
    check "$name, row naming $library: passes" 0 "$status"
    cd "$WORK" && rm -rf "$WORK/library"
}

#            library            the lines in high/High.cpp
library_case Qt                 '#include <QString>'
library_case Qt                 '#include <Qt>'
library_case Qt                 '#include <QtWidgets/QWidget>'
library_case Qt                 '#include <QtGui/qpainter.h>'
library_case Qt                 '#include <qwidget.h>'
library_case Qt                 '#include <qglobal.h>'
library_case Qt                 '  #  include <QWidget>'                     QWidget
library_case Qt                 '#include<QWidget>'                          QWidget
library_case Qt                 $'#if 1\n#\tinclude <QWidget> // the base\n#endif' QWidget
library_case xcb                '#include <xcb/xcb.h>'
library_case xcb                '#include <xcb/xfixes.h>'
library_case Xlib               '#include <X11/Xlib.h>'
library_case Xlib               '#include <X11/Xatom.h>'
library_case CLI11              '#include <CLI/CLI.hpp>'
library_case 'the Windows API'  '#include <windows.h>'
library_case 'the Windows API'  '#include <Windows.h>'
library_case 'the Windows API'  $'#ifdef _WIN32\n#  include <windows.h>\n#endif' windows.h
library_case 'the Windows API'  '#include <WinUser.h>'
library_case 'the Windows API'  '#include <wingdi.h>'
library_case 'the Windows API'  '#include <objbase.h>'
library_case 'the Windows API'  '#include <oleauto.h>'
library_case 'the Windows API'  '#include <OleAcc.h>'
library_case 'the Windows API'  '#include <unknwn.h>'
library_case 'the Windows API'  '#include <initguid.h>'
library_case 'the Windows API'  '#include <combaseapi.h>'
library_case 'the Windows API'  '#include <commctrl.h>'
library_case 'the Windows API'  '#include <ShlObj.h>'
library_case 'the Windows API'  '#include <shellapi.h>'
library_case 'the Windows API'  '#include <shlwapi.h>'
library_case 'the Windows API'  '#include <KnownFolders.h>'
library_case 'the Windows API'  '#include <uxtheme.h>'
library_case 'the Windows API'  '#include <dwmapi.h>'
library_case 'the Windows API'  '#include <process.h>'
library_case 'the Windows API'  '#include <io.h>'

# Headers of the standard library and the system that are no library's.
tree plain "$LOW" "$HIGH"
printf '#include <%s>\n' queue quadmath.h unistd.h sys/stat.h cstdio poll.h >high/High.cpp
verdict
check "standard and system headers: pass" 0 "$status"

tree other-library "$LOW" '| `high/` | `high` | `low/`, Qt, xcb |'
printf '#include <QWidget>\n#include <xcb/xcb.h>\n#include <X11/Xlib.h>\n' >high/High.cpp
verdict
check "a library the row does not name beside two it does: fails" 1 "$status"
check "a library the row does not name: names it" yes \
    "$(has "high/High.cpp: high/ includes <X11/Xlib.h> from Xlib, which its row does not name")"
check "a library the row does not name: only that one" 1 "$(grep -c 'which its row does not name' <<<"$out")"

# A library is the folder's own: a row that includes the folder does not get it.
tree not-inherited '| `low/` | `low` | Qt, xcb |' "$HIGH"
printf '#include <QWidget>\n' >low/Low.cpp
printf '#include "Low.h"\n#include <QWidget>\n' >high/High.cpp
verdict
check "a library of a lower row, in the higher one: fails" 1 "$status"
check "a library of a lower row: names the higher file" yes \
    "$(has "high/High.cpp: high/ includes <QWidget> from Qt, which its row does not name")"
check "a library of a lower row: the lower file is fine" 1 "$(grep -c 'does not name' <<<"$out")"

# Nested folders are rows of their own; a file belongs to the longest row
# that holds it, and folder names may have digits.
NESTED='| `low/qt5/` | `low_qt5` | `low/`, Qt |'
tree nested "$LOW" "$NESTED" "$HIGH"
mkdir low/qt5
printf '#include "Low.h"\n#include <QWidget>\n' >low/qt5/Bridge.cpp
verdict
check "nested row naming Qt: passes" 0 "$status"
check "nested row: counted" yes "$(has "3 layers, 3 files, every include points down")"
printf '#include <QWidget>\n' >low/Low.cpp
verdict
check "the outer folder without Qt: fails" 1 "$status"
check "the outer folder without Qt: names it" yes \
    "$(has "low/Low.cpp: low/ includes <QWidget> from Qt, which its row does not name")"
rm low/Low.cpp
echo '#pragma once' >low/qt5/Bridge.h
printf '#include "Bridge.h"\n' >high/High.cpp
verdict
check "a header of a nested row not named above: fails" 1 "$status"
check "a header of a nested row: belongs to it" yes \
    "$(has "high/High.cpp: high/ includes Bridge.h from low/qt5/, which is not below it")"

# A row may stand for a folder not made yet.
tree not-yet "$LOW" "$HIGH" '| `low/win32/` | `low_win32` | `low/`, the Windows API |' \
    '| `top/` | `top` | `high/`, `low/win32/`, CLI11 |'
verdict
check "rows of folders not made yet: pass" 0 "$status"
check "rows of folders not made yet: counted" yes "$(has "4 layers, 2 files, every include points down")"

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

tree unknown-library "$LOW" '| `high/` | `high` | `low/`, Qt6 |'
verdict
check "unknown library: fails" 1 "$status"
check "unknown library: names it" yes \
    "$(has "the row of high/ names Qt6, which is neither a folder nor a library it knows (Qt, xcb,")"

tree unreadable "$LOW" '| high/ | `high` | `low/` |'
verdict
check "a row it cannot read: fails" 1 "$status"
check "a row it cannot read: shows it" yes "$(has "a row it cannot read: | high/ |")"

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
