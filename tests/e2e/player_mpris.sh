#!/bin/bash
# The player steered from the desktop's side: a real media-controls client (playerctl) on a
# session bus of the test's own. Every command is checked against what the player shows and what
# it plays, and every answer against the module itself; the announcements (status and track
# changes, seeks) are followed as a desktop panel follows them. The keyboard and the media keys of
# the focused window run the same commands.
set -euo pipefail
if [[ -z "${QUASEL_TEST_BUS:-}" ]]; then
  exec env QUASEL_TEST_BUS=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v "^dbus-daemon\[" >&2)
fi
source "$(dirname "$0")/player_lib.bash"
follow_log=$(mktemp)
seek_log=$(mktemp)
watchers=()
cleanup() {
  local pid
  for pid in "${watchers[@]}"; do kill "$pid" 2>/dev/null || true; done
  player_cleanup
  rm -f "$follow_log" "$seek_log"
}
trap cleanup EXIT

player_property() {
  dbus-send --session --print-reply=literal --dest=org.mpris.MediaPlayer2.quasel /org/mpris/MediaPlayer2 \
    org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player "string:$1" | awk '{print $NF}'
}
seconds() { awk "BEGIN {printf \"%.3f\", $1}"; }
# |a - b| <= tolerance, in seconds.
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {d = a - b; exit !(d <= t && -d <= t)}'; }
audio_seconds() { awk -v bytes="$(stat -c %s "$player_audio")" 'BEGIN {printf "%.3f", bytes / 352800}'; }
# The module's length as the reference player reads it, in milliseconds.
module_length_ms() {
  openmpt123 --info "$1" 2>/dev/null |
    awk -F': *' '/^Duration/ {printf "%d", ($2 * 60 + $3) * 1000}'
}

player_start
expect_pc Playing "at the start" status
pc -l | grep -qx quasel || fail "the player is not listed"
pc -F metadata --format '{{status}} {{xesam:trackNumber}}' >"$follow_log" 2>/dev/null &
watchers+=($!)
dbus-monitor --session "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'" >"$seek_log" 2>&1 &
watchers+=($!)
sleep 0.5
# The window is made off the screen and moved into place once shaped.
player_locate
first_titles=$(titles_now)

# The first track's details: the string tables' texts and the module's own length.
# The title string of track N as the resource script gives it.
title_of() { sed -n "s/^  $((1600 + $1)) \"\(.*\)\"$/\1/p" "$SOURCE_DIR/app/resources/quasel.rc"; }
[[ -n "$(title_of 0)" ]] || fail "no title string for track 1 in quasel.rc"
[[ "$(pc metadata xesam:title)" == "$(title_of 0)" ]] || fail "title: $(pc metadata xesam:title)"
[[ "$(pc metadata xesam:artist)" == "Vektor Mink" ]] || fail "artist: $(pc metadata xesam:artist)"
[[ "$(pc metadata xesam:trackNumber)" == 1 ]] || fail "track number: $(pc metadata xesam:trackNumber)"
[[ "$(pc metadata mpris:trackid)" == "'/quasel/track/1'" ]] || fail "track id: $(pc metadata mpris:trackid)"
length_us=$(pc metadata mpris:length)
reference_ms=$(module_length_ms "$SOURCE_DIR/app/resources/music/00_neon_harbour.xm")
near "$((length_us / 1000))" "$reference_ms" 1 || fail "length $length_us us, the module lasts $reference_ms ms"
[[ "$(player_property CanGoPrevious)" == false && "$(player_property CanGoNext)" == true ]] ||
  fail "the first track can go back or not forward"
echo "ok: status and the first track's details"

# play-pause pauses (silence, the position holds) and plays on from there.
pc play-pause
expect_pc Paused "after play-pause" status
settle
expect_silence "paused"
held=$(pc position)
sleep 0.5
[[ "$(pc position)" == "$held" ]] || fail "the position moves while paused ($held, then $(pc position))"
pc play-pause
expect_pc Playing "after the second play-pause" status
settle
expect_sound "playing again"
near "$(pc position)" "$(seconds "$held + 0.35")" 0.15 || fail "play-pause resumed at $(pc position), paused at $held"
echo "ok: play-pause pauses and resumes where it was"

# next and previous change the track: texts, details and music.
pc next
expect_pc 2 "after next" metadata xesam:trackNumber
[[ "$(pc metadata xesam:title)" == "$(title_of 1)" ]] || fail "next: title $(pc metadata xesam:title)"
settle
expect_sound "after next"
[[ "$(titles_now)" != "$first_titles" ]] || fail "next does not change the texts"
[[ "$(player_property CanGoPrevious)" == true ]] || fail "the second track cannot go back"
pc previous
expect_pc 1 "after previous" metadata xesam:trackNumber
settle
expect_sound "after previous"
[[ "$(titles_now)" == "$first_titles" ]] || fail "previous does not bring back the first track's texts"
echo "ok: next and previous"

# stop silences and starts the track again from its beginning on play; the position is the time
# heard, in step with the output.
pc stop
expect_pc Stopped "after stop" status
settle
expect_silence "stopped"
[[ "$(pc position)" == 0.000000 ]] || fail "stopped at $(pc position)"
pc play
expect_pc Playing "after play" status
sleep 0.3
position_before=$(pc position)
audio_before=$(audio_seconds)
sleep 1
position_after=$(pc position)
audio_after=$(audio_seconds)
near "$position_before" 0.3 0.15 || fail "play after stop is at $position_before, not at the start"
near "$(seconds "$position_after - $position_before")" "$(seconds "$audio_after - $audio_before")" 0.1 ||
  fail "position moved $position_before -> $position_after while $audio_before -> $audio_after s were played"
echo "ok: stop, play from the start, and the position follows the output"

# A seek lands on the start of the order that holds the time, announced by Seeked; the bar moves.
bar_before=$(bar_now)
pc position 30
for _ in $(seq 60); do
  grep -q "int64" "$seek_log" && break
  sleep 0.05
done
seeked_us=$(awk '/int64/ {print $2; exit}' "$seek_log")
[[ -n "$seeked_us" ]] || fail "no Seeked after a seek"
((seeked_us > 0 && seeked_us <= 30000000)) || fail "seeking to 30 s landed at $seeked_us us"
# The output still plays what it held before the jump for a moment.
sleep 0.3
position=$(pc position)
near "$position" "$(seconds "$seeked_us / 1000000 + 0.3")" 0.15 || fail "at $position s 0.3 s after Seeked $seeked_us"
settle
expect_sound "after the seek"
[[ "$(bar_now)" != "$bar_before" ]] || fail "the bar does not follow the seek"
pc position 5-
for _ in $(seq 60); do
  (($(grep -c int64 "$seek_log") >= 2)) && break
  sleep 0.05
done
back_us=$(awk '/int64/ {n++; if (n == 2) print $2}' "$seek_log")
[[ -n "$back_us" ]] && ((back_us < seeked_us)) || fail "seeking back 5 s landed at '${back_us}' after $seeked_us"
echo "ok: seeks to an order's start, Seeked and the bar"

# The keyboard, as the desktop delivers it to the focused window: Space, Left, Right and the media
# keys run the same commands, and the desktop's view follows.
player_locate
xdotool windowfocus --sync "$player_window"
press() {
  xdotool key "$1"
  expect_pc "$2" "$1" "${@:3}"
}
press space Paused status
press XF86AudioPlay Playing status
press Right 2 metadata xesam:trackNumber
press XF86AudioPrev 1 metadata xesam:trackNumber
press XF86AudioNext 2 metadata xesam:trackNumber
press Left 1 metadata xesam:trackNumber
press XF86AudioStop Stopped status
settle
expect_silence "after the stop key"
press space Playing status
settle
expect_sound "after Space"
echo "ok: the keyboard and the media keys"

# The last track cannot go further: next there keeps it, as the NEXT button does.
for _ in $(seq 13); do pc next; done
expect_pc 14 "thirteen times next" metadata xesam:trackNumber
[[ "$(player_property CanGoNext)" == false ]] || fail "the last track can go next"
# playerctl itself refuses once CanGoNext is false; the command is sent all the same.
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.quasel /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Player.Next >/dev/null
sleep 0.3
[[ "$(pc metadata xesam:trackNumber)" == 14 ]] || fail "next on the last track moved to $(pc metadata xesam:trackNumber)"
echo "ok: the last track"

# A panel following the player heard each change of status and track, in order.
kill "${watchers[0]}"
follow=$(uniq "$follow_log" | tr '\n' ',')
expected="Playing 1,Paused 1,Playing 1,Playing 2,Playing 1,Stopped 1,Playing 1,"
[[ "$follow" == "$expected"* ]] || fail "the announcements were $follow"
[[ "$follow" == *"Playing 14," ]] || fail "the announcements end $follow"
echo "ok: every change announced"

# Quit ends the player as QUIT does.
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.quasel /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Quit >/dev/null
player_expect_clean_exit "Quit"
echo "ok: Quit ends the player"

# Installed, the tracks' picture is the icon the desktop entry installs beside the program.
prefix=$(mktemp -d)
trap 'cleanup; rm -rf "$prefix"' EXIT
mkdir -p "$prefix/bin" "$prefix/share/icons/hicolor/256x256/apps"
cp "$player_program" "$prefix/bin/quasel"
convert -size 256x256 xc:orange "$prefix/share/icons/hicolor/256x256/apps/quasel.png"
player_program="$prefix/bin/quasel"
player_start
expect_pc Playing "installed" status
[[ "$(pc metadata mpris:artUrl)" == "file://$prefix/share/icons/hicolor/256x256/apps/quasel.png" ]] ||
  fail "the installed player's picture is '$(pc metadata mpris:artUrl)'"
pc stop
player_locate
player_click 189 118
player_expect_clean_exit "QUIT of the installed player"
echo "ok: the installed icon is the tracks' picture"
