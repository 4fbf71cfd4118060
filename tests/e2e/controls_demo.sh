#!/bin/bash
# One control of each kind under real mouse input: the button's hover and pressed looks and its
# tooltip popup, the label's scrolling text and its click, a dragged thumb in its pressed look
# reporting 4 then 8, and a click on the bar, checked on screenshots of the display and on the
# notifications the program prints.
set -euo pipefail
program="$BUILD_DIR/tests/e2e/controls_demo/controls_demo"
shot=$(mktemp --suffix=.png)
out=$(mktemp)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -f "$shot" "$out"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "printed:" >&2
  cat "$out" >&2
  exit 1
}
# The colour of a screen pixel as RRGGBB.
pixel() {
  import -window root "$shot"
  convert "$shot" -crop "1x1+$1+$2" -depth 8 txt: | tail -1 | sed -E 's/.*#([0-9A-Fa-f]{6}).*/\1/'
}
expect_pixel() {
  local got
  got=$(pixel "$1" "$2")
  [[ "${got^^}" == "$3" ]] || fail "$4: pixel $1,$2 is $got, expected $3"
}

"$program" >"$out" &
pid=$!
for _ in $(seq 100); do
  xwininfo -root -tree | grep -q '"Controls demo".*300x120+100+100' && break
  sleep 0.1
done
xwininfo -root -tree | grep -q '"Controls demo"' || fail "no demo window"
sleep 0.5

# The button PLAY is at (110, 110)-(170, 140) on the screen; its images are flat colours.
expect_pixel 140 125 304080 "normal look"
xdotool mousemove 130 125
sleep 0.2
xdotool mousemove 131 125
sleep 1.2
expect_pixel 140 125 40C040 "hover look"
tip=$(xwininfo -root -tree | grep '"Play the demo"' | awk '{print $1}' | head -1)
[[ -n "$tip" ]] || fail "no tooltip popup after hovering"
tip_state() { xwininfo -id "$tip" | sed -n 's/.*Map State: //p'; }
[[ $(tip_state) == IsViewable ]] || fail "the tooltip popup is not shown after hovering"
tip_x=$(xwininfo -id "$tip" | sed -n 's/.*Absolute upper-left X: *//p')
tip_y=$(xwininfo -id "$tip" | sed -n 's/.*Absolute upper-left Y: *//p')
(( tip_y > 125 )) || fail "the tooltip popup is not below the cursor (y $tip_y)"
expect_pixel "$tip_x" "$tip_y" 000000 "tooltip frame"
expect_pixel $((tip_x + 2)) $((tip_y + 2)) FFFFE1 "tooltip background"
xdotool mousedown 1
sleep 0.3
expect_pixel 140 125 C04040 "pressed look"
[[ $(tip_state) != IsViewable ]] || fail "the tooltip popup stayed up after the press"
xdotool mouseup 1
sleep 0.3
grep -qx "button PLAY" "$out" || fail "no click on PLAY"
# Leaving the window straight from the lit button gives the button its last move: it goes dark.
xdotool mousemove 133 126
sleep 0.3
expect_pixel 140 125 40C040 "hover look again"
xdotool mousemove 700 600
sleep 0.3
expect_pixel 140 125 304080 "normal look after the pointer left the window"

# The label TITLE at (180, 110)-(390, 130) holds white text too long for it, which scrolls along;
# a click on it is reported.
label_crop() {
  import -window root "$shot"
  convert "$shot" -crop 210x20+180+110 +repage "$1"
}
first_label=$(mktemp --suffix=.png)
later_label=$(mktemp --suffix=.png)
label_crop "$first_label"
sleep 0.7
label_crop "$later_label"
white=$(convert "$later_label" -format %c histogram:info:- | grep -ci '#FFFFFF' || true)
moved=$(compare -metric AE "$first_label" "$later_label" null: 2>&1 || true)
rm -f "$first_label" "$later_label"
(( white > 0 )) || fail "no white text in the label"
(( moved > 0 )) || fail "the long label text does not scroll"
xdotool mousemove 300 120
sleep 0.1
xdotool click 1
sleep 0.3
grep -qx "text TITLE" "$out" || fail "no click on TITLE"

# The thumb starts at (112, 160)-(121, 178); held, it shows the pressed thumb image.
xdotool mousemove 116 169
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove 150 169
sleep 0.2
xdotool mousemove 200 169
sleep 0.3
[[ $(pixel 116 169) == "304080" ]] || fail "the thumb did not leave its place"
held=$(pixel 200 169)
xdotool mouseup 1
sleep 0.3
released=$(pixel 200 169)
[[ "$held" != "304080" && "$released" != "304080" ]] || fail "no thumb under the cursor after the drag"
[[ "$held" != "$released" ]] || fail "the held thumb looks like the released one ($held)"
moves=$(grep -c "^trackbar POSITION 4 " "$out" || true)
(( moves >= 2 )) || fail "expected a code 4 for each move"
last_move=$(grep "^trackbar POSITION 4 " "$out" | tail -1 | cut -d' ' -f4)
grep -qx "trackbar POSITION 8 $last_move" "$out" || fail "no code 8 at the last move's position $last_move"

# The bar VOLUME at (110, 190)-(310, 205): a click at 40 of its 200 pixels fills 20 %.
xdotool mousemove 60 195
sleep 0.1
xdotool mousemove 150 195
sleep 0.1
xdotool click 1
sleep 0.3
expect_pixel 145 197 C04040 "filled part of the bar"
expect_pixel 155 197 304080 "empty part of the bar"
grep -qx "progress VOLUME" "$out" || fail "no click on VOLUME"
echo "controls demo: all looks and notifications as expected"
