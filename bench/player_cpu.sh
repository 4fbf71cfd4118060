#!/usr/bin/env bash
# The whole player's cost: CPU per second of audio while playing track 0, the same music rendered
# by libopenmpt alone, CPU while stopped, peak memory and the time to the first audible sample.
# Runs under the X server named by DISPLAY; BUILD_DIR holds quasel and bench/bench_player_decode.
#   DISPLAY=:83 BUILD_DIR=/work/build-perf SOURCE_DIR=/work/main bash bench/player_cpu.sh [seconds]
set -euo pipefail

play_seconds=${1:-60}
stop_seconds=${STOP_SECONDS:-20}
driver=${SDL_AUDIODRIVER:-disk}
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
module="$source_dir/app/resources/music/00_neon_harbour.xm"
audio=$(mktemp --suffix=.raw)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -f "$audio"
}
trap cleanup EXIT

ticks_per_second=$(getconf CLK_TCK)
# utime + stime of the whole process, in clock ticks (threads that ended included).
process_ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$pid/stat"; }
# Nanoseconds each live thread has run, one "name ns" line per thread.
thread_times() {
  # The window's thread keeps the program's name; others may share a name, so each gets its id.
  for task in /proc/"$pid"/task/*; do
    local name
    name=$(tr ' ' '_' <"$task/comm")
    [[ "${task##*/}" == "$pid" ]] && name="ui:$name" || name="$name:${task##*/}"
    printf '%s %s\n' "$name" "$(cut -d' ' -f1 "$task/schedstat")"
  done | sort
}
per_second() { awk -v a="$1" -v b="$2" -v t="$ticks_per_second" -v s="$3" 'BEGIN {printf "%.2f", (b - a) * 1000 / t / s}'; }
thread_table() {
  join <(echo "$1") <(echo "$2") | awk -v s="$3" '{printf "    %-16s %7.2f ms/s\n", $1, ($3 - $2) / 1e6 / s}'
}

start_ns=$(date +%s%N)
SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE="$audio" "$BUILD_DIR/quasel" >/dev/null 2>&1 &
pid=$!
first_sound_ms="none"
if [[ "$driver" == disk ]]; then
  for _ in $(seq 2000); do
    if (($(LC_ALL=C tr -d '\000' <"$audio" | head -c1 | wc -c) > 0)); then
      first_sound_ms=$((($(date +%s%N) - start_ns) / 1000000))
      break
    fi
    sleep 0.002
  done
fi
window=""
for _ in $(seq 100); do
  window=$(xwininfo -root -tree | awk '/"Quasel music dizk"/ && !found {print $1; found = 1}')
  [[ -n "$window" ]] && break
  sleep 0.05
done
[[ -n "$window" ]] || { echo "no player window" >&2; exit 1; }

sleep 2  # past startup
ticks_before=$(process_ticks)
threads_before=$(thread_times)
sleep "$play_seconds"
ticks_after=$(process_ticks)
threads_after=$(thread_times)
playing=$(per_second "$ticks_before" "$ticks_after" "$play_seconds")
playing_threads=$(thread_table "$threads_before" "$threads_after" "$play_seconds")

info=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
xdotool mousemove $((x + 111)) $((y + 102)) click 1  # STOP
xdotool mousemove $((x + 400)) $((y + 400))          # off the window: no hover repaints
sleep 1
ticks_before=$(process_ticks)
threads_before=$(thread_times)
sleep "$stop_seconds"
ticks_after=$(process_ticks)
threads_after=$(thread_times)
stopped=$(per_second "$ticks_before" "$ticks_after" "$stop_seconds")
stopped_threads=$(thread_table "$threads_before" "$threads_after" "$stop_seconds")
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")

decode=$(QUASEL_BENCH_MODULE="$module" "$BUILD_DIR/bench/bench_player_decode" --benchmark_format=csv 2>/dev/null)
alone=$(awk -F, '/RenderModuleAlone/ {printf "%.2f", $4}' <<<"$decode")
paced=$(awk -F, '/RenderModulePaced/ {printf "%.2f", $4}' <<<"$decode")

awk -v p="$playing" -v a="$alone" -v q="$paced" -v s="$stopped" -v m="$peak_kb" -v f="$first_sound_ms" -v d="$driver" \
  -v n="$play_seconds" 'BEGIN {
  printf "%-44s %12s %12s\n", "measure (SDL_AUDIODRIVER=" d ")", "value", "target"
  printf "%-44s %9s ms %12s\n", "libopenmpt alone, per s of audio", a, ""
  printf "%-44s %9s ms %12s\n", "  the same, paced by device buffers", q, ""
  printf "%-44s %9s ms %9.2f ms\n", "player while playing track 0, per s (" n " s)", p, 1.5 * a
  printf "%-44s %11.2fx %12s\n", "  over libopenmpt alone", p / a, "1.50x"
  printf "%-44s %10.2f %% %10s %%\n", "player while stopped, of one core", s / 10, "0.50"
  printf "%-44s %9.1f MB %9s MB\n", "peak resident (VmHWM)", m / 1024, "60"
  printf "%-44s %9s ms %9s ms\n", "first audible sample", f, "300"
}'
echo "  threads while playing:"
echo "$playing_threads"
echo "  threads while stopped:"
echo "$stopped_threads"
