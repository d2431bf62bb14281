#!/usr/bin/env python3
"""Writes the tool palette's button bitmaps and the program's icons into
resources/app.

Not part of the program: run it by hand after changing a picture below, and
commit the files it writes.

Buttons are 28 x 25 monochrome bitmaps: a black frame from column 3 to 24
with the tool's glyph inside. The palette lays its buttons 3 pixels over
their left neighbours, so the blank columns 0 to 2 and 25 to 27 leave a gap
between the frames. Black is colour 0 and takes the palette's pen colour,
the rest is colour 1 and takes its background colour.

Icons are 32 x 32 with 16 colours: "ConfigIcon" (the program, the frame and
the palette), "Draw" (the draw windows), "dividers" (what the divider
tool places), "Aa_RuntimeIcon" (the runtime's edition in the About box) and
"MsgIcon" (the runtime's message viewer). The 16-colour bitmap "divider" is what the Bitmap tool places
while no bitmap was chosen.
"""

import pathlib
import struct

OUTPUT = pathlib.Path(__file__).resolve().parents[1] / "resources" / "app"

BUTTON_WIDTH = 28
BUTTON_HEIGHT = 25
FRAME = (3, 0, 24, 24)


class Canvas:
    """A grid of colour indexes, 0 at the top left; drawing clips."""

    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def polyline(self, points, colour):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1, colour)

    def rect(self, left, top, right, bottom, colour):
        self.polyline([(left, top), (right, top), (right, bottom), (left, bottom), (left, top)],
                      colour)

    def fill(self, left, top, right, bottom, colour):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.dot(x, y, colour)

    def ellipse(self, left, top, right, bottom, colour, filled=False):
        cx, cy = (left + right) / 2, (top + bottom) / 2
        rx, ry = (right - left) / 2, (bottom - top) / 2
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                inner = ((x - cx) / max(rx - 1, 0.5)) ** 2 + ((y - cy) / max(ry - 1, 0.5)) ** 2
                if d <= 1.0 and (filled or inner > 1.0):
                    self.dot(x, y, colour)

    def round_rect(self, left, top, right, bottom, cut, colour):
        """A rectangle with its corners cut off diagonally."""
        self.polyline([(left + cut, top), (right - cut, top), (right, top + cut),
                       (right, bottom - cut), (right - cut, bottom), (left + cut, bottom),
                       (left, bottom - cut), (left, top + cut), (left + cut, top)], colour)

    def pattern(self, rows, left, top, colour):
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c == "#":
                    self.dot(left + dx, top + dy, colour)


INK = 0
PAPER = 1


def chooser(c):
    c.pattern(["#",
               "##",
               "#.#",
               "#..#",
               "#...#",
               "#....#",
               "#.....#",
               "#......#",
               "#.......#",
               "#....####",
               "#..#..#",
               "#.#.#..#",
               "##..#..#",
               "#....#..#",
               ".....#..#",
               "......##"], 10, 4, INK)


def line(c):
    c.line(7, 20, 20, 4, INK)
    c.line(8, 20, 21, 4, INK)


def rectangle(c):
    c.rect(7, 6, 20, 18, INK)
    c.rect(8, 7, 19, 17, INK)


def roundrect(c):
    c.round_rect(6, 5, 21, 19, 3, INK)


def circle(c):
    c.ellipse(6, 5, 21, 19, INK)


def polygon(c):
    c.polyline([(13, 4), (21, 10), (18, 20), (9, 20), (6, 10), (13, 4)], INK)


def polyline(c):
    c.polyline([(6, 19), (10, 7), (14, 17), (18, 5), (21, 13)], INK)


def curve(c):
    points = []
    for step in range(21):
        t = step / 20
        x = (1 - t) ** 3 * 6 + 3 * (1 - t) ** 2 * t * 10 + 3 * (1 - t) * t ** 2 * 17 + t ** 3 * 21
        y = (1 - t) ** 3 * 18 + 3 * (1 - t) ** 2 * t * 0 + 3 * (1 - t) * t ** 2 * 24 + t ** 3 * 6
        points.append((round(x), round(y)))
    c.polyline(points, INK)


def cropper(c):
    c.rect(6, 5, 21, 19, INK)
    c.polyline([(7, 18), (11, 12), (14, 16), (17, 11), (20, 18)], INK)
    c.ellipse(15, 7, 18, 10, INK, filled=True)


def text(c):
    c.pattern(["....##....",
               "....##....",
               "...####...",
               "...#..#...",
               "...#..#...",
               "..##..##..",
               "..#....#..",
               "..#....#..",
               ".########.",
               ".#......#.",
               ".#......#.",
               "##......##",
               "#........#",
               "#........#"], 9, 5, INK)


def axes(c):
    c.line(6, 4, 6, 20, INK)
    c.line(6, 20, 22, 20, INK)


def trend(c):
    axes(c)
    c.polyline([(7, 15), (10, 10), (13, 13), (16, 7), (19, 11), (22, 6)], INK)


def supertrend(c):
    axes(c)
    c.polyline([(7, 12), (10, 7), (13, 10), (16, 5), (19, 8), (22, 4)], INK)
    c.polyline([(7, 18), (10, 15), (13, 17), (16, 13), (19, 16), (22, 12)], INK)


def alarm(c):
    c.polyline([(13, 3), (6, 19), (21, 19), (14, 3)], INK)
    c.line(13, 8, 13, 14, INK)
    c.line(14, 8, 14, 14, INK)
    c.fill(13, 16, 14, 17, INK)


def xyplot(c):
    axes(c)
    for x, y in ((9, 16), (11, 12), (14, 14), (16, 8), (19, 10), (21, 5)):
        c.fill(x, y, x + 1, y + 1, INK)


def table(c):
    c.rect(6, 5, 21, 19, INK)
    c.line(6, 10, 21, 10, INK)
    c.line(6, 15, 21, 15, INK)
    c.line(11, 5, 11, 19, INK)
    c.line(16, 5, 16, 19, INK)


def resize(c):
    c.rect(6, 5, 21, 19, INK)
    c.line(9, 8, 18, 16, INK)
    c.polyline([(9, 12), (9, 8), (13, 8)], INK)
    c.polyline([(14, 16), (18, 16), (18, 12)], INK)


def button(c):
    c.rect(6, 6, 20, 17, INK)
    c.line(7, 18, 21, 18, INK)
    c.line(21, 7, 21, 18, INK)
    c.line(10, 11, 16, 11, INK)
    c.line(10, 12, 16, 12, INK)


def combobox(c):
    c.rect(5, 8, 22, 16, INK)
    c.line(16, 8, 16, 16, INK)
    c.pattern(["#####",
               ".###.",
               "..#.."], 17, 11, INK)
    c.line(7, 12, 13, 12, INK)


# Resource name, file name and glyph of each button, in palette order.
BUTTONS = [
    ("chooser", "ToolSelect", chooser),
    ("line", "ToolLine", line),
    ("rectangle", "ToolRectangle", rectangle),
    ("roundrect", "ToolRoundRect", roundrect),
    ("circle", "ToolEllipse", circle),
    ("polygon", "ToolPolygon", polygon),
    ("polyline", "ToolPolyline", polyline),
    ("curve", "ToolCurve", curve),
    ("cropper", "ToolBitmap", cropper),
    ("text", "ToolText", text),
    ("trend", "ToolTrend", trend),
    ("supertrend", "ToolSuperTrend", supertrend),
    ("alarm", "ToolAlarm", alarm),
    ("xyplot", "ToolXYPlot", xyplot),
    ("Table", "ToolTable", table),
    ("Resize", "ToolResize", resize),
    ("Button", "ToolButton", button),
    ("Combobox", "ToolComboBox", combobox),
]


def row_bytes(bits, bits_per_pixel):
    """One row packed MSB first and padded to 4 bytes."""
    value = 0
    for index in bits:
        value = (value << bits_per_pixel) | index
    length = (len(bits) * bits_per_pixel + 31) // 32 * 4
    value <<= length * 8 - len(bits) * bits_per_pixel
    return value.to_bytes(length, "big")


def dib(canvas, bits_per_pixel, palette, height_factor=1, and_mask=None):
    """BITMAPINFOHEADER, colour table and rows bottom-up (then the mask)."""
    rows = b"".join(row_bytes(row, bits_per_pixel) for row in reversed(canvas.pixels))
    mask = b""
    if and_mask is not None:
        mask = b"".join(row_bytes(row, 1) for row in reversed(and_mask))
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height * height_factor, 1,
                         bits_per_pixel, 0, len(rows) + len(mask), 0, 0, len(palette), 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + table + rows + mask


def bmp_file(canvas):
    image = dib(canvas, 1, [(0, 0, 0), (192, 192, 192)])
    return struct.pack("<2sIHHI", b"BM", 14 + len(image), 0, 0, 14 + 40 + 8) + image


# The 16 colours of the icons, as (red, green, blue).
ICON_PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
                (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
                (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARK_BLUE, SILVER, GREY, RED, GREEN, YELLOW, BLUE, WHITE = 0, 4, 7, 8, 9, 10, 11, 12, 15
CLEAR = None


def screen_on_stand(c, face):
    """A grey monitor on its stand, its screen filled with the face colour."""
    c.fill(2, 3, 29, 23, GREY)
    c.rect(2, 3, 29, 23, BLACK)
    c.fill(5, 6, 26, 20, face)
    c.fill(13, 24, 18, 26, GREY)
    c.fill(8, 27, 23, 28, BLACK)


def config_icon(c):
    """A screen with a few shapes on it, on a stand."""
    screen_on_stand(c, WHITE)
    c.fill(7, 8, 14, 13, BLUE)
    c.ellipse(16, 8, 24, 16, RED, filled=True)
    c.line(7, 18, 24, 18, DARK_BLUE)


def draw_icon(c):
    """A window with a caption bar and a drawn line and circle."""
    c.fill(2, 4, 29, 27, WHITE)
    c.rect(2, 4, 29, 27, BLACK)
    c.fill(3, 5, 28, 8, DARK_BLUE)
    c.polyline([(5, 24), (11, 13), (16, 20)], BLACK)
    c.ellipse(17, 12, 26, 21, GREEN, filled=True)
    c.ellipse(17, 12, 26, 21, BLACK)


def bevelled_bar(c, left, top, right, bottom):
    """A raised grey bar: light top and left edges, dark bottom and right."""
    c.fill(left, top, right, bottom, SILVER)
    c.line(left, top, right, top, WHITE)
    c.line(left, top, left, bottom, WHITE)
    c.line(left + 1, bottom - 1, right - 1, bottom - 1, GREY)
    c.line(right - 1, top + 1, right - 1, bottom - 1, GREY)
    c.line(left, bottom, right, bottom, BLACK)
    c.line(right, top, right, bottom, BLACK)


def dividers_icon(c):
    """A divider bar across the middle."""
    bevelled_bar(c, 0, 13, 31, 18)


def runtime_icon(c):
    """A screen showing a running gauge, on a stand."""
    screen_on_stand(c, BLACK)
    c.ellipse(9, 7, 22, 20, GREEN)
    c.line(15, 14, 20, 9, YELLOW)


def message_icon(c):
    """A sheet of text lines with a red marker on the first."""
    c.fill(5, 2, 26, 29, WHITE)
    c.rect(5, 2, 26, 29, BLACK)
    c.fill(8, 6, 10, 8, RED)
    for y in range(7, 27, 4):
        c.line(12, y, 23, y, DARK_BLUE)


ICONS = [("ConfigIcon", config_icon), ("Draw", draw_icon), ("dividers", dividers_icon),
         ("Aa_RuntimeIcon", runtime_icon), ("MsgIcon", message_icon)]

DIVIDER_WIDTH = 96
DIVIDER_HEIGHT = 8


def picture_file(canvas):
    image = dib(canvas, 4, ICON_PALETTE)
    return struct.pack("<2sIHHI", b"BM", 14 + len(image), 0, 0, 14 + 40 + 64) + image


def icon_file(draw, size=32):
    """A square 16-colour icon; what draw leaves CLEAR is transparent."""
    canvas = Canvas(size, size, CLEAR)
    draw(canvas)
    mask = [[1 if p is CLEAR else 0 for p in row] for row in canvas.pixels]
    canvas.pixels = [[0 if p is CLEAR else p for p in row] for row in canvas.pixels]
    image = dib(canvas, 4, ICON_PALETTE, height_factor=2, and_mask=mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    for _, file_name, glyph in BUTTONS:
        canvas = Canvas(BUTTON_WIDTH, BUTTON_HEIGHT, PAPER)
        canvas.rect(*FRAME, INK)
        glyph(canvas)
        path = OUTPUT / (file_name + ".bmp")
        path.write_bytes(bmp_file(canvas))
        print(path)
    for name, draw in ICONS:
        path = OUTPUT / (name + ".ico")
        path.write_bytes(icon_file(draw))
        print(path)
    canvas = Canvas(DIVIDER_WIDTH, DIVIDER_HEIGHT, SILVER)
    bevelled_bar(canvas, 0, 0, DIVIDER_WIDTH - 1, DIVIDER_HEIGHT - 1)
    path = OUTPUT / "divider.bmp"
    path.write_bytes(picture_file(canvas))
    print(path)


if __name__ == "__main__":
    main()
