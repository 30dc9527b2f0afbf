#!/usr/bin/env python3
"""Writes the pictures of special blocks to data/board/ as RGBA PNG files.

The top value of the game shows a picture in place of its number: a violet tile with a
gold infinity sign. It is drawn with the medals' shapes and painter (make-medals.py), so
the file is small, deterministic and free of any third-party material. Run it again after
changing the recipe:

    python3 tools/make-block-pictures.py
"""

import importlib.util
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
_spec = importlib.util.spec_from_file_location("medals", HERE / "make-medals.py")
medals = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(medals)
medals.OUT = HERE.parent / "data" / "board"

SIZE = 256


def rounded_square(c, half, radius):
    def distance(x, y):
        qx = abs(x - c) - (half - radius)
        qy = abs(y - c) - (half - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return distance


def stroke(points, half_width):
    """A line through the points, closed, of the given half width."""
    segments = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        best = float("inf")
        for (ax, ay), (bx, by) in segments:
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            dx, dy = x - ax - t * ex, y - ay - t * ey
            best = min(best, dx * dx + dy * dy)
        return math.sqrt(best) - half_width
    return distance


def lemniscate(cx, cy, a, steps=120):
    points = []
    for k in range(steps):
        t = 2 * math.pi * k / steps
        s = 1 + math.sin(t) ** 2
        points.append((cx + a * math.cos(t) / s, cy + a * math.sin(t) * math.cos(t) / s))
    return points


def make_infinity():
    c = SIZE / 2
    picture = medals.Picture(SIZE)
    tile = rounded_square(c, SIZE / 2, SIZE * 0.2)
    picture.paint(tile, medals.lit(medals.rgb("8e44ad"), medals.rgb("3b1d6e"), c, c, c))
    sign = lemniscate(c, c, SIZE * 0.36)
    # A dark rim under the gold, so that the sign reads on every tile colour around it.
    picture.paint(stroke(sign, SIZE * 0.07), medals.rgb("24113f", 0.8))
    picture.paint(stroke(sign, SIZE * 0.05), medals.lit(medals.rgb("ffe28a"), medals.rgb("e0a526"), c, c, c))
    picture.write("infinity.png")


if __name__ == "__main__":
    make_infinity()
