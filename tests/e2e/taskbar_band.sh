#!/bin/bash
# The taskbar window is the band of the screen that the desktop reserves: a panel's reservation
# (stood in for by the root window's _NET_WORKAREA) along each edge, and none at all.
set -euo pipefail
program="$BUILD_DIR/tests/e2e/taskbar_band/taskbar_band"
source "$(dirname "$0")/desktop_lib.bash"
if wm_running; then
  # A window manager keeps the work area up to date itself and would overwrite ours.
  echo "SKIP: a window manager owns the work area"
  exit 0
fi
# The X server forgets root properties when its last client leaves; a watcher keeps it company.
xprop -root -spy _NET_WORKAREA >/dev/null 2>&1 &
keeper=$!
cleanup() {
  xprop -root -remove _NET_WORKAREA 2>/dev/null || true
  kill "$keeper" 2>/dev/null || true
}
trap cleanup EXIT
sleep 0.2

read -r _ w h <<<"$("$program" | grep '^screen ')"
failed=0
check() {  # work area x,y,w,h; expected taskbar line
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$1"
  local got
  got=$("$program" | grep '^taskbar ')
  if [[ "$got" != "taskbar $2" ]]; then
    echo "FAIL: work area $1 gave \"$got\", not \"taskbar $2\"" >&2
    failed=1
  else
    echo "ok: work area $1 gives $got"
  fi
}
check "0,0,$w,$((h - 30))" "0 $((h - 30)) $w $h"
check "0,28,$w,$((h - 28))" "0 0 $w 28"
check "60,0,$((w - 60)),$h" "0 0 60 $h"
check "0,0,$((w - 48)),$h" "$((w - 48)) 0 $w $h"
check "0,0,$w,$h" "none"
exit $failed
