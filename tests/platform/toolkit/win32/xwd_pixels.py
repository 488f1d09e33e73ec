#!/usr/bin/env python3
"""Reads a screenshot that xwd wrote (a 24- or 32-bit TrueColor dump of the
root window) and prints the colour of pixels, or saves it as a PNG:
    xwd_pixels.py SHOT.xwd X,Y [X,Y ...]   one "R G B" line per point
    xwd_pixels.py SHOT.xwd --png OUT.png   the whole picture as a PNG
    xwd_pixels.py SHOT.xwd --colours L,T,R,B
                                           how many different colours other
                                           than greys (black and white among
                                           them) the box holds, right and
                                           bottom excluded
"""
import struct
import sys
import zlib


def read(name):
    data = open(name, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, version = fields[0], fields[1]
    if version != 7:
        raise SystemExit("not an X window dump (version %d)" % version)
    width, height = fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colormap_entries = fields[19]
    if bits_per_pixel not in (24, 32):
        raise SystemExit("only 24- and 32-bit dumps are read")
    offset = header_size + 12 * colormap_entries
    return data[offset:], width, height, byte_order, bits_per_pixel, bytes_per_line, (
        red_mask, green_mask, blue_mask)


def shift_of(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def pixel(image, x, y):
    pixels, width, height, byte_order, bits, line, masks = image
    size = bits // 8
    start = y * line + x * size
    raw = pixels[start:start + size]
    value = int.from_bytes(raw, "big" if byte_order == 1 else "little")
    return tuple((value & mask) >> shift_of(mask) for mask in masks)


def save_png(image, out):
    _, width, height = image[0], image[1], image[2]
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(image, x, y))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
        f.write(chunk(b"IEND", b""))


def main():
    image = read(sys.argv[1])
    if len(sys.argv) == 4 and sys.argv[2] == "--png":
        save_png(image, sys.argv[3])
        return
    if len(sys.argv) == 4 and sys.argv[2] == "--colours":
        left, top, right, bottom = (int(v) for v in sys.argv[3].split(","))
        found = {pixel(image, x, y) for y in range(top, bottom) for x in range(left, right)}
        print(len({c for c in found if not c[0] == c[1] == c[2]}))
        return
    for point in sys.argv[2:]:
        x, y = (int(v) for v in point.split(","))
        print("%d %d %d" % pixel(image, x, y))


main()
