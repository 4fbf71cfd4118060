#!/bin/bash
# A skin whose mask is the 1024 x 1024 checkerboard (524,288 one-pixel rectangles) in the skin preview
# program: the outline is refused with the message box, the X server keeps answering, and after OK
# the window comes up uncut, showing the mask's own white pixels, and can be moved.
set -euo pipefail
source "$SOURCE_DIR/tests/e2e/skinview_lib.bash"
program="$BUILD_DIR/skinview"
skin_dir=$(mktemp -d)
shot=$(mktemp --suffix=.png)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$skin_dir" "$shot"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The X server answers a client within 10 s.
answers() { timeout 10 xdpyinfo >/dev/null 2>&1; }
pixel() { convert "$shot" -crop "1x1+$1+$2" -depth 8 txt: | tail -1 | sed -E 's/.*#([0-9A-Fa-f]{6}).*/\1/'; }
# The skin window's id once it is shown (it exists at its size, unmapped, from before the message).
shown_window() {
  local id
  id=$(xwininfo -root -tree | grep '("skinview" "skinview")' | grep -E ' 1024x1024\+' | awk '{print $1}' | head -1)
  [[ -n "$id" ]] && xwininfo -id "$id" | grep -q IsViewable && echo "$id"
}
# Where the window is now, as "X Y".
window_place() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}'; }

cp "$SOURCE_DIR/tests/inputs/masks/checker1024.bmp" "$skin_dir/"
printf '[Screen]\nMain=checker1024.bmp\n' >"$skin_dir/checker.ini"
"$program" "$skin_dir/checker.ini" >/dev/null &
pid=$!
read -r box_w box_h box_x box_y < <(message_box_geometry 100)
[[ -n "${box_w:-}" ]] || fail "no message about the refused outline"
answers || fail "the X server does not answer while the message is shown"
press_message_box_ok "$box_w" "$box_h" "$box_x" "$box_y"
window=""
for _ in $(seq 100); do
  window=$(shown_window || true)
  [[ -n "$window" ]] && ! xwininfo -root -tree | grep -q '"Hata"' && break
  sleep 0.1
done
[[ -n "$window" ]] || fail "the skin window was not shown after OK"
xwininfo -id "$window" -shape | grep -q 'No window shape defined' || {
  xwininfo -id "$window" -shape >&2
  fail "the window was given a shape"
}

# A white pixel of the mask is part of the window: it shows the skin's white, not the desktop.
seen=""
for _ in $(seq 50); do
  read -r x y < <(window_place "$window")
  import -window root "$shot"
  seen="$(pixel $((x + 1)) "$y") $(pixel "$x" "$y")"
  [[ "$seen" == "FFFFFF 000000" ]] && break
  sleep 0.1
done
[[ "$seen" == "FFFFFF 000000" ]] || fail "the window's first pixels at $x,$y are $seen, not the mask's FFFFFF 000000"

xdotool windowmove "$window" $((x + 40)) $((y + 40))
answers || fail "the X server does not answer after the window moved"
kill -0 "$pid" 2>/dev/null || fail "skinview ended"
echo "skinview checkerboard: outline refused with the message, server answering, window uncut and movable"
