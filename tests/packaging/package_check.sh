#!/bin/bash
# Checks the Debian package without installing it on this machine: its file
# list (the same as `cmake --install` stages with DESTDIR), lintian, the
# desktop entry and AppStream validators, the manual pages; then its
# programs, unpacked into a folder: the renderer runs, and the window,
# started under Xvfb from a folder without pictures, makes the user's folder,
# shows the installed pictures and leaves its copied line with the installed
# clipboard keeper.
# Without a package it is skipped (status 77), unless RAVOLA_REQUIRE_PACKAGE
# is set (./test sets it).
#   package_check.sh SOURCE_DIR PACKAGE_BUILD_DIR LAYOUT_PROBE
set -u
SOURCE=$1 BUILD=$2 PROBE=$3
WORK=$(mktemp -d)
XVFB_PID=
APP_PID=
cleanup() {
    [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null
    [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
. "$(dirname "${BASH_SOURCE[0]}")/../support/check.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

shopt -s nullglob
packages=("$BUILD"/ravola_*.deb)
if ((${#packages[@]} == 0)) && [[ -z ${RAVOLA_REQUIRE_PACKAGE:-} ]]; then
    # Run outside ./test (a build folder of its own, ctest by hand).
    echo "SKIP: no package in $BUILD to check; ./package builds it (./test does so first)"
    exit 77
fi
if ((${#packages[@]} != 1)); then
    echo "FAIL: no single package in $BUILD (./package makes it)"
    exit 1
fi
DEB=${packages[0]}
ID=hu.ravola.Ravola

# 1. What the package holds, and nothing else.
expected_files="/usr/bin/ravola
/usr/bin/ravola-render
/usr/libexec/ravola/ravola-clipboard-keeper
/usr/libexec/ravola/ravola-errorbox
/usr/share/applications/$ID.desktop
/usr/share/doc/ravola/changelog.gz
/usr/share/doc/ravola/copyright"
for size in 128 256 32 48 64; do
    expected_files+=$'\n'"/usr/share/icons/hicolor/${size}x${size}/apps/$ID.png"
done
expected_files+="
/usr/share/icons/hicolor/scalable/apps/$ID.svg
/usr/share/man/man1/ravola-render.1.gz
/usr/share/man/man1/ravola.1.gz
/usr/share/metainfo/$ID.metainfo.xml"
for file in Arrow_down.gif Arrow_up.gif Button1.gif Button2.gif Button3.gif Button5.gif \
    Button6.gif RavolaIco.gif ZutLogoAni.gif color_pal.jpg ravola.ini; do
    expected_files+=$'\n'"/usr/share/ravola/$file"
done
actual_files=$(dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ {print substr($6, 2)}' | LC_ALL=C sort)
check "file list" "$(LC_ALL=C sort <<<"$expected_files")" "$actual_files"
check "depends on the X11 platform plugin" yes \
    "$(dpkg-deb -f "$DEB" Depends | grep -q 'qt6-qpa-plugins' && echo yes || echo no)"
check "dependencies computed from the binaries" yes \
    "$(dpkg-deb -f "$DEB" Depends | grep -q 'libqt6widgets6 (>=' && echo yes || echo no)"

# 2. The ecosystem's own checkers.
lintian --fail-on error "$DEB" >"$WORK/lintian.txt" 2>&1
check "lintian: no errors" 0 $?
check "lintian: no errors or warnings" "" "$(grep -E '^[EW]:' "$WORK/lintian.txt")"
mkdir "$WORK/deb"
dpkg-deb -x "$DEB" "$WORK/deb"
check "desktop entry" "" "$(desktop-file-validate "$WORK/deb/usr/share/applications/$ID.desktop" 2>&1)"
appstreamcli validate --no-net "$WORK/deb/usr/share/metainfo/$ID.metainfo.xml" >"$WORK/as.txt" 2>&1
check "AppStream metadata" 0 $?
for page in ravola ravola-render; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
        "$WORK/deb/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    check "manual page $page" "" "$warnings"
done

# 3. The tree that cmake --install stages is the package's.
DESTDIR=$WORK/stage cmake --install "$BUILD" >/dev/null
check "cmake --install stages the package's files" "$actual_files" \
    "$(cd "$WORK/stage" && find . ! -type d | cut -c2- | LC_ALL=C sort)"

# 4. The package's programs, as a user gets them.
STAGE=$WORK/deb
BIN=$STAGE/usr/bin
version=$(cat "$BUILD/version.txt")
check "ravola --version" "ravola $version" "$("$BIN/ravola" --version)"
check "ravola-render --version" "ravola-render $version" "$("$BIN/ravola-render" --version)"
check "ravola-render" '$FF0000$h$0000FF$i' \
    "$(cd "$WORK" && "$BIN/ravola-render" --no-prefs --method 2 --colors red,blue hi)"

start_xvfb_server
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_DATA_HOME
export HOME=$WORK/home XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p "$HOME" "$WORK/elsewhere"
mkdir -m 700 "$XDG_RUNTIME_DIR"
check "ravola --help names the user's folder" "  $HOME/.local/share/ravola" \
    "$(env -u DISPLAY "$BIN/ravola" --help | grep -x "  $HOME/.local/share/ravola")"
(cd "$WORK/elsewhere" && exec "$BIN/ravola" 2>"$WORK/stderr.txt") &
APP_PID=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Lombány v2.0b6' 2>/dev/null | head -1)
check "the window opens" yes "$([[ -n $window ]] && echo yes || echo no)"
check "the window's class is the desktop entry's StartupWMClass" \
    "$(sed -n 's/^StartupWMClass=//p' "$WORK/deb/usr/share/applications/$ID.desktop")" \
    "$(xprop -id "$window" WM_CLASS 2>&1 | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')"
USER_FOLDER=$HOME/.local/share/ravola
check "the user's folder holds the settings" yes \
    "$([[ -f $USER_FOLDER/ravola.ini && ! -L $USER_FOLDER/ravola.ini ]] && echo yes || echo no)"
check "the pictures are linked from the installed folder" \
    "$STAGE/usr/share/ravola/Button2.gif" "$(readlink -f "$USER_FOLDER/Button2.gif")"
check "nothing written where it started" "" "$(ls -A "$WORK/elsewhere")"

# A pixel of the second method button's picture (Button2.gif), at the centre
# of the button: the picture is 20 x 20, centred in a 26 x 26 button.
read -r _ method_x method_y < <(cd "$WORK/deb/usr/share/ravola" && "$PROBE" . 2>/dev/null | grep '^method3 ')
expected_pixel=$(convert "$SOURCE/data/Button2.gif[1x1+10+10]" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')
pixel=
for _ in $(seq 50); do
    pixel=$(import -silent -window "$window" -crop "1x1+$method_x+$method_y" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -1)
    [[ $pixel == "$expected_pixel" ]] && break
    sleep 0.1
done
check "the window shows the installed pictures" "$expected_pixel" "$pixel"
check "no message at start" "" "$(cat "$WORK/stderr.txt")"

# 5. The installed helper keeps the copied line: the exit button ends the
#    program, and the clipboard keeper, found in the installed helper folder
#    from the program's own folder, holds the line (no clipboard manager
#    runs on this display).
read -r _ input_x input_y < <(cd "$WORK/deb/usr/share/ravola" && "$PROBE" . 2>/dev/null | grep '^input ')
read -r _ close_x close_y < <(cd "$WORK/deb/usr/share/ravola" && "$PROBE" . 2>/dev/null | grep '^close ')
xdotool mousemove --sync --window "$window" "$input_x" "$input_y" click 1
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
expected_line=$(cd "$WORK" && "$BIN/ravola-render" --no-prefs -- "package")
printf 'package' | xclip -selection clipboard
xdotool key ctrl+v Return
copied=
for _ in $(seq 100); do
    copied=$(xclip -o -selection clipboard 2>/dev/null)
    [[ $copied == "$expected_line" ]] && break
    sleep 0.1
done
check "Enter copies the line" "$expected_line" "$copied"
xdotool mousemove --sync --window "$window" "$close_x" "$close_y" click 1
status=still-running
for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; status=$?; break; }
    sleep 0.1
done
APP_PID=
check "the exit button ends it with 0" 0 "$status"
check "the line after the exit" "$expected_line" "$(xclip -o -selection clipboard 2>&1)"
check "held by the installed keeper" 1 \
    "$(pgrep -c -f -x "$STAGE/usr/libexec/ravola/ravola-clipboard-keeper" || true)"
finish_checks
