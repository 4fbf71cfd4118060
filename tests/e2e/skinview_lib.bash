# For the skinview scripts: the skinned dialog's error message box ("Hata") (sourced, not run).

# The box's geometry as "WIDTH HEIGHT X Y" once it is up, waiting up to $1 tenths of a second;
# nothing when it does not come up.
message_box_geometry() {
  local box=""
  for _ in $(seq "$1"); do
    box=$(xwininfo -root -tree | grep '"Hata"' | grep -oE ' [0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+' | head -1 || true)
    [[ -n "$box" ]] && break
    sleep 0.1
  done
  [[ -n "$box" ]] && echo "$box" | tr 'x+' '  ' | sed 's/^ //'
  return 0
}

# Clicks OK, the only button, centred 23 pixels above the bottom of the box at "WIDTH HEIGHT X Y".
press_message_box_ok() {
  local box_w=$1 box_h=$2 box_x=$3 box_y=$4
  xdotool mousemove $((box_x + box_w / 2)) $((box_y + box_h - 23))
  sleep 0.2
  xdotool click 1
}
