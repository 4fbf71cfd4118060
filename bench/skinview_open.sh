#!/usr/bin/env bash
# Opening the crowded skins of tests/inputs/skins/buttons (1,000 buttons; 10,000, of which the
# loader reads 3,498) in skinview on an X server of this script's own, each ROUNDS times. Prints per
# skin the median time from launch to the painted window (a corner pixel of the skin's picture on
# the screen, polled every 5 ms), the program's X windows once idle, and its peak resident memory.
#   BUILD_DIR=build bench/skinview_open.sh [rounds, default 3]
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${BUILD_DIR:-$source_dir/build}")
rounds=${1:-3}
program="$build_dir/skinview"
skins="$source_dir/tests/inputs/skins/buttons"

fail() {
  echo "skinview_open: $*" >&2
  exit 1
}
[[ -x "$program" ]] || fail "no $program; build it first (ninja -C $build_dir skinview)"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || fail "rounds must be a whole number, not $rounds"

source "$source_dir/scripts/xvfb.bash"
xvfb_start skinview_open
source "$source_dir/tests/e2e/desktop_lib.bash"
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1 | sed -E 's/.*#([0-9A-Fa-f]{6}).*/\1/'; }

# open_once SKIN_FILE: prints "milliseconds windows peak_kB" for one launch.
open_once() {
  local started geometry="" x=0 y=0 painted="" pid
  started=$(date +%s%N)
  "$program" "$skins/$1" >/dev/null 2>&1 &
  pid=$!
  helpers+=("$pid")
  for _ in $(seq 12000); do
    if [[ -z "$geometry" ]]; then
      geometry=$(x_windows skinview | awk '$2 ~ /^400x300\+[0-9]+\+[0-9]+$/ && !found {print $2; found = 1}')
      x=$(cut -d+ -f2 <<<"$geometry")
      y=$(cut -d+ -f3 <<<"$geometry")
    fi
    if [[ -n "$geometry" && "$(pixel $((x + 395)) $((y + 290)))" =~ ^(2E4A6E|1B2C44)$ ]]; then
      painted=$((($(date +%s%N) - started) / 1000000))
      break
    fi
    sleep 0.005
  done
  [[ -n "$painted" ]] || fail "$1 did not open within a minute"
  sleep 1
  echo "$painted $(x_windows skinview | wc -l) $(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")"
  stop_helper "$pid"
}

printf '%-18s %12s %10s %12s\n' skin "opened (ms)" "X windows" "peak (MB)"
for skin in buttons_1000.ini buttons_10000.ini; do
  results=()
  for _ in $(seq "$rounds"); do results+=("$(open_once "$skin")"); done
  printf '%s\n' "${results[@]}" | sort -n | awk -v skin="$skin" -v n="$rounds" '
    { ms[NR] = $1; windows = $2; if ($3 > peak) peak = $3 }
    END { printf "%-18s %12d %10d %12.1f\n", skin, ms[int((n + 1) / 2)], windows, peak / 1024 }'
done
echo "load average (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
