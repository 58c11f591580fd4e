#!/usr/bin/env python3
"""Draws the weekly event's themes: one butterfly per theme in the home screen's palette.

Each theme gets, under assets/Events/Themes/<name>/: the whole collectable, its two wings and
its body (the tile's butterfly flaps its wings), the band at the top of the weekly pop-up and
the disc behind the collectable on the event button and in the pop-up; and its inline sprite
for texts, assets/TextSprites/<sprite>.svg. Run from the repository's root:
    python3 tools/events/make_themes.py
"""

import os

# name, inline sprite name, upper wing, lower wing, outline, band top, band bottom, disc
THEMES = [
    ("monarch", "butterfly", "#f59e2e", "#ffc94d", "#c2641a", "#ffd98a", "#f59e2e", "#fff1d6"),
    ("morpho", "butterfly_blue", "#4f8fe0", "#8cc4f2", "#2c5aa0", "#bcdcf7", "#5d7fd0", "#e3effb"),
    ("luna", "butterfly_green", "#43a070", "#9ad4a0", "#23704a", "#c6ebc9", "#43a070", "#e6f5e7"),
    ("rose", "butterfly_pink", "#e0607e", "#f6a6b8", "#a8344f", "#f9cfd8", "#d8607e", "#fbe7ec"),
]

BODY = "#213050"

UPPER_LEFT = "M62 60 C 44 18, 8 14, 12 44 C 14 62, 36 68, 58 66 Z"
LOWER_LEFT = "M60 68 C 40 70, 22 88, 32 104 C 42 116, 58 96, 62 76 Z"
UPPER_RIGHT = "M66 60 C 84 18, 120 14, 116 44 C 114 62, 92 68, 70 66 Z"
LOWER_RIGHT = "M68 68 C 88 70, 106 88, 96 104 C 86 116, 70 96, 66 76 Z"


def wing(path, fill, outline):
    return f'  <path d="{path}" fill="{fill}" stroke="{outline}" stroke-width="4"/>\n'


def spots(xs, fill="#ffffff"):
    return "".join(f'  <circle cx="{x}" cy="42" r="8" fill="{fill}" fill-opacity="0.8"/>\n' for x in xs)


def body_parts(antenna_reach=(44, 84)):
    left, right = antenna_reach
    return (f'  <rect x="59" y="44" width="10" height="58" rx="5" fill="{BODY}"/>\n'
            f'  <path d="M62 46 C 58 34, 50 28, {left} 26 M66 46 C 70 34, 78 28, {right} 26" stroke="{BODY}" '
            'stroke-width="4" fill="none" stroke-linecap="round"/>\n')


def whole(upper, lower, outline):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n' +
            wing(UPPER_LEFT, upper, outline) + wing(UPPER_RIGHT, upper, outline) +
            wing(LOWER_LEFT, lower, outline) + wing(LOWER_RIGHT, lower, outline) +
            spots((34, 94)) + body_parts() + '</svg>\n')


def left_wing(upper, lower, outline):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="128" viewBox="0 0 64 128">\n' +
            wing(UPPER_LEFT, upper, outline) + wing(LOWER_LEFT, lower, outline) + spots((34,)) + '</svg>\n')


def right_wing(upper, lower, outline):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="128" viewBox="64 0 64 128">\n' +
            wing(UPPER_RIGHT, upper, outline) + wing(LOWER_RIGHT, lower, outline) + spots((94,)) + '</svg>\n')


def body():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="128" viewBox="48 0 32 128">\n' +
            body_parts((50, 78)) + '</svg>\n')


def band(top, bottom, upper):
    # A soft band with a few small butterflies' silhouettes drifting across it.
    dots = "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{upper}" fill-opacity="0.35"/>\n'
                   for x, y, r in ((70, 60, 14), (210, 120, 9), (380, 48, 11), (560, 110, 15), (760, 56, 10), (860, 130, 8)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="920" height="200" viewBox="0 0 920 200">\n'
            '  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}" stop-opacity="0.55"/>'
            '</linearGradient></defs>\n'
            '  <path d="M0 90 Q 0 0, 90 0 L 830 0 Q 920 0, 920 90 L 920 150 Q 690 210, 460 160 Q 230 110, 0 170 Z" fill="url(#g)"/>\n'
            + dots + '</svg>\n')


def disc(fill, outline):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'  <circle cx="64" cy="64" r="60" fill="{fill}" stroke="{outline}" stroke-width="4" stroke-opacity="0.5"/>\n'
            '</svg>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for name, sprite, upper, lower, outline, band_top, band_bottom, disc_fill in THEMES:
        folder = os.path.join("assets", "Events", "Themes", name)
        write(os.path.join(folder, "collectable.svg"), whole(upper, lower, outline))
        write(os.path.join(folder, "wing_left.svg"), left_wing(upper, lower, outline))
        write(os.path.join(folder, "wing_right.svg"), right_wing(upper, lower, outline))
        write(os.path.join(folder, "body.svg"), body())
        write(os.path.join(folder, "popup_bg.svg"), band(band_top, band_bottom, upper))
        write(os.path.join(folder, "collectable_bg.svg"), disc(disc_fill, outline))
        write(os.path.join("assets", "TextSprites", sprite + ".svg"), whole(upper, lower, outline))


if __name__ == "__main__":
    main()
