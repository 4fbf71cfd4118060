#!/bin/bash
# Writes the crowded skins: 1,000 and 10,000 buttons, each with a tooltip of its own, in a grid
# over one 400 x 300 window. The pictures are a checkerboard of the 1,000-button grid's cells, in
# two looks. Run it in this folder to write them again.
set -euo pipefail

# skin COUNT COLUMNS CELL_WIDTH CELL_HEIGHT
skin() {
  awk -v count="$1" -v columns="$2" -v w="$3" -v h="$4" 'BEGIN {
    printf "; %d buttons of %d x %d in rows of %d, each with its own tooltip.\n", count, w, h, columns
    print "[Screen]"
    print "Main=main.gif"
    print "Over=over.gif"
    print ""
    print "[BUTTONINFO]"
    for (i = 1; i <= count; ++i) {
      printf "%d=B%d,%d,%d,%d,%d,Button %d,F\n", i, i, ((i - 1) % columns) * w, int((i - 1) / columns) * h, w, h, i
    }
  }' >"buttons_$1.ini"
}

skin 1000 40 10 12
skin 10000 100 4 3

# look LIGHT DARK OUTPUT
look() {
  convert -size 20x24 "xc:$1" -fill "$2" -draw 'rectangle 10,0 19,11' -draw 'rectangle 0,12 9,23' \
    -write mpr:cell +delete -size 400x300 tile:mpr:cell "$3"
}
look '#2e4a6e' '#1b2c44' main.gif
look '#6e9ad0' '#48729e' over.gif
