#!/bin/bash
# Builds the launcher, the engine DLL and the main window on the toolkit's
# Windows API backend (ravola-widget-demo.exe, with its test helpers) and the
# command-line renderer (ravola-render.exe) for
# Windows with mingw-w64: 64-bit (run under Wine by launcher_under_wine.sh and
# tests/platform/toolkit/win32/widget_demo_under_wine.sh) and 32-bit (built only: this
# machine cannot run 32-bit programs; the build checks the 32-bit record
# layout). The resources come from ravola-rc-script; the broken variants
# for the failure checks are made here.
#   build_windows.sh SOURCE_ROOT OUT_DIR RC_SCRIPT_TOOL
set -euo pipefail
SOURCE=$1 OUT=$2 RC_SCRIPT=$3

for compiler in x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix; do
    if ! command -v "$compiler" >/dev/null; then
        echo "FAIL: $compiler is missing (scripts/install-deps windows installs it)"
        exit 1
    fi
done

resources=$OUT/resources
mkdir -p "$resources"
"$RC_SCRIPT" "$resources"
# A main class name that the archive does not hold.
printf 'Nobody\0' >"$resources/unknown-main-class.bin.new"
# The archive with its magic broken.
cp "$resources/classes.bin" "$resources/damaged-classes.bin.new"
printf 'X' | dd of="$resources/damaged-classes.bin.new" bs=1 seek=0 conv=notrunc status=none
# Replaced only when changed, so a rebuild links nothing anew.
for file in unknown-main-class.bin damaged-classes.bin; do
    if cmp -s "$resources/$file.new" "$resources/$file"; then
        rm "$resources/$file.new"
    else
        mv "$resources/$file.new" "$resources/$file"
    fi
done

for arch in x86_64 i686; do
    "$SOURCE/scripts/quietly" cmake -S "$SOURCE/tools/windows/cross" -B "$OUT/$arch" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$SOURCE/cmake/mingw-w64-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DRAVOLA_RESOURCE_DIR="$resources"
    cmake --build "$OUT/$arch"
done
echo "built: $OUT/x86_64 and $OUT/i686"
