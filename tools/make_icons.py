#!/usr/bin/env python3
"""Draws the program's icons (32-bit with alpha) into src/resources.

Each size is drawn for itself from the shapes below, as Windows asks for it at each display
scale: the program icon at 16, 20, 24, 32, 40, 48, 64 and 256 pixels (Explorer's large views),
the notification-area icons at 16, 20, 24 and 32 (100 % to 200 %). The 256-pixel image is stored
as PNG, as Windows expects at that size; the others as bitmaps.
"""
import struct
import sys
import zlib
from pathlib import Path

APP_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
TRAY_SIZES = (16, 20, 24, 32)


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
    # The outline keeps one pixel up to 32 and grows with the larger sizes.
    if d <= r - max(1, size // 32):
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


def png(size, pixel):
    """The image as a PNG of 8-bit RGBA, rows top-down."""
    raw = b""
    for y in range(size):
        raw += b"\x00"
        for x in range(size):
            r, g, b, a = sample(size, pixel, x, y)
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def frame(size, pixel):
    if size >= 256:
        return png(size, pixel)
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


def icon(pixel, sizes):
    frames = [frame(s, pixel) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(frames))
    offset = 6 + 16 * len(frames)
    for s, f in zip(sizes, frames):
        # A width or height of 256 is written as 0.
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(f), offset)
        offset += len(f)
    return out + b"".join(frames)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "src/resources")
    (out / "app.ico").write_bytes(icon(app_pixel, APP_SIZES))
    (out / "tray_playing.ico").write_bytes(icon(playing_pixel, TRAY_SIZES))
    (out / "tray_starting.ico").write_bytes(icon(starting_pixel, TRAY_SIZES))


if __name__ == "__main__":
    main()
