#!/usr/bin/env python3
"""Writes the bitmaps of the dynamic attribute dialogs' lists into
resources/dialogs/dynattr.

Not part of the program: run it by hand after changing a picture below, and
commit the .bmp files it writes.

"_BLOCKED" (13 x 13) and "_BLOCKED1616" (16 x 16) are the no-entry sign that
marks an excluded kind in place of a row's check box. "BitmapConfigStatus"
(64 x 16) holds four 16 x 16 row icons side by side: 0 blank, 1 a boxed
plus, 2 a boxed minus, 3 blank.

The files are 24-bit. In the pictures 'r' is red, 'R' dark red, 'w' white,
'#' black, 'g' grey and '.' the mask colour magenta (255, 0, 255), which the
lists' image lists make transparent (ImageList_AddMasked).
"""

import pathlib
import struct

OUTPUT = pathlib.Path(__file__).resolve().parents[1] / "resources" / "dialogs" / "dynattr"

COLOURS = {
    ".": (255, 0, 255),
    "r": (224, 0, 0),
    "R": (128, 0, 0),
    "w": (255, 255, 255),
    "#": (0, 0, 0),
    "g": (128, 128, 128),
}

BLOCKED = """
....RRRRR....
..RRrrrrrRR..
.RrrrrrrrrrR.
.RrrrrrrrrrR.
RrrrrrrrrrrrR
RrwwwwwwwwwrR
RrwwwwwwwwwrR
RrwwwwwwwwwrR
RrrrrrrrrrrrR
.RrrrrrrrrrR.
.RrrrrrrrrrR.
..RRrrrrrRR..
....RRRRR....
"""

BLOCKED_1616 = """
.....RRRRRR.....
...RRrrrrrrRR...
..RrrrrrrrrrrR..
.RrrrrrrrrrrrrR.
.RrrrrrrrrrrrrR.
RrrrrrrrrrrrrrrR
RrrwwwwwwwwwwrrR
RrrwwwwwwwwwwrrR
RrrwwwwwwwwwwrrR
RrrwwwwwwwwwwrrR
RrrrrrrrrrrrrrrR
.RrrrrrrrrrrrrR.
.RrrrrrrrrrrrrR.
..RrrrrrrrrrrR..
...RRrrrrrrRR...
.....RRRRRR.....
"""

BLANK = "\n".join(["." * 16] * 16)

PLUS = """
................
................
................
...ggggggggg....
...gwwwwwwwg....
...gwwww#wwg....
...gwwww#wwg....
...gww#####g....
...gwwww#wwg....
...gwwww#wwg....
...gwwwwwwwg....
...ggggggggg....
................
................
................
................
"""

MINUS = """
................
................
................
...ggggggggg....
...gwwwwwwwg....
...gwwwwwwwg....
...gwwwwwwwg....
...gww#####g....
...gwwwwwwwg....
...gwwwwwwwg....
...gwwwwwwwg....
...ggggggggg....
................
................
................
................
"""


def rows_of(picture):
    rows = [row for row in picture.strip().split("\n")]
    assert all(len(row) == len(rows[0]) for row in rows), "ragged picture"
    return rows


def side_by_side(*pictures):
    strips = [rows_of(p) for p in pictures]
    return ["".join(parts) for parts in zip(*strips)]


def bmp_file(rows, colours=COLOURS):
    """A 24-bit bottom-up BMP of the rows, each character a colour."""
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) // 4 * 4
    pixels = b""
    for row in reversed(rows):
        line = b"".join(struct.pack("<BBB", *reversed(colours[c])) for c in row)
        pixels += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40) + header + pixels


BITMAPS = [
    ("Blocked", rows_of(BLOCKED)),
    ("Blocked1616", rows_of(BLOCKED_1616)),
    ("ConfigStatus", side_by_side(BLANK, PLUS, MINUS, BLANK)),
]


def main():
    for name, rows in BITMAPS:
        path = OUTPUT / (name + ".bmp")
        path.write_bytes(bmp_file(rows))
        print(path)


if __name__ == "__main__":
    main()
