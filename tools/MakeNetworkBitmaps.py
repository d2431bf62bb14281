#!/usr/bin/env python3
"""Writes the pictures of the network browsers into resources/dialogs/network.

Not part of the program: run it by hand after changing a picture below, and
commit the .bmp files it writes.

Three 16 x 14 pictures, 24-bit, on white: "group" (three linked computers,
a domain or workgroup), "computer" (a screen on its stand) and "Directory"
(a folder). The browsers copy them as they are, so white is their
background. '#' is black, 'g' grey, 'G' light grey, 'b' blue, 'c' cyan,
'y' yellow, 'Y' dark yellow and '.' white.
"""

import pathlib

from MakeAttributeBitmaps import bmp_file, rows_of

OUTPUT = pathlib.Path(__file__).resolve().parents[1] / "resources" / "dialogs" / "network"

COLOURS = {
    ".": (255, 255, 255),
    "#": (0, 0, 0),
    "g": (128, 128, 128),
    "G": (192, 192, 192),
    "b": (0, 0, 128),
    "c": (0, 128, 255),
    "y": (255, 224, 96),
    "Y": (176, 128, 0),
}

GROUP = """
......######....
......#cccc#....
......#cccc#....
......######....
.......#gg#.....
.........#......
..########......
..#......#......
######..######..
#cccc#..#cccc#..
#cccc#..#cccc#..
######..######..
.#gg#....#gg#...
................
"""

COMPUTER = """
................
..############..
..#GGGGGGGGGG#..
..#Gbbbbbbbb##..
..#Gbccccccb##..
..#Gbccccccb##..
..#Gbccccccb##..
..#Gbbbbbbbb##..
..#GGGGGGGGGG#..
..############..
.......##.......
....########....
...#GGGGGGGG#...
...##########...
"""

DIRECTORY = """
................
................
.#####..........
#yyyyy#.........
#yyyyyY#######..
#yyyyyyyyyyyyY#.
#yyyyyyyyyyyyY#.
#yyyyyyyyyyyyY#.
#yyyyyyyyyyyyY#.
#yyyyyyyyyyyyY#.
#yyyyyyyyyyyyY#.
#YYYYYYYYYYYYY#.
.##############.
................
"""

BITMAPS = [("Group", GROUP), ("Computer", COMPUTER), ("Directory", DIRECTORY)]


def main():
    for name, picture in BITMAPS:
        rows = rows_of(picture)
        assert (len(rows[0]), len(rows)) == (16, 14), name
        path = OUTPUT / (name + ".bmp")
        path.write_bytes(bmp_file(rows, COLOURS))
        print(path)


if __name__ == "__main__":
    main()
