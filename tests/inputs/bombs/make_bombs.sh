#!/bin/bash
# Writes the bombs of this folder again: tiny files whose headers claim huge pictures, and a skin for
# each that names the bomb as every one of its pictures; then skins whose controls are far larger
# than their pictures: one button of 8000 x 8000 on the sample skin, and 24 controls that each
# cover the whole of a real 2048 x 2048 GIF. Needs python3, cc and libjpeg.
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

cat >huge_button.ini <<'INI'
; The sample skin's pictures with one button of 8000 x 8000 over the whole window of 320 x 120.
[Screen]
Main=../../../skins/sample/main.bmp
Mask=../../../skins/sample/mask.bmp
Over=../../../skins/sample/over.jpg
Down=../../../skins/sample/down.gif
Disabled=../../../skins/sample/disabled.bmp

[BUTTONINFO]
1=HUGE,0,0,8000,8000,Huge,F
INI

python3 - <<'PY'
import struct

def lzw(indices, depth):
    # GIF LZW: codes grow from depth + 1 bits to 12; the table starts again when full.
    clear, end = 1 << depth, (1 << depth) + 1
    bits, count, out = 0, 0, bytearray()
    def put(code, size):
        nonlocal bits, count
        bits |= code << count
        count += size
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    size, table, free = depth + 1, {}, end + 1
    put(clear, size)
    prefix = indices[0]
    for k in indices[1:]:
        code = table.get((prefix, k))
        if code is not None:
            prefix = code
            continue
        put(prefix, size)
        if free < 4096:
            if free == 1 << size:
                size += 1
            table[(prefix, k)] = free
            free += 1
        else:
            put(clear, size)
            size, table, free = depth + 1, {}, end + 1
        prefix = k
    put(prefix, size)
    put(end, size)
    if count:
        out.append(bits & 0xFF)
    return bytes(out)

# A real, flat grey GIF of 2048 x 2048 (4 M pixels) in 4 KB.
w = h = 2048
data = lzw([1] * (w * h), 2)
gif = b"GIF89a" + struct.pack("<HHBBB", w, h, 0x81, 0, 0) + bytes([0, 0, 0, 128, 128, 128, 255, 255, 255, 0, 0, 255])
gif += b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0) + bytes([2])
for i in range(0, len(data), 255):
    chunk = data[i:i + 255]
    gif += bytes([len(chunk)]) + chunk
gif += b"\x00\x3b"
open("grey_2048.gif", "wb").write(gif)

lines = ["; Every control of this skin covers the whole of its one picture, grey_2048.gif (4 M pixels): twelve",
         "; buttons, four texts, four trackbars and four progress bars, 64 slices of 16 MB each (1 GB).",
         "[Screen]", "Main=grey_2048.gif", ""]
def section(name, count, entry):
    lines.append(f"[{name}]")
    lines.extend(f"{i}={entry(i)}" for i in range(1, count + 1))
    lines.append("")
thumbs = "../../../skins/sample/thumb.gif,../../../skins/sample/thumb_down.jpg"
section("BUTTONINFO", 12, lambda i: f"B{i},0,0,2048,2048,Button {i},F")
section("TEXTINFO", 4, lambda i: f"T{i},Arial,F,N,-13,0,0,0,2048,2048,Text {i}")
section("TRACKBARINFO", 4, lambda i: f"S{i},{thumbs},0,0,2048,2048,H,0")
section("PROGRESSINFO", 4, lambda i: f"P{i},Bar {i},0,0,2048,2048,F")
open("many_large.ini", "w").write("\n".join(lines))
PY
