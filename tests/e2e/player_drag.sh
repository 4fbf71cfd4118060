#!/bin/bash
# Dragging the player by its background in sixty small steps, twice up and left with the second
# press right after the first release, then back: every time the window stands where the pointer
# took it. Meanwhile the program is stopped and resumed again and again, as a loaded machine
# deschedules it, so that it reads presses and motions long after it last moved the window,
# measured where the window stood then.
set -euo pipefail
source "$(dirname "$0")/player_lib.bash"
pauser_pid=""
stop_pausing() {
  if [[ -n "$pauser_pid" ]]; then
    kill "$pauser_pid" 2>/dev/null || true
    wait "$pauser_pid" 2>/dev/null || true
    pauser_pid=""
  fi
  [[ -n "$player_pid" ]] && kill -CONT "$player_pid" 2>/dev/null || true
}
trap 'stop_pausing; player_cleanup' EXIT
# Stops the program for 0.1 to 0.4 s at a time, letting it run 1 to 9 ms in between.
start_pausing() {
  (while :; do
    kill -STOP "$player_pid"
    sleep "0.$((RANDOM % 4 + 1))"
    kill -CONT "$player_pid"
    sleep 0.00$((RANDOM % 9 + 1))
  done) &
  pauser_pid=$!
}

player_start
sleep 0.5
# Off the screen's edges, so that no snap moves it.
xdotool mousemove $((player_x + 240)) $((player_y + 60)) mousedown 1 mousemove 500 300 mousemove 640 360 mouseup 1
sleep 0.5
player_locate
home="$player_x,$player_y"
# A stroke by $1,$2 from where the last one ended, each step 10 ms apart.
stroke() {
  local from_x=$((player_x + 240)) from_y=$((player_y + 60)) i
  steps+=(mousemove "$from_x" "$from_y" sleep 0.05 mousedown 1)
  for i in $(seq 60); do steps+=(mousemove $((from_x + $1 * i / 60)) $((from_y + $2 * i / 60)) sleep 0.01); done
  steps+=(mouseup 1)
  player_x=$((player_x + $1)) player_y=$((player_y + $2))
}
# Two strokes up and left in one xdotool run, which does not wait for the program to catch up: the
# second press comes while the window still lags behind the pointer, but over it (the grip is far
# from the window's left and top edges). Then one stroke back at leisure.
for round in $(seq 6); do
  steps=()
  stroke -150 -20
  stroke -150 -20
  want="$player_x,$player_y"
  start_pausing
  xdotool "${steps[@]}" sleep 0.5
  stop_pausing
  sleep 0.5
  player_locate
  [[ "$player_x,$player_y" == "$want" ]] || fail "round $round: the window is at $player_x,$player_y, not $want"
  steps=()
  stroke 300 40
  xdotool "${steps[@]}"
  sleep 0.5
  player_locate
  [[ "$player_x,$player_y" == "$home" ]] || fail "round $round: the window is at $player_x,$player_y, not back at $home"
done
echo "ok: six rounds of two quick drags and one back, of sixty steps each, end where the pointer ended"
