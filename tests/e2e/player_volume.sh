#!/bin/bash
# The output level as the listener reaches it: the wheel over the window (X buttons 4 and 5), M,
# and the desktop's media controls (playerctl on a session bus of the test's own), heard through a
# real PulseAudio server whose output is recorded. Each step of the wheel lowers what is heard by
# the linear curve's amount, 0 % is silence; the info line shows the level for about a second and
# then what it showed; the level survives a restart, and a broken state file gives full volume.
set -euo pipefail
if [[ -z "${QUASEL_TEST_BUS:-}" ]]; then
  exec env QUASEL_TEST_BUS=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v "^dbus-daemon\[" >&2)
fi
source "$SOURCE_DIR/scripts/pulse.bash"
source "$(dirname "$0")/player_lib.bash"
pulse_start player_volume
recording=$(mktemp /tmp/player_volume.XXXXXX)
trap 'player_cleanup; stop_helpers; rm -f "$recording"' EXIT

volume_is() { expect_pc "$(awk -v l="$1" 'BEGIN {printf "%.6f", l / 100}')" "$2" volume; }
# The program on the test's sound server (player_start uses SDL's disk driver instead).
start_on_server() {
  "$player_program" >/dev/null 2>"$player_err" &
  player_pid=$!
  player_window=$(window_titled "Quasel music dizk")
  [[ -n "$player_window" ]] || fail "no window titled \"Quasel music dizk\""
  expect_pc Playing "at the start" status
  sleep 0.3
  player_locate
}
quit_player() {
  dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.quasel /org/mpris/MediaPlayer2 \
    org.mpris.MediaPlayer2.Quit >/dev/null
  wait "$player_pid" || fail "the player did not end cleanly ($1)"
  player_pid=""
}
wheel() {
  player_point 240 100
  xdotool click "$1"
}
# The last tenth of a second of the recording holds nothing but zeros.
recorded_silent() { (($(tail -c 17640 "$recording" | tr -d '\000' | wc -c) == 0)); }
# Whether the info line's brightest pixel is the labels' colour (241, 195, 98) over the dark
# background: the small text is smoothed, so its strokes reach the colour's hue, not always its value.
line_in_label_colour() {
  convert "$player_shot" -crop "64x12+$((player_x + 150))+$((player_y + 72))" +repage -depth 8 txt:- |
    awk -F"[(),]" 'NR > 1 && $3 + $4 + $5 > best {best = $3 + $4 + $5; r = $3; g = $4; b = $5}
      END {exit !(best > 300 && (r / g - 241 / 195) ^ 2 < 0.01 && (g / b - 195 / 98) ^ 2 < 0.04)}'
}

start_on_server
volume_is 100 "with no state file"
pc stop
expect_pc Stopped "after stop" status
sleep 0.2
stopped_line=$(info_now)

# The line shows the level in its own colour, the position timer leaves it, then it returns.
wheel 5
volume_is 95 "one step down"
shown=$(info_now)
[[ "$shown" != "$stopped_line" ]] || fail "the info line does not show the level"
line_in_label_colour || fail "the level is not drawn in the line's colour"
sleep 1.3
[[ "$(info_now)" == "$stopped_line" ]] || fail "the info line does not return to what it showed"
wheel 4
volume_is 100 "one step up"
echo "ok: the info line shows the level and returns"

# Each level from 95 % down to 0 %, the track played from its start at each: the recording is
# cut into its bursts afterwards.
pulse_record "$recording"
levels=(100)
pc play
expect_pc Playing "play at 100" status
sleep 1.2
pc stop
sleep 0.2
for level in $(seq 95 -5 0); do
  wheel 5
  volume_is "$level" "a step down"
  if ((level == 95)); then
    [[ "$(info_now)" == "$shown" ]] || fail "95 % looks different the second time"
  elif ((level == 90)); then
    [[ "$(info_now)" != "$shown" ]] || fail "90 % looks like 95 % on the info line"
  fi
  pc play
  expect_pc Playing "play at $level" status
  sleep 1.2
  pc stop
  expect_pc Stopped "stop at $level" status
  sleep 0.2
  ((level > 0)) && levels+=("$level")
done
wheel 5
volume_is 0 "below 0 %"
# The desktop sets the level, and reads it.
pc volume 0.5
volume_is 50 "playerctl volume 0.5"
levels+=(50)
pc play
sleep 1.2
pc stop
sleep 0.2
pulse_record_stop
python3 - "$recording" "${levels[@]}" <<'PY'
import array, math, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
levels = [int(v) for v in sys.argv[2:]]
frames = len(samples) // 2
peak = [max(abs(samples[2 * i]), abs(samples[2 * i + 1])) for i in range(frames)]
loud = [i for i in range(frames) if peak[i]]
bursts, start = [], None
for a, b in zip(loud, loud[1:] + [None]):
    start = a if start is None else start
    if b is None or b - a > 4410:
        bursts.append((start, a))
        start = None
if len(bursts) != len(levels):
    sys.exit(f"FAIL: {len(bursts)} bursts of sound for {len(levels)} levels heard (0 % must be silent)")
# Each burst is aligned on the first by the shape of its loudness (5 ms blocks; a burst may begin
# late or with a moment of what the server still held), then measured over 0.85 s from 50 ms in,
# in 10 ms blocks: the level is that of the louder half of them, which a short drop or skip under
# load hardly moves.
def envelope(start, count, size=220):
    return [math.sqrt(sum(samples[j] * samples[j] for j in range(2 * (start + k * size), 2 * (start + (k + 1) * size))))
            for k in range(count)]
first = bursts[0][0]
reference = envelope(first, 120)
def onset_of(begin, end):
    best, best_lag = -1.0, 0
    for lag in range(0, 60):
        if begin + (lag + 120) * 220 > end:
            break
        shape = envelope(begin + lag * 220, 120)
        norm = math.sqrt(sum(v * v for v in shape)) or 1.0
        score = sum(a * b for a, b in zip(reference, shape)) / norm
        if score > best:
            best, best_lag = score, lag
    return begin + best_lag * 220
block, blocks = 441, 85
rms, late = [], []
for (begin, end), level in zip(bursts, levels):
    onset = (first if begin == first else onset_of(begin, end)) + 2205
    late.append((onset - 2205 - begin) / 44.1)
    if onset + block * blocks > end:
        sys.exit(f"FAIL: the burst at {level} % lasts only {(end - begin) / 44100:.2f} s")
    energies = sorted(
        sum(samples[j] * samples[j] for j in range(2 * (onset + k * block), 2 * (onset + (k + 1) * block)))
        for k in range(blocks))
    louder = energies[blocks // 2:]
    rms.append(math.sqrt(sum(louder) / (2 * block * len(louder))))
print(f"peak at 100 %: {max(peak[bursts[0][0]:bursts[0][1]])}")
previous = None
for level, value, ms in zip(levels, rms, late):
    measured = 20 * math.log10(value / rms[0])
    expected = 20 * math.log10(level / 100)
    print(f"{level:3d} %: {measured:7.2f} dB (linear {expected:7.2f} dB), music {ms:.0f} ms into the burst")
    if abs(measured - expected) > 1:
        lengths = " ".join(f"{(b - a) / 44100:.3f}" for a, b in bursts)
        sys.exit(f"FAIL: {level} % is {measured:.2f} dB, the linear curve says {expected:.2f} dB (bursts {lengths} s)")
    if previous is not None and level < previous[0] and value >= previous[1]:
        sys.exit(f"FAIL: {level} % is not quieter than {previous[0]} %")
    previous = (level, value)
gap = (bursts[-1][0] - bursts[-2][1]) / 44100
print(f"silence while playing at 0 %: {gap:.2f} s")
if gap < 1:
    sys.exit("FAIL: the play at 0 % was not silent")
PY
echo "ok: every step down is quieter by the linear curve, 0 % is silent, the desktop sets 50 %"

# While it plays, the line holds the level for the second, then follows the position again.
pulse_record "$recording"
pc play
expect_pc Playing "play at 50" status
sleep 0.5
wheel 4
volume_is 55 "a step up"
sleep 0.1
held=$(info_now)
sleep 0.5
[[ "$(info_now)" == "$held" ]] || fail "the position timer wrote over the level"
sleep 0.8
moving=$(info_now)
[[ "$moving" != "$held" ]] || fail "the level stays on the line"
sleep 0.3
[[ "$(info_now)" != "$moving" ]] || fail "the line does not follow the position after the level"
echo "ok: the level holds the line for a second while playing"

# M silences and gives the level back, where the focus gives the keys to the window.
xdotool windowfocus --sync "$player_window"
xdotool key m
volume_is 0 "M"
settle
recorded_silent || fail "M does not silence the output"
xdotool key m
volume_is 55 "M again"
settle
! recorded_silent || fail "M again leaves the output silent"
pulse_record_stop
echo "ok: M mutes and unmutes"

# + and - of the main keyboard and of the keypad step it too.
xdotool key minus
volume_is 50 "-"
xdotool key plus
volume_is 55 "+"
xdotool key KP_Subtract
volume_is 50 "the keypad's -"
xdotool key KP_Add
volume_is 55 "the keypad's +"
echo "ok: + and -"

# The level survives a restart.
wheel 5
volume_is 50 "before the restart"
quit_player "with the level at 50 %"
grep -qx "volume=50" "$XDG_STATE_HOME/quasel/state.ini" || fail "the state file keeps no level"
start_on_server
volume_is 50 "after the restart"
quit_player "restarted"
echo "ok: the level survives a restart"

# A state file of garbage gives full volume and is rewritten cleanly at the end.
{
  head -c 3000 /dev/urandom | tr -d '\n['
  printf '\n[sound]\nvolume=loud\n'
} >"$XDG_STATE_HOME/quasel/state.ini"
start_on_server
volume_is 100 "from a broken state file"
quit_player "from a broken state file"
awk '/^\[/ {section = $0} section == "[sound]" && /^volume=/ {print}' "$XDG_STATE_HOME/quasel/state.ini" |
  grep -qx "volume=100" || fail "the broken level was not rewritten: $(grep -a volume "$XDG_STATE_HOME/quasel/state.ini")"
grep -aqx "x=[0-9-]*" "$XDG_STATE_HOME/quasel/state.ini" || fail "the window's place was not written"
start_on_server
volume_is 100 "after the rewrite"
quit_player "after the rewrite"
echo "PASS"
