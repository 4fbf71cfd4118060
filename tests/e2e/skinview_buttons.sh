#!/bin/bash
# The crowded skins of tests/inputs/skins/buttons in the skin preview program: 1,000 buttons, and
# 10,000 of which the loader reads 3,498. Each opens as one painted window and, while idle, as the
# program's only X window, though every button has a tooltip; hovering a button shows one tip window
# of the tip's size and lights the button, and a click on it prints its name.
set -euo pipefail
source "$(dirname "$0")/desktop_lib.bash"
program="$BUILD_DIR/skinview"
skins="$SOURCE_DIR/tests/inputs/skins/buttons"
out=$(mktemp)
err=$(mktemp)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
  rm -f "$out" "$err"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | sed -E 's/.*#([0-9A-Fa-f]{6}).*/\1/'; }

# try SKIN_FILE BUTTON_NAME X Y: the button lies under the window's point (X, Y).
try() {
  xdotool mousemove 1200 1000
  "$program" "$skins/$1" >"$out" 2>"$err" &
  pid=$!
  # Loading is measured by bench/skin_open.cpp; this wait only keeps a broken build from hanging.
  local geometry="" x y
  for _ in $(seq 600); do
    geometry=$(x_windows skinview | awk '$2 ~ /^400x300\+[0-9]+\+[0-9]+$/ && !found {print $2; found = 1}')
    if [[ -n "$geometry" ]]; then
      x=$(cut -d+ -f2 <<<"$geometry")
      y=$(cut -d+ -f3 <<<"$geometry")
      [[ "$(pixel $((x + 395)) $((y + 290)))" =~ ^(2E4A6E|1B2C44)$ ]] && break
    fi
    sleep 0.1
  done
  [[ -n "$geometry" ]] || fail "$1: no window of 400 x 300"
  [[ "$(pixel $((x + 395)) $((y + 290)))" =~ ^(2E4A6E|1B2C44)$ ]] || fail "$1: the skin is not painted"
  sleep 0.5
  expect_x_windows skinview 1 "$1, idle"

  local face
  face=$(pixel $((x + $3)) $((y + $4)))
  xdotool mousemove $((x + $3)) $((y + $4))
  expect_x_windows skinview 2 "$1, hovering $2"
  local size
  size=$(x_windows skinview | awk '$2 !~ /^400x300\+/ {split($2, g, "+"); print g[1]}')
  local width=${size%x*} height=${size#*x}
  ((width > 10 && width < 150 && height > 4 && height < 40)) || fail "$1: the tip of $2 is $size"
  [[ "$(pixel $((x + $3)) $((y + $4)))" != "$face" ]] || fail "$1: hovering does not light $2"
  xdotool click 1
  sleep 0.3
  grep -qx "button $2" "$out" || fail "$1: no click on $2; printed: $(cat "$out")"
  xdotool key Escape
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$1: Escape did not close the window"
  wait "$pid" || fail "$1: skinview ended with status $?"
  pid=""
  echo "ok: $1 opens as one X window; $2 shows a $size tip and reports its click"
}

try buttons_1000.ini B42 15 18
try buttons_10000.ini B3498 390 103
