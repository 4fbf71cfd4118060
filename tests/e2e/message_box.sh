#!/bin/bash
# Message boxes are modal windows of their own: the program waits in each box until it is dismissed,
# the caption is the window's UTF-8 title, the box holds the keyboard focus, Escape cancels an
# OK/Cancel box and Return confirms.
set -euo pipefail
source "$(dirname "$0")/desktop_lib.bash"
program="$BUILD_DIR/tests/e2e/message_box/message_box"
out=$(mktemp)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  rm -f "$out"
}
trap cleanup EXIT

window_titled() {  # title; prints the window id
  local id=""
  for _ in $(seq 100); do
    id=$(xwininfo -root -tree | grep "\"$1\"" | awk '{print $1}' | head -n1 || true)
    [[ -n "$id" ]] && break
    sleep 0.1
  done
  if [[ -z "$id" ]]; then
    echo "FAIL: no message box titled \"$1\"" >&2
    exit 1
  fi
  echo "$id"
}

"$program" >"$out" &
pid=$!

first=$(window_titled "Hata")
sleep 0.3
if grep -q "first" "$out"; then
  echo "FAIL: the program went on while the first box was open" >&2
  exit 1
fi
key_in_window "$first" Escape || { echo "FAIL: the first box does not have the focus" >&2; exit 1; }

second=$(window_titled "Bilgi")
xprop -id "$second" _NET_WM_NAME | grep -q '"Bilgi"' || {
  echo "FAIL: the second box does not carry its caption as its title" >&2
  exit 1
}
sleep 0.3
key_in_window "$second" Return || { echo "FAIL: the second box does not have the focus" >&2; exit 1; }

for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
wait "$pid"
pid=""
cat "$out"
grep -q "^first 2$" "$out" || { echo "FAIL: Escape did not cancel the first box" >&2; exit 1; }
grep -q "^second 1$" "$out" || { echo "FAIL: Return did not confirm the second box" >&2; exit 1; }
echo "PASS"
