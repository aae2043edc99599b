#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset default
cmake --build --preset default --target vandrelok
exec build/default/game/vandrelok "$@"
