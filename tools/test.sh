#!/usr/bin/env bash
# Installs what is missing, builds everything with the given preset (default:
# "default"; also "asan" and "tsan") and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
preset=${1:-default}
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
