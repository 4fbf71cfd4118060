#!/bin/bash
# A repaint reaches the screen even when nothing else happens after it: a window grows, shows a
# green square in its new part, then paints a small blue square and only sleeps (no input, no
# timer due for 20 s). The blue square must show within a few seconds and the rest stay as painted.
set -euo pipefail
program="$BUILD_DIR/tests/e2e/late_repaint/late_repaint"
shot=$(mktemp --suffix=.png)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -f "$shot"
}
trap cleanup EXIT

"$program" &
pid=$!
window=""
for _ in $(seq 100); do
  window=$(xwininfo -root -tree | awk '/"Late repaint"/ && !found {print $1; found = 1}')
  [[ -n "$window" ]] && break
  sleep 0.05
done
[[ -n "$window" ]] || { echo "FAIL: no window titled \"Late repaint\"" >&2; exit 1; }
# A client point x y of the window in the last photograph.
pixel() {
  local info
  info=$(xwininfo -id "$window")
  local left top
  left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  convert "$shot" -format "%[pixel:p{$((left + $1)),$((top + $2))}]" info:
}
blue="srgb(0,0,255)"
# The blue square is painted 1.2 s after the start; a repaint left unsent never shows.
for _ in $(seq 50); do
  import -window root "$shot"
  [[ "$(pixel 20 15)" == "$blue" ]] && break
  sleep 0.1
done
source "$(dirname "$0")/pixel_lib.bash"
expect 20 15 "$blue" "the small square painted last"
expect 170 115 "srgb(0,255,0)" "the green square in the grown part"
expect 60 40 "srgb(128,128,128)" "the grey background"
expect 199 139 "srgb(128,128,128)" "the last pixel of the grown window"
exit $failed
