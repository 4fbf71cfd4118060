#!/bin/sh
# Renders the skin artwork into the bitmap and icon resources, the desktop's icons, and preview.png
# beside this script.
# Needs rsvg-convert, ImageMagick and a C++ compiler; run it from anywhere after editing an SVG.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
resources=$(dirname "$here")
tools=$(cd "$here/../../../tools/art" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

c++ -std=c++20 -O2 -Wall -Wextra -I "$tools/../.." "$tools"/*.cpp -o "$work/skinpack"
pack="$work/skinpack"

for look in main over down mask; do
  rsvg-convert -s "$here/$look.css" "$here/skin.svg" -o "$work/$look.png"
  convert "$work/$look.png" -background black -alpha remove "$work/$look.ppm"
done
"$pack" composite "$work/main.ppm" "$work/over.ppm" "$work/down.ppm" "$work/strip.ppm"
convert "$work/strip.ppm" -dither None -colors 256 "$work/strip256.ppm"
"$pack" split "$work/strip256.ppm" "$resources/bitmaps/main.bmp" "$resources/bitmaps/over.bmp" \
  "$resources/bitmaps/down.bmp"
convert "$work/mask.ppm" -colorspace gray -threshold 50% -depth 8 "$work/mask.pgm"
"$pack" mask "$work/mask.pgm" "$resources/bitmaps/mask.bmp"

for look in main down; do
  rsvg-convert -s "$here/$look.css" "$here/thumb.svg" -o "$work/thumb-$look.png"
  convert "$work/thumb-$look.png" -background black -alpha remove -dither None -colors 256 "$work/thumb-$look.ppm"
done
"$pack" bitmap "$work/thumb-main.ppm" "$resources/bitmaps/thumb.bmp"
"$pack" bitmap "$work/thumb-down.ppm" "$resources/bitmaps/thumb_down.bmp"

for size in 32 16; do
  rsvg-convert -w $size -h $size "$here/icon.svg" -o "$work/icon$size.png"
  convert "$work/icon$size.png" -alpha extract -depth 8 "$work/icon$size-alpha.pgm"
  convert "$work/icon$size.png" -background black -alpha remove -dither None -colors 256 "$work/icon$size.ppm"
  "$pack" icon "$work/icon$size.ppm" "$work/icon$size-alpha.pgm" "$resources/icons/qmz$size.ico"
done

# The window's icon group (every size in 32-bit colour with alpha) and the desktop's icon theme.
mkdir -p "$resources/icons/hicolor"
set --
for size in 16 32 48 64 128 256; do
  rsvg-convert -w $size -h $size "$here/icon.svg" -o "$resources/icons/hicolor/quasel-$size.png"
  convert "$resources/icons/hicolor/quasel-$size.png" -alpha extract -depth 8 "$work/window$size-alpha.pgm"
  convert "$resources/icons/hicolor/quasel-$size.png" -alpha off -depth 8 "$work/window$size.ppm"
  set -- "$@" "$work/window$size.ppm" "$work/window$size-alpha.pgm"
done
"$pack" icons "$resources/icons/quasel.ico" "$@"

# The preview: each look through the mask, the cut-away as a checkerboard, at twice the size.
convert "$resources/bitmaps/mask.bmp" -negate "$work/body.png"
for look in main over down; do
  convert -size 272x187 pattern:checkerboard "$resources/bitmaps/$look.bmp" "$work/body.png" -composite \
    "$work/preview-$look.png"
done
convert "$work/preview-main.png" "$work/preview-over.png" "$work/preview-down.png" -bordercolor '#808080' \
  -border 4 +append -scale 200% +repage "$here/preview.png"
