#!/bin/bash
# A window with a region shows what lies behind it through its cut-away part: a red window whose
# lower right quarter is cut away is photographed over a blue window that covers the desktop (a
# colour given to the root window itself is lost whenever the X server's last client leaves).
set -euo pipefail
program="$BUILD_DIR/tests/e2e/region_window/region_window"
shot=$(mktemp --suffix=.png)
pid=""
backdrop_pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  [[ -n "$backdrop_pid" ]] && kill "$backdrop_pid" 2>/dev/null || true
  rm -f "$shot"
}
trap cleanup EXIT

wait_for() {  # name size position (absolute, as "+x+y")
  local found=""
  for _ in $(seq 100); do
    found=$(xwininfo -root -tree | grep "\"$1\"" | grep -- " $2+" | grep -- " $3\$" || true)
    [[ -n "$found" ]] && return 0
    sleep 0.1
  done
  echo "FAIL: no $2 window \"$1\" at $3" >&2
  xwininfo -root -tree >&2
  exit 1
}

"$program" --backdrop 20 &
backdrop_pid=$!
wait_for "Region backdrop" "$(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')" "+0+0"
sleep 0.3
"$program" --region 20 &
pid=$!
wait_for "Region test" "200x150" "+100+100"
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
# Photographs the screen until the window has drawn itself (at most 5 s).
for _ in $(seq 50); do
  import -window root "$shot"
  [[ "$(pixel 150 120)" == "srgb(255,0,0)" && "$(pixel 50 50)" == "srgb(32,80,160)" ]] && break
  sleep 0.1
done
source "$(dirname "$0")/pixel_lib.bash"
red="srgb(255,0,0)"
behind="srgb(32,80,160)"
expect 150 120 "$red" "upper half of the window"
expect 150 220 "$red" "lower left quarter"
expect 250 220 "$behind" "cut-away lower right quarter"
expect 299 174 "$red" "last row of the upper half at its right end"
expect 299 175 "$behind" "first row of the cut-away"
expect 199 220 "$red" "last column of the lower left quarter"
expect 200 220 "$behind" "first column of the cut-away"
expect 50 50 "$behind" "backdrop outside the window"

# Input takes the shape too: over the cut-away the pointer is over the window behind.
window_at() { xdotool mousemove "$1" "$2" sleep 0.2 getmouselocation --shell | sed -n 's/^WINDOW=//p'; }
expect_window() {  # x y name what
  local under
  under=$(window_at "$1" "$2")
  if xdotool search --name "^$3\$" | grep -qx "$under"; then
    echo "ok: $4 at $1,$2 is over \"$3\""
  else
    echo "FAIL: $4 at $1,$2 is over window $under, not \"$3\"" >&2
    failed=1
  fi
}
expect_window 150 220 "Region test" "pointer on the lower left quarter"
expect_window 199 220 "Region test" "pointer on the last column of the lower left quarter"
expect_window 200 220 "Region backdrop" "pointer on the first column of the cut-away"
expect_window 250 220 "Region backdrop" "pointer on the cut-away"
exit $failed
