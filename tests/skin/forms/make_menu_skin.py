#!/usr/bin/env python3
"""Writes the menu tests' skin: the form tests' skin (FROM) copied to TO, named like the
project's test skin so the skinned-window harness loads it, with the popup sections: a
light popup background (MAINMENU) framed by MenuFrame.bmp (9 x 9, 3-pixel borders: a dark
outer line, a blue inner band, fuchsia pixels cutting round corners), a grey icon column
(ICOLINE), a teal caption item with white text (MENUCAPTION), a menu line (MENULINE,
lighter while the form is active), and menu items that show the popup's image behind them
until they are selected; and the small title glyphs of a maximized MDI child's buttons,
drawn in SmallGlyphs.bmp as a user knows them (a bar, two overlapping windows, a cross);
and the radio buttons' glyphs in Radio.bmp (a ring, and a ring round a dot).
    make_menu_skin.py FROM TO
A skin written to a folder named as another of the test skin's looks ("Korvan Senja") takes
that skin's colours in all it adds here, and in the sections the form lines added with
colours of their own, so that no colour but the key colour is in both skins.
"""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from make_test_skin import LOOKS, TEST, recolour, write_bmp24  # noqa: E402

FUCHSIA = (255, 0, 255, 0)
OUTER, BAND = (30, 40, 110, 255), (110, 150, 230, 255)
# The small glyphs: three 16 x 16 frames (normal, hot, pressed) each, a row per button in
# the order of SMALL_GLYPHS; the shape in INK on fuchsia, hot and pressed on a square.
INK, HOT, DOWN = (20, 30, 60, 255), (190, 210, 240, 255), (120, 150, 200, 255)
SMALL_GLYPHS = ("close", "min", "norm", "max")


def glyph_shape(kind):
    """The 16 x 16 shape of one small title glyph, as the set of its (x, y) pixels."""
    on = set()

    def box(l, t, r, b, top=1):
        """A window outline: a title line of Top pixels, one-pixel sides."""
        for x in range(l, r):
            for y in range(t, t + top):
                on.add((x, y))
            on.add((x, b - 1))
        for y in range(t, b):
            on.add((l, y))
            on.add((r - 1, y))

    if kind == "close":  # a cross of two-pixel strokes
        for i in range(4, 12):
            on.update({(i, i), (i + 1, i), (15 - i, i), (14 - i, i)})
    elif kind == "min":  # a bar at the foot
        on.update((x, y) for x in range(4, 12) for y in (10, 11))
    elif kind == "norm":  # two windows, the front one lower left hiding the back one
        box(6, 3, 13, 9)
        on.difference_update((x, y) for x in range(3, 10) for y in range(6, 13))
        box(3, 6, 10, 13, top=2)
    else:  # one window
        box(3, 3, 13, 13, top=2)
    return on


def small_glyph_pixels():
    px = [[FUCHSIA for _ in range(48)] for _ in range(16 * len(SMALL_GLYPHS))]
    for row, kind in enumerate(SMALL_GLYPHS):
        shape = glyph_shape(kind)
        for frame, ground in enumerate((None, HOT, DOWN)):
            for y in range(16):
                for x in range(16):
                    if (x, y) in shape:
                        px[row * 16 + y][frame * 16 + x] = INK
                    elif ground and 1 <= x <= 14 and 1 <= y <= 14:
                        px[row * 16 + y][frame * 16 + x] = ground
    return px


def radio_pixels():
    """Two rows (unchecked, checked) of two 16 x 16 frames (normal, hot): a ring in INK round
    the middle, hot with its inside lit, checked with a dot."""
    px = [[FUCHSIA for _ in range(32)] for _ in range(32)]
    for row in range(2):
        for frame in range(2):
            for y in range(16):
                for x in range(16):
                    d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
                    if 4.9 <= d <= 6.3 or (row and d <= 2.6):
                        px[row * 16 + y][frame * 16 + x] = INK
                    elif d < 4.9:
                        px[row * 16 + y][frame * 16 + x] = HOT if frame else (255, 255, 255, 255)
    return px


def small_glyph(kind):
    """The element value of one small glyph: its row of SmallGlyphs.bmp, three frames."""
    top = 16 * SMALL_GLYPHS.index(kind)
    return ("&0000%04d0048%04d" % (top, top + 16) + "0000000000000000" + "30000" + "000000" + "SmallGlyphs.bmp")


def frame_pixels():
    px = [[BAND for _ in range(9)] for _ in range(9)]
    for i in range(9):
        px[0][i] = px[8][i] = px[i][0] = px[i][8] = OUTER
    for x, y in ((0, 0), (1, 0), (0, 1)):
        for mx, my in ((x, y), (8 - x, y), (x, 8 - y), (8 - x, 8 - y)):
            px[my][mx] = FUCHSIA
    return px


SECTIONS = """
[MAINMENU]
COLOR=15790320
FONTCOLOR=0
BORDERSMASK=&0000000000000000000300030003000310000000000MenuFrame.bmp
[ICOLINE]
COLOR=13684944
[MENUCAPTION]
COLOR=8421376
FONTCOLOR=16777215
[COLHEADER]
STATES=3
USESTATE2=1
COLOR=14731424
HOTCOLOR=15785140
COLOR2=10516560
FONTCOLOR=4194304
HOTFONTCOLOR=4194304
FONTCOLOR2=16777215
[MENULINE]
COLOR=14540253
HOTCOLOR=15263976
FONTCOLOR=0
HOTFONTCOLOR=16777215
"""


# The sections the form and dialog lines add with colours of their own (the others take the
# skin's).
FORM_LINES_SECTIONS = ("TB_BTN", "TB_TAB", "FORMHEADER", "MDIAREA")


def recolour_sections(text, names, looks):
    """The colour keys of the named sections of Options text in Looks."""
    parts = re.split(r"(?m)^(?=\[)", text)
    return "".join(recolour(p, looks) if re.match(r"\[(%s)\]" % "|".join(names), p) else p for p in parts)


def tinted(px, looks):
    """Pixel rows in Looks, the key colour kept."""
    return [[p if p == FUCHSIA else looks.rgb(p[:3]) + p[3:] for p in row] for row in px]


def main(src, dst):
    looks = LOOKS.get(os.path.basename(os.path.normpath(dst)), TEST)
    if os.path.isdir(dst):
        shutil.rmtree(dst)
    shutil.copytree(src, dst)
    path = os.path.join(dst, "Options.dat")
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    nl = "\r\n" if "\r\n" in text else "\n"
    # Small title glyphs for a maximized MDI child's buttons (first key wins, so they go
    # right under the section's head).
    glyphs = "".join("SICON%s=%s%s" % (k.upper(), small_glyph(k), nl) for k in SMALL_GLYPHS)
    radio = "".join("%s=&0000%04d0032%04d%s%s%s" % (name, 16 * row, 16 * row + 16, "0" * 16, "20200000000Radio.bmp", nl)
                    for row, name in enumerate(("RADIOUNCHECKED", "RADIOCHECKED")))
    text = text.replace("[GLOBALINFO]" + nl, "[GLOBALINFO]" + nl + glyphs + radio, 1)
    # The form skin's dark square stands in for a grip; here the test skin's own grip shows
    # (a dark lower-right triangle over the window's background).
    text = re.sub(r"GRIPIMAGE=&0000004000160056000000000000000010000000000\r?\n", "", text, count=1)
    # First key wins: the items' own state 0 shows the popup image through.
    text = text.replace("[MENUITEM]" + nl, "[MENUITEM]" + nl + "TRANSPARENCY=100" + nl, 1)
    text = recolour_sections(text, FORM_LINES_SECTIONS, looks)
    text += nl.join(recolour(SECTIONS, looks).split("\n"))
    with open(path, "wb") as f:
        f.write(text.encode("latin-1"))
    write_bmp24(os.path.join(dst, "MenuFrame.bmp"), tinted(frame_pixels(), looks))
    write_bmp24(os.path.join(dst, "SmallGlyphs.bmp"), tinted(small_glyph_pixels(), looks))
    write_bmp24(os.path.join(dst, "Radio.bmp"), tinted(radio_pixels(), looks))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
