#!/bin/bash
# Makes the two Windows downloads of one 64-bit build (scripts/build-windows):
#   OUT/ravola-VERSION-windows-x86_64.zip        the portable copy: a folder
#       Ravola/ with ravola.exe, ravola-render.exe, the pictures, the
#       starting ravola.ini and OLVASSEL.txt (the read-me, CR LF)
#   OUT/ravola-VERSION-windows-x86_64-setup.exe  the installer (ravola.nsi)
# The programs are stripped on the way. VERSION defaults to the version the
# build was made with (BUILD_DIR/version.txt; the tests make an installer of
# another version, to install over). Used by ./package windows and by the tests.
#   make-distribution.sh SOURCE_ROOT BUILD_DIR OUT [VERSION]
set -euo pipefail
SOURCE=$(cd "$1" && pwd)
BUILD=$(cd "$2" && pwd)
mkdir -p "$3"
OUT=$(cd "$3" && pwd)
VERSION=${4:-$(cat "$BUILD/version.txt")}
HERE=$SOURCE/packaging/windows

for tool in zip makensis x86_64-w64-mingw32-strip; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-distribution: $tool is missing (scripts/install-deps windows installs it)" >&2
        exit 1
    fi
done

# One time for everything dated: the programs' PE headers (strip takes it
# from SOURCE_DATE_EPOCH) and the zip's entries, so the same build gives
# the same zip. A caller's SOURCE_DATE_EPOCH is kept.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-946684800}

name=ravola-$VERSION-windows-x86_64
stage=$OUT/$name.files
rm -rf "$stage"
mkdir -p "$stage/Ravola"
for program in ravola ravola-render; do
    x86_64-w64-mingw32-strip -o "$stage/Ravola/$program.exe" "$BUILD/$program.exe"
done
cp "$SOURCE"/data/*.gif "$SOURCE"/data/*.jpg "$SOURCE/data/ravola.ini" "$stage/Ravola/"
# The read-me for Windows' own editors: UTF-8 with its mark, CR LF.
{
    printf '\xef\xbb\xbf'
    sed -e "s/@VERSION@/$VERSION/g" -e 's/$/\r/' "$HERE/OLVASSEL.txt"
} >"$stage/Ravola/OLVASSEL.txt"

# Stored with that time and in a fixed order.
touch -d "@$SOURCE_DATE_EPOCH" "$stage/Ravola" "$stage/Ravola"/*
rm -f "$OUT/$name.zip"
(cd "$stage" && TZ=UTC zip -q -X -9 "$OUT/$name.zip" Ravola $(cd Ravola && ls | LC_ALL=C sort | sed 's|^|Ravola/|'))

# The installer: every staged file, listed for installing and removing.
{
    echo '!macro RAVOLA_FILES ACTION'
    (cd "$stage/Ravola" && ls | LC_ALL=C sort) | while read -r file; do
        echo "    !insertmacro \${ACTION} \"$file\""
    done
    echo '!macroend'
} >"$stage/files.nsh"
makensis -V2 -NOCD -DVERSION="$VERSION" -DFILES="$stage/Ravola" -DFILELIST="$stage/files.nsh" \
    -DICON="$BUILD/identity/ravola.ico" -DOUTFILE="$OUT/$name-setup.exe" "$HERE/ravola.nsi"
rm -rf "$stage"
ls -l "$OUT/$name.zip" "$OUT/$name-setup.exe"
