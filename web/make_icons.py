#!/usr/bin/env python3
"""Draws the page's home-screen icons: a warm house with a keyhole on the
game's dark backdrop, as PNG files of the sizes asked for.

    web/make_icons.py OUT_DIR 192 512 ...      writes OUT_DIR/icon-192.png, ...

The picture keeps to the middle 80 % of the square, so that a launcher that
cuts the icon to a circle or a rounded square (a "maskable" icon) keeps all
of it. Only the standard library: the PNG is written by hand.
"""
import os
import struct
import sys
import zlib

BACKDROP = (18, 20, 28)
HOUSE = (250, 199, 87)
ROOF = (230, 143, 46)
KEYHOLE = (18, 20, 28)
SAMPLES = 3  # per side of a pixel, for smooth edges


def inside_house(x, y):
    """What covers the point (x, y) of the unit square (y down): None or a colour."""
    # The keyhole: a round head over a tapering foot, cut out of the wall.
    if (x - 0.5) ** 2 + (y - 0.58) ** 2 <= 0.07 ** 2:
        return KEYHOLE
    if 0.58 <= y <= 0.76 and abs(x - 0.5) <= 0.03 + (y - 0.58) * 0.22:
        return KEYHOLE
    # The roof: a triangle from the ridge at (0.5, 0.16) to the eaves.
    if 0.16 <= y <= 0.44 and abs(x - 0.5) <= (y - 0.16) / 0.28 * 0.36:
        return ROOF
    # The walls.
    if 0.24 <= x <= 0.76 and 0.44 <= y <= 0.84:
        return HOUSE
    # The chimney.
    if 0.64 <= x <= 0.72 and 0.20 <= y <= 0.34:
        return ROOF
    return None


def draw(size):
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            r = g = b = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    c = inside_house(x, y) or BACKDROP
                    r += c[0]
                    g += c[1]
                    b += c[2]
            row += bytes((r // n, g // n, b // n))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[3].strip())
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for arg in sys.argv[2:]:
        size = int(arg)
        if not 16 <= size <= 1024:
            sys.exit(f"make_icons: a size of {size} pixels is outside 16..1024")
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
