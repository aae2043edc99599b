#!/usr/bin/env bash
# Installs what is missing, builds everything with the given preset and runs its
# tests through CTest:
#   default   optimised with debug info (no argument)
#   asan      AddressSanitizer + UndefinedBehaviorSanitizer
#   tsan      ThreadSanitizer
#   fuzz      the libFuzzer targets (clang), each run for a bounded time
#   release   a Release build of the library, game and examples, as users build it
#             (built only: its code is what the default preset tests)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
preset=${1:-default}
cmake --preset "$preset"
cmake --build --preset "$preset"
if [[ "$preset" != release ]]; then
  ctest --preset "$preset"
fi
