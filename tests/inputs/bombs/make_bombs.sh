#!/bin/bash
# Writes the picture bombs of this folder again: tiny files whose headers claim huge pictures, and a
# skin for each that names the bomb as every one of its pictures. Needs python3, cc and libjpeg.
#   tests/inputs/bombs/make_bombs.sh
set -euo pipefail
cd "$(dirname "$0")"

python3 - <<'PY'
import struct

# GIF: an 8192 x 8192 logical screen holding a 1 x 1 frame (LZW: clear, index 0, end).
gif = b"GIF89a" + struct.pack("<HHBBB", 8192, 8192, 0x80, 0, 0) + bytes([0, 0, 0, 255, 255, 255])
gif += b"\x2c" + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + bytes([2, 2, 0x44, 0x01, 0]) + b"\x3b"
open("screen_8192.gif", "wb").write(gif)

# RLE8 BMP of 8192 x 8192 with two colours: one row of runs, the rest left to colour 0 by a delta
# and the end of the bitmap.
stream = bytes([255, 1]) * 32 + bytes([0, 0]) + bytes([0, 2, 0, 255]) + bytes([0, 1])
stream += bytes([0, 0]) * ((1024 - 14 - 40 - 8 - len(stream)) // 2)
info = struct.pack("<IiiHHIIiiII", 40, 8192, 8192, 1, 8, 1, len(stream), 2835, 2835, 2, 0)
palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
bits_at = 14 + len(info) + len(palette)
bmp = b"BM" + struct.pack("<IHHI", bits_at + len(stream), 0, 0, bits_at) + info + palette + stream
open("rle_8192.bmp", "wb").write(bmp)
PY

# JPEG: a flat grey 8192 x 8192 picture through libjpeg's arithmetic coder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/arith.c" <<'C'
#include <stdio.h>
#include <string.h>
#include <jpeglib.h>
int main(void) {
  struct jpeg_compress_struct c;
  struct jpeg_error_mgr e;
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, stdout);
  c.image_width = c.image_height = 8192;
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  c.arith_code = TRUE;
  c.optimize_coding = FALSE;
  c.write_JFIF_header = FALSE;
  jpeg_start_compress(&c, TRUE);
  static JSAMPLE row[8192];
  memset(row, 128, sizeof row);
  JSAMPROW rows[1] = {row};
  while (c.next_scanline < c.image_height) jpeg_write_scanlines(&c, rows, 1);
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return 0;
}
C
cc -O2 -o "$work/arith" "$work/arith.c" -ljpeg
"$work/arith" >arith_8192.jpg

for bomb in screen_8192.gif rle_8192.bmp arith_8192.jpg; do
  printf '; Every picture of this skin is the bomb %s.\n[Screen]\nMain=%s\n\n[TRACKBARINFO]\n1=SEEK,%s,%s,0,0,100,16,H,0\n' \
    "$bomb" "$bomb" "$bomb" "$bomb" >"${bomb%.*}.ini"
done
