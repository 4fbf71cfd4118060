#!/bin/bash
# One whole run of the player for the sanitizer builds: start it, hover and press every button,
# seek, drag the window, open and close its right-click menu, minimise and restore it, then end it
# one way:
#   whole_run.bash PROGRAM quit|escape|close
# quit presses QUIT, escape types Escape, close asks the window manager to close the window. The
# run fails unless the program ends within a few seconds with status 0 and writes nothing to stderr
# but SDL's disk driver notice, so any sanitizer report fails it. Needs DISPLAY with a window
# manager (for close and minimise); the sanitizer options come from the caller's environment.
set -euo pipefail
[[ $# == 2 && "$2" =~ ^(quit|escape|close)$ ]] || {
  echo "usage: $0 PROGRAM quit|escape|close" >&2
  exit 2
}
here=$(dirname "$0")
# player_lib.bash names the program after BUILD_DIR; here the argument names it.
BUILD_DIR=$(dirname "$1")
source "$here/../player_lib.bash"
source "$here/../desktop_lib.bash"
player_program=$1
method=$2

# HOME hands its address to the desktop's opener: a stand-in records it instead of starting a browser.
opener_dir=$(mktemp -d)
opened="$opener_dir/opened"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$opened" >"$opener_dir/xdg-open"
chmod +x "$opener_dir/xdg-open"
export PATH="$opener_dir:$PATH"

finish() {
  local status=$?
  if ((status != 0)) && [[ -s "$player_err" ]]; then
    echo "--- $method: the program's stderr ---" >&2
    cat "$player_err" >&2
  fi
  player_cleanup
  rm -rf "$opener_dir"
}
trap finish EXIT

# Polls a condition every 50 ms for at most $1 tenths of a second.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq $((tenths * 2))); do
    "$@" && return 0
    sleep 0.05
  done
  "$@"
}
viewable() { xwininfo -id "$player_window" 2>/dev/null | grep -q "IsViewable"; }
iconic() { xprop -id "$player_window" WM_STATE 2>/dev/null | grep -q "Iconic"; }
tooltip_shown() {
  local id
  for id in $(xwininfo -root -tree | awk '/\("quasel"/ {print $1}'); do
    [[ "$id" != "$player_window" ]] && xwininfo -id "$id" | grep -q "IsViewable" && return 0
  done
  return 1
}
focused() { [[ $(($(xdotool getwindowfocus))) == $((player_window)) ]]; }
ended() { ! kill -0 "$player_pid" 2>/dev/null; }

wait_for 50 wm_running || fail "no window manager runs on $DISPLAY"
started=$(date +%s%N)
player_start
wait_for 50 viewable || fail "the window is not shown"
player_locate

# Every button lit in turn and its tooltip up; the first tip has to show at all.
hovered=0
for point in "189 118" "166 118" "136 96" "111 102" "77 106" "47 98" "20 86" "77 169"; do
  player_point $point
  if ((hovered++ == 0)); then
    wait_for 30 tooltip_shown || fail "hovering QUIT shows no tooltip"
  else
    sleep 0.4
  fi
done

# The transport: a pause and a stop each resumed, two tracks on and one back, then a seek.
first_titles=$(titles_now)
for point in "77 106" "47 98" "111 102" "47 98" "136 96" "136 96" "20 86"; do
  player_click $point
done
[[ "$(titles_now)" != "$first_titles" ]] || fail "NEXT and PREV do not change the track"
player_point 11 143
xdotool mousedown 1
for x in 40 70 100; do
  player_point "$x" 143
  sleep 0.05
done
xdotool mouseup 1
sleep 0.2

# HOME reaches the opener with the address of the home page beside the program.
player_click 77 169
wait_for 30 test -s "$opened" || fail "HOME does not reach the opener"
grep -qx "file://.*/share/quasel/index.html" "$opened" || fail "HOME hands the opener $(cat "$opened")"

# The background drags the window; a right-click on it opens the menu, which Escape closes.
old_x=$player_x
old_y=$player_y
xdotool mousemove $((player_x + 240)) $((player_y + 60)) mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove $((old_x + 240 + 40 * step)) $((old_y + 60 + 30 * step))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3
player_locate
[[ "$player_x,$player_y" != "$old_x,$old_y" ]] || fail "dragging the background does not move the window"
player_point 240 60
xdotool click 3
sleep 0.3
xdotool key Escape
sleep 0.2

# MINIMIZE iconifies; the window manager brings the window back, focused for the keyboard.
player_click 166 118
wait_for 30 iconic || fail "MINIMIZE does not iconify the window"
wmctrl -i -a "$player_window"
wait_for 30 viewable || fail "the window does not come back from the icon"
wait_for 30 focused || fail "the restored window has no keyboard focus"
player_locate

quit_at=$(date +%s%N)
case "$method" in
  quit) player_click 189 118 ;;
  escape) xdotool key Escape ;;
  close) wmctrl -i -c "$player_window" ;;
esac
wait_for 50 ended || fail "$method did not end the process within 5 s"
player_expect_clean_exit "$method"
echo "ok: $method, whole run $((($(date +%s%N) - started) / 1000000)) ms, exit $((($(date +%s%N) - quit_at) / 1000000)) ms"
