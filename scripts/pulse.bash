# A PulseAudio server of the sourcing script's own (sourced, not run; scripts/xvfb.bash supplies the
# `helpers` list and the traps that stop it). pulse_start NAME starts it with one null sink,
# quasel_null, as the default sink, points every client started afterwards at it alone and sets
# pulse_pid; its failures are prefixed with NAME. pulse_record FILE records the sink's monitor.

[[ -z "${pulse_dir:-}" ]] || return 0
[[ -n "${xvfb_display_file:-}" ]] || source "$(dirname "${BASH_SOURCE[0]}")/xvfb.bash"

pulse_pid=""
pulse_dir=$(mktemp -d)
pulse_sink=quasel_null
# Every trap that stops the helpers removes the server's folder too, once the server is gone.
eval "xvfb_$(declare -f stop_helpers)"
stop_helpers() {
  xvfb_stop_helpers
  rm -rf "$pulse_dir"
}

pulse_start() {
  mkdir -p "$pulse_dir/runtime" "$pulse_dir/home"
  chmod 700 "$pulse_dir/runtime"
  # A client that cannot reach this server must fail, not start one of its own in the user's home.
  printf 'autospawn = no\n' >"$pulse_dir/client.conf"
  # -n: none of the system's or the user's startup scripts, only these two modules. Its home,
  # state and runtime folders are this one's, so it neither reads nor writes the user's cookie or
  # settings. Without DISPLAY and with no session bus it leaves X and D-Bus alone. Shared memory
  # stays on (the desktop's default); the warning that it runs as root is harmless in this mode.
  env -u DISPLAY HOME="$pulse_dir/home" XDG_CONFIG_HOME="$pulse_dir/home" XDG_RUNTIME_DIR="$pulse_dir/runtime" \
    PULSE_RUNTIME_PATH="$pulse_dir/runtime" PULSE_STATE_PATH="$pulse_dir/home" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$pulse_dir/no-bus" \
    pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
    --log-target=file:"$pulse_dir/log" \
    -L "module-native-protocol-unix socket=$pulse_dir/runtime/native auth-anonymous=1" \
    -L "module-null-sink sink_name=$pulse_sink sink_properties=device.description=quasel_null" \
    </dev/null >/dev/null 2>&1 &
  helpers+=($!)
  pulse_pid=$!
  export PULSE_SERVER="unix:$pulse_dir/runtime/native"
  export PULSE_RUNTIME_PATH="$pulse_dir/runtime"
  export PULSE_CLIENTCONFIG="$pulse_dir/client.conf"
  # Clients make a cookie where they look for one; this keeps it out of the user's home.
  export PULSE_COOKIE="$pulse_dir/cookie"
  export PULSE_SINK=$pulse_sink
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    if ! kill -0 "$pulse_pid" 2>/dev/null; then
      echo "$1: pulseaudio did not start:" >&2
      tail -n 5 "$pulse_dir/log" >&2
      exit 1
    fi
    sleep 0.1
  done
  if ! pactl info >/dev/null 2>&1; then
    echo "$1: pulseaudio does not answer" >&2
    exit 1
  fi
  pactl set-default-sink "$pulse_sink"
}

# Records the sink's monitor into FILE as raw s16le, 44100 Hz, stereo, in 10 ms fragments (left to
# itself, parec hands over nothing for some 2 s, then 64 KB at a time). Sets pulse_record_pid; the
# traps stop it.
pulse_record_pid=""
pulse_record() {
  parec --device="$pulse_sink.monitor" --format=s16le --rate=44100 --channels=2 --raw --latency-msec=10 \
    --client-name=pulse_record >"$1" 2>/dev/null </dev/null &
  helpers+=($!)
  pulse_record_pid=$!
  pulse_settle
}

# Waits (up to 3 s) until the sink plays no more than 50 ms ahead. Left without a client, the null
# sink renders up to 2 s ahead, and a stream that starts before that has played out is heard late.
pulse_settle() {
  local latency
  for _ in $(seq 150); do
    latency=$(pactl list sinks | awk -v sink="$pulse_sink" '
      /^[ \t]*Name: / { mine = $2 == sink }
      mine && /^[ \t]*Latency: / { print $2; exit }')
    [[ -n "$latency" ]] && ((latency < 50000)) && return 0
    sleep 0.02
  done
}

# Ends the recording before the traps would: a recorder left running costs the server CPU.
pulse_record_stop() {
  [[ -n "$pulse_record_pid" ]] || return 0
  stop_helper "$pulse_record_pid"
  pulse_record_pid=""
}
