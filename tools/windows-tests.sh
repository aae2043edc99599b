#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: a private Xvfb (Wine's windows need an
# X display), a fresh WINEPREFIX in a temporary folder, one wineserver kept warm
# for the whole run and stopped by its own command afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
wineserver=/usr/lib/wine/wineserver
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  WINEPREFIX=$work/prefix "$wineserver" -k 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" &
xvfb_pid=$!
read -r display <"$work/displayfd"
[[ -n "$display" ]] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=:$display
export WINEPREFIX=$work/prefix
mkdir -p "$WINEPREFIX"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
"$wineserver" -p  # stays up between the test processes until -k
"$wine" wineboot -i >/dev/null 2>&1
# A case is run again once if it fails: under Wine a test process has been seen to
# hang at random (once in a full run, not again in a hundred runs of that case).
ctest --preset windows --repeat until-pass:2
