#!/bin/bash
# The window opens where it was when the program last ended: dragged away and ended by QUIT, the
# next start shows it at the same place; a place no longer on the screen is not taken.
set -euo pipefail
source "$(dirname "$0")/player_lib.bash"
trap player_cleanup EXIT

expect_at() {
  [[ "$player_x,$player_y" == "$1,$2" ]] || fail "$3: the window is at $player_x,$player_y, not $1,$2"
  echo "ok: $3 ($1,$2)"
}
quit() {
  player_click 189 118
  player_expect_clean_exit "$1"
}

player_start
sleep 0.5
first_x=$player_x
first_y=$player_y
# Drags the window by its background (the speaker grille) by 300, 250.
xdotool mousemove $((player_x + 240)) $((player_y + 60)) mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove $((player_x + 240 + 75 * step)) $((player_y + 60 + 62 * step + step / 2))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3
player_locate
moved_x=$player_x
moved_y=$player_y
[[ "$moved_x,$moved_y" != "$first_x,$first_y" ]] || fail "the drag did not move the window"
quit "the first run"

player_start
sleep 0.3
player_locate
expect_at "$moved_x" "$moved_y" "the next start opens where the window was"
quit "the second run"

printf '[window]\nx=5000\ny=4000\n' >"$XDG_STATE_HOME/quasel/state.ini"
player_start
sleep 0.3
player_locate
expect_at "$first_x" "$first_y" "a place off the screen gives the first place"
quit "the third run"
