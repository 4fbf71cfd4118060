#!/bin/bash
# Real samples reach SDL's output: a fixture module is played through the disk audio driver, and
# the file it writes must hold sound, not only silence. Without any usable driver, BASS_Init fails.
set -euo pipefail
probe="$BUILD_DIR/tests/e2e/audio_probe/audio_probe"
output=$(mktemp /tmp/audio_output.XXXXXX)
trap 'rm -f "$output"' EXIT

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$output" "$probe"

bytes=$(stat -c %s "$output")
sounding=$(tr -d '\000' < "$output" | wc -c)
echo "disk output: $bytes bytes, $sounding of them non-zero"
# 1.3 s of float stereo is about 460 kB; most of its bytes are non-zero while the notes sound.
if (( bytes < 300000 || sounding < bytes / 4 )); then
  echo "FAIL: the output holds too little sound" >&2
  exit 1
fi

SDL_AUDIODRIVER=no_such_driver "$probe" --no-device
echo "PASS"
