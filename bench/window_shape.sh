#!/usr/bin/env bash
# What a window outline costs the X server: skinview opens a skin whose mask is a checkerboard (W x H
# pixels, W * H / 2 one-pixel rectangles in H bands) on an Xvfb of this script's own, one size at a
# time; once its window is up, a client moves it by 40 pixels, as a drag does. For each size it
# prints the time until the window is up (or its outline refused), the time the move takes until the
# server answers again, the time it takes to answer once the program is gone, the server's CPU over
# each, and whether the server survived. A size that kills the server ends the run.
#   BUILD_DIR=build bench/window_shape.sh [SIZE...]   (a side or WxH; default 64 128 181 256 362 512 724 1024)
# TIMEOUT (120) is how many seconds each step may take.
set -euo pipefail

source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}
build_dir=$(realpath -m "${BUILD_DIR:-$source_dir/build}")
program="$build_dir/skinview"
timeout=${TIMEOUT:-120}
sizes=("$@")
((${#sizes[@]})) || sizes=(64 128 181 256 362 512 724 1024)
[[ -x "$program" ]] || { echo "window_shape: no $program; build it first" >&2; exit 1; }
for tool in Xvfb xdotool xwininfo xdpyinfo python3; do
  command -v "$tool" >/dev/null || { echo "window_shape: $tool is not installed (scripts/setup installs it)" >&2; exit 1; }
done

source "$source_dir/scripts/xvfb.bash"
work=$(mktemp -d)
trap 'stop_helpers; rm -rf "$work"' EXIT
xvfb_start window_shape
xvfb=${helpers[0]}
ticks=$(getconf CLK_TCK)
# The server's CPU (user and system) so far, in milliseconds.
server_ms() { awk -v ticks="$ticks" '{print int(($14 + $15) * 1000 / ticks)}' "/proc/$xvfb/stat"; }
now_ms() { date +%s%3N; }
alive() { kill -0 "$xvfb" 2>/dev/null && [[ "$(ps -o stat= -p "$xvfb")" != Z* ]]; }

"$source_dir/tests/inputs/masks/make_masks.py" "$work" "${sizes[@]}"
printf '%10s %8s %8s %11s %8s %11s %9s %12s %s\n' size rects open_ms open_cpu_ms move_ms move_cpu_ms close_ms \
  close_cpu_ms outcome
for size in "${sizes[@]}"; do
  width=${size%x*}
  height=${size#*x}
  printf '[Screen]\nMain=checker%s.bmp\n' "$size" >"$work/skin$size.ini"
  cpu=$(server_ms)
  start=$(now_ms)
  "$program" "$work/skin$size.ini" >/dev/null 2>&1 &
  viewer=$!
  helpers+=("$viewer")
  outcome=timeout
  window=""
  while (($(now_ms) - start < timeout * 1000)); do
    alive || { outcome="server died"; break; }
    tree=$(xwininfo -root -tree 2>/dev/null || true)
    if grep -q '"Hata"' <<<"$tree"; then outcome=refused; break; fi
    window=$(grep '("skinview" "skinview")' <<<"$tree" | grep -E " ${width}x${height}\+[0-9]+\+[0-9]+" | awk '{print $1}' || true)
    # The window exists, at its size, before its outline is set; it is shown after.
    if [[ -n "$window" ]] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; then
      outcome=shown
      break
    fi
    sleep 0.05
  done
  open_ms=$(($(now_ms) - start))
  open_cpu="-"
  alive && open_cpu=$(($(server_ms) - cpu))
  move_ms="-"
  move_cpu="-"
  if [[ "$outcome" == shown ]]; then
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    cpu=$(server_ms)
    start=$(now_ms)
    if timeout "$timeout" bash -c 'xdotool windowmove "$1" "$2" "$3" && xdpyinfo >/dev/null' _ "$window" $((x + 40)) $((y + 40)); then
      move_ms=$(($(now_ms) - start))
    else
      outcome="move timed out"
    fi
    if alive; then move_cpu=$(($(server_ms) - cpu)); else outcome="server died"; fi
  fi
  # A message box runs in a child process of its own. The server takes the window down once its
  # client has gone: the time until it answers again.
  cpu=$(server_ms)
  start=$(now_ms)
  pkill -KILL -P "$viewer" 2>/dev/null || true
  stop_helper "$viewer"
  close_ms="-"
  close_cpu="-"
  if alive && timeout "$timeout" xdpyinfo >/dev/null 2>&1; then
    close_ms=$(($(now_ms) - start))
    close_cpu=$(($(server_ms) - cpu))
  fi
  printf '%10s %8s %8s %11s %8s %11s %9s %12s %s\n' "$size" $((width * height / 2)) "$open_ms" "$open_cpu" "$move_ms" \
    "$move_cpu" "$close_ms" "$close_cpu" "$outcome"
  [[ "$outcome" == "server died" || "$outcome" == "move timed out" ]] && break
done
