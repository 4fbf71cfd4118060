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
