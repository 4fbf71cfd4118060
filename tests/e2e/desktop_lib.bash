# Shared by the end-to-end scripts that look at the desktop around them (sourced, not run).

# True while a window manager runs on the display. The root window's _NET_SUPPORTING_WM_CHECK
# outlives a window manager that has gone (the test X server keeps root properties between tests),
# so the check window it names must still exist and name itself the same way; a window of another
# program that happens to reuse the id does not.
wm_running() {
  local id
  id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')
  [[ -n "$id" ]] || return 1
  [[ "$(xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $NF}')" == "$id" ]]
}

# The X windows of the programs of one class name, one "id WIDTHxHEIGHT+X+Y" line each.
x_windows() { xwininfo -root -tree | awk -v class="(\"$1\" \"$1\")" 'index($0, class) {print $1, $(NF - 1)}'; }
# Waits up to 3 s for the programs of class $1 to hold $2 X windows; else calls the script's fail
# with $3 and the windows it found.
expect_x_windows() {
  for _ in $(seq 60); do
    (($(x_windows "$1" | wc -l) == $2)) && return 0
    sleep 0.05
  done
  fail "$3: expected $2 X windows of $1, found: $(x_windows "$1" | tr '\n' ' ')"
}

# Starts openbox unless a window manager runs, adding it to the sourcing script's `helpers`, and
# waits for it (5 s at most); ends the script when it does not come.
wm_start() {
  wm_running && return 0
  openbox --sm-disable </dev/null >/dev/null 2>&1 &
  helpers+=($!)
  for _ in $(seq 50); do
    wm_running && return 0
    sleep 0.1
  done
  echo "FAIL: openbox did not start" >&2
  exit 1
}

# True once the window (an id) is iconified, within 2 s.
wait_iconic() {
  for _ in $(seq 40); do
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q "Iconic" && return 0
    sleep 0.05
  done
  return 1
}

# Presses key $2 on the keyboard once the window $1 (an id) holds the focus, waiting up to 5 s;
# false when it never does. A box goes as the key goes down, so the key is typed, not sent to it:
# a key-up sent after it would find no window.
key_in_window() {
  for _ in $(seq 50); do
    if [[ "$(xdotool getwindowfocus)" == "$(($1))" ]]; then
      xdotool key "$2"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
