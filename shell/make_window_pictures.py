#!/usr/bin/env python3
"""Draws the login window's background and the pictures of its two buttons and of the
main window's eleven tool bar buttons, and writes each as the byte block a window
layout keeps for a picture (make_developer_picture.py: a 4-byte length and a 24-bit
Windows bitmap file). The blocks go into WindowPictures.inc, which WindowPictures.cpp
includes.

The background is small on purpose: the window stretches it over its client area.
A button picture's bottom-left pixel is its transparent colour, so every picture keeps
that corner free.
Run from anywhere: python3 shell/make_window_pictures.py
"""
import os

from make_developer_picture import bitmap_file, block_lines

NAVY = (31, 58, 110)
GOLD = (212, 160, 23)
WHITE = (255, 255, 255)
SKY = (120, 170, 225)
PALE = (236, 243, 251)
CREAM = (255, 246, 214)
GREEN = (46, 140, 60)
RED = (196, 40, 40)
BROWN = (150, 96, 48)
WATER = (40, 130, 210)
KEY = (255, 0, 255)  # the transparent colour of the button pictures

# The login background: 105 x 122, stretched four times over the window.
BACK_W, BACK_H = 105, 122
BAND_BOTTOM = 30   # the sky band behind the headings
GROUND_TOP = 96    # the band under the buttons


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def login_background(x, y):
    # A gold cross in the top right corner of the sky band.
    if 95 <= x <= 97 and 3 <= y <= 18:
        return GOLD
    if 91 <= x <= 101 and 7 <= y <= 9:
        return GOLD
    if y < BAND_BOTTOM:
        return mix((176, 204, 236), PALE, y / (BAND_BOTTOM - 1))
    if y == BAND_BOTTOM:
        return GOLD
    if y < GROUND_TOP:
        return WHITE
    # People standing together on the ground band, as on the credits banner.
    for i in range(6):
        cx = 12 + i * 16
        if (x - cx) ** 2 + (y - 103) ** 2 <= 5:
            return SKY
        if cx - 3 <= x <= cx + 3 and 106 <= y <= 114:
            return SKY
    return mix(NAVY, (70, 100, 160), (y - GROUND_TOP) / (BACK_H - GROUND_TOP))


# The button pictures: 24 x 24, shapes painted in order, the last that covers a pixel
# giving its colour.
GLYPH = 24


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def roof(cx, top, half, bottom):
    """A triangle with its point at (cx, top) and its base `half` wide to each side."""
    return lambda x, y: top <= y <= bottom and abs(x - cx) <= half * (y - top) / max(bottom - top, 1)


def vee(cx, top, half, bottom):
    """A triangle with its base `half` wide to each side at `top` and its point at (cx, bottom)."""
    return lambda x, y: top <= y <= bottom and abs(x - cx) <= half * (bottom - y) / max(bottom - top, 1)


def line(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2.0) ** 2
    return inside


def star(cx, cy, r):
    import math
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))

    def inside(x, y):
        # Even-odd rule over the ten edges.
        c = False
        for i in range(10):
            (ax, ay), (bx, by) = points[i], points[i - 1]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                c = not c
        return c
    return inside


def person(cx, top, colour):
    return [(disc(cx, top + 3, 3), colour), (roof(cx, top + 5, 5, top + 15), colour)]


def glyph(shapes):
    def paint(x, y):
        colour = KEY
        for inside, c in shapes:
            if inside(x + 0.5, y + 0.5):
                colour = c
        return colour
    return paint


def church(colour):
    return [(box(6, 11, 17, 21), colour), (roof(11.5, 5, 8, 12), colour), (box(10, 15, 13, 21), WHITE),
            (box(11, 0, 12, 6), GOLD), (box(9, 2, 14, 3), GOLD)]


LOGIN_BUTTONS = [
    ("kLoginOkPicture", [(disc(12, 12, 11), GREEN), (line(6, 12, 10, 17, 3), WHITE), (line(10, 17, 18, 7, 3), WHITE)]),
    ("kLoginClosePicture", [(disc(12, 12, 11), RED), (line(7, 7, 17, 17, 3), WHITE), (line(17, 7, 7, 17, 3), WHITE)]),
]

# In the tool bar's order: members, transfers, loans, the five services, the three
# registrations.
TOOLBAR = [
    person(7, 4, NAVY) + person(17, 4, SKY) + person(12, 10, GOLD),
    [(box(2, 10, 12, 21), NAVY), (roof(7, 4, 7, 10), NAVY), (box(5, 14, 8, 21), WHITE),
     (line(12, 14, 21, 14, 3), GREEN), (roof(21.5, 9, 0, 19), KEY), (line(17, 10, 22, 14, 2.5), GREEN),
     (line(17, 18, 22, 14, 2.5), GREEN)],
    [(box(3, 9, 20, 21), BROWN), (box(3, 9, 20, 11), GOLD), (box(10, 9, 13, 21), GOLD), (ring(11.5, 6, 4, 1.5), NAVY)],
    church(NAVY),
    [(box(5, 11, 18, 21), SKY), (roof(11.5, 3, 10, 11), NAVY), (box(10, 15, 13, 21), NAVY), (box(14, 13, 16, 15), WHITE)],
    person(4, 5, GREEN) + person(12, 3, NAVY) + person(20, 5, GOLD),
    [(disc(7.5, 8.5, 5.5), RED), (disc(16.5, 8.5, 5.5), RED), (vee(12, 10, 10.5, 21.5), RED)],
    [(star(12, 12, 11), GOLD)],
    [(roof(12, 2, 6.5, 13), WATER), (disc(12, 15, 6.5), WATER), (disc(9.5, 15, 1.5), WHITE)],
    [(box(1, 4, 23, 20), NAVY), (box(2, 5, 11, 18), CREAM), (box(13, 5, 22, 18), CREAM)] +
    [(box(4, y, 10, y + 1), SKY) for y in (8, 11, 14)] + [(box(15, y, 21, y + 1), SKY) for y in (8, 11, 14)],
    [(ring(8, 12, 7, 2.2), GOLD), (ring(16, 12, 7, 2.2), GOLD)],
]


def main():
    lines = [
        "// Generated by make_window_pictures.py; do not edit by hand.",
        "// The login window's background and the button pictures as a layout keeps them:",
        "// length + 24-bit bitmap.",
        f"constexpr int kLoginBackgroundWidth = {BACK_W};",
        f"constexpr int kLoginBackgroundHeight = {BACK_H};",
        f"constexpr int kButtonPictureSize = {GLYPH};",
    ]
    lines += block_lines("kLoginBackground", bitmap_file(BACK_W, BACK_H, login_background))
    for name, shapes in LOGIN_BUTTONS:
        lines += block_lines(name, bitmap_file(GLYPH, GLYPH, glyph(shapes)))
    for i, shapes in enumerate(TOOLBAR):
        lines += block_lines(f"kToolbarPicture{i + 1}", bitmap_file(GLYPH, GLYPH, glyph(shapes)))
    lines.append("constexpr const unsigned char* kToolbarPictures[] = {")
    lines.append("    " + ", ".join(f"kToolbarPicture{i + 1}" for i in range(len(TOOLBAR))) + ",")
    lines.append("};")
    lines.append("constexpr unsigned kToolbarPictureBytes[] = {")
    lines.append("    " + ", ".join(f"sizeof(kToolbarPicture{i + 1})" for i in range(len(TOOLBAR))) + ",")
    lines.append("};")
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "WindowPictures.inc")
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
