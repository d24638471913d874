#!/usr/bin/env python3
"""Draws the program's icons (16x16 and 32x32, 32-bit with alpha) into src/resources."""
import struct
import sys
from pathlib import Path


def note(size, colour, x, y):
    """A quaver: round head at the bottom left, stem and flag."""
    s = size / 32.0
    hx, hy, r = 11 * s, 22.5 * s, 5.6 * s
    if (x - hx) ** 2 / (r * 1.25) ** 2 + (y - hy) ** 2 / r ** 2 <= 1:
        return colour
    if 15 * s <= x <= 18 * s and 5 * s <= y <= 23 * s:
        return colour
    if 18 * s <= x <= 25 * s and 5 * s <= y <= 5 * s + (x - 18 * s) * 0.9 + 3 * s:
        return colour
    return None


def disc(size, x, y, colour):
    c = (size - 1) / 2.0
    r = size / 2.0 - 0.5
    d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
    if d <= r - 1:
        return colour
    if d <= r:
        return (40, 40, 40, 255)
    return None


def app_pixel(size, x, y):
    return disc(size, x, y, (70, 110, 230, 255)) and (note(size, (255, 255, 255, 255), x, y) or
                                                     disc(size, x, y, (70, 110, 230, 255)))


def playing_pixel(size, x, y):
    return disc(size, x, y, (40, 170, 80, 255)) and (note(size, (255, 255, 255, 255), x, y) or
                                                     disc(size, x, y, (40, 170, 80, 255)))


def starting_pixel(size, x, y):
    base = disc(size, x, y, (235, 150, 30, 255))
    if not base:
        return None
    s = size / 32.0
    # an hourglass: two triangles meeting in the middle
    cx, top, bottom, mid = 15.5 * s, 7 * s, 25 * s, 16 * s
    half = 7 * s
    if top <= y <= bottom:
        w = half * abs(y - mid) / (mid - top)
        if abs(x - cx) <= max(w, 1 * s):
            return (255, 255, 255, 255)
    return base


def sample(size, pixel, x, y, n=4):
    """The pixel's colour averaged over n x n points, so that thin shapes stay visible at 16x16."""
    r = g = b = a = 0
    for j in range(n):
        for i in range(n):
            p = pixel(size, x + (i + 0.5) / n, y + (j + 0.5) / n)
            if p:
                r += p[0] * p[3]
                g += p[1] * p[3]
                b += p[2] * p[3]
                a += p[3]
    if a == 0:
        return (0, 0, 0, 0)
    return (round(r / a), round(g / a), round(b / a), round(a / (n * n)))


def frame(size, pixel):
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        row = b""
        for x in range(size):
            r, g, b, a = sample(size, pixel, x, y)
            row += bytes((b, g, r, a))
        rows.append(row)
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    andmask = bytes(mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andmask),
                         0, 0, 0, 0)
    return header + xor + andmask


def icon(pixel):
    frames = [frame(s, pixel) for s in (16, 32)]
    out = struct.pack("<HHH", 0, 1, len(frames))
    offset = 6 + 16 * len(frames)
    for s, f in zip((16, 32), frames):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(f), offset)
        offset += len(f)
    return out + b"".join(frames)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "src/resources")
    (out / "app.ico").write_bytes(icon(app_pixel))
    (out / "tray_playing.ico").write_bytes(icon(playing_pixel))
    (out / "tray_starting.ico").write_bytes(icon(starting_pixel))


if __name__ == "__main__":
    main()
