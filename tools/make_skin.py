#!/usr/bin/env python3
"""Draws the sample skin picture skin.bmp (256x96 pixels, 24-bit) into src/resources.

The player cuts every pure white pixel away and draws the status text over the picture. The
default skin.cfg places the text automatically: centred, from H / 2 - 20 down to the bottom, so
the light display of this picture starts at that line (y = 28) and holds the two lines of text.
Above it a title strip with the program's quaver and name, below it a row of level bars. The
outline is drawn without smoothing, so no light fringe stays around the cut shape, and nothing
inside is pure white."""
import sys
from pathlib import Path

from make_about_bitmap import NAME, note, text_mask, text_width

WIDTH, HEIGHT = 256, 96
WHITE = (255, 255, 255)
RIM = (22, 32, 78)
TOP, BOTTOM = (92, 130, 236), (30, 48, 120)
DISPLAY = (222, 231, 250)
DISPLAY_EDGE = (16, 26, 66)
DISPLAY_SHADE = (196, 209, 243)
TITLE = (246, 248, 254)
BAR_LOW, BAR_HIGH = (90, 205, 120), (235, 190, 60)

RADIUS = 20
# The text rectangle of the automatic placement begins at H / 2 - 20.
DISPLAY_BOX = (10, HEIGHT // 2 - 20, WIDTH - 10, 68)
DISPLAY_RADIUS = 6


def inside_rounded(x, y, box, r):
    """(x, y) as a pixel centre lies in the rounded rectangle box = (left, top, right, bottom)."""
    left, top, right, bottom = box
    px, py = x + 0.5, y + 0.5
    if not (left <= px < right and top <= py < bottom):
        return False
    cx = min(max(px, left + r), right - r)
    cy = min(max(py, top + r), bottom - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def mix(a, b, t):
    return tuple(round(a[k] + (b[k] - a[k]) * t) for k in range(3))


def body(x, y):
    """The plate: a vertical gradient with a soft highlight along the top."""
    colour = mix(TOP, BOTTOM, y / (HEIGHT - 1))
    if y < 14:
        colour = mix(colour, (160, 185, 245), (14 - y) / 30)
    return colour


def disc_pixel(x, y, cx, cy, size):
    """The program's icon, a blue disc with a white quaver, centred at (cx, cy)."""
    dx, dy = x - (cx - size / 2), y - (cy - size / 2)
    c = size / 2
    d = ((dx - c) ** 2 + (dy - c) ** 2) ** 0.5
    if d > c:
        return None
    if d > c - 1.2:
        return RIM
    return TITLE if note(size, dx, dy) else (70, 110, 230)


def sampled(pixel, x, y, ground, n=4):
    acc = [0, 0, 0]
    for j in range(n):
        for i in range(n):
            p = pixel(x + (i + 0.5) / n, y + (j + 0.5) / n) or ground
            for k in range(3):
                acc[k] += p[k]
    return tuple(round(v / (n * n)) for v in acc)


def level_bars():
    """Columns of the level meter: (left, right, top) with the bottom at 88."""
    heights = [6, 10, 14, 9, 12, 16, 11, 7, 13, 15, 10, 8, 12, 14, 9, 6, 11, 15, 13, 8]
    bars, x = [], 40
    for h in heights:
        bars.append((x, x + 6, 88 - h))
        x += 9
    return bars


def picture():
    """RGB rows, top to bottom."""
    name_w = text_width(NAME, "Harmonaut", 2, 1)
    name_x = (WIDTH - name_w) // 2 + 8
    name = text_mask(NAME, "Harmonaut", name_x, 6, 2, 1)
    disc_cx, disc_cy, disc_size = name_x - 14, 13, 18
    bars = level_bars()
    left, top, right, bottom = DISPLAY_BOX
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            if not inside_rounded(x, y, (0, 0, WIDTH, HEIGHT), RADIUS):
                row.append(WHITE)
                continue
            if not inside_rounded(x, y, (2, 2, WIDTH - 2, HEIGHT - 2), RADIUS - 2):
                colour = RIM
            elif inside_rounded(x, y, DISPLAY_BOX, DISPLAY_RADIUS):
                edge = not inside_rounded(x, y, (left + 1, top + 1, right - 1, bottom - 1),
                                          DISPLAY_RADIUS - 1)
                # A little shade under the top edge gives the display some depth.
                colour = DISPLAY_EDGE if edge else (DISPLAY_SHADE if y <= top + 2 else DISPLAY)
            elif (x, y) in name:
                colour = TITLE
            elif (x, y + 1) in name or (x - 1, y + 1) in name:
                colour = mix(body(x, y), RIM, 0.6)  # the title's shadow
            else:
                colour = body(x, y)
                disc = sampled(lambda px, py: disc_pixel(px, py, disc_cx, disc_cy, disc_size),
                               x, y, colour)
                colour = disc
                for bl, br, bt in bars:
                    if bl <= x < br and bt <= y < 88:
                        colour = mix(BAR_LOW, BAR_HIGH, (88 - y) / 16)
                        if (88 - y) % 3 == 0:
                            colour = mix(colour, BOTTOM, 0.55)  # segments of the meter
            if colour == WHITE:
                colour = (254, 254, 254)  # white would be cut away
            row.append(colour)
        rows.append(row)
    return rows


def bmp(rows):
    stride = (WIDTH * 3 + 3) // 4 * 4
    bits = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        bits += line + bytes(stride - len(line))
    import struct
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(bits), 0, 0, 14 + 40)
    return header + info + bytes(bits)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "src/resources")
    (out / "skin.bmp").write_bytes(bmp(picture()))


if __name__ == "__main__":
    main()
