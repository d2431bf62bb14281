#!/usr/bin/env python3
"""Writes the splash picture resources/app/ConSplash.bmp.

Not part of the program: run it by hand after changing the picture below, and
commit the .bmp it writes. The picture is 320 x 200 with 16 colours: a dark
blue field with a light frame and a lighter band across its middle.
"""

import pathlib
import struct

WIDTH = 320
HEIGHT = 200
# Palette entries as (red, green, blue).
PALETTE = [(0x10, 0x20, 0x50), (0xE0, 0xE8, 0xF0), (0x30, 0x60, 0xA0)] + [(0, 0, 0)] * 13
FRAME = 6
BAND = (80, 120)
OUTPUT = pathlib.Path(__file__).resolve().parents[1] / "resources" / "app" / "ConSplash.bmp"


def colour_at(x, y):
    """Palette index of the pixel at (x, y), y counted from the top."""
    if x < FRAME or y < FRAME or x >= WIDTH - FRAME or y >= HEIGHT - FRAME:
        return 1
    if BAND[0] <= y < BAND[1]:
        return 2
    return 0


def pixel_rows():
    """The rows bottom-up, two pixels a byte, each row padded to 4 bytes."""
    stride = (WIDTH * 4 + 31) // 32 * 4
    data = bytearray()
    for y in reversed(range(HEIGHT)):
        row = bytearray(stride)
        for x in range(WIDTH):
            shift = 4 if x % 2 == 0 else 0
            row[x // 2] |= colour_at(x, y) << shift
        data += row
    return bytes(data)


def bitmap_file():
    pixels = pixel_rows()
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + pixels


def main():
    OUTPUT.write_bytes(bitmap_file())
    print(OUTPUT)


if __name__ == "__main__":
    main()
