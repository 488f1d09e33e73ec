#!/bin/bash
# Runs the component tests that drive through ToolkitDriver, built by the
# Windows build on the Windows API backend (scripts/build-windows --tests),
# under Wine in a fresh prefix made here, on an X server of its own (Xvfb):
# the same tests that pass on the Qt backend on Linux. Fails when any test
# fails or an executable does not end.
#   component_tests_under_wine.sh WINDOWS_BUILD_DIR TEST...
# TEST: a test executable's name, without .exe.
set -u
BUILD=$(cd "$1" && pwd)
shift
. "$(dirname "${BASH_SOURCE[0]}")/../wine_session.sh"

# The tests left out on the Windows backend, as GoogleTest filters (joined
# by ':'), each with its reason: what Windows or Wine does differently, not
# a fault of the backend.
declare -A LEFT_OUT=(
    # Each component is a window of its own, and Windows shows a child
    # window none of its container's pixels: what an update that only paints
    # leaves unpainted shows the component's own background, not the
    # container's. (Component::update asks such a component to cover its
    # whole area, as every one of the program's does.)
    [toolkit_tests]=GraphicsTest.AnUpdateThatOnlyPaintsLeavesTheContainerShowing
    # The test makes ravola.ini a symbolic link, which Wine cannot make
    # (Windows makes one only with a privilege).
    [main_window_tests]=MainWindow.ANoticeNamesTheRealFileNeverTheTemporaryOne
)

require_tools "windows gui" "$WINE" Xvfb
if (($# == 0)); then
    echo "FAIL: no test executables given"
    exit 1
fi
start_wine_session --display
make_wine_prefix
unmanaged_windows
cd "$WORK"

for name in "$@"; do
    filter=${LEFT_OUT[$name]:-}
    echo "== $name.exe${filter:+ (left out: $filter)}"
    if [[ ! -f $BUILD/$name.exe ]]; then
        check "$name.exe is in $BUILD" yes no
        continue
    fi
    timeout 600 "$WINE" "$BUILD/$name.exe" ${filter:+--gtest_filter="-$filter"} 2>&1 | tr -d '\r'
    check "every test of $name passes" 0 "${PIPESTATUS[0]}"
done
finish_checks
