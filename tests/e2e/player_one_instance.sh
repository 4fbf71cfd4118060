#!/bin/bash
# One player at a time on a desktop (openbox) with a session bus: a second start while one plays
# brings the first back from the task bar and ends at once with status 0, without a window of its
# own and without touching the sound device. Without a session bus both play, as they always did.
set -euo pipefail
if [[ -z "${QUASEL_TEST_BUS:-}" ]]; then
  exec env QUASEL_TEST_BUS=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v "^dbus-daemon\[" >&2)
fi
source "$(dirname "$0")/player_lib.bash"
source "$(dirname "$0")/desktop_lib.bash"
second_audio=$(mktemp -u --suffix=.raw)
other_pid=""
helpers=()
cleanup() {
  local pid
  [[ -n "$other_pid" ]] && kill "$other_pid" 2>/dev/null || true
  player_cleanup
  rm -f "$second_audio"
  for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

if ! wm_running; then
  openbox --sm-disable </dev/null >/dev/null 2>&1 &
  helpers+=($!)
  for _ in $(seq 50); do
    wm_running && break
    sleep 0.1
  done
  wm_running || fail "openbox did not start"
fi
player_windows() { xwininfo -root -tree | grep -c '"Quasel music dizk"' || true; }
wm_state() { xprop -id "$player_window" WM_STATE 2>/dev/null | awk '/window state:/ {print $3}'; }

player_start
# The window is made off the screen and moved into place once shaped.
sleep 0.5
player_locate
player_click 166 118
for _ in $(seq 40); do
  [[ "$(wm_state)" == Iconic ]] && break
  sleep 0.05
done
[[ "$(wm_state)" == Iconic ]] || fail "MINIMIZE does not iconify the window"

started=$(date +%s%N)
status=0
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$second_audio" timeout 10 "$player_program" >/dev/null 2>"$player_err.2" ||
  status=$?
((status == 0)) || fail "the second start exited with status $status"
[[ ! -s "$player_err.2" ]] || fail "the second start wrote: $(cat "$player_err.2")"
echo "ok: the second start ended with 0 after $((($(date +%s%N) - started) / 1000000)) ms"
[[ ! -e "$second_audio" ]] || fail "the second start opened the sound device"
(($(player_windows) == 1)) || fail "$(player_windows) player windows"
for _ in $(seq 40); do
  [[ "$(wm_state)" == Normal ]] && break
  sleep 0.05
done
[[ "$(wm_state)" == Normal ]] || fail "the first player was not brought back (WM_STATE $(wm_state))"
xwininfo -id "$player_window" | grep -q IsViewable || fail "the first player is not on the screen"
active=$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}')
((active == player_window)) || fail "the first player is not the active window ($active, not $player_window)"
settle
expect_sound "the first player after the second start"
echo "ok: the first player is back in front and still playing"
player_click 189 118
player_expect_clean_exit "QUIT"

# Without a session bus neither knows of the other.
export -n DBUS_SESSION_BUS_ADDRESS
no_runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$no_runtime
player_start
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$second_audio" "$player_program" >/dev/null 2>"$player_err.2" &
other_pid=$!
for _ in $(seq 100); do
  (($(player_windows) == 2)) && break
  sleep 0.05
done
(($(player_windows) == 2)) || fail "without a session bus the second start shows no window"
sleep 1
kill -0 "$other_pid" || fail "without a session bus the second start ended"
(($(tr -d '\000' <"$second_audio" | wc -c) > 0)) || fail "without a session bus the second start plays nothing"
expect_sound "the first player beside the second"
errors=$(grep -v "SDL disk i/o audio driver\|Writing to file" "$player_err.2" "$player_err" || true)
[[ -z "$errors" ]] || fail "without a session bus: $errors"
rm -rf "$no_runtime" "$player_err.2"
echo "ok: without a session bus both play, silently"
