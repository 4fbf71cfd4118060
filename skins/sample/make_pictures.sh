#!/bin/bash
# Draws the sample skin's pictures with ImageMagick: one layout in five looks, an outline with
# rounded corners, and the trackbar's two thumbs. Run it in this folder to redraw them.
set -euo pipefail

# look BACKGROUND BUTTON_FACE BUTTON_MARK LEVEL_FILL OUTPUT
look() {
  convert -size 320x120 "xc:$1" \
    -fill '#0b1424' -draw 'roundrectangle 16,48 224,72 6,6' \
    -fill '#0b1424' -draw 'roundrectangle 16,82 224,98 6,6' \
    -stroke '#6f86b0' -strokewidth 2 -draw 'line 24,90 216,90' -stroke none \
    -fill "$2" -draw 'roundrectangle 20,12 68,40 6,6' -draw 'roundrectangle 76,12 124,40 6,6' \
    -fill "$3" -draw 'polygon 38,18 38,34 52,26' -draw 'rectangle 93,19 107,33' \
    -fill '#d8a02a' -draw 'circle 262,26 262,10' -fill "$1" -draw 'circle 262,26 262,18' \
    -fill "$4" -draw 'rectangle 290,16 303,103' \
    -quality 92 "$5"
}

look '#24385e' '#3a5a94' '#e8eef8' '#101a2c' BMP3:main.bmp
look '#24385e' '#5a82c8' '#ffffff' '#101a2c' over.jpg
look '#24385e' '#1c2d4e' '#9fb4d8' '#46c85a' down.gif
look '#3a3f48' '#555b66' '#8a9099' '#22262c' BMP3:disabled.bmp
# Pure white is cut out of the window: everything but the rounded rectangle.
convert -size 320x120 xc:white +antialias -fill black -draw 'roundrectangle 0,0 319,119 18,18' -type TrueColor BMP3:mask.bmp
convert -size 10x16 xc:'#c8d4ea' -fill '#6f86b0' -draw 'rectangle 4,2 5,13' thumb.gif
convert -size 10x16 xc:'#ffd060' -fill '#a06010' -draw 'rectangle 4,2 5,13' -quality 92 thumb_down.jpg
