#!/usr/bin/env python3
# make-install.py -- generates the pictures and game data of the shipped installation under install/.
#
# Everything here is drawn by this script: the sample game's palette, its texture wad and its two
# maps, the tool-bar buttons, the make button and the status-bar picture strip. The output is
# reproducible (a fixed pseudo-random sequence, no time stamps), so re-running it changes nothing.
# Usage: tools/make-install.py [install-folder]
import math
import os
import struct
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), '..', 'install'))
GAME = os.path.join(ROOT, 'sample')


class Rng:
    """A small linear congruential generator: the same numbers on every platform and version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state >> 8

    def unit(self):
        return self.next() / float(1 << 24)


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = 'wb' if isinstance(data, (bytes, bytearray)) else 'w'
    with open(path, mode, **({} if mode == 'wb' else {'newline': ''})) as f:
        f.write(data)


def clamp(v, lo=0, hi=255):
    return lo if v < lo else hi if v > hi else int(v)


# ============================================================================================
# Palette: 14 ramps of 16 shades, a ramp of glowing colours and 15 pure colours, index 255 the
# key colour. Ramps run dark to light so that shading a texture stays within its ramp.
# ============================================================================================

RAMPS = [
    (255, 255, 255),  # 0 grey
    (190, 110, 70),   # 1 brick
    (150, 160, 180),  # 2 steel
    (80, 150, 70),    # 3 moss
    (170, 80, 60),    # 4 clay
    (70, 100, 200),   # 5 blue
    (210, 180, 130),  # 6 sand
    (255, 150, 40),   # 7 ember
    (150, 90, 170),   # 8 violet
    (60, 170, 140),   # 9 teal
    (230, 210, 70),   # 10 brass
    (120, 170, 240),  # 11 sky
    (170, 100, 50),   # 12 rust
    (140, 140, 80),   # 13 olive
]
GLOW = [(255, 255, 160), (255, 220, 110), (255, 180, 70), (255, 140, 40)]
PURE = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255),
        (255, 128, 0), (128, 255, 0), (0, 128, 255), (255, 255, 255), (128, 0, 0), (0, 128, 0),
        (0, 0, 128), (128, 128, 0), (0, 128, 128)]


def make_palette():
    pal = []
    for base in RAMPS:
        for i in range(16):
            f = (i + 1) / 16.0
            f = f ** 0.9
            pal.append(tuple(clamp(c * f) for c in base))
    for i in range(16):
        r, g, b = GLOW[i // 4]
        f = 0.7 + 0.3 * ((i % 4) + 1) / 4.0
        pal.append((clamp(r * f), clamp(g * f), clamp(b * f)))
    pal.extend(PURE)
    pal.append((160, 0, 160))
    assert len(pal) == 256
    return pal


PALETTE = make_palette()
_nearest_cache = {}


def nearest(rgb, first=0, last=223):
    """Palette index nearest to a colour; textures keep to the shaded ramps (0..223)."""
    key = (rgb, first, last)
    hit = _nearest_cache.get(key)
    if hit is not None:
        return hit
    r, g, b = rgb
    best, best_d = first, 1 << 30
    for i in range(first, last + 1):
        pr, pg, pb = PALETTE[i]
        d = (pr - r) * (pr - r) * 3 + (pg - g) * (pg - g) * 4 + (pb - b) * (pb - b) * 2
        if d < best_d:
            best, best_d = i, d
    _nearest_cache[key] = best
    return best


def palette_text():
    lines = ['JASC-PAL', '0100', '256'] + ['%d %d %d' % c for c in PALETTE]
    return '\r\n'.join(lines) + '\r\n'


# ============================================================================================
# Textures: each painter returns rows of RGB colours; the wad stores palette indexes with four
# mip levels, each level averaged from the one above.
# ============================================================================================

def shade(c, f):
    return tuple(clamp(v * f) for v in c)


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def noise_field(w, h, seed, cell):
    """Smooth value noise that wraps at the edges, so textures tile."""
    rng = Rng(seed)
    gw, gh = max(1, w // cell), max(1, h // cell)
    grid = [[rng.unit() for _ in range(gw)] for _ in range(gh)]
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            fx, fy = x / cell, y / cell
            x0, y0 = int(fx) % gw, int(fy) % gh
            x1, y1 = (x0 + 1) % gw, (y0 + 1) % gh
            tx, ty = fx - int(fx), fy - int(fy)
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            a = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
            b = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
            row.append(a + (b - a) * ty)
        out.append(row)
    return out


def grain(w, h, seed):
    rng = Rng(seed)
    return [[rng.unit() for _ in range(w)] for _ in range(h)]


def paint_bricks(w, h, brick, mortar, seed, bw=32, bh=16):
    n, g = noise_field(w, h, seed, 16), grain(w, h, seed + 1)
    rng = Rng(seed + 2)
    tint = {}
    img = []
    for y in range(h):
        row = []
        course = y // bh
        off = (bw // 2) * (course % 2)
        for x in range(w):
            bx = (x + off) % w
            col = bx // bw
            if y % bh in (0, 1) or bx % bw in (0, 1):
                c = shade(mortar, 0.8 + 0.3 * g[y][x])
            else:
                k = (course, col)
                if k not in tint:
                    tint[k] = 0.8 + 0.35 * rng.unit()
                f = tint[k] * (0.75 + 0.35 * n[y][x] + 0.15 * g[y][x])
                if y % bh == bh - 1 or bx % bw == bw - 1:
                    f *= 0.7
                c = shade(brick, f)
            row.append(c)
        img.append(row)
    return img


def paint_plate(w, h, base, seed, rivets=True, diamond=False):
    n, g = noise_field(w, h, seed, 32), grain(w, h, seed + 1)
    img = []
    for y in range(h):
        row = []
        for x in range(w):
            f = 0.8 + 0.2 * n[y][x] + 0.08 * g[y][x]
            if diamond and ((x + y) % 8 in (0, 1) and (x - y) % 16 < 6):
                f *= 1.3
            if x % 32 == 0 or y % 32 == 0:
                f *= 0.55
            elif x % 32 == 1 or y % 32 == 1:
                f *= 1.25
            if rivets:
                for cx in (5, 26):
                    for cy in (5, 26):
                        d = math.hypot(x % 32 - cx, y % 32 - cy)
                        if d < 2.2:
                            f *= 1.4 if (x % 32 - cx) + (y % 32 - cy) < 0 else 0.8
            row.append(shade(base, f))
        img.append(row)
    return img


def paint_tiles(w, h, a, b, seed, size=16):
    g = grain(w, h, seed)
    img = []
    for y in range(h):
        row = []
        for x in range(w):
            c = a if ((x // size) + (y // size)) % 2 == 0 else b
            f = 0.85 + 0.2 * g[y][x]
            if x % size == 0 or y % size == 0:
                f *= 0.5
            row.append(shade(c, f))
        img.append(row)
    return img


def paint_planks(w, h, wood, seed):
    n = noise_field(w, h, seed, 8)
    g = grain(w, h, seed + 1)
    img = []
    for y in range(h):
        row = []
        for x in range(w):
            plank = x // 16
            ring = math.sin((y + plank * 13) * 0.35 + n[y][x] * 6.0)
            f = 0.75 + 0.15 * ring + 0.1 * g[y][x]
            if x % 16 == 0:
                f *= 0.45
            if (y + plank * 23) % 64 == 0:
                f *= 0.5
            row.append(shade(wood, f))
        img.append(row)
    return img


def paint_plaster(w, h, base, seed):
    n, m, g = noise_field(w, h, seed, 16), noise_field(w, h, seed + 5, 4), grain(w, h, seed + 1)
    return [[shade(base, 0.7 + 0.2 * n[y][x] + 0.1 * m[y][x] + 0.08 * g[y][x]) for x in range(w)]
            for y in range(h)]


def paint_panels(w, h, base, seed):
    g = grain(w, h, seed)
    img = []
    for y in range(h):
        row = []
        for x in range(w):
            f = 0.85 + 0.1 * g[y][x]
            px, py = x % 32, y % 32
            if px in (0, 31) or py in (0, 31):
                f *= 0.5
            elif px in (2, 29) or py in (2, 29):
                f *= 1.2
            row.append(shade(base, f))
        img.append(row)
    return img


def paint_light(w, h):
    img = []
    for y in range(h):
        row = []
        for x in range(w):
            if x < 4 or x >= w - 4 or y < 4 or y >= h - 4:
                row.append(shade(RAMPS[2], 0.5 if (x < 2 or y < 2 or x >= w - 2 or y >= h - 2) else 0.8))
            else:
                d = math.hypot(x - w / 2 + 0.5, y - h / 2 + 0.5) / (w / 2)
                row.append(mix((255, 255, 190), (255, 200, 110), d))
        img.append(row)
    return img


def paint_door(w, h, seed):
    img = paint_plate(w, h, RAMPS[2], seed, rivets=False)
    for y in range(h):
        for x in range(w):
            if 24 <= y < 40 and ((x + y) // 6) % 2 == 0:
                img[y][x] = shade(RAMPS[10], 0.9)
            elif 24 <= y < 40:
                img[y][x] = shade(RAMPS[0], 0.2)
            if x in (31, 32):
                img[y][x] = shade(img[y][x], 0.4)
    return img


def paint_button(w, h):
    img = paint_plate(w, h, RAMPS[2], 91, rivets=False)
    cx, cy = w / 2 - 0.5, h / 2 - 0.5
    for y in range(h):
        for x in range(w):
            d = math.hypot(x - cx, y - cy)
            if d < w * 0.3:
                light = 1.0 + 0.4 * (-(x - cx) - (y - cy)) / (w * 0.3)
                img[y][x] = shade((220, 40, 30), max(0.4, light))
            elif d < w * 0.36:
                img[y][x] = shade(RAMPS[0], 0.25)
    return img


def paint_crate(w, h, seed):
    img = paint_planks(w, h, RAMPS[6], seed)
    for y in range(h):
        for x in range(w):
            edge = x < 5 or y < 5 or x >= w - 5 or y >= h - 5
            diag = abs(x - y) < 4 or abs(x - (w - 1 - y)) < 4
            if edge or diag:
                img[y][x] = shade(RAMPS[12], 0.75 if edge else 0.9)
    return img


def paint_sky(w, h, seed):
    """Two halves: the solid back layer on the right, the see-through cloud layer on the left."""
    half = w // 2
    n = noise_field(half, h, seed, 16)
    m = noise_field(half, h, seed + 9, 8)
    img = [[None] * w for _ in range(h)]
    for y in range(h):
        for x in range(half):
            v = 0.6 * n[y][x] + 0.4 * m[y][x]
            img[y][x + half] = mix((40, 70, 150), (120, 170, 240), v)
            cloud = max(0.0, (v - 0.5) * 2.0)
            img[y][x] = (0, 0, 0) if cloud < 0.1 else mix((150, 160, 190), (240, 240, 250), cloud)
    return img


def paint_liquid(w, h, a, b, seed):
    n = noise_field(w, h, seed, 16)
    img = []
    for y in range(h):
        row = []
        for x in range(w):
            wave = 0.5 + 0.25 * math.sin((x + 8 * math.sin(y * 2 * math.pi / h)) * 2 * math.pi / 32)
            row.append(mix(a, b, 0.6 * n[y][x] + 0.4 * wave))
        img.append(row)
    return img


# A 5 x 7 font for the labels of the tool textures and for the tool-bar buttons.
FONT = {
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'D': ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'H': ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
    'X': ['10001', '10001', '01010', '00100', '01010', '10001', '10001'],
    'Y': ['10001', '10001', '01010', '00100', '00100', '00100', '00100'],
    'Z': ['11111', '00001', '00010', '00100', '01000', '10000', '11111'],
    '?': ['01110', '10001', '00001', '00110', '00100', '00000', '00100'],
    '+': ['00000', '00100', '00100', '11111', '00100', '00100', '00000'],
    '-': ['00000', '00000', '00000', '11111', '00000', '00000', '00000'],
}
# A 3 x 5 font for the small labels of 20 x 20 buttons.
SMALL = {
    '0': ['111', '101', '101', '101', '111'], '1': ['010', '110', '010', '010', '111'],
    '2': ['111', '001', '111', '100', '111'], '3': ['111', '001', '011', '001', '111'],
    '4': ['101', '101', '111', '001', '001'], '6': ['111', '100', '111', '101', '111'],
    '8': ['111', '101', '111', '101', '111'], 'X': ['101', '101', '010', '101', '101'],
    'Y': ['101', '101', '010', '010', '010'], 'Z': ['111', '001', '010', '100', '111'],
    'F': ['111', '100', '110', '100', '100'], 'V': ['101', '101', '101', '101', '010'],
    'L': ['100', '100', '100', '100', '111'], 'T': ['111', '010', '010', '010', '010'],
    'W': ['101', '101', '101', '111', '101'], 'S': ['111', '100', '111', '001', '111'],
    'N': ['111', '101', '101', '101', '101'], 'R': ['110', '101', '110', '101', '101'],
    'G': ['111', '100', '101', '101', '111'], 'C': ['111', '100', '100', '100', '111'],
    'P': ['111', '101', '111', '100', '100'], 'E': ['111', '100', '110', '100', '111'],
    'M': ['101', '111', '111', '101', '101'], 'A': ['010', '101', '111', '101', '101'],
    'K': ['101', '110', '100', '110', '101'], 'D': ['110', '101', '101', '101', '110'],
    '+': ['000', '010', '111', '010', '000'], '-': ['000', '000', '111', '000', '000'],
    '?': ['111', '001', '011', '000', '010'], 'Q': ['111', '101', '101', '111', '001'],
}


def draw_text(img, text, x, y, color, font=FONT, scale=1):
    w = 5 if font is FONT else 3
    for ch in text:
        glyph = font.get(ch)
        if glyph:
            for gy, line in enumerate(glyph):
                for gx, bit in enumerate(line):
                    if bit == '1':
                        for sy in range(scale):
                            for sx in range(scale):
                                px, py = x + gx * scale + sx, y + gy * scale + sy
                                if 0 <= py < len(img) and 0 <= px < len(img[0]):
                                    img[py][px] = color
        x += (w + 1) * scale


def text_width(text, font=FONT, scale=1):
    w = 5 if font is FONT else 3
    return len(text) * (w + 1) * scale - scale


def paint_tool(w, h, a, b, label):
    img = []
    for y in range(h):
        row = []
        for x in range(w):
            row.append(a if ((x + y) // 8) % 2 == 0 else b)
        img.append(row)
    tw = text_width(label)
    for dy in range(-2, 9):
        for dx in range(-2, tw + 2):
            px, py = (w - tw) // 2 + dx, h // 2 - 4 + dy
            img[py][px] = (0, 0, 0)
    draw_text(img, label, (w - tw) // 2, h // 2 - 3, (255, 255, 255))
    return img


TEXTURES = [
    ('BRICK1', lambda: paint_bricks(64, 64, RAMPS[1], (150, 140, 125), 11)),
    ('BRICK2', lambda: paint_bricks(64, 64, (140, 140, 130), (70, 70, 65), 12, bw=32, bh=32)),
    ('METAL1', lambda: paint_plate(64, 64, RAMPS[2], 21)),
    ('METAL2', lambda: paint_plate(64, 64, (150, 150, 140), 22, rivets=False, diamond=True)),
    ('FLOOR1', lambda: paint_tiles(64, 64, (170, 160, 140), (110, 100, 90), 31)),
    ('FLOOR2', lambda: paint_planks(64, 64, (160, 110, 60), 32)),
    ('WALL1', lambda: paint_plaster(64, 64, (200, 190, 170), 41)),
    ('CEIL1', lambda: paint_panels(64, 64, (130, 135, 145), 42)),
    ('LIGHT1', lambda: paint_light(32, 32)),
    ('DOOR1', lambda: paint_door(64, 64, 51)),
    ('BUTTON1', lambda: paint_button(32, 32)),
    ('CRATE1', lambda: paint_crate(64, 64, 61)),
    ('SKY1', lambda: paint_sky(256, 128, 71)),
    ('*WATER1', lambda: paint_liquid(64, 64, (20, 50, 120), (70, 120, 200), 81)),
    ('*LAVA1', lambda: paint_liquid(64, 64, (170, 40, 10), (255, 170, 40), 82)),
    ('*SLIME1', lambda: paint_liquid(64, 64, (30, 90, 30), (110, 200, 80), 83)),
    ('TRIGGER', lambda: paint_tool(64, 64, (200, 120, 20), (150, 80, 10), 'TRIGGER')),
    ('CLIP', lambda: paint_tool(64, 64, (140, 80, 160), (100, 50, 120), 'CLIP')),
]


def mip_levels(img):
    """Four levels of palette indexes: full size, then each halved by averaging colours."""
    levels = [img]
    for _ in range(3):
        src = levels[-1]
        h, w = len(src) // 2, len(src[0]) // 2
        levels.append([[tuple((src[2 * y][2 * x][i] + src[2 * y][2 * x + 1][i] + src[2 * y + 1][2 * x][i]
                              + src[2 * y + 1][2 * x + 1][i]) // 4 for i in range(3))
                        for x in range(w)] for y in range(h)])
    return [bytes(nearest(c) for row in level for c in row) for level in levels]


def miptex_lump(name, img):
    h, w = len(img), len(img[0])
    levels = mip_levels(img)
    offsets, pos = [], 40
    for level in levels:
        offsets.append(pos)
        pos += len(level)
    head = name.encode('ascii').ljust(16, b'\0') + struct.pack('<II4I', w, h, *offsets)
    return head + b''.join(levels)


def make_wad():
    lumps = [(name, miptex_lump(name, paint())) for name, paint in TEXTURES]
    data = bytearray(b'WAD2' + b'\0' * 8)
    directory = bytearray()
    for name, lump in lumps:
        directory += struct.pack('<iiibbh', len(data), len(lump), len(lump), 0x44, 0, 0)
        directory += name.encode('ascii').ljust(16, b'\0')
        data += lump
        while len(data) % 4:
            data += b'\0'
    struct.pack_into('<ii', data, 4, len(lumps), len(data))
    data += directory
    return bytes(data)


def texture_sizes():
    return {name: (len(img[0]), len(img)) for name, img in ((n, p()) for n, p in TEXTURES)}


# ============================================================================================
# Sample maps: axial boxes written as Quake face lines. The plane of a face runs through its
# three points with normal (p0 - p1) x (p2 - p1), which must point out of the brush.
# ============================================================================================

def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def sub(a, b):
    return tuple(a[i] - b[i] for i in range(3))


def box_faces(mins, maxs, tex):
    """Six face lines of the box; tex is one name or a dict by side (top, bottom, sides)."""
    x0, y0, z0 = mins
    x1, y1, z1 = maxs
    sides = [
        ('top', (0, 0, 1), [(x0, y0, z1), (x0, y1, z1), (x1, y0, z1)]),
        ('bottom', (0, 0, -1), [(x0, y0, z0), (x1, y0, z0), (x0, y1, z0)]),
        ('side', (1, 0, 0), [(x1, y0, z0), (x1, y1, z0), (x1, y0, z1)]),
        ('side', (-1, 0, 0), [(x0, y0, z0), (x0, y0, z1), (x0, y1, z0)]),
        ('side', (0, 1, 0), [(x0, y1, z0), (x0, y1, z1), (x1, y1, z0)]),
        ('side', (0, -1, 0), [(x0, y0, z0), (x1, y0, z0), (x0, y0, z1)]),
    ]
    lines = []
    for kind, normal, pts in sides:
        n = cross(sub(pts[0], pts[1]), sub(pts[2], pts[1]))
        if sum(n[i] * normal[i] for i in range(3)) < 0:
            pts = [pts[2], pts[1], pts[0]]
        name = tex if isinstance(tex, str) else tex.get(kind, tex['side'])
        pts_text = ' '.join('( %d %d %d )' % p for p in pts)
        lines.append('%s %s 0 0 0 1.0 1.0' % (pts_text, name))
    return lines


def brush_text(mins, maxs, tex):
    return '{\n' + '\n'.join(box_faces(mins, maxs, tex)) + '\n}\n'


def entity_text(keys, brushes=()):
    out = '{\n' + ''.join('"%s" "%s"\n' % kv for kv in keys)
    return out + ''.join(brush_text(*b) for b in brushes) + '}\n'


def room(mins, maxs, wall, floor, ceil, t=16):
    """The six slabs of a hollow room whose inside is mins..maxs."""
    x0, y0, z0 = mins
    x1, y1, z1 = maxs
    return [
        ((x0 - t, y0 - t, z0 - t), (x1 + t, y1 + t, z0), floor),
        ((x0 - t, y0 - t, z1), (x1 + t, y1 + t, z1 + t), ceil),
        ((x0 - t, y0 - t, z0), (x0, y1 + t, z1), wall),
        ((x1, y0 - t, z0), (x1 + t, y1 + t, z1), wall),
        ((x0, y0 - t, z0), (x1, y0, z1), wall),
        ((x0, y1, z0), (x1, y1 + t, z1), wall),
    ]


def map_hall():
    """A hall with a door to a side room, a button that opens it and a trigger with a message."""
    world = room((-256, -256, 0), (256, 256, 192), 'BRICK1', 'FLOOR1', 'CEIL1')
    # The wall at x = 256 gets a doorway into the side room.
    world = [b for b in world if b[0][0] != 256]
    world += [
        ((256, -272, 0), (272, -32, 192), 'BRICK1'),
        ((256, 32, 0), (272, 272, 192), 'BRICK1'),
        ((256, -32, 128), (272, 32, 192), 'BRICK1'),
    ]
    world += room((272, -128, 0), (528, 128, 128), 'WALL1', 'FLOOR2', 'CEIL1')[:2]
    world += [
        ((528, -144, 0), (544, 144, 128), 'WALL1'),
        ((272, -144, 0), (528, -128, 128), 'WALL1'),
        ((272, 128, 0), (528, 144, 128), 'WALL1'),
        ((-64, -64, 0), (0, 0, 64), {'top': 'METAL2', 'side': 'CRATE1'}),
        ((-200, 140, 0), (-136, 204, 64), 'CRATE1'),
        ((-200, 140, 64), (-168, 172, 96), 'CRATE1'),
        ((-32, -256, 176), (32, -240, 184), 'LIGHT1'),
    ]
    ents = [entity_text([('classname', 'worldspawn'), ('wad', 'sample.wad'),
                         ('message', 'The hall')], [(b[0], b[1], b[2]) for b in world])]
    ents.append(entity_text([('classname', 'info_player_start'), ('origin', '-160 -160 24'),
                             ('angle', '45')]))
    for origin, level in (('-128 -128 160', '300'), ('128 128 160', '300'), ('400 0 96', '200')):
        ents.append(entity_text([('classname', 'light'), ('origin', origin), ('light', level)]))
    ents.append(entity_text([('classname', 'func_door'), ('angle', '-1'), ('targetname', 'hall_door'),
                             ('speed', '100'), ('wait', '4')],
                            [((260, -32, 0), (268, 32, 128), 'DOOR1')]))
    ents.append(entity_text([('classname', 'func_button'), ('angle', '180'), ('target', 'hall_door')],
                            [((248, 64, 48), (256, 96, 80), 'BUTTON1')]))
    ents.append(entity_text([('classname', 'trigger_once'), ('message', 'Press the red button.')],
                            [((160, -64, 0), (224, 64, 96), 'TRIGGER')]))
    ents.append(entity_text([('classname', 'item_health'), ('origin', '128 -160 0')]))
    ents.append(entity_text([('classname', 'item_shells'), ('origin', '480 -80 0')]))
    ents.append(entity_text([('classname', 'monster_army'), ('origin', '448 64 24'),
                             ('angle', '180')]))
    return ''.join(ents)


def map_yard():
    """An open yard under the sky with a water pool, a lava pit and a slime channel."""
    world = room((-384, -384, 0), (384, 384, 320), 'BRICK2', 'FLOOR1', 'SKY1')
    world += [
        # The pool: a sunken basin inside a raised floor.
        ((-384, -384, 0), (384, -128, 16), 'FLOOR1'),
        ((-384, 128, 0), (384, 384, 16), 'FLOOR1'),
        ((-384, -128, 0), (-128, 128, 16), 'FLOOR1'),
        ((128, -128, 0), (384, 128, 16), 'FLOOR1'),
        ((-384, -384, -64), (384, 384, -48), 'BRICK2'),
        ((-128, -128, -48), (128, -112, 0), 'BRICK2'),
        ((-128, 112, -48), (128, 128, 0), 'BRICK2'),
        ((-128, -112, -48), (-112, 112, 0), 'BRICK2'),
        ((112, -112, -48), (128, 112, 0), 'BRICK2'),
        ((-112, -112, -48), (112, 112, 0), 'BRICK2'),
        ((-112, -112, 0), (112, 112, 8), '*WATER1'),
        ((240, 240, 16), (352, 352, 24), '*LAVA1'),
        ((-352, 240, 16), (-240, 352, 24), '*SLIME1'),
        ((-384, -32, 16), (-352, 32, 256), 'CLIP'),
        ((200, -300, 16), (264, -236, 80), {'top': 'METAL1', 'side': 'METAL2'}),
    ]
    ents = [entity_text([('classname', 'worldspawn'), ('wad', 'sample.wad'),
                         ('message', 'The yard'), ('sky', 'sky1')], world)]
    ents.append(entity_text([('classname', 'info_player_start'), ('origin', '0 -300 40'),
                             ('angle', '90')]))
    ents.append(entity_text([('classname', 'info_player_deathmatch'), ('origin', '0 300 40'),
                             ('angle', '270')]))
    for origin in ('-256 -256 200', '256 -256 200', '-256 256 200', '256 256 200'):
        ents.append(entity_text([('classname', 'light'), ('origin', origin), ('light', '250')]))
    ents.append(entity_text([('classname', 'light_torch_small_walltorch'), ('origin', '296 296 72')]))
    ents.append(entity_text([('classname', 'item_armor1'), ('origin', '232 -268 80')]))
    ents.append(entity_text([('classname', 'weapon_supershotgun'), ('origin', '-300 -300 16')]))
    ents.append(entity_text([('classname', 'monster_dog'), ('origin', '300 0 40'), ('angle', '180')]))
    ents.append(entity_text([('classname', 'trigger_hurt'), ('dmg', '10')],
                            [((240, 240, 16), (352, 352, 48), 'TRIGGER')]))
    return ''.join(ents)


# ============================================================================================
# Bitmaps: 24-bit BMP files, bottom-up. Button pictures use the classic button greys (192 face,
# 128 shadow, 223 light), which the program maps to the current system colours.
# ============================================================================================

FACE, SHADOW, LIGHT = (192, 192, 192), (128, 128, 128), (223, 223, 223)
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
RED, GREEN, BLUE = (200, 0, 0), (0, 140, 0), (0, 0, 200)
YELLOW, DARK, PAPER = (240, 200, 0), (64, 64, 64), (250, 250, 240)


def bmp_bytes(img):
    h, w = len(img), len(img[0])
    stride = (w * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(img):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + b'\0' * (stride - len(line))
    head = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return head + info + bytes(pixels)


class Canvas:
    def __init__(self, w, h, bg=FACE):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(int(round(x0 + (x1 - x0) * i / n)), int(round(y0 + (y1 - y0) * i / n)), c)

    def thick(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y1, c)
        self.line(x0 + 1, y0, x1 + 1, y1, c)

    def circle(self, cx, cy, r, c, fill=None, arc=None):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x - cx, y - cy)
                if fill and d < r - 0.5:
                    self.set(x, y, fill)
                elif abs(d - r) < 0.6:
                    a = math.degrees(math.atan2(cy - y, x - cx)) % 360
                    if arc is None or arc[0] <= a <= arc[1]:
                        self.set(x, y, c)

    def text(self, s, x, y, c):
        for ch in s:
            glyph = SMALL[ch]
            for gy, line in enumerate(glyph):
                for gx, bit in enumerate(line):
                    if bit == '1':
                        self.set(x + gx, y + gy, c)
            x += 4

    def arrow(self, x0, y0, x1, y1, c, head=3):
        self.line(x0, y0, x1, y1, c)
        ang = math.atan2(y1 - y0, x1 - x0)
        for s in (-1, 1):
            a = ang + math.pi + s * 0.6
            self.line(x1, y1, int(round(x1 + head * math.cos(a))), int(round(y1 + head * math.sin(a))), c)

    def box3d(self, x0, y0, x1, y1, c):
        """A brush: a box seen at an angle, lit from the top left."""
        d = 3
        self.rect(x0, y0 + d, x1 - d, y1, c)
        for i in range(d):
            self.line(x0 + i + 1, y0 + d - i - 1, x1 - d + i + 1, y0 + d - i - 1, shade(c, 1.3))
            self.line(x1 - d + i + 1, y0 + d - i - 1, x1 - d + i + 1, y1 - i - 1, shade(c, 0.6))
        self.frame(x0, y0 + d, x1 - d, y1, BLACK)
        self.line(x0, y0 + d, x0 + d, y0, BLACK)
        self.line(x0 + d, y0, x1, y0, BLACK)
        self.line(x1, y0, x1, y1 - d, BLACK)
        self.line(x1 - d, y0 + d, x1, y0, BLACK)
        self.line(x1 - d, y1, x1, y1 - d, BLACK)

    def page(self, x0, y0, x1, y1):
        self.rect(x0, y0, x1, y1, PAPER)
        self.frame(x0, y0, x1, y1, BLACK)
        for i in range(4):
            self.line(x1 - 3 + i, y0, x1, y0 + 3 - i, FACE)
        self.line(x1 - 3, y0, x1 - 3, y0 + 3, BLACK)
        self.line(x1 - 3, y0 + 3, x1, y0 + 3, BLACK)
        self.line(x1 - 3, y0, x1, y0 + 3, BLACK)


def btn_new(c):
    c.page(4, 2, 15, 17)


def btn_open(c):
    c.rect(2, 6, 16, 16, YELLOW)
    c.frame(2, 6, 16, 16, BLACK)
    c.rect(2, 4, 7, 6, YELLOW)
    c.frame(2, 4, 7, 6, BLACK)
    c.line(5, 16, 8, 10, BLACK)
    c.line(8, 10, 19, 10, BLACK)
    c.line(19, 10, 16, 16, BLACK)
    c.arrow(12, 7, 16, 3, GREEN, 2)


def btn_save(c):
    c.rect(3, 3, 16, 16, BLUE)
    c.frame(3, 3, 16, 16, BLACK)
    c.rect(6, 3, 13, 8, WHITE)
    c.frame(6, 3, 13, 8, BLACK)
    c.rect(6, 11, 13, 16, DARK)
    c.rect(10, 12, 11, 15, FACE)


def curved_arrow(c, ccw, col=BLUE):
    c.circle(10, 11, 6, col, arc=(0, 180))
    c.circle(10, 11, 5, col, arc=(0, 180))
    if ccw:
        c.arrow(4, 11, 4, 15, col, 3)
    else:
        c.arrow(16, 11, 16, 15, col, 3)


def btn_undo(c):
    curved_arrow(c, True)


def btn_copy(c):
    c.page(2, 2, 11, 13)
    c.page(8, 6, 17, 17)


def btn_paste(c):
    c.rect(3, 4, 14, 17, (160, 110, 60))
    c.frame(3, 4, 14, 17, BLACK)
    c.rect(6, 2, 11, 5, SHADOW)
    c.frame(6, 2, 11, 5, BLACK)
    c.page(9, 8, 17, 18)


def btn_clone(c):
    c.box3d(2, 2, 11, 11, SHADOW)
    c.box3d(8, 8, 17, 17, (200, 120, 60))
    c.text('+', 15, 1, GREEN)


def btn_delete(c):
    c.box3d(3, 5, 14, 16, SHADOW)
    for d in (0, 1):
        c.line(4 + d, 3, 16 + d, 16, RED)
        c.line(16 + d, 3, 4 + d, 16, RED)


def flip(axis):
    def draw(c):
        c.rect(3, 6, 7, 13, (200, 120, 60))
        c.frame(3, 6, 7, 13, BLACK)
        c.frame(12, 6, 16, 13, BLACK)
        c.line(9, 3, 9, 16, SHADOW)
        c.arrow(5, 4, 14, 4, BLACK, 2)
        c.text(axis, 8, 14, BLUE)
    return draw


def rotate(axis):
    def draw(c):
        curved_arrow(c, False, RED)
        c.text(axis, 8, 12, BLACK)
    return draw


def btn_carve(c):
    c.box3d(2, 5, 17, 16, SHADOW)
    c.rect(7, 2, 12, 11, (200, 120, 60))
    c.frame(7, 2, 12, 11, BLACK)
    c.arrow(9, 19, 9, 13, RED, 2)


def btn_split(c):
    c.box3d(2, 4, 17, 17, (200, 120, 60))
    c.line(1, 18, 18, 1, RED)
    c.line(2, 18, 19, 1, RED)


def btn_flipclip(c):
    c.line(2, 10, 17, 10, RED)
    c.arrow(6, 9, 6, 3, BLACK, 2)
    c.arrow(13, 11, 13, 17, BLACK, 2)


def btn_subtract(c):
    c.box3d(2, 4, 17, 17, SHADOW)
    c.rect(6, 9, 11, 14, FACE)
    c.frame(6, 9, 11, 14, BLACK)
    c.text('-', 14, 0, RED)


def btn_room(c):
    c.box3d(2, 3, 17, 17, (200, 120, 60))
    c.rect(5, 9, 12, 15, DARK)


def btn_help(c):
    c.circle(10, 10, 8, BLACK, fill=(255, 255, 180))
    c.text('?', 9, 7, BLUE)


def grid(label):
    def draw(c):
        for i in range(3, 18, 4):
            c.line(i, 3, i, 17, SHADOW)
            c.line(3, i, 17, i, SHADOW)
        c.rect(9, 10, 17, 17, FACE)
        c.text(label, 10, 12, BLACK)
    return draw


def zoom(label):
    def draw(c):
        c.circle(8, 8, 5, BLACK, fill=WHITE)
        c.thick(12, 12, 17, 17, (120, 80, 40))
        c.text(label, 7, 6, BLUE)
    return draw


def mode_wire(c):
    c.frame(3, 6, 13, 16, BLACK)
    c.frame(7, 3, 17, 13, BLACK)
    for a, b in (((3, 6), (7, 3)), ((13, 6), (17, 3)), ((3, 16), (7, 13)), ((13, 16), (17, 13))):
        c.line(a[0], a[1], b[0], b[1], BLACK)


def mode_flat(c):
    c.box3d(3, 3, 17, 17, (90, 140, 220))


def mode_texture(c):
    c.box3d(3, 3, 17, 17, (200, 120, 60))
    for y in range(7, 18, 3):
        c.line(3, y, 14, y, (120, 60, 30))
    for x, y in ((6, 7), (10, 10), (6, 13), (10, 16)):
        c.line(x, y, x, y + 2, (120, 60, 30))


def select_all(c):
    c.box3d(2, 2, 9, 9, RED)
    c.box3d(10, 2, 17, 9, RED)
    c.box3d(2, 10, 9, 17, RED)
    c.box3d(10, 10, 17, 17, RED)


def deselect_all(c):
    c.box3d(2, 2, 9, 9, SHADOW)
    c.box3d(10, 2, 17, 9, SHADOW)
    c.box3d(2, 10, 9, 17, SHADOW)
    c.box3d(10, 10, 17, 17, SHADOW)


def dashed(c, x0, y0, x1, y1, col):
    for x in range(x0, x1 + 1):
        if (x // 2) % 2 == 0:
            c.set(x, y0, col)
            c.set(x, y1, col)
    for y in range(y0, y1 + 1):
        if (y // 2) % 2 == 0:
            c.set(x0, y, col)
            c.set(x1, y, col)


def select_total(c):
    c.box3d(6, 6, 13, 13, RED)
    dashed(c, 2, 2, 17, 17, BLACK)


def select_partial(c):
    c.box3d(9, 9, 18, 18, RED)
    dashed(c, 1, 1, 13, 13, BLACK)


def region(c):
    dashed(c, 2, 2, 17, 17, BLUE)
    c.box3d(6, 6, 13, 13, (200, 120, 60))


def no_region(c):
    region(c)
    c.line(2, 17, 17, 2, RED)
    c.line(3, 17, 18, 2, RED)


def window(label, col):
    def draw(c):
        c.rect(2, 3, 17, 16, WHITE)
        c.frame(2, 3, 17, 16, BLACK)
        c.rect(3, 4, 16, 6, (0, 0, 128))
        c.text(label, 8 - 2 * (len(label) - 1), 9, col)
    return draw


def console(c):
    c.rect(2, 3, 17, 16, BLACK)
    c.frame(2, 3, 17, 16, SHADOW)
    c.line(4, 6, 6, 8, (0, 220, 0))
    c.line(6, 8, 4, 10, (0, 220, 0))
    c.line(8, 11, 12, 11, (0, 220, 0))


def export(label, col):
    def draw(c):
        c.rect(3, 3, 13, 17, col)
        c.frame(3, 3, 13, 17, BLACK)
        c.arrow(10, 10, 18, 10, BLACK, 3)
        c.text(label, 4, 5, WHITE)
    return draw


def show_leaks(c):
    c.box3d(3, 3, 16, 16, SHADOW)
    c.line(1, 18, 18, 8, RED)
    c.line(1, 17, 18, 7, RED)
    c.circle(18, 8, 1, RED, fill=RED)


def entity_btn(c):
    c.box3d(4, 4, 15, 15, (0, 160, 0))
    c.text('+', 15, 0, BLACK)


def camera_btn(c):
    c.rect(3, 7, 13, 14, DARK)
    c.frame(3, 7, 13, 14, BLACK)
    c.line(13, 10, 17, 7, BLACK)
    c.line(13, 11, 17, 14, BLACK)
    c.line(17, 7, 17, 14, BLACK)
    c.circle(6, 5, 2, BLACK)
    c.circle(11, 5, 2, BLACK)


def group_new(c):
    c.rect(2, 3, 13, 12, (60, 120, 220))
    c.frame(2, 3, 13, 12, BLACK)
    c.text('+', 10, 0, GREEN)


def group_spacer(c):
    c.line(1, 7, 14, 7, BLACK)
    c.line(1, 4, 1, 10, SHADOW)
    c.line(14, 4, 14, 10, SHADOW)


def group_color(c):
    for i, col in enumerate((RED, GREEN, BLUE, YELLOW)):
        c.rect(2 + (i % 2) * 6, 2 + (i // 2) * 6, 7 + (i % 2) * 6, 7 + (i // 2) * 6, col)
    c.frame(2, 2, 13, 13, BLACK)


def group_delete(c):
    c.rect(2, 3, 12, 12, (60, 120, 220))
    c.frame(2, 3, 12, 12, BLACK)
    c.line(3, 2, 14, 13, RED)
    c.line(14, 2, 3, 13, RED)


def group_addsel(c):
    c.rect(1, 5, 6, 10, RED)
    c.frame(1, 5, 6, 10, BLACK)
    c.arrow(7, 7, 10, 7, BLACK, 2)
    c.rect(10, 3, 14, 12, (60, 120, 220))
    c.frame(10, 3, 14, 12, BLACK)


def group_selectall(c):
    c.rect(2, 3, 13, 12, (60, 120, 220))
    c.frame(2, 3, 13, 12, BLACK)
    c.rect(5, 6, 10, 9, RED)


def group_goto(c):
    c.circle(6, 6, 4, BLACK, fill=WHITE)
    c.line(9, 9, 13, 13, BLACK)
    c.line(10, 9, 14, 13, BLACK)


def group_visible(c):
    c.circle(7, 7, 5, BLACK, arc=(20, 160))
    c.circle(7, 7, 5, BLACK, arc=(200, 340))
    c.circle(7, 7, 2, BLACK, fill=BLUE)


def group_rename(c):
    c.rect(1, 4, 14, 11, WHITE)
    c.frame(1, 4, 14, 11, BLACK)
    c.text('A', 3, 5, BLACK)
    c.line(9, 5, 9, 10, BLACK)


def group_up(c):
    c.arrow(7, 13, 7, 2, BLUE, 4)
    c.arrow(8, 13, 8, 2, BLUE, 4)


def group_down(c):
    c.arrow(7, 1, 7, 12, BLUE, 4)
    c.arrow(8, 1, 8, 12, BLUE, 4)


def group_single(c):
    c.rect(3, 4, 12, 11, (200, 120, 60))
    c.frame(3, 4, 12, 11, BLACK)
    c.text('1', 6, 5, BLACK)


BUTTONS_20 = {
    'CM_FILENEW': btn_new, 'CM_FILEOPEN': btn_open, 'CM_FILESAVE': btn_save,
    'CM_UNDO': btn_undo, 'CM_EDITCOPY': btn_copy, 'CM_EDITPASTE': btn_paste,
    'CM_EDITCLONE': btn_clone, 'CM_DELETE': btn_delete,
    'CM_FLIP_X': flip('X'), 'CM_FLIP_Y': flip('Y'), 'CM_FLIP_Z': flip('Z'),
    'CM_ROTATE_X': rotate('X'), 'CM_ROTATE_Y': rotate('Y'), 'CM_ROTATE_Z': rotate('Z'),
    'CM_CARVE': btn_carve, 'CM_CLIPSPLIT': btn_split, 'CM_FLIPCLIPPER': btn_flipclip,
    'CM_SUBTRACT': btn_subtract, 'CM_MAKE_ROOM': btn_room, 'CM_HELP': btn_help,
    'CM_MAKE_ENTITY': entity_btn,
    'CM_GRID_DOWN': grid('-'), 'CM_GRID_UP': grid('+'),
    'CM_SCALE_DOWN': zoom('-'), 'CM_SCALE_UP': zoom('+'),
    'CM_MODEWIRE': mode_wire, 'CM_MODEFLAT': mode_flat, 'CM_MODETEXTURE': mode_texture,
    'CM_SELECT_ALL': select_all, 'CM_DESELECT_ALL': deselect_all,
    'CM_SELECT_TOTAL': select_total, 'CM_SELECT_PARTIAL': select_partial,
    'CM_REGION': region, 'CM_NOREGION': no_region,
    'CM_RESTORE_TEXTURE': window('T', (200, 120, 60)), 'CM_RESTORE_ENTITY': window('E', GREEN),
    'CM_RESTORE_3D': window('3D', BLUE), 'CM_TOGGLE_CONSOLE': console,
    'CM_GROUP': window('G', RED), 'CM_NEXT_CAMERA': camera_btn,
    'CM_EXPORTFULL': export('F', GREEN), 'CM_EXPORTFAST': export('Q', BLUE),
    'CM_EXPORTLEAK_TEST': export('L', RED), 'CM_SHOW_LEAKS': show_leaks,
}

BUTTONS_16 = {
    'CM_GROUP_NEW_GROUP': group_new, 'CM_GROUP_NEW_SPACER': group_spacer,
    'CM_GROUP_COLOR': group_color, 'CM_GROUP_DELETE': group_delete,
    'CM_GROUP_ADDSEL': group_addsel, 'CM_GROUP_SELECTALL': group_selectall,
    'CM_GROUP_GOTO': group_goto, 'CM_GROUP_VISIBLE': group_visible,
    'CM_GROUP_RENAME': group_rename, 'CM_GROUP_UP': group_up, 'CM_GROUP_DOWN': group_down,
    'CM_GROUP_SINGLE': group_single,
}


def make_button(draw, w, h):
    c = Canvas(w, h)
    draw(c)
    return bmp_bytes(c.px)


def make_make_button():
    """The make button: a hammer over a brush with the word MAKE, 34 x 16 inside a 38 x 20 button."""
    c = Canvas(34, 16)
    c.box3d(1, 3, 11, 14, (200, 120, 60))
    c.thick(6, 1, 10, 5, (120, 80, 40))
    c.rect(3, 0, 7, 2, DARK)
    c.text('M', 14, 6, BLACK)
    c.text('A', 18, 6, BLACK)
    c.text('K', 22, 6, BLACK)
    c.text('E', 26, 6, BLACK)
    return bmp_bytes(c.px)


def make_gadgets():
    """Status-bar pictures, 16 pixels each: what the mouse is over and what a click would do."""
    pics = []

    def pic(draw):
        c = Canvas(16, 16)
        draw(c)
        pics.append(c)

    def knob(c, col):
        c.rect(6, 6, 9, 9, col)
        c.frame(5, 5, 10, 10, BLACK)

    def pointer(c):
        for i in range(9):
            c.line(3, 2 + i, 3 + i // 2 + (i > 6) * 0, 2 + i, BLACK)
        c.line(3, 2, 3, 12, BLACK)
        c.line(3, 2, 10, 9, BLACK)
        c.line(3, 12, 6, 10, BLACK)
        c.line(6, 10, 9, 14, BLACK)

    pic(lambda c: (c.circle(8, 8, 6, RED, arc=(0, 270)), knob(c, WHITE)))              # 0 vertex, rotate
    pic(lambda c: (knob(c, RED), c.arrow(10, 10, 14, 14, BLACK, 2)))                    # 1 vertex drag
    pic(lambda c: (c.arrow(8, 8, 8, 1, BLACK, 2), c.arrow(8, 8, 8, 15, BLACK, 2),
                   c.arrow(8, 8, 1, 8, BLACK, 2), c.arrow(8, 8, 15, 8, BLACK, 2)))      # 2 move brush
    pic(pointer)                                                                         # 3 nothing
    pic(lambda c: (c.circle(8, 8, 3, BLACK, fill=(0, 200, 255)), c.line(1, 14, 15, 2, RED)))  # 4 clip point
    pic(lambda c: c.box3d(2, 2, 13, 13, SHADOW))                                         # 5 world brush
    pic(lambda c: c.box3d(2, 2, 13, 13, (0, 160, 0)))                                    # 6 entity brush
    pic(lambda c: (c.rect(2, 5, 10, 11, DARK), c.line(10, 8, 14, 5, BLACK),
                   c.line(10, 8, 14, 11, BLACK), c.line(14, 5, 14, 11, BLACK)))          # 7 camera
    pic(lambda c: (c.circle(8, 8, 6, BLACK), c.line(8, 2, 8, 14, SHADOW),
                   c.line(2, 8, 14, 8, SHADOW)))                                         # 8 3D view
    pic(lambda c: (c.line(1, 13, 14, 2, BLACK), knob(c, (255, 200, 0))))                 # 9 edge knob
    strip = [[None] * (16 * len(pics)) for _ in range(16)]
    for i, c in enumerate(pics):
        for y in range(16):
            strip[y][16 * i:16 * i + 16] = c.px[y]
    return bmp_bytes(strip)


# ============================================================================================

def main():
    settings = os.path.join(ROOT, 'settings')
    for name, draw in BUTTONS_20.items():
        write_file(os.path.join(settings, 'gfx', 'toolbar', name + '.bmp'), make_button(draw, 20, 20))
    for name, draw in BUTTONS_16.items():
        write_file(os.path.join(settings, 'gfx', 'toolbar', name + '.bmp'), make_button(draw, 16, 15))
    write_file(os.path.join(settings, 'gfx', 'misc', 'CM_MAKE.bmp'), make_make_button())
    write_file(os.path.join(settings, 'gfx', 'misc', 'mapgadgets.bmp'), make_gadgets())
    write_file(os.path.join(GAME, 'zek.pal'), palette_text())
    write_file(os.path.join(GAME, 'textures', 'sample.wad'), make_wad())
    write_file(os.path.join(GAME, 'maps', 'hall.map'), map_hall())
    write_file(os.path.join(GAME, 'maps', 'yard.map'), map_yard())


if __name__ == '__main__':
    main()
