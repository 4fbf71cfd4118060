# An X server of the sourcing script's own (sourced, not run). Sourcing it sets the traps that stop
# every process listed in `helpers` on any exit; xvfb_start NAME [WIDTHxHEIGHT] then starts Xvfb
# (1280x1024 unless given) on a free display, points DISPLAY at it and prefixes its failures with NAME. Add a helper with helpers+=($!);
# stop_helper PID stops one before the traps would and takes it off the list.

helpers=()
xvfb_display_file=$(mktemp)
stop_helpers() {
  local pid
  for pid in "${helpers[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${helpers[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -f "$xvfb_display_file"
}
stop_helper() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  local kept=() pid
  for pid in "${helpers[@]}"; do
    [[ "$pid" == "$1" ]] || kept+=("$pid")
  done
  helpers=("${kept[@]}")
}
trap stop_helpers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

xvfb_start() {
  # Xvfb picks a free display itself and writes its number once it accepts connections. Without
  # -noreset it resets whenever its last client leaves, and a client starting at that moment is refused.
  Xvfb -displayfd 3 -screen 0 "${2:-1280x1024}x24" -nolisten tcp -noreset 3>"$xvfb_display_file" </dev/null >/dev/null 2>&1 &
  helpers+=($!)
  local xvfb=$!
  for _ in $(seq 100); do
    [[ -s "$xvfb_display_file" ]] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
      echo "$1: Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  if [[ ! -s "$xvfb_display_file" ]]; then
    echo "$1: Xvfb did not report a display" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$xvfb_display_file")"
  # Everything started from here belongs on this X server, never on the desktop the command was run
  # from, and at single size whatever scale that desktop asks for.
  unset WAYLAND_DISPLAY GDK_SCALE QUASEL_SCALE
}
