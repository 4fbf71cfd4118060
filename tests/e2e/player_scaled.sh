#!/bin/bash
# The player at double size on a 3840 x 2160 screen of its own: the window, its outline and every
# pixel outside the text lines are the single-size window's pixels repeated 2 x 2, while the text is
# drawn anew at twice the size; every button answers at its doubled place, the thumb and the window
# drag (the window snaps to the screen edge in its own pixels), and Ctrl+D switches the size.
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.bash"
source "$(dirname "$0")/player_lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
work=$(mktemp -d)
cleanup() {
  player_cleanup
  rm -rf "$work"
  stop_helpers
}
trap cleanup EXIT

xvfb_start player_scaled 3840x2160
# A root of one colour that the skin never uses shows the outline.
outside="srgb(255,0,255)"
convert -size 8x8 "xc:#FF00FF" "$work/root.png"
display -window root "$work/root.png" || true
wm_start
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$work/opened" >"$work/browser"
chmod +x "$work/browser"
export BROWSER="$work/browser"

# Client coordinates of the player are its own pixels, each `scale` x `scale` on the screen.
scale=1
player_point() { xdotool mousemove $((player_x + $1 * scale + scale / 2)) $((player_y + $2 * scale + scale / 2)); }
player_region() {
  convert "$player_shot" -crop "$(($3 * scale))x$(($4 * scale))+$((player_x + $1 * scale))+$((player_y + $2 * scale))" \
    +repage -format "%#" info:
}
window_size() { xwininfo -id "$player_window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
wait_for_size() {
  for _ in $(seq 40); do
    [[ "$(window_size)" == "$1" ]] && return 0
    sleep 0.05
  done
  fail "$2: the window is $(window_size), not $1"
}
wait_for_skin() {
  for _ in $(seq 40); do
    player_locate
    player_snap
    [[ "$(player_pixel $((player_x + 100 * scale)) $((player_y + 100 * scale)))" != "$outside" ]] && return 0
    sleep 0.1
  done
  fail "the skin is not drawn"
}
# The window stopped, with the pointer away, photographed into $1.
stopped_photo() {
  player_click 111 102
  xdotool mousemove 3800 2100
  sleep 1.5
  player_snap
  convert "$player_shot" -crop "$((272 * scale))x$((187 * scale))+$player_x+$player_y" +repage "$1"
}
# Pixels of the image $1 where image $2 differs.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# The text lines (title, author, position), in single-size pixels: x y w h.
text_areas=("14 29 195 27" "150 72 64 12")
mask_text() {
  local args=() area x y w h
  for area in "${text_areas[@]}"; do
    read -r x y w h <<<"$area"
    args+=(-draw "rectangle $((x * 2)),$((y * 2)) $(((x + w) * 2 - 1)),$(((y + h) * 2 - 1))")
  done
  convert "$1" -fill "#00FF00" "${args[@]}" "$2"
}

QUASEL_SCALE=1 player_start
wait_for_size 272x187 "at QUASEL_SCALE=1"
wait_for_skin
stopped_photo "$work/one.png"
player_click 189 118
player_expect_clean_exit "QUIT at single size"

scale=2
QUASEL_SCALE=2 player_start
wait_for_size 544x374 "at QUASEL_SCALE=2"
wait_for_skin
stopped_photo "$work/two.png"
echo "ok: the window is 544 x 374"

convert "$work/one.png" -sample 200% "$work/doubled.png"
mask_text "$work/doubled.png" "$work/doubled_masked.png"
mask_text "$work/two.png" "$work/two_masked.png"
wrong=$(differing "$work/two_masked.png" "$work/doubled_masked.png")
((wrong == 0)) || fail "$wrong pixels outside the text lines are not the single-size pixels doubled"
outside_count() { convert "$1" -fill black +opaque "#FF00FF" -fill white -opaque "#FF00FF" -format "%[fx:round(mean*w*h)]" info:; }
one_outside=$(outside_count "$work/one.png")
two_outside=$(outside_count "$work/two.png")
((one_outside > 0 && two_outside == 4 * one_outside)) ||
  fail "the outline shows $two_outside root pixels, not 4 x $one_outside"
echo "ok: outside the text every pixel, and the outline, is the single-size window doubled"

for area in "${text_areas[@]}"; do
  read -r x y w h <<<"$area"
  crop="$((w * 2))x$((h * 2))+$((x * 2))+$((y * 2))"
  convert "$work/two.png" -crop "$crop" +repage "$work/text.png"
  convert "$work/text.png" -sample 50% -sample 200% "$work/text_blocks.png"
  finer=$(differing "$work/text.png" "$work/text_blocks.png")
  # Any pixel unlike the rest of its 2 x 2 block is detail that doubled text could not hold.
  ((finer > 0)) || fail "the text at $area is a 2 x 2 repetition ($finer finer pixels)"
done
echo "ok: the text is drawn at twice the size, not doubled"

first_titles=$(titles_now)
press() {
  player_click "$1" "$2"
  settle
}
press 47 98 && expect_sound "after PLAY"
press 77 106 && expect_silence "after PAUSE"
press 47 98 && expect_sound "after resuming"
press 136 96 && [[ "$(titles_now)" != "$first_titles" ]] || fail "NEXT does not change the texts"
press 20 86 && [[ "$(titles_now)" == "$first_titles" ]] || fail "PREV does not bring back the first track's texts"
press 111 102 && expect_silence "after STOP"
player_click 77 169
for _ in $(seq 40); do
  [[ -s "$work/opened" ]] && break
  sleep 0.05
done
[[ -s "$work/opened" ]] || fail "the home page button opens nothing"
echo "ok: PLAY, PAUSE, NEXT, PREV, STOP and the home page button at doubled places"

player_click 47 98
start_bar=$(bar_now)
xdotool mousemove $((player_x + 23)) $((player_y + 287)) mousedown 1 sleep 0.05 mousemove $((player_x + 120)) \
  $((player_y + 287)) sleep 0.05 mousemove $((player_x + 207)) $((player_y + 287)) sleep 0.05 mouseup 1
sleep 1
[[ "$(bar_now)" != "$start_bar" ]] || fail "the thumb does not follow the drag"
expect_sound "after seeking"
echo "ok: dragging the thumb seeks"

# The window follows a drag of its background in whole pixels of its own, and snaps to the
# right edge of the 1920-pixel-wide screen it sees.
drag_by() {
  local from_x=$((player_x + 480)) from_y=$((player_y + 120)) step
  xdotool mousemove "$from_x" "$from_y" mousedown 1
  for step in 1 2 3 4; do
    xdotool mousemove $((from_x + $1 * step / 4)) $((from_y + $2 * step / 4))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.3
  player_locate
}
start_x=$player_x start_y=$player_y
drag_by 600 400
[[ "$player_x,$player_y" == "$((start_x + 600)),$((start_y + 400))" ]] ||
  fail "a drag by 600,400 moved the window from $start_x,$start_y to $player_x,$player_y"
drag_by $((3840 - 544 - 18 - player_x)) 0
((player_x == 3840 - 544)) || fail "the window does not snap to the right edge (x = $player_x)"
echo "ok: the window drags and snaps in its own pixels"

# Ctrl+D switches the size, the window's corner staying on its screen pixel.
player_click 240 60
corner="$player_x,$player_y"
xdotool key ctrl+d
wait_for_size 272x187 "after Ctrl+D"
scale=1
wait_for_skin
[[ "$player_x,$player_y" == "$corner" ]] || fail "after Ctrl+D the window is at $player_x,$player_y, not $corner"
xdotool key ctrl+d
wait_for_size 544x374 "after a second Ctrl+D"
scale=2
wait_for_skin
[[ "$player_x,$player_y" == "$corner" ]] || fail "after a second Ctrl+D the window is at $player_x,$player_y, not $corner"
echo "ok: Ctrl+D switches between single and double size in place"

player_click 166 118
wait_iconic "$player_window" || fail "MINIMIZE does not iconify the window"
echo "ok: MINIMIZE at its doubled place"

xdotool windowactivate "$player_window"
wait_for_skin
player_click 189 118
for _ in $(seq 20); do
  kill -0 "$player_pid" 2>/dev/null || break
  sleep 0.05
done
player_expect_clean_exit "QUIT at double size"
echo "ok: QUIT at its doubled place ends the program quietly"
