#!/bin/bash
# A message loop asleep on the X connection wakes for messages posted from other threads and for
# its timers (the probe checks both and says what it found).
set -euo pipefail
"$BUILD_DIR/tests/e2e/wake_probe/wake_probe"
echo "PASS"
