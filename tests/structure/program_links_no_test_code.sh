#!/bin/bash
# The shipped program carries none of the test back end, the test hooks' harness or the shared test
# support: they are libraries that only tests and benchmarks link.
#   program_links_no_test_code.sh PROGRAM
set -euo pipefail
program=$1
symbols=$(nm -C "$program")
[[ $symbols == *"platform::win::"* ]] || { echo "no window-system symbols in $program: wrong file?" >&2; exit 1; }
found=$(grep -E 'platform::(MemoryBackend|InstallMemoryBackend|PumpPending|AdvanceTime)|test_support::' <<<"$symbols" || true)
if [[ -n $found ]]; then
  echo "$program links test code:" >&2
  echo "$found" | head -5 >&2
  exit 1
fi
echo "program_links_no_test_code: $program has no test back end and no test support"
