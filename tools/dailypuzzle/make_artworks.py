#!/usr/bin/env python3
"""Draws the daily puzzle's monthly artworks.

One picture per month and year parity, "Artwork_{year % 2}_{month}.svg" under
assets/Artwork/, in the section backgrounds' style (tools/backgrounds): a sky, hills and the
month's motif (snow, hearts, flowers, rain, blossom, sea, sunflowers, a lighthouse, harvest,
autumn trees, mist, winter lights). The two years of a month share the motif in other colours.
The picture is 7:5, the shape of the frame's 7 x 5 pieces. The pictures are vector drawings
(SVG) declared at the size the frame takes on the largest screen, so the game rasterises them
with clean edges at every shape.

    tools/dailypuzzle/make_artworks.py            # writes into assets/
"""

import argparse
import colorsys
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "backgrounds"))
import make_backgrounds as bg  # noqa: E402

W, H = 420, 300
# The size an artwork declares: the frame's width on a tablet, in the picture's 7:5 shape.
SVG_W, SVG_H = 1400, 1000


class ArtCanvas(bg.SvgCanvas):
    """The backgrounds' vector canvas with the artworks' own size and a polygon."""

    def polygon(self, points, index):
        path = " ".join(f"{round(x, 2):g},{round(y, 2):g}" for x, y in points)
        self.shapes.append(f'<polygon points="{path}" fill="{self._fill(index)}"/>')

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SVG_W}" height="{SVG_H}" '
                f'viewBox="0 0 {self.width} {self.height}" preserveAspectRatio="none">')
        return ("\n".join([head] + ["  " + shape for shape in self.shapes] + ["</svg>"]) + "\n").encode()

# Sky top, horizon, land per month (northern seasons).
MONTHS = [
    ((0.55, 0.68, 0.85), (0.90, 0.93, 0.98), (0.95, 0.96, 1.00)),  # snow
    ((0.85, 0.55, 0.70), (0.98, 0.82, 0.86), (0.70, 0.40, 0.55)),  # hearts
    ((0.45, 0.70, 0.95), (0.85, 0.95, 0.90), (0.45, 0.75, 0.40)),  # spring flowers
    ((0.45, 0.50, 0.60), (0.70, 0.75, 0.80), (0.35, 0.60, 0.40)),  # rain
    ((0.45, 0.70, 0.98), (0.95, 0.90, 0.95), (0.50, 0.78, 0.45)),  # blossom
    ((0.25, 0.60, 0.95), (0.75, 0.90, 0.98), (0.15, 0.45, 0.75)),  # sea
    ((0.30, 0.62, 0.95), (0.95, 0.92, 0.70), (0.55, 0.70, 0.25)),  # sunflowers
    ((0.30, 0.20, 0.45), (0.98, 0.60, 0.35), (0.15, 0.30, 0.50)),  # lighthouse at dusk
    ((0.45, 0.65, 0.90), (0.98, 0.88, 0.60), (0.85, 0.65, 0.25)),  # harvest
    ((0.50, 0.60, 0.80), (0.98, 0.80, 0.55), (0.60, 0.35, 0.15)),  # autumn forest
    ((0.55, 0.58, 0.65), (0.85, 0.86, 0.88), (0.40, 0.45, 0.50)),  # mist
    ((0.05, 0.07, 0.20), (0.20, 0.22, 0.45), (0.85, 0.88, 0.95)),  # winter lights
]
MOTIF = [(0.98, 0.98, 1.0), (0.90, 0.15, 0.30), (0.98, 0.85, 0.20), (0.70, 0.80, 0.95), (0.98, 0.75, 0.85),
         (1.0, 1.0, 1.0), (0.98, 0.80, 0.10), (1.0, 0.95, 0.60), (0.90, 0.45, 0.10), (0.85, 0.35, 0.10),
         (0.92, 0.92, 0.95), (1.0, 0.85, 0.35)]


def shifted(rgb, amount):
    h, s, v = colorsys.rgb_to_hsv(*rgb)
    return colorsys.hsv_to_rgb((h + amount) % 1.0, s, v)


def draw(parity, month):
    rng = random.Random(parity * 131 + month)
    top, horizon, land = MONTHS[month - 1]
    if parity:
        top, horizon, land = shifted(top, 0.06), shifted(horizon, -0.04), shifted(land, 0.05)
    canvas = ArtCanvas(W, H)
    horizon_y = int(H * 0.62)
    bg.draw_sky(canvas, top, horizon, horizon_y)
    motif = canvas.colour(MOTIF[month - 1] if not parity else shifted(MOTIF[month - 1], 0.04))
    if month in (8, 12):  # a moon over the evening
        canvas.disc(W * 0.8, H * 0.2, 18, canvas.colour((0.98, 0.95, 0.80)))
    else:
        canvas.disc(W * (0.2 + 0.05 * parity), H * 0.2, 20, canvas.colour(bg.mix((1.0, 0.93, 0.55), horizon, 0.3)))
    bg.ridge(canvas, rng, horizon_y + 10, 26, 40, canvas.colour(bg.shade(bg.mix(land, horizon, 0.5), 0.95)))
    bg.ridge(canvas, rng, horizon_y + 50, 16, 24, canvas.colour(bg.shade(land, 0.85)))
    canvas.fill_rows(int(H * 0.9), H, canvas.colour(bg.shade(land, 0.7)))
    # The motif: a scatter of its shape over the picture.
    for _ in range(28 if month in (1, 4, 12) else 14):
        x, y = rng.randint(10, W - 10), rng.randint(10, H - 10)
        if month in (1, 4, 12):
            y = rng.randint(5, horizon_y + 40)
            canvas.disc(x, y, 2 if month != 12 else 3, motif)
        elif month == 2:
            y = rng.randint(20, horizon_y)
            canvas.disc(x - 4, y, 5, motif)
            canvas.disc(x + 4, y, 5, motif)
            canvas.polygon([(x - 8.7, y + 2), (x + 8.7, y + 2), (x, y + 11)], motif)
        elif month == 8:
            break
        else:
            y = rng.randint(horizon_y + 30, H - 15) if month in (3, 5, 7, 9, 10) else rng.randint(horizon_y - 20, H - 20)
            canvas.disc(x, y, 6 if month == 7 else 4, motif)
            if month == 7:
                canvas.disc(x, y, 2, canvas.colour((0.35, 0.20, 0.05)))
    if month == 8:  # the lighthouse
        body = canvas.colour((0.95, 0.95, 0.92))
        band = canvas.colour((0.85, 0.20, 0.20))
        # A tapering tower in red and white bands, 18 units high.
        top, bottom = int(H * 0.35), int(H * 0.9)
        y = top
        while y < bottom:
            y1 = min(bottom, (y // 18 + 1) * 18)
            half0, half1 = 10 + (y - H * 0.35) * 0.08, 10 + (y1 - H * 0.35) * 0.08
            canvas.polygon([(W * 0.6 - half0, y), (W * 0.6 + half0, y), (W * 0.6 + half1, y1), (W * 0.6 - half1, y1)],
                           band if (y // 18) % 2 else body)
            y = y1
        canvas.disc(W * 0.6, H * 0.33, 9, motif)
    return canvas


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "assets"), help="the assets folder")
    args = parser.parse_args(argv)
    folder = os.path.join(os.path.normpath(args.out), "Artwork")
    os.makedirs(folder, exist_ok=True)
    for parity in (0, 1):
        for month in range(1, 13):
            with open(os.path.join(folder, f"Artwork_{parity}_{month}.svg"), "wb") as f:
                f.write(draw(parity, month).svg())
            # An older build's raster of the same picture would be found first.
            old = os.path.join(folder, f"Artwork_{parity}_{month}.png")
            if os.path.exists(old):
                os.remove(old)
    print(f"wrote 24 artworks to {folder}")


if __name__ == "__main__":
    main(sys.argv[1:])
