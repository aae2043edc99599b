#!/usr/bin/env bash
# Installs what is missing, builds everything with the given preset and runs its
# tests through CTest:
#   default   optimised with debug info (no argument)
#   asan      AddressSanitizer + UndefinedBehaviorSanitizer
#   tsan      ThreadSanitizer
#   fuzz      the libFuzzer targets (clang), each run for a bounded time
#   release   a Release build of the library, game and examples, as users build it
#             (built only: its code is what the default preset tests)
#   windows   cross-built for Windows with MinGW-w64, the tests run under Wine on a
#             private X server (tools/windows-tests.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
if [[ "$preset" == windows ]]; then
  tools/setup.sh tools/debian-packages-windows.txt
else
  tools/setup.sh
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
case "$preset" in
  release) ;;
  windows) tools/windows-tests.sh ;;
  *) ctest --preset "$preset" ;;
esac
