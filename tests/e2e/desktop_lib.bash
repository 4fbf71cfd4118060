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
