#!/bin/bash
# skinview names every picture that fails to load on stderr, with the reason the loader gives: a
# missing file, bytes that are no picture, and the three bombs (tiny files claiming 8192 x 8192
# pixels). The mask is one of them, so the outline message box comes up as before; after its OK the
# thumbs load, one of them missing. A picture that loads is not named.
set -euo pipefail
source "$SOURCE_DIR/tests/e2e/skinview_lib.bash"
program="$BUILD_DIR/skinview"
skin_dir=$(mktemp -d)
err=$(mktemp)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$skin_dir" "$err"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  echo "stderr:" >&2
  cat "$err" >&2
  exit 1
}

cp "$SOURCE_DIR"/tests/inputs/bombs/*_8192.* "$SOURCE_DIR/skins/sample/thumb.gif" "$skin_dir/"
echo "not a picture" >"$skin_dir/notes.bmp"
cat >"$skin_dir/skin.ini" <<'INI'
[Screen]
Main=missing.bmp
Mask=notes.bmp
Over=screen_8192.gif
Down=rle_8192.bmp
Disabled=arith_8192.jpg
[TRACKBARINFO]
1=SEEK,thumb.gif,gone.gif,0,0,100,16,H,0
INI
"$program" "$skin_dir/skin.ini" >/dev/null 2>"$err" &
pid=$!

box=$(message_box_geometry 100)
[[ -n "$box" ]] || fail "no message about the outline that could not be made"
press_message_box_ok $box
for _ in $(seq 100); do
  [[ $(wc -l <"$err") -ge 6 ]] && break
  sleep 0.1
done

sleep 0.3
expected=$(
  cat <<LINES
skinview: picture $skin_dir/missing.bmp not loaded: file not found
skinview: picture $skin_dir/notes.bmp not loaded: not a BMP, JPEG or GIF picture
skinview: picture $skin_dir/screen_8192.gif not loaded: claims 8192 x 8192 pixels but holds 35 bytes
skinview: picture $skin_dir/rle_8192.bmp not loaded: claims 8192 x 8192 pixels but its RLE data sets only 8160
skinview: picture $skin_dir/arith_8192.jpg not loaded: claims 8192 x 8192 pixels but holds 107 bytes
skinview: picture $skin_dir/gone.gif not loaded: file not found
LINES
)
[[ "$(cat "$err")" == "$expected" ]] || fail "expected on stderr:
$expected"
kill -0 "$pid" 2>/dev/null || fail "skinview ended"
echo "skinview pictures: every picture that failed to load was named with its reason"
