#!/usr/bin/env bash
# How fast the fuzz targets run: each target for SECONDS with WORKERS processes side by side, each
# on its own copy of the target's seed corpus with its own seed, as scripts/fuzz runs them (the same
# sanitizers and limits); prints every target's runs in all and runs per second, in all and per
# worker. Needs the fuzz build (scripts/fuzz makes it).
#   bench/fuzz_rates.sh [SECONDS, default 60 [WORKERS, default 4 [TARGET...]]]
# QUASEL_FUZZ_DIR names the fuzz build folder (build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
workers=${2:-4}
shift $(($# < 2 ? $# : 2))
targets=("$@")
((${#targets[@]})) || targets=(picture audio skinfile region)
fuzz_dir=$(realpath -m "${QUASEL_FUZZ_DIR:-build-fuzz}")
unset DISPLAY WAYLAND_DISPLAY
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# The skin target writes a skin and its pictures for every input: a memory file system, where there
# is one, keeps that off the disk.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-10s %8s %7s %11s %10s %s\n' target workers seconds runs runs_per_s per_worker
for name in "${targets[@]}"; do
  program="$fuzz_dir/tests/fuzz/fuzz_$name"
  [[ -x "$program" ]] || { echo "fuzz_rates: no $program; run scripts/fuzz first" >&2; exit 1; }
  # The target's line in scripts/fuzz: name runs max_len timeout [flags].
  read -r _ _ max_len _ flags < <(grep -m1 "^ *\"$name " scripts/fuzz | tr -d '"')
  pids=()
  for worker in $(seq "$workers"); do
    mkdir -p "$work/$name$worker/tmp"
    cp -r "tests/fuzz/$name/corpus" "$work/$name$worker/corpus"
    TMPDIR="$work/$name$worker/tmp" "$program" "$work/$name$worker/corpus" -max_total_time="$seconds" \
      -seed="$worker" -max_len="$max_len" -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$work/$name$worker/" \
      $flags >"$work/$name$worker.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || { echo "fuzz_rates: a worker of fuzz_$name failed:" >&2; tail -n 30 "$work/$name"*.log >&2; exit 1; }
  done
  runs=$(cat "$work/$name"[0-9]*.log | awk '/^Done / {sum += $2} END {print sum + 0}')
  printf '%-10s %8s %7s %11s %10s %s\n' "$name" "$workers" "$seconds" "$runs" $((runs / seconds)) \
    $((runs / seconds / workers))
done
