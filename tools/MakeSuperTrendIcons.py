#!/usr/bin/env python3
"""Writes the icons of the SuperTrend's toolbar buttons into
resources/trends.

Not part of the program: run it by hand after changing a picture below, and
commit the files it writes. It draws with the tool palette's canvas and
writes icons as tools/MakeToolbarPictures.py does.

The view and navigation buttons take 16 x 16 icons, the zoom buttons 18 x 18;
what a picture leaves clear shows the button's face.
"""

import pathlib

from MakeToolbarPictures import (BLACK, BLUE, DARK_BLUE, GREEN, GREY, RED, WHITE, Canvas,
                                 icon_file)

OUTPUT = pathlib.Path(__file__).resolve().parents[1] / "resources" / "trends"


def arrow_left(c, tip, top, bottom, colour):
    """A filled triangle pointing left with its tip at column tip."""
    middle = (top + bottom) // 2
    for y in range(top, bottom + 1):
        c.line(tip + abs(y - middle), y, tip + (bottom - top) // 2, y, colour)


def arrow_right(c, tip, top, bottom, colour):
    middle = (top + bottom) // 2
    for y in range(top, bottom + 1):
        c.line(tip - (bottom - top) // 2, y, tip - abs(y - middle), y, colour)


def real_time(c):
    """A clock face."""
    c.ellipse(1, 1, 14, 14, WHITE, filled=True)
    c.ellipse(1, 1, 14, 14, BLACK)
    c.line(7, 7, 7, 3, BLACK)
    c.line(7, 7, 11, 7, RED)


def historical(c):
    """A page of a log with a trace on it."""
    c.fill(2, 1, 13, 14, WHITE)
    c.rect(2, 1, 13, 14, BLACK)
    c.polyline([(4, 11), (6, 7), (8, 9), (11, 4)], BLUE)


def begining(c):
    c.line(3, 3, 3, 12, BLACK)
    arrow_left(c, 4, 3, 12, DARK_BLUE)
    arrow_left(c, 9, 3, 12, DARK_BLUE)


def big_back(c):
    arrow_left(c, 2, 3, 12, DARK_BLUE)
    arrow_left(c, 8, 3, 12, DARK_BLUE)


def little_back(c):
    arrow_left(c, 5, 3, 12, DARK_BLUE)


def little_forward(c):
    arrow_right(c, 10, 3, 12, DARK_BLUE)


def big_forward(c):
    arrow_right(c, 7, 3, 12, DARK_BLUE)
    arrow_right(c, 13, 3, 12, DARK_BLUE)


def end(c):
    arrow_right(c, 6, 3, 12, DARK_BLUE)
    arrow_right(c, 11, 3, 12, DARK_BLUE)
    c.line(12, 3, 12, 12, BLACK)


def magnifier(c, sign):
    """A lens with a handle; sign draws what the lens shows."""
    c.ellipse(1, 1, 12, 12, WHITE, filled=True)
    c.ellipse(1, 1, 12, 12, BLACK)
    c.line(11, 11, 16, 16, GREY)
    c.line(12, 11, 16, 15, BLACK)
    sign(c)


def zoom_in(c):
    magnifier(c, lambda c: (c.line(4, 6, 9, 6, BLACK), c.line(6, 4, 6, 9, BLACK)))


def zoom_normal(c):
    magnifier(c, lambda c: c.pattern(["#  #", "## #", "# ##", "#  #"], 5, 5, BLACK))


def zoom_out(c):
    magnifier(c, lambda c: c.line(4, 6, 9, 6, BLACK))


def zoom_pen(c):
    """A lens over a pen's trace."""
    magnifier(c, lambda c: c.polyline([(3, 8), (5, 5), (7, 7), (10, 4)], GREEN))


ICONS = [
    ("SuperTrendRealTimeIcon", "RealTime", real_time, 16),
    ("SuperTrendHistoricalIcon", "Historical", historical, 16),
    ("SuperTrendBeginingIcon", "Begining", begining, 16),
    ("SuperTrendBigBackIcon", "BigBack", big_back, 16),
    ("SuperTrendLittleBackIcon", "LittleBack", little_back, 16),
    ("SuperTrendLittleForwardIcon", "LittleForward", little_forward, 16),
    ("SuperTrendBigForwardIcon", "BigForward", big_forward, 16),
    ("SuperTrendEndIcon", "End", end, 16),
    ("SuperTrendZoomInIcon", "ZoomIn", zoom_in, 18),
    ("SuperTrendZoomNormalIcon", "ZoomNormal", zoom_normal, 18),
    ("SuperTrendZoomOutIcon", "ZoomOut", zoom_out, 18),
    ("SuperTrendZoomPenIcon", "ZoomPen", zoom_pen, 18),
]


def main():
    lines = ["// The SuperTrend toolbar's button icons, written by",
             "// tools/MakeSuperTrendIcons.py.", ""]
    for resource, file_name, draw, size in ICONS:
        path = OUTPUT / ("SuperTrend" + file_name + ".ico")
        path.write_bytes(icon_file(draw, size))
        lines.append('%s ICON "resources/trends/%s"' % (resource, path.name))
        print(path)
    (OUTPUT / "SuperTrendIcons.rc").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
