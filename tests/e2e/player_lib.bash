# Shared steps of the player's end-to-end scripts (sourced, not run on its own): start build/quasel
# with SDL's disk audio driver, find its window, click at window coordinates, photograph parts of
# it and listen to the last moments of its output.
player_program="$BUILD_DIR/quasel"
player_audio=$(mktemp --suffix=.raw)
player_err=$(mktemp)
player_shot=$(mktemp --suffix=.png)
# The window's place is kept between runs; each script keeps its own, so that none opens where
# another left it.
player_state=$(mktemp -d)
export XDG_STATE_HOME="$player_state"
player_pid=""
player_window=""
player_x=0
player_y=0

player_cleanup() {
  [[ -n "$player_pid" ]] && kill "$player_pid" 2>/dev/null || true
  rm -f "$player_audio" "$player_err" "$player_shot"
  rm -rf "$player_state"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the program and waits for its window (at most 5 s).
player_start() {
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$player_audio" "$player_program" >/dev/null 2>"$player_err" &
  player_pid=$!
  for _ in $(seq 100); do
    player_window=$(xwininfo -root -tree | awk '/"Quasel music dizk"/ && !found {print $1; found = 1}')
    [[ -n "$player_window" ]] && break
    sleep 0.05
  done
  [[ -n "$player_window" ]] || fail "no window titled \"Quasel music dizk\""
  # A shaped window is made off the screen and moved into place when it gets its outline, before
  # it is shown: only a shown window stands where the program put it.
  for _ in $(seq 100); do
    xwininfo -id "$player_window" | grep -q "IsViewable" && break
    sleep 0.05
  done
  player_locate
}

# The window's top-left corner on the screen.
player_locate() {
  local info
  info=$(xwininfo -id "$player_window")
  player_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  player_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
}

# The id of the first window titled $1, waiting up to 3 s for it; empty when none came.
window_titled() {
  local id=""
  for _ in $(seq 60); do
    id=$(xwininfo -root -tree | grep -F "\"$1\": " | awk '{print $1; exit}' || true)
    [[ -n "$id" ]] && break
    sleep 0.05
  done
  echo "$id"
}
# Waits up to 2 s for the windows titled $1 to go; false when one stays.
window_gone() {
  for _ in $(seq 40); do
    xwininfo -root -tree | grep -qF "\"$1\": " || return 0
    sleep 0.05
  done
  return 1
}

# Moves the pointer to, or clicks at, a point of the window's client area.
player_point() { xdotool mousemove $((player_x + $1)) $((player_y + $2)); }
player_click() {
  player_point "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.15
}

player_snap() { import -window root "$player_shot"; }
# A digest of the pixels of client rectangle x y w h in the last photograph.
player_region() {
  convert "$player_shot" -crop "$3x$4+$((player_x + $1))+$((player_y + $2))" +repage -format "%#" info:
}
player_pixel() { convert "$player_shot" -format "%[pixel:p{$1,$2}]" info:; }

# The info line, the upper two labels and the position bar.
info_now() { player_snap && player_region 150 72 64 12; }
titles_now() { player_snap && player_region 14 29 195 27; }
bar_now() { player_snap && player_region 6 134 194 18; }

# Bytes of non-silence in the last tenth of a second written to the sound card (float stereo).
loudness() { tail -c 35280 "$player_audio" | tr -d '\000' | wc -c; }
expect_sound() { (($(loudness) > 0)) || fail "$1: the output is silent"; }
expect_silence() { (($(loudness) == 0)) || fail "$1: the output is not silent"; }

# Output is paced in real time; a moment lets the last change reach the file.
settle() { sleep 0.35; }

# The ended program's exit status is 0 and it wrote nothing but SDL's disk driver notice.
player_expect_clean_exit() {
  local status=0 errors
  wait "$player_pid" || status=$?
  player_pid=""
  ((status == 0)) || fail "$1: the program exited with status $status"
  errors=$(grep -v "SDL disk i/o audio driver\|Writing to file" "$player_err" || true)
  [[ -z "$errors" ]] || fail "$1: error output: $errors"
}

# The desktop's media-controls client, asking the player.
pc() { playerctl -p quasel "$@"; }
# Waits up to 3 s for `pc ARGS...` to print the expected text.
expect_pc() {
  local expected=$1 what=$2
  shift 2
  for _ in $(seq 60); do
    [[ "$(pc "$@" 2>/dev/null)" == "$expected" ]] && return 0
    sleep 0.05
  done
  fail "$what: playerctl $* gives '$(pc "$@" 2>&1)', not '$expected'"
}
