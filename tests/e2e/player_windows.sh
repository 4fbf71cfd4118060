#!/bin/bash
# The player's X windows: while idle only its own, since the tooltips of its buttons and labels wait
# without any; hovering a button brings one window for its tip, of the tip's size, which goes again
# when the pointer leaves.
set -euo pipefail
source "$(dirname "$0")/player_lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
trap player_cleanup EXIT

xdotool mousemove 1200 1000  # away from where the window comes up
player_start
sleep 1
expect_x_windows quasel 1 "idle"
echo "ok: one X window while idle"

player_point 47 98  # PLAY, whose tip reads "Play"
expect_x_windows quasel 2 "hovering PLAY"
size=$(x_windows quasel | awk -v own="$player_window" '$1 != own {split($2, g, "+"); print g[1]}')
width=${size%x*}
height=${size#*x}
((width > 4 && width < 100 && height > 4 && height < 40)) || fail "the tip's window is $size, not the size of \"Play\""
echo "ok: hovering PLAY adds one tip window of $size"

xdotool mousemove 1200 1000
expect_x_windows quasel 1 "after leaving"
echo "ok: the tip's window goes when the pointer leaves"

player_click 189 118  # QUIT
player_expect_clean_exit "QUIT"
