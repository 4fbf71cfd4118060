#!/bin/bash
# The layering check passes on the tree as it is, and fails, naming the file, on each kind of wrong
# include planted in a copy of it: upward, sideways, into the window system's private parts, into
# test hooks, and product code naming the test back end.
set -euo pipefail
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$source_dir" && tar cf - app skin controls gfx platform tools/skinview scripts/check_layers) | tar xf - -C "$work"

bash "$work/scripts/check_layers" "$work" >/dev/null

plants=(
  "controls/hover_button.cpp|#include \"skin/skin_dialog.h\""
  "controls/marquee_label.cpp|#include \"../skin/skin_dialog.h\""
  "gfx/bitmap_draw.cpp|#include \"platform/audio/bass.h\""
  "platform/win/kernel/kernel_files.cpp|#include \"platform/mfc/app.h\""
  "platform/decoders/image.cpp|#include \"platform/win/types.h\""
  "platform/audio/mixer.cpp|#include \"platform/win/user.h\""
  "platform/mfc/window.cpp|#include \"platform/picture/picture.h\""
  "app/player_dialog.cpp|#include \"platform/win/window/window_internal.h\""
  "skin/skin_dialog.cpp|#include \"platform/win/testing.h\""
  "platform/picture/ole_picture.cpp|#include \"platform/audio/testing.h\""
  "platform/win/window/window_tree.cpp|#include \"platform/win/backend/memory/memory_backend.h\""
  "app/music_disk_app.cpp|// platform::InstallMemoryBackend();"
  "platform/bus/media_controls.cpp|#include \"platform/audio/bass.h\""
  "platform/win/message/message_defproc.cpp|#include \"platform/bus/media_controls.h\""
  "skin/skin_dialog.cpp|#include \"platform/bus/media_controls.h\""
)
failures=0
for plant in "${plants[@]}"; do
  file=${plant%%|*}
  line=${plant#*|}
  cp "$work/$file" "$work/$file.orig"
  printf '%s\n' "$line" >>"$work/$file"
  if output=$(bash "$work/scripts/check_layers" "$work" 2>&1); then
    echo "not caught: $line in $file" >&2
    failures=$((failures + 1))
  elif [[ $output != *"$file"* ]]; then
    echo "caught without naming $file: $output" >&2
    failures=$((failures + 1))
  fi
  mv "$work/$file.orig" "$work/$file"
done
((failures == 0))
echo "layers_test: clean tree passes, ${#plants[@]} planted includes caught"
