#!/bin/bash
# Reads back the identity of the Windows programs built with
# ravola_windows_identity (ravola.exe and ravola-render.exe of both
# architectures): the version resource holds the version the build was made
# with (the fixed numbers and the texts), the icon group holds 16, 32, 48
# and 256 pixel images, there is no application manifest (the system's
# defaults: on a scaled screen the system scales the window), and
# ravola.exe's launcher resources (string table 2388, RCDATA 1000 and 1001)
# are still there.
#   identity_check.sh SOURCE_ROOT WINDOWS_BUILD_DIR
set -u
ROOT=$1
BUILD=$2
. "$ROOT/tests/support/check.sh"

for tool in wrestool icotool; do
    if ! command -v $tool >/dev/null; then
        echo "FAIL: $tool is missing (scripts/install-deps windows installs icoutils)"
        exit 1
    fi
done

version=$(cat "$BUILD/x86_64/version.txt")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Prints the version resource: "fixed FILE PRODUCT" (the numbers of
# VS_FIXEDFILEINFO), then "KEY=VALUE" for each text of each string table,
# then "translation LANGUAGE CODEPAGE".
read_version() {
    /usr/bin/python3 - "$1" <<'PY'
import struct, sys

data = open(sys.argv[1], "rb").read()

def node(at):
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_at = at + 6
    key_end = key_at
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_at:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + size]
    child = (value_at + size + 3) & ~3
    children = []
    while child < end:
        children.append(node(child))
        child = (child + struct.unpack_from("<H", data, child)[0] + 3) & ~3
    return key, kind, value, children

key, _, fixed, children = node(0)
assert key == "VS_VERSION_INFO", key
signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
assert signature == 0xFEEF04BD, hex(signature)
dotted = lambda ms, ls: "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
print("fixed", dotted(file_ms, file_ls), dotted(product_ms, product_ls))
for name, _, value, tables in children:
    if name == "StringFileInfo":
        for table, _, _, strings in tables:
            for text_key, _, text, _ in strings:
                print("%s %s=%s" % (table, text_key, text.decode("utf-16-le").rstrip("\0")))
    elif name == "VarFileInfo":
        for _, _, value, _ in tables:
            language, codepage = struct.unpack_from("<HH", value)
            print("translation %04X %d" % (language, codepage))
PY
}

# Each program: its file and its description.
check_program() {
    local arch=$1 name=$2 description=$3
    local exe=$BUILD/$arch/$name.exe
    if [[ ! -f $exe ]]; then
        check "$arch $name: built" "$exe" "(missing)"
        return
    fi
    wrestool -x --raw --type=16 "$exe" >"$WORK/version.bin"
    check "$arch $name: version resource" "fixed $version.0 $version.0
040E04B0 FileDescription=$description
040E04B0 FileVersion=$version
040E04B0 InternalName=$name
040E04B0 OriginalFilename=$name.exe
040E04B0 ProductName=Ravola
040E04B0 ProductVersion=$version
translation 040E 1200" "$(read_version "$WORK/version.bin" 2>&1)"

    check "$arch $name: no application manifest" "" "$(wrestool -l --type=24 "$exe" 2>&1)"

    wrestool -x --type=14 "$exe" >"$WORK/icon.ico"
    sizes=$(icotool -l "$WORK/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' |
        sort -n | tr '\n' ' ')
    check "$arch $name: icon sizes" "16x16 32x32 48x48 256x256 " "$sizes"
}

for arch in x86_64 i686; do
    check_program "$arch" ravola-render "Ravola: csevegősorok színezése a parancssorban"
    check_program "$arch" ravola "Ravola: csevegősorok színezése"
    # The launcher's resources beside the identity, as ravola-rc-script wrote
    # them (what Windows' loader reads of them is checked under Wine by
    # tests/packaging/windows).
    exe=$BUILD/$arch/ravola.exe
    [[ -f $exe ]] || continue
    for resource in "6 2388 strings.bin" "10 1000 classes.bin" "10 1001 main-class.bin"; do
        read -r type name file <<<"$resource"
        wrestool -x --raw --type=$type --name=$name "$exe" >"$WORK/resource.bin"
        check "$arch ravola: resource $type/$name is $file" same \
            "$(cmp -s "$WORK/resource.bin" "$BUILD/$arch/resources/$file" && echo same || echo differs)"
    done
done
finish_checks
