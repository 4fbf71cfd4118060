#!/usr/bin/env python3
"""Writes the kernel tests' bitmap, icon and data files: small images whose every pixel the tests know."""
import struct


def dib(width, height, bpp, palette, rows):
    """A bottom-up BI_RGB DIB; rows are top-down lists of palette indices, or (b, g, r) for 24 bits."""
    stride = (width * bpp + 31) // 32 * 4
    bits = b''
    for row in reversed(rows):
        if bpp == 24:
            data = b''.join(bytes(px) for px in row)
        elif bpp == 8:
            data = bytes(row)
        elif bpp == 4:
            padded = list(row) + [0] * (len(row) % 2)
            data = bytes((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2))
        else:
            data = b''
            for i in range(0, len(row), 8):
                byte = 0
                for k, v in enumerate(row[i:i + 8]):
                    byte |= v << (7 - k)
                data += bytes([byte])
        bits += data + b'\0' * (stride - len(data))
    colours = b''.join(bytes([b, g, r, 0]) for (b, g, r) in palette)
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bpp, 0, len(bits), 2835, 2835, len(palette), 0)
    return header + colours + bits


def bmp(name, width, height, bpp, palette, rows):
    body = dib(width, height, bpp, palette, rows)
    with open(name, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, 14 + 40 + 4 * len(palette)) + body)


def icon_image(size, palette, colour, mask_rows):
    """An 8-bit icon image of one colour: the DIB at twice its height, then the AND mask (1 = transparent)."""
    body = bytearray(dib(size, size, 8, palette, [[colour] * size for _ in range(size)]))
    struct.pack_into('<i', body, 8, size * 2)
    stride = (size + 31) // 32 * 4
    for row in reversed(mask_rows):
        line = bytearray(stride)
        for x, v in enumerate(row):
            if v:
                line[x // 8] |= 0x80 >> (x % 8)
        body += line
    return bytes(body)


bmp('mono.bmp', 9, 2, 1, [(255, 255, 255), (0, 0, 0)], [[1, 0, 0, 0, 0, 0, 0, 0, 1], [0, 1, 0, 1, 0, 1, 0, 1, 0]])
bmp('nibble.bmp', 3, 2, 4, [(0, 0, 0), (10, 20, 30), (40, 50, 60), (70, 80, 90)], [[1, 2, 3], [3, 0, 1]])
bmp('indexed.bmp', 3, 2, 8, [(1, 2, 3), (4, 5, 6), (7, 8, 9), (200, 100, 50)], [[0, 1, 2], [3, 3, 0]])
bmp('truecolor.bmp', 3, 2, 24, [], [[(1, 2, 3), (4, 5, 6), (7, 8, 9)], [(10, 11, 12), (13, 14, 15), (16, 17, 18)]])

# Two sizes, so that the 32 x 32 image is the one chosen; its mask cuts away the top-left 4 x 4 pixels.
palette = [(0, 0, 255), (0, 255, 0)]
images = [(16, icon_image(16, palette, 0, [[0] * 16] * 16)),
          (32, icon_image(32, palette, 1, [[int(x < 4 and y < 4) for x in range(32)] for y in range(32)]))]
directory = struct.pack('<HHH', 0, 1, len(images))
offset = 6 + 16 * len(images)
data = b''
for size, image in images:
    directory += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 8, len(image), offset + len(data))
    data += image
with open('two_sizes.ico', 'wb') as f:
    f.write(directory + data)

with open('tune.bin', 'wb') as f:
    f.write(bytes(range(256)) * 3 + b'end')
