#!/bin/bash
# The player on a desktop with a window manager (openbox) and a panel that reserves the bottom of
# the screen (tint2): dragging the background moves the window, which snaps to the screen edge and
# to the panel, and MINIMIZE iconifies it. Either helper that is missing runs for this test alone.
set -euo pipefail
source "$(dirname "$0")/player_lib.bash"
helpers=()
cleanup() {
  player_cleanup
  local pid
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

read -r screen_w screen_h <<<"$(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
work_bottom() { xprop -root _NET_WORKAREA 2>/dev/null | awk -F'[=,]' 'NF >= 5 && !done {print $3 + $5; done = 1}'; }
source "$(dirname "$0")/desktop_lib.bash"
wm_start
if [[ "$(work_bottom)" == "" || "$(work_bottom)" -ge "$screen_h" ]]; then
  tint2 </dev/null >/dev/null 2>&1 &
  helpers+=($!)
  for _ in $(seq 50); do
    [[ -n "$(work_bottom)" && "$(work_bottom)" -lt "$screen_h" ]] && break
    sleep 0.1
  done
fi
panel_top=$(work_bottom)
((panel_top < screen_h)) || fail "no panel reserves the bottom of the screen"
echo "screen ${screen_w}x${screen_h}, panel from y = $panel_top"

player_start
sleep 0.5
player_locate

# Drags the window by a point of its background (the speaker grille) to put its corner at x y.
drag_to() {
  local from_x=$((player_x + 240)) from_y=$((player_y + 60))
  xdotool mousemove "$from_x" "$from_y" mousedown 1
  local step
  for step in 1 2 3 4; do
    xdotool mousemove $((from_x + ($1 - player_x) * step / 4)) $((from_y + ($2 - player_y) * step / 4))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.3
  player_locate
}
expect_at() {
  [[ "$player_x,$player_y" == "$1,$2" ]] || fail "$3: the window is at $player_x,$player_y, not $1,$2"
  echo "ok: $3 ($1,$2)"
}

drag_to 300 250
expect_at 300 250 "dragging the background moves the window"
drag_to $((screen_w - 272 - 9)) 300
expect_at $((screen_w - 272)) 300 "it snaps to the right screen edge"
drag_to 8 $((panel_top - 187 - 10))
expect_at 0 $((panel_top - 187)) "it snaps to the left edge and onto the panel"

player_click 166 118
wait_iconic "$player_window" || fail "MINIMIZE does not iconify the window"
echo "ok: MINIMIZE iconifies the window"
