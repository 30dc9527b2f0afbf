#!/usr/bin/env python3
"""Writes the medals' pictures to data/medals/ as RGBA PNG files.

A medal is a ribbon, a base in front of it and one to six stars on the base. Every
picture is drawn here from signed distances to simple shapes, with one pixel of
anti-aliasing, so the files are small, deterministic and free of any third-party
material. Run it again after changing a recipe:

    python3 tools/make-medals.py
"""

import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "medals"

BASE_SIZE = 256
RIBBON_SIZE = 256
STAR_SIZE = 128


# ---- Shapes: signed distance in pixels, negative inside ----

def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        inside = False
        best = float("inf")
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            dx, dy = x - ax - t * ex, y - ay - t * ey
            best = min(best, dx * dx + dy * dy)
        return -math.sqrt(best) if inside else math.sqrt(best)

    return distance


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def regular(cx, cy, r, sides, turn=0.0):
    return polygon([(cx + r * math.sin(turn + 2 * math.pi * k / sides),
                     cy - r * math.cos(turn + 2 * math.pi * k / sides)) for k in range(sides)])


def star(cx, cy, outer, inner, points, turn=0.0):
    corners = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = turn + math.pi * k / points
        corners.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return polygon(corners)


def scalloped(cx, cy, r, lobes, depth):
    corners = []
    steps = lobes * 12
    for k in range(steps):
        a = 2 * math.pi * k / steps
        rr = r - depth * (1 - abs(math.cos(lobes * a / 2)))
        corners.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    return polygon(corners)


def inset(shape, amount):
    return lambda x, y: shape(x, y) + amount


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


# ---- Painting ----

class Picture:
    def __init__(self, size):
        self.size = size
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def paint(self, shape, colour):
        """colour: (r, g, b, a) in 0..1, or a function of (x, y) giving one."""
        for y in range(self.size):
            for x in range(self.size):
                a = coverage(shape(x + 0.5, y + 0.5))
                if a <= 0.0:
                    continue
                r, g, b, ca = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                a *= ca
                p = self.pixels[y * self.size + x]
                keep = 1.0 - a
                p[0] = r * a + p[0] * keep
                p[1] = g * a + p[1] * keep
                p[2] = b * a + p[2] * keep
                p[3] = a + p[3] * keep

    def write(self, name):
        rows = []
        for y in range(self.size):
            row = bytearray([0])
            for x in range(self.size):
                r, g, b, a = self.pixels[y * self.size + x]
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                row += bytes(round(max(0.0, min(1.0, v)) * 255) for v in (r, g, b, a))
            rows.append(bytes(row))
        raw = b"".join(rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
               chunk(b"IEND", b""))
        (OUT / name).write_bytes(png)


def rgb(hex_colour, alpha=1.0):
    return tuple(int(hex_colour[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def lit(light, dark, cx, cy, r):
    """A face lit from the top left: light there, dark at the opposite edge."""
    def colour(x, y):
        t = ((x - cx) + (y - cy)) / (2.0 * r) + 0.5
        return mix(light, dark, max(0.0, min(1.0, t)))
    return colour


# ---- Bases: each its own outline and metal ----

def base_shapes(c, r):
    return [
        circle(c, c, r),                                    # bronze disc
        regular(c, c, r * 1.04, 8, math.pi / 8),            # silver octagon
        scalloped(c, c, r * 1.05, 14, r * 0.09),            # gold sunburst
        regular(c, c, r * 1.06, 6),                         # emerald hexagon
        polygon([(c, c - r * 1.08), (c + r * 0.98, c - r * 0.45), (c + r * 0.8, c + r * 0.55),
                 (c, c + r * 1.05), (c - r * 0.8, c + r * 0.55), (c - r * 0.98, c - r * 0.45)]),  # ruby shield
    ]


BASE_METALS = [
    ("f3b37a", "a5582a", "6b3414"),  # bronze: light, dark, rim
    ("ffffff", "9aa6b8", "5b6577"),  # silver
    ("fff1a0", "e0a420", "8a5a00"),  # gold
    ("9cf2c4", "1f9e62", "0c5234"),  # emerald
    ("ff9aa8", "c2233f", "6e0c1d"),  # ruby
]


def make_base(index):
    size = BASE_SIZE
    c = size / 2
    r = size * 0.46
    light, dark, rim = (rgb(h) for h in BASE_METALS[index])
    outline = base_shapes(c, r)[index]
    picture = Picture(size)
    picture.paint(outline, rim)
    picture.paint(inset(outline, size * 0.045), lit(light, dark, c, c, r))
    # A thin engraved ring inside the face, then a soft shine at the top left.
    ring = inset(outline, size * 0.11)
    picture.paint(lambda x, y: abs(ring(x, y)) - size * 0.008, rgb(BASE_METALS[index][2], 0.55))
    picture.paint(circle(c - r * 0.38, c - r * 0.42, r * 0.22), (1.0, 1.0, 1.0, 0.22))
    picture.write(f"base_{index}.png")


# ---- Ribbons: two straps that meet behind the base ----

RIBBON_COLOURS = [
    ("e8394d", "ffffff"),  # red with a white stripe
    ("2f6fd6", "ffd54a"),  # blue with a gold stripe
    ("27a85a", "f4f4f4"),  # green with a white stripe
    ("8e44c9", "ffd54a"),  # purple with a gold stripe
]


def make_ribbon(index):
    size = RIBBON_SIZE
    body, stripe = (rgb(h) for h in RIBBON_COLOURS[index])
    shade = mix(body, (0, 0, 0, 1), 0.3)
    picture = Picture(size)
    s = size
    # Each strap runs from a top corner down to the middle of the bottom edge.
    straps = [
        ([(0.04 * s, 0), (0.40 * s, 0), (0.66 * s, s), (0.30 * s, s)], shade),
        ([(0.96 * s, 0), (0.60 * s, 0), (0.34 * s, s), (0.70 * s, s)], body),
    ]
    for corners, colour in straps:
        strap = polygon(corners)
        picture.paint(strap, colour)
        (ax, _), (bx, _), (cx, _), (dx, _) = corners
        top, bottom = (ax + bx) / 2, (cx + dx) / 2
        centre = polygon([(top - 0.05 * s, 0), (top + 0.05 * s, 0), (bottom + 0.05 * s, s),
                          (bottom - 0.05 * s, s)])
        picture.paint(lambda x, y, strap=strap, centre=centre: max(strap(x, y), centre(x, y)), stripe)
    picture.write(f"ribbon_{index}.png")


# ---- Stars: one shape and colour each, with a dark edge that reads on every base ----

STARS = [
    (lambda c, r: star(c, c + r * 0.06, r, r * 0.45, 5), "fff6b0", "ffc400"),          # gold
    (lambda c, r: star(c, c + r * 0.06, r, r * 0.45, 5), "ffffff", "b9c6dc"),          # white
    (lambda c, r: star(c, c, r, r * 0.55, 6), "c6f4ff", "27b6e8"),                     # ice, six points
    (lambda c, r: star(c, c, r * 1.05, r * 0.36, 4, math.pi / 4), "ffd1f0", "ff4fb8"),  # pink sparkle
]


def make_star(index):
    size = STAR_SIZE
    c = size / 2
    r = size * 0.46
    shape, light, dark = STARS[index]
    outline = shape(c, r)
    picture = Picture(size)
    picture.paint(outline, (0.12, 0.10, 0.18, 1.0))
    picture.paint(inset(outline, size * 0.06), lit(rgb(light), rgb(dark), c, c, r))
    picture.write(f"star_{index}.png")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for index in range(len(BASE_METALS)):
        make_base(index)
    for index in range(len(RIBBON_COLOURS)):
        make_ribbon(index)
    for index in range(len(STARS)):
        make_star(index)


if __name__ == "__main__":
    main()
