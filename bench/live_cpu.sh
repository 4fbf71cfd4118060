#!/usr/bin/env bash
# The whole player's cost as a desktop runs it: through a PulseAudio server (a null sink) and an X
# server, both this script's own, side by side with openmpt123 playing the same track through the
# same server. In alternating rounds each plays track 0; over each round's window it reads from
# /proc the program's CPU, the server's CPU (it serves that one client only) and every thread's
# wake-ups. Then the player alone: paused, stopped, and its first sound and peak memory.
#   BUILD_DIR=/work/build-perf bench/live_cpu.sh [rounds, default 3 [seconds a round, default 30]]
# ROUNDS and ROUND_SECONDS do the same; SETTLE_SECONDS (2) is the wait before each window,
# PAUSE_SECONDS and STOP_SECONDS (10 each) the windows paused and stopped.
set -euo pipefail

source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
build_dir=$(realpath -m "${BUILD_DIR:-$source_dir/build}")
rounds=${1:-${ROUNDS:-3}}
seconds=${2:-${ROUND_SECONDS:-30}}
settle=${SETTLE_SECONDS:-2}
pause_seconds=${PAUSE_SECONDS:-10}
stop_seconds=${STOP_SECONDS:-10}
player="$build_dir/quasel"
module="$source_dir/app/resources/music/00_neon_harbour.xm"
# No terminal UI, the libopenmpt pulseaudio driver with its own default buffer (about 145 ms here),
# and the player's rate, so that both decode the same frames and the server converts the same way.
openmpt_command=(openmpt123 --batch --quiet --driver pulseaudio --samplerate 44100 "$module")

fail() {
  echo "live_cpu: $*" >&2
  exit 1
}
[[ -x "$player" ]] || fail "no $player; build it first (ninja -C $build_dir quasel)"
[[ -r "$module" ]] || fail "no $module"
for tool in openmpt123 pulseaudio pactl parec Xvfb xdotool xwininfo cmp; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup installs it)"
done
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || fail "rounds must be a whole number, not $rounds"
# Track 0 lasts 2:02; past its end the player moves on to track 1 and openmpt123 ends.
if [[ ! "$seconds" =~ ^[0-9]+$ ]] || ((seconds < 5 || seconds > 110)); then
  fail "seconds must be 5 to 110, not $seconds"
fi

source "$source_dir/scripts/xvfb.bash"
source "$source_dir/scripts/pulse.bash"
work=$(mktemp -d)
trap 'stop_helpers; rm -rf "$work"' EXIT
# The player's output goes wherever the player itself picks: a user's desktop sets no SDL driver.
unset SDL_AUDIODRIVER SDL_DISKAUDIOFILE
xvfb_start live_cpu
pulse_start live_cpu

hz=$(getconf CLK_TCK)
program_pid=""
stop_program() {
  [[ -n "$program_pid" ]] || return 0
  stop_helper "$program_pid"
  program_pid=""
}
alive() {
  kill -0 "$program_pid" 2>/dev/null || fail "$1 died; its last output: $(tail -n 5 "$work/$1.err" 2>/dev/null)"
}

# A process's state at one moment: its utime + stime in clock ticks (ended threads included), then
# one line per live thread: id, name, nanoseconds run, context switches (its wake-ups and preemptions).
snapshot() {
  local task tid name ns key value switches
  awk '{sub(/^.*\) /, ""); print "ticks", $12 + $13}' "/proc/$1/stat"
  for task in /proc/"$1"/task/*; do
    tid=${task##*/}
    switches=0
    {
      read -r name <"$task/comm"
      read -r ns _ <"$task/schedstat"
      while read -r key value _; do
        case $key in
          voluntary_ctxt_switches: | nonvoluntary_ctxt_switches:) switches=$((switches + value)) ;;
        esac
      done <"$task/status"
    } 2>/dev/null || continue  # ended meanwhile
    echo "$tid ${name// /_} $ns $switches"
  done
}

# From two snapshots ($4, $5) of process $1, $3 ns apart: "cpu MS_PER_S" and "thread NAME MS_PER_S WAKEUPS_PER_S".
# The main thread is called $2. Threads are named by their name, repeated names numbered in order of
# id. A thread that started inside the window counts from zero; if one ended inside it, its time is
# not in any thread, and the process's tick count (10 ms steps) gives the CPU instead.
window_figures() {
  awk -v pid="$1" -v main="$2" -v ns="$3" -v hz="$hz" '
    FNR == NR {
      if ($1 == "ticks") ticks0 = $2
      else { run0[$1] = $3; switches0[$1] = $4; before[$1] = 1 }
      next
    }
    $1 == "ticks" { ticks1 = $2; next }
    {
      name = $1 == pid ? main : $2
      if ($1 != pid && ++seen[name] > 1) name = name "#" seen[name]
      run = $3 - run0[$1]
      total += run
      printf "thread %s %.3f %.1f\n", name, run / ns * 1e3, ($4 - switches0[$1]) / ns * 1e9
      delete before[$1]
    }
    END {
      for (tid in before) ended = 1
      if (ended) total = (ticks1 - ticks0) / hz * 1e9
      printf "cpu %.3f\n", total / ns * 1e3
    }' "$4" <(sort -n "$5")
}

# Records the monitor and marks the moment as "now": the later first sound is counted from here.
record_from_now() {
  local recording=$1
  pulse_record "$recording"
  for _ in $(seq 100); do
    [[ -s "$recording" ]] && break
    sleep 0.02
  done
  [[ -s "$recording" ]] || fail "parec records nothing from $pulse_sink.monitor"
  sleep 0.3  # past parec's start, so that the file grows in step with the sink
  record_start_bytes=$(stat -c %s "$recording")
}
# Milliseconds from record_from_now to the first non-zero sample, or nothing yet. The null sink is
# the clock: bytes are sink time (176400 a second), so the figure is how late the first sound plays
# on the sink. When the start is marked, the file may lag the sink by up to one of parec's 10 ms
# fragments, or lead it by up to one block the sink renders ahead (about as long, as parec asks for
# 10 ms): about 10 ms either way, plus the few ms from marking to launching.
first_sound_ms() {
  local byte
  byte=$(tail -c +$((record_start_bytes + 1)) "$1" | LC_ALL=C cmp - /dev/zero 2>/dev/null |
    awk '/differ/ {sub(/,$/, "", $5); print $5}') || true
  [[ -z "$byte" ]] || awk -v b="$byte" 'BEGIN {printf "%.0f", int((b - 1) / 4) / 44100 * 1000}'
}
# Half a second of the monitor is all zeros.
silent_now() {
  local recording="$work/check.raw"
  pulse_record "$recording"
  for _ in $(seq 150); do
    (($(stat -c %s "$recording") >= 88200)) && break
    sleep 0.02
  done
  pulse_record_stop
  (($(stat -c %s "$recording") >= 88200)) || fail "parec records nothing from $pulse_sink.monitor"
  cmp -s <(head -c "$(stat -c %s "$recording")" /dev/zero) "$recording"
}

# The program's stream must be on this server, or the server's figures belong to nothing.
expect_stream() {
  pactl list sink-inputs | grep -q "application.process.id = \"$program_pid\"" ||
    fail "$1 plays no stream on the server (pactl list sink-inputs)"
}

window=""
window_x=0
window_y=0
find_window() {
  window=""
  for _ in $(seq 100); do
    window=$(xwininfo -root -tree | awk '/"Quasel music dizk"/ && !found {print $1; found = 1}')
    [[ -n "$window" ]] && break
    alive player
    sleep 0.05
  done
  [[ -n "$window" ]] || fail "no player window within 5 s"
  local info
  info=$(xwininfo -id "$window")
  window_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  window_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
}
# Off the window and its tooltips: no hover repaints inside a window.
pointer_away() { xdotool mousemove $((window_x < 600 ? 1270 : 5)) $((window_y < 500 ? 1015 : 5)); }
click() {
  xdotool mousemove $((window_x + $1)) $((window_y + $2))
  sleep 0.1
  xdotool click 1
  sleep 0.1
  pointer_away
}

# Measures the program and the server over $1 seconds; appends "ROUND PROGRAM PHASE KEY VALUE" lines.
measure() {
  local seconds=$1 round=$2 name=$3 phase=$4 start end
  snapshot "$program_pid" >"$work/program.0"
  snapshot "$pulse_pid" >"$work/server.0"
  start=$(date +%s%N)
  # Waited for in the background, so that a signal reaches the traps at once.
  sleep "$seconds" &
  wait $!
  snapshot "$program_pid" >"$work/program.1"
  snapshot "$pulse_pid" >"$work/server.1"
  end=$(date +%s%N)
  alive "$name"
  window_figures "$program_pid" "$([[ $name == player ]] && echo ui || echo main)" $((end - start)) \
    "$work/program.0" "$work/program.1" | sed "s/^/$round $name $phase /" >>"$work/figures"
  window_figures "$pulse_pid" main $((end - start)) "$work/server.0" "$work/server.1" |
    sed "s/^/$round $name $phase server_/" >>"$work/figures"
}

play_round() {
  local name=$1 round=$2 launched first="" recording="$work/monitor.raw"
  echo "live_cpu: round $round, $name" >&2
  record_from_now "$recording"
  launched=$(date +%s%N)
  if [[ "$name" == player ]]; then
    "$player" >"$work/player.err" 2>&1 </dev/null &
  else
    "${openmpt_command[@]}" >"$work/openmpt123.err" 2>&1 </dev/null &
  fi
  program_pid=$!
  helpers+=("$program_pid")
  [[ "$name" == player ]] && find_window && pointer_away
  # Settled, with the first sound heard (it may take longer than settling; up to 5 s is waited for).
  sleep "$(awk -v s="$settle" -v t=$((($(date +%s%N) - launched) / 1000000)) 'BEGIN {r = s - t / 1000; print (r > 0 ? r : 0)}')"
  for _ in $(seq 150); do
    first=$(first_sound_ms "$recording")
    [[ -n "$first" ]] && break
    alive "$name"
    (($(date +%s%N) - launched < 5000000000)) || break
    sleep 0.02
  done
  pulse_record_stop
  [[ -n "$first" ]] || fail "$name: no sound on $pulse_sink within 5 s"
  echo "$round $name start first_sound $first" >>"$work/figures"
  expect_stream "$name"
  sleep 0.5  # the recorder's leaving settles on the server
  measure "$seconds" "$round" "$name" playing

  if [[ "$name" == player && "$round" == "$rounds" ]]; then
    click 77 106  # PAUSE
    sleep "$settle"
    silent_now || fail "PAUSE did not silence the player"
    sleep 0.5
    measure "$pause_seconds" "$round" player paused
    # Playing again first, so that a STOP that missed cannot pass for one that silenced.
    click 47 98  # PLAY
    sleep 0.5
    ! silent_now || fail "PLAY did not resume the player"
    click 111 102  # STOP
    sleep "$settle"
    silent_now || fail "STOP did not silence the player"
    sleep 0.5
    measure "$stop_seconds" "$round" player stopped
  fi
  echo "$round $name end peak_kb $(awk '/VmHWM/ {print $2}' "/proc/$program_pid/status")" >>"$work/figures"
  stop_program
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date +%s)
: >"$work/figures"
for ((round = 1; round <= rounds; ++round)); do
  # Each takes the first turn in every other round, so that a drift of the machine's speed falls on both.
  if ((round % 2)); then
    play_round player "$round"
    play_round openmpt123 "$round"
  else
    play_round openmpt123 "$round"
    play_round player "$round"
  fi
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# The median over rounds of one figure: program, phase, key.
median() {
  awk -v p="$1" -v f="$2" -v k="$3" '$2 == p && $3 == f && $4 == k {v[++n] = $5}
    END {
      if (!n) exit
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      printf "%.3f", n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }' "$work/figures"
}
# The median over rounds of the player's figure over openmpt123's in the same round.
median_ratio() {
  awk -v k="$1" '$3 == "playing" && $4 == k {v[$1, $2] = $5; rounds[$1] = 1}
    END {
      for (r in rounds) if (v[r, "openmpt123"] > 0) x[++n] = v[r, "player"] / v[r, "openmpt123"]
      if (!n) exit
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && x[j - 1] > x[j]; --j) { t = x[j]; x[j] = x[j - 1]; x[j - 1] = t }
      printf "%.2f", n % 2 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2
    }' "$work/figures"
}
two() { awk -v v="$1" 'BEGIN {if (v != "") printf "%.2f", v}'; }
integer() { awk -v v="$1" 'BEGIN {if (v != "") printf "%.0f", v}'; }
peak() { awk -v p="$1" '$2 == p && $4 == "peak_kb" && $5 > m {m = $5} END {if (m) printf "%.1f", m / 1024}' "$work/figures"; }
line() { printf '%-52s %10s %-4s %s\n' "$1" "$2" "$3" "${4:-}"; }

echo "live CPU through pulseaudio ($pulse_sink), track 0, median of $rounds rounds of $seconds s"
line measure value unit target
line "player while playing, CPU per s" "$(two "$(median player playing cpu)")" ms
line "openmpt123 playing the same, CPU per s" "$(two "$(median openmpt123 playing cpu)")" ms
line "  player over openmpt123" "$(median_ratio cpu)" x "<= 2.00"
line "sound server for the player, CPU per s" "$(two "$(median player playing server_cpu)")" ms
line "sound server for openmpt123, CPU per s" "$(two "$(median openmpt123 playing server_cpu)")" ms
line "  the player's server CPU over openmpt123's" "$(median_ratio server_cpu)" x "<= 2.00"
line "player paused, CPU per s ($pause_seconds s)" "$(two "$(median player paused cpu)")" ms "<= 0.50"
line "  sound server while paused, per s" "$(two "$(median player paused server_cpu)")" ms
line "player stopped, CPU per s ($stop_seconds s)" "$(two "$(median player stopped cpu)")" ms "0.00"
line "  sound server while stopped, per s" "$(two "$(median player stopped server_cpu)")" ms
line "player: launch to first sound on the sink" "$(integer "$(median player start first_sound)")" ms "<= 200"
line "openmpt123: launch to first sound on the sink" "$(integer "$(median openmpt123 start first_sound)")" ms
line "player: peak resident memory (VmHWM)" "$(peak player)" MB "< 60"
line "openmpt123: peak resident memory (VmHWM)" "$(peak openmpt123)" MB
echo
echo "threads: wake-ups (context switches) per s and CPU ms per s, medians over rounds"
for phase in playing paused stopped; do
  for name in player openmpt123; do
    for who in "" server_; do
      keys=$(awk -v p="$name" -v f="$phase" -v w="$who" '$2 == p && $3 == f && $4 == w "thread" {print $5}' \
        "$work/figures" | sort -u)
      [[ -n "$keys" ]] || continue
      echo "  $phase, $([[ -n "$who" ]] && echo "the server for $name" || echo "$name"):"
      for key in $keys; do
        awk -v p="$name" -v f="$phase" -v k="$who" -v t="$key" '$2 == p && $3 == f && $4 == k "thread" && $5 == t {
            w[++n] = $7; c[n] = $6 }
          END {
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && w[j - 1] > w[j]; --j) { x = w[j]; w[j] = w[j - 1]; w[j - 1] = x }
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && c[j - 1] > c[j]; --j) { x = c[j]; c[j] = c[j - 1]; c[j - 1] = x }
            m = n % 2 ? (n + 1) / 2 : n / 2
            printf "    %-20s %8.1f /s %8.2f ms/s\n", t, n % 2 ? w[m] : (w[m] + w[m + 1]) / 2, n % 2 ? c[m] : (c[m] + c[m + 1]) / 2
          }' "$work/figures"
      done
    done
  done
done
echo
echo "rounds (program, CPU ms/s, server ms/s, first sound ms):"
awk '$3 == "playing" && $4 == "cpu" {c[$1 " " $2] = $5} $3 == "playing" && $4 == "server_cpu" {s[$1 " " $2] = $5}
  $4 == "first_sound" {f[$1 " " $2] = $5; order[++n] = $1 " " $2}
  END {for (i = 1; i <= n; ++i) printf "  round %-14s %8.2f %8.2f %6s\n", order[i], c[order[i]], s[order[i]], f[order[i]]}' \
  "$work/figures"
echo
echo "openmpt123 command: ${openmpt_command[*]}"
echo "machine: $(nproc) cores, $(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo); load (1, 5, 15 min)" \
  "$load_before before, $load_after after; $(date -u '+%Y-%m-%d %H:%M UTC'); $(($(date +%s) - started)) s"
