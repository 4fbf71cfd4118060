#!/usr/bin/env python3
"""Writes the test bitmaps: a 1-bit mask (palette entry 0 white, 1 black) whose black pixels are
those where (x + 2 * y) % 3 == 0, and an 8-bit grey ramp 5 pixels wide (8 bytes per row)."""
import struct


def bmp(path, width, height, bits, palette, pixel):
    row_bytes = ((width * bits + 31) // 32) * 4
    rows = b""
    for y in reversed(range(height)):
        value, filled, row = 0, 0, bytearray()
        for x in range(width):
            value = (value << bits) | pixel(x, y)
            filled += bits
            if filled == 8:
                row.append(value)
                value, filled = 0, 0
        if filled:
            row.append(value << (8 - filled))
        rows += bytes(row) + b"\0" * (row_bytes - len(row))
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(rows), 2835, 2835, len(palette), 0)
    with open(path, "wb") as out:
        out.write(header + info + colours + rows)


bmp("mask_1bit.bmp", 13, 7, 1, [(255, 255, 255), (0, 0, 0)], lambda x, y: 1 if (x + 2 * y) % 3 == 0 else 0)
bmp("ramp_8bit.bmp", 5, 3, 8, [(i, i, i) for i in range(256)], lambda x, y: 40 * x + y)
