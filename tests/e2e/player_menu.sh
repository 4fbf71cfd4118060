#!/bin/bash
# The right-click menu on the player's background: it pops up at the pointer, closes on Escape, on
# a click on the window outside it and on a click on the desktop without doing anything, is worked
# by the keyboard, and its items switch double size, open the About box and quit. A click on the
# bare desktop closes it with no window manager on the display too; the rest runs under one, the
# test's own openbox when the display has none.
set -euo pipefail
source "$(dirname "$0")/player_lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
wm_pid=""
cleanup() {
  player_cleanup
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
}
trap cleanup EXIT
start_openbox() {
  openbox --sm-disable </dev/null >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    wm_running && break
    sleep 0.1
  done
  wm_running || fail "openbox did not start"
}

# The id of a shown top-level window whose top-left corner is at screen point x y, if any.
window_at() {
  local id
  for id in $(xwininfo -root -tree | awk -v at="+$1+$2" '$1 ~ /^0x/ && $NF == at {print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable" && echo "$id" && return
  done
  true
}
# The window's scale: its pixels on the screen per pixel of its own.
scale=1
# Right-clicks the background (the speaker grille) and waits for the menu there (at most 2 s).
open_menu() {
  sleep 0.3
  player_point $((240 * scale)) $((60 * scale))
  sleep 0.1
  xdotool click 3
  menu_x=$((player_x + 240 * scale))
  menu_y=$((player_y + 60 * scale))
  for _ in $(seq 40); do
    [[ -n "$(window_at "$menu_x" "$menu_y")" ]] && return
    sleep 0.05
  done
  fail "no menu at $menu_x,$menu_y after a right click on the background"
}
expect_menu_closed() {
  for _ in $(seq 40); do
    [[ -z "$(window_at "$menu_x" "$menu_y")" ]] && break
    sleep 0.05
  done
  [[ -z "$(window_at "$menu_x" "$menu_y")" ]] || fail "$1: the menu is still open"
  kill -0 "$player_pid" 2>/dev/null || fail "$1: the player ended"
  [[ -z "$(xwininfo -root -tree | grep -F '"About QMZ": ' || true)" ]] || fail "$1: the About box opened"
  echo "ok: $1"
}
# Waits up to 2 s for the player to end, cleanly.
expect_ended() {
  for _ in $(seq 40); do
    kill -0 "$player_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$player_pid" 2>/dev/null && fail "$1: the program did not end"
  player_expect_clean_exit "$1"
  echo "ok: $1"
}

# The player's window and its width on the screen.
player_width() {
  player_window=$(xwininfo -root -tree | awk '/"Quasel music dizk"/ && !found {print $1; found = 1}')
  xwininfo -id "$player_window" | awk '/Width:/ {print $2}'
}
read -r screen_w screen_h <<<"$(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
click_desktop() { xdotool mousemove $((screen_w - 20)) $((screen_h - 20)) click 1; }

if wm_running; then
  echo "skip: the display has a window manager, so the bare desktop cannot be clicked"
else
  player_start
  sleep 0.5
  player_locate
  open_menu
  click_desktop
  expect_menu_closed "without a window manager, a click on the bare desktop closes the menu"
  # That click ended outside too: the next one on the window is a whole click, and QUIT ends the player.
  player_click 189 118
  expect_ended "QUIT after the menu closed by a click on the bare desktop"
  start_openbox
fi

player_start
sleep 0.5
player_locate

open_menu
xdotool key Escape
expect_menu_closed "Escape closes the menu"

open_menu
player_point 20 20
xdotool click 1
expect_menu_closed "a click on the window outside the menu closes the menu"

open_menu
click_desktop
expect_menu_closed "a click on the desktop closes the menu"

# Down, Down: About, then past the separator to Double size; Return chooses it, and again.
width=$(player_width)
for want in $((width * 2)) "$width"; do
  open_menu
  xdotool key Down Down Return
  for _ in $(seq 40); do
    [[ "$(player_width)" == "$want" ]] && break
    sleep 0.05
  done
  [[ "$(player_width)" == "$want" ]] || fail "Double size in the menu: the window is $(player_width) wide, not $want"
  player_locate
  scale=$((want / width))
  echo "ok: Double size in the menu makes the window $want wide"
done

# Down highlights the first item, About; Return chooses it.
open_menu
xdotool key Down Return
about=$(window_titled "About QMZ")
[[ -n "$about" ]] || fail "About in the menu opens no About box"
echo "ok: the menu's About opens the About box"
sleep 0.3
xdotool key Return
window_gone "About QMZ" || fail "Return does not close the About box"
kill -0 "$player_pid" 2>/dev/null || fail "the player ended with the About box"
echo "ok: Return closes the About box and the player goes on"

# Q is Quit's key: the program ends as QUIT ends it.
open_menu
xdotool key q
expect_ended "Quit in the menu ends the program"
