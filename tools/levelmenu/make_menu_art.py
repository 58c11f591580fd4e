#!/usr/bin/env python3
"""Draws the level menu's and the travel book's placeholder art.

Per city: the cover (the background of the city's row in the level menu, a vector picture
declared at the row's size on a tablet, since the row spans the screen), the stamp (the
postage stamp the section transition puts on a finished city's page) and the six section
pictures of the menu and the book. The section pictures are the section backgrounds' own
drawing (tools/backgrounds), so the menu, the book and the gameplay background show one
picture per section; the cover and the stamp use the same sky, hills and skyline.

Also writes "section_colors" (one level colour per global section, "RRGGBB - comment").

Only the Python standard library is used; the same arguments always draw the same bytes:

    tools/levelmenu/make_menu_art.py                 # writes into assets/
    tools/levelmenu/make_menu_art.py --cities 30 --out /tmp/menu
"""

import argparse
import colorsys
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "backgrounds"))
import make_backgrounds as bg  # noqa: E402

COVER_W, COVER_H = 360, 120
# The size a cover declares: the menu row's width on the largest screen, in the cover's shape.
COVER_SVG_W, COVER_SVG_H = 1440, 480
STAMP = 96


class DeclaredCanvas(bg.SvgCanvas):
    """The backgrounds' vector canvas declaring a size of its own (the drawing's when none)."""

    declared = None

    def svg(self):
        width, height = self.declared or (self.width, self.height)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {self.width} {self.height}" preserveAspectRatio="none">')
        return ("\n".join([head] + ["  " + shape for shape in self.shapes] + ["</svg>"]) + "\n").encode()


class CoverCanvas(DeclaredCanvas):
    """A cover declares its size on the largest screen."""

    declared = (COVER_SVG_W, COVER_SVG_H)


class SectionCanvas(DeclaredCanvas):
    """A section picture declares its drawing's size, the size the menu and the book show it at;
    the level behind its board has it rasterized at the size it is shown."""


def draw_cover(city):
    """A wide noon view of the city: sky, far hills, skyline, ground."""
    rng = random.Random(city * 7919 + 3)
    canvas = CoverCanvas(COVER_W, COVER_H)
    hue = bg.city_hue(city)
    top, horizon = bg.SKIES[2]
    tint = colorsys.hsv_to_rgb(hue, 0.35, 1.0)
    top, horizon = bg.mix(top, tint, 0.2), bg.mix(horizon, tint, 0.25)
    horizon_y = int(COVER_H * 0.58)
    bg.draw_sky(canvas, top, horizon, horizon_y)
    canvas.disc(COVER_W * 0.82, COVER_H * 0.25, 11, canvas.colour(bg.mix((1.0, 0.93, 0.55), horizon, 0.2)))
    land = colorsys.hsv_to_rgb((hue + 0.28) % 1.0, 0.45, 0.75)
    bg.ridge(canvas, rng, horizon_y + 4, 10, 30, canvas.colour(bg.shade(bg.mix(land, horizon, 0.55), 0.9)))
    building = colorsys.hsv_to_rgb((hue + 0.55) % 1.0, 0.3, 0.45)
    base = int(COVER_H * 0.86)
    x = 0
    body = canvas.colour(building)
    window = canvas.colour((1.0, 0.86, 0.45))
    while x < COVER_W:
        w = rng.randint(12, 26)
        h = rng.randint(14, 46)
        canvas.rect(x, base - h, x + w - 1, base + 1, body)
        for wy in range(base - h + 4, base - 2, 7):
            for wx in range(x + 3, x + w - 4, 6):
                if rng.random() < 0.3:
                    canvas.span(wy, wx, wx + 2, window)
        x += w + rng.randint(0, 5)
    canvas.fill_rows(base + 1, COVER_H, canvas.colour(bg.shade(land, 0.6)))
    return canvas


def draw_stamp(city):
    """A square stamp with a perforated edge, the city's colours and a small skyline."""
    rng = random.Random(city * 104729 + 11)
    canvas = bg.Canvas(STAMP, STAMP)
    hue = bg.city_hue(city)
    clear = canvas.colour((1.0, 1.0, 1.0))  # the paper; the book's page shows under it
    paper = canvas.colour((0.98, 0.96, 0.92))
    canvas.fill_rows(0, STAMP, clear)
    for y in range(4, STAMP - 4):
        canvas.span(y, 4, STAMP - 4, paper)
    # Perforation: bites along every edge.
    for i in range(8, STAMP - 4, 10):
        for cx, cy in ((i, 4), (i, STAMP - 5), (4, i), (STAMP - 5, i)):
            canvas.disc(cx, cy, 3, clear)
    inner = bg.Canvas(STAMP - 20, STAMP - 20)
    top, horizon = bg.SKIES[(city - 1) % len(bg.SKIES)]
    tint = colorsys.hsv_to_rgb(hue, 0.5, 1.0)
    bg.draw_sky(inner, bg.mix(top, tint, 0.3), bg.mix(horizon, tint, 0.3), int(inner.height * 0.7))
    building = inner.colour(colorsys.hsv_to_rgb((hue + 0.55) % 1.0, 0.35, 0.4))
    x = 2
    while x < inner.width - 2:
        w = rng.randint(6, 12)
        h = rng.randint(10, 34)
        for y in range(inner.height - 8 - h, inner.height - 8):
            inner.span(y, x, x + w - 1, building)
        x += w + rng.randint(0, 3)
    inner.fill_rows(inner.height - 8, inner.height, building)
    # The city's number as dots in the corner, so a screenshot tells which stamp it is.
    dot = inner.colour((1.0, 1.0, 1.0))
    for i in range(min(city, 10)):
        inner.disc(6 + i * 6, 6, 2, dot)
    # Paste the picture inside the perforated paper.
    mapped = [canvas.colour(tuple(c / 255 for c in rgb)) for rgb in inner.palette]
    for y in range(inner.height):
        for x in range(inner.width):
            canvas.pixels[(y + 10) * STAMP + x + 10] = mapped[inner.pixels[y * inner.width + x]]
    return canvas


def section_color(section):
    """The level colour of a global 0-based section: the city's hue, darker towards night."""
    city, within = divmod(section, bg.SECTIONS_PER_CITY)
    hue = (bg.city_hue(city + 1) + 0.55) % 1.0
    value = 0.88 - 0.08 * within
    r, g, b = colorsys.hsv_to_rgb(hue, 0.72, value)
    return "%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"),
                        help="the assets folder to write into (default: the game's)")
    parser.add_argument("--cities", type=int, default=bg.DEFAULT_CITIES, help="how many cities to draw")
    args = parser.parse_args(argv)
    out = os.path.normpath(args.out)
    menu = os.path.join(out, "LevelMenu")
    count = 0
    for city in range(1, args.cities + 1):
        bg.write(os.path.join(menu, "Covers", f"city_{city}.svg"), draw_cover(city).svg())
        old = os.path.join(menu, "Covers", f"city_{city}.png")
        if os.path.exists(old):
            os.remove(old)  # an older build's raster would be found first
        bg.write(os.path.join(menu, "Stamps", f"city_{city}.png"), draw_stamp(city).png())
        for section in range(1, bg.SECTIONS_PER_CITY + 1):
            bg.write(os.path.join(menu, "Sections", f"city_{city}_section_{section}.svg"),
                  bg.draw_section(city, section, SectionCanvas).svg())
            old = os.path.join(menu, "Sections", f"city_{city}_section_{section}.png")
            if os.path.exists(old):
                os.remove(old)
        count += 2 + bg.SECTIONS_PER_CITY
    lines = []
    for section in range(args.cities * bg.SECTIONS_PER_CITY):
        lines.append(f"{section_color(section)} - city {section // 6 + 1} section {section % 6 + 1}")
    with open(os.path.join(out, "section_colors.txt"), "w") as f:
        f.write("\n".join(lines))
    print(f"wrote {count} pictures and {len(lines)} section colours to {out}")


if __name__ == "__main__":
    main(sys.argv[1:])
