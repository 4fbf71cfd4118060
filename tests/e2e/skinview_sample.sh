#!/bin/bash
# The sample skin in the skin preview program under real mouse input: the window takes the mask's
# size and rounded outline (the desktop shows through a cut-away corner), and clicks on a button, the
# label and the progress bar and a drag of the trackbar's thumb print their notifications. Escape
# closes it, and a missing skin file is refused with one line; a skin without pictures says so on screen.
set -euo pipefail
source "$SOURCE_DIR/tests/e2e/skinview_lib.bash"
program="$BUILD_DIR/skinview"
skin="$SOURCE_DIR/skins/sample/sample.ini"
before=$(mktemp --suffix=.png)
shot=$(mktemp --suffix=.png)
out=$(mktemp)
err=$(mktemp)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
  rm -f "$before" "$shot" "$out" "$err"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "printed:" >&2
  cat "$out" >&2
  exit 1
}
# Escape closes the window and skinview ends with status 0.
close_with_escape() {
  xdotool key Escape
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then fail "Escape did not close the window of $1"; fi
  wait "$pid" || fail "skinview ended with status $? on $1"
  pid=""
}
# A pixel of a screenshot as RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt: | tail -1 | sed -E 's/.*#([0-9A-Fa-f]{6}).*/\1/'; }

if "$program" "$SOURCE_DIR/skins/sample/absent.ini" >"$out" 2>"$err"; then fail "a missing skin file was accepted"; fi
[[ $(wc -l <"$err") -eq 1 ]] || fail "expected one line about the missing file, got: $(cat "$err")"

import -window root "$before"
"$program" "$skin" >"$out" &
pid=$!
mask_size=$(identify -format '%wx%h' "$SOURCE_DIR/skins/sample/mask.bmp")
geometry=""
for _ in $(seq 100); do
  geometry=$(xwininfo -root -tree | grep '("skinview" "skinview")' | grep -oE " $mask_size\+-?[0-9]+\+-?[0-9]+" | head -1 || true)
  [[ -n "$geometry" && "$geometry" != *+-1000+* ]] && break
  sleep 0.1
done
[[ -n "$geometry" ]] || { xwininfo -root -tree >&2; fail "no skin window of the mask's size $mask_size"; }
x=$(echo "$geometry" | cut -d+ -f2)
y=$(echo "$geometry" | cut -d+ -f3)

# The skin's background inside its rounded outline; the desktop unchanged in the cut-away corners.
background="24385E"
for _ in $(seq 50); do
  import -window root "$shot"
  [[ "$(pixel "$shot" $((x + 160)) $((y + 112)))" == "$background" ]] && break
  sleep 0.1
done
[[ "$(pixel "$shot" $((x + 160)) $((y + 112)))" == "$background" ]] || fail "no skin background inside the outline"
for corner in "1 1" "318 1" "1 118" "318 118"; do
  set -- $corner
  seen=$(pixel "$shot" $((x + $1)) $((y + $2)))
  [[ "$seen" == "$(pixel "$before" $((x + $1)) $((y + $2)))" && "$seen" != "$background" ]] ||
    fail "corner $1,$2 is not cut away (it shows $seen)"
done

# PLAY is at (20, 12) to (68, 40) of the window.
xdotool mousemove $((x + 40)) $((y + 26))
sleep 0.2
xdotool mousemove $((x + 44)) $((y + 26))
sleep 0.2
xdotool click 1
sleep 0.3
grep -qx "button PLAY" "$out" || fail "no click on PLAY"

# The thumb starts at the left end of the track at (20, 82) to (220, 98).
xdotool mousemove $((x + 25)) $((y + 90))
sleep 0.2
xdotool mousedown 1
sleep 0.2
for to in 80 120 160; do
  xdotool mousemove $((x + to)) $((y + 90))
  sleep 0.2
done
xdotool mouseup 1
sleep 0.3
moves=$(grep -c "^trackbar SEEK 4 " "$out" || true)
(( moves >= 2 )) || fail "expected code 4 lines while dragging"
[[ $(grep -c "^trackbar SEEK 8 " "$out" || true) -eq 1 ]] || fail "expected one code 8 line"
last_move=$(grep "^trackbar SEEK 4 " "$out" | tail -1 | cut -d' ' -f4)
grep -qx "trackbar SEEK 8 $last_move" "$out" || fail "the release is not at the last move's position $last_move"

# The label TITLE at (22, 50) to (218, 70) and the bar LEVEL at (290, 16) to (304, 104).
xdotool mousemove $((x + 100)) $((y + 60))
sleep 0.1
xdotool click 1
sleep 0.3
grep -qx "text TITLE" "$out" || fail "no click on TITLE"
xdotool mousemove $((x + 296)) $((y + 60))
sleep 0.1
xdotool click 1
sleep 0.3
grep -qx "progress LEVEL" "$out" || fail "no click on LEVEL"

close_with_escape "the sample skin"

# A skin file naming no pictures: the message about the missing outline is shown on the screen,
# not centred on a window that is not shown yet.
empty=$(mktemp --suffix=.ini)
"$program" "$empty" >"$out" &
pid=$!
box=$(message_box_geometry 50)
rm -f "$empty"
[[ -n "$box" ]] || fail "no message about the missing outline"
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
read -r box_w box_h box_x box_y <<<"$box"
(( box_x >= 0 && box_y >= 0 && box_x + box_w <= screen_w && box_y + box_h <= screen_h )) ||
  fail "the message box is off the screen at $box"
# OK lets the uncut window come up; Escape closes it.
press_message_box_ok $box
for _ in $(seq 50); do
  xwininfo -root -tree | grep -q '"Hata"' || break
  sleep 0.1
done
xwininfo -root -tree | grep -q '"Hata"' && fail "OK did not close the message box"
sleep 0.5
close_with_escape "the empty skin"

# The sample with 4,000 more button keys, all empty entries: more than the loader's 16 KB key list
# holds, which skinview says on stderr; the skin still opens.
crowded_dir=$(mktemp -d)
cp "$SOURCE_DIR"/skins/sample/* "$crowded_dir/"
crowded="$crowded_dir/crowded.ini"
awk '{print} /^\[BUTTONINFO\]/ {for (i = 1000; i < 5000; ++i) print i "="}' "$skin" >"$crowded"
"$program" "$crowded" >"$out" 2>"$err" &
pid=$!
geometry=""
for _ in $(seq 100); do
  geometry=$(xwininfo -root -tree | grep '("skinview" "skinview")' | grep -oE " $mask_size\+-?[0-9]+\+-?[0-9]+" | head -1 || true)
  [[ -n "$geometry" && "$geometry" != *+-1000+* && -s "$err" ]] && break
  sleep 0.1
done
rm -rf "$crowded_dir"
[[ -n "$geometry" && "$geometry" != *+-1000+* ]] || fail "the crowded skin's window did not come up"
# A click on its background gives it the keyboard for the Escape below.
xdotool mousemove $(($(echo "$geometry" | cut -d+ -f2) + 160)) $(($(echo "$geometry" | cut -d+ -f3) + 112)) click 1
sleep 0.3
grep -q '^skinview: \[BUTTONINFO\] has more keys than fit the 16 KB key list; only the first [0-9]* are read$' "$err" ||
  fail "no warning about the cut section, stderr: $(cat "$err")"
close_with_escape "the crowded skin"
echo "skinview sample: outline, notifications, Escape, the outline message and the cut-section warning as expected"
