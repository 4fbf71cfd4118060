#!/bin/bash
# Peak resident memory of skinview on each skin of this folder (the picture bombs, and the skins whose
# controls are far larger than their pictures), under an X server of its own:
# skinview runs until its peak has not grown for three seconds (at most a minute), then it is ended.
# A message box (a picture refused as the outline) is answered with OK, so that the rest loads too.
#   tests/inputs/bombs/measure_rss.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: measure_rss.sh BUILD_DIR}" && pwd)
source "$here/../../../scripts/xvfb.bash"
source "$here/../../e2e/skinview_lib.bash"
xvfb_start measure_rss
report=$(mktemp)
# Beside the bombs, two skins of real pictures that fill the budget: one-bit BMPs of 16 M pixels (main
# and mask load) and of 32 M pixels (main alone loads, and the window takes its size).
heavy=$(mktemp -d)
trap 'rm -rf "$heavy" "$report"; stop_helpers' EXIT
python3 - "$heavy" <<'PY'
import struct, sys
for width, height in ((4096, 4096), (8192, 4096)):
    pitch = (width + 31) // 32 * 4
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, 0, 2835, 2835, 2, 0)
    bits_at = 14 + len(info) + 8
    with open(f"{sys.argv[1]}/black_{width}x{height}.bmp", "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", bits_at + pitch * height, 0, 0, bits_at) + info)
        out.write(bytes([0, 0, 0, 0, 255, 255, 255, 0]) + bytes(pitch * height))
    with open(f"{sys.argv[1]}/black_{width}x{height}.ini", "w") as out:
        out.write(f"[Screen]\nMain=black_{width}x{height}.bmp\n")
PY
for skin in "$here"/*.ini "$heavy"/*.ini; do
  /usr/bin/time -v -o "$report" "$build/skinview" "$skin" >/dev/null 2>&1 &
  timer=$!
  viewer=""
  peak=0
  still=0
  for _ in $(seq 600); do
    viewer=${viewer:-$(pgrep -P "$timer" || true)}
    kill -0 "$timer" 2>/dev/null || break
    now=$( [[ -n "$viewer" ]] && awk '/VmHWM/ {print $2}' "/proc/$viewer/status" 2>/dev/null || echo 0)
    if [[ "${now:-0}" -gt "$peak" ]]; then peak=$now still=0; else still=$((still + 1)); fi
    (( peak > 0 && still >= 30 )) && break
    box=$(message_box_geometry 1)
    if [[ -n "$box" ]]; then
      press_message_box_ok $box
      still=0
    fi
    sleep 0.1
  done
  [[ -n "$viewer" ]] && kill "$viewer" 2>/dev/null || true
  wait "$timer" 2>/dev/null || true
  printf '%-20s %8s KB peak\n' "$(basename "$skin")" "$(awk '/Maximum resident/ {print $6}' "$report")"
done
