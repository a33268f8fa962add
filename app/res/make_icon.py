#!/usr/bin/env python3
"""Writes the program's icon, korvan.ico, into OUTDIR: a deep-blue square with rounded
corners carrying a white Latin cross, at 16, 32 and 48 pixels, 32-bit with alpha.

Usage: make_icon.py OUTDIR
"""
import os
import struct
import sys

SIZES = (16, 32, 48)
BLUE = (0x1F, 0x4E, 0x8C, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)


def pixel(n, x, y):
    r = max(2, n // 6)  # corner radius
    cx = min(max(x, r), n - 1 - r)
    cy = min(max(y, r), n - 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return CLEAR
    bar = max(2, n // 8)
    mid = n // 2
    upright = mid - bar // 2 <= x < mid - bar // 2 + bar and n // 6 <= y < n - n // 6
    beam = n // 4 + n // 16 <= y < n // 4 + n // 16 + bar and n // 4 <= x < n - n // 4
    return WHITE if upright or beam else BLUE


def image(n):
    rows = [[pixel(n, x, y) for x in range(n)] for y in range(n)]
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = (n + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + xor + mask


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    images = [image(n) for n in SIZES]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, img in zip(SIZES, images):
        data += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(os.path.join(out, "korvan.ico"), "wb") as f:
        f.write(data + b"".join(images))


if __name__ == "__main__":
    main()
