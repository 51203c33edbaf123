#!/usr/bin/env python3
"""make-icons.py -- draws the program's window icons (32 x 32 and 16 x 16, 32-bit) into
src/app/icons, one .ico per resource id that zekedit.rc names."""
import math
import os
import struct

S = 32


def canvas(bg):
    return [[bg for _ in range(S)] for _ in range(S)]


def put(c, x, y, col):
    if 0 <= x < S and 0 <= y < S:
        c[y][x] = col


def rect(c, x0, y0, x1, y1, col, fill=False):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or x in (x0, x1) or y in (y0, y1):
                put(c, x, y, col)


def line(c, x0, y0, x1, y1, col, width=1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        for dx in range(width):
            for dy in range(width):
                put(c, x + dx, y + dy, col)


def disc(c, cx, cy, r, col, ring=False):
    for y in range(S):
        for x in range(S):
            d = math.hypot(x - cx, y - cy)
            if d <= r and (not ring or d >= r - 2):
                put(c, x, y, col)


WHITE, ORANGE, GREY, DARK = (255, 255, 255), (255, 150, 20), (150, 150, 150), (30, 30, 30)


def program():
    c = canvas((20, 40, 110))
    line(c, 6, 7, 24, 7, ORANGE, 3)
    line(c, 24, 8, 6, 23, ORANGE, 3)
    line(c, 6, 23, 24, 23, ORANGE, 3)
    return c


def planview():
    c = canvas(DARK)
    for k in range(2, S, 6):
        line(c, k, 0, k, S - 1, (70, 70, 70))
        line(c, 0, k, S - 1, k, (70, 70, 70))
    rect(c, 8, 10, 22, 20, WHITE)
    rect(c, 14, 4, 26, 13, (255, 60, 60))
    return c


def view3d():
    c = canvas(DARK)
    rect(c, 5, 11, 19, 25, WHITE)
    rect(c, 12, 5, 26, 19, WHITE)
    for a, b in (((5, 11), (12, 5)), ((19, 11), (26, 5)), ((5, 25), (12, 19)), ((19, 25), (26, 19))):
        line(c, a[0], a[1], b[0], b[1], WHITE)
    return c


def textures():
    c = canvas(DARK)
    for y in range(3, 29):
        for x in range(3, 29):
            put(c, x, y, (170, 110, 60) if ((x - 3) // 6 + (y - 3) // 6) % 2 else (110, 70, 40))
    return c


def groups():
    c = canvas(DARK)
    for i, col in enumerate(((220, 60, 60), (60, 200, 60), (70, 110, 240))):
        rect(c, 4, 4 + i * 9, 27, 10 + i * 9, col, True)
    return c


def entities():
    c = canvas(DARK)
    for r in range(12):
        line(c, 16 - r, 4 + r, 16 + r, 4 + r, (120, 220, 255))
        line(c, 16 - r, 27 - r, 16 + r, 27 - r, (120, 220, 255))
    return c


def surface():
    c = canvas(DARK)
    rect(c, 4, 4, 27, 27, WHITE)
    for k in range(-24, 24, 5):
        line(c, 5 + max(k, 0), 5 + max(-k, 0), 26 - max(-k, 0), 26 - max(k, 0), GREY)
    return c


def models():
    c = canvas(DARK)
    disc(c, 16, 16, 12, (200, 80, 200))
    disc(c, 12, 12, 4, (240, 170, 240))
    return c


def help_icon():
    c = canvas((240, 220, 80))
    disc(c, 16, 11, 7, DARK, ring=True)
    rect(c, 9, 12, 16, 18, (240, 220, 80), True)
    line(c, 21, 13, 16, 18, DARK, 2)
    rect(c, 15, 18, 17, 21, DARK, True)
    rect(c, 15, 24, 17, 26, DARK, True)
    return c


def console():
    c = canvas((34, 34, 34))
    rect(c, 1, 1, 30, 30, GREY)
    line(c, 5, 8, 11, 14, (222, 222, 222), 2)
    line(c, 11, 14, 5, 20, (222, 222, 222), 2)
    line(c, 14, 21, 24, 21, (222, 222, 222), 2)
    return c


def shrink(c):
    return [[tuple(sum(c[2 * y + j][2 * x + i][k] for i in (0, 1) for j in (0, 1)) // 4 for k in range(3))
             for x in range(S // 2)] for y in range(S // 2)]


def dib(px):
    n = len(px)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(bytes((b, g, r, 255)) for row in reversed(px) for (r, g, b) in row)
    mask = bytes(((n + 31) // 32) * 4 * n)
    return header + rows + mask


def ico(c):
    images = [dib(c), dib(shrink(c))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img, size in zip(images, (32, 16)):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    return out + b"".join(images)


ICONS = {400: program, 401: program, 402: planview, 403: view3d, 404: textures, 405: groups,
         406: entities, 407: surface, 408: models, 488: help_icon, 32515: console}

if __name__ == "__main__":
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "app", "icons")
    os.makedirs(folder, exist_ok=True)
    for rid, draw in ICONS.items():
        with open(os.path.join(folder, "zek%d.ico" % rid), "wb") as f:
            f.write(ico(draw()))
