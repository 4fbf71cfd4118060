#!/bin/bash
# Dragging the player by its background in sixty small steps, back and forth: after each release
# the window stands exactly where the pointer took it, however the desktop's last motion reports
# arrive around the release.
set -euo pipefail
source "$(dirname "$0")/player_lib.bash"
trap player_cleanup EXIT

player_start
sleep 0.5
# Off the screen's edges, so that no snap moves it.
xdotool mousemove $((player_x + 240)) $((player_y + 60)) mousedown 1 mousemove 500 300 mousemove 640 360 mouseup 1
sleep 0.5
player_locate
for stroke in $(seq 16); do
  dx=$((stroke % 2 == 0 ? 300 : -300)) dy=$((stroke % 2 == 0 ? 40 : -40))
  want="$((player_x + dx)),$((player_y + dy))"
  from_x=$((player_x + 240)) from_y=$((player_y + 60))
  steps=(mousemove "$from_x" "$from_y" mousedown 1)
  for i in $(seq 60); do steps+=(mousemove $((from_x + dx * i / 60)) $((from_y + dy * i / 60))); done
  xdotool "${steps[@]}" mouseup 1
  sleep 0.4
  player_locate
  [[ "$player_x,$player_y" == "$want" ]] || fail "stroke $stroke: the window is at $player_x,$player_y, not $want"
done
echo "ok: sixteen drags of sixty steps end where the pointer ended"
