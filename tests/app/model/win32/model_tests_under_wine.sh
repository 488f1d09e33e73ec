#!/bin/bash
# Runs the model's unit tests built for Windows (model-tests.exe, built by
# tests/launcher/wine/build_windows.sh) under Wine in a fresh prefix made
# here; the status is the tests' own.
#   model_tests_under_wine.sh WINDOWS_BUILD_DIR
set -u
BUILD=$(cd "$1" && pwd)
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
if [[ ! -x $WINE ]]; then
    echo "FAIL: $WINE is missing; scripts/install-deps windows installs it"
    exit 1
fi
WORK=$(mktemp -d)
cleanup() {
    cd /
    "$WINESERVER" -k 2>/dev/null
    "$WINESERVER" -w 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
export WINEPREFIX=$WORK/prefix HOME=$WORK/home TMPDIR=$WORK/tmp
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DISPLAY
mkdir -p "$HOME" "$TMPDIR"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cd "$WORK"
"$WINE" "$BUILD/model-tests.exe" 2>&1 | tr -d '\r'
exit "${PIPESTATUS[0]}"
