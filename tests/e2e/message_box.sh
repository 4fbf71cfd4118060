#!/bin/bash
# Message boxes are native and modal: the program waits in each box until it is dismissed, the
# caption is the window's UTF-8 title, Escape cancels an OK/Cancel box and Return confirms.
set -euo pipefail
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
xdotool key --window "$first" Escape

second=$(window_titled "Bilgi")
xprop -id "$second" _NET_WM_NAME | grep -q '"Bilgi"' || {
  echo "FAIL: the second box does not carry its caption as its title" >&2
  exit 1
}
sleep 0.3
xdotool key --window "$second" Return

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
