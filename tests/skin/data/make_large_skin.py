#!/usr/bin/env python3
"""Writes a large skin, as large as the largest real skins: a stand-in for the bench.

  make_large_skin.py OUTDIR

OUTDIR/Korvan Besar/      Options.dat of 614 sections; Master.png, 4000 x 3000, which the
                          regions of 600 sections tile; twenty pictures of 1000 x 800
                          (Picture00.png ...), the textures of the other sections
OUTDIR/Korvan Besar.asz   the same skin packed (about 13 MB)

The pictures are smooth colour runs with a little noise, which PNG packs about as well as
it packs a real skin's pictures. Nothing is written again when the packed file is there.
"""
import os
import random
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import skinpack  # noqa: E402

NAME = "Korvan Besar"
MASTER_W, MASTER_H = 4000, 3000
COLUMNS, ROWS = 25, 24  # tiles of 160 x 125: 600 regions
PICTURES, PICTURE_W, PICTURE_H = 20, 1000, 800


def amp(l, t, r, b, borders=(0, 0, 0, 0), frames=1, mask=0, kind=0, name=""):
    """An element value in the canonical notation."""
    return ("&" + "".join("%04d" % v for v in (l, t, r, b) + tuple(borders))
            + "%d%d%d%02d" % (frames, mask, kind, 0) + "000000" + name)


def write_png(path, width, height, colour_of, seed, noisy_green=False):
    """A 32-bit PNG: row y, pixel x has colour_of(x, y) (RGB, opaque), the low bit of its red
    noise (and of its green on every other row when noisy_green is given)."""
    rng = random.Random(seed)
    masks = [int.from_bytes(m * width, "little") for m in (b"\x01\x00\x00\x00", b"\x01\x01\x00\x00")]
    raw = bytearray()
    for y in range(height):
        row = bytearray()
        for x0 in range(0, width, 40):  # runs of 40 pixels of one colour
            r, g, b = colour_of(x0, y)
            row += bytes((r, g, b, 255)) * min(40, width - x0)
        noise = int.from_bytes(rng.randbytes(len(row)), "little") & masks[noisy_green and y % 2]
        raw += b"\x00" + (int.from_bytes(row, "little") ^ noise).to_bytes(len(row), "little")
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


def options():
    lines = ["[GLOBALINFO]", "VERSION=12.5", "AUTHOR=Korvan", "DESCRIPTION=A large skin for the bench",
             "MASTERBITMAP=Master.png", "BORDERWIDTH=4", "TITLEHEIGHT=24", "COLOR=15790320", "FONTCOLOR=0"]
    w, h = MASTER_W // COLUMNS, MASTER_H // ROWS
    for n in range(COLUMNS * ROWS):
        c, r = n % COLUMNS, n // COLUMNS
        lines += ["[REGION%03d]" % n, "COLOR=%d" % (n * 2731 % 16777216), "FONTCOLOR=0", "HOTCOLOR=15658734",
                  "TRANSPARENCY=0", "STATES=3"]
        if n % 10:
            lines.append("PARENTCLASS=REGION%03d" % (n - 1))
        # Two frames side by side, borders of 6.
        lines.append("BORDERSMASK=" + amp(c * w, r * h, (c + 1) * w, (r + 1) * h, (6, 6, 6, 6), frames=2))
    for n in range(13):
        lines += ["[TEXTURED%02d]" % n, "COLOR=12632256", "FONTCOLOR=0"]
        lines.append("PATTERN=" + amp(0, 0, 0, 0, kind=1, name="PICTURE%02d.PNG" % n))
        if n + 13 < PICTURES:
            lines.append("HOTPATTERN=" + amp(0, 0, 0, 0, kind=1, name="PICTURE%02d.PNG" % (n + 13)))
    return ("\r\n".join(lines) + "\r\n").encode("latin-1")


def main(outdir):
    packed = os.path.join(outdir, NAME + ".asz")
    if os.path.exists(packed):
        return
    folder = os.path.join(outdir, NAME)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Options.dat"), "wb") as f:
        f.write(options())
    tile_w, tile_h = MASTER_W // COLUMNS, MASTER_H // ROWS
    write_png(os.path.join(folder, "Master.png"), MASTER_W, MASTER_H,
              lambda x, y: ((x // tile_w * 37 + y % tile_h) % 256, (y // tile_h * 53 + x % tile_w) % 256, 160), 1, True)
    for n in range(PICTURES):
        write_png(os.path.join(folder, "Picture%02d.png" % n), PICTURE_W, PICTURE_H,
                  lambda x, y, n=n: ((x + n * 11) % 256, (y // 4 + n * 29) % 256, (x + y) // 8 % 256), 100 + n)
    skinpack.pack_folder(folder, packed + ".part")
    os.replace(packed + ".part", packed)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
