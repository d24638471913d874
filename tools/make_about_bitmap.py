#!/usr/bin/env python3
"""Draws the about box's picture (bitmap 116: 151x51 pixels, 16 colours) into src/resources.

The program's icon (the blue disc with its white quaver, as tools/make_icons.py draws it) on the
left, the name in a pixel font on the right. Shapes are sampled for coverage like the icons and each
pixel then takes the nearest colour of the 16-colour palette below."""
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 151, 51

PALETTE = [
    (0, 0, 0), (255, 255, 255), (40, 40, 40), (128, 128, 128),
    (192, 192, 192), (70, 110, 230), (140, 165, 238), (200, 212, 247),
    (35, 55, 130), (55, 75, 135), (40, 170, 80), (235, 150, 30),
    (100, 100, 100), (228, 233, 251), (160, 160, 160), (105, 137, 234),
]
WHITE = (255, 255, 255)
BLUE = (70, 110, 230)
RIM = (40, 40, 40)
INK = (35, 55, 130)
GREY = (100, 100, 100)
LINE = (140, 165, 238)

# The disc of the icon, 43 pixels across, in the left square of the picture.
DISC_SIZE = 43
DISC_X, DISC_Y = 3, 4
# Everything drawn lies left of this column: with smaller dialog units than the dialog was laid
# out for (a substitute for its font, as under Wine), the dialog's edge cuts the picture's right
# end, and only the plate should go.
CONTENT_RIGHT = 136

NAME = {
    "H": ["X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "a": ["....", "....", "XXX.", "...X", ".XXX", "X..X", ".XXX"],
    "r": ["....", "....", "X.XX", "XX..", "X...", "X...", "X..."],
    "m": [".....", ".....", "XX.X.", "X.X.X", "X.X.X", "X.X.X", "X.X.X"],
    "o": ["....", "....", ".XX.", "X..X", "X..X", "X..X", ".XX."],
    "n": ["....", "....", "XXX.", "X..X", "X..X", "X..X", "X..X"],
    "u": ["....", "....", "X..X", "X..X", "X..X", "X..X", ".XXX"],
    "t": [".X.", ".X.", "XXX", ".X.", ".X.", ".X.", ".XX"],
}
CAPS = {
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    "U": ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "S": [".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."],
    "I": ["XXX", ".X.", ".X.", ".X.", ".X.", ".X.", "XXX"],
    "C": [".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."],
    "P": ["XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "Y": ["X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
}


def note(size, x, y):
    """The icon's quaver: round head at the bottom left, stem and flag (as in make_icons.py)."""
    s = size / 32.0
    hx, hy, r = 11 * s, 22.5 * s, 5.6 * s
    if (x - hx) ** 2 / (r * 1.25) ** 2 + (y - hy) ** 2 / r ** 2 <= 1:
        return True
    if 15 * s <= x <= 18 * s and 5 * s <= y <= 23 * s:
        return True
    if 18 * s <= x <= 25 * s and 5 * s <= y <= 5 * s + (x - 18 * s) * 0.9 + 3 * s:
        return True
    return False


def icon_pixel(x, y):
    """The app icon's colour at (x, y) of the picture, or None outside the disc."""
    x, y = x - DISC_X, y - DISC_Y
    c = (DISC_SIZE - 1) / 2.0
    r = DISC_SIZE / 2.0 - 0.5
    d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
    if d > r:
        return None
    if d > r - 1.4:
        return RIM
    return WHITE if note(DISC_SIZE, x, y) else BLUE


def sampled(pixel, x, y, n=4):
    """The colour of (x, y) averaged over n x n points, on a white ground."""
    acc = [0, 0, 0]
    for j in range(n):
        for i in range(n):
            p = pixel(x + (i + 0.5) / n, y + (j + 0.5) / n) or WHITE
            for k in range(3):
                acc[k] += p[k]
    return tuple(round(v / (n * n)) for v in acc)


def text_mask(glyphs, text, x0, y0, scale, gap):
    """The pixels a pixel-font text covers, as a set of (x, y)."""
    covered = set()
    x = x0
    for ch in text:
        rows = glyphs[ch]
        for gy, row in enumerate(rows):
            for gx, cell in enumerate(row):
                if cell == "X":
                    for dy in range(scale):
                        for dx in range(scale):
                            covered.add((x + gx * scale + dx, y0 + gy * scale + dy))
        x += len(rows[0]) * scale + gap
    return covered


def text_width(glyphs, text, scale, gap):
    return sum(len(glyphs[ch][0]) * scale for ch in text) + gap * (len(text) - 1)


def nearest(colour):
    return min(range(len(PALETTE)),
               key=lambda i: sum((PALETTE[i][k] - colour[k]) ** 2 for k in range(3)))


def picture():
    """Palette indexes, rows top to bottom."""
    left, right = DISC_X + DISC_SIZE + 3, CONTENT_RIGHT
    name_w = text_width(NAME, "Harmonaut", 2, 1)
    name = text_mask(NAME, "Harmonaut", left + (right - left - name_w) // 2, 11, 2, 1)
    tag_w = text_width(CAPS, "MUSIC PLAYER", 1, 1)
    tag = text_mask(CAPS, "MUSIC PLAYER", left + (right - left - tag_w) // 2, 32, 1, 1)
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            if x in (0, WIDTH - 1) or y in (0, HEIGHT - 1):
                colour = PALETTE[7]  # a thin light frame around the plate
            elif (x, y) in name:
                colour = INK
            elif (x, y) in tag:
                colour = GREY
            elif y == 28 and left <= x < right:
                colour = LINE
            else:
                colour = sampled(icon_pixel, x, y)
            row.append(nearest(colour))
        rows.append(row)
    return rows


def bmp(rows):
    stride = ((WIDTH * 4 + 31) // 32) * 4
    bits = b""
    for row in reversed(rows):  # bottom-up
        packed = bytearray(stride)
        for x, index in enumerate(row):
            packed[x // 2] |= index << (4 if x % 2 == 0 else 0)
        bits += bytes(packed)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(bits), 2835, 2835, 16, 16)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return header + info + palette + bits


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "src/resources")
    (out / "about.bmp").write_bytes(bmp(picture()))


if __name__ == "__main__":
    main()
