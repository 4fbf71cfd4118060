#!/bin/bash
# The About box (dialog template 100) opens as a real captioned window titled "About QMZ", shows its
# two texts and its OK button, and a click on OK ends it with IDOK. A caption needs a window
# manager: without one on the display, the test runs its own openbox.
set -euo pipefail
program="$BUILD_DIR/tests/e2e/about_box/about_box"
shot=$(mktemp --suffix=.png)
out=$(mktemp)
pid=""
wm_pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  rm -f "$shot" "$out"
}
trap cleanup EXIT

source "$(dirname "$0")/desktop_lib.bash"
if ! wm_running; then
  openbox --sm-disable </dev/null >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    wm_running && break
    sleep 0.1
  done
fi

"$program" >"$out" &
pid=$!

found=""
for _ in $(seq 100); do
  found=$(xwininfo -root -tree | grep '"About QMZ"' || true)
  [[ -n "$found" ]] && break
  sleep 0.1
done
if [[ -z "$found" ]]; then
  echo "FAIL: no window titled \"About QMZ\"" >&2
  xwininfo -root -tree >&2
  exit 1
fi
echo "window: $found"
client=$(awk '{print $1}' <<<"$found")
# The window manager framed it with a title bar: the client sits below the top of its frame.
caption=$(xwininfo -id "$client" | awk '/Relative upper-left Y:/ {print $4}')
if ((caption < 10)); then
  echo "FAIL: the About box has no title bar (client at $caption in its frame)" >&2
  exit 1
fi
echo "ok: title bar of $caption pixels"

rect() { grep "^$1 " "$out" | cut -d' ' -f2-; }
read -r dl dt dr db <<<"$(rect dialog)"
face_pixel() { convert "$shot" -format "%[pixel:p{$((dl + 2)),$((db - 2))}]" info:; }
# Photographs the screen until the dialog has drawn itself (at most 5 s).
for _ in $(seq 50); do
  import -window root "$shot"
  [[ "$(face_pixel)" == "srgb(212,208,200)" ]] && break
  sleep 0.1
done
read -r ol ot or ob <<<"$(rect ok)"
echo "dialog $dl,$dt..$dr,$db  OK $ol,$ot..$or,$ob"

failed=0
# Dark pixels (text, frames) inside a rectangle of the screenshot.
dark() { convert "$shot" -crop "$(($3 - $1))x$(($4 - $2))+$1+$2" -colorspace gray -threshold 40% \
  -format "%[fx:round(w*h*(1-mean))]" info:; }
check_dark() {  # what minimum l t r b
  local n
  n=$(dark "$3" "$4" "$5" "$6")
  if ((n < $2)); then
    echo "FAIL: $1 shows $n dark pixels, fewer than $2" >&2
    failed=1
  else
    echo "ok: $1 shows $n dark pixels"
  fi
}
face=$(face_pixel)
if [[ "$face" != "srgb(212,208,200)" ]]; then
  echo "FAIL: the dialog's face is $face" >&2
  failed=1
fi
check_dark "first text" 20 $(rect text1)
check_dark "second text" 20 $(rect text2)
# The default button's black frame runs all round it; its label sits inside.
check_dark "OK button frame" $((or - ol - 2)) "$ol" "$ot" "$or" "$((ot + 1))"
check_dark "OK label" 8 $((ol + 4)) $((ot + 4)) $((or - 4)) $((ob - 4))

xdotool mousemove $(((ol + or) / 2)) $(((ot + ob) / 2)) click 1
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the About box is still open after a click on OK" >&2
  exit 1
fi
status=0
wait "$pid" || status=$?
pid=""
if ! grep -q "^result 1$" "$out" || ((status != 0)); then
  echo "FAIL: the dialog ended with $(grep result "$out" || echo nothing), status $status" >&2
  exit 1
fi
echo "ok: OK ended the dialog with IDOK"
exit $failed
