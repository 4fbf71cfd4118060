#!/bin/bash
# The output through a real PulseAudio server (a null sink of the test's own, its output recorded
# from the sink's monitor): the music arrives, a pause is silent at once and resumes exactly where
# it stopped, the position the library reported at the pause is the one that was being heard, and
# the position and the end notification follow the ear through the server's buffering. A server
# that goes away in the middle of a song stops nothing but the sound.
set -euo pipefail
source "$SOURCE_DIR/scripts/pulse.bash"
pulse_start pulse_output
recording=$(mktemp /tmp/pulse_output.XXXXXX)
report=$(mktemp /tmp/pulse_output.XXXXXX)
trap 'stop_helpers; rm -f "$recording" "$report"' EXIT

# A recorder keeps the null sink in step with the clock, as a sound card would be.
pulse_record /dev/null
"$BUILD_DIR/tests/e2e/audio_probe/audio_probe"
pulse_record_stop
pulse_record "$recording"
"$BUILD_DIR/tests/e2e/pulse_probe/pulse_probe" >"$report"
sleep 0.2
pulse_record_stop
cat "$report"

paused_frame=$(awk '/^paused at row/ {print $6}' "$report")
song_frames=$(awk '/^song frames/ {print $3}' "$report")
end_ms=$(awk '/^end notified/ {print $3}' "$report")
python3 - "$recording" "$paused_frame" "$song_frames" "$end_ms" <<'PY'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
paused, song, end_ms = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
row = 1764
loud = [i // 2 for i in range(0, len(samples) - 1, 2) if samples[i] or samples[i + 1]]
if not loud:
    sys.exit("FAIL: nothing reached the server")
# Silences of more than 100 ms between the first and the last sound: the pause, and nothing else.
gaps = [(a, b) for a, b in zip(loud, loud[1:]) if b - a > 4410]
print(f"sound from frame {loud[0]} to {loud[-1]}, gaps {gaps}")
if len(gaps) != 1:
    sys.exit("FAIL: expected exactly one silence, the pause")
(before_end, after_start) = gaps[0]
before = before_end - loud[0]
after = loud[-1] - after_start
print(f"heard before the pause {before} frames (reported {paused}), after it {after}, song {song}")
# The reported row was playing when the pause came, and the pause is silent within a row.
if not paused <= before + 441 or before > paused + 2 * row:
    sys.exit("FAIL: what was heard before the pause is not what the position said")
# Nothing lost and nothing played twice across the pause.
if abs(before + after - song) > row:
    sys.exit("FAIL: the pause lost or repeated music")
# Resuming sounds at once, so the end is heard as long after the start as the music after the pause
# lasts; its notification must come within a row of that.
heard_ms = after * 1000 / 44100
print(f"end heard {heard_ms:.0f} ms after the start, notified after {end_ms} ms")
if abs(end_ms - heard_ms) > row * 1000 / 44100:
    sys.exit("FAIL: the end notification is not where the end is heard")
print("ok: pause and end")
PY

"$BUILD_DIR/tests/e2e/audio_probe/audio_probe" >/dev/null 2>&1 &
probe=$!
sleep 0.4
kill "$pulse_pid"
status=0
for _ in $(seq 200); do
  kill -0 "$probe" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$probe" 2>/dev/null; then
  kill -9 "$probe"
  echo "FAIL: the library hangs once the server has gone" >&2
  exit 1
fi
wait "$probe" || status=$?
# The probe may miss its end notification (1) but must neither crash nor abort.
echo "with the server gone mid-song the probe exits with $status"
if ((status > 1)); then
  echo "FAIL: the library did not survive the server going away" >&2
  exit 1
fi
echo "PASS"
