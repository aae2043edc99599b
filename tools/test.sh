#!/usr/bin/env bash
# Installs what is missing, builds everything with the given preset and runs its
# tests through CTest:
#   default   optimised with debug info (no argument)
#   asan      AddressSanitizer + UndefinedBehaviorSanitizer
#   tsan      ThreadSanitizer
#   fuzz      the libFuzzer targets (clang), each given a fixed number of inputs from
#             a fixed seed over its seeds and the committed corpus (fuzz/corpus/)
#   fuzz-long the same targets exploring from a random seed for FUZZ_SECONDS each
#             (default 600), outside CI (tools/fuzz-long.sh)
#   release   a Release build of the library, game and examples, as users build it
#             (built only: its code is what the default preset tests)
#   consumer  the Release builds, static and shared, and the Debian package
#             installed and used by a user's program by every route
#             (tests/consumer/run.sh; with the Windows routes once build/windows
#             exists, from tools/test.sh windows)
#   windows   cross-built for Windows with MinGW-w64, the tests run under Wine on a
#             private X server (tools/windows-tests.sh)
#   web       built for the browser with Emscripten (the examples, the game, the
#             browser tests' programs and the gallery as pages), the tests run in
#             one headless Chromium driven through its DevTools protocol
#             (tests/web/run_tests.py)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
if [[ "$preset" == windows ]]; then
  tools/setup.sh tools/debian-packages-windows.txt
elif [[ "$preset" == web ]]; then
  tools/setup.sh tools/debian-packages-web.txt
else
  tools/setup.sh
fi
if [[ "$preset" == consumer ]]; then
  tools/package.sh deb
  exec tests/consumer/run.sh
fi
build_preset=$preset
[[ "$preset" == fuzz-long ]] && build_preset=fuzz
cmake --preset "$build_preset"
cmake --build --preset "$build_preset"
case "$preset" in
  fuzz-long) shift; tools/fuzz-long.sh "$@" ;;
  release) ;;
  windows) tools/windows-tests.sh ;;
  web) tests/web/self_test.py && tests/web/run_tests.py build/web ;;
  *) ctest --preset "$preset" ;;
esac
