#!/bin/bash
# Message boxes at double and triple size on a 3840 x 2160 screen of their own: the box is S times
# the single-size box, every pixel outside its text (message, button labels, icon symbol) is the
# single-size pixel repeated S x S, while the text is drawn anew at S times the size; the buttons
# answer at their scaled places.
set -euo pipefail
source "$(dirname "$0")/../../scripts/xvfb.bash"
source "$(dirname "$0")/desktop_lib.bash"
program="$BUILD_DIR/tests/e2e/message_box/message_box"
work=$(mktemp -d)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
  stop_helpers
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

xvfb_start message_box_scaled 3840x2160

# Sets box_w, box_h, box_x and box_y to the geometry of the box titled $1 once it is up.
box_geometry() {
  local found=""
  for _ in $(seq 100); do
    found=$(xwininfo -root -tree | grep "\"$1\"" | grep -oE ' [0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -1 || true)
    [[ -n "$found" ]] && break
    sleep 0.1
  done
  [[ -n "$found" ]] || fail "no box titled \"$1\""
  read -r box_w box_h box_x box_y <<<"$(echo "$found" | tr 'x+' '  ')"
}
box_id() { xwininfo -root -tree | grep "\"$1\"" | awk '{print $1; exit}'; }

# Runs the two boxes at scale $1: photographs the first into $work/box$1.png, answers it with a
# click on Cancel and the second with Return; sets box_w and box_h to the first box's size.
run_at() {
  local scale=$1
  QUASEL_SCALE=$scale "$program" >"$work/out$scale" &
  pid=$!
  box_geometry Hata
  local w=$box_w h=$box_h x=$box_x y=$box_y
  sleep 0.5
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${w}x${h}+$x+$y" +repage "$work/box$scale.png"
  # Cancel is the second of two 75-pixel buttons 8 apart, centred, 12 above the bottom.
  local cw=$((w / scale))
  xdotool mousemove $((x + ((cw - 158) / 2 + 83 + 37) * scale)) $((y + h - (12 + 11) * scale))
  sleep 0.2
  xdotool click 1
  local second
  box_geometry Bilgi
  second=$(box_id Bilgi)
  key_in_window "$second" Return || fail "the second box at scale $scale does not have the focus"
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$pid" || true
  pid=""
  grep -qx "first 2" "$work/out$scale" || fail "at scale $scale a click on Cancel did not cancel: $(cat "$work/out$scale")"
  grep -qx "second 1" "$work/out$scale" || fail "at scale $scale Return did not confirm the second box"
  box_w=$w
  box_h=$h
}

run_at 1
w1=$box_w h1=$box_h

# The text areas in single-size pixels, "x0,y0 x1,y1" inclusive: the message beside the icon, the
# labels inside the two buttons, the symbol inside the icon.
left=$(((w1 - 158) / 2))
button_top=$((h1 - 35))
text_areas=("56,12 $((w1 - 13)),$((h1 - 48))"
  "$((left + 3)),$((button_top + 3)) $((left + 71)),$((button_top + 19))"
  "$((left + 86)),$((button_top + 3)) $((left + 154)),$((button_top + 19))"
  "18,18 37,37")
mask() {  # image scale out
  local args=() area
  for area in "${text_areas[@]}"; do
    read -r from to <<<"$area"
    IFS=, read -r x0 y0 <<<"$from"
    IFS=, read -r x1 y1 <<<"$to"
    args+=(-draw "rectangle $((x0 * $2)),$((y0 * $2)) $(((x1 + 1) * $2 - 1)),$(((y1 + 1) * $2 - 1))")
  done
  convert "$1" -fill "#00FF00" "${args[@]}" "$3"
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

for s in 2 3; do
  run_at $s
  ((box_w == s * w1 && box_h == s * h1)) || fail "the box is ${box_w}x$box_h at scale $s, not $s times ${w1}x$h1"
  echo "ok: the box is ${w1}x$h1 at single size and ${box_w}x$box_h at scale $s"

  convert "$work/box1.png" -sample "$((s * 100))%" "$work/blown.png"
  mask "$work/blown.png" $s "$work/blown_masked.png"
  mask "$work/box$s.png" $s "$work/box_masked.png"
  outside=$(differing "$work/blown_masked.png" "$work/box_masked.png")
  [[ "$outside" == "0" ]] || fail "at scale $s, $outside pixels outside the text differ from the single-size box"
  echo "ok: at scale $s every pixel outside the text is the single-size pixel repeated $s x $s"

  read -r from to <<<"${text_areas[0]}"
  IFS=, read -r x0 y0 <<<"$from"
  IFS=, read -r x1 y1 <<<"$to"
  crop="$(((x1 - x0 + 1) * s))x$(((y1 - y0 + 1) * s))+$((x0 * s))+$((y0 * s))"
  convert "$work/box$s.png" -crop "$crop" +repage "$work/text.png"
  convert "$work/blown.png" -crop "$crop" +repage "$work/text1.png"
  convert "$work/text.png" -sample "$((x1 - x0 + 1))x$((y1 - y0 + 1))!" -sample "$((s * 100))%" "$work/text_blocks.png"
  anew=$(differing "$work/text1.png" "$work/text.png")
  blocks=$(differing "$work/text.png" "$work/text_blocks.png")
  ((anew > 100)) || fail "the message at scale $s is the single-size text blown up ($anew pixels differ)"
  ((blocks > 100)) || fail "the message at scale $s is made of $s x $s blocks ($blocks pixels differ)"
  echo "ok: the message is drawn anew at scale $s ($anew pixels differ from the blown-up text, $blocks from blocks)"
done
echo "PASS"
