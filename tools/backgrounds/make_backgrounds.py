#!/usr/bin/env python3
"""Draws the game's placeholder section backgrounds.

Every section of the travel book has a background: the first sections' are packaged with the
game (assets/Backgrounds/), the rest are downloadable content (assets/Backgrounds/Remote/, with
its catalogue catalog.json listing each key's file and download size). The pictures are our
own: a sky that follows the time of day through the six sections of a city, hills and a
skyline whose colours and shapes come from the city number, and the section's number as a row
of dots. "master_section" is the night sky shown after the last counted level.

Only the Python standard library is used (zlib for PNG), so any developer machine runs it:

    tools/backgrounds/make_backgrounds.py            # writes into assets/
    tools/backgrounds/make_backgrounds.py --cities 30 --out /tmp/bg

The section backgrounds are vector pictures (SVG, drawn by the game at the screen's own
resolution, so their edges stay clean on a tablet); the level menu's pictures that reuse these
drawings are small indexed-colour PNGs. The same arguments always draw the same bytes.
"""

import argparse
import colorsys
import math
import json
import os
import random
import struct
import sys
import zlib

WIDTH, HEIGHT = 180, 320
# The size an SVG background declares (the shape of the tall phone the game is laid out for);
# its drawing keeps the 180 x 320 units above.
SVG_WIDTH, SVG_HEIGHT = 1080, 1920
SECTIONS_PER_CITY = 6
# The section indexes 0..2 are packaged with the game (BACKGROUND_COUNT_IN_LOCAL).
PACKAGED_SECTIONS = 3
# The cities of the counted levels: the last counted level (index 2339) lies in city 22.
DEFAULT_CITIES = 22

# Sky colours (top, horizon) by section within a city: dawn, morning, noon, afternoon,
# sunset, night.
SKIES = [
    ((0.55, 0.45, 0.70), (0.98, 0.72, 0.55)),
    ((0.35, 0.62, 0.92), (0.80, 0.90, 0.98)),
    ((0.20, 0.52, 0.90), (0.62, 0.84, 0.98)),
    ((0.30, 0.50, 0.85), (0.95, 0.85, 0.65)),
    ((0.35, 0.25, 0.55), (0.98, 0.52, 0.32)),
    ((0.05, 0.07, 0.20), (0.18, 0.20, 0.42)),
]
SKY_BANDS = 24


class Canvas:
    """An indexed-colour picture: a palette of up to 256 colours and one index per pixel."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.palette = []
        self.lookup = {}
        self.pixels = bytearray(width * height)

    def colour(self, rgb):
        rgb = tuple(max(0, min(255, int(round(c * 255)))) for c in rgb)
        if rgb not in self.lookup:
            if len(self.palette) == 256:
                # Reuse the nearest colour once the palette is full.
                best = min(range(256), key=lambda i: sum((a - b) ** 2 for a, b in zip(self.palette[i], rgb)))
                self.lookup[rgb] = best
            else:
                self.lookup[rgb] = len(self.palette)
                self.palette.append(rgb)
        return self.lookup[rgb]

    def fill_rows(self, y0, y1, index):
        for y in range(max(0, y0), min(self.height, y1)):
            self.pixels[y * self.width:(y + 1) * self.width] = bytes([index]) * self.width

    def span(self, y, x0, x1, index):
        if 0 <= y < self.height:
            x0, x1 = max(0, x0), min(self.width, x1)
            if x1 > x0:
                self.pixels[y * self.width + x0:y * self.width + x1] = bytes([index]) * (x1 - x0)

    def rect(self, x0, y0, x1, y1, index):
        """Fills the cells x0 <= x < x1, y0 <= y < y1."""
        for y in range(y0, y1):
            self.span(y, x0, x1, index)

    def ridge(self, heights, index):
        """Fills every column x from heights[x] down to the bottom."""
        for x, top in enumerate(heights[:self.width]):
            for y in range(max(0, int(top)), self.height):
                self.pixels[y * self.width + x] = index

    def disc(self, cx, cy, r, index):
        for y in range(int(cy - r), int(cy + r) + 1):
            dy = y - cy
            if dy * dy <= r * r:
                dx = int((r * r - dy * dy) ** 0.5)
                self.span(y, int(cx - dx), int(cx + dx) + 1, index)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * self.width:(y + 1) * self.width]) for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 3, 0, 0, 0)
        palette = b"".join(bytes(c) for c in self.palette)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class SvgCanvas:
    """The same drawing as Canvas, kept as vector shapes: rectangles, circles and the ridges as
    outlines through their column heights, written as one SVG."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.palette = []
        self.shapes = []

    def colour(self, rgb):
        rgb = tuple(max(0, min(255, int(round(c * 255)))) for c in rgb)
        if rgb not in self.palette:
            self.palette.append(rgb)
        return self.palette.index(rgb)

    def _fill(self, index):
        return "#%02x%02x%02x" % self.palette[index]

    def fill_rows(self, y0, y1, index):
        y0, y1 = max(0, y0), min(self.height, y1)
        if y1 > y0:
            self.shapes.append(f'<rect y="{y0}" width="{self.width}" height="{y1 - y0}" fill="{self._fill(index)}"/>')

    def rect(self, x0, y0, x1, y1, index):
        x0, x1 = max(0, x0), min(self.width, x1)
        y0, y1 = max(0, y0), min(self.height, y1)
        if x1 > x0 and y1 > y0:
            self.shapes.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{self._fill(index)}"/>')

    def span(self, y, x0, x1, index):
        self.rect(x0, y, x1, y + 1, index)

    def ridge(self, heights, index):
        points = [(0, self.height), (0, heights[0])] + [(x + 0.5, top) for x, top in enumerate(heights)] + [(self.width, heights[-1]), (self.width, self.height)]
        path = " ".join(f"{x:g},{round(y, 2):g}" for x, y in points)
        self.shapes.append(f'<polygon points="{path}" fill="{self._fill(index)}"/>')

    def disc(self, cx, cy, r, index):
        self.shapes.append(f'<circle cx="{round(cx, 2):g}" cy="{round(cy, 2):g}" r="{r}" fill="{self._fill(index)}"/>')

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SVG_WIDTH}" height="{SVG_HEIGHT}" '
                f'viewBox="0 0 {self.width} {self.height}" preserveAspectRatio="none">')
        return ("\n".join([head] + ["  " + shape for shape in self.shapes] + ["</svg>"]) + "\n").encode()


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(rgb, factor):
    return tuple(min(1.0, c * factor) for c in rgb)


def city_hue(city):
    # Golden-angle steps spread neighbouring cities over the colour wheel.
    return (city * 0.381966) % 1.0


def draw_sky(canvas, top, horizon, horizon_y):
    band = max(1, horizon_y // SKY_BANDS)
    for i in range(0, horizon_y, band):
        canvas.fill_rows(i, i + band, canvas.colour(mix(top, horizon, i / max(1, horizon_y))))
    canvas.fill_rows(horizon_y - band, canvas.height, canvas.colour(horizon))


def ridge(canvas, rng, base_y, amplitude, wavelength, index):
    phase = rng.uniform(0, 6.283)
    phase2 = rng.uniform(0, 6.283)
    heights = []
    for x in range(canvas.width):
        h = (math.sin(x / wavelength + phase) * 0.6 + math.sin(x / (wavelength * 0.43) + phase2) * 0.4) * amplitude
        heights.append(base_y - h)
    canvas.ridge(heights, index)


def skyline(canvas, rng, base_y, index, window_index, lit):
    x = 0
    while x < canvas.width:
        w = rng.randint(10, 24)
        h = rng.randint(18, 70)
        canvas.rect(x, base_y - h, x + w - 1, base_y + 1, index)
        if lit:
            for wy in range(base_y - h + 4, base_y - 2, 6):
                for wx in range(x + 3, x + w - 4, 5):
                    if rng.random() < 0.45:
                        canvas.rect(wx, wy, wx + 2, wy + 2, window_index)
        x += w + rng.randint(0, 4)


def draw_section(city, section, make_canvas=Canvas):
    """city and section are 1-based, as in the keys."""
    rng = random.Random(city * 1009 + section)
    canvas = make_canvas(WIDTH, HEIGHT)
    top, horizon = SKIES[(section - 1) % len(SKIES)]
    hue = city_hue(city)
    tint = colorsys.hsv_to_rgb(hue, 0.35, 1.0)
    top, horizon = mix(top, tint, 0.15), mix(horizon, tint, 0.2)
    horizon_y = int(HEIGHT * 0.62)
    draw_sky(canvas, top, horizon, horizon_y)
    night = section == SECTIONS_PER_CITY
    if night:
        star = canvas.colour((0.95, 0.95, 1.0))
        for _ in range(40):
            canvas.span(rng.randint(0, horizon_y - 40), rng.randint(0, WIDTH - 1), 0, star)
            sx, sy = rng.randint(0, WIDTH - 2), rng.randint(0, horizon_y - 40)
            canvas.span(sy, sx, sx + 1, star)
        canvas.disc(WIDTH * 0.75, HEIGHT * 0.16, 13, canvas.colour((0.96, 0.94, 0.82)))
    else:
        sun_y = HEIGHT * (0.45 - 0.25 * min(section - 1, 5 - section) / 2)
        sun_x = WIDTH * (0.2 + 0.15 * (section - 1))
        canvas.disc(sun_x, sun_y, 16, canvas.colour(mix((1.0, 0.93, 0.55), horizon, 0.25)))
    land = colorsys.hsv_to_rgb((hue + 0.28) % 1.0, 0.45, 0.75)
    far = mix(land, horizon, 0.55)
    ridge(canvas, rng, horizon_y + 6, 22, 26, canvas.colour(shade(far, 0.9 if not night else 0.45)))
    ridge(canvas, rng, horizon_y + 40, 14, 18, canvas.colour(shade(land, 0.85 if not night else 0.35)))
    building = shade(colorsys.hsv_to_rgb((hue + 0.55) % 1.0, 0.3, 0.45), 1.0 if not night else 0.5)
    skyline(canvas, rng, int(HEIGHT * 0.84), canvas.colour(building), canvas.colour((1.0, 0.86, 0.45)), night or section == 5)
    ground = shade(land, 0.6 if not night else 0.25)
    canvas.fill_rows(int(HEIGHT * 0.84) + 1, HEIGHT, canvas.colour(ground))
    # The section number as dots near the bottom, so a screenshot tells which section it is.
    dot = canvas.colour((1.0, 1.0, 1.0))
    for i in range(section):
        canvas.disc(WIDTH / 2 + (i - (section - 1) / 2) * 12, HEIGHT - 14, 3, dot)
    return canvas


def draw_master(make_canvas=Canvas):
    rng = random.Random(424242)
    canvas = make_canvas(WIDTH, HEIGHT)
    draw_sky(canvas, (0.10, 0.02, 0.22), (0.55, 0.25, 0.55), int(HEIGHT * 0.7))
    star = canvas.colour((1.0, 0.92, 0.6))
    for _ in range(70):
        sx, sy = rng.randint(0, WIDTH - 2), rng.randint(0, int(HEIGHT * 0.6))
        canvas.span(sy, sx, sx + (2 if rng.random() < 0.2 else 1), star)
    canvas.disc(WIDTH / 2, HEIGHT * 0.3, 28, canvas.colour((1.0, 0.82, 0.35)))
    canvas.disc(WIDTH / 2, HEIGHT * 0.3, 20, canvas.colour((1.0, 0.9, 0.55)))
    ridge(canvas, rng, int(HEIGHT * 0.78), 20, 24, canvas.colour((0.22, 0.08, 0.30)))
    canvas.fill_rows(int(HEIGHT * 0.9), HEIGHT, canvas.colour((0.12, 0.04, 0.18)))
    return canvas


def key_of(city, section):
    return f"city_{city}_section_{section}"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Backgrounds"),
                        help="the Backgrounds folder to write (default: the game's assets)")
    parser.add_argument("--cities", type=int, default=DEFAULT_CITIES, help="how many cities to draw")
    args = parser.parse_args(argv)
    out = os.path.normpath(args.out)
    remote = os.path.join(out, "Remote")
    entries = []
    for city in range(1, args.cities + 1):
        for section in range(1, SECTIONS_PER_CITY + 1):
            key = key_of(city, section)
            data = draw_section(city, section, SvgCanvas).svg()
            write(os.path.join(remote, key + ".svg"), data)
            entries.append({"key": key, "file": key + ".svg", "size": len(data)})
            if (city - 1) * SECTIONS_PER_CITY + section - 1 < PACKAGED_SECTIONS:
                write(os.path.join(out, key + ".svg"), data)
    data = draw_master(SvgCanvas).svg()
    write(os.path.join(remote, "master_section.svg"), data)
    entries.append({"key": "master_section", "file": "master_section.svg", "size": len(data)})
    with open(os.path.join(remote, "catalog.json"), "w") as f:
        json.dump({"entries": entries}, f, indent=1)
        f.write("\n")
    total = sum(e["size"] for e in entries)
    print(f"wrote {len(entries)} backgrounds ({total // 1024} KiB) to {out}")


if __name__ == "__main__":
    main(sys.argv[1:])
