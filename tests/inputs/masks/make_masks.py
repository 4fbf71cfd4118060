#!/usr/bin/env python3
# Writes checkerboard masks: one-bit BMPs, black where x + y is even and white elsewhere, so that
# each row of a mask W pixels wide is W / 2 one-pixel runs and its outline W * H / 2 rectangles.
#   tests/inputs/masks/make_masks.py [FOLDER [SIZE...]]
# A SIZE is a side (a square) or WxH; each becomes FOLDER/checkerSIZE.bmp. Without arguments it
# writes the committed masks, 256, 512 and 1024, into this folder.
import struct
import sys
from pathlib import Path


def checkerboard(width, height):
    stride = (width + 31) // 32 * 4
    rows = []
    for y in reversed(range(height)):  # bottom-up
        bits = bytearray(stride)
        for x in range(1 - y % 2, width, 2):
            bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(bits))
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    offset = 14 + 40 + len(palette)
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    return header + info + palette + pixels


folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
for size in sys.argv[2:] or ["256", "512", "1024"]:
    width, _, height = size.partition("x")
    (folder / f"checker{size}.bmp").write_bytes(checkerboard(int(width), int(height or width)))
