#!/usr/bin/env python3
"""Writes the sort arrows of the alarm windows' list headers into
resources/alarms.

Not part of the program: run it by hand after changing a picture below, and
commit the .bmp files it writes.

Each arrow is 10 x 10 and comes with a mask of the same size. The header's
image list draws a masked image by clearing the mask's black pixels and
painting the image over them, so an image is black wherever its mask is
white (transparent). Ascending points up, descending down.
"""

import pathlib
import sys

sys.dont_write_bytecode = True

from MakeAttributeBitmaps import bmp_file, rows_of

OUTPUT = pathlib.Path(__file__).resolve().parents[1] / "resources" / "alarms"

# 'g' is the arrow, '.' the transparent rest.
ASCENDING = """
..........
..........
..........
....gg....
...gggg...
..gggggg..
.gggggggg.
..........
..........
..........
"""


def image(rows):
    return [row.replace(".", "#") for row in rows]


def mask(rows):
    return [row.replace("g", "#").replace(".", "w") for row in rows]


def main():
    up = rows_of(ASCENDING)
    down = list(reversed(up))
    for name, rows in [
        ("SortAscending", image(up)),
        ("SortAscendingMask", mask(up)),
        ("SortDescending", image(down)),
        ("SortDescendingMask", mask(down)),
    ]:
        path = OUTPUT / (name + ".bmp")
        path.write_bytes(bmp_file(rows))
        print(path)


if __name__ == "__main__":
    main()
