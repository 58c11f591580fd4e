#!/usr/bin/env python3
"""Draws the avatar pictures: flat round badges in the game's palette, one style for all.

  assets/Avatars/Default/<n>.svg    the default avatars, n = 0..9 (their list order)
  assets/Avatars/Collected/<w>.svg  the avatar of week w of the avatar event, w = 1..52
  assets/Avatars/VIPClub/<n>.svg    the club avatars, n = 1..6

Run from the repository root: python3 tools/avatars/make_avatars.py
"""
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Avatars")

# The game's palette (home screen, level menu): sky blue, warm cream, orange, purple, greens.
BACKS = ["#7d6bb8", "#5da9e9", "#f29a3a", "#4fb39a", "#e86a7c", "#5c548a", "#f2c14e", "#3f8fc4", "#9b7fd1", "#6cc070"]
SKINS = ["#ffe0c2", "#f4c8a0", "#d9a47a", "#b57b52", "#8d5a3b"]
HAIRS = ["#3b2a20", "#6b4226", "#d98c3a", "#2b2b3a", "#f2d27a", "#a0522d"]
INK = "#2a2440"
CREAM = "#fff6e8"


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 100 100">\n'
            + body + "</svg>\n")


def badge(back, ring=None):
    out = f'  <circle cx="50" cy="50" r="48" fill="{back}"/>\n'
    out += f'  <circle cx="50" cy="50" r="48" fill="none" stroke="{ring or CREAM}" stroke-width="{4 if ring else 2}" opacity="{1 if ring else 0.5}"/>\n'
    return out


def face(skin, eyes_y=46, smile=True):
    out = f'  <circle cx="50" cy="46" r="20" fill="{skin}"/>\n'
    out += f'  <circle cx="43" cy="{eyes_y}" r="2.6" fill="{INK}"/>\n  <circle cx="57" cy="{eyes_y}" r="2.6" fill="{INK}"/>\n'
    if smile:
        out += f'  <path d="M43 54 Q50 60 57 54" fill="none" stroke="{INK}" stroke-width="2.2" stroke-linecap="round"/>\n'
    out += '  <circle cx="39" cy="52" r="3" fill="#f08a8a" opacity="0.45"/>\n  <circle cx="61" cy="52" r="3" fill="#f08a8a" opacity="0.45"/>\n'
    return out


def shirt(colour):
    return f'  <path d="M18 92 C22 72 34 66 50 66 C66 66 78 72 82 92 Z" fill="{colour}"/>\n'


def hair(style, colour):
    if style == 0:  # short
        return f'  <path d="M30 44 C30 26 70 26 70 44 C64 34 36 34 30 44 Z" fill="{colour}"/>\n'
    if style == 1:  # bun
        return (f'  <circle cx="50" cy="22" r="8" fill="{colour}"/>\n'
                f'  <path d="M30 46 C28 24 72 24 70 46 C66 32 34 32 30 46 Z" fill="{colour}"/>\n')
    if style == 2:  # long
        return f'  <path d="M28 64 C22 30 40 24 50 24 C60 24 78 30 72 64 L66 64 C68 40 62 34 50 34 C38 34 32 40 34 64 Z" fill="{colour}"/>\n'
    if style == 3:  # spiky
        return f'  <path d="M30 42 L34 28 L40 34 L46 24 L52 32 L58 24 L62 34 L68 28 L70 42 C62 34 38 34 30 42 Z" fill="{colour}"/>\n'
    # cap
    return (f'  <path d="M29 42 C29 24 71 24 71 42 Z" fill="{colour}"/>\n'
            f'  <rect x="46" y="38" width="32" height="5" rx="2.5" fill="{colour}"/>\n')


def default_avatar(n):
    body = badge(BACKS[n % len(BACKS)])
    body += shirt(CREAM if n % 3 == 0 else BACKS[(n + 3) % len(BACKS)])
    style = n % 5
    if style == 2:
        body += hair(2, HAIRS[n % len(HAIRS)])
    body += face(SKINS[n % len(SKINS)])
    if style != 2:
        body += hair(style, HAIRS[(n * 2) % len(HAIRS)])
    else:
        body += f'  <path d="M32 42 C34 28 66 28 68 42 C60 34 40 34 32 42 Z" fill="{HAIRS[n % len(HAIRS)]}"/>\n'
    return svg(body)


ANIMALS = ["cat", "bear", "fox", "bunny", "owl", "frog", "panda", "mouse", "lion", "penguin", "pig", "koala", "chick"]
FURS = {"cat": "#f2a65a", "bear": "#a0673c", "fox": "#e9793a", "bunny": "#f4efe6", "owl": "#8c6a4f", "frog": "#6cc070",
        "panda": "#fbfbf7", "mouse": "#b7b3c4", "lion": "#f2c14e", "penguin": "#2f3347", "pig": "#f5a9b8", "koala": "#9aa0ad",
        "chick": "#ffd84d"}


def ears(animal, fur):
    if animal in ("cat", "fox"):
        return (f'  <path d="M30 40 L32 18 L46 32 Z" fill="{fur}"/>\n  <path d="M70 40 L68 18 L54 32 Z" fill="{fur}"/>\n')
    if animal == "bunny":
        return (f'  <ellipse cx="40" cy="20" rx="6" ry="16" fill="{fur}"/>\n  <ellipse cx="60" cy="20" rx="6" ry="16" fill="{fur}"/>\n'
                '  <ellipse cx="40" cy="21" rx="3" ry="11" fill="#f5a9b8"/>\n  <ellipse cx="60" cy="21" rx="3" ry="11" fill="#f5a9b8"/>\n')
    if animal in ("bear", "panda", "koala", "mouse"):
        r = 12 if animal in ("mouse", "koala") else 9
        inner = INK if animal == "panda" else fur
        return (f'  <circle cx="31" cy="29" r="{r}" fill="{inner}"/>\n  <circle cx="69" cy="29" r="{r}" fill="{inner}"/>\n')
    if animal == "lion":
        return f'  <circle cx="50" cy="50" r="31" fill="#c9742e"/>\n'
    if animal == "owl":
        return (f'  <path d="M30 34 L34 20 L42 30 Z" fill="{fur}"/>\n  <path d="M70 34 L66 20 L58 30 Z" fill="{fur}"/>\n')
    if animal == "pig":
        return (f'  <path d="M30 36 L30 22 L42 30 Z" fill="{fur}"/>\n  <path d="M70 36 L70 22 L58 30 Z" fill="{fur}"/>\n')
    return ""


def animal_avatar(week):
    k = week - 1
    animal = ANIMALS[k % len(ANIMALS)]
    fur = FURS[animal]
    back = BACKS[(k // len(ANIMALS) * 3 + k) % len(BACKS)]
    body = badge(back)
    body += ears(animal, fur)
    body += f'  <circle cx="50" cy="52" r="24" fill="{fur}"/>\n'
    if animal == "panda":
        body += f'  <ellipse cx="41" cy="49" rx="6" ry="7" fill="{INK}"/>\n  <ellipse cx="59" cy="49" rx="6" ry="7" fill="{INK}"/>\n'
        eye = CREAM
    elif animal == "penguin":
        body += f'  <ellipse cx="50" cy="57" rx="17" ry="16" fill="{CREAM}"/>\n'
        eye = INK
    elif animal == "owl":
        body += f'  <circle cx="41" cy="49" r="8" fill="{CREAM}"/>\n  <circle cx="59" cy="49" r="8" fill="{CREAM}"/>\n'
        eye = INK
    else:
        eye = INK
    if animal == "frog":
        body += f'  <circle cx="39" cy="34" r="8" fill="{fur}"/>\n  <circle cx="61" cy="34" r="8" fill="{fur}"/>\n'
        body += f'  <circle cx="39" cy="34" r="3.5" fill="{INK}"/>\n  <circle cx="61" cy="34" r="3.5" fill="{INK}"/>\n'
    else:
        body += f'  <circle cx="41" cy="49" r="3" fill="{eye}"/>\n  <circle cx="59" cy="49" r="3" fill="{eye}"/>\n'
    if animal in ("owl", "chick", "penguin"):
        body += '  <path d="M46 56 L54 56 L50 62 Z" fill="#f29a3a"/>\n'
    elif animal == "pig":
        body += f'  <ellipse cx="50" cy="59" rx="7" ry="5" fill="#ee8aa0"/>\n  <circle cx="47.5" cy="59" r="1.4" fill="{INK}"/>\n  <circle cx="52.5" cy="59" r="1.4" fill="{INK}"/>\n'
    else:
        muzzle = CREAM if animal in ("fox", "cat", "bear", "lion", "koala", "mouse") else fur
        body += f'  <ellipse cx="50" cy="60" rx="8" ry="6" fill="{muzzle}"/>\n'
        body += f'  <ellipse cx="50" cy="57" rx="3" ry="2.2" fill="{INK}"/>\n'
        body += f'  <path d="M46 62 Q50 65 54 62" fill="none" stroke="{INK}" stroke-width="1.6" stroke-linecap="round"/>\n'
    # The week's little star, the event's collectable, at the bottom of the badge.
    body += (f'  <path d="M50 84 L52.4 88.6 L57.5 89.2 L53.7 92.6 L54.8 97.6 L50 95 L45.2 97.6 L46.3 92.6 L42.5 89.2 L47.6 88.6 Z" '
             f'fill="#ffd84d" stroke="{INK}" stroke-width="0.8"/>\n')
    return svg(body)


def club_avatar(n):
    k = n - 1
    body = badge(["#5c548a", "#2f3347", "#7d6bb8", "#3f8fc4", "#e86a7c", "#4fb39a"][k % 6], ring="#f2c14e")
    body += shirt("#f2c14e" if k % 2 else "#fff6e8")
    body += face(SKINS[(k + 1) % len(SKINS)])
    body += hair(k % 5 if k % 5 != 2 else 0, HAIRS[(k + 2) % len(HAIRS)])
    body += ('  <path d="M36 26 L38 12 L44 20 L50 8 L56 20 L62 12 L64 26 Z" fill="#f2c14e" stroke="#c98b1c" stroke-width="1.2" '
             'stroke-linejoin="round"/>\n  <circle cx="50" cy="19" r="2" fill="#e86a7c"/>\n')
    return svg(body)


def write(folder, name, text):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for n in range(10):
        write("Default", f"{n}.svg", default_avatar(n))
    for w in range(1, 53):
        write("Collected", f"{w}.svg", animal_avatar(w))
    for n in range(1, 7):
        write("VIPClub", f"{n}.svg", club_avatar(n))
    return 0


if __name__ == "__main__":
    sys.exit(main())
