#!/bin/bash
# The player as a user meets it: music within a second, the skin in its shape with the first
# track's texts, a hover that lights a button and shows its tooltip, the transport buttons heard
# and seen, seeking with the thumb, and QUIT ending the process at once and quietly.
set -euo pipefail
source "$(dirname "$0")/player_lib.bash"
trap player_cleanup EXIT

started=$(date +%s%N)
player_start
until (($(tr -d '\000' <"$player_audio" | wc -c) > 0)); do
  (($(date +%s%N) - started < 1000000000)) || fail "no music within a second of the start"
  sleep 0.02
done
echo "ok: music after $((($(date +%s%N) - started) / 1000000)) ms"

# The shape: a corner of the bounding box is cut away and shows the root window behind it.
# A window manager may take a moment to map the window: photograph until the skin shows (3 s).
for _ in $(seq 30); do
  player_locate
  player_snap
  root_pixel=$(player_pixel 1000 900)
  [[ "$(player_pixel $((player_x + 100)) $((player_y + 100)))" != "$root_pixel" ]] && break
  sleep 0.1
done
[[ "$(player_pixel $((player_x + 100)) $((player_y + 100)))" != "$root_pixel" ]] || fail "the skin is not drawn"
[[ "$(player_pixel $((player_x + 270)) $((player_y + 2)))" == "$root_pixel" ]] ||
  fail "the top-right corner is not cut away"
first_titles=$(player_region 14 29 195 27)
echo "ok: the skin in its shape"

# Hover over PLAY: its face changes and a tooltip window shows.
player_snap
play_face=$(player_region 31 77 32 42)
player_point 47 98
sleep 1.2
player_snap
[[ "$(player_region 31 77 32 42)" != "$play_face" ]] || fail "hovering PLAY does not light it"
tips=0
for id in $(xwininfo -root -tree | awk '/\("quasel"/ {print $1}'); do
  [[ "$id" == "$player_window" ]] && continue
  xwininfo -id "$id" | grep -q "IsViewable" && tips=$((tips + 1))
done
((tips == 1)) || fail "hovering PLAY shows $tips tooltip windows"
echo "ok: hover lights PLAY and shows its tooltip"

# STOP silences and freezes the info line; PLAY starts again.
playing_info=$(info_now)
player_click 111 102
settle
expect_silence "after STOP"
stopped_info=$(info_now)
sleep 0.3
[[ "$(info_now)" == "$stopped_info" && "$stopped_info" != "$playing_info" ]] || fail "STOP does not show a fixed text"
player_click 47 98
settle
expect_sound "after PLAY"
echo "ok: STOP silences, PLAY starts again"

# PAUSE silences; PLAY resumes. (The position text is longer than its label, so it scrolls even
# while paused: the screen cannot tell a pause from a stop.)
player_click 77 106
settle
expect_silence "after PAUSE"
player_click 47 98
settle
expect_sound "after resuming"
echo "ok: PAUSE and PLAY resume"

# NEXT and PREV change the texts and keep the music going; PREV brings back the first track's.
player_click 136 96
settle
expect_sound "after NEXT"
[[ "$(titles_now)" != "$first_titles" ]] || fail "NEXT does not change the texts"
player_click 20 86
settle
expect_sound "after PREV"
[[ "$(titles_now)" == "$first_titles" ]] || fail "PREV does not bring back the first track's texts"
echo "ok: NEXT and PREV"

# Dragging the thumb to the middle seeks there: the bar stays moved after the release.
start_bar=$(bar_now)
player_point 11 143
xdotool mousedown 1
for x in 40 70 100 103; do
  player_point "$x" 143
  sleep 0.05
done
sleep 0.2
[[ "$(bar_now)" != "$start_bar" ]] || fail "the thumb does not follow the drag"
xdotool mouseup 1
sleep 1
expect_sound "after seeking"
[[ "$(bar_now)" != "$start_bar" ]] || fail "the thumb went back after the seek"
echo "ok: dragging the thumb seeks"

# QUIT ends the process at once, with no error output.
player_click 189 118
for _ in $(seq 20); do
  kill -0 "$player_pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$player_pid" 2>/dev/null; then fail "QUIT did not end the process within a second"; fi
player_expect_clean_exit "QUIT"
echo "ok: QUIT ends the process quietly"
