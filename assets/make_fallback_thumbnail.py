#!/usr/bin/env python3
"""Draws fallback_thumbnail.png: the 77 x 78 picture shown for a game whose
thumbnail the catalogue site no longer has. A game pad on a light background,
anti-aliased by 4 x 4 supersampling, written with the standard library only.

    python3 assets/make_fallback_thumbnail.py   # rewrites assets/fallback_thumbnail.png
"""
import math
import os
import struct
import zlib

WIDTH, HEIGHT, SAMPLES = 77, 78, 4


def rounded_box(x, y, left, top, right, bottom, radius):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hx, hy = (right - left) / 2 - radius, (bottom - top) / 2 - radius
    dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(dx, 0), max(dy, 0))
    return outside + min(max(dx, dy), 0) - radius


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def pad_body(x, y):
    """The pad: a wide rounded body with two grips hanging below."""
    body = rounded_box(x, y, 12, 27, 65, 50, 11)
    left_grip = circle(x, y, 22, 49, 10)
    right_grip = circle(x, y, 55, 49, 10)
    return min(body, left_grip, right_grip)


def d_pad(x, y):
    across = rounded_box(x, y, 17, 36, 31, 41, 1.2)
    down = rounded_box(x, y, 21.5, 31.5, 26.5, 45.5, 1.2)
    return min(across, down)


def layers(x, y):
    """Colour (r, g, b) of one sample point, painted back to front."""
    t = y / HEIGHT
    colour = (238 - 14 * t, 243 - 12 * t, 249 - 8 * t)          # light blue-grey wash
    if rounded_box(x, y, 0.5, 0.5, 76.5, 77.5, 6) > -1.0:
        colour = (200, 210, 222)                                  # thin frame
    if rounded_box(x, y, 0.5, 0.5, 76.5, 77.5, 6) > 0:
        colour = (255, 255, 255)                                  # outside the corners
    if pad_body(x - 0.8, y - 1.6) < 0:
        colour = blend(colour, (120, 130, 145), 0.35)             # soft shadow
    if pad_body(x, y) < 0:
        shade = 1 - 0.18 * max(0.0, min(1.0, (y - 27) / 32))
        colour = (86 * shade + 20, 102 * shade + 20, 128 * shade + 20)
    if d_pad(x, y) < 0:
        colour = (236, 240, 246)
    for cx, cy, rgb in ((50, 35.5, (242, 196, 64)), (57, 39.5, (232, 88, 80)),
                        (43, 39.5, (84, 186, 120)), (50, 43.5, (80, 150, 232))):
        if circle(x, y, cx, cy, 2.9) < 0:
            colour = rgb
    for cx in (34.5, 42.5):                                       # select and start
        if rounded_box(x, y, cx - 2.6, 31, cx + 2.6, 33, 1) < 0:
            colour = (170, 182, 200)
    return colour


def blend(a, b, amount):
    return tuple(a[i] * (1 - amount) + b[i] * amount for i in range(3))


def pixel(px, py):
    total = [0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = layers(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            for i in range(3):
                total[i] += c[i]
    return bytes(max(0, min(255, round(v / SAMPLES ** 2))) for v in total)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    rows = [b"".join(pixel(x, y) for x in range(WIDTH)) for y in range(HEIGHT)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fallback_thumbnail.png")
    with open(out, "wb") as f:
        f.write(png(WIDTH, HEIGHT, rows))


if __name__ == "__main__":
    main()
